// The demo clock over the manual tick source.
#include <gtest/gtest.h>

#include <climits>

#include "mainloop/display.h"

TEST(demo_clock, equals_the_tick_count_and_saturates_past_int_max)
{
    struct { uint32_t ticks; int32_t clock; } cases[] = {
        {0, 0},
        {1234, 1234},
        {0x7fffffffu, INT_MAX},
        {0x80000000u, INT_MAX},   // unsigned: stays positive, then saturates
        {0xffffffffu, INT_MAX},
    };
    // The manual source is switched on before any tick is set and off again at the end, so tests
    // that run later read the real clock.
    clock_use_manual(true);
    for (auto c : cases) {
        clock_set_manual(c.ticks);
        EXPECT_EQ(demo_clock_ms(), c.clock) << c.ticks;
    }
    clock_set_manual(1000);
    // The advance adds to the set count: 1000 + 24 gives 1024, and ticks_ms reads the same manual
    // source.
    clock_advance_manual(24);
    EXPECT_EQ(demo_clock_ms(), 1024);
    EXPECT_EQ(ticks_ms(), 1024);
    clock_use_manual(false);
}
