#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_veh.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "ogl/OGL_matrix.h"
#include "support/test_support.h"

namespace {

class VehPlanes : public ::testing::Test {
protected:
    acf_struct& acf = fresh_aircraft_slots();
    flt_struct& flt = flt_slots[0];
};

acf_engn engine(int kind)
{
    acf_engn e{};
    e._type = kind;
    return e;
}

}  // namespace

TEST(EngineKinds, PredicatesByKind)
{
    struct row {
        int kind, recip, jet, rocket, drives;
    };
    const row rows[] = {
        {RCP_CRB, 1, 0, 0, 1}, {RCP_INJ, 1, 0, 0, 1}, {TRB_FRE, 0, 0, 0, 1}, {ELE, 0, 0, 0, 1},
        {JET_LOB, 0, 1, 0, 0}, {JET_HIB, 0, 1, 0, 0}, {ROC, 0, 0, 1, 0},     {TIP, 0, 0, 1, 1},
        {TRB_FIX, 0, 0, 0, 1}, {9, 0, 0, 0, 0},       {-1, 0, 0, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        const acf_engn e = engine(r.kind);
        EXPECT_EQ(engn_is_recip(e), r.recip);
        EXPECT_EQ(engn_is_jet(e), r.jet);
        EXPECT_EQ(engn_is_rocket(e), r.rocket);
        EXPECT_EQ(engn_drives_prop(e), r.drives);
    }
}

TEST(LightKinds, IndexCountRangeAndBeam)
{
    struct row {
        int kind, count, range, beam;
    };
    const row rows[] = {
        {lite_landing, 16, 1, 1},      {lite_taxi, 0, 1, 1},          {lite_spot, 0, 1, 1},
        {lite_generic, 64, 1, 1},      {lite_nav_left, 0, 0, 0},      {lite_nav_right, 0, 0, 0},
        {lite_nav_tail, 0, 0, 0},      {lite_strobe, 4, 0, 1},        {lite_beacon_rotate, 4, 0, 0},
        {lite_beacon_strobe, 4, 0, 0}, {10, 0, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        acf_lite l;
        l._lite_type = r.kind;
        EXPECT_EQ(acf_light_index_count(l), r.count);
        EXPECT_EQ(acf_light_has_range(l), r.range);
        EXPECT_EQ(acf_light_beam_or_strobe(l), r.beam);
    }
}

TEST_F(VehPlanes, HasThisThruBySearchType)
{
    acf._num_prop = 2;
    acf._num_engn = 4;
    acf._engn[0]._type = RCP_CRB;
    acf._engn[1]._type = JET_HIB;
    acf._engn[2]._type = TIP;
    acf._engn[3]._type = TRB_FIX;
    acf._engn[4]._type = JET_LOB;  // beyond _num_engn

    struct row {
        int index, type, expected;
    };
    const row rows[] = {
        {3, 0, 1}, {3, 1, 0}, {1, 1, 1}, {4, 0, 0}, {3, 2, 1}, {4, 2, 0},                          // counts
        {0, 3, 1}, {1, 3, 0}, {2, 3, 1}, {3, 3, 1},                                                // propeller drive
        {0, 4, 1}, {3, 4, 0}, {1, 5, 1}, {4, 5, 0}, {2, 6, 1}, {0, 6, 0},                          // kinds
        {-1, 1, 1}, {-1, 3, 0}, {-1, 5, 0}, {99, 3, 0},                                            // odd indices
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "index " << r.index << " type " << r.type);
        EXPECT_EQ(acf.has_this_thru(r.index, r.type), r.expected);
    }

    // A damaged engine count larger than the engine list never reads past it.
    acf._num_engn = 50;
    EXPECT_EQ(acf.has_this_thru(20, 3), 0);
}

TEST_F(VehPlanes, MisuseEndsTheProgramWithTheQuerysAlert)
{
    EXPECT_EXIT(acf.has_this_thru(0, 7), ::testing::ExitedWithCode(1), "Bad has_this_thru search type!");
    EXPECT_EXIT(acf.has_this_thru(0, -1), ::testing::ExitedWithCode(1), "Bad has_this_thru search type!");
    EXPECT_EXIT(acf.has_this_part(95), ::testing::ExitedWithCode(1), "Bad has_this_part search type!");
    EXPECT_EXIT(flt.has_this_part(95), ::testing::ExitedWithCode(1), "Bad has_this_part search type!");
    EXPECT_EXIT(acf.acf_control_deflection(8, 0, 10), ::testing::ExitedWithCode(1), "Bad control surface type!");
    EXPECT_EXIT(acf.acf_control_deflection(8, 0, 24), ::testing::ExitedWithCode(1), "Bad control surface type!");
}

TEST_F(VehPlanes, PartPresenceCountsPropellersByNumber)
{
    acf._num_prop = 6;
    acf._part[5]._part_specs_eq = 0;
    acf._part[6]._part_specs_eq = 1;
    acf._part[60]._part_specs_eq = 1;
    acf._part[94]._part_specs_eq = 1;

    struct row {
        int part, expected;
    };
    const row rows[] = {{5, 1}, {6, 0}, {8, 0}, {60, 1}, {61, 0}, {94, 1}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.part);
        EXPECT_EQ(acf.has_this_part(r.part), r.expected);
        EXPECT_EQ(acf.acf_part_present(r.part), r.expected);
        EXPECT_EQ(flt.has_this_part(r.part), r.expected);
    }
    // Below the part index: has_this_part compares with the propeller count,
    // the presence query answers no.
    EXPECT_EQ(acf.has_this_part(-3), 1);
    EXPECT_EQ(acf.acf_part_present(-3), 0);
    EXPECT_EQ(acf.acf_part_present(95), 0);
}

