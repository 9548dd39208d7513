// Composing two heading-pitch-roll orientations.
#include <gtest/gtest.h>

#include "acf/acf_angles.h"

namespace {

TEST(combine_euler_angles, inner_taken_inside_the_outer_frame)
{
    // Each triple is heading, pitch and roll in degrees. The nesting order matters: a pitch of 10
    // inside a heading of 90 stays a pitch, while a heading of 90 inside a pitch of 10 turns that
    // pitch into a roll of 10. Headings wrap, so 200 in 200 gives 400 - 360 = 40, and -30 comes
    // out as 330.
    struct angle_case {
        float inner[3], outer[3], result[3];
    } cases[] = {
        {{30, 10, 0}, {0, 0, 0}, {30, 10, 0}},
        {{30, 0, 0}, {20, 0, 0}, {50, 0, 0}},
        {{0, 10, 0}, {90, 0, 0}, {90, 10, 0}},
        {{90, 0, 0}, {0, 10, 0}, {90, 0, 10}},
        {{30, 0, 0}, {0, 0, 10}, {29.62f, -4.98f, 8.68f}},
        {{45, 0, 0}, {0, 20, 0}, {46.78f, 14.0f, 14.43f}},
        {{0, 20, 0}, {0, 0, 30}, {10.31f, 17.23f, 31.57f}},
        {{-30, 0, 0}, {0, 0, 0}, {330, 0, 0}},
        {{200, 0, 0}, {200, 0, 0}, {40, 0, 0}},
    };
    for (const angle_case& k : cases) {
        float psi, the, phi;
        combine_euler_angles(k.inner[0], k.outer[0], &psi, k.inner[1], k.outer[1], &the, k.inner[2], k.outer[2],
                             &phi);
        EXPECT_NEAR(psi, k.result[0], 0.01) << k.inner[0] << " in " << k.outer[0];
        EXPECT_NEAR(the, k.result[1], 0.01) << k.inner[1] << " in " << k.outer[1];
        EXPECT_NEAR(phi, k.result[2], 0.01) << k.inner[2] << " in " << k.outer[2];
    }
}

}  // namespace
