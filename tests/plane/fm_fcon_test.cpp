// The motion step on small fixture aircraft with a fixed frame time.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/frame_clock.h"
#include "plane/fm_fcon.h"
#include "support/test_support.h"

namespace {

// Fifty steps of this length make one second, so step(50) stands for 1 s and step(10) for 0.2 s in
// the expected values below. DiscRotationCurve puts a shorter frame into the clock, so its numbers
// do not follow from dt.
constexpr float dt = 0.02f;

// A test writes settings through acf() and controls through flt(), runs step(), and reads the
// results back from the same two records. Results land on both sides: gear and door angles, ribs
// and incidences in the aircraft record, deflections, lights and propeller states in the flight
// record.
class MotionStep : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        // frame_clock is a global that the tests overwrite, time_of_day and scaled_time included.
        // The copy lets TearDown put the whole clock back, whichever fields a test changed.
        saved_clock = frame_clock;
        // The other clock fields keep the values they had, so a test whose result depends on
        // time_of_day or scaled_time must set them itself, as StrobesAndBeacons does.
        frame_clock.scaled_dt = dt;
        ias_kts = 0.0f;
        // Tests also call this in mid-test to start over with a new aircraft. They take their
        // references to wings, gears and engines again afterwards instead of carrying old ones
        // across the reset.
        fresh_aircraft_slots();
    }
    void TearDown() override
    {
        // The clock and the slots are put back before the base class tears down, the reverse of
        // the order in SetUp.
        frame_clock = saved_clock;
        acf_slots.clear();
        flt_slots.clear();
        root_folder_test::TearDown();
    }
    acf_struct& acf(int slot = 0) { return acf_slots[slot]; }
    flt_struct& flt(int slot = 0) { return flt_slots[slot]; }
    // The count comes first, so one step of another slot has to be written step(1, slot). Stepping
    // does not advance the clock: time_of_day and scaled_time stand still unless the test moves
    // them.
    void step(int times = 1, int slot = 0)
    {
        for (int i = 0; i < times; ++i) fm_fcon_step(flt_slots[slot]);
    }
    // A left/right pair of main wing parts 8 and 9.
    void make_main_wings()
    {
        // _part_specs_eq marks the part as present; without it the part is not stepped. The sign
        // of _is_right_mult tells the sides apart: -1 for part 8 on the left, 1 for part 9 on the
        // right. The element count _els is left to the test.
        for (int p : {8, 9}) {
            acf()._part[p]._part_specs_eq = 1;
            acf()._wing[p]._is_right_mult = p == 8 ? -1.0f : 1.0f;
            acf()._wing[p]._semilen_SEG = 12;
        }
    }

    frame_clock_t saved_clock;
};

// ---------------------------------------------------------------- gear, doors, speed brakes

TEST_F(MotionStep, GearStrutsFollowTheDeployRatio)
{
    // One case: the deploy ratio, the retracted (R) and extended (E) angles, the leg length and
    // strut compression, then the expected current angles (N) and strut direction. In the last row
    // the longitudinal angle is half of 60, so 30, and the strut points 30 degrees off straight
    // down, which is 30 - 90 = -60.
    struct row {
        float dep, latR, latE, lonR, lonE, leg, comp;
        float latN, lonN, psi, the;
    };
    const row rows[] = {
        // Retracted: the leg is the full strut travel shorter, here reversing it.
        {0.0f, 10, 0, 0, 0, 1, 2, 10, 0, -90, 80},
        {1.0f, 10, 0, 0, 0, 1, 2, 0, 0, 0, -90},
        {0.5f, 0, 0, 60, 0, 2, 1, 0, 30, 0, -60},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.dep);
        // A new aircraft for each row keeps the angles of the previous row from passing for a
        // result of this one.
        fresh_aircraft_slots();
        acf_gear& g = acf()._gear[3];
        g._gear_type = 1;
        g._dep_rat = r.dep;
        g._latR = r.latR, g._latE = r.latE, g._lonR = r.lonR, g._lonE = r.lonE;
        g._axiR = 4, g._axiE = 8;
        g._leg_len = r.leg, g._strut_comp = r.comp;
        // The odd value 123 is a marker: if the step wrote to a gear without a type, the last
        // check of the loop would see it change.
        acf()._gear[4]._latN = 123;  // no gear on this leg: left alone
        step();
        EXPECT_NEAR(g._latN, r.latN, 1e-4);
        EXPECT_NEAR(g._lonN, r.lonN, 1e-4);
        EXPECT_NEAR(g._axiN, 4 + 4 * r.dep, 1e-4);
        const flt_gear_rec& s = flt().flt_gear_state[3];
        EXPECT_NEAR(s.strut_psi, r.psi, 1e-3);
        EXPECT_NEAR(s.strut_the, r.the, 1e-3);
        EXPECT_EQ(s.strut_phi, 0);
        EXPECT_EQ(acf()._gear[4]._latN, 123);
    }
}

// Type 1 opens fully over the first fifth of the gear travel, so 0.05 gives 0.25 and an angle of
// 10 + 80 * 0.25 = 30. Type 2 moves in proportion to the gear. Type 3 opens over the first tenth
// and closes again over the last, so 0.95 is half open and both ends are shut.
TEST_F(MotionStep, DoorsOpenWithTheirGear)
{
    struct row {
        int type;
        float dep;
        float open;  // fraction of the way from _ret_ang to _ext_ang
    };
    const row rows[] = {
        {1, 0.0f, 0},    {1, 0.05f, 0.25f}, {1, 0.1f, 0.5f}, {1, 0.2f, 1},    {1, 0.7f, 1},
        {2, 0.5f, 0.5f}, {2, 1.0f, 1},      {3, 0.0f, 0},    {3, 0.05f, 0.5f}, {3, 0.1f, 1},
        {3, 0.5f, 1},    {3, 0.9f, 1},      {3, 0.95f, 0.5f}, {3, 1.0f, 0},
    };
    // All rows share one aircraft, so the door angle has to come from the present gear ratio alone
    // and not from where the door stood before.
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "type " << r.type << " at " << r.dep);
        acf()._gear[0]._gear_type = 1;
        acf()._gear[0]._dep_rat = r.dep;
        acf_door& d = acf()._door[5];
        d._type = r.type;
        d._ret_ang = 10;
        d._ext_ang = 90;
        step();
        EXPECT_NEAR(d._ang_now, 10 + 80 * r.open, 1e-3);
    }

    // Any other type is left as it is.
    acf()._door[5]._type = 4;
    acf()._door[5]._ang_now = -7;
    step();
    EXPECT_EQ(acf()._door[5]._ang_now, -7);
}

