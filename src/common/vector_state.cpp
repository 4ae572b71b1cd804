#include "common/vector_state.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

namespace common {
namespace {

// Compiled for AVX alone, and called only once AVX is known to be there.
__attribute__((target("avx"))) void zero_upper_halves() { _mm256_zeroupper(); }

bool avx_usable()
{
    // True only when the processor has AVX and the operating system saves the
    // AVX registers; a VEX-encoded instruction is undefined otherwise.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}

}  // namespace

void clear_upper_vector_state()
{
    static const bool usable = avx_usable();
    if (usable) zero_upper_halves();
}

}  // namespace common

#else

namespace common {

void clear_upper_vector_state() {}

}  // namespace common

#endif
