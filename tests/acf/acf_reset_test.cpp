/*
 * Checks what a reset, the default setters and the constructors leave in an aircraft record and in
 * its flight model. Most reset tests fill a slot through dirty, call acf_reset_new and look for
 * one of three outcomes: a value cleared, set to a default other than zero, or kept. The slots are
 * shared globals, so the AcfReset fixture renews them before each of its tests, and a test passes
 * a slot's own index to the reset. The autopilot, fuel and paint tests compare the setters with
 * tables of expected numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "support/test_support.h"

namespace {

class AcfReset : public ::testing::Test {
protected:
    // The slots outlive a test, so without this step the leftovers of one test would be the
    // starting state of the next.
    void SetUp() override { fresh_aircraft_slots(); }
};

// Fills a record with the traces of a previous aircraft.
void dirty(acf_struct& a)
{
    a.version = 1004;
    std::strcpy(a._tailnum, "N123");
    a._Vne_kts = 180;
    a._num_engn = 2;
    // The last elements of the long arrays, such as 532 of 533 and 182 of 183, reveal a clearing
    // that stops short.
    a._esys_amperage[532] = 4;
    a._esys_bus_bit_add[0] = 3;
    a._ann_triggers_warning[182] = 1;
    a._bouncer_pos_limit[13] = 2;
    a._tank_xyz[8][2] = 5;
    a._starter_torque_rat = 0.5f;
    // 3 and 0 differ from the defaults 10 and 1, so StructuralDefaults can tell that the reset
    // wrote them.
    a._otto_ah_source_type = 3;
    a._has_TCAS = 0;
    // These elements are indexed without a resize, so dirty needs a slot whose lists are already
    // filled.
    a._part[56]._part_specs_eq = 1;
    a._part[56]._geo_xyz[3][4][1] = 2;
    a._wing[9]._Croot = 6;
    a._wing[9]._afl_file_R0.name = "mine.afl";
    a._gear[2]._gear_type = 4;
    // The sizes differ from those after a reset in both directions: 30 points must shrink to 20,
    // and 3 engines must grow to 8.
    a._cgpt.resize(30);
    a._cgpt[0]._name = "pilot";
    a._engn.resize(3);
    a._wpna[0]._v10_att_file_stl = "bomb.wpn";
    a._wpna[0]._v10_att_part = 12;
    a.wpn_slots[24].weapon_kind = 3;
    a.wpn_slots[24].weapon_is_modified = 1;
    a._obja.resize(2);
    a._obja[0]._v10_att_file_stl = "a.obj";
    a._lite.push_back(acf_lite(lite_taxi, 1, 2, 3, 0, 100, 10));
    a._lite.push_back(acf_lite());
    a._lite.push_back(acf_lite());
    a._lite_equip._land_lite_off_on_retract_EQ = 1;
    a._lite_equip.old_tail_nav_lites = 1;
    a.acf_aux_points.resize(2);
    a.acf_aux_points[0].v[0] = 1;
    a.panel_insts.resize(5);
    // The comma keeps both steps in the loop body. The initialisation has to come first, or it
    // would overwrite the type.
    for (pnl_inst& p : a.panel_insts) pnl_inst_init(p), p.type = 12;
    a._panel_inst_3d = 3;
    // The path, the modified mark and the texts from here on are what a reset keeps;
    // KeepsPathMarkAndOwnedTexts looks for these same values.
    a.acf_path = "Aircraft/Test/test.acf";
    a.is_modified = 1;
    a._callsign = "Speedbird";
    a._part_descrip[56] = "body";
    a._ann_wav_file[9] = "gpws.wav";
}

}  // namespace

TEST_F(AcfReset, ListsHaveTheirResetSizes)
{
    acf_struct& a = acf_slots[2];
    dirty(a);
    a.acf_reset_new(2);
    EXPECT_EQ(a._cgpt.size(), 20u);
    EXPECT_EQ(a._engn.size(), 8u);
    EXPECT_EQ(a._prop.size(), 8u);
    EXPECT_EQ(a._wing.size(), 56u);
    EXPECT_EQ(a._part.size(), 95u);
    EXPECT_EQ(a._gear.size(), 10u);
    EXPECT_EQ(a.acf_aux_points.size(), 9u);
    EXPECT_EQ(a._door.size(), 20u);
    EXPECT_EQ(a._sbrk.size(), 4u);
    EXPECT_EQ(a._slid.size(), 24u);
    EXPECT_EQ(a._wpna.size(), 24u);
    // One more than the 24 attachments: the extra slot, index 24, is the weapon being edited.
    EXPECT_EQ(a.wpn_slots.size(), 25u);
    EXPECT_TRUE(a._obja.empty());
    EXPECT_TRUE(a._lite.empty());
    // The panel does not become empty: one free instrument stays, while _panel_inst_3d returns to
    // 0.
    ASSERT_EQ(a.panel_insts.size(), 1u);
    EXPECT_EQ(a._panel_inst_3d, 0);
}

TEST_F(AcfReset, NothingOfThePreviousAircraftSurvives)
{
    acf_struct& a = acf_slots[0];
    dirty(a);
    a.acf_reset_new(0);
    EXPECT_EQ(a.version, 0);
    EXPECT_STREQ(a._tailnum, "");
    EXPECT_EQ(a._Vne_kts, 0);
    EXPECT_EQ(a._num_engn, 0);
    EXPECT_EQ(a._esys_amperage[532], 0);
    EXPECT_EQ(a._esys_bus_bit_add[0], 0);
    EXPECT_EQ(a._ann_triggers_warning[182], 0);
    EXPECT_EQ(a._bouncer_pos_limit[13], 0);
    EXPECT_EQ(a._tank_xyz[8][2], 0);
    EXPECT_EQ(a._starter_torque_rat, 0);
    EXPECT_EQ(a._part[56]._part_specs_eq, 0);
    EXPECT_EQ(a._part[56]._geo_xyz[3][4][1], 0);
    EXPECT_EQ(a._wing[9]._Croot, 0);
    EXPECT_EQ(a._gear[2]._gear_type, 0);
    EXPECT_EQ(a._cgpt[0]._name, "");
    EXPECT_EQ(a.acf_aux_points[0].v[0], 0);
    EXPECT_EQ(a._lite_equip._land_lite_off_on_retract_EQ, 0);
    EXPECT_EQ(a._lite_equip.old_tail_nav_lites, 0);
    EXPECT_EQ(a.wpn_slots[24].weapon_kind, 0);
    EXPECT_EQ(a.wpn_slots[24].weapon_is_modified, 0);
    EXPECT_EQ(a.wpn_slots[24].weapon_present, 0);
    EXPECT_EQ(a.wpn_slots[24].weapon_obj.get(), nullptr);
    // An attachment does not reset to plain zeros. Part 0 exists, so -1 has to stand for no part.
    for (const acf_attach& w : a._wpna) {
        EXPECT_EQ(w._v10_att_file_stl, "");
        EXPECT_EQ(w._v10_att_part, -1);
        EXPECT_EQ(w._gear_attach_mode, attach_strut);
        EXPECT_EQ(w._v10_att_x_acf_prt_ref, 0);
    }
    // The instrument left over has type -1, a free slot, but its numbers are defaults and not all
    // zeros, such as size 1 and click radius 10.
    const pnl_inst& p = a.panel_insts[0];
    EXPECT_EQ(p.type, -1);
    EXPECT_EQ(p.size, 1);
    EXPECT_EQ(p.click_radius, 10);
    EXPECT_EQ(p.digits, 3);
    EXPECT_EQ(p.step1, 1);
    EXPECT_EQ(p.step2, 1);
    EXPECT_EQ(p.dataref_index, -1);
    EXPECT_EQ(p.show_greater_index, -1);
    EXPECT_STREQ(p.dataref, "");
}

TEST_F(AcfReset, KeepsPathMarkAndOwnedTexts)
{
    acf_struct& a = acf_slots[0];
    dirty(a);
    a.acf_reset_new(0);
    // The values are still those dirty wrote, so whoever reuses the slot for another aircraft has
    // to replace them after the reset.
    EXPECT_EQ(a.acf_path, "Aircraft/Test/test.acf");
    EXPECT_EQ(a.is_modified, 1);
    EXPECT_EQ(a._callsign, "Speedbird");
    EXPECT_EQ(a._part_descrip[56], "body");
    EXPECT_EQ(a._ann_wav_file[9], "gpws.wav");
}

TEST_F(AcfReset, StructuralDefaults)
{
    acf_struct& a = acf_slots[0];
    dirty(a);
    a.acf_reset_new(0);
    for (int w = 0; w < 56; ++w) {
        SCOPED_TRACE(w);
        const acf_wing& wing = a._wing[w];
        // Elements by wing index: 0 to 7 have 10, 8 to 15 have 6, 16 to 19 have 4, 20 to 39 have
        // none, and 40 to 55 have 2.
        int els = w < 8 ? 10 : w < 16 ? 6 : w < 20 ? 4 : w < 40 ? 0 : 2;
        EXPECT_EQ(wing._els, els);
        // Wings 18 and 19 and those from 40 on stand upright at 90 degrees; the others lie flat.
        EXPECT_EQ(wing._dihed_design, (w == 18 || w == 19 || w >= 40) ? 90.0f : 0.0f);
        for (float r : wing._c_rat_for_RIB) EXPECT_EQ(r, 1.0f);
        const char* afl = w < 8    ? "Clark-Y (good propeller).afl"
                          : w < 16 ? "NACA 2412 (popular).afl"
                                   : "NACA 0009 (symmetrical).afl";
        for (int k = 0; k < 4; ++k) {
            // afl_slot cannot be called on a const wing, hence the cast; the test only reads
            // through it. The reset gives each slot a name and leaves its airfoil pointer null.
            EXPECT_EQ(const_cast<acf_wing&>(wing).afl_slot(k).name, afl);
            EXPECT_EQ(const_cast<acf_wing&>(wing).afl_slot(k).afl, nullptr);
        }
        EXPECT_EQ(wing._is_right_mult, 0.0f);
    }
    for (float r : {a._ailn1_rat1, a._ailn1_rat2, a._ailn2_rat1, a._ailn2_rat2, a._elev1_rat1, a._elev1_rat2,
                    a._elev2_rat1, a._elev2_rat2, a._rudd1_rat1, a._rudd1_rat2, a._rudd2_rat1, a._rudd2_rat2,
                    a._spoi1_rat1, a._spoi1_rat2, a._spoi2_rat1, a._spoi2_rat2, a._yawbr_rat1, a._yawbr_rat2})
        EXPECT_EQ(r, 1.0f);
    // Only the ratios default to 1; this neighbouring member goes to 0.
    EXPECT_EQ(a._ailn1_v1, 0.0f);
    for (const acf_prop& p : a._prop) {
        EXPECT_EQ(p._prop_gear_rat, 1.0f);
        EXPECT_EQ(p._num_blades, 2.0f);
    }
    EXPECT_EQ(a._otto_ah_source_type, 10);
    EXPECT_EQ(a._otto_dg_source_type, 10);
    EXPECT_EQ(a._has_TCAS, 1);
    EXPECT_EQ(a._has_hsi, 0);
}

TEST_F(AcfReset, LinksTheSlotAndItsFlightModel)
{
    // Aircraft and flight model point at each other by slot index. The links are plain addresses
    // of slots, so anything that moves the slots in memory must set them again. Only slot 0
    // carries the edited mark.
    acf_slots[3].acf_reset_new(3);
    EXPECT_EQ(acf_slots[3].acf_flt, &flt_slots[3]);
    EXPECT_EQ(acf_slots[3].acf_slot, 3);
    EXPECT_EQ(acf_slots[3].is_edited_slot, 0);
    EXPECT_EQ(acf_slots[0].acf_flt, &flt_slots[0]);
    EXPECT_EQ(acf_slots[0].is_edited_slot, 1);
    EXPECT_EQ(flt_slots[0].flt_acf, &acf_slots[0]);
    EXPECT_EQ(flt_slots[0].is_edited_slot, 1);
    EXPECT_EQ(flt_slots[5].flt_acf, &acf_slots[5]);
    EXPECT_EQ(flt_slots[5].flt_slot, 5);
    EXPECT_EQ(flt_slots[5].is_edited_slot, 0);
}

TEST_F(AcfReset, FlightModelReset)
{
    // The engine record seen as its 141 words.
    auto words = [](flt_prop_state& r) { return reinterpret_cast<float*>(&r); };
    flt_struct& f = flt_slots[4];
    for (float& v : f.flt_bus_volts) v = 28;
    f.yoke_roll_ratio = 0.5f;
    f.bouncer_pos[13][2] = 1;
    f.slider_value[23] = 1;
    // 60 is more than the 56 records a reset leaves, so the list has to shrink as well as be
    // cleared.
    f.flt_wing_state.resize(60);
    f.flt_wing_state[10].defl_spoi2 = 1;
    f.flt_gear_state[9].gear_other_b[7] = 1;
    // Each engine gets its own value, 1 + e, so words kept from the wrong engine would show.
    for (int e = 0; e < 8; ++e)
        for (int w = 0; w < 141; ++w) words(f.flt_eng_state[e])[w] = 1.0f + e;
    words(f.flt_eng_state[2])[118] = 0;  // 119th word clear: the whole record goes
    // -0.0f equals 0 in a float comparison but has its sign bit set, so the reset has to look at
    // the bits of the word.
    words(f.flt_eng_state[5])[118] = -0.0f;  // a set bit counts as nonzero
    f.flt_reset(4);

    for (float v : f.flt_bus_volts) EXPECT_EQ(v, 0);
    EXPECT_EQ(f.yoke_roll_ratio, 0);
    EXPECT_EQ(f.bouncer_pos[13][2], 0);
    EXPECT_EQ(f.slider_value[23], 0);
    // ASSERT ends the test here on a wrong size, because the lines below index into these lists.
    ASSERT_EQ(f.flt_eng_state.size(), 8u);
    ASSERT_EQ(f.flt_wing_state.size(), 56u);
    ASSERT_EQ(f.flt_gear_state.size(), 10u);
    EXPECT_EQ(f.flt_wing_state[10].defl_spoi2, 0);
    EXPECT_EQ(f.flt_gear_state[9].gear_other_b[7], 0);
    for (int e = 0; e < 8; ++e) {
        SCOPED_TRACE(e);
        flt_prop_state& r = f.flt_eng_state[e];
        for (int w = 0; w < 118; ++w) ASSERT_EQ(words(r)[w], 0) << w;
        // Words 0 to 117 are cleared for each engine. The 23 words from 118 on stay if word 118
        // has a bit set: engine 2 loses them, while engine 5 keeps its 6.0.
        const bool keeps = e != 2;
        for (int w = 119; w < 141; ++w) ASSERT_EQ(words(r)[w], keeps ? 1.0f + e : 0.0f) << w;
        // Engine 5 is left to the sign check after the loop, since -0.0f == 0 would hold even if
        // the word had been cleared.
        if (e == 2) {
            EXPECT_EQ(words(r)[118], 0);
        } else if (e != 5) {
            EXPECT_EQ(words(r)[118], 1.0f + e);
        }
    }
    EXPECT_TRUE(std::signbit(words(f.flt_eng_state[5])[118]));
    // The kept words are the disc: disc_record.angle is the 136th word.
    EXPECT_EQ(f.flt_eng_state[3].disc_record.angle, 4.0f);
}

TEST(AcfDefaults, Autopilot)
{
    // h falls from 1 to 0.1 and l rises from 1 to 10 in a straight line while _m_max goes from 0
    // to 1000000; outside that range both hold their end values. Halfway, at 500000, h = 1 - 0.45
    // = 0.55 and l = 1 + 4.5 = 5.5.
    struct ap_case {
        float m_max;
        double h, l;
    } cases[] = {{0, 1, 1}, {2000000, 0.1, 10}, {1000000, 0.1, 10}, {500000, 0.55, 5.5}, {-100, 1, 1}};
    for (const ap_case& c : cases) {
        SCOPED_TRACE(c.m_max);
        acf_struct a;
        a._m_max = c.m_max;
        a.acf_default_autopilot();
        const double m = 0.3 * c.l;
        EXPECT_FLOAT_EQ(a._ott_asi_thro_per_sec, 0.1f);
        EXPECT_FLOAT_EQ(a._ott_asi_sec_into_future, 10);
        EXPECT_FLOAT_EQ(a._ott_asi_kts_off_for_full_def, 20);
        EXPECT_FLOAT_EQ(a._ott_gls_sec_into_future, (float)(8 * std::pow(c.l, 0.25)));
        EXPECT_FLOAT_EQ(a._ott_phi_sec_into_future, (float)m);
        EXPECT_FLOAT_EQ(a._ott_phi_deg_off_for_full_def, (float)(20 * c.h));
        EXPECT_FLOAT_EQ(a._ott_phi_sec_to_tune, 4);
        // The cap of 8 works at the light end: l = 1 would give 15 and is cut to 8, while l = 10
        // gives about 4.74.
        EXPECT_FLOAT_EQ(a._ott_roll_rate, (float)std::min(15 / std::sqrt(c.l), 8.0));
        EXPECT_FLOAT_EQ(a._ott_roll_response, (float)(4 * std::sqrt(c.l)));
        EXPECT_FLOAT_EQ(a._ott_loc_sec_into_future, (float)(2 * std::pow(c.l, 0.25)));
        EXPECT_FLOAT_EQ(a._deg_psi_per_deg_def, 12);
        EXPECT_FLOAT_EQ(a._deg_the_per_deg_def, 6);
        EXPECT_FLOAT_EQ(a._ott_the_sec_into_future, (float)m);
        EXPECT_FLOAT_EQ(a._ott_the_deg_off_for_full_def, (float)(40 * c.h));
        EXPECT_FLOAT_EQ(a._ott_the_sec_to_tune, 4);
        // This cap reaches further up than the roll cap: at l = 5.5 the quotient is about 2.13 and
        // still becomes 2, and at l = 10 it is about 1.58.
        EXPECT_FLOAT_EQ(a._ott_pitch_rate, (float)std::min(5 / std::sqrt(c.l), 2.0));
        EXPECT_FLOAT_EQ(a._ott_pitch_response, (float)std::sqrt(c.l));
        EXPECT_FLOAT_EQ(a._ott_the_deg_per_kt, 0.2f);
    }
    acf_struct light;
    // A record with no mass set gets the light values, where both caps apply.
    light.acf_default_autopilot();
    EXPECT_FLOAT_EQ(light._ott_roll_rate, 8);
    EXPECT_FLOAT_EQ(light._ott_pitch_rate, 2);
    acf_struct heavy;
    heavy._m_max = 2000000;
    heavy.acf_default_autopilot();
    EXPECT_FLOAT_EQ(heavy._ott_roll_rate, (float)(15 / std::sqrt(10.0)));
    EXPECT_FLOAT_EQ(heavy._ott_phi_deg_off_for_full_def, 2);
}

TEST(AcfDefaults, Governor)
{
    acf_struct a;
    a.acf_default_governor();
    EXPECT_FLOAT_EQ(a._govnr_del, 0.005f);
    EXPECT_FLOAT_EQ(a._govnr_dot, 0.01f);
    EXPECT_FLOAT_EQ(a._govnr_jrk, 0.005f);
}

TEST(AcfDefaults, FuelConsumptionByEngineKind)
{
    // -1 marks a member the kind leaves alone.
    struct sfc_case {
        // The kinds 9 and -1 match no engine kind of the setter, so their rows expect it to change
        // nothing.
        int kind;
        float prp, prp_idle, jet, jet_idle, roc;
    } cases[] = {
        {RCP_CRB, 0.44f, 0.1f, -1, -1, -1}, {RCP_INJ, 0.4f, 0.1f, -1, -1, -1}, {TRB_FRE, 0.7f, 0.15f, -1, -1, -1},
        {ELE, 0, 0, -1, -1, -1},            {JET_LOB, -1, -1, 0.85f, 0.1f, -1}, {JET_HIB, -1, -1, 0.55f, 0.1f, -1},
        {ROC, -1, -1, -1, -1, 9.97f},       {TIP, -1, -1, -1, -1, 13.5f},       {TRB_FIX, 0.6f, 0.15f, -1, -1, -1},
        {9, -1, -1, -1, -1, -1},            {-1, -1, -1, -1, -1, -1},
    };
    for (const sfc_case& c : cases) {
        SCOPED_TRACE(c.kind);
        acf_struct a;
        const float mark = 77;
        // The four members of a family share one expected number, so each family is checked in a
        // single loop.
        float* prp[] = {&a._SFC_half_lo_PRP, &a._SFC_full_lo_PRP, &a._SFC_half_hi_PRP, &a._SFC_full_hi_PRP};
        float* jet[] = {&a._SFC_half_lo_JET, &a._SFC_full_lo_JET, &a._SFC_half_hi_JET, &a._SFC_full_hi_JET};
        for (float* p : prp) *p = mark;
        for (float* p : jet) *p = mark;
        a._ff_rat_idle_PRP = a._ff_rat_idle_JET = a._SFC_ROC = mark;
        // No row covers the altitudes; they must still hold the mark after each kind.
        a._SFC_alt_lo_PRP = a._SFC_alt_hi_JET = mark;
        a.acf_default_sfc(c.kind);
        // Only a negative entry means untouched. The 0 of ELE is a real expectation: the setter
        // has to write 0 over the 77.
        auto want = [&](float v) { return v < 0 ? mark : v; };
        for (float* p : prp) EXPECT_FLOAT_EQ(*p, want(c.prp));
        for (float* p : jet) EXPECT_FLOAT_EQ(*p, want(c.jet));
        EXPECT_FLOAT_EQ(a._ff_rat_idle_PRP, want(c.prp_idle));
        EXPECT_FLOAT_EQ(a._ff_rat_idle_JET, want(c.jet_idle));
        EXPECT_FLOAT_EQ(a._SFC_ROC, want(c.roc));
        EXPECT_FLOAT_EQ(a._SFC_alt_lo_PRP, mark);
        EXPECT_FLOAT_EQ(a._SFC_alt_hi_JET, mark);
    }
}

TEST_F(AcfReset, DefaultPaintLayout)
{
    acf_struct& a = acf_slots[0];
    a.acf_default_paint_coords(0);
    const float k = 1024;
    // Coordinates are fractions of the image: pixel 522 of 1024 is about 0.51.
    EXPECT_FLOAT_EQ(a._wheel_tire_s1[0], 522 / k);
    EXPECT_FLOAT_EQ(a._wheel_tire_s1[1], 566 / k);
    EXPECT_FLOAT_EQ(a._wheel_tire_t1[1], 261 / k);
    EXPECT_FLOAT_EQ(a._wheel_tire_s2[0], 564 / k);
    EXPECT_FLOAT_EQ(a._wheel_tire_s2[1], 646 / k);
    EXPECT_FLOAT_EQ(a._wheel_tire_t2[0], 303 / k);
    // The last gear, door and speed brake stand for their whole lists, as a loop that ends early
    // would miss them.
    EXPECT_FLOAT_EQ(a._gear[9]._strut_t1, 132 / k);
    EXPECT_FLOAT_EQ(a._gear[9]._strut_s2, 16 / k);
    EXPECT_FLOAT_EQ(a._gear[9]._strut_t2, 259 / k);
    EXPECT_FLOAT_EQ(a._door[19]._out_t1, 393 / k);
    EXPECT_FLOAT_EQ(a._door[19]._inn_t2, 520 / k);
    EXPECT_FLOAT_EQ(a._sbrk[3]._out_s2, 16 / k);
    EXPECT_FLOAT_EQ(a._sbrk[3]._inn_t2, 129 / k);
    // Index 23 is the last weapon that gets the layout: its top takes t from 512 to 1024 and its
    // bottom from 0 to 512.
    const acf_part& wb = a.wpn_slots[23].weapon_body;
    EXPECT_FLOAT_EQ(wb._top_t1, 512 / k);
    EXPECT_FLOAT_EQ(wb._bot_t1, 0);
    EXPECT_FLOAT_EQ(wb._top_s2, 520 / k);
    EXPECT_FLOAT_EQ(wb._top_t2, 1);
    EXPECT_FLOAT_EQ(wb._bot_t2, 512 / k);
    EXPECT_FLOAT_EQ(a.wpn_slots[24].weapon_body._top_t2, 0);  // the edited weapon keeps its own

    // part, image, s1, s2, t1, t2 in pixels (t of the second image in 256ths),
    // then the bottom s and t shifts in pixels of 1024.
    struct paint_case {
        // The rows sit at the edges of each part range, such as 7 and 8 or 39 and 40. Parts 20 to
        // 26 and 57 to 63 step through the second image in cells of 128 pixels: part 26 starts at
        // 6 * 128 = 768. The parts after them share the last cell, at 896.
        int part, image, s1, s2, t1, t2, bot_s, bot_t;
    } cases[] = {
        {0, 0, 0, 16, 262, 390, 0, 0},          {7, 0, 0, 16, 262, 390, 0, 0},
        {8, 0, 774, 1024, 0, 393, 0, 0},        {11, 0, 522, 772, 0, 259, 0, 0},
        {12, 0, 522, 646, 305, 520, 0, 0},      {15, 0, 648, 772, 305, 520, 0, 0},
        {16, 0, 774, 1024, 522, 772, 0, 0},     {18, 0, 18, 268, 0, 259, 252, 0},
        {19, 0, 18, 268, 261, 520, 252, 0},     {20, 1, 0, 127, 129, 256, 0, 0},
        {26, 1, 768, 895, 129, 256, 0, 0},      {27, 1, 896, 1024, 129, 256, 0, 0},
        {39, 1, 896, 1024, 129, 256, 0, 0},     {40, 0, 774, 1024, 458, 520, 0, 0},
        {48, 0, 774, 1024, 395, 456, 0, 0},     {56, 0, 0, 772, 774, 1024, 0, -252},
        {57, 1, 0, 127, 0, 127, 0, 0},          {63, 1, 768, 895, 0, 127, 0, 0},
        {76, 1, 896, 1024, 0, 127, 0, 0},       {77, 0, 774, 1024, 900, 1024, 0, -126},
        {84, 0, 774, 1024, 900, 1024, 0, -126}, {85, 0, 648, 772, 261, 303, 0, 0},
        {94, 0, 648, 772, 261, 303, 0, 0},
    };
    for (const paint_case& c : cases) {
        SCOPED_TRACE(c.part);
        const acf_part& p = a._part[c.part];
        // Only t depends on the image; s is in 1024ths for both. Part 20 starts at t = 129 / 256,
        // about 0.5.
        const float tk = c.image ? 256 : 1024;
        EXPECT_EQ(p._part_tex, c.image);
        EXPECT_FLOAT_EQ(p._top_s1, c.s1 / k);
        EXPECT_FLOAT_EQ(p._top_s2, c.s2 / k);
        EXPECT_FLOAT_EQ(p._top_t1, c.t1 / tk);
        EXPECT_FLOAT_EQ(p._top_t2, c.t2 / tk);
        // The bottom is the top rectangle moved by the shift: part 18 goes from 18..268 to
        // 270..520 in s, and part 56 from 774..1024 to 522..772 in t.
        EXPECT_FLOAT_EQ(p._bot_s1, c.s1 / k + c.bot_s / k);
        EXPECT_FLOAT_EQ(p._bot_s2, c.s2 / k + c.bot_s / k);
        EXPECT_FLOAT_EQ(p._bot_t1, c.t1 / tk + c.bot_t / k);
        EXPECT_FLOAT_EQ(p._bot_t2, c.t2 / tk + c.bot_t / k);
    }

    // Other variants are not in use and change nothing.
    acf_struct& b = acf_slots[1];
    // For variant 0 this same member becomes 1024 / 1024 = 1, so the 0 shows that nothing was
    // written.
    b.acf_default_paint_coords(1);
    EXPECT_EQ(b._part[56]._top_t2, 0);
}

TEST(AcfInit, AttachmentAndLight)
{
    acf_attach at;
    EXPECT_EQ(at._v10_att_file_stl, "");
    EXPECT_EQ(at._v10_att_part, -1);
    EXPECT_EQ(at._v10_steers_with_gear, 0);
    EXPECT_EQ(at._gear_attach_mode, attach_strut);
    EXPECT_EQ(at._v10_is_internal, 0);
    EXPECT_EQ(at.placed_z, 0);

    acf_obja ob;
    EXPECT_EQ(ob._v10_att_part, -1);
    EXPECT_EQ(ob._obj_flags, 0);
    EXPECT_EQ(ob.obj.get(), nullptr);

    // The arguments are type, x, y, z, index, distance and width. Part, angles and colour are not
    // passed: the part starts at -1 and the colour at 1, 1, 1.
    acf_lite li(lite_nav_tail, 1.5f, -2, 30, 3, 250, 12);
    EXPECT_EQ(li._hide, 0);
    EXPECT_EQ(li.attach._v10_att_part, -1);
    EXPECT_EQ(li.attach._v10_att_x_acf_prt_ref, 1.5f);
    EXPECT_EQ(li.attach._v10_att_y_acf_prt_ref, -2);
    EXPECT_EQ(li.attach._v10_att_z_acf_prt_ref, 30);
    EXPECT_EQ(li.attach._v10_att_psi_ref, 0);
    EXPECT_EQ(li._lite_type, lite_nav_tail);
    EXPECT_EQ(li._index, 3);
    EXPECT_EQ(li._dist, 250);
    EXPECT_EQ(li._width, 12);
    EXPECT_EQ(li._rgb[0], 1);
    EXPECT_EQ(li._rgb[1], 1);
    EXPECT_EQ(li._rgb[2], 1);
}
