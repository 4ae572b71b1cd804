#include "common/memory_reuse.h"

#include <cstdlib>  // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace common {

void keep_freed_memory_for_reuse()
{
#if defined(__GLIBC__)
    // The highest values the C library itself moves to (its largest mmap
    // threshold on 64-bit systems, and twice that for trimming). Set once at
    // start-up, they do not move with what the process frees, so a solve
    // reuses the same memory however much was freed before it.
    constexpr int kMegabyte = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, 32 * kMegabyte);
    mallopt(M_TRIM_THRESHOLD, 64 * kMegabyte);
#endif
}

}  // namespace common
