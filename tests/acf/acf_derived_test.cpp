/*
 * Checks the pass that fills in an aircraft record's derived members: the tests write raw members
 * into the fixture's record, run acf_update_derived and read back what was computed, clamped,
 * mirrored or left alone. Rows of a table carry many of the cases, and where a row touches much of
 * the record acf_reset_new(0) runs first, so that nothing leaks from one row into the next. The
 * final test compares byte images taken after one pass and after two, which makes a settled record
 * part of the contract.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "acf/acf_describe.h"
#include "acf/acf_struct.h"
#include "acf/prop_set.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_veh.h"
#include "support/test_support.h"

namespace {

// The members are public because the rows hold lambdas that take the fixture by reference and call
// its helpers; a test body's class could not reach protected members through a plain AcfDerived
// reference.
class AcfDerived : public ::testing::Test {
public:
    // The record is referred to, not held: gtest builds a fixture object for each test, so
    // fresh_aircraft_slots() is called again for each, and inside a test acf_reset_new works on
    // this same record in place.
    acf_struct& acf = fresh_aircraft_slots();

    // A wing part big enough to exist.
    void shape(int part, float semilen, float root, float tip, int els)
    {
        // The existence byte is left alone here, because for wings the pass decides it: the length
        // and at least one chord must be more than 0.05. Pylons also need their byte switched on
        // by the test.
        acf._wing[part]._semilen_SEG = semilen;
        acf._wing[part]._Croot = root;
        acf._wing[part]._Ctip = tip;
        acf._wing[part]._els = els;
    }
    void place(int part, float x, float y, float z)
    {
        // A part number indexes _part and _wing alike, so shape(9, ...) and place(9, ...) describe
        // one wing. Numbers 0 to 7 are the propellers, which lets place(0, ...) put propeller 1
        // somewhere.
        acf._part[part]._part_x = x;
        acf._part[part]._part_y = y;
        acf._part[part]._part_z = z;
    }
    pnl_inst& add_inst(int type, float size, float x = 0)
    {
        // The reference returned points into the vector, and a later emplace_back may move the
        // elements, so it must not be kept across another add_inst call. The slot is initialised
        // before its three members are set, since the initialisation would otherwise overwrite
        // them.
        acf.panel_insts.emplace_back();
        pnl_inst& i = acf.panel_insts.back();
        pnl_inst_init(i);
        i.type = type;
        i.size = size;
        i.pos_x = x;
        return i;
    }
};

// ---------------------------------------------------------------------------
// A record as named byte sections, to see that a pass changes nothing.

template <class T>
std::string bytes_of(const T& v)
{
    // The comparison made from these bytes is bitwise: a NaN equals itself, while 0 and -0 differ.
    // It suits plain types; of a type that owns memory it would take the pointers and not what
    // they point to.
    return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

template <class T>
void add_vector(std::vector<std::pair<std::string, std::string>>& out, const char* name, const std::vector<T>& v)
{
    // One section for each element, so that a difference is reported as for example "_gear[3]" and
    // not as an offset into a whole array.
    for (size_t i = 0; i < v.size(); ++i) out.emplace_back(std::string(name) + "[" + std::to_string(i) + "]", bytes_of(v[i]));
}

std::vector<std::pair<std::string, std::string>> snapshot(const acf_struct& a)
{
    std::vector<std::pair<std::string, std::string>> out;
    // The cast picks out the base part of the record. The vectors are added one by one below,
    // because the bytes of a vector object hold its bookkeeping and not its elements.
    out.emplace_back("fixed block", bytes_of(static_cast<const acf_fixed&>(a)));
    add_vector(out, "_engn", a._engn);
    add_vector(out, "_prop", a._prop);
    add_vector(out, "_part", a._part);
    add_vector(out, "_gear", a._gear);
    add_vector(out, "_door", a._door);
    add_vector(out, "_sbrk", a._sbrk);
    for (size_t i = 0; i < a._wing.size(); ++i) {
        const acf_wing& w = a._wing[i];
        // The airfoil slots hold their names as strings, whose bytes may include addresses. So the
        // wing is taken as raw bytes up to the first slot, and the four slots after that by their
        // names as text.
        const size_t plain = (size_t)(reinterpret_cast<const char*>(&w._afl_file_R0) - reinterpret_cast<const char*>(&w));
        std::string s(reinterpret_cast<const char*>(&w), plain);
        // The bar keeps neighbouring names apart: without it "ab" and "c" would give the same
        // section as "a" and "bc". The cast is needed to call afl_slot on a const wing.
        for (int k = 0; k < 4; ++k) s += "|" + const_cast<acf_wing&>(w).afl_slot(k).name;
        out.emplace_back("_wing[" + std::to_string(i) + "]", s);
    }
    for (size_t i = 0; i < a.panel_insts.size(); ++i) {
        const pnl_inst& p = a.panel_insts[i];
        // Type, size and position are the members the tests fill in. Taken as bytes, a slot whose
        // size is NaN still compares equal to itself in a second snapshot.
        out.emplace_back("panel_insts[" + std::to_string(i) + "]", bytes_of(p.type) + bytes_of(p.size) + bytes_of(p.pos_x));
    }
    return out;
}

void expect_same(const std::vector<std::pair<std::string, std::string>>& a,
                 const std::vector<std::pair<std::string, std::string>>& b)
{
    // Sections are compared by position, which works because snapshot emits them in a fixed order.
    // A pass that adds or removes an element changes the count, and the assertion then leaves this
    // function before the loop indexes both lists.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].second == b[i].second) continue;
        size_t at = 0;
        while (at < a[i].second.size() && a[i].second[at] == b[i].second[at]) ++at;
        // Within the fixed block, or the raw part of a wing, the offset is that of the first
        // changed byte in the structure, so the member can be found from the structure's layout.
        ADD_FAILURE() << a[i].first << " changed at byte " << at;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

TEST_F(AcfDerived, EmptyTailNumberBecomesOne)
{
    acf.acf_update_derived();
    EXPECT_STREQ(acf._tailnum, "1");
    // The second pass shows the other half of the rule: a tail number that is already there must
    // survive.
    std::strcpy(acf._tailnum, "N172SP");
    acf.acf_update_derived();
    EXPECT_STREQ(acf._tailnum, "N172SP");
}

TEST_F(AcfDerived, PropellerCountFollowsTheEngines)
{
    // num_prop is the count before the pass and is separate from how many prop_types a row fills
    // in, so a row can describe propellers beyond the count.
    struct row {
        const char* name;
        std::vector<int> engines;
        std::vector<int> prop_types;
        int num_prop, expected;
    };
    // With nothing that drives a propeller, the count falls to the run of lift fans (type 6) at
    // the front of the list: {6, 0} gives 1, {0, 6} gives 0, and three fans under a count of 1
    // stay at 1. One piston, turboprop or tip-rocket engine is enough to raise a count of 0 to 1,
    // while a count of 4 with three such engines stands.
    const row rows[] = {
        {"two jets, two lift fans", {JET_LOB, JET_LOB}, {6, 6}, 2, 2},
        {"two jets, lift fan then fixed", {JET_LOB, JET_LOB}, {6, 0}, 2, 1},
        {"two jets, fixed then lift fan", {JET_LOB, JET_HIB}, {0, 6}, 2, 0},
        {"jets never gain propellers", {JET_LOB}, {6, 6, 6}, 1, 1},
        {"rockets only", {ROC, ROC}, {1, 1}, 2, 0},
        {"no engines", {}, {1}, 1, 0},
        {"piston without propeller", {RCP_CRB}, {0}, 0, 1},
        {"pistons keep their count", {RCP_INJ, RCP_INJ, ELE}, {1, 1, 1, 1}, 4, 4},
        {"jet and turboprop", {JET_LOB, TRB_FIX}, {0}, 0, 1},
        {"rocket-tipped rotor", {TIP}, {3}, 0, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The reset must come before the row's values. Types left by a longer earlier row would
        // otherwise lie behind the ones written here.
        acf.acf_reset_new(0);
        acf._num_engn = (int)r.engines.size();
        for (size_t e = 0; e < r.engines.size(); ++e) acf._engn[e]._type = r.engines[e];
        for (size_t p = 0; p < r.prop_types.size(); ++p) acf._prop[p]._prop_type = r.prop_types[p];
        acf._num_prop = r.num_prop;
        acf.acf_update_derived();
        EXPECT_EQ(acf._num_prop, r.expected);
    }
}

TEST_F(AcfDerived, HelicopterFlagAndAutolandDistance)
{
    struct row {
        const char* name;
        int engine, num_prop;
        std::vector<int> prop_types;
        float vs;
        int helo;
        float autoland;
    };
    // Distances are in metres, 1852 to the nautical mile. At the same 40 knots a counted main
    // rotor (type 3) gives 2 miles, 3704 m, and an aircraft without one gives 3000 m. The other
    // two rows pin 1 mile at 10 knots and 4.9 miles, about 9075 m, at 200.
    const row rows[] = {
        {"main rotor", TRB_FRE, 2, {5, 3}, 40, 1, 2 * 1852.0f},
        {"main rotor beyond the propeller count", TRB_FRE, 1, {1, 3}, 40, 0, 3000},
        {"slow aircraft", RCP_CRB, 1, {0}, 10, 0, 1852},
        {"fast aircraft", RCP_CRB, 1, {0}, 200, 0, 1852 * 4.9f},
        // The rotor counts only once the jet aircraft's propellers are counted.
        {"jet with lift fan and rotor", JET_LOB, 2, {6, 3}, 40, 0, 3000},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        acf.acf_reset_new(0);
        acf._num_engn = 1;
        acf._engn[0]._type = r.engine;
        acf._num_prop = r.num_prop;
        for (size_t p = 0; p < r.prop_types.size(); ++p) acf._prop[p]._prop_type = r.prop_types[p];
        acf._Vs_kts = r.vs;
        // The last row depends on the order inside the pass. Its count of 2 is first cut to 1, the
        // single leading lift fan, which leaves the rotor at index 1 out; looking for the rotor
        // before that cut would set the helicopter flag.
        acf.acf_update_derived();
        EXPECT_EQ(acf._fly_like_a_helo, r.helo);
        EXPECT_FLOAT_EQ(acf._autoland_dis_req_mtr, r.autoland);
    }
}

TEST_F(AcfDerived, LeftWingFollowsTheRightOneInOnePass)
{
    // Parts 8 and 9 are one pair: the odd number is the right half and the source, the even one
    // the left half that is written over. Only the right half is given a shape here.
    shape(9, 15, 6, 3, 5);
    place(9, 1.5f, -1, 2);
    acf._part[9]._part_tex = 1;
    acf._part[9]._top_s1 = 0.125f;
    // Differs from the right half's 0.125, so the value expected below can come from nothing but
    // the copy.
    acf._part[8]._top_s1 = 0.75f;
    acf_wing& right = acf._wing[9];
    right._dihed_design = 5;
    right._sweep_design = 12;
    right._ailn1[3] = right._ailn1[4] = 1;
    right._incidence[2] = 1.5f;
    // Five elements have six ribs, 0 to 5, so rib 5 is the tip. Its chord is the ratio times the
    // tip chord, 0.5 * 3 = 1.5, which is checked on the left half at the end.
    right._c_rat_for_RIB[5] = 0.5f;
    right._c_off_for_RIB[1] = 0.25f;
    // The leading slash is to be gone on the left half as well, so stripping the name and copying
    // it both have to happen within the one pass.
    right._afl_file_T1.name = "/tip.afl";
    acf_wing& left = acf._wing[8];
    left._dihed_root_inc = 7;  // not a copied member: stays
    left._sweep_root_inc = 3;

    // The display rebuild at the end of the pass runs the motion step, which
    // derives the root increments anew; the copy is what is looked at here.
    auto* saved_hook = acf_rebuild_display_hook;
    // A null hook leaves out the rebuild. The hook lives outside the fixture, so it is put back
    // straight after the call, before the checks.
    acf_rebuild_display_hook = nullptr;
    acf.acf_update_derived();
    acf_rebuild_display_hook = saved_hook;

    EXPECT_FLOAT_EQ(left._Croot, 6);
    EXPECT_FLOAT_EQ(left._Ctip, 3);
    EXPECT_FLOAT_EQ(left._semilen_SEG, 15);
    EXPECT_EQ(left._els, 5);
    // Only x changes sign between the halves; y and z are taken over unchanged.
    EXPECT_FLOAT_EQ(acf._part[8]._part_x, -1.5f);
    EXPECT_FLOAT_EQ(acf._part[8]._part_y, -1);
    EXPECT_FLOAT_EQ(acf._part[8]._part_z, 2);
    EXPECT_EQ(acf._part[8]._part_tex, 1);
    EXPECT_FLOAT_EQ(acf._part[8]._top_s1, 0.125f);
    // Dihedral and sweep are copied as they are; the side is in _is_right_mult.
    EXPECT_FLOAT_EQ(left._dihed_design, 5);
    EXPECT_FLOAT_EQ(left._sweep_design, 12);
    EXPECT_EQ(left._is_right_mult, -1.0f);
    EXPECT_EQ(right._is_right_mult, 1.0f);
    EXPECT_EQ(left._ailn1[3], 1);
    EXPECT_FLOAT_EQ(left._incidence[2], 1.5f);
    EXPECT_FLOAT_EQ(left._c_rat_for_RIB[5], 0.5f);
    EXPECT_FLOAT_EQ(left._c_off_for_RIB[1], 0.25f);
    EXPECT_EQ(left._afl_file_T1.name, "tip.afl");
    EXPECT_FLOAT_EQ(left._dihed_root_inc, 7);
    EXPECT_FLOAT_EQ(left._sweep_root_inc, 3);
    // The left wing exists after this one pass, with its derived members.
    EXPECT_EQ(acf._part[8]._part_specs_eq, 1);
    // The span is half open: ailerons on elements 3 and 4 give first 3 and end 5. Being right
    // already here, it shows that spans are worked out after the copy.
    EXPECT_EQ(left._ailn1_first, 3);
    EXPECT_EQ(left._ailn1_end, 5);
    EXPECT_FLOAT_EQ(left._chord_for_RIB[5], 0.5f * 3);

    // The other mirrored pairs, and the stabilisers.
    for (int pair : {11, 13, 15, 17}) {
        // Each pair gets its own number as chord and position, so a copy taken from a neighbouring
        // pair would show up as a wrong value.
        acf._wing[pair]._Croot = (float)pair;
        acf._part[pair]._part_x = (float)pair;
    }
    acf.acf_update_derived();
    for (int pair : {11, 13, 15, 17}) {
        SCOPED_TRACE(pair);
        EXPECT_FLOAT_EQ(acf._wing[pair - 1]._Croot, (float)pair);
        EXPECT_FLOAT_EQ(acf._part[pair - 1]._part_x, -(float)pair);
    }
    // Vertical stabilisers and other wings are nobody's mirror.
    acf._wing[19]._Croot = 2;
    // Part 19 is odd like the sources above, so this guards against a loop over pairs that runs
    // one pair too far.
    acf.acf_update_derived();
    EXPECT_FLOAT_EQ(acf._wing[18]._Croot, 0);
}

TEST_F(AcfDerived, PartExistence)
{
    // The setup runs on the fixture after the reset, and part names the single part whose
    // existence byte is then read.
    struct row {
        const char* name;
        std::function<void(AcfDerived&)> setup;
        int part, expected;
    };
    // The part number tells what a part belongs to. Pylons count engines from 40 and again from
    // 48, nacelles count engines or propellers from 77, and fairings count legs from 85. So
    // nacelle 79 has index 2 and needs a third engine, and fairing 89 goes with _gear[4].
    const row rows[] = {
        {"misc wing at exactly 0.05", [](AcfDerived& t) { t.shape(20, 0.05f, 1, 1, 2); }, 20, 0},
        {"misc wing just longer", [](AcfDerived& t) { t.shape(20, 0.06f, 1, 0, 2); }, 20, 1},
        {"misc wing with only a tip chord", [](AcfDerived& t) { t.shape(39, 1, 0, 0.06f, 2); }, 39, 1},
        {"wing with chords of exactly 0.05", [](AcfDerived& t) { t.shape(11, 1, 0.05f, 0.05f, 2); }, 11, 0},
        {"vertical stabiliser", [](AcfDerived& t) { t.shape(18, 4, 3, 2, 2); }, 18, 1},
        {"propeller exists byte cleared",
         [](AcfDerived& t) {
             // The byte is set beforehand and the count is given as 8, so a result of 0 shows that
             // the pass clears the byte of a propeller's part itself.
             t.acf._part[3]._part_specs_eq = 1;
             t.acf._num_prop = 8;
         },
         3, 0},
        {"pylon of an existing engine",
         [](AcfDerived& t) {
             t.acf._num_engn = 2;
             // The shape goes to pylon 40 alone, and 41 gets it by replication during the pass.
             // What part 41 brings itself is its switch, the existence byte set on the next line;
             // the row after this one leaves that byte off and expects no pylon.
             t.shape(40, 2, 1, 1, 2);
             t.acf._part[41]._part_specs_eq = 1;
         },
         41, 1},
        {"pylon not switched on",
         [](AcfDerived& t) {
             t.acf._num_engn = 2;
             t.shape(40, 2, 1, 1, 2);
         },
         41, 0},
        {"pylon of a missing engine",
         [](AcfDerived& t) {
             t.acf._num_engn = 2;
             t.shape(40, 2, 1, 1, 2);
             // Switched on and given a shape through pylon 40, so the count of two engines is the
             // one thing that keeps this third pylon from existing.
             t.acf._part[42]._part_specs_eq = 1;
         },
         42, 0},
        {"pylon too small",
         [](AcfDerived& t) {
             t.acf._num_engn = 1;
             // Both chords lie under the 0.05 threshold, which applies to a pylon even when its
             // engine exists and its switch is on.
             t.shape(48, 2, 0.01f, 0.01f, 2);
             t.acf._part[48]._part_specs_eq = 1;
         },
         48, 0},
        {"second pylon of engine 1",
         [](AcfDerived& t) {
             t.acf._num_engn = 1;
             t.shape(48, 2, 1, 1, 2);
             t.acf._part[48]._part_specs_eq = 1;
         },
         48, 1},
        {"fuselage untouched", [](AcfDerived& t) { t.acf._part[56]._part_specs_eq = 1; }, 56, 1},
        {"misc body untouched", [](AcfDerived& t) { t.acf._part[76]._part_specs_eq = 1; }, 76, 1},
        {"nacelle of an engine",
         [](AcfDerived& t) {
             t.acf._num_engn = 3;
             t.acf._part[79]._part_specs_eq = 1;
         },
         79, 1},
        {"nacelle of a propeller only",
         [](AcfDerived& t) {
             t.acf._num_engn = 1;
             // Index 3 is beyond the single engine but within the four propellers: either of the
             // two is enough to keep a nacelle.
             t.acf._num_prop = 4;
             t.acf._part[80]._part_specs_eq = 1;
         },
         80, 1},
        {"nacelle of nothing",
         [](AcfDerived& t) {
             t.acf._num_engn = 2;
             t.acf._part[79]._part_specs_eq = 1;
         },
         79, 0},
        {"fairing of a leg",
         [](AcfDerived& t) {
             t.acf._gear[4]._gear_type = 2;
             t.acf._part[89]._part_specs_eq = 1;
         },
         89, 1},
        {"fairing without a leg", [](AcfDerived& t) { t.acf._part[89]._part_specs_eq = 1; }, 89, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        acf.acf_reset_new(0);
        r.setup(*this);
        acf.acf_update_derived();
        EXPECT_EQ(acf._part[r.part]._part_specs_eq, r.expected);
    }
}

TEST_F(AcfDerived, PylonsAreReplicatedByEngineSide)
{
    acf._num_engn = 3;
    // Free turbines drive propellers, so the count of 3 below stands. With jets the pass would cut
    // it, as these propellers are not set up as lift fans.
    for (int e = 0; e < 3; ++e) acf._engn[e]._type = TRB_FRE;
    acf._num_prop = 3;
    place(0, -10, 1, -3);  // propeller 1, left
    place(1, 10, 1, -3);   // propeller 2, right
    place(2, -20, 2, 0);   // propeller 3, left
    place(3, 0, 0, 0);     // propeller 4, no engine: its pylons stay off

    shape(40, 3, 2, 1, 2);
    place(40, -9, -1, 2);  // 1 right of, 2 below, 5 behind propeller 1
    acf._part[40]._top_s1 = 0.5f;
    // Differs from pylon 40's 0.5, so that the check below can tell a value that was kept from one
    // that was copied.
    acf._part[41]._top_s1 = 0.25f;
    acf._wing[40]._sweep_design = 20;
    shape(48, 1, 1, 1, 1);
    // The second set is replicated from part 48 by its own offset, here 1 to the left of propeller
    // 1. Mirrored that puts pylon 49 at 10 + 1 = 11, and unmirrored pylon 50 at -20 - 1 = -21.
    place(48, -11, 1, -3);
    // Pylon 43 is switched on although there is no fourth engine, so the 0 expected of it below
    // comes from the engine count and not from its switch.
    for (int k : {40, 41, 42, 43, 48, 49, 50}) acf._part[k]._part_specs_eq = 1;

    acf.acf_update_derived();

    // Counts follow the engines.
    const int present[] = {40, 41, 42, 48, 49, 50};
    for (int k : present) EXPECT_EQ(acf._part[k]._part_specs_eq, 1) << k;
    EXPECT_EQ(acf._part[43]._part_specs_eq, 0);
    EXPECT_EQ(acf._part[51]._part_specs_eq, 0);

    // The shape is copied; the paint layout of a pylon is its own.
    EXPECT_FLOAT_EQ(acf._wing[41]._semilen_SEG, 3);
    EXPECT_FLOAT_EQ(acf._wing[42]._sweep_design, 20);
    EXPECT_FLOAT_EQ(acf._part[41]._top_s1, 0.25f);

    // Positions: the offset from propeller 1, mirrored across for an engine
    // on the other side.
    EXPECT_FLOAT_EQ(acf._part[41]._part_x, 10 - 1);
    EXPECT_FLOAT_EQ(acf._part[41]._part_y, 1 - 2);
    EXPECT_FLOAT_EQ(acf._part[41]._part_z, -3 + 5);
    EXPECT_FLOAT_EQ(acf._part[42]._part_x, -20 + 1);
    EXPECT_FLOAT_EQ(acf._part[42]._part_y, 2 - 2);
    EXPECT_FLOAT_EQ(acf._part[42]._part_z, 0 + 5);
    EXPECT_FLOAT_EQ(acf._part[49]._part_x, 10 + 1);
    EXPECT_FLOAT_EQ(acf._part[50]._part_x, -20 - 1);
    // A pylon that does not exist keeps the copied position of pylon 1.
    EXPECT_FLOAT_EQ(acf._part[43]._part_x, 9);  // propeller 4 at x = 0 counts as right: mirrored

    // Nacelles sit at their propellers.
    EXPECT_FLOAT_EQ(acf._part[78]._part_x, 10);
    EXPECT_FLOAT_EQ(acf._part[79]._part_y, 2);
}

TEST_F(AcfDerived, SurfaceSpansAndRibChordsOfExistingWings)
{
    // Four elements have ribs 0 to 4. The plain chord runs evenly from 4 at the root to 2 at the
    // tip, so it is 3 at rib 2, and each rib's ratio multiplies that: 4 * 1, 3 * 0.5 and 2 * 2.
    shape(21, 5, 4, 2, 4);
    acf_wing& w = acf._wing[21];
    w._flap1[0] = w._flap1[1] = 1;
    w._spoi2[2] = 1;
    w._ailn1[3] = 1;
    w._ailn1[5] = 1;  // beyond the wing's elements: ignored
    w._c_rat_for_RIB[0] = 1;
    w._c_rat_for_RIB[2] = 0.5f;
    w._c_rat_for_RIB[4] = 2;
    w._rudd1_first = 3;  // stale values are replaced
    w._rudd1_end = 7;
    // A wing that does not exist keeps what it had.
    acf._wing[22]._flap1[0] = 1;
    // Part 22 has a flap on element 0, so a span worked out for it would start at 0; finding the 4
    // again shows that the wing was passed over.
    acf._wing[22]._flap1_first = 4;

    acf.acf_update_derived();

    EXPECT_EQ(w._flap1_first, 0);
    EXPECT_EQ(w._flap1_end, 2);
    EXPECT_EQ(w._spoi2_first, 2);
    EXPECT_EQ(w._spoi2_end, 3);
    // The mark on element 5 would have pushed the end to 6. It stops at 4 because the search
    // covers the wing's four elements and no more.
    EXPECT_EQ(w._ailn1_first, 3);
    EXPECT_EQ(w._ailn1_end, 4);
    EXPECT_EQ(w._rudd1_first, 10);  // no element carries it
    // First above end is the mark of an empty span: a loop from first up to end does not run at
    // all.
    EXPECT_EQ(w._rudd1_end, 0);
    EXPECT_EQ(acf._wing[22]._flap1_first, 4);

    EXPECT_FLOAT_EQ(w._chord_for_RIB[0], 4);
    EXPECT_FLOAT_EQ(w._chord_for_RIB[2], 0.5f * 3);
    EXPECT_FLOAT_EQ(w._chord_for_RIB[4], 2 * 2);

    // A wing with only a tip chord gets the least root chord.
    shape(23, 5, 0, 1, 1);
    acf._wing[23]._c_rat_for_RIB[0] = acf._wing[23]._c_rat_for_RIB[1] = 1;
    acf.acf_update_derived();
    // The least root chord is in place before the ribs are reckoned, since rib 0 below already
    // shows 0.01 and not 0.
    EXPECT_FLOAT_EQ(acf._wing[23]._Croot, 0.01f);
    EXPECT_FLOAT_EQ(acf._wing[23]._chord_for_RIB[0], 0.01f);
    EXPECT_FLOAT_EQ(acf._wing[23]._chord_for_RIB[1], 1);
}

TEST_F(AcfDerived, GridSizeElementsAndAirfoilNames)
{
    struct row {
        int els, s_dim, els_after;
    };
    // Every wing part has at least one element and at most ten.
    const row rows[] = {{0, 2, 1}, {1, 2, 1}, {6, 12, 6}, {10, 20, 10}, {25, 20, 10}, {-3, 2, 1}};
    // No reset is needed between these rows: each overwrites the one input, and the grid size is
    // twice the element count after clamping. So 25 becomes 10 elements and a grid of 20, and 0
    // becomes 1 and 2.
    for (const row& r : rows) {
        SCOPED_TRACE(r.els);
        acf._wing[25]._els = r.els;
        acf.acf_update_derived();
        EXPECT_EQ(acf._wing[25]._els, r.els_after);
        EXPECT_EQ(acf._part[25]._s_dim, r.s_dim);
        EXPECT_EQ(acf._part[25]._r_dim, 14);
    }
    // One leading separator of either kind is dropped, while a separator further in stays, as
    // "/x/y.afl" shows. The fourth slot is left without a name and receives the default airfoil.
    acf._wing[30]._afl_file_R0.name = "\\old.afl";
    acf._wing[30]._afl_file_R1.name = "/x/y.afl";
    acf._wing[30]._afl_file_T0.name = "plain.afl";
    acf.acf_update_derived();
    EXPECT_EQ(acf._wing[30]._afl_file_R0.name, "old.afl");
    EXPECT_EQ(acf._wing[30]._afl_file_R1.name, "x/y.afl");
    EXPECT_EQ(acf._wing[30]._afl_file_T0.name, "plain.afl");
    EXPECT_EQ(acf._wing[30]._afl_file_T1.name, "NACA 0009 (symmetrical).afl");
    EXPECT_EQ(acf._wing[30]._is_right_mult, 1.0f);
    // This part belongs to no mirrored pair, so its side is not derived from its number, and a -1
    // that is already there has to survive.
    acf._wing[30]._is_right_mult = -1;
    acf.acf_update_derived();
    EXPECT_EQ(acf._wing[30]._is_right_mult, -1.0f);
}

TEST_F(AcfDerived, DragCoefficientsOfBodiesAndNacelles)
{
    // One nacelle for each of the eight engines, so the last one is covered too. The turboprop
    // among them also keeps the propeller count from being cut to lift fans.
    acf._num_engn = 8;
    for (int e = 0; e < 8; ++e) acf._engn[e]._type = JET_HIB;
    acf._engn[1]._type = TRB_FIX;
    acf._num_prop = 8;
    acf._part[56]._part_cd = 0.02f;
    for (int k = 56; k < 95; ++k) acf._part[k]._part_specs_eq = 1;
    // A drag above zero makes the zeroing of the jet nacelles visible. The turboprop's nacelle is
    // then set to 0 to show that it is filled in from the fuselage, part 56, instead.
    for (int k = 77; k < 85; ++k) acf._part[k]._part_cd = 0.5f;
    acf._part[78]._part_cd = 0;
    // Just under the limit, so the body takes the fuselage's 0.02. The next body has exactly 0.001
    // and keeps it: the comparison is strict.
    acf._part[57]._part_cd = 0.0009f;
    acf._part[58]._part_cd = 0.001f;
    acf._part[59]._part_specs_eq = 0;
    // Fairing 85 belongs to this leg. Without gear on the leg the pass would take the fairing
    // away, and its drag would not be filled in.
    acf._gear[0]._gear_type = 2;

    acf.acf_update_derived();

    EXPECT_FLOAT_EQ(acf._part[57]._part_cd, 0.02f);
    EXPECT_FLOAT_EQ(acf._part[58]._part_cd, 0.001f);
    EXPECT_FLOAT_EQ(acf._part[59]._part_cd, 0);      // not present
    EXPECT_FLOAT_EQ(acf._part[85]._part_cd, 0.02f);  // fairing of leg 1
    EXPECT_FLOAT_EQ(acf._part[78]._part_cd, 0.02f);  // turboprop nacelle
    // Every jet nacelle has no drag of its own, the eighth included.
    for (int k : {77, 79, 80, 81, 82, 83, 84}) EXPECT_EQ(acf._part[k]._part_cd, 0) << k;
}

TEST_F(AcfDerived, GearIsShownExtendedAndTheSteeringLegIsChosen)
{
    acf_gear& g = acf._gear[3];
    g._gear_type = 2;
    g._gear_x = 2;
    g._gear_y = -1;
    g._gear_z = 4;
    g._leg_len = 3;
    g._strut_comp = 1;
    g._stat_def = 0.25f;
    g._latE = 90;
    g._lonE = 0;
    // The present angles and the extension ratio start away from the extended state, so the values
    // read back can only have been written by the pass.
    g._latN = 10;
    g._lonN = 40;
    g._dep_rat = 0;
    acf.acf_update_derived();
    EXPECT_EQ(g._latN, 90);
    EXPECT_EQ(g._lonN, 0);
    EXPECT_EQ(g._dep_rat, 1);
    // Leg 3 has fairing 88. Swung out by 90 degrees, the leg adds its whole length sideways: 2 + 3
    // = 5, with no part of the strut's travel taken off. Downward it adds nothing, so y is the
    // root's -1 plus the static deflection of 0.25. A tolerance is used because the cosine of 90
    // degrees is not exactly zero in floating point.
    EXPECT_NEAR(acf._part[88]._part_x, 5, 1e-5);
    EXPECT_NEAR(acf._part[88]._part_y, -1 + 0.25f, 1e-5);
    EXPECT_NEAR(acf._part[88]._part_z, 4, 1e-5);
    EXPECT_EQ(acf._gear_EQ, 1);

    struct leg {
        int index, type;
        float steer_lo, steer_hi, z;
    };
    struct row {
        const char* name;
        std::vector<leg> legs;
        int expected;
    };
    // A leg is a candidate with gear type 2 and either steering angle above 0.01. Of the
    // candidates the one farthest from the datum fore or aft wins: 12 beats 10, and at 10 against
    // 10 the lower index stays. A candidate at distance 0 does not count. The result is 0 when
    // nothing qualifies, which is also the index of the first leg.
    const row rows[] = {
        {"nose and tail at equal distance: the lower leg", {{3, 2, 30, 0, -10}, {5, 2, 0, 10, 10}}, 3},
        {"the farther leg", {{3, 2, 30, 0, -10}, {5, 2, 0, 10, 12}}, 5},
        {"skids do not steer", {{3, 1, 30, 0, -10}, {6, 2, 30, 0, 2}}, 6},
        {"legs that cannot turn", {{3, 2, 0.01f, 0.01f, -10}, {6, 2, 0.02f, 0, 2}}, 6},
        {"none steers", {{3, 2, 0, 0, -10}}, 0},
        {"only at the datum", {{4, 2, 30, 30, 0}}, 0},
        {"leg without gear", {{4, 0, 30, 30, -8}}, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The legs are emptied one by one and the rest of the record is kept, since the choice is
        // tested on leg data alone.
        for (acf_gear& l : acf._gear) l = acf_gear();
        for (const leg& l : r.legs) {
            acf._gear[l.index]._gear_type = l.type;
            acf._gear[l.index]._steerdeg_lospeed = l.steer_lo;
            acf._gear[l.index]._steerdeg_hispeed = l.steer_hi;
            acf._gear[l.index]._gear_z = l.z;
        }
        // A stale index that no row expects, so the rows ending in 0 prove that the pass writes
        // the result even when it finds no leg.
        acf._gear_steer_EN = 9;
        acf.acf_update_derived();
        EXPECT_EQ(acf._gear_steer_EN, r.expected);
    }
    for (acf_gear& l : acf._gear) l = acf_gear();
    acf.acf_update_derived();
    EXPECT_EQ(acf._gear_EQ, 0);
}

TEST_F(AcfDerived, EquipmentFlagsFromWingsAndRotors)
{
    struct row {
        const char* name;
        std::function<void(AcfDerived&)> setup;
        int flap, slat, sbrk;
    };
    const row rows[] = {
        {"clean wing", [](AcfDerived&) {}, 0, 0, 0},
        {"flap", [](AcfDerived& t) { t.acf._wing[9]._flap2[1] = 1; }, 1, 0, 0},
        {"aileron drooping with the flaps",
         [](AcfDerived& t) {
             t.acf._wing[9]._ailn1[2] = 1;
             // Ailerons count as flaps once their droop is above 0.01: 0.02 sets the flag, and
             // exactly 0.01 in the next row does not.
             t.acf._ailn1_flaps = 0.02f;
         },
         1, 0, 0},
        {"aileron barely drooping",
         [](AcfDerived& t) {
             t.acf._wing[9]._ailn2[2] = 1;
             t.acf._ailn2_flaps = 0.01f;
         },
         0, 0, 0},
        {"slat", [](AcfDerived& t) { t.acf._wing[9]._slat2[0] = 1; }, 0, 1, 0},
        {"wing speed brake", [](AcfDerived& t) { t.acf._wing[9]._sbrk1[2] = 1; }, 0, 0, 1},
        {"speed-brake panel", [](AcfDerived& t) { t.acf._sbrk[3]._type = 1; }, 0, 0, 1},
        {"flap on a wing that does not exist", [](AcfDerived& t) { t.acf._wing[22]._flap1[0] = 1; }, 0, 0, 0},
        {"flap on a propeller", [](AcfDerived& t) {
             // Propellers have wing slots as well. A flap marked on one must not count, even
             // though the propeller count covers it.
             t.acf._wing[2]._flap1[0] = 1;
             t.acf._num_prop = 4;
         },
         0, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        acf.acf_reset_new(0);
        // Right wing 1 exists with three elements in each row, so an element marked on it counts,
        // and the clean row shows that a wing alone sets no flag.
        shape(9, 10, 4, 2, 3);
        // All three flags start as 1, so an expected 0 means that the pass cleared the flag and
        // did not merely leave it.
        acf._flap_EQ = acf._slat_EQ = acf._sbrk_EQ = 1;
        r.setup(*this);
        acf.acf_update_derived();
        EXPECT_EQ(acf._flap_EQ, r.flap);
        EXPECT_EQ(acf._slat_EQ, r.slat);
        EXPECT_EQ(acf._sbrk_EQ, r.sbrk);
    }

    // Reversed controls when the centre of gravity is behind the surface.
    acf.acf_reset_new(0);
    shape(17, 6, 4, 2, 3);
    acf._wing[17]._delta_fac = 1;
    acf._part[17]._part_z = 10;
    // The limit is the part's z plus half the root chord, and the centre of gravity at 12.5 lies
    // behind it. At exactly 12 further down the controls are not reversed, so the comparison is
    // strict, and the flag set by the first pass has to be cleared again.
    acf._cgZ = 12.5f;  // 10 + 4 * 0.5 = 12
    acf.acf_update_derived();
    EXPECT_EQ(acf._wing[17]._rev_con, 1);
    EXPECT_EQ(acf._wing[16]._rev_con, 1);  // the mirrored half
    acf._cgZ = 12;
    acf.acf_update_derived();
    EXPECT_EQ(acf._wing[17]._rev_con, 0);

    // Rotors: the last main rotor is the collective one.
    acf.acf_reset_new(0);
    // A free turbine keeps the four propellers counted. Types 3 and 5 are main and tail rotors:
    // the main rotors at 0 and 2 leave 2 as the collective index, and the one at index 4 must not
    // replace it.
    acf._num_engn = 1;
    acf._engn[0]._type = TRB_FRE;
    acf._num_prop = 4;
    acf._prop[0]._prop_type = 3;
    acf._prop[1]._prop_type = 5;
    acf._prop[2]._prop_type = 3;
    acf._prop[4]._prop_type = 3;  // beyond the propeller count
    acf.acf_update_derived();
    EXPECT_EQ(acf._tailrotor_EQ, 1);
    EXPECT_EQ(acf._collective_EQ, 1);
    EXPECT_EQ(acf._collective_en, 2);
    acf._prop[0]._prop_type = acf._prop[1]._prop_type = acf._prop[2]._prop_type = 1;
    acf.acf_update_derived();
    EXPECT_EQ(acf._tailrotor_EQ, 0);
    EXPECT_EQ(acf._collective_EQ, 0);
    // 0 is also the index of propeller 1, so it has meaning only together with _collective_EQ.
    EXPECT_EQ(acf._collective_en, 0);
}

TEST_F(AcfDerived, PanelInstrumentsFreeEmptySlotsAndSetFlags)
{
    acf.panel_insts.clear();
    add_inst(50, 0);                                         // 0: no size: freed
    add_inst(889, 0);                                        // 1: a group keeps its slot
    // NaN compares false with any number, so a plain test for a size of zero or less would let
    // this slot through and set the avionics flag.
    add_inst(26, std::numeric_limits<float>::quiet_NaN());   // 2: freed, sets nothing
    add_inst(27, std::numeric_limits<float>::infinity());    // 3: freed
    add_inst(-1, 0);                                         // 4: already free
    add_inst(270, 1);
    add_inst(17, 0.5f);
    add_inst(736, 1);
    add_inst(77, 1);
    add_inst(175, 1);
    // Types 163 and 164 are both throttles, and the centre is the mean of their positions, (100 +
    // 200) / 2 = 150. The single instrument of type 171 gives its own position, and a centre
    // without instruments is 0.
    add_inst(163, 1, 100);
    add_inst(164, 1, 200);
    add_inst(171, 1, -30);
    // These four begin as 1 to separate two kinds of flag: those cleared and worked out anew in
    // the pass, and those that the pass only sets.
    acf._avionics_EQ = 1;
    acf._has_GLASS_hsi = 1;
    acf._fbrk_on_td_EQ = 1;
    acf._has_APU_switch = 1;

    acf.acf_update_derived();

    // A slot is freed by its type becoming -1 and is not erased, so the slots after it keep their
    // indices.
    EXPECT_EQ(acf.panel_insts[0].type, -1);
    EXPECT_EQ(acf.panel_insts[1].type, 889);
    EXPECT_EQ(acf.panel_insts[2].type, -1);
    EXPECT_EQ(acf.panel_insts[3].type, -1);
    EXPECT_EQ(acf.panel_insts[5].type, 270);
    EXPECT_EQ(acf._has_hsi, 1);
    EXPECT_EQ(acf._has_DC_fd, 1);
    EXPECT_EQ(acf._has_SC_fd, 0);
    EXPECT_EQ(acf._vario_type, 736);
    EXPECT_EQ(acf._has_a_fuel_sel, 1);
    EXPECT_EQ(acf._has_a_fuel_any, 1);
    EXPECT_EQ(acf._sbrk_on_td_EQ, 1);
    EXPECT_EQ(acf._avionics_EQ, 0);     // its instrument was freed
    EXPECT_EQ(acf._has_APU_switch, 0);  // cleared without an instrument
    // Only ever set here: kept as read without an instrument.
    EXPECT_EQ(acf._has_GLASS_hsi, 1);
    EXPECT_EQ(acf._fbrk_on_td_EQ, 1);
    EXPECT_FLOAT_EQ(acf._thro_x_ctr, 150);
    EXPECT_FLOAT_EQ(acf._cowl_x_ctr, -30);
    EXPECT_FLOAT_EQ(acf._prop_x_ctr, 0);

    // Each remaining kind of the table.
    struct row {
        int type;
        // The flags are named by pointers to members, so one loop can check a different member for
        // each type. A null flag2 means that the type sets a single flag.
        int acf_struct::*flag;
        int acf_struct::*flag2;
    };
    const row rows[] = {
        {676, &acf_struct::_has_hsi, nullptr},
        {280, &acf_struct::_has_hsi, &acf_struct::_has_GLASS_hsi},
        {593, &acf_struct::_has_hsi, &acf_struct::_has_GLASS_hsi},
        {685, &acf_struct::_has_hsi, &acf_struct::_has_GLASS_hsi},
        {16, &acf_struct::_has_SC_fd, nullptr},
        {66, &acf_struct::_has_clutch_switch, nullptr},
        {68, &acf_struct::_has_pre_rotate, nullptr},
        {42, &acf_struct::_has_yawdamp_but, nullptr},
        {884, &acf_struct::_has_crossfeed_but, nullptr},
        {39, &acf_struct::_has_APU_switch, nullptr},
        {486, &acf_struct::_has_full_bleed_air, nullptr},
        {31, &acf_struct::_has_elec_hyd_switch, nullptr},
        {75, &acf_struct::_has_a_fuel_sel, &acf_struct::_has_a_fuel_any},
        {79, &acf_struct::_has_a_fuel_any, nullptr},
        {76, &acf_struct::_has_a_fuel_sel, nullptr},
        {78, &acf_struct::_has_a_fuel_sel, nullptr},
        {26, &acf_struct::_avionics_EQ, nullptr},
        {28, &acf_struct::_fbrk_on_td_EQ, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.type);
        acf.acf_reset_new(0);
        // Only the type is written. The row relies on the reset having put back the slots cleared
        // above, with a size in slot 0 that does not get it freed.
        acf.panel_insts[0].type = r.type;
        acf.acf_update_derived();
        EXPECT_EQ(acf.*(r.flag), 1);
        if (r.flag2) {
            EXPECT_EQ(acf.*(r.flag2), 1);
        }
        // Types 76 and 78 offer a fuel selector without the setting for any tank, unlike 75 and
        // 77, which set both flags.
        if (r.type == 76 || r.type == 78) {
            EXPECT_EQ(acf._has_a_fuel_any, 0);
        }
        if (r.type == 676) {
            EXPECT_EQ(acf._has_GLASS_hsi, 0);
        }
        EXPECT_EQ(acf._vario_type, -1);
    }
}

TEST_F(AcfDerived, MinimumsAndDefaults)
{
    struct row {
        const char* name;
        float acf_struct::*member;
        float in, out;
    };
    // The rows mix two treatments. Some members are clamped to the nearer bound, as _roll_co from
    // 2 to 1; others get a default when out of range, as the battery from 0.005 to 1000 or spoiler
    // angles of 100 and more, which become 0. A truck separation of 0 is replaced but -1 is kept,
    // and -0.4 for _auto_psi_for_dir_change becomes 180 while -0.5 stays, so neither of these is a
    // plain lower limit.
    const row rows[] = {
        {"_battery_watt_hr_max", &acf_struct::_battery_watt_hr_max, 0.005f, 1000},
        {"_battery_watt_hr_max", &acf_struct::_battery_watt_hr_max, 0.02f, 0.02f},
        {"_truck_lat_sep", &acf_struct::_truck_lat_sep, 0, 3},
        {"_truck_lat_sep", &acf_struct::_truck_lat_sep, -1, -1},
        {"_truck_lon_sep", &acf_struct::_truck_lon_sep, 0, 3},
        {"_flap_deftime", &acf_struct::_flap_deftime, 0, 0.01f},
        {"_roll_co", &acf_struct::_roll_co, 2, 1},
        {"_brake_co", &acf_struct::_brake_co, -1, 0},
        {"_brake_co", &acf_struct::_brake_co, 0.5f, 0.5f},
        {"_rudd_trim_time", &acf_struct::_rudd_trim_time, 0, 0.01f},
        {"_ailn_trim_time", &acf_struct::_ailn_trim_time, -4, 0.01f},
        {"_elev_trim_time", &acf_struct::_elev_trim_time, 3, 3},
        {"_fuel_intro_time_jet", &acf_struct::_fuel_intro_time_jet, 0, 0.1f},
        {"_fuel_intro_time_prop", &acf_struct::_fuel_intro_time_prop, 500, 99.9f},
        {"_throt_time_jet", &acf_struct::_throt_time_jet, 5, 5},
        {"_throt_time_prop", &acf_struct::_throt_time_prop, 0, 0.1f},
        {"_thrust_rev_dep_time", &acf_struct::_thrust_rev_dep_time, 100, 99.9f},
        {"_water_scoop_dep_time", &acf_struct::_water_scoop_dep_time, 0.05f, 0.1f},
        {"_water_drop_dep_time", &acf_struct::_water_drop_dep_time, 0, 0.1f},
        {"_spoi1_with_flit_sbrk", &acf_struct::_spoi1_with_flit_sbrk, 100, 0},
        {"_spoi2_with_flit_sbrk", &acf_struct::_spoi2_with_flit_sbrk, 99.9f, 99.9f},
        {"_spoi1_with_grnd_sbrk", &acf_struct::_spoi1_with_grnd_sbrk, 150, 0},
        {"_spoi2_with_grnd_sbrk", &acf_struct::_spoi2_with_grnd_sbrk, 40, 40},
        {"_speedbrake_ext_time", &acf_struct::_speedbrake_ext_time, 0.5f, 1},
        {"_speedbrake_ret_time", &acf_struct::_speedbrake_ret_time, 4, 4},
        {"_wiper_max_cycles_second", &acf_struct::_wiper_max_cycles_second, 0.05f, 2},
        {"_wiper_max_cycles_second", &acf_struct::_wiper_max_cycles_second, 0.1f, 0.1f},
        {"_gear_pumps", &acf_struct::_gear_pumps, 0, 1},
        {"_flap_pumps", &acf_struct::_flap_pumps, 3, 3},
        {"_Gpos", &acf_struct::_Gpos, 0.5f, 99999},
        {"_Vle_kts", &acf_struct::_Vle_kts, 0, 99999},
        {"_Vfe1_kts", &acf_struct::_Vfe1_kts, 150, 150},
        {"_max_oilT", &acf_struct::_max_oilT, 0, 1},
        {"_nom_oilP", &acf_struct::_nom_oilP, 0.5f, 1},
        {"_nom_fuelP", &acf_struct::_nom_fuelP, 30, 30},
        {"_trq_max_eng_nm_limit", &acf_struct::_trq_max_eng_nm_limit, 0, 0.1f},
        {"_auto_psi_for_dir_change", &acf_struct::_auto_psi_for_dir_change, -0.4f, 180},
        {"_auto_psi_for_dir_change", &acf_struct::_auto_psi_for_dir_change, -0.5f, -0.5f},
        {"_ott_roll_rate", &acf_struct::_ott_roll_rate, 0, 6},
        {"_ott_roll_response", &acf_struct::_ott_roll_response, 0.005f, 10},
        {"_ott_pitch_rate", &acf_struct::_ott_pitch_rate, 0, 2},
        {"_ott_pitch_response", &acf_struct::_ott_pitch_response, 0, 3},
        {"_ott_pitch_response", &acf_struct::_ott_pitch_response, 0.5f, 0.5f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.name << " " << r.in);
        // Each row needs a whole new record, because a member may be raised by another one that an
        // earlier row had changed.
        acf.acf_reset_new(0);
        acf._custom_autopilot = 1;  // keep the autopilot as given
        acf.*(r.member) = r.in;
        acf.acf_update_derived();
        EXPECT_FLOAT_EQ(acf.*(r.member), r.out);
    }

    acf.acf_reset_new(0);
    acf._flap_detents = -2;
    acf.acf_update_derived();
    EXPECT_EQ(acf._flap_detents, 1);
    EXPECT_EQ(acf._new_plot_AV3D_cock[1], 1);
    EXPECT_EQ(acf._new_plot_outer_acf[4], 1);
    EXPECT_EQ(acf._new_plot_AV3D_cock[0], 0);

    // Ground spoilers and speed brakes reach at least their flight setting.
    acf.acf_reset_new(0);
    // The ground setting is the larger of the two: 0.2 is raised to the flight setting of 0.6,
    // while the second pair keeps 0.9 over 0.1.
    acf._sbrk1_up_flit = 0.6f;
    acf._sbrk1_up_grnd = 0.2f;
    acf._sbrk2_up_flit = 0.1f;
    acf._sbrk2_up_grnd = 0.9f;
    acf._spoi2_with_flit_sbrk = 30;
    acf._spoi2_with_grnd_sbrk = 200;  // too large: 0, then the flight setting
    acf.acf_update_derived();
    EXPECT_FLOAT_EQ(acf._sbrk1_up_grnd, 0.6f);
    EXPECT_FLOAT_EQ(acf._sbrk2_up_grnd, 0.9f);
    // The order matters: the 200 is thrown out first and the 0 is then raised to 30. Taking the
    // larger value first would pick 200, and dropping that afterwards would end at 0.
    EXPECT_FLOAT_EQ(acf._spoi2_with_grnd_sbrk, 30);

    // Light colours.
    acf.acf_reset_new(0);
    // A colour is judged as a whole. With no component above the threshold all three are replaced,
    // but a single 0.5 keeps the front light as it is, including its zeros.
    acf._rgb_lite_side[0] = 0.005f;
    acf._rgb_lite_front[2] = 0.5f;
    acf.acf_update_derived();
    EXPECT_FLOAT_EQ(acf._rgb_lite_side[0], 0.8f);
    EXPECT_FLOAT_EQ(acf._rgb_lite_side[1], 0.2f);
    EXPECT_FLOAT_EQ(acf._rgb_lite_side[2], 0.2f);
    EXPECT_FLOAT_EQ(acf._rgb_lite_front[0], 0);
    EXPECT_FLOAT_EQ(acf._rgb_lite_front[2], 0.5f);
}

TEST_F(AcfDerived, ElectricalAndGaugeDefaults)
{
    acf._nom_fuelP = 25;
    // Too small to be a real setting, so the nominal fuel pressure of 25 takes its place; the 0.02
    // tried at the end is kept.
    acf._elec_fuelP = 0.005f;
    acf._nom_bat_volt = 24;
    // A generator must give more than the battery: 14 against 24 becomes 24 + 0.5. The 28 in the
    // second pass is already above that and stays.
    acf._nom_gen_volt = 14;
    acf._num_generators = 3;
    acf._max_gen_amp0 = 60;
    // Of the three generators only this one has a rating of its own. The other two take the common
    // 60, and the entry at index 3 is beyond the count and keeps its 0.
    acf._max_gen_amp_per_gen[1] = 40;
    acf._max_gen_amp_per_gen[3] = 0;
    // A gauge in use must reach its red line, so 1000 becomes 1500 here. Gauge 24 serves two red
    // lines, 80 and 120, and takes the higher, while gauge 27 already reads to 50 and is not
    // brought down to 40.
    acf._cus_rnd_use[12] = 1;
    acf._cus_rnd_hi_val[12] = 1000;
    acf._red_hi_EGT = 1500;
    acf._cus_rnd_use[24] = 1;
    acf._red_hi_gen_amp = 80;
    acf._red_hi_bat_amp = 120;
    acf._cus_rnd_use[27] = 1;
    acf._cus_rnd_hi_val[27] = 50;
    acf._red_hi_fuelP = 40;
    acf._cus_rnd_hi_val[13] = 10;  // not in use
    acf._red_hi_CHT = 500;

    acf.acf_update_derived();

    EXPECT_FLOAT_EQ(acf._elec_fuelP, 25);
    EXPECT_FLOAT_EQ(acf._nom_gen_volt, 24.5f);
    EXPECT_FLOAT_EQ(acf._max_gen_amp_per_gen[0], 60);
    EXPECT_FLOAT_EQ(acf._max_gen_amp_per_gen[1], 40);
    EXPECT_FLOAT_EQ(acf._max_gen_amp_per_gen[2], 60);
    EXPECT_FLOAT_EQ(acf._max_gen_amp_per_gen[3], 0);
    EXPECT_FLOAT_EQ(acf._cus_rnd_hi_val[12], 1500);
    EXPECT_FLOAT_EQ(acf._cus_rnd_hi_val[24], 120);
    EXPECT_FLOAT_EQ(acf._cus_rnd_hi_val[27], 50);
    EXPECT_FLOAT_EQ(acf._cus_rnd_hi_val[13], 10);

    acf._elec_fuelP = 0.02f;
    acf._nom_gen_volt = 28;
    acf.acf_update_derived();
    EXPECT_FLOAT_EQ(acf._elec_fuelP, 0.02f);
    EXPECT_FLOAT_EQ(acf._nom_gen_volt, 28);
}

TEST_F(AcfDerived, HydraulicsNeedAPump)
{
    struct row {
        const char* name;
        std::function<void(acf_struct&)> pumps;
        int kept;
        float max_p;
    };
    // A pump counts toward keeping the systems if its engine or propeller is within the count. The
    // pressure is 1.25 times the highest rating among the contributing pumps, 1.25 * 3000 = 3750
    // in the last row, and 1 when none contributes. A pump on engine 2 alone keeps the systems but
    // leaves the pressure at 1.
    const row rows[] = {
        {"no pump", [](acf_struct&) {}, 0, 1},
        {"electric pump", [](acf_struct& a) { a._hyd_ele_pump_0123 = 1; }, 1, 1.25f * 2000},
        {"ram-air turbine", [](acf_struct& a) { a._hyd_rat_pump_0123 = 2; }, 1, 1.25f * 1000},
        {"pump on engine 2", [](acf_struct& a) { a._hyd_engn_pump_0123[1] = 1; }, 1, 1},
        {"pump on engine 1", [](acf_struct& a) { a._hyd_engn_pump_0123[0] = 1; }, 1, 1.25f * 3000},
        {"pump on a missing engine", [](acf_struct& a) { a._hyd_engn_pump_0123[2] = 1; }, 0, 1},
        {"pump on propeller 1", [](acf_struct& a) { a._hyd_prop_pump_0123[0] = 1; }, 1, 1.25f * 500},
        {"pump on a missing propeller", [](acf_struct& a) { a._hyd_prop_pump_0123[5] = 1; }, 0, 1},
        {"every pump", [](acf_struct& a) {
             a._hyd_ele_pump_0123 = a._hyd_rat_pump_0123 = a._hyd_engn_pump_0123[0] = a._hyd_prop_pump_0123[0] = 1;
         },
         1, 1.25f * 3000},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        acf.acf_reset_new(0);
        acf._num_engn = 2;
        acf._engn[0]._type = acf._engn[1]._type = RCP_INJ;
        acf._num_prop = 2;
        acf._hyd_max_p_ele = 2000;
        acf._hyd_max_p_RAT = 1000;
        acf._hyd_max_p_eng = 3000;
        acf._hyd_max_p_rot = 500;
        // Each system starts as fitted, so a row without a usable pump has to show all five being
        // removed.
        acf._hyd_flightcons = acf._hyd_nw_steer = acf._hyd_flaps = acf._hyd_gear = acf._hyd_brakes = 1;
        r.pumps(acf);
        acf.acf_update_derived();
        for (int v : {acf._hyd_flightcons, acf._hyd_nw_steer, acf._hyd_flaps, acf._hyd_gear, acf._hyd_brakes})
            EXPECT_EQ(v, r.kept);
        EXPECT_FLOAT_EQ(acf._hyd_max_p, r.max_p);
    }
}

// Members each within a float's range make derived values within it too:
// what a float's sum or product of them would carry past the largest float
// is reckoned in double and held there, so no derived value is infinite and
// a save writes it as it stands, without a word in the log.
TEST_F(AcfDerived, ExtremeMembersMakeNoInfiniteDerivedValue)
{
    const float most = std::numeric_limits<float>::max();
    // The setters write members that are finite themselves; derived then picks out the one result
    // whose arithmetic would leave a float's range on the way.
    struct row {
        const char* name;
        std::function<void(AcfDerived&)> set;
        std::function<float(acf_struct&)> derived;
        float expected;
        const char* key;  // the derived value's key in the file
    };
    const row rows[] = {
        {"the pressure of a pump of 3e38",
         [](AcfDerived& t) {
             t.acf._hyd_ele_pump_0123 = 1;
             // 1.25 * 3e38 is 3.75e38, above the largest float of about 3.4e38, so the result is
             // held at that limit.
             t.acf._hyd_max_p_ele = 3e38f;
         },
         [](acf_struct& a) { return a._hyd_max_p; }, most, "_hyd_max_p"},
        {"the pressure of an engine's pump of the largest float",
         [most](AcfDerived& t) {
             t.acf._num_engn = 1;
             t.acf._engn[0]._type = RCP_INJ;
             t.acf._hyd_engn_pump_0123[0] = 1;
             t.acf._hyd_max_p_eng = -most;
             t.acf._hyd_max_p_rot = most;
             t.acf._hyd_prop_pump_0123[0] = 1;
         },
         [](acf_struct& a) { return a._hyd_max_p; }, most, "_hyd_max_p"},
        {"a rib's chord halfway between chords of 3e38 and -3e38",
         [](AcfDerived& t) {
             // Halfway between the two chords is 0, but their difference of 6e38 does not fit in a
             // float. Reckoned in float, the rib would come out infinite.
             t.shape(21, 5, 3e38f, -3e38f, 2);
             t.acf._wing[21]._c_rat_for_RIB[1] = 1;
         },
         [](acf_struct& a) { return a._wing[21]._chord_for_RIB[1]; }, 0.0f, "_wing/21/_chord_for_RIB/1"},
        {"a rib's chord of a ratio of 3e38",
         [](AcfDerived& t) {
             t.shape(21, 5, 4, 4, 2);
             t.acf._wing[21]._c_rat_for_RIB[1] = 3e38f;
         },
         [](acf_struct& a) { return a._wing[21]._chord_for_RIB[1]; }, most, "_wing/21/_chord_for_RIB/1"},
        {"a pylon placed from positions of 3e38 either side",
         [](AcfDerived& t) {
             t.acf._num_engn = 2;
             t.acf._engn[0]._type = t.acf._engn[1]._type = TRB_FRE;
             t.acf._num_prop = 2;
             t.place(0, 3e38f, 0, 0);
             t.place(1, 3e38f, 0, 0);
             t.shape(40, 1, 1, 1, 1);
             // The pylon's offset from propeller 1 is -6e38, which no float holds, yet added to
             // propeller 2's 3e38 it gives -3e38 again. This holds only if the step in between
             // keeps its range. Both propellers are on the same side, so nothing is mirrored.
             t.place(40, -3e38f, 0, 0);
             t.acf._part[40]._part_specs_eq = t.acf._part[41]._part_specs_eq = 1;
         },
         [](acf_struct& a) { return a._part[41]._part_x; }, -3e38f, "_part/41/_part_x"},
        {"the centre of two throttles at 3e38",
         [](AcfDerived& t) {
             // The mean is 3e38 itself, but the sum it is taken from is 6e38.
             t.add_inst(163, 1, 3e38f);
             t.add_inst(164, 1, 3e38f);
         },
         [](acf_struct& a) { return a._thro_x_ctr; }, 3e38f, "_thro_x_ctr"},
        {"a fairing at a tire and a deflection of 3e38",
         [](AcfDerived& t) {
             acf_gear& g = t.acf._gear[2];
             g._gear_type = 2;
             g._gear_y = 3e38f;
             // With no leg length the angles play no part, and y is the plain sum of 3e38 and
             // 3e38, held at the largest float. Fairing 87 belongs to this leg, 85 + 2.
             g._leg_len = 0;
             g._stat_def = 3e38f;
         },
         [](acf_struct& a) { return a._part[87]._part_y; }, most, "_part/87/_part_y"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        acf.acf_reset_new(0);
        acf.panel_insts.clear();
        r.set(*this);
        acf.acf_update_derived();
        // Compared exactly and not within a tolerance: the results are either held at the limit or
        // come back to a value that a float holds.
        EXPECT_EQ(r.derived(acf), r.expected);
        // The capture has to exist before the record is described, so that whatever the writing
        // logs ends up in it.
        log_capture log;
        prop_set w(prop_set_write);
        w.to_file = true;
        acf_describe(acf, w);
        // Looks for the derived member's own key followed by " is", so messages about the extreme
        // inputs do not fail the row.
        EXPECT_EQ(log.text().find(std::string(r.key) + " is"), std::string::npos) << log.text();
    }
}

TEST_F(AcfDerived, AutopilotGovernorAndFuelDefaults)
{
    acf._m_max = 4000;
    acf.acf_update_derived();
    // Running the two default routines on a copy of the finished record must give what the pass
    // gave. This ties the pass to those routines without repeating their figures here.
    acf_struct expect = acf;
    expect.acf_default_autopilot();
    expect.acf_default_governor();
    EXPECT_FLOAT_EQ(acf._ott_roll_rate, expect._ott_roll_rate);
    EXPECT_FLOAT_EQ(acf._ott_gls_sec_into_future, expect._ott_gls_sec_into_future);
    EXPECT_FLOAT_EQ(acf._govnr_dot, 0.01f);

    // Custom settings are kept.
    acf._custom_autopilot = acf._custom_govnr = 1;
    // Values the defaults would not give, so that finding them again shows the custom flags kept
    // both routines from writing.
    acf._ott_gls_sec_into_future = 77;
    acf._govnr_dot = 0.5f;
    acf.acf_update_derived();
    EXPECT_FLOAT_EQ(acf._ott_gls_sec_into_future, 77);
    EXPECT_FLOAT_EQ(acf._govnr_dot, 0.5f);

    struct row {
        const char* name;
        int kind;
        float acf_struct::*sfc;
        float sfc_value;
        float acf_struct::*alt_hi;
        float alt_hi_value;
    };
    // Piston and turbine engines fill the _PRP figures and jets the _JET ones. Rockets have a
    // figure of their own and an upper altitude of 0, and an electric engine burns nothing, so its
    // zeros are the expected result and not gaps.
    const row rows[] = {
        {"carburettor piston", RCP_CRB, &acf_struct::_SFC_full_hi_PRP, 0.44f, &acf_struct::_SFC_alt_hi_PRP, 10000},
        {"free turbine", TRB_FRE, &acf_struct::_SFC_half_lo_PRP, 0.7f, &acf_struct::_SFC_alt_hi_PRP, 10000},
        {"high-bypass jet", JET_HIB, &acf_struct::_SFC_full_lo_JET, 0.55f, &acf_struct::_SFC_alt_hi_JET, 35000},
        {"rocket", ROC, &acf_struct::_SFC_ROC, 9.97f, &acf_struct::_SFC_alt_hi_JET, 0},
        {"tip rocket", TIP, &acf_struct::_SFC_ROC, 13.5f, &acf_struct::_SFC_alt_hi_PRP, 0},
        {"electric", ELE, &acf_struct::_SFC_half_lo_PRP, 0, &acf_struct::_SFC_alt_hi_PRP, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        acf.acf_reset_new(0);
        acf._num_engn = 1;
        acf._engn[0]._type = r.kind;
        // A lower altitude without consumption figures is an incomplete set, so the pass has to
        // supply the engine kind's defaults.
        acf._SFC_alt_lo_PRP = acf._SFC_alt_lo_JET = 500;
        acf.acf_update_derived();
        EXPECT_FLOAT_EQ(acf.*(r.sfc), r.sfc_value);
        EXPECT_FLOAT_EQ(acf.*(r.alt_hi), r.alt_hi_value);
    }
    // Figures that are all there are kept; an engine beyond the count is not asked.
    acf.acf_reset_new(0);
    acf._num_engn = 1;
    acf._engn[0]._type = JET_LOB;
    // If this piston were looked at, its missing figures would be filled in; the zero in
    // _SFC_full_hi_PRP at the end shows that it was not.
    acf._engn[1]._type = RCP_CRB;
    acf._SFC_half_lo_JET = acf._SFC_full_lo_JET = acf._SFC_half_hi_JET = acf._SFC_full_hi_JET = 0.3f;
    acf._SFC_alt_hi_JET = 20000;
    acf.acf_update_derived();
    EXPECT_FLOAT_EQ(acf._SFC_full_hi_JET, 0.3f);
    EXPECT_FLOAT_EQ(acf._SFC_alt_hi_JET, 20000);
    EXPECT_FLOAT_EQ(acf._SFC_full_hi_PRP, 0);
}

// ---------------------------------------------------------------------------

TEST_F(AcfDerived, ASecondPassChangesNothing)
{
    struct row {
        const char* name;
        std::function<void(AcfDerived&)> build;
    };
    // The records are built so that one step's output is another step's input. A step that ran too
    // early would use an old value in the first pass and the new one in the second, and the two
    // snapshots would differ.
    const row rows[] = {
        {"new aircraft", [](AcfDerived&) {}},
        {"twin piston",
         [](AcfDerived& t) {
             acf_struct& a = t.acf;
             a._num_engn = 2;
             a._engn[0]._type = a._engn[1]._type = RCP_INJ;
             a._num_prop = 2;
             a._prop[0]._prop_type = a._prop[1]._prop_type = 1;
             t.place(0, -8, 0, -2);
             t.place(1, 8, 0, -2);
             t.shape(9, 15, 6, 3, 5);  // right wing 1; the left one is still empty
             t.place(9, 1.5f, -1, 2);
             a._wing[9]._ailn1[3] = a._wing[9]._ailn1[4] = 1;
             a._wing[9]._flap1[0] = a._wing[9]._flap1[1] = 1;
             a._wing[9]._slat1[1] = 1;
             a._wing[9]._c_rat_for_RIB[2] = 0.8f;
             a._wing[9]._afl_file_R0.name = "/NACA 2412.afl";
             t.shape(17, 6, 3, 2, 3);
             a._wing[17]._elev1[0] = a._wing[17]._elev1[1] = a._wing[17]._elev1[2] = 1;
             t.shape(18, 5, 4, 2, 0);  // no elements yet
             a._wing[18]._is_right_mult = 0;
             t.shape(20, 0.05f, 1, 1, 2);
             t.shape(40, 2, 1, 1, 2);
             t.place(40, -7.5f, -1, -1);
             // The first pass has to copy the shape from pylon 40 before it decides whether this
             // one exists; otherwise the pylon would appear only in the second pass.
             a._wing[41]._semilen_SEG = 0;  // switched on before it has a shape
             for (int k : {40, 41, 42, 48, 77, 78, 79, 56, 57, 85, 86, 88}) a._part[k]._part_specs_eq = 1;
             a._part[56]._part_cd = 0.02f;
             a._part[57]._part_cd = 0.0005f;
             a._gear[0]._gear_type = 2;
             a._gear[0]._steerdeg_lospeed = 30;
             a._gear[0]._gear_z = -8;
             a._gear[0]._latE = 5;
             a._gear[0]._lonE = 3;
             a._gear[0]._leg_len = 2;
             a._gear[0]._strut_comp = 0.5f;
             a._gear[0]._dep_rat = 0.3f;
             a._gear[1]._gear_type = a._gear[2]._gear_type = 2;
             a._gear[1]._gear_z = a._gear[2]._gear_z = 3;
             a._gear[1]._gear_x = -4;
             a._gear[2]._gear_x = 4;
             t.add_inst(270, 1);
             t.add_inst(163, 1, 100);
             t.add_inst(164, 1, 200);
             t.add_inst(50, 0);
             t.add_inst(889, 0);
             t.add_inst(26, std::numeric_limits<float>::quiet_NaN());
             t.add_inst(75, 1);
             a._flap_detents = 0;
             a._roll_co = 2;
             a._throt_time_jet = 500;
             // Both spoiler limits meet here: 150 is dropped to 0, and the ground setting of 20 is
             // compared with what is left of it, not with the 150.
             a._spoi1_with_flit_sbrk = 150;
             a._spoi1_with_grnd_sbrk = 20;
             a._Gpos = 0;
             a._nom_fuelP = 0;
             a._hyd_engn_pump_0123[0] = 1;
             a._hyd_max_p_eng = 3000;
             a._m_max = 3000;
             a._cus_rnd_use[12] = 1;
             a._red_hi_EGT = 1500;
             a._cus_rnd_hi_val[12] = 1000;
             a._num_generators = 2;
             a._max_gen_amp0 = 60;
             a._cgZ = 9;
         }},
        {"jet with lift fans",
         [](AcfDerived& t) {
             acf_struct& a = t.acf;
             a._num_engn = 2;
             a._engn[0]._type = a._engn[1]._type = JET_LOB;
             // The count drops from 3 to 1, the leading lift fan. Steps that depend on the count,
             // such as the helicopter flag, must see the 1 already in the first pass.
             a._num_prop = 3;
             a._prop[0]._prop_type = 6;
             a._prop[1]._prop_type = 3;  // a main rotor that the propeller count drops
             a._bypass_ratio = 1;
             t.shape(11, 12, 8, 2, 4);
             a._wing[11]._sbrk1[1] = 1;
             a._sbrk[2]._type = 1;
             for (int k : {40, 48, 77, 78, 84}) a._part[k]._part_specs_eq = 1;
             t.shape(40, 2, 1, 1, 2);
             t.shape(48, 2, 1, 1, 2);
             t.place(1, 9, 0, 0);
             a._part[77]._part_cd = 0.3f;
             a._engn[7]._type = JET_HIB;
             a._part[84]._part_cd = 0.3f;
             a._hyd_ele_pump_0123 = 1;
             a._hyd_max_p_ele = 2500;
             a._rgb_lite_front[1] = 0.001f;
         }},
        {"helicopter",
         [](AcfDerived& t) {
             acf_struct& a = t.acf;
             a._num_engn = 1;
             a._engn[0]._type = TRB_FRE;
             a._num_prop = 0;  // raised to one by the engine
             a._prop[0]._prop_type = 3;
             a._prop[1]._prop_type = 5;
             for (int leg : {0, 1}) {
                 a._gear[leg]._gear_type = 1;
                 a._gear[leg]._steerdeg_lospeed = 10;
                 a._gear[leg]._gear_z = 2;
             }
             a._part[85]._part_specs_eq = 1;
             // The right half, part 17, is empty here, so mirroring wipes out this shape; the
             // part's existence has to be decided after that.
             t.shape(16, 3, 1, 1, 2);  // a left stabiliser that the right one overwrites
             a._custom_autopilot = 1;
             a._auto_psi_for_dir_change = 0.2f;
         }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        acf.acf_reset_new(0);
        r.build(*this);
        acf.acf_update_derived();
        // Taken after the first pass and not before it: that pass is free to change the raw input,
        // and the second one must find nothing left to do.
        const auto first = snapshot(acf);
        acf.acf_update_derived();
        expect_same(first, snapshot(acf));
    }
}
