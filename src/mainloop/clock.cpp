// The demo clock: the one time base of the show, over one tick source that
// tests can switch to a manual clock.
#include <SDL.h>

#include "mainloop/display.h"

const int32_t clock_divisor = 66;

namespace {
bool manual_clock;
uint32_t manual_ticks;
}

int32_t ticks_ms()
{
    const uint32_t ticks = manual_clock ? manual_ticks : SDL_GetTicks();
    return static_cast<int32_t>(ticks);
}

int32_t demo_clock_ms()
{
    // The tick count is unsigned: a count of 2^31 or more stays positive here.
    const double t = static_cast<double>(static_cast<uint32_t>(ticks_ms()));
    const double q = 66.0 / static_cast<double>(clock_divisor);
    return to_int_sat(t * q);
}

void clock_use_manual(bool on) { manual_clock = on; }
void clock_set_manual(uint32_t ms) { manual_ticks = ms; }
void clock_advance_manual(uint32_t ms) { manual_ticks += ms; }
