// The GL driver keeps allocations until the process ends, which the leak checker would report.
// A strong definition in one file: Clang links the sanitizer runtime into the executable with a
// weak default of its own, which a second weak definition would not reliably replace.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