TEST_F(VehPlanes, LandingLightsAreCollectedByIndex)
{
    acf._lite.emplace_back(lite_landing, 0, 0, 0, 3, 0, 0);
    acf._lite.emplace_back(lite_taxi, 0, 0, 0, 5, 0, 0);
    acf._lite.emplace_back(lite_landing, 0, 0, 0, 7, 0, 0);
    acf._lite.emplace_back(lite_landing, 0, 0, 0, 3, 0, 0);
    std::set<int> set = {99};
    acf.acf_landing_lights(set);
    EXPECT_EQ(set, (std::set<int>{3, 7}));
}

TEST_F(VehPlanes, FuelFiguresMissingByEngineKind)
{
    struct row {
        int kind;
        float acf_struct::*zero;  // a figure set to 0, or null for all present
        int expected;
    };
    const row rows[] = {
        {RCP_CRB, nullptr, 0},
        {RCP_INJ, &acf_struct::_SFC_full_hi_PRP, 1},
        {TRB_FRE, &acf_struct::_SFC_half_lo_PRP, 1},
        {TRB_FIX, &acf_struct::_SFC_full_hi_JET, 0},
        {JET_LOB, &acf_struct::_SFC_half_hi_JET, 1},
        {JET_HIB, &acf_struct::_SFC_full_lo_PRP, 0},
        {ROC, &acf_struct::_SFC_ROC, 1},
        {TIP, &acf_struct::_SFC_half_lo_JET, 0},
        {ELE, &acf_struct::_SFC_half_lo_PRP, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.kind);
        for (float acf_struct::*f : {&acf_struct::_SFC_half_lo_PRP, &acf_struct::_SFC_full_lo_PRP,
                                     &acf_struct::_SFC_half_hi_PRP, &acf_struct::_SFC_full_hi_PRP,
                                     &acf_struct::_SFC_half_lo_JET, &acf_struct::_SFC_full_lo_JET,
                                     &acf_struct::_SFC_half_hi_JET, &acf_struct::_SFC_full_hi_JET,
                                     &acf_struct::_SFC_ROC})
            acf.*f = 0.5f;
        if (r.zero) acf.*(r.zero) = 0;
        acf._engn[2]._type = r.kind;
        EXPECT_EQ(acf.acf_sfc_missing(2), r.expected);
    }
    EXPECT_EQ(acf.acf_sfc_missing(8), 0);
    EXPECT_EQ(acf.acf_sfc_missing(-1), 0);
}