// The distance is measured in x and z. Each stage sets a different ratio on the gear that should
// win, so the angle, 100 times that ratio, tells which gear moved the door.
TEST_F(MotionStep, ADoorFollowsTheNearestGearOrElseGearZero)
{
    std::vector<acf_gear>& g = acf()._gear;
    acf_door& d = acf()._door[0];
    d._type = 2;
    d._ext_ang = 100;
    d._xyz[0] = 9, d._xyz[1] = -50, d._xyz[2] = 9;  // the height does not count

    // No gear at all: gear 0 moves the door all the same.
    g[0]._dep_rat = 0.3f;
    step();
    EXPECT_NEAR(d._ang_now, 30, 1e-3);

    // Gear 0 now exists but stands far from the door at (9, 9), while gear 3 at (10, 10) is about
    // 1.4 away. The door therefore takes 0.6 from gear 3 and not 0 from gear 0.
    g[0]._gear_type = 1, g[0]._dep_rat = 0;
    g[3]._gear_type = 1, g[3]._gear_x = 10, g[3]._gear_z = 10, g[3]._dep_rat = 0.6f;
    step();
    EXPECT_NEAR(d._ang_now, 60, 1e-3);

    // Of two gears at the same distance the first wins.
    g[2]._gear_type = 1, g[2]._gear_x = 8, g[2]._gear_z = 8, g[2]._dep_rat = 0.9f;
    g[3]._gear_x = 10, g[3]._gear_z = 10;
    step();
    EXPECT_NEAR(d._ang_now, 90, 1e-3);
}

TEST_F(MotionStep, FuselageSpeedBrakesAndLaggedRequests)
{
    // The ratio may go above 1, and these brakes stop at their full angle: 0.5 gives 30, while 1.0
    // and 1.5 both give 60.
    acf_door& b = acf()._sbrk[1];
    b._type = 1;
    b._ret_ang = 0;
    b._ext_ang = 60;
    acf()._sbrk[2]._ang_now = 5;  // absent: untouched
    for (float ratio : {0.5f, 1.0f, 1.5f}) {
        flt().sbrk_ratio = ratio;
        step();
        EXPECT_NEAR(b._ang_now, 60 * std::min(ratio, 1.0f), 1e-4) << ratio;
    }
    EXPECT_EQ(acf()._sbrk[2]._ang_now, 5);

    fresh_aircraft_slots();
    // Each step closes the share dt of the gap that is left: the first gives 0.02, the second 0.02
    // + 0.98 * 0.02 = 0.0396. Switch b must not leak into value a.
    flt().lag_switch_b = 1;
    step();
    EXPECT_NEAR(flt().lag_value_b, dt, 1e-6);
    EXPECT_EQ(flt().lag_value_a, 0);
    step();
    EXPECT_NEAR(flt().lag_value_b, dt + (1 - dt) * dt, 1e-6);
}

// ---------------------------------------------------------------- wings and control surfaces

