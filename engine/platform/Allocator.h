#pragma once

namespace engine {

// Sets up the C library's allocator for a game that makes and frees many small objects in
// bursts (an island's cells, a batch of waiting enemies). Call it first thing in main.
//
// With glibc, small freed blocks wait in "fast bins" until a larger request sweeps them all
// into the free lists; with a large world that sweep grows with the heap, so one exploration
// costs more the larger the map. Without fast bins (freed small blocks still go to the per-
// thread cache first) the cost stays flat. Elsewhere it does nothing.
void TuneAllocator();

}  // namespace engine
