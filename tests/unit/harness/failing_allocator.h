// A test program's allocator that can be told to fail: while
// FailingAllocation counts down from n, the (n+1)-th allocation from then on
// throws std::bad_alloc, as a full heap makes new and the containers do; only
// that one fails. Included by one file of a test program, which it gives its
// operator new and delete.
#pragma once
#include <new>
#include <stdlib.h>

static long FailingAllocation = -1;
static long AllocationsFailed;

void* operator new(size_t size)
{
    if (FailingAllocation == 0) {
        FailingAllocation = -1;
        ++AllocationsFailed;
        throw std::bad_alloc();
    }
    if (FailingAllocation > 0) --FailingAllocation;
    void* p = malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
// The pair of the operator new above, which takes its memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
#pragma GCC diagnostic pop