TEST_F(MotionStep, ControlSurfaceDeflections)
{
    // Each case starts from a new aircraft with main wings 8 (left) and 9
    // (right), the horizontal stabiliser 16 and the fin 18; the speed ratios of
    // a new aircraft are 1.
    struct row {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Together with the pointer to member below, it lets one loop run cases that set different
        // fields and read different deflections.
        void (*set)(acf_struct&, flt_struct&);
        int part;
        float flt_wing_rec::*defl;
        float expected;
    };
    // Positive deflections point down. Half a roll to the right lowers the left aileron by 0.5 *
    // 15 = 7.5 and raises the right one by 0.5 * 20, hence -10.
    auto ailerons = [](acf_struct& a, flt_struct& f) {
        a._ailn1_up = 20, a._ailn1_dn = 15;
        f.yoke_roll_ratio = 0.5f;
    };
    // Full roll already uses the 15 degrees of down travel and the trim asks for 5 more. The sum
    // of 20 is cut back to 15 unless _add_def_exceeds_base_def is set, which the next case does.
    auto trimmed = [](acf_struct& a, flt_struct& f) {
        a._ailn1_up = 20, a._ailn1_dn = 15, a._ailn_dn_trim = 5;
        f.yoke_roll_ratio = 1, f.roll_trim = 1;
    };
    // The spoiler cases start from a dead band of 0.2, and the rest of the roll range is stretched
    // over the full travel: a roll of -0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5, so 15 of 30
    // degrees. Left spoilers answer to negative roll and right ones to positive.
    const row rows[] = {
        {"left aileron down", ailerons, 8, &flt_wing_rec::defl_ailn1, 7.5f},
        {"right aileron up", ailerons, 9, &flt_wing_rec::defl_ailn1, -10},
        {"trim bounded by the travel", trimmed, 8, &flt_wing_rec::defl_ailn1, 15},
        {"trim past the travel",
         [](acf_struct& a, flt_struct& f) {
             a._ailn1_up = 20, a._ailn1_dn = 15, a._ailn_dn_trim = 5, a._add_def_exceeds_base_def = 1;
             f.yoke_roll_ratio = 1, f.roll_trim = 1;
         },
         8, &flt_wing_rec::defl_ailn1, 20},
        {"spoiler inside the dead band",
         [](acf_struct& a, flt_struct& f) { a._roll_to_eng_spo1 = 0.2f, a._spoi1_up = 30, f.yoke_roll_ratio = -0.2f; },
         8, &flt_wing_rec::defl_spoi1, 0},
        {"spoiler half way",
         [](acf_struct& a, flt_struct& f) { a._roll_to_eng_spo1 = 0.2f, a._spoi1_up = 30, f.yoke_roll_ratio = -0.6f; },
         8, &flt_wing_rec::defl_spoi1, 15},
        {"spoiler full",
         [](acf_struct& a, flt_struct& f) { a._roll_to_eng_spo1 = 0.2f, a._spoi1_up = 30, f.yoke_roll_ratio = -1; },
         8, &flt_wing_rec::defl_spoi1, 30},
        {"spoiler never below 0",
         [](acf_struct& a, flt_struct& f) { a._roll_to_eng_spo1 = 0.2f, a._spoi1_up = 30, f.yoke_roll_ratio = 1; },
         8, &flt_wing_rec::defl_spoi1, 0},
        {"spoiler with its speed-brake share",
         [](acf_struct& a, flt_struct& f) {
             // Full roll alone already fills the 30 degrees, so the speed-brake share of 10 must
             // not push the spoiler past its travel.
             a._roll_to_eng_spo1 = 0.2f, a._spoi1_up = 30, a._spoi1_with_flit_sbrk = 10;
             f.yoke_roll_ratio = -1, f.sbrk_ratio = 1;
         },
         8, &flt_wing_rec::defl_spoi1, 30},
        {"right spoiler rises with right roll",
         [](acf_struct& a, flt_struct& f) { a._roll_to_eng_spo1 = 0.2f, a._spoi1_up = 30, f.yoke_roll_ratio = 0.6f; },
         9, &flt_wing_rec::defl_spoi1, 15},
        {"wing speed brake between flight and ground",
         [](acf_struct& a, flt_struct& f) { a._sbrk1_up_flit = 20, a._sbrk1_up_grnd = 60, f.sbrk_ratio = 1.25f; }, 9,
         &flt_wing_rec::defl_sbrk1, 40},
        {"wing speed brake in flight",
         [](acf_struct& a, flt_struct& f) { a._sbrk1_up_flit = 20, a._sbrk1_up_grnd = 60, f.sbrk_ratio = 0.5f; }, 9,
         &flt_wing_rec::defl_sbrk1, 10},
        {"flaps at detent 3",
         [](acf_struct& a, flt_struct& f) {
             // With angles of 10 per detent, _flap_detents is the index of the last detent and not
             // the number of entries: ratio 1 ends at _flap1_dn[3] = 30.
             a._flap_detents = 3;
             for (int k = 0; k < 10; ++k) a._flap1_dn[k] = 10.0f * k;
             f.flap1_ratio = 1;
         },
         9, &flt_wing_rec::defl_flap1, 30},
        {"flaps half way to detent 3",
         [](acf_struct& a, flt_struct& f) {
             a._flap_detents = 3;
             for (int k = 0; k < 10; ++k) a._flap1_dn[k] = 10.0f * k;
             f.flap1_ratio = 0.5f;
         },
         9, &flt_wing_rec::defl_flap1, 15},
        {"flaps mixed with roll, bounded by the detents",
         [](acf_struct& a, flt_struct& f) {
             // Half of the last detent's 40 is 20, and right roll adds 10 on the left wing, which
             // makes 30. The uneven middle detent of 10 matters here: going through it would give
             // 10 + 10 = 20 instead.
             a._flap_detents = 2, a._flap1_dn[1] = 10, a._flap1_dn[2] = 40, a._flap1_roll = 10;
             f.flap1_ratio = 0.5f, f.yoke_roll_ratio = 1;
         },
         8, &flt_wing_rec::defl_flap1, 30},
        {"flaps mixed past the last detent",
         [](acf_struct& a, flt_struct& f) {
             // 0.9 * 40 + 10 = 46 lies beyond the last detent, so the result is held at 40.
             a._flap_detents = 2, a._flap1_dn[1] = 10, a._flap1_dn[2] = 40, a._flap1_roll = 10;
             f.flap1_ratio = 0.9f, f.yoke_roll_ratio = 1;
         },
         8, &flt_wing_rec::defl_flap1, 40},
        {"flaps mixed below the first detent",
         [](acf_struct& a, flt_struct& f) {
             // On the right wing the roll share is subtracted: 0.1 * 40 - 10 = -6, which is held
             // at the angle of detent 0.
             a._flap_detents = 2, a._flap1_dn[1] = 10, a._flap1_dn[2] = 40, a._flap1_roll = 10;
             f.flap1_ratio = 0.1f, f.yoke_roll_ratio = 1;
         },
         9, &flt_wing_rec::defl_flap1, 0},
        {"elevator up on the left stabiliser",
         [](acf_struct& a, flt_struct& f) { a._elev1_up = 25, a._elev1_dn = 15, f.yoke_pitch_ratio = 1; }, 16,
         &flt_wing_rec::defl_elev1, -25},
        {"reversed elevator", [](acf_struct& a, flt_struct& f) {
             // _rev_con turns the motion round and also picks the travel of the other direction:
             // 15 down, not 25.
             a._elev1_up = 25, a._elev1_dn = 15, a._wing[16]._rev_con = 1, f.yoke_pitch_ratio = 1;
         },
         16, &flt_wing_rec::defl_elev1, 15},
        {"rudder to the right",
         [](acf_struct& a, flt_struct& f) { a._rudd1_lf = 20, a._rudd1_rt = 30, f.yoke_heading_ratio = 1; }, 18,
         &flt_wing_rec::defl_rudd1, 30},
        {"yaw brake opens with the speed brake",
         [](acf_struct& a, flt_struct& f) { a._yawbr_ud = 40, f.sbrk_ratio = 0.5f; }, 9, &flt_wing_rec::defl_yawbr,
         20},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // The order matters: reset, then the common parts, then the case's own settings, so that a
        // case can change a part that is set up here, as the reversed elevator does with wing 16.
        fresh_aircraft_slots();
        make_main_wings();
        for (int p : {16, 18}) acf()._part[p]._part_specs_eq = 1;
        acf()._wing[16]._is_right_mult = -1;
        acf()._wing[18]._is_right_mult = 1;
        // A dihedral of 90 degrees stands part 18 upright, making it the fin of the rudder case.
        acf()._wing[18]._dihed_design = 90;
        r.set(acf(), flt());
        step();
        EXPECT_NEAR(flt().flt_wing_state[r.part].*r.defl, r.expected, 1e-4);
    }
}

TEST_F(MotionStep, AllInputsAtRestLeaveTheSurfacesAtRest)
{
    make_main_wings();
    // Detent 0 need not be 0 degrees. The two flaps get different angles, one of them negative, so
    // that a flap resting at 0 or reading the other's table shows up.
    acf()._flap1_dn[0] = 3;
    acf()._flap2_dn[0] = -2;
    acf()._ailn1_up = acf()._ailn1_dn = acf()._elev1_up = acf()._rudd1_lf = 20;
    step();
    for (int p : {8, 9}) {
        const flt_wing_rec& d = flt().flt_wing_state[p];
        EXPECT_EQ(d.defl_ailn1, 0);
        EXPECT_EQ(d.defl_elev1, 0);
        EXPECT_EQ(d.defl_rudd1, 0);
        EXPECT_EQ(d.defl_spoi1, 0);
        EXPECT_EQ(d.defl_sbrk1, 0);
        EXPECT_EQ(d.defl_flap1, 3);
        EXPECT_EQ(d.defl_flap2, -2);
    }
    // A part that does not exist is not stepped.
    EXPECT_EQ(flt().flt_wing_state[10].defl_flap1, 0);
}

