// Linked into the programs of the sanitizer build only: libraries that were
// loaded at run time (the OpenGL driver) stay loaded until the process ends,
// so that the leak report at exit can still name them and their own leaks
// are matched by the suppressions file instead of showing as unknown code.
extern "C" int dlclose(void*) { return 0; }
