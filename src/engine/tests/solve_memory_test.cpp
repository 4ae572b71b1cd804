// Regression: every solve of a 10 x 6 ft box took about 80 new pages from the
// system, and of a long-span arch about 600, because the C library handed the
// march tables the solve freed back to the system each time; on a virtual
// machine the page faults made such a solve three times slower. With the
// program's memory policy, once the heap has grown to what a culvert needs,
// solving it again takes no new pages.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include "common/memory_reuse.h"
#include "engine/core/solve_culvert.h"
#include "solve_fixture.h"

namespace {

// AddressSanitizer keeps freed blocks in quarantine and hands out fresh ones,
// so under it every solve takes new pages whatever the C library is told.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

long page_faults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

}  // namespace

TEST(SolveMemory, SolvingACulvertAgainTakesNoNewPages)
{
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the memory policy is set for the GNU C library only";
#endif
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's allocator keeps freed memory in quarantine and gives every solve new "
                        "pages; the C library's memory policy does not reach it";
    common::keep_freed_memory_for_reuse();  // as the program does at start-up
    const struct {
        const char* name;
        solve_test::Record record;
    } cases[] = {
        {"10 x 6 ft box", solve_test::box_10x6()},
        {"four long-span arches", solve_test::long_span_arch_crossing()},
        {"long-span arch at 30,000 cfs", solve_test::long_span_arch()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The heap grows; a crossing's march tables, whose sizes differ culvert by
        // culvert, settle into it over the first four solves.
        for (int i = 0; i < 6; ++i) engine::solve_culvert(c.record, "ENGLISH");
        const long before = page_faults();
        for (int i = 0; i < 3; ++i) engine::solve_culvert(c.record, "ENGLISH");
        EXPECT_EQ(page_faults() - before, 0);
    }
}
