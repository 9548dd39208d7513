// The per-frame update of the edited aircraft: springs and ground attitude,
// blade twist, preview inputs, export pose and the airfoil reload, each on a
// small aircraft made for it, run through the whole frame where it matters.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "acf/acf_struct.h"
#include "acf/aifl.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_read.h"
#include "base/frame_clock.h"
#include "base/pref.h"
#include "design/design_frame.h"
#include "design/design_update.h"
#include "support/test_support.h"

namespace {

struct leg {
    float x, y, z;      // attachment point
    float len, radius;  // leg length, tire radius
    int type;           // 2 a wheel, 1 a skid
};

class DesignUpdate : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::set_message_box_silent(true);
        acf = &fresh_aircraft_slots();
        flt = &flt_slots[0];
        saved_move_cons = pref_values.move_cons;
        saved_clock = frame_clock;
        pref_values.move_cons = 0;
        frame_clock.scaled_dt = 0.02f;
        frame_clock.seconds_since_start = 0.0f;
        // Parts and propellers would send the airfoil reload to files; none
        // of these aircraft have any but those a test switches on.
        acf->_num_prop = 0;
        acf->_num_engn = 0;
        for (acf_part& p : acf->_part) p._part_specs_eq = 0;
        // These aircraft have gear but no parts: the display rebuild would
        // size them by their (absent) parts, the tests give their size.
        if (acf_rebuild_display_hook) saved_rebuild = acf_rebuild_display_hook;
        acf_rebuild_display_hook = nullptr;
    }
    void TearDown() override
    {
        acf_rebuild_display_hook = saved_rebuild;
        pref_values.move_cons = saved_move_cons;
        frame_clock = saved_clock;
        acf_slots.clear();
        flt_slots.clear();
    }

    void (*saved_rebuild)(int, int, int) = nullptr;

    // An aircraft of 2000 lb maximum (1200 empty), 30 ft long, with its
    // centre of gravity at the origin, standing on the given legs.
    void make_gear(std::initializer_list<leg> legs)
    {
        acf->_m_empty = 1200;
        acf->_m_max = 2000;
        acf->_size_z = 30;
        acf->_size_tot = 30;
        acf->_cgY = acf->_cgZ = 0;
        int i = 0;
        for (const leg& l : legs) {
            acf_gear& g = acf->_gear[i++];
            g._gear_type = l.type;
            g._gear_x = l.x;
            g._gear_y = l.y;
            g._gear_z = l.z;
            g._leg_len = l.len;
            g._tire_radius = l.radius;
        }
        acf->_gear_EQ = 1;
    }
    // k of the spring constants for the aircraft above.
    float weight_factor() const
    {
        const float x = std::sqrt((acf->_m_empty + acf->_m_max) * 0.5f);
        return std::min(std::max(0.05f + 0.95f * x / std::sqrt(100000.0f), 0.05f), 1.0f);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) update_aircraft_and_main_view();
    }

    acf_struct* acf = nullptr;
    flt_struct* flt = nullptr;
    int saved_move_cons = 0;
    frame_clock_t saved_clock;
};

const float nan_f = std::numeric_limits<float>::quiet_NaN();

}  // namespace

// ---------------------------------------------------------------- ground attitude

TEST_F(DesignUpdate, TailSitterStandsUpInOneFrameOnItsAftmostTire)
{
    // Four legs round the tail, spread 12 ft up and down and 2 ft fore and
    // aft: the aircraft stands on its tail.
    make_gear({{3, 6, 20, 1, 0.5f, 2}, {-3, 6, 21, 1, 0.5f, 2}, {0, -6, 20, 1, 0.5f, 2}, {0, 0, 22, 1, 0.2f, 2}});
    acf->_cgZ = 5;
    acf->_gear[0]._stat_def = 0.7f;
    frames(1);
    EXPECT_FLOAT_EQ(acf->_the_eqlbm, 90.0f);
    EXPECT_FLOAT_EQ(acf->_h_eqlbm, 22.0f - 5.0f);
    // The springs keep the first pass: no shaping by tire size, no forces.
    const float k = weight_factor();
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(acf->_gear[i]._scon, 2000.0f / k / 3.0f) << i;
    EXPECT_FLOAT_EQ(acf->_gear[0]._stat_def, 0.7f);
    frames(5);
    EXPECT_FLOAT_EQ(acf->_the_eqlbm, 90.0f);

    // The same legs spread as far fore and aft as up and down do not.
    acf->_gear[3]._gear_z = 32;
    frames(1);
    EXPECT_LE(std::fabs(acf->_the_eqlbm), 14.9f);
}

