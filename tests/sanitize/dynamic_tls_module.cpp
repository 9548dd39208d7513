// A library, opened at run time by dynamic_tls_probe, with a thread-local
// variable of the general-dynamic model: the C library gives each thread a
// block for it from malloc on the first access, as it does for the OpenGL
// driver's thread-locals.
__attribute__((tls_model("global-dynamic"))) __thread long probe_value[2];

extern "C" long* dynamic_tls_probe_touch()
{
    probe_value[0] = 1;
    return probe_value;
}
