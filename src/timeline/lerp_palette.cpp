// The one palette cross-fade rule: every bank-row fade of the show goes
// through it, from a backup row towards white or black or back.
#include "timeline/timeline.h"

namespace {

constexpr int fade_entries = 256;
constexpr uint32_t channel_mask = 31;

// from + (to - from) * factor for one 5-bit channel, in single precision,
// truncated; a factor above 1.0 can carry it past 31.
uint32_t fade_channel(uint32_t from, uint32_t to, float factor)
{
    const float difference = static_cast<float>(static_cast<int32_t>(to) - static_cast<int32_t>(from));
    const float scaled = difference * factor;
    const float sum = scaled + static_cast<float>(from);
    return static_cast<uint32_t>(to_int_sat(sum));
}

}  // namespace

void lerp_palette(const pixel16* from, const pixel16* to, float factor, pixel16* out)
{
    for (int i = 0; i < fade_entries; ++i) {
        const uint32_t a = from[i];
        const uint32_t b = to[i];
        const uint32_t red = fade_channel(a >> 11 & channel_mask, b >> 11 & channel_mask, factor);
        const uint32_t green = fade_channel(a >> 6 & channel_mask, b >> 6 & channel_mask, factor);
        const uint32_t blue = fade_channel(a >> 1 & channel_mask, b >> 1 & channel_mask, factor);
        // A channel past 31 spills into the field above; red's excess is cut.
        out[i] = static_cast<pixel16>(red << 11 | green << 6 | blue << 1);
    }
}