TEST_F(DesignUpdate, GearAircraftSettleInBoundedStepsToAPoseCarryingTheirWeight)
{
    struct layout {
        const char* name;
        std::initializer_list<leg> legs;
    };
    const layout layouts[] = {
        {"tricycle", {{0, 0, -8, 3, 0.4f, 2}, {4, 0, 1.5f, 3, 0.6f, 2}, {-4, 0, 1.5f, 3, 0.6f, 2}}},
        {"tail wheel", {{4, 0, -1.5f, 3, 0.7f, 2}, {-4, 0, -1.5f, 3, 0.7f, 2}, {0, 0, 14, 1, 0.3f, 2}}},
        {"skids", {{3, 0, -4, 2, 0.1f, 1}, {-3, 0, -4, 2, 0.1f, 1}, {3, 0, 3, 2, 0.1f, 1}, {-3, 0, 3, 2, 0.1f, 1}}},
    };
    for (const layout& l : layouts) {
        SCOPED_TRACE(l.name);
        SetUp();
        make_gear(l.legs);
        float h = acf->_h_eqlbm, the = acf->_the_eqlbm;
        for (int f = 0; f < 10000; ++f) {
            frames(1);
            ASSERT_LE(std::fabs(acf->_h_eqlbm - h), 0.1f + 1e-5f) << "frame " << f;
            ASSERT_LE(std::fabs(acf->_the_eqlbm - the), 0.1f + 1e-5f) << "frame " << f;
            ASSERT_LE(std::fabs(acf->_the_eqlbm), 14.9f) << "frame " << f;
            h = acf->_h_eqlbm;
            the = acf->_the_eqlbm;
        }
        frames(1);
        EXPECT_NEAR(acf->_h_eqlbm, h, 1e-4f) << "still moving";
        EXPECT_NEAR(acf->_the_eqlbm, the, 1e-4f) << "still moving";
        EXPECT_GT(acf->_h_eqlbm, 0.0f);

        // At rest the legs carry the maximum weight, their shares add up to 1
        // and every leg is pressed in.
        float force = 0, share = 0;
        for (const acf_gear& g : acf->_gear) {
            if (g._gear_type == 0) continue;
            EXPECT_GT(g._stat_def, 0.0f);
            force += g._scon * g._stat_def;
            share += g._gear_load_fraction;
        }
        EXPECT_NEAR(force, 2000.0f, 2.0f);
        EXPECT_NEAR(share, 1.0f, 1e-4f);

        // Zeroed static deflections come back within 20 frames.
        float settled[acf_num_gear];
        for (int i = 0; i < acf_num_gear; ++i) settled[i] = acf->_gear[i]._stat_def;
        for (acf_gear& g : acf->_gear) g._stat_def = 0;
        frames(20);
        for (int i = 0; i < acf_num_gear; ++i) EXPECT_NEAR(acf->_gear[i]._stat_def, settled[i], 1e-4f) << i;
    }
}

TEST_F(DesignUpdate, TailWheelSitsNoseHighAndTricycleLevel)
{
    make_gear({{4, 0, -1.5f, 3, 0.7f, 2}, {-4, 0, -1.5f, 3, 0.7f, 2}, {0, 0, 14, 1, 0.3f, 2}});
    frames(10000);
    const float tail_wheel_pitch = acf->_the_eqlbm;
    SetUp();
    make_gear({{0, 0, -8, 3, 0.6f, 2}, {4, 0, 1.5f, 3, 0.6f, 2}, {-4, 0, 1.5f, 3, 0.6f, 2}});
    frames(10000);
    EXPECT_GT(tail_wheel_pitch, 5.0f) << "the short tail leg holds the nose up";
    EXPECT_LT(std::fabs(acf->_the_eqlbm), 1.0f);
}