TEST(WingRibs, InterpolationIsHeldBetweenTheTwoRibs)
{
    acf_wing w{};
    for (int i = 0; i < 11; ++i) {
        w._crib_x_arm[i] = 10.0f * (float)i;
        w._crib_y_arm[i] = -1.0f * (float)i;
        w._crib_z_arm[i] = 100.0f + (float)(i * i);
    }
    struct row {
        int els;
        float r, x;
    };
    const row rows[] = {
        {2, -1.0f, 0.0f},   // below the root: entry 0
        {2, 0.0f, 0.0f},
        {2, 0.25f, 2.5f},
        {2, 1.5f, 15.0f},
        {2, 2.0f, 20.0f},   // the tip
        {2, 3.5f, 20.0f},   // beyond the tip: held at the last rib
        {10, 10.0f, 100.0f},
        {10, 9.5f, 95.0f},
        {0, 0.5f, 5.0f},    // a wing without elements reads the root span
        {40, 30.0f, 100.0f},  // a damaged element count stays inside the table
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "els " << r.els << " r " << r.r);
        w._els = r.els;
        EXPECT_FLOAT_EQ(wing_table_interp(w, r.r), r.x);
    }
    w._els = 4;
    EXPECT_FLOAT_EQ(wing_table_interp2(w, 2.5f), -2.5f);
    EXPECT_FLOAT_EQ(wing_table_interp3(w, 2.5f), 100.0f + 4.0f + 0.5f * 5.0f);
    EXPECT_FLOAT_EQ(wing_table_interp3(w, 4.0f), 116.0f);
}

TEST(GearLegs, TirePositionFollowsTheLegAngles)
{
    acf_gear g{};
    g._gear_x = 1;
    g._gear_y = -2;
    g._gear_z = 3;
    g._leg_len = 5;
    g._strut_comp = 1;
    struct row {
        float lat, lon, dep_rat;
        float x, y, z;
    };
    const row rows[] = {
        {0, 0, 1, 1, -7, 3},         // straight down, full length
        {0, 0, 0.5f, 1, -6.5f, 3},   // half deployed: the strut is half compressed
        {90, 0, 1, 6, -2, 3},        // swung out sideways
        {-90, 0, 1, -4, -2, 3},
        {0, 90, 1, 1, -2, -2},       // swung forward
        {0, -90, 0, 1, -2, 7},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "lat " << r.lat << " lon " << r.lon);
        g._latN = r.lat;
        g._lonN = r.lon;
        g._dep_rat = r.dep_rat;
        EXPECT_NEAR(gear_tire_x(g), r.x, 1e-5);
        EXPECT_NEAR(gear_tire_y(g), r.y, 1e-5);
        EXPECT_NEAR(gear_tire_z(g), r.z, 1e-5);
    }
}

TEST_F(VehPlanes, BusPoweredWhenAMaskedBusIsAboveTheLowBatteryVoltage)
{
    // No buses at all: nothing is powered, whatever the mask.
    EXPECT_EQ(flt.flt_bus_powered(63), 0);
    acf._red_lo_bat_volt = -1;
    EXPECT_EQ(flt.flt_bus_powered(63), 0);

    acf._num_buses = 3;
    acf._red_lo_bat_volt = 24;
    flt.flt_bus_volts[1] = 24;  // not above the limit
    flt.flt_bus_volts[2] = 28;
    flt.flt_bus_volts[3] = 28;  // bus 3 does not exist on this aircraft
    struct row {
        int mask, expected;
    };
    const row rows[] = {{0, 0}, {1, 0}, {2, 0}, {4, 1}, {8, 0}, {7, 1}, {8 | 2, 0}, {63, 1}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.mask);
        EXPECT_EQ(flt.flt_bus_powered(r.mask), r.expected);
    }
    // With every bus at 0 volts, a negative low limit makes a bus powered.
    flt.flt_bus_volts[2] = 0;
    acf._red_lo_bat_volt = -0.5f;
    EXPECT_EQ(flt.flt_bus_powered(1), 1);
}

