// The particles' start state: the first 2048 values of the unseeded rand()
// sequence, four per particle in x, y, z, speed order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tables/tables.h"

namespace {

// Copies of the four start arrays in one plain struct, so two builds can be compared byte for byte
// with a single memcmp.
struct particle_state {
    float x[particle_count], y[particle_count], z[particle_count], speed[particle_count];
};

// Restarts the generator, rebuilds the particles, then copies the globals out; the globals
// themselves keep the fresh build too, which is what the tests that ignore the return value read.
particle_state build_from_restarted_generator()
{
    // glibc's unseeded sequence is the one after srand(1).
    std::srand(1);
    init_particles();
    particle_state s;
    std::memcpy(s.x, particle_x, sizeof s.x);
    std::memcpy(s.y, particle_y, sizeof s.y);
    std::memcpy(s.z, particle_z, sizeof s.z);
    std::memcpy(s.speed, particle_speed, sizeof s.speed);
    return s;
}

// True when v has no fractional part, for example 105.0f but not 136.44921875f.
bool whole(float v) { return std::floor(v) == v; }

TEST(Particles, FirstParticleTakesTheFirstFourValuesInOrder)
{
    build_from_restarted_generator();
    EXPECT_EQ(particle_x[0], -665.0f);
    EXPECT_EQ(particle_y[0], -1082.0f);
    EXPECT_EQ(particle_z[0], 105.0f);
    EXPECT_EQ(particle_speed[0], 136.44921875f);
}

TEST(Particles, DrawsExactlyFourValuesPerParticle)
{
    // Records the value that follows 4 * particle_count draws after srand(1); if init_particles
    // drew one more or one fewer, the next rand() after the rebuild would not be this value.
    std::srand(1);
    for (int i = 0; i < 4 * particle_count; ++i) std::rand();
    const int next = std::rand();
    build_from_restarted_generator();
    EXPECT_EQ(std::rand(), next);
}

TEST(Particles, RestartedGeneratorGivesTheSameState)
{
    const particle_state first = build_from_restarted_generator();
    const particle_state second = build_from_restarted_generator();
    EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
}

// The bound 319.99609375 is 64 + 65535/256, so each speed is 64 plus a whole number of 256ths from
// 0 to 65535.
TEST(Particles, PositionsAreWholeAndSpeedsExactIn256thsInRange)
{
    build_from_restarted_generator();
    for (int p = 0; p < particle_count; ++p) {
        for (const float v : {particle_x[p], particle_y[p], particle_z[p]}) {
            ASSERT_TRUE(whole(v)) << "particle " << p << ": " << v;
            ASSERT_GE(v, -2048.0f) << "particle " << p;
            ASSERT_LE(v, 2047.0f) << "particle " << p;
        }
        const float s = particle_speed[p];
        ASSERT_TRUE(whole(s * 256.0f)) << "particle " << p << ": " << s;
        ASSERT_GE(s, 64.0f) << "particle " << p;
        ASSERT_LE(s, 319.99609375f) << "particle " << p;
    }
}

}  // namespace
