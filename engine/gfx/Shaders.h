#pragma once

namespace engine::shaders {

// Flat-shaded with a directional light and ambient light; vertex colour times material colour.
inline constexpr const char* kLit = "Lit";
// Vertex colour times material colour, no lighting.
inline constexpr const char* kUnlit = "Unlit";
// The sea: lit like kLit, with slow procedural swells and crests drawn from the world position
// and the time.
inline constexpr const char* kWater = "Water";
// Unlit and alpha blended, drawn after the opaque objects without writing depth.
inline constexpr const char* kTransparent = "Transparent";
// Samples the source once per block of a _BlockCount grid (vectors _BlockCount, _BlockSize,
// _HalfBlockSize).
inline constexpr const char* kPixelize = "Hidden/Pixelize";
// A gentle full-screen finish: vignette and colour balance (floats _Vignette, _Saturation).
inline constexpr const char* kScreenFinish = "Hidden/ScreenFinish";

}  // namespace engine::shaders