TEST_F(DesignUpdate, SpringsFollowWeightsTireSizesAndHandSetValues)
{
    // A nose wheel, two mains, two small outboard wheels and a tail skid.
    make_gear({{0, 0, -8, 3, 0.5f, 2},
               {4, 0, 1, 3, 1.0f, 2},
               {-4, 0, 1, 3, 1.0f, 2},
               {15, 0, 2, 1, 0.2f, 2},
               {0, 0, 14, 1, 0.8f, 2},
               {0, 2, 16, 1, 0.1f, 1}});
    acf->_h_eqlbm = 50;  // far off the ground: nothing changes the springs afterwards
    design_ground_attitude(*acf);
    const float k = weight_factor(), base = 2000.0f / k / 3.0f;
    // Mean tire radius 3.6 / 6 = 0.6; largest 1.0; mean distance of the
    // tires from the centre of gravity (8 + 1 + 1 + 2 + 14 + 16) / 6 = 7.
    const float expected[] = {base * 0.5f, base, base, base * 0.25f * 0.2f, base * 0.5f * 0.8f, base * 0.5f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(acf->_gear[i]._scon, expected[i]) << i;
        EXPECT_FLOAT_EQ(acf->_gear[i]._damp, expected[i] * 0.05f) << i;
    }
    for (int p : {0, 56, 94}) {
        EXPECT_FLOAT_EQ(acf->_part[p]._scon, 2000.0f / k / 5.0f * 0.1f) << p;
        EXPECT_FLOAT_EQ(acf->_part[p]._damp, acf->_part[p]._scon * 0.05f) << p;
    }

    // Damping set by hand stays; springs set by hand carry the maximum
    // weight at 1% of the size, whatever a window wrote this frame.
    acf->_use_cus_gear_damping = 1;
    acf->_use_cus_gear_defs = 1;
    for (acf_gear& g : acf->_gear) g._scon = 123, g._damp = 7;
    design_ground_attitude(*acf);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(acf->_gear[i]._scon, 2000.0f / 0.3f) << i;
        EXPECT_FLOAT_EQ(acf->_gear[i]._damp, 7.0f) << i;
    }
    // Without a size the springs stay as they were, and stay finite.
    acf->_size_tot = 0;
    for (acf_gear& g : acf->_gear) g._scon = 123;
    design_ground_attitude(*acf);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(acf->_gear[i]._scon, 123.0f) << i;

    // A negative weight sum counts as none: the smallest factor, 0.05.
    acf->_use_cus_gear_defs = 0;
    acf->_m_empty = -5000;
    design_ground_attitude(*acf);
    EXPECT_FLOAT_EQ(acf->_gear[1]._scon, 2000.0f / 0.05f / 3.0f);
    // Tires of no size shape nothing and leave no undefined value.
    for (acf_gear& g : acf->_gear) g._tire_radius = 0;
    design_ground_attitude(*acf);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(std::isfinite(acf->_gear[i]._scon)) << i;
}

TEST_F(DesignUpdate, AttitudeOutOfRangeOrUndefinedIsPutBack)
{
    struct guard_case {
        const char* name;
        float h, the;
        float want_h, want_the;
    };
    // The legs are short and the aircraft high: no leg touches, so the
    // step itself moves the height by -0.01 and the pitch not at all.
    const guard_case cases[] = {
        {"pitch beyond 14.9", 10, 14.95f, 9.99f, 0},
        {"pitch below -14.9", 10, -14.95f, 9.99f, 0},
        {"pitch within range", 10, 14.85f, 9.99f, 14.85f},
        // An undefined value spreads through the forces to the other one.
        {"undefined pitch", 10, nan_f, 2.0f, 0},
        {"undefined height", nan_f, 3, 2.0f, 0},
        {"infinite height", std::numeric_limits<float>::infinity(), 3, 2.0f, 3},
        {"height above 100", 150, 3, 0, 3},
        // Every leg pressed in: the pitch takes one full step as well.
        {"height below -100", -150, 3, 0, 3.1f},
    };
    for (const guard_case& c : cases) {
        SCOPED_TRACE(c.name);
        make_gear({{0, 0, -8, 1, 0.4f, 2}, {4, 0, 1.5f, 1, 0.6f, 2}, {-4, 0, 1.5f, 1, 0.6f, 2}});
        acf->_h_eqlbm = c.h;
        acf->_the_eqlbm = c.the;
        design_ground_attitude(*acf);
        EXPECT_NEAR(acf->_h_eqlbm, c.want_h, 1e-5f);
        EXPECT_NEAR(acf->_the_eqlbm, c.want_the, 1e-5f);
    }
}