TEST_F(MotionStep, IncidenceFollowsTheAileronOneStepLate)
{
    make_main_wings();
    acf_wing& w = acf()._wing[8];
    w._els = 4;
    w._inc_ailn1[1] = 1;
    acf()._ailn1_up = 20, acf()._ailn1_dn = 15;
    flt().yoke_roll_ratio = 0.5f;
    step();
    EXPECT_NEAR(flt().flt_wing_state[8].defl_ailn1, 7.5f, 1e-5);
    EXPECT_EQ(w._inc_incid[1], 0);
    step();
    EXPECT_NEAR(w._inc_incid[1], 7.5f, 1e-5);
    EXPECT_EQ(w._inc_incid[0], 0);

    // Variable incidence and the pitch tilt reach every element; the
    // stabiliser also takes its trim share, and no speed share without Vne.
    w._var_incid = 1;
    w._incid_full_up = 4;
    flt().incid_ratio = 0.5f;
    acf()._wing_tilt_ptch = 3;
    flt().yoke_pitch_ratio = 1;
    acf()._part[16]._part_specs_eq = 1;
    acf()._wing[16]._els = 2;
    acf()._wing[16]._inc_trim[0] = 1;
    acf()._stab_trim_up = 6;
    acf()._stab_with_Vind = 5;
    // A negative trim uses the down travel: 0.5 * 8 = 4, and _stab_trim_up plays no part. Element
    // 0, the one with a trim share, gets 3 + 4 = 7, while element 1 gets the tilt of 3 alone.
    flt().pitch_trim = -0.5f;  // T = 0.5 * _stab_trim_dn
    acf()._stab_trim_dn = 8;
    step();
    EXPECT_NEAR(w._inc_incid[0], 2 + 3, 1e-5);
    EXPECT_NEAR(w._inc_incid[3], 2 + 3, 1e-5);
    EXPECT_EQ(w._inc_incid[4], 0);
    EXPECT_NEAR(flt().stab_trim_incid, 4, 1e-5);
    EXPECT_NEAR(acf()._wing[16]._inc_incid[0], 3 + 4, 1e-5);
    EXPECT_NEAR(acf()._wing[16]._inc_incid[1], 3, 1e-5);
}

// Mach 1 lies midway between 0.5 and 1.5, so the sweep ratio is 0.5 and the wing gains half of the
// 40 degrees between its design and full-aft sweep. The stored value is this increase of 20, not
// the total of 30. The roll tilt has opposite signs on the two sides.
TEST_F(MotionStep, VariableGeometryAndRibs)
{
    make_main_wings();
    acf_wing& w = acf()._wing[9];
    w._els = 2;
    w._var_sweep = 1, w._sweep_design = 10, w._sweep_full_aft = 50;
    w._var_retract = 1, w._retract_max = 0.5f;
    acf()._sweep_m1 = 0.5f, acf()._sweep_m2 = 1.5f;
    flt().mach = 1.0f;
    flt().retract_ratio = 1;
    acf()._wing_tilt_roll = 4;
    flt().yoke_roll_ratio = 1;
    step();
    EXPECT_NEAR(flt().sweep_ratio, 0.5f, 1e-6);
    EXPECT_NEAR(w._sweep_root_inc, 20, 1e-4);
    EXPECT_NEAR(w._retract_now, 0.5f, 1e-6);
    EXPECT_NEAR(w._dihed_root_inc, -4, 1e-6);
    EXPECT_NEAR(acf()._wing[8]._dihed_root_inc, 4, 1e-6);

    // A flat wing without sweep: ribs every half span along x, no dihedral.
    fresh_aircraft_slots();
    make_main_wings();
    acf_wing& f = acf()._wing[9];
    f._els = 2;
    f._dihed_design = 0;
    // Two elements have three ribs, and they count from the part's own position: 1, 1 + 6 and 1 +
    // 12 for the semi-length of 12.
    acf()._part[9]._part_x = 1;
    step();
    EXPECT_NEAR(f._crib_x_arm[0], 1, 1e-4);
    EXPECT_NEAR(f._crib_x_arm[1], 7, 1e-4);
    EXPECT_NEAR(f._crib_x_arm[2], 13, 1e-4);
    EXPECT_NEAR(f._dihed_el[0], 0, 1e-4);
    EXPECT_NEAR(f._cos_dihed_el[1], 1, 1e-6);

    // Dihedral of 30 degrees shows in every element.
    f._dihed_design = 30;
    step();
    EXPECT_NEAR(f._dihed_el[0], 30, 1e-3);
    EXPECT_NEAR(f._dihed_el[1], 30, 1e-3);
    EXPECT_NEAR(f._sin_dihed_el[1], 0.5f, 1e-5);
}

TEST_F(MotionStep, FlexArcs)
{
    // No wing deflection: the wing arc bends nothing.
    acf()._size_x = 40;
    step();
    EXPECT_EQ(acf().flex_arcs[8].angle, 0);
    EXPECT_EQ(acf().flex_arcs[8].radius, 0);

    acf()._ball_ang_def_deg = 5;
    step();
    // The expected angle is twice the direction of the sum of two unit vectors at a and 2a. That
    // direction is 1.5a, so the arc spans 3a, or 15 degrees for a deflection of 5. Radius times
    // angle has to give back the length 40, which puts the radius near 153.
    const float a = 5 / 57.29578f;
    const float angle = 2 * std::atan2(std::sin(2 * a) + std::sin(a), std::cos(2 * a) + std::cos(a));
    EXPECT_NEAR(acf().flex_arcs[8].angle, angle, 1e-6);
    EXPECT_NEAR(acf().flex_arcs[8].radius * acf().flex_arcs[8].angle, 40, 1e-3);

    // A bent blade: its tip rib curls up out of the straight line.
    acf()._num_prop = 1;
    acf()._wing[0]._semilen_SEG = 5;
    // The arc spans twice the flex, 0.2 radians, and a blade of length 5 on it has a radius of 5 /
    // 0.2 = 25. Rib 10 is the tip; rib 5, half way out, sits at half the angle.
    flt().flt_eng_state[0].blade_flex = 0.1f;
    step();
    const acf_wing& b = acf()._wing[0];
    EXPECT_NEAR(acf().flex_arcs[0].angle, 0.2f, 1e-6);
    EXPECT_NEAR(b._crib_x_arm[10], std::sin(0.2f) * 25, 1e-4);
    // Across the line at the bent distance along it.
    EXPECT_NEAR(b._crib_y_arm[10], (1 - std::cos(b._crib_x_arm[10] * 0.2f / 5)) * 25, 1e-4);
    EXPECT_NEAR(b._crib_x_arm[5], std::sin(0.1f) * 25, 1e-4);
}

// ---------------------------------------------------------------- engines and propellers

TEST_F(MotionStep, EngineAndPropellerAngles)
{
    acf()._num_engn = 1;
    acf()._engn[0]._type = 0;
    acf()._prop[0]._prop_dir = -1;
    // The rate is in radians per second and the angle in degrees: 0.5 for 2 s is 1 radian, or
    // 57.2958 degrees. A _prop_dir of -1 makes the angle grow for a positive rate.
    flt().flt_eng_state[0].engine_rate = 0.5f;
    step(100);  // 2 s
    EXPECT_NEAR(flt().flt_eng_state[0].engine_angle, 57.2958f, 1e-2);

    // Turning the other way wraps below 0 back into 0..360.
    fresh_aircraft_slots();
    acf()._num_engn = 1;
    acf()._prop[0]._prop_dir = 1;
    flt().flt_eng_state[0].engine_rate = 1;
    step(50);
    EXPECT_NEAR(flt().flt_eng_state[0].engine_angle, 360 - 57.2958f, 1e-2);

    // Two jets and no propeller: only the engine angle turns.
    fresh_aircraft_slots();
    acf()._num_engn = 2;
    for (int i = 0; i < 2; ++i) {
        acf()._engn[i]._type = JET_LOB;
        acf()._prop[i]._prop_dir = 1;
        flt().flt_eng_state[i].engine_rate = -1;
        // The propeller rate is set on purpose although _num_prop stays unset, so a propeller
        // angle of 0 shows that the count decides and not the rate.
        flt().flt_eng_state[i].prop_rate = -1;
    }
    step(10);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(flt().flt_eng_state[i].engine_angle, 1) << i;
        EXPECT_EQ(flt().flt_eng_state[i].prop_angle, 0) << i;
    }
    EXPECT_EQ(flt().flt_eng_state[2].engine_angle, 0);
}

