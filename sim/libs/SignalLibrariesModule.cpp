// A module that only links the signal libraries: loading it loads them and their own
// dependencies at once, and the package's dependencies are read from it.
extern "C" __attribute__((visibility("default"))) int probix_signal_libraries() {
    return 1;
}