TEST_F(DesignUpdate, WithoutGearTheAircraftRestsOnItsLowestBodyPoint)
{
    acf->_cgY = 1.5f;
    acf->_cgZ = 4;
    for (acf_gear& g : acf->_gear) g._gear_type = 0;
    acf->_gear_EQ = 0;
    struct body_case {
        const char* name;
        int part;          // -1: no body
        float y, z;        // its lowest point
        float the;         // pitch on the ground
        float want;
    };
    const float s10 = std::sin(10 / 57.29578f), c10 = std::cos(10 / 57.29578f);
    const body_case cases[] = {
        {"no body, level", -1, 0, 0, 0, 1.5f},
        {"no body, pitched", -1, 0, 0, 10, 1.5f * c10 - 4 * s10},
        {"fuselage, level", 56, -3, 2, 0, 3 + 1.5f},
        {"nacelle, pitched", 84, -3, -6, 10, -6 * s10 + 3 * c10 + 1.5f * c10 - 4 * s10},
        {"wheel fairing is no body", 85, -3, 2, 0, 1.5f},
    };
    for (const body_case& c : cases) {
        SCOPED_TRACE(c.name);
        for (acf_part& p : acf->_part) p._part_specs_eq = 0;
        if (c.part >= 0) {
            acf_part& p = acf->_part[c.part];
            p._part_specs_eq = 1;
            p._s_dim = 1;  // the last station counts even past the stations in use
            p._geo_xyz[19][17][1] = c.y;
            p._geo_xyz[19][17][2] = c.z;
            p._geo_xyz[0][0][1] = 2;  // a higher point changes nothing
        }
        acf->_the_eqlbm = c.the;
        frames(1);
        EXPECT_NEAR(acf->_h_eqlbm, c.want, 1e-5f);
        EXPECT_FLOAT_EQ(acf->_the_eqlbm, c.the);
        if (c.part >= 0) acf->_part[c.part] = acf_part();
    }
}

// ---------------------------------------------------------------- blade twist

TEST_F(DesignUpdate, BladeTwistFollowsDesignSpeedAndRpmRelativeToTheTip)
{
    acf->_num_engn = acf->_num_prop = 2;
    acf->_engn[0]._type = acf->_engn[1]._type = RCP_INJ;
    for (int i = 0; i < 2; ++i) {
        acf_wing& w = acf->_wing[i];
        for (int r = 0; r <= 10; ++r) {
            w._crib_x_arm[r] = 0.6f * r;  // ribs along x and z: radius 1.0 ft per rib
            w._crib_z_arm[r] = 0.8f * r;
        }
        acf->_prop[i]._des_rpm_prp = 2400;
        acf->_prop[i]._des_kts_acf = 120;
        acf->_prop[i]._min_pitch = 10;
        acf->_prop[i]._max_pitch = 30;
        w._els = 4;
    }
    acf->_prop[0]._prop_type = 1;  // constant speed: relative to the tip
    acf->_prop[1]._prop_type = 0;  // fixed pitch: absolute, no pitch range
    frames(1);

    auto flow = [](int e) {
        const double r = (e + 0.5) * 0.3048, w = 2400 * 6 / 57.29578, v = 120 * 0.5144445;
        return std::atan(v / (w * r)) * 57.29578;
    };
    for (int e = 0; e < 10; ++e) {
        EXPECT_NEAR(acf->_wing[0]._incidence[e], flow(e) - flow(9), 1e-3) << e;
        EXPECT_NEAR(acf->_wing[1]._incidence[e], flow(e), 1e-3) << e;
    }
    EXPECT_EQ(acf->_wing[0]._els, 10);
    EXPECT_FLOAT_EQ(acf->_prop[0]._max_pitch, 30.0f);
    EXPECT_FLOAT_EQ(acf->_prop[1]._min_pitch, 0.0f);
    EXPECT_FLOAT_EQ(acf->_prop[1]._max_pitch, 0.0f);

    // Incidences set by hand stay.
    acf->_use_manual_prop_inc = 1;
    acf->_wing[0]._incidence[3] = 33;
    frames(1);
    EXPECT_FLOAT_EQ(acf->_wing[0]._incidence[3], 33.0f);
}