TEST_F(MotionStep, DiscRotationCurve)
{
    // The blade angle moves by q radians per second; a tiny frame keeps one
    // step's turn below a full circle.
    frame_clock.scaled_dt = 1e-4f;
    struct row {
        float prop_rate, q, alpha;
    };
    // Up to a rate of 15 the blade is shown turning at its true rate, fully opaque. Above that the
    // disc appears and its alpha falls in a line from 1 to 0.5 over the next 235, so a rate of 300
    // is already at the lower limit.
    const row rows[] = {
        {10, 10, 1}, {30, 12903.53f, 1 - 0.5f * 15 / 235}, {175, 1600, 1 - 0.5f * 160 / 235}, {300, 80, 0.5f}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.prop_rate);
        fresh_aircraft_slots();
        acf()._num_prop = 1;
        acf()._prop[0]._prop_dir = -1;
        flt().flt_eng_state[0].prop_rate = r.prop_rate;
        step();
        const flt_prop_state& p = flt().flt_eng_state[0];
        EXPECT_NEAR(p.blade_angle / (57.29578f * 1e-4f), r.q, r.q * 1e-4f);
        EXPECT_EQ(p.show_disc, r.prop_rate > 15 ? 1 : 0);
        EXPECT_NEAR(p.disc_record.alpha_near, r.alpha, 1e-5);
        EXPECT_EQ(p.disc_record.angle, p.blade_angle);
        EXPECT_EQ(p.disc_record.kind, 2);
    }
}

TEST_F(MotionStep, AStoppedEngineOnTheTransmissionHidesTheDisc)
{
    acf()._num_engn = 1;
    acf()._num_prop = 1;
    acf()._prop[0]._prop_dir = 1;
    // A rate of 20 is above the 15 at which the disc normally appears, so a hidden disc can be put
    // down to the stopped engine.
    flt().flt_eng_state[0].prop_rate = 20;
    flt().flt_eng_state[0].engine_drive = 0;
    // The exact angles are not fixed by the test. It asks that the blade keeps jumping within the
    // circle: more than four different values in eight steps.
    std::set<float> angles;
    for (int i = 0; i < 8; ++i) {
        step();
        const flt_prop_state& p = flt().flt_eng_state[0];
        EXPECT_EQ(p.show_disc, 0);
        EXPECT_GE(p.blade_angle, 0);
        EXPECT_LE(p.blade_angle, 360);
        angles.insert(p.blade_angle);
    }
    EXPECT_GT(angles.size(), 4u);

    // A running engine, or one on another transmission, shows the disc.
    flt().flt_eng_state[0].engine_drive = 1;
    step();
    EXPECT_EQ(flt().flt_eng_state[0].show_disc, 1);
    flt().flt_eng_state[0].engine_drive = 0;
    acf()._xmsn_of_engn[0] = 1;
    step();
    EXPECT_EQ(flt().flt_eng_state[0].show_disc, 1);

    // A kept disc is left as it is.
    flt().flt_eng_state[0].disc_keep = 1;
    flt().flt_eng_state[0].blade_angle = 77;
    // The step before left show_disc at 1, so both fields are set to values that an ordinary step
    // would overwrite.
    flt().flt_eng_state[0].show_disc = 0;
    step();
    EXPECT_EQ(flt().flt_eng_state[0].blade_angle, 77);
    EXPECT_EQ(flt().flt_eng_state[0].show_disc, 0);
}

// With the ratio at 0.5 the nacelle turns 40 of its 80 degrees and the disc 30 of its 60, each
// added to the part's own 10: 50 and 40. The hub swings on the arm of 2 with the nacelle angle,
// not the disc angle.
TEST_F(MotionStep, PropellerPoseAndThrustVectoring)
{
    acf_struct& a = acf();
    a._num_prop = 2;
    a._num_engn = 2;
    a._engn[0]._type = a._engn[1]._type = JET_LOB;
    for (int i = 0; i < 2; ++i) {
        a._part[i]._part_x = i == 0 ? -5.0f : 5.0f;
        a._part[i]._part_y = 1, a._part[i]._part_z = 2;
        a._part[i]._part_the = 10, a._part[i]._part_psi = 3;
        a._wing[i]._inc_vect[0] = 1;
    }
    a._prop[0]._prop_type = 0;
    a._prop[1]._prop_type = 6;  // a lift fan is never vectored by the controls
    a._vect_min_nace = 0, a._vect_max_nace = 80;
    a._vect_min_disc = 0, a._vect_max_disc = 60;
    a._vectarmZ = 2;
    a._tvec_ptch = a._tvec_roll = a._tvec_hdng = 5;
    // All six phase factors are 1, so none of them can cancel the control share on propeller 0.
    a._phase_ptch_tvect_in_at_00 = a._phase_ptch_tvect_in_at_90 = a._phase_roll_tvect_in_at_00 =
        a._phase_roll_tvect_in_at_90 = a._phase_hdng_tvect_in_at_00 = a._phase_hdng_tvect_in_at_90 = 1;
    flt().vect_ratio = 0.5f;
    flt().yoke_pitch_ratio = flt().yoke_roll_ratio = flt().yoke_heading_ratio = 1;
    step();
    const flt_prop_state& p0 = flt().flt_eng_state[0];
    const flt_prop_state& p1 = flt().flt_eng_state[1];
    EXPECT_NEAR(p0.nacelle_the, 50, 1e-4);
    EXPECT_NEAR(p0.disc_the, 40, 1e-4);
    EXPECT_NEAR(p0.hub_x, -5, 1e-5);
    EXPECT_NEAR(p0.hub_y, 1 - std::sin(50 / 57.29578f) * 2, 1e-4);
    EXPECT_NEAR(p0.hub_z, 2 + std::cos(50 / 57.29578f) * 2, 1e-4);
    // The check asks that the controls moved the thrust line by more than 1 degree in total,
    // without fixing how pitch, roll and heading are mixed. Propeller 1 gets the same inputs, and
    // its thrust has to stay exactly on the disc.
    EXPECT_GT(std::fabs(p0.thrust_the - p0.disc_the) + std::fabs(p0.thrust_psi - 3), 1);
    EXPECT_EQ(p1.thrust_the, p1.disc_the);
    EXPECT_EQ(p1.thrust_psi, 3);
    EXPECT_NEAR(p1.thrust_sin_the, std::sin(40 / 57.29578f), 1e-5);

    // Without the vector flag on the first element the nacelle keeps its cant.
    a._wing[0]._inc_vect[0] = 0;
    step();
    EXPECT_NEAR(p0.nacelle_the, 10, 1e-5);
    EXPECT_NEAR(p0.disc_the, 10, 1e-5);
}

