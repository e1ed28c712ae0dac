// Linked into every program of the sanitizer build (-DTOLVI_SANITIZE=ON) and
// nowhere else. It makes that build pass with the sanitizers' default
// settings, in the programs the tests start as child processes and in the
// asset generator run by the build just as in the test binary itself.

// The leak checker asks for this list at start-up and uses it along with any
// suppressions file named in LSAN_OPTIONS. The text is tools/sanitize/lsan.supp,
// embedded by the build.
extern "C" const char* __lsan_default_suppressions() {
    return
#include "lsan_suppressions.inc"
        ;
}

// Without this every program would end by printing the table of suppressed
// leaks on stderr, and the game's stderr would differ from the normal build.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// SDL, libglvnd and Mesa unload the graphics libraries they opened (the GL
// and EGL dispatchers, the DRI driver and what it pulled in) at shut-down.
// Memory those libraries still hold from their own globals then has no root
// left, and the leak checker, which runs after the unload, reports it with
// "<unknown module>" frames that no suppression can name. Keeping every
// loaded library mapped until exit leaves that memory reachable, as it is in
// a program that never shuts the libraries down, and leaves the leaks the
// libraries do have under names the suppressions can match.
extern "C" __attribute__((visibility("default"))) int dlclose(void*) {
    return 0;
}