TEST_F(DesignUpdate, BladeTwistAtTheHubOrStandingStillIsNeverUndefined)
{
    struct still_case {
        const char* name;
        int type;
        float rpm, kts;
        float want;  // every element
    };
    const still_case cases[] = {
        {"no rpm, no speed, fixed pitch", 0, 0, 0, 0},
        {"no rpm, no speed, constant speed", 1, 0, 0, 0},
        {"no rpm, speed, fixed pitch", 0, 0, 100, 90},
        {"no rpm, speed, constant speed", 1, 0, 100, 0},
        {"rpm, no speed", 0, 2000, 0, 0},
    };
    acf->_num_engn = acf->_num_prop = 1;
    acf->_engn[0]._type = RCP_INJ;
    for (const still_case& c : cases) {
        SCOPED_TRACE(c.name);
        acf->_prop[0]._prop_type = c.type;
        acf->_prop[0]._des_rpm_prp = c.rpm;
        acf->_prop[0]._des_kts_acf = c.kts;
        for (int r = 0; r <= 10; ++r) acf->_wing[0]._crib_x_arm[r] = acf->_wing[0]._crib_z_arm[r] = 0.3f * r;
        frames(1);
        for (int e = 0; e < 10; ++e) EXPECT_FLOAT_EQ(acf->_wing[0]._incidence[e], c.want) << e;
        // A blade with every rib on the hub.
        for (int r = 0; r <= 10; ++r) acf->_wing[0]._crib_x_arm[r] = acf->_wing[0]._crib_z_arm[r] = 0;
        frames(1);
        for (int e = 0; e < 10; ++e) EXPECT_TRUE(std::isfinite(acf->_wing[0]._incidence[e])) << e;
    }
}

// ---------------------------------------------------------------- preview inputs

TEST_F(DesignUpdate, PreviewStandsStillWithAnimationOff)
{
    make_gear({{0, 0, -8, 3, 0.4f, 2}, {4, 0, 1.5f, 3, 0.6f, 2}, {-4, 0, 1.5f, 3, 0.6f, 2}});
    acf->_gear_retract = 1;
    acf->_num_engn = acf->_num_prop = 1;
    acf->_engn[0]._type = RCP_INJ;
    acf->_prop[0]._prop_dir = 1;
    flt->flt_eng_state[0].blade_angle = 40;
    flt->flt_gear_state[1].tire_rot_angle = 50;
    flt->yoke_pitch_ratio = flt->flap1_ratio = flt->slat2_ratio = flt->vect_ratio = 0.7f;
    frame_clock.seconds_since_start = 1.3f;
    frames(3);

    const float inputs[] = {flt->yoke_pitch_ratio, flt->yoke_roll_ratio, flt->yoke_heading_ratio, flt->sbrk_ratio,
                            flt->sweep_ratio,      flt->dihed_ratio,     flt->incid_ratio,        flt->retract_ratio,
                            flt->vect_ratio,       flt->flap1_ratio,     flt->flap2_ratio,        flt->slat1_ratio,
                            flt->slat2_ratio};
    for (float v : inputs) EXPECT_EQ(v, 0.0f);
    for (int i = 0; i < acf_num_gear; ++i) EXPECT_EQ(acf->_gear[i]._dep_rat, 1.0f) << i;
    EXPECT_FLOAT_EQ(flt->flt_eng_state[0].blade_angle, 40.0f);
    EXPECT_FLOAT_EQ(flt->flt_gear_state[1].tire_rot_angle, 50.0f);
    // Gear fully down: pressed in by its static deflection.
    EXPECT_FLOAT_EQ(flt->flt_gear_state[1].gear_compression, acf->_gear[1]._stat_def);
    // The preview's lights are on.
    EXPECT_EQ(flt->landing_switch[0], 1.0f);
    EXPECT_EQ(flt->taxi_switch, 1);
    EXPECT_EQ(flt->nav_switch, 1);
    EXPECT_EQ(flt->beacon_switch, 1);
}