// Each step moves the level by 0.5 * 0.02 = 0.01 towards a target of 1, or of 0.5 when burner_full
// is off. The last check allows a little over one such step, as the level may stand one step away
// from its target.
TEST_F(MotionStep, BurnersMoveHalfAUnitPerSecond)
{
    acf()._num_engn = 1;
    flt_prop_state& p = flt().flt_eng_state[0];
    p.burner_lit = 1;
    flt().burner_full = 1;
    step(50);  // 1 s
    EXPECT_NEAR(p.burner_level, 0.5f, 1e-4);
    step(100);
    EXPECT_NEAR(p.burner_level, 1, 1e-5);
    flt().burner_full = 0;  // aims at half
    step(25);
    EXPECT_NEAR(p.burner_level, 0.75f, 1e-4);
    step(100);
    EXPECT_NEAR(p.burner_level, 0.5f, 0.011f);
}

TEST_F(MotionStep, RotorBladePitch)
{
    acf_struct& a = acf();
    a._num_prop = 2;
    // A main rotor with its collective at three quarters, then a tail rotor.
    a._prop[0]._prop_type = 3, a._prop[0]._prop_dir = 1, a._prop[0]._min_pitch = 0, a._prop[0]._max_pitch = 20;
    // A pitch of 15 in the range 0 to 20 is the three quarters that the tail rotor takes as its
    // collective share, 4 * 0.75 = 3.
    flt().flt_eng_state[0].blade_pitch = 15;
    a._prop[1]._prop_type = 5, a._prop[1]._prop_dir = 1, a._prop[1]._min_pitch = 5, a._prop[1]._max_pitch = 25;
    a._tail_with_coll = 4;
    // Equal speeds leave no range to interpolate over, so this is the case where a division by
    // their difference would break. The mean adds 3, and full right pedal starts from _min_pitch:
    // 5 + 3 + 3 = 11.
    a._tail_rot_with_v1_kts = a._tail_rot_with_v2_kts = 0;  // equal speeds: the mean of 0 and 6
    a._tail_rot_with_v2_deg = 6;
    flt().yoke_heading_ratio = 1;
    step();
    const flt_prop_state& tail = flt().flt_eng_state[1];
    EXPECT_NEAR(tail.blade_pitch, 5 + 4 * 0.75f + 3, 1e-4);
    EXPECT_EQ(tail.blade_pitch_now, tail.blade_pitch);
    // Full left pedal takes the other end of the pitch range.
    flt().yoke_heading_ratio = -1;
    step();
    // The collective and speed shares are added on top of the pedal's pitch and are not held to
    // _max_pitch: 31 passes the 25 set above.
    EXPECT_NEAR(tail.blade_pitch, 25 + 3 + 3, 1e-4);

    // The main rotor's pitch now follows the differential collective.
    a._diff_collective = 2;
    a._part[0]._part_the = 90;
    flt().yoke_heading_ratio = 1;
    step();
    const flt_prop_state& main = flt().flt_eng_state[0];
    EXPECT_NEAR(main.blade_pitch_now, 15 + 2 * main.thrust_sin_the, 1e-4);
    EXPECT_EQ(main.blade_pitch, 15);
}

// ---------------------------------------------------------------- lights and small parts

TEST_F(MotionStep, LandingLightWaitsForTheGear)
{
    acf()._lite_equip._land_lite_off_on_retract_EQ = 1;
    acf()._gear[0]._gear_type = 1;
    // A ratio of 0.9 exactly is not enough, and 0.91 is. The second of steps that follows is over
    // three times the 0.3 s the lamp needs to light up, so darkness there comes from the gear rule
    // and not from the fade.
    acf()._gear[0]._dep_rat = 0.9f;
    flt().landing_switch[3] = 1;
    flt().landing_switch[4] = -1;  // a negative switch aims at dark
    step(50);
    EXPECT_EQ(flt().landing_brightness[3], 0);

    acf()._gear[0]._dep_rat = 0.91f;
    step(10);  // 0.2 s
    EXPECT_NEAR(flt().landing_brightness[3], 2.0f / 3, 1e-4);
    step(5);  // 0.3 s
    EXPECT_NEAR(flt().landing_brightness[3], 1, 1e-5);
    EXPECT_EQ(flt().landing_brightness[4], 0);

    // The taxi light without the gear rule follows its switch alone.
    flt().taxi_switch = 1;
    step(15);
    EXPECT_NEAR(flt().taxi_brightness, 1, 1e-5);
}

TEST_F(MotionStep, StrobesAndBeacons)
{
    struct row {
        int slot;
        float T;
        int flash;
    };
    // Slot 1 flashes a fifteenth of a second before slot 0: it is lit at 14/15 and already dark at
    // 1.0, when slot 0 is lit.
    const row rows[] = {{0, 1.0f, 1}, {0, 1.04f, 0}, {1, 14.0f / 15, 1}, {1, 1.0f, 0}, {0, 0.0f, 1}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "slot " << r.slot << " T " << r.T);
        frame_clock.time_of_day = r.T;
        flt(r.slot).strobe_switch = 1;
        step(1, r.slot);
        for (int v : flt(r.slot).strobe_flash) EXPECT_EQ(v, r.flash);
    }

    // Held blinkers keep their outputs.
    flt().blink_hold = 1;
    frame_clock.time_of_day = 1.04f;
    step();
    EXPECT_EQ(flt().strobe_flash[0], 1);
    flt().blink_hold = 0;

    // Strobing beacons: beacon k lights where round(17 T + 3 k) leaves 7.
    acf()._beacon_is_strobe = 1;
    flt().beacon_switch = 1;
    // 17 T is 7 here, which lights beacon 0, while beacon 1 comes to 10. At T = 1/17 beacon 0
    // comes to 1 and beacon 2 to 1 + 6 = 7, so the flash has moved on.
    frame_clock.time_of_day = 7.0f / 17;
    step();
    EXPECT_EQ(flt().beacon_brightness[0], 1);
    EXPECT_EQ(flt().beacon_brightness[1], 0);
    frame_clock.time_of_day = 1.0f / 17;
    step();
    EXPECT_EQ(flt().beacon_brightness[0], 0);
    EXPECT_EQ(flt().beacon_brightness[2], 1);

    // Rotating beacons pulse with the running time.
    acf()._beacon_is_strobe = 0;
    // Each beacon swings between 0 and 1 around 0.5, and beacon 1 runs 12 radians ahead of beacon
    // 0 so that they do not pulse together.
    frame_clock.scaled_time = 0;
    step();
    EXPECT_NEAR(flt().beacon_brightness[0], 0.5f, 1e-6);
    EXPECT_NEAR(flt().beacon_brightness[1], 0.5f + 0.5f * std::sin(12.0f), 1e-5);
    flt().beacon_switch = 0;
    step();
    EXPECT_EQ(flt().beacon_brightness[1], 0);
}

