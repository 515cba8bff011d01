// Linked into every program of a sanitizer build (cmake/EkycSanitizers.cmake): the options each
// sanitizer needs on this platform, whoever starts the program (CTest, the build's own tool runs,
// a person). Options given in ASAN_OPTIONS or TSAN_OPTIONS are added to these.

// intercept_tls_get_addr=0: the address sanitizer's record of dynamically loaded thread-local
// storage misreads glibc 2.36's tables once a library with thread-local storage is loaded (the
// TensorFlow Lite runtime, Qt's plugins), and the leak check at exit then crashes ("Tracer caught
// signal 11") instead of checking. Without that record the leak check works and still scans
// every thread's storage.
const char *__asan_default_options(void);
const char *__asan_default_options(void)
{
    return "intercept_tls_get_addr=0";
}

// ignore_noninstrumented_modules=1: Qt, GStreamer and TensorFlow Lite are not built with the
// thread sanitizer, which therefore cannot see how they synchronise their own threads (Qt's
// image conversion and painting run on its thread pool); their copies and fills through the C
// library are not judged. Every access of the project's own code still is.
const char *__tsan_default_options(void);
const char *__tsan_default_options(void)
{
    return "ignore_noninstrumented_modules=1";
}