TEST_F(DesignUpdate, AnimatedPreviewSwingsControlsTurnsPropsAndCyclesTheGear)
{
    acf->_gear_retract = 1;
    acf->_gear[0]._gear_type = 2;
    acf->_gear[0]._stat_def = 0.4f;
    acf->_prop[0]._prop_dir = 1;
    acf->_prop[1]._prop_dir = -1;
    flt->flt_eng_state[0].blade_angle = 2;
    flt->flt_eng_state[1].blade_angle = 359;
    flt->flt_gear_state[0].tire_rot_angle = 359;
    const float t = 0.7f, dt = 0.05f;
    design_preview_inputs(*acf, *flt, t, dt, 1);

    struct input_case {
        const char* name;
        float got, want;
    };
    const input_case cases[] = {
        {"roll", flt->yoke_roll_ratio, std::sin(2.0f * t)},
        {"yaw", flt->yoke_heading_ratio, std::sin(2.1f * t)},
        {"pitch", flt->yoke_pitch_ratio, std::sin(2.2f * t)},
        {"flap 1", flt->flap1_ratio, 0.5f + 0.5f * std::sin(2.3f * t)},
        {"flap 2", flt->flap2_ratio, 0.5f + 0.5f * std::sin(2.4f * t)},
        {"slat 1", flt->slat1_ratio, 0.5f + 0.5f * std::sin(2.5f * t)},
        {"slat 2", flt->slat2_ratio, 0.5f + 0.5f * std::sin(2.5f * t)},
        {"speed brake", flt->sbrk_ratio, 0.5f + 0.5f * std::sin(2.6f * t)},
        {"sweep", flt->sweep_ratio, 0.5f + 0.5f * std::sin(2.7f * t)},
        {"dihedral", flt->dihed_ratio, 0.5f + 0.5f * std::sin(2.8f * t)},
        {"incidence", flt->incid_ratio, 0.5f + 0.5f * std::sin(2.9f * t)},
        {"retraction", flt->retract_ratio, 0.5f + 0.5f * std::sin(3.0f * t)},
        {"vector", flt->vect_ratio, 0.5f + 0.5f * std::sin(3.1f * t)},
        {"blade 0 turns back through 0", flt->flt_eng_state[0].blade_angle, 2 - 4.5f + 360},
        {"blade 1 turns on through 360", flt->flt_eng_state[1].blade_angle, 359 + 4.5f - 360},
        {"tire", flt->flt_gear_state[0].tire_rot_angle, 359 + 4.5f - 360},
        {"gear cycles", acf->_gear[0]._dep_rat, 0.5f + 0.5f * std::sin(t)},
        {"strut follows the gear", flt->flt_gear_state[0].gear_compression, 0.4f * (0.5f + 0.5f * std::sin(t))},
    };
    for (const input_case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f) << c.name;

    // Without retractable gear the gear stays down while everything moves.
    acf->_gear_retract = 0;
    design_preview_inputs(*acf, *flt, t, dt, 1);
    EXPECT_EQ(acf->_gear[0]._dep_rat, 1.0f);
    // A strut never shows more than its static deflection, nor less than 0.
    acf->_gear[0]._stat_def = -0.3f;
    design_preview_inputs(*acf, *flt, t, dt, 1);
    EXPECT_EQ(flt->flt_gear_state[0].gear_compression, 0.0f);
}