TEST_F(MotionStep, Bouncers)
{
    acf_struct& a = acf();
    a._bouncer_exists[2] = 1;
    a._bouncer_pos_limit[2] = 0.5f;
    step();
    // Not floating, with no load: gravity alone, on the vertical axis.
    EXPECT_NEAR(flt().bouncer_vel[2][1], 9.79828f * dt, 1e-6);
    EXPECT_NEAR(flt().bouncer_pos[2][1], 9.79828f * dt * dt, 1e-7);
    EXPECT_EQ(flt().bouncer_vel[2][0], 0);
    EXPECT_EQ(flt().bouncer_vel[3][1], 0);
    float last = 0;
    // Four seconds are far more than the third of a second that a free fall over 0.5 takes. The
    // position may not swing back or pass the limit on the way, and it must end exactly on it.
    for (int i = 0; i < 200; ++i) {
        step();
        const float p = flt().bouncer_pos[2][1];
        ASSERT_GE(p, last);
        ASSERT_LE(p, 0.5f);
        last = p;
    }
    EXPECT_EQ(last, 0.5f);

    // A hard load is bounded to 10 per second squared.
    fresh_aircraft_slots();
    acf()._bouncer_exists[0] = 1;
    acf()._bouncer_pos_limit[0] = 100;
    // Five g would be about 49 per second squared, so the bound of 10 acts on both axes. The wide
    // position limit of 100 keeps the stop out of the result.
    flt().load_normal_g = -5;
    flt().load_lateral_g = 5;
    step();
    EXPECT_NEAR(flt().bouncer_vel[0][1], 10 * dt, 1e-6);
    EXPECT_NEAR(flt().bouncer_vel[0][0], -10 * dt, 1e-6);

    // A floating bouncer is not pulled down by its spring.
    fresh_aircraft_slots();
    acf()._bouncer_exists[0] = 1;
    acf()._bouncer_can_float[0] = 1;
    acf()._bouncer_pos_limit[0] = 100;
    acf()._bouncer_spring_k[0][1] = 50;
    // The offset of 1 against a spring constant of 50 would show at once in the velocity, and so
    // would gravity. The exact 0 rules out both.
    flt().bouncer_pos[0][1] = 1;
    step();
    EXPECT_EQ(flt().bouncer_vel[0][1], 0);
}

TEST_F(MotionStep, WaterSlidersAndWipers)
{
    acf_struct& a = acf();
    flt().water_scoop_switch = 1;
    a._water_scoop_dep_time = 0;  // acts as 0.1 s
    step();
    // A linear move over 0.1 s would cover 0.02 / 0.1 = 0.2 in this step. The scoop covers twice
    // that, as does slider 0, which has no power set.
    EXPECT_NEAR(flt().water_scoop_ratio, 0.4f, 1e-6);

    // Sliders: time 0 acts as 0.1 s; a power shapes a linear ramp.
    a._slid[0]._slider_time = 0;
    a._slid[1]._slider_time = 0;
    // With a power the ramp itself is linear, 0.2 after one step, and the value is the ramp raised
    // to that power: 0.2 squared is 0.04.
    a._slid[1]._slider_power = 2;
    // A slider with a dataref is not driven by the request: the request is cleared and the value
    // stays at 0.
    a._slid[2]._slider_has_dataref = 1;
    for (int k = 0; k < 3; ++k) flt().slider_request[k] = 1;
    step();
    EXPECT_NEAR(flt().slider_value[0], 0.4f, 1e-6);
    EXPECT_NEAR(flt().slider_ramp[1], 0.2f, 1e-6);
    EXPECT_NEAR(flt().slider_value[1], 0.04f, 1e-6);
    EXPECT_EQ(flt().slider_request[2], 0);
    EXPECT_EQ(flt().slider_value[2], 0);

    // The wiper, switched off, runs on to its parking place.
    a._wiper_max_cycles_second = 1;
    a._wiper_ang1[0] = -10, a._wiper_ang2[0] = 70;
    // wiper_pos is a fraction of one cycle and the wiper parks near 0.74. The sine is close to -1
    // there, so the sweep is about 0.001 and the blade rests almost at _wiper_ang1, near -10
    // degrees.
    for (int i = 0; i < 1000; ++i) step();
    EXPECT_NEAR(flt().wiper_pos, 0.74f, 0.005f);
    EXPECT_LT(flt().wiper_speed, 0.01f);
    const float sweep = 0.5f + 0.5f * std::sin(6.2831855f * flt().wiper_pos);
    EXPECT_NEAR(flt().wiper_sweep, sweep, 1e-5);
    EXPECT_NEAR(flt().wiper_angle[0], -10 + 80 * sweep, 1e-4);

    // Switched to fast it leaves the parking place again.
    flt().wiper_switch = 3;
    step(10);
    EXPECT_GT(std::fabs(flt().wiper_pos - 0.74f), 0.01f);
}

TEST_F(MotionStep, AttachmentsArePlaced)
{
    acf()._wpna[4]._v10_att_x_acf_prt_ref = 3;
    acf()._obja.resize(1);
    acf()._obja[0]._v10_att_z_acf_prt_ref = -2;
    acf()._lite.push_back(acf_lite(lite_landing, 1, 2, 3, 0, 100, 10));
    step();
    EXPECT_EQ(acf()._wpna[4].placed_x, 3);
    EXPECT_EQ(acf()._obja[0].placed_z, -2);
    EXPECT_EQ(acf()._lite[0].attach.placed_y, 2);
}

// ---------------------------------------------------------------- robustness

