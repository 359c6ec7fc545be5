// What a fuzz target checks: a condition that does not hold names itself and
// aborts, which libFuzzer reports as a finding with its input.
#pragma once
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, what) \
    do { \
        if (!(condition)) { \
            fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, what); \
            abort(); \
        } \
    } while (0)