TEST_F(VehPlanes, ControlDeflectionIsTheSurfaceChordOverTheWingChord)
{
    acf_wing& w = acf._wing[9];
    w._els = 4;
    w._Croot = 10;
    w._Ctip = 6;
    w._ailn1_first = 2;
    w._ailn1_end = 4;
    acf._ailn1_cratR = 0.25f;
    acf._ailn1_cratT = 0.2f;
    EXPECT_FLOAT_EQ(acf.acf_control_deflection(9, 2, 11), 0.25f);           // 8 * 0.25 / 8
    EXPECT_FLOAT_EQ(acf.acf_control_deflection(9, 4, 11), 0.2f);            // 6 * 0.2 / 6
    EXPECT_FLOAT_EQ(acf.acf_control_deflection(9, 3, 11), 1.6f / 7.0f);     // mean of 2 and 1.2 over 7

    // Each kind reads its own span and ratios.
    w._sbrk2_first = 1;
    w._sbrk2_end = 1;
    acf._sbrk2_cratR = 0.5f;
    acf._sbrk2_cratT = 0.3f;
    EXPECT_FLOAT_EQ(acf.acf_control_deflection(9, 1, 23), 0.4f);  // one rib: the mean of the two ratios
    w._rudd2_first = 0;
    w._rudd2_end = 4;
    acf._rudd2_cratR = acf._rudd2_cratT = 0.3f;
    EXPECT_FLOAT_EQ(acf.acf_control_deflection(9, 1, 19), 0.3f);

    // A wing without elements uses its mean chord; one without chord has no surface.
    w._els = 0;
    EXPECT_FLOAT_EQ(acf.acf_control_deflection(9, 0, 19), 0.3f);
    w._Croot = w._Ctip = 0;
    EXPECT_EQ(acf.acf_control_deflection(9, 1, 19), 0.0f);
    EXPECT_EQ(acf.acf_control_deflection(70, 1, 19), 0.0f);
}

TEST(RotationMatrix, EntriesAndAnglesRoundTrip)
{
    float m[16];
    acf_rotation_matrix(m, 0, 0, 0);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << i;

    // Pitch alone: m9 = -sin, m10 = m5 = cos.
    acf_rotation_matrix(m, 0, 30, 0);
    EXPECT_NEAR(m[9], -0.5f, 1e-6);
    EXPECT_NEAR(m[5], std::sqrt(3.0f) / 2, 1e-6);
    EXPECT_NEAR(m[6], 0.5f, 1e-6);

    const float angles[][3] = {{30, 20, 10}, {250, -45, 170}, {90, 0, -30}};
    for (const auto& a : angles) {
        acf_rotation_matrix(m, a[0], a[1], a[2]);
        // A rotation: orthonormal columns and no translation.
        for (int c = 0; c < 3; ++c) {
            for (int d = 0; d < 3; ++d) {
                const float dot = m[4 * c] * m[4 * d] + m[4 * c + 1] * m[4 * d + 1] + m[4 * c + 2] * m[4 * d + 2];
                EXPECT_NEAR(dot, c == d ? 1.0f : 0.0f, 1e-5);
            }
        }
        EXPECT_EQ(m[3], 0);
        EXPECT_EQ(m[12], 0);
        EXPECT_EQ(m[15], 1);
        float h, p, r;
        mat_to_angles(m, &h, &p, &r);
        EXPECT_NEAR(std::remainder(h - a[0], 360.0f), 0, 1e-3);
        EXPECT_NEAR(p, a[1], 1e-3);
        EXPECT_NEAR(std::remainder(r - a[2], 360.0f), 0, 1e-3);
    }
}

