// Regression: Qt's string hashing returns with the upper halves of the AVX
// registers in use, and a solve that followed ran every SSE instruction
// several times slower. The solve clears that state on entry, and nothing it
// calls puts it back.
#include <gtest/gtest.h>

#include "engine/core/solve_culvert.h"
#include "solve_fixture.h"

#if defined(__x86_64__)
#include <cpuid.h>

namespace {

// Bit 2 of XINUSE (XGETBV with ECX = 1) is set while the upper halves of the
// YMM registers are in use.
constexpr unsigned kYmmUpperInUse = 1u << 2;

bool can_watch_upper_state()
{
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("avx")) return false;
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __get_cpuid_count(0xd, 1, &a, &b, &c, &d) && (a & (1u << 2)) != 0;  // XGETBV with ECX = 1
}

unsigned in_use()
{
    unsigned low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return low;
}

// What the foreign code leaves behind: a 256-bit write to a register that no
// SSE code of ours writes with a VEX instruction.
void leave_upper_state_in_use() { asm volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15"); }

}  // namespace

TEST(SolveVectorState, ASolveEnteredWithTheAvxUpperHalvesInUseLeavesThemClear)
{
    if (!can_watch_upper_state()) GTEST_SKIP() << "the processor cannot report the AVX register state";
    const struct {
        const char* name;
        solve_test::Record record;
    } cases[] = {
        {"single pipe", solve_test::single_pipe()},
        {"broken back", solve_test::broken_back()},
        {"four-culvert crossing, overtopped", solve_test::four_culvert_crossing()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::SolveResult clean = engine::solve_culvert(c.record, "ENGLISH");

        leave_upper_state_in_use();
        const bool in_use_before = (in_use() & kYmmUpperInUse) != 0;
        const engine::SolveResult solved = engine::solve_culvert(c.record, "ENGLISH");
        const bool in_use_after = (in_use() & kYmmUpperInUse) != 0;

        EXPECT_TRUE(in_use_before);
        EXPECT_FALSE(in_use_after);
        EXPECT_EQ(solved.status, clean.status);
        EXPECT_EQ(solved.results, clean.results);
    }
}

#endif