TEST_F(DesignUpdate, ExportPoseOpensEverySurfaceOfWings8To39)
{
    for (int w : {8, 39, 40}) {
        acf->_wing[w]._els = 3;
        acf->_wing[w]._inc_elev1[1] = 1;
        acf->_wing[w]._inc_trim[2] = 1;
        acf->_wing[w]._inc_vect[4] = 1;  // beyond the elements in use
    }
    flt->slat1_ratio = flt->slat2_ratio = 1;
    design_export_pose(*acf, *flt);
    EXPECT_EQ(flt->sbrk_ratio, 1.0f);
    EXPECT_EQ(flt->slat1_ratio, 0.0f);
    EXPECT_EQ(flt->slat2_ratio, 0.0f);
    for (int w : {8, 39}) {
        EXPECT_EQ(flt->flt_wing_state[w].defl_ailn1, 10.0f) << w;
        EXPECT_EQ(flt->flt_wing_state[w].defl_flap2, 10.0f) << w;
        const float want[] = {0, 10, 10, 0, 0};
        for (int e = 0; e < 5; ++e) EXPECT_EQ(acf->_wing[w]._inc_incid[e], want[e]) << w << " element " << e;
    }
    EXPECT_EQ(flt->flt_wing_state[7].defl_ailn1, 0.0f);
    EXPECT_EQ(flt->flt_wing_state[40].defl_flap1, 0.0f);
    EXPECT_EQ(acf->_wing[40]._inc_incid[1], 0.0f);
}

// ---------------------------------------------------------------- airfoils

class DesignUpdateAirfoils : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        plat::set_message_box_silent(true);
        acf = &fresh_aircraft_slots();
        aifl_load_all("clean", "");
        std::filesystem::create_directories(dir.path() + "Airfoils");
        for (const char* name : {"one.afl", "two.afl", "three.afl"})
            std::filesystem::copy_file(std::string(FRAMBECK_ROOT_DIR) + "/Airfoils/NACA 2412 (popular).afl",
                                       dir.path() + "Airfoils/" + name);
        acf->_num_engn = 0;
        acf->_num_prop = 0;
        for (acf_part& p : acf->_part) p._part_specs_eq = 0;
        for (acf_wing& w : acf->_wing)
            for (int k = 0; k < 4; ++k) w.afl_slot(k) = aifl_ref{"one.afl", nullptr};
    }
    void TearDown() override
    {
        acf_slots.clear();
        flt_slots.clear();
        aifl_load_all("clean", "");
        root_folder_test::TearDown();
    }
    std::string loaded(int wing, int k) const
    {
        const aifl_struct* a = acf->_wing[wing].afl_slot(k).afl;
        return a ? a->afl_path : "(none)";
    }
    void rename(int wing, const char* name)
    {
        for (int k = 0; k < 4; ++k) acf->_wing[wing].afl_slot(k).name = name;
    }
    // A misc wing exists while it has a size.
    void switch_on(int wing)
    {
        acf->_wing[wing]._semilen_SEG = 5;
        acf->_wing[wing]._Croot = 2;
        acf->_part[wing]._part_specs_eq = 1;
    }
    acf_struct* acf = nullptr;
};

TEST_F(DesignUpdateAirfoils, EachWingSlotIsLoadedOncePerAircraftPath)
{
    acf->acf_path = "Aircraft/A/a.acf";
    switch_on(20);
    update_aircraft_and_main_view();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(loaded(20, k), "Airfoils/one.afl") << k;
    EXPECT_EQ(loaded(21, 0), "(none)");

    // Later frames under the same path leave loaded wings alone; a wing
    // switched on gets its airfoils in its first frame.
    rename(20, "two.afl");
    rename(21, "two.afl");
    update_aircraft_and_main_view();
    switch_on(21);
    update_aircraft_and_main_view();
    EXPECT_EQ(loaded(20, 3), "Airfoils/one.afl");
    EXPECT_EQ(loaded(21, 3), "Airfoils/two.afl");

    // Another aircraft: every existing wing once more, then not again.
    acf->acf_path = "Aircraft/B/b.acf";
    update_aircraft_and_main_view();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(loaded(20, k), "Airfoils/two.afl") << k;
    rename(20, "three.afl");
    for (int f = 0; f < 3; ++f) update_aircraft_and_main_view();
    EXPECT_EQ(loaded(20, 0), "Airfoils/two.afl");
    EXPECT_EQ(log_text().find("E/SYS"), std::string::npos) << "no airfoil was missing";
}