TEST_F(VehPlanes, CompressFactorOfAJet)
{
    acf._bypass_ratio = 5;
    EXPECT_EQ(acf.acf_compress_factor(1, 0), 1.0f);
    EXPECT_NEAR(acf.acf_compress_factor(0.193f, 0), 1.25f * 0.14f, 1e-6);
    // Thin air: the density term never drops below -0.14.
    EXPECT_NEAR(acf.acf_compress_factor(0.0f, 0), 1.25f * (0.66f * -0.14f + 0.14f), 1e-6);
    EXPECT_EQ(acf.acf_compress_factor(0.0f, 0), acf.acf_compress_factor(-5.0f, 0));
    // Never above full thrust.
    EXPECT_EQ(acf.acf_compress_factor(3, 0), 1.0f);
    // A higher bypass loses more thrust with speed.
    const float t5 = acf.acf_compress_factor(0.8f, 0.5f);
    acf._bypass_ratio = 10;
    EXPECT_LT(acf.acf_compress_factor(0.8f, 0.5f), t5);

    // Above Mach 1 design, ram recovery raises the effective density.
    acf._bypass_ratio = 0;
    const float plain = acf.acf_compress_factor(0.4f, 0.9f);
    acf._max_mach_eff = 2;
    EXPECT_GT(acf.acf_compress_factor(0.4f, 0.9f), plain);
    // At Mach 0 the recovery is 1: nothing changes.
    acf._max_mach_eff = 0;
    const float still = acf.acf_compress_factor(0.4f, 0);
    acf._max_mach_eff = 2;
    EXPECT_EQ(acf.acf_compress_factor(0.4f, 0), still);
    // At Mach 1 with a design Mach of 2: halfway between 1.2^3.5 and the shock's 1.
    const float B = (std::pow(1.2f, 3.5f) + 1.0f) / 2;
    const float g = (0.3f * B - 0.193f) / (1 - 0.193f);
    EXPECT_NEAR(acf.acf_compress_factor(0.3f, 1), 1.25f * ((0.4097f - 0.8492f + 0.66f) * 1.5f * g + 0.14f), 1e-4);
}

TEST(BezierPatch, GridFromCornersAndProjectedArea)
{
    acf_door d{};
    const float c00[3] = {0, 0, 0}, c03[3] = {0, 3, 0}, c33[3] = {3, 3, 0}, c30[3] = {3, 0, 0};
    acf_bezier_patch(d, c00, c03, c33, c30);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            EXPECT_FLOAT_EQ(d._geo[i][j][0], (float)i);
            EXPECT_FLOAT_EQ(d._geo[i][j][1], (float)j);
            EXPECT_FLOAT_EQ(d._geo[i][j][2], 0);
        }
    EXPECT_FLOAT_EQ(d._area, 9);

    // A tilted trapezoid: the area is that of its shadow on the x-y plane.
    const float t00[3] = {0, 0, 5}, t03[3] = {0, 2, 5}, t33[3] = {6, 4, 1}, t30[3] = {6, 0, 1};
    acf_bezier_patch(d, t00, t03, t33, t30);
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(d._geo[0][0][k], t00[k]);
        EXPECT_FLOAT_EQ(d._geo[0][3][k], t03[k]);
        EXPECT_FLOAT_EQ(d._geo[3][3][k], t33[k]);
        EXPECT_FLOAT_EQ(d._geo[3][0][k], t30[k]);
    }
    EXPECT_FLOAT_EQ(d._geo[1][2][2], 5 - 4.0f / 3.0f);
    EXPECT_NEAR(d._area, 18, 1e-4);

    // A panel seen edge-on from above has no area.
    const float e00[3] = {0, 0, 0}, e03[3] = {0, 0, 2}, e33[3] = {3, 0, 2}, e30[3] = {3, 0, 0};
    acf_bezier_patch(d, e00, e03, e33, e30);
    EXPECT_EQ(d._area, 0);
}

