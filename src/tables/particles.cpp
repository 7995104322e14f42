// The glow particles' start state. It is made of the first values the
// unseeded rand() sequence gives, so it is the same on every run; the glow
// field moves and respawns the particles afterwards.
#include <cstdlib>

#include "tables/tables.h"

const int32_t particle_spread = 4096;
float particle_x[particle_count];
float particle_y[particle_count];
float particle_z[particle_count];
float particle_speed[particle_count];

namespace {

// A whole number from -spread/2 to spread/2 - 1.
float spread_position()
{
    return static_cast<float>(std::rand() % particle_spread - particle_spread / 2);
}

}  // namespace

void init_particles()
{
    for (int p = 0; p < particle_count; ++p) {
        particle_x[p] = spread_position();
        particle_y[p] = spread_position();
        particle_z[p] = spread_position();
        // 64 + (rand() % 65536) / 256, exact in single precision.
        const float raw = static_cast<float>(std::rand() % 65536);
        particle_speed[p] = static_cast<float>(static_cast<double>(raw) * 0.00390625 + 64.0);
    }
}