TEST_F(DesignUpdate, SettledAircraftNoLongerMovesInLaterFrames)
{
    // The slowest of the layouts above: a tail wheel far aft.
    make_gear({{4, 0, -1.5f, 3, 0.7f, 2}, {-4, 0, -1.5f, 3, 0.7f, 2}, {0, 0, 14, 1, 0.3f, 2}});
    design_settle_aircraft(*acf);
    const float h = acf->_h_eqlbm, the = acf->_the_eqlbm, def = acf->_gear[2]._stat_def;
    EXPECT_GT(the, 5.0f);
    frames(100);
    EXPECT_EQ(acf->_h_eqlbm, h);
    EXPECT_EQ(acf->_the_eqlbm, the);
    EXPECT_EQ(acf->_gear[2]._stat_def, def);
}

// Long main legs and a short, small tail wheel far aft: the soft tail wheel
// gives so little pitching moment that the pitch moves by thousandths of a
// degree a frame, and the pose it creeps towards lies beyond the pitch
// limit, so it is put back to level and creeps again: it never comes to
// rest one step at a time.  The settle ends somewhere on that way, and the
// frames keep it there until something it depends on is edited.
TEST_F(DesignUpdate, AnAircraftThatNeverComesToRestIsKeptWhereTheSettleLeftIt)
{
    make_gear({{4, 0, -1.5f, 6, 0.7f, 2}, {-4, 0, -1.5f, 6, 0.7f, 2}, {0, 0, 10, 0.3f, 0.3f, 2}});
    // It does not come to rest within the settle's passes.
    {
        float h = acf->_h_eqlbm, the = acf->_the_eqlbm;
        int still = 0;
        for (int pass = 0; pass < 20000 && still == 0; ++pass) {
            design_ground_attitude(*acf);
            if (acf->_h_eqlbm == h && acf->_the_eqlbm == the) still = pass;
            h = acf->_h_eqlbm;
            the = acf->_the_eqlbm;
        }
        ASSERT_EQ(still, 0) << "the layout comes to rest; it shows nothing here";
    }
    design_settle_aircraft(*acf);
    const float h = acf->_h_eqlbm, the = acf->_the_eqlbm;
    std::vector<float> deflections;
    for (int i = 0; i < 3; ++i) deflections.push_back(acf->_gear[i]._stat_def);
    frames(5000);
    EXPECT_EQ(acf->_h_eqlbm, h);
    EXPECT_EQ(acf->_the_eqlbm, the);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(acf->_gear[i]._stat_def, deflections[i]) << i;

    // An edit of what the attitude depends on lets it move again.
    acf->_gear[2]._gear_z = 12;
    frames(50);
    EXPECT_NE(acf->_the_eqlbm, the);
    // So does an attitude changed from outside (a file read into the slot).
    acf->_gear[2]._gear_z = 10;
    design_settle_aircraft(*acf);
    acf->_the_eqlbm += 1.0f;
    const float moved = acf->_the_eqlbm;
    frames(50);
    EXPECT_NE(acf->_the_eqlbm, moved);
}

TEST_F(DesignUpdateAirfoils, ReadingAnyAircraftFileReloadsTheEditedAircraftsAirfoils)
{
    acf->acf_path = "Aircraft/A/a.acf";
    switch_on(20);
    update_aircraft_and_main_view();
    rename(20, "two.afl");
    update_aircraft_and_main_view();
    ASSERT_EQ(loaded(20, 0), "Airfoils/one.afl");

    // An aircraft read into slot 1 to import parts from: the edited
    // aircraft's wings are loaded again under the same path.
    dir.write("Aircraft/I/keep", "");
    acf_struct& other = acf_slots[1];
    other.acf_path = "Aircraft/I/i.acf";
    ASSERT_EQ(acf_read_write(other, 1), 1);
    ASSERT_EQ(acf_read_write(other, 0), 1);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(loaded(20, k), "Airfoils/two.afl") << k;
    EXPECT_EQ(acf->acf_path, "Aircraft/A/a.acf");
}
