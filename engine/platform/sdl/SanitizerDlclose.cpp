// Linked into executables that touch GL in sanitizer builds only: Mesa unloads its driver at
// exit, and the leak checker then reports the driver's allocations with unknown frames. Keeping
// shared objects loaded avoids that noise; leaks in our own code are still reported with file
// and line.
extern "C" int dlclose(void*) {
    return 0;
}