// Every float of the two records that the step writes.
void expect_all_finite(const acf_struct& a, const flt_struct& f)
{
    auto check = [](const char* what, const float* v, int n) {
        // ASSERT leaves the lambda, not the test, so each group reports its first bad value and
        // the groups after it are still checked.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(std::isfinite(v[i])) << what << " [" << i << "]";
    };
    // A count above 1 starting at a single member also takes in the members declared after it.
    // These counts therefore depend on the order of the fields in the records and have to follow
    // any change there.
    check("motion floats", &f.yoke_pitch_ratio, 4);
    check("sweep", &f.sweep_ratio, 1);
    check("trim incidence", &f.stab_trim_incid, 1);
    check("lag", &f.lag_value_a, 2);
    check("water", &f.water_scoop_ratio, 2);
    check("beacons", f.beacon_brightness, 4);
    check("taxi and spot", &f.taxi_brightness, 2);
    check("landing", f.landing_brightness, 16);
    check("generic", f.generic_brightness, 64);
    check("wiper", &f.wiper_speed, 3);
    check("wiper angles", f.wiper_angle, 4);
    check("sliders", f.slider_ramp, 48);
    check("bouncers", &f.bouncer_vel[0][0], 84);
    for (const flt_prop_state& p : f.flt_eng_state) {
        check("prop pose", &p.hub_x, 11);
        check("prop outputs", &p.burner_level, 5);
        check("blade pitch", &p.blade_pitch, 1);
        check("disc alpha", &p.disc_record.alpha_near, 2);
    }
    for (const flt_wing_rec& w : f.flt_wing_state) check("deflections", &w.defl_ailn1, 13);
    for (const flt_gear_rec& g : f.flt_gear_state) check("struts", &g.strut_psi, 3);
    for (const acf_wing& w : a._wing) {
        check("ribs x", w._crib_x_arm, 11);
        check("ribs y", w._crib_y_arm, 11);
        check("ribs z", w._crib_z_arm, 11);
        check("element dihedral", w._dihed_el, 10);
        check("element dihedral sine", w._sin_dihed_el, 10);
        check("element incidence", w._inc_incid, 10);
        check("geometry", &w._sweep_root_inc, 1);
        check("geometry", &w._dihed_root_inc, 1);
        check("geometry", &w._incid_chrd_inc, 1);
        check("geometry", &w._retract_now, 1);
    }
    for (const acf_gear& g : a._gear) check("gear", &g._latN, 3);
    for (const acf_door& d : a._door) check("doors", &d._ang_now, 1);
    for (const acf_door& d : a._sbrk) check("speed brakes", &d._ang_now, 1);
    check("flex arcs", &a.flex_arcs[0].angle, 27);
}

// Sets the controls as the preview animation does at time t.
void animate(flt_struct& f, float t)
{
    // Each control swings at its own speed, so the run passes through many different combinations.
    // The three yoke axes cover -1 to 1.
    f.yoke_roll_ratio = std::sin(2 * t);
    f.yoke_heading_ratio = std::sin(2.1f * t);
    f.yoke_pitch_ratio = std::sin(2.2f * t);
    // The ratios are shifted into 0 to 1. This leaves out speed-brake ratios above 1, which
    // ControlSurfaceDeflections covers.
    f.flap1_ratio = 0.5f + 0.5f * std::sin(2.3f * t);
    f.flap2_ratio = 0.5f + 0.5f * std::sin(2.4f * t);
    f.sbrk_ratio = 0.5f + 0.5f * std::sin(2.6f * t);
    f.dihed_ratio = 0.5f + 0.5f * std::sin(2.8f * t);
    f.incid_ratio = 0.5f + 0.5f * std::sin(2.9f * t);
    f.retract_ratio = 0.5f + 0.5f * std::sin(3 * t);
    f.vect_ratio = 0.5f + 0.5f * std::sin(3.1f * t);
    f.landing_switch[0] = 1;
    f.nav_switch = f.beacon_switch = f.strobe_switch = f.taxi_switch = 1;
}

TEST_F(MotionStep, ANewAircraftStaysFinite)
{
    for (int i = 0; i < 1000; ++i) {
        animate(flt(), i * dt);
        // Both times move on before the step, so blinking and pulsing lights run as well. The 1000
        // steps make 20 s, several full swings of every control.
        frame_clock.time_of_day += dt;
        frame_clock.scaled_time += dt;
        step();
    }
    expect_all_finite(acf(), flt());
    EXPECT_EQ(log_text().find("WARNING"), std::string::npos);
}

// The record is filled with counts and sizes that do not fit its tables, such as 14 and -3 wing
// elements and a leg of length 0. The step has to stay within the tables and yield finite numbers.
TEST_F(MotionStep, ADamagedAircraftStaysFiniteAndIsWarnedOnce)
{
    acf_struct& a = acf();
    a.acf_path = "Aircraft/Damaged/Broken.acf";
    a._flap_detents = 12;
    for (int k = 0; k < 10; ++k) a._flap1_dn[k] = a._flap2_dn[k] = 4.0f * k;
    make_main_wings();
    a._wing[9]._els = 14;
    a._wing[9]._inc_ailn1[9] = 1;
    a._part[40]._part_specs_eq = 1;
    a._wing[40]._els = -3;
    a._num_prop = 2, a._num_engn = 12;  // more engines than slots
    a._prop[0]._prop_dir = a._prop[1]._prop_dir = 1;
    // At 180 degrees the two unit vectors used in FlexArcs point in opposite directions and
    // cancel, so their sum has no direction to take an angle from.
    a._ball_ang_def_deg = 180;  // bends onto no arc at all
    a._wing[0]._semilen_SEG = 5;
    a._bouncer_exists[0] = 1;
    a._bouncer_pos_limit[0] = 1;
    a._gear[0]._gear_type = 1;
    a._gear[0]._leg_len = 0;
    a._door[0]._type = 3;
    for (flt_prop_state& p : flt().flt_eng_state) p.prop_rate = 40, p.blade_flex = 0.3f;
    for (int i = 0; i < 1000; ++i) {
        animate(flt(), i * dt);
        frame_clock.time_of_day += dt;
        step();
    }
    expect_all_finite(a, flt());
    // The detent in use is the last stored one.
    flt().flap1_ratio = 1;
    flt().yoke_roll_ratio = 0;
    step();
    EXPECT_NEAR(flt().flt_wing_state[9].defl_flap1, 36, 1e-4);

    const std::string log = log_text();
    const std::string warning =
        "WARNING: the aircraft \"Broken.acf\" has 12 flap detents; only 0 to 9 exist, so detent 9 is used.\n";
    // This check has to come with the next one: if the warning were missing, find and rfind would
    // both return npos and compare equal. When they agree on a real position, there is exactly one
    // warning after all the steps.
    EXPECT_NE(log.find(warning), std::string::npos) << log;
    EXPECT_EQ(log.find(warning), log.rfind(warning)) << "warned more than once";
}

// The record is stepped directly because step() reaches only records in flt_slots. With no
// aircraft attached, the step must return without following the null pointer, and the full roll
// must leave the aileron at 0.
TEST_F(MotionStep, ARecordWithoutItsAircraftIsLeftAlone)
{
    flt_struct loose;
    loose.flt_reset(-1);
    loose.yoke_roll_ratio = 1;
    fm_fcon_step(loose);
    EXPECT_EQ(loose.flt_acf, nullptr);
    EXPECT_EQ(loose.flt_wing_state[9].defl_ailn1, 0);
}

}  // namespace