TEST(StripLeadSlash, RemovesOneLeadingSeparator)
{
    const std::pair<std::string, std::string> rows[] = {
        {"/a.afl", "a.afl"}, {"\\a.afl", "a.afl"}, {"//a.afl", "/a.afl"}, {"", ""}, {"a/b.afl", "a/b.afl"},
        {"/", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(acf_strip_lead_slash(r.first), r.second) << r.first;
}

TEST_F(VehPlanes, WingPointPlacesAPointOfTheWingFrame)
{
    acf_wing& w = acf._wing[9];
    acf_part& p = acf._part[9];
    w._is_right_mult = 1;
    w._Croot = 4;
    p._part_x = 1;
    p._part_y = 2;
    p._part_z = 3;
    float x, y, z;

    // No sweep, dihedral or incidence: a plain offset from the part.
    acf.acf_wing_point(9, 5, 1, 2, 0, 1, 0, 1, 0, 1, 0, x, y, z);
    EXPECT_NEAR(x, 6, 1e-5);
    EXPECT_NEAR(y, 3, 1e-5);
    EXPECT_NEAR(z, 5, 1e-5);

    // The left member mirrors the lateral offset.
    w._is_right_mult = -1;
    acf.acf_wing_point(9, 5, 1, 2, 0, 1, 0, 1, 0, 1, 0, x, y, z);
    EXPECT_NEAR(x, -4, 1e-5);
    w._is_right_mult = 1;

    // Sweep of 90 degrees turns span into chord; dihedral of 90 turns span up.
    acf.acf_wing_point(9, 5, 0, 0, 0, 1, 1, 0, 0, 1, 0, x, y, z);
    EXPECT_NEAR(x, 1, 1e-5);
    EXPECT_NEAR(z, 8, 1e-5);
    acf.acf_wing_point(9, 5, 0, 0, 0, 1, 0, 1, 1, 0, 0, x, y, z);
    EXPECT_NEAR(x, 1, 1e-5);
    EXPECT_NEAR(y, 7, 1e-5);

    // Incidence turns about the quarter chord (z = 1 for a root chord of 4):
    // a point on it stays, the leading edge swings.
    acf.acf_wing_point(9, 0, 0, 1, 0, 1, 0, 1, 0, 1, 90, x, y, z);
    EXPECT_NEAR(x, 1, 1e-5);
    EXPECT_NEAR(y, 2, 1e-5);
    EXPECT_NEAR(z, 4, 1e-5);
    acf.acf_wing_point(9, 0, 0, 0, 0, 1, 0, 1, 0, 1, 90, x, y, z);
    EXPECT_NEAR(x, 1, 1e-5);
    EXPECT_NEAR(y, 3, 1e-5);
    EXPECT_NEAR(z, 4, 1e-5);

    // A retracting surface slides inboard along its span.
    w._var_retract = 1;
    w._retract_now = 0.5f;
    w._semilen_SEG = 10;
    acf.acf_wing_point(9, 5, 0, 0, 0, 1, 0, 1, 0, 1, 0, x, y, z);
    EXPECT_NEAR(x, 1, 1e-5);
    w._retract_now = 0;
    acf.acf_wing_point(9, 5, 0, 0, 0, 1, 0, 1, 0, 1, 0, x, y, z);
    EXPECT_NEAR(x, 6, 1e-5);

    acf.acf_wing_point(56, 5, 0, 0, 0, 1, 0, 1, 0, 1, 0, x, y, z);
    EXPECT_EQ(x, 0);
}

TEST_F(VehPlanes, AttachmentPlacementByParent)
{
    acf_attach a;
    a._v10_att_x_acf_prt_ref = 1;
    a._v10_att_y_acf_prt_ref = 0.5f;
    a._v10_att_z_acf_prt_ref = 2;
    a._v10_att_psi_ref = 10;
    a._v10_att_the_ref = 5;
    a._v10_att_phi_ref = 3;

    // The aircraft itself: the reference values as they are.
    a.acf_attach_place(0);
    EXPECT_FLOAT_EQ(a.placed_x, 1);
    EXPECT_FLOAT_EQ(a.placed_y, 0.5f);
    EXPECT_FLOAT_EQ(a.placed_z, 2);
    EXPECT_FLOAT_EQ(a.placed_psi, 10);

    // A body: its position plus the offset turned by the placed angles.
    acf._part[56]._part_x = 10;
    acf._part[56]._part_y = 20;
    acf._part[56]._part_z = 30;
    a._v10_att_psi_ref = 90;
    a._v10_att_the_ref = 0;
    a._v10_att_phi_ref = 0;
    a._v10_att_part = 56;
    a.acf_attach_place(0);
    EXPECT_NEAR(a.placed_x, 10 - 2, 1e-5);
    EXPECT_NEAR(a.placed_y, 20.5f, 1e-5);
    EXPECT_NEAR(a.placed_z, 30 + 1, 1e-5);

    // A wing: placed by the wing point, rolled by the root dihedral and
    // pitched by the chord incidence.
    acf_wing& w = acf._wing[9];
    w._is_right_mult = 1;
    w._dihed_root_inc = 4;
    w._incid_chrd_inc = 2;
    acf._part[9]._part_x = 3;
    a._v10_att_part = 9;
    a._v10_att_psi_ref = 10;
    a._v10_att_the_ref = 5;
    a._v10_att_phi_ref = 3;
    a.acf_attach_place(0);
    float x, y, z;
    acf.acf_wing_point(9, 1, 0.5f, 2, std::sin(2 * 0.01745329f), std::cos(2 * 0.01745329f), 0, 1,
                       std::sin(4 * 0.01745329f), std::cos(4 * 0.01745329f), 2, x, y, z);
    EXPECT_NEAR(a.placed_x, x, 1e-5);
    EXPECT_NEAR(a.placed_y, y, 1e-5);
    EXPECT_NEAR(a.placed_z, z, 1e-5);
    EXPECT_FLOAT_EQ(a.placed_phi, 7);
    EXPECT_FLOAT_EQ(a.placed_the, 7);
    EXPECT_FLOAT_EQ(a.placed_psi, 10);
}

TEST_F(VehPlanes, AttachmentOnAGearLeg)
{
    acf_gear& g = acf._gear[2];
    g._gear_x = 4;
    g._gear_y = -1;
    g._gear_z = 6;
    g._leg_len = 3;
    g._dep_rat = 1;
    acf_attach a;
    a._v10_att_part = 85 + 2;

    // On the strut: at the attachment point, turned with the leg.
    a._gear_attach_mode = attach_strut;
    a._v10_att_psi_ref = 30;
    a._v10_att_the_ref = 10;
    a._v10_att_phi_ref = 5;
    a.acf_attach_place(0);
    EXPECT_NEAR(a.placed_psi, 30, 1e-3);
    EXPECT_NEAR(a.placed_the, 10, 1e-3);
    EXPECT_NEAR(a.placed_phi, 5, 1e-3);

    a._v10_att_psi_ref = a._v10_att_the_ref = a._v10_att_phi_ref = 0;
    g._axiN = 20;
    a.acf_attach_place(0);
    EXPECT_NEAR(std::fabs(a.placed_psi), 20, 1e-3);
    EXPECT_NEAR(a.placed_x, 4, 1e-5);
    EXPECT_NEAR(a.placed_y, -1, 1e-5);
    EXPECT_NEAR(a.placed_z, 6, 1e-5);
    // A part that steers with the gear turns back by the steering angle.
    flt.flt_gear_state[2].steer_deg = 20;
    a._v10_steers_with_gear = 1;
    a.acf_attach_place(0);
    EXPECT_NEAR(a.placed_psi, 0, 1e-3);

    // On the wheel: at the tire, raised by the leg's seventh state value.
    a._gear_attach_mode = attach_wheel_v9;
    flt.flt_gear_state[2].tire_lift = 0.25f;
    a.acf_attach_place(0);
    EXPECT_NEAR(a.placed_x, 4, 1e-5);
    EXPECT_NEAR(a.placed_y, -4 + 0.25f, 1e-5);
    EXPECT_NEAR(a.placed_z, 6, 1e-5);

    // An unknown mode leaves the position at 0 plus the offset.
    a._gear_attach_mode = 7;
    a._v10_att_z_acf_prt_ref = 1;
    a.acf_attach_place(0);
    EXPECT_NEAR(a.placed_x, 0, 1e-5);
    EXPECT_NEAR(a.placed_z, 1, 1e-5);

    // A parent outside the part index from a damaged file places nothing.
    a._v10_att_part = 140;
    a.acf_attach_place(0);
    EXPECT_EQ(a.placed_x, 0);
    EXPECT_EQ(a.placed_z, 0);
}
