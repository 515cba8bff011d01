#pragma once
#include <cstdio>
#include <cstdlib>

// A promise of the code under test that an input broke: print it and abort, which libFuzzer
// reports as a crash together with the input (and the corpus replay test as a failure).
#define FUZZ_CHECK(condition, what)                                                            \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "fuzz check failed: %s [%s]\n", what, #condition);            \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)
