// The VTOL Controls (902), Special Controls (903), Special Equipment (904)
// and Artificial Stability (906) windows, drawn through the real design
// frame in a real context: every control each page traces against the
// rows it must have, the panels' places, the corrections the pages keep
// every frame, the read-out sentences, and an aircraft that merely being
// shown leaves byte for byte as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_read.h"
#include "app/window_switch.h"
#include "base/alert.h"
#include "base/file_ops.h"
#include "base/panel_strings.h"
#include "base/pref.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "gui/butn_test_frame.h"
#include "panel/undo.h"

namespace {
// The largest value d cells with dec decimals show.
float top_of(int d, int dec) { return static_cast<float>((std::pow(10.0, d) - 1) / std::pow(10.0, dec)); }

// One control a page must draw: its kind, anchor, cells, range, bound
// value, left and right caption texts, and whether it has a help text.
struct want {
    // Compared literally with the kind in the trace row. The builders below produce "float",
    // "arm", "check" and "int"; tab, panel and label rows are filtered out before the comparison,
    // so a want must not use those kinds.
    std::string kind;
    // The place is the key by which expect_controls finds the traced row, and it is compared with
    // exact equality. Two wants at one place cannot both pass, because just one row may stand
    // there.
    float x, y;
    // The cells include the decimals: 5 cells with 2 decimals show up to 999.99, not 99999.99.
    // Check boxes carry 0 and 0.
    int digits, decimals;
    float lo, hi;
    // What is compared is the address, not the number behind it, so a control bound to the wrong
    // field fails even when both fields hold the same value. The aircraft must therefore stay
    // where it is in memory between building the list and checking it.
    const void* value;  // null: a box on a value of its own (the slat box)
    // The two parts BTN_parse_label cuts out of the traced caption. Where two fields share one
    // line of text, the first carries the left part and the second the unit on the right, and the
    // other side is empty.
    std::string left, right;
    // Tells whether a help text exists at all. Its wording is not compared here; the sweep field
    // of window 903 has a check of its own for that.
    bool help;
};

// A number field whose range is just what its cells can show: 3 cells with 1 decimal give 0 to
// 99.9, or -99.9 to 99.9 with neg. Pass the aircraft's own field as v, since its address is kept;
// a temporary would leave a dangling pointer.
want F(float x, float y, const float& v, int d, int dec, bool neg, const char* left, const char* right, bool help)
{
    // The values follow the member order of want, because this is aggregate initialisation.
    // Reordering the members means changing each of the builders.
    return {"float", x, y, d, dec, neg ? -top_of(d, dec) : 0.0f, top_of(d, dec), &v, left, right, help};
}
// A number field with a range that the page itself sets, apart from what the cells could show. The
// page pulls a stored value into such a range (1.5 becomes 1 for a range of 0 to 1), whereas a
// value outside the range of an F field stays as stored.
want R(float x, float y, const float& v, int d, int dec, float lo, float hi, const char* left, const char* right,
       bool help)
{
    return {"float", x, y, d, dec, lo, hi, &v, left, right, help};
}
// A length along an axis: its help always carries the axis sentence.
want A(float x, float y, const float& v, bool neg, const char* left, const char* right)
{
    // The cells are fixed at 5 with 2 decimals, so the range is 0 to 999.99, or -999.99 to 999.99
    // with neg. The kind differs from a plain float field, so replacing one by the other on a page
    // is noticed even at the same place.
    return {"arm", x, y, 5, 2, neg ? -top_of(5, 2) : 0.0f, top_of(5, 2), &v, left, right, true};
}
// Takes a pointer where the other builders take a reference, so that the slat box, which is bound
// to no aircraft field, can pass null and skip the address comparison. The caption of a box stands
// on its right, hence the empty left text.
want C(float x, float y, const int* v, const char* right, bool help)
{
    return {"check", x, y, 0, 0, 0, 1, v, "", right, help};
}
// A count field of 3 cells without decimals, 0 to 999, with a help text. The range limits what is
// shown: a stored -5 or 5000 survives the frame that draws it.
want I(float x, float y, const int& v, const char* left, const char* right)
{
    return {"int", x, y, 3, 0, 0, 999, &v, left, right, true};
}

// One panel a page must draw. Unlike controls, panels are matched by their position in the list,
// so the order written in a test is the drawing order. An empty title stands for a panel without
// one.
struct want_panel {
    std::string title;
    float x, y, w, h;
    // Compared with the digits member of the trace row, which is where a panel row carries its
    // style.
    int style;
};

// Fixture for the pages. What the pages read and write is global (the aircraft slots, window_tab,
// the unit preference, the trace and the undo history), so SetUp brings it to a known state and
// TearDown puts it back for the tests that follow in the same process.
class expert_pages : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so it has to be
        // asked for here before anything that relies on the context is done.
        if (HasFatalFailure()) return;
        fresh_aircraft_slots();
        for (int& t : window_tab) t = 0;
        // The preference is kept before it is overwritten. The expected captions name feet and
        // pounds, so the tests run with metric units off unless they switch them on themselves.
        saved_metric = pref_values.is_metric;
        pref_values.is_metric = 0;
        // The whole trace is reset first and the flags are set afterwards; in the other order the
        // assignment would overwrite them. The panels flag goes with the panel rows that
        // expect_panels reads.
        BTN_trace = BTN_trace_t();
        BTN_trace.on = true;
        BTN_trace.panels = true;
        undo_clear();
    }
    // gtest runs this even when SetUp failed, so each step has to work on a fixture that was
    // prepared just in part.
    void TearDown() override
    {
        BTN_trace = BTN_trace_t();
        for (int& t : window_tab) t = 0;
        // Drawing a design window sets this global to the height of its tab rows, 32 on window 906
        // for example, so it is put back to 0.
        layout_top = 0;
        pref_values.is_metric = saved_metric;
        undo_clear();
        // Emptying the slots ends the life of the aircraft, so no reference from acf() and no
        // address held in a want may be used after this point.
        acf_slots.clear();
        flt_slots.clear();
        // The base goes last, in reverse order of SetUp, so that the canvas outlives the cleaning
        // above.
        control_canvas::TearDown();
    }

    // Returns a reference to the aircraft in slot 0, the same object that frame() hands to the
    // design window. Changes a test makes through it are seen by the next frame, and corrections
    // by the page can be read back through it.
    acf_struct& acf() { return acf_slots[0]; }

    // One frame of the design window id (page = its tab), the mouse away
    // from every control unless given.
    void frame(int id, int page = 0, const test_mouse& m = test_mouse{-500, -500})
    {
        // The size comes from the window switch as for a 1024 x 768 client, so the expected panel
        // places depend on its answer: window 902 gets a content of 1014 x 750.
        window_layout l = window_layout_of(id, 1024, 768);
        window_record.win_enum = id;
        window_record.content_w = l.width;
        window_record.content_h = l.height;
        // The tab is set again on each call, so a test that leaves page out goes back to page 0
        // instead of staying on the page shown last.
        window_tab[id] = page;
        begin_test_frame(m);
        // Emptied right before the drawing, so that after this method the trace holds the rows of
        // one frame. Without it, the check for exactly one row per place would find the rows of
        // earlier frames too.
        BTN_trace.rows.clear();
        draw_design_window(acf());
    }

    // Collects the rows of one kind in drawing order. They are copies, so they stay valid when the
    // next frame() empties the trace.
    std::vector<BTN_trace_row> rows(const char* kind) const
    {
        std::vector<BTN_trace_row> out;
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == kind) out.push_back(r);
        return out;
    }

    // Every wanted control traced once at its place with its kind, cells,
    // range, value and caption, and no other control of the page.
    void expect_controls(const std::vector<want>& wants, const std::string& where)
    {
        // Tabs belong to the window frame, and panels and labels are checked on their own, so
        // these three kinds are left out. What remains has to match the wanted list completely.
        std::vector<BTN_trace_row> controls;
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind != "tab" && r.kind != "panel" && r.kind != "label") controls.push_back(r);
        // The count is what catches a control that nobody asked for; the loop below finds just
        // missing and wrong ones. It does not stop the method, so that the loop can still name the
        // control concerned.
        EXPECT_EQ(controls.size(), wants.size()) << where;
        for (const want& w : wants) {
            std::vector<const BTN_trace_row*> at;
            // Exact comparison of floats works here because the places are whole points, which a
            // float holds without rounding.
            for (const BTN_trace_row& r : controls)
                if (r.x == w.x && r.y == w.y) at.push_back(&r);
            // Place and captions go into each message, since a failure inside this shared loop
            // would otherwise not tell which control of a long page it concerns.
            const std::string name = where + " at (" + std::to_string(int(w.x)) + ", " + std::to_string(int(w.y)) +
                                     ") " + w.left + "|" + w.right;
            // Has to be fatal, because the first element is used next. It leaves this method alone
            // and not the calling test, so the controls after a missing one go unchecked while the
            // rest of the test still runs.
            ASSERT_EQ(at.size(), 1u) << name;
            const BTN_trace_row& r = *at[0];
            EXPECT_EQ(r.kind, w.kind) << name;
            EXPECT_EQ(r.digits, w.digits) << name;
            EXPECT_EQ(r.decimals, w.decimals) << name;
            // Ranges are compared with a tolerance of a few float steps, because limits such as
            // 99.9 have no exact float form and may be computed in another way by the field that
            // traced them.
            EXPECT_FLOAT_EQ(r.lo, w.lo) << name;
            EXPECT_FLOAT_EQ(r.hi, w.hi) << name;
            // A null value marks a control without an aircraft field behind it; its address is not
            // known in advance and is not compared.
            if (w.value) {
                EXPECT_EQ(r.value, w.value) << name;
            }
            std::string left, right, help;
            // The caption is traced as one string holding left text, right text and help together,
            // so it is cut up by the same routine the interface offers before the parts are
            // compared.
            BTN_parse_label(r.caption, &left, &right, &help);
            EXPECT_EQ(left, w.left) << name;
            EXPECT_EQ(right, w.right) << name;
            EXPECT_EQ(!help.empty(), w.help) << name << " help: " << help;
        }
    }
    // The page's panels in drawing order (not the window frame, style 14).
    void expect_panels(const std::vector<want_panel>& wants, const std::string& where)
    {
        // The window background is traced as a panel too, with style 14, and is skipped so that
        // the wanted lists name the panels of the page alone.
        std::vector<BTN_trace_row> panels;
        for (const BTN_trace_row& r : rows("panel"))
            if (r.digits != 14) panels.push_back(r);
        // Fatal because the loop indexes both lists with the same i; a missing panel would
        // otherwise read past the end.
        ASSERT_EQ(panels.size(), wants.size()) << where;
        for (size_t i = 0; i < wants.size(); ++i) {
            const want_panel& w = wants[i];
            const BTN_trace_row& r = panels[i];
            // Matching is by index, so a page that draws the right panels in another order fails
            // here with both titles shown.
            EXPECT_EQ(r.caption, w.title) << where << " " << i;
            EXPECT_EQ(r.x, w.x) << where << " " << w.title;
            EXPECT_EQ(r.y, w.y) << where << " " << w.title;
            EXPECT_EQ(r.width, w.w) << where << " " << w.title;
            EXPECT_EQ(r.height, w.h) << where << " " << w.title;
            EXPECT_EQ(r.digits, w.style) << where << " " << w.title;
        }
    }
    // Has an initial value so that TearDown assigns something defined even when SetUp returned
    // before saving the preference.
    int saved_metric = 0;
};

// ------------------------------------------------------------------ 902
TEST_F(expert_pages, vtol_controls_rows_and_panels)
{
    // The wants below keep addresses inside this aircraft, so its values play no part in the
    // match: the list checks where each field is drawn and what it is bound to.
    acf_struct& a = acf();
    frame(902);
    // The order of an array need not be the order of the rows: the puffer rows from the top down
    // bind _puff_LMN 1, 0, 2 and the rocket rows _puff_xyz 2, 0, 1. Pairs such as the vector
    // angles at x 650 and 700 share one line of text, the left field holding the words and the
    // right one the unit.
    const std::vector<want> wants = {
        C(30, 665, &a._vect_EQ, "vectored-thrust equipped", true),
        C(30, 615, &a._auto_rpm_with_tvec,
          "auto-set the RPM from the top of the green to the minimum prop governor RPM as the vector changes", true),
        C(30, 565, &a._hide_prop_at_90_vect,
          "hide the prop from the airstream at vectors above 90 degrees (used to stow props)", true),
        F(650, 665, a._vect_min_nace, 3, 1, true, "vector minimum and maximum angles that the nacelle (vector arm) tilts",
          "", false),
        F(700, 665, a._vect_max_nace, 4, 1, true, "", "(deg)", false),
        F(650, 615, a._vect_min_disc, 3, 1, true, "vector minimum and maximum angles that the thrust vector itself tilts",
          "", false),
        F(700, 615, a._vect_max_disc, 4, 1, true, "", "(deg)", false),
        A(650, 565, a._vectarmZ, true, "LONG and VERT distance from engine-2 screen location to thrust center", ""),
        A(710, 565, a._vectarmY, true, "", "(ft)"),
        F(900, 665, a._vect_rate, 2, 0, false, "tilt rate", "(deg/sec)", true),
        F(900, 565, a._min_vec_on_ground, 2, 0, false, "min ground vector", "(deg)", true),
        F(180, 465, a._cyclic_def_elev, 3, 1, false, "PITCH then ROLL cyclic change in blade pitch", "", true),
        F(230, 465, a._cyclic_def_ailn, 3, 1, false, "", "(deg)", true),
        A(200, 415, a._flap_arm, false, "flapping hinge arm from axis", "(ft)"),
        F(200, 365, a._delta3, 4, 2, false, "delta-3 for cyclic response", "(degrees hinge offset, recommend zero)",
          true),
        F(100, 265, a._puff_LMN[1], 8, 0, false, "puffer PITCH", "(ft-lb)", true),
        F(100, 215, a._puff_LMN[0], 8, 0, false, "puffer ROLL", "(ft-lb)", true),
        F(100, 165, a._puff_LMN[2], 8, 0, false, "puffer YAW", "(ft-lb)", true),
        F(320, 265, a._puff_xyz[2], 6, 0, false, "rocket LONGITUDINAL", "(lb)", true),
        F(320, 215, a._puff_xyz[0], 6, 0, false, "rocket LATERAL", "(lb)", true),
        F(320, 165, a._puff_xyz[1], 6, 0, false, "rocket VERTICAL", "(lb)", true),
        F(150, 115, a._blown_flap_min_engag, 3, 2, false, "min flap to engage flap blowing", "(ratio)", true),
        R(150, 65, a._blown_flap_throt_red, 3, 2, 0, 1, "thrust diversion", "(part)", true),
        F(350, 115, a._blown_flap_cl_inc, 3, 2, false, "blown flap Cl increase", "(Cl)", true),
        F(570, 465, a._diff_coll_with_roll, 3, 1, false, "differential collective with roll input",
          "(deg, when in vertical thrust vector)", true),
        F(570, 415, a._diff_coll_with_hdng, 3, 1, false, "differential collective with yaw input",
          "(deg, when in horizontal thrust vector)", true),
        F(570, 365, a._diff_coll_with_ptch, 3, 1, false, "differential collective with pitch input",
          "(deg, when in vertical thrust vector)", true),
        F(590, 265, a._diff_cycl_with_hdng_lon, 3, 1, false, "differential longitudinal cyclic with yaw input",
          "(deg, when in vertical thrust vector)", true),
        F(590, 215, a._diff_cycl_with_hdng_lat, 3, 1, false, "differential lateral cyclic with yaw input",
          "(deg, when in vertical thrust vector)", true),
        F(880, 465, a._pitch_cyc_with_v1_kts, 3, 0, false, "auto pitch cyclic & tail rotor with speed start", "", true),
        F(930, 465, a._tail_rot_with_v1_kts, 3, 0, false, "", "(kts)", true),
        F(880, 415, a._pitch_cyc_with_v2_kts, 3, 0, false, "auto pitch cyclic & tail rotor with speed stop", "", true),
        F(930, 415, a._tail_rot_with_v2_kts, 3, 0, false, "", "(kts)", true),
        F(880, 365, a._pitch_cyc_with_v2_deg, 3, 1, true, "auto pitch cyclic & tail rotor with speed", "", true),
        F(930, 365, a._tail_rot_with_v2_deg, 3, 1, true, "", "(deg)", true),
        F(930, 265, a._tail_with_coll, 3, 1, false, "tail-rotor increase with full collective", "(deg)", true),
        F(930, 215, a._diff_collective, 3, 1, false, "co-axial rotor differential collective", "(deg)", false),
        F(700, 115, a._rotor_trim_max_fwd, 3, 1, true, "max rotor trim aft when stick fully forward",
          "(deg, from trim input only, not cyclic or elevator)", true),
        F(700, 65, a._rotor_trim_max_aft, 3, 1, true, "max rotor trim aft when stick fully aft",
          "(deg, from trim input only, not cyclic or elevator)", true),
    };
    expect_controls(wants, "902");
    // Content 1014 x 750, no tab rows: the defaults reach the right edge
    // less 10 and the top less 28.
    EXPECT_EQ(layout_top, 0);
    // With numbers: the top panel ends at 520 + 202 = 722, which is 750 less 28, and at 10 + 994 =
    // 1004, which is 1014 less 10. The lower panels end at 510 in both columns (320 + 190 and 170
    // + 340), which leaves 10 points to the panel above.
    expect_panels({{"EXTRA INPUTS FOR JETS", 10, 10, 420, 300, 16},
                   {"EXTRA INPUTS FOR PROPS", 10, 320, 420, 190, 16},
                   {"VECTORED-THRUST STATS FOR ALL CRAFT", 10, 520, 994, 202, 16},
                   {"EXTRA INPUTS FOR AUTO-GYROS", 440, 10, 564, 150, 16},
                   {"EXTRA INPUTS FOR TILT-ROTORS AND HELOS", 440, 170, 564, 340, 16}},
                  "902");
}

// ------------------------------------------------------------------ 903
TEST_F(expert_pages, special_controls_rows_and_panels)
{
    acf_struct& a = acf();
    frame(903);
    // These two texts are shared by the three thrust vector rows, so a difference in wording
    // between the pitch, roll and yaw boxes is reported.
    const char* at_00 = "-full on at 0 deg thrust vector selection";
    const char* at_90 = "-full on at 90 deg thrust vector selection";
    // Each thrust vector field has its two boxes 10 points above and 10 below its own line: the
    // field at y 315 goes with boxes at 325 and 305, the one at 265 with 275 and 255. Moving such
    // a field means moving three controls.
    const std::vector<want> wants = {
        C(220, 700, &a._add_def_exceeds_base_def, "-additive control deflections can go BEYOND the basic deflections",
          false),
        F(180, 665, a._stab_roll, 3, 1, true, "differential elevator with roll", "(max degrees, as in F-14)", true),
        F(490, 665, a._rudd_with_ailn_rat, 3, 2, true, "rudder with aileron", "(ratio)", true),
        F(180, 615, a._stab_hdng, 3, 1, true, "differential elevator with yaw", "(max degrees, as in Bonanza)", true),
        F(490, 615, a._elev_with_flap_rat, 3, 2, true, "elevator with flaps", "(ratio)", true),
        F(180, 565, a._ailn1_pitch, 3, 1, true, "ailerons 1 with pitch", "(degrees, positive move with elevator)", true),
        F(490, 565, a._spoi1_with_flit_sbrk, 3, 1, false, "spoiler-1 with FLIGHT speedbrakes", "(degrees increment)",
          true),
        F(180, 515, a._ailn1_flaps, 3, 1, true, "ailerons 1 with flaps", "(degrees, positive droop down with flaps)",
          true),
        F(490, 515, a._spoi1_with_grnd_sbrk, 3, 1, false, "spoiler-1 with GROUND speedbrakes", "(degrees increment)",
          true),
        F(180, 465, a._ailn2_pitch, 3, 1, true, "ailerons 2 with pitch", "(degrees, positive move with elevator)", true),
        F(490, 465, a._spoi2_with_flit_sbrk, 3, 1, false, "spoiler-2 with FLIGHT speedbrakes", "(degrees increment)",
          true),
        F(180, 415, a._ailn2_flaps, 3, 1, true, "ailerons 2 with flaps", "(degrees, positive droop down with flaps)",
          true),
        F(490, 415, a._spoi2_with_grnd_sbrk, 3, 1, false, "spoiler-2 with GROUND speedbrakes", "(degrees increment)",
          true),
        F(300, 315, a._tvec_ptch, 3, 1, false, "thrust vector with pitch input", "(deg)", true),
        C(380, 325, &a._phase_ptch_tvect_in_at_00, at_00, true),
        C(380, 305, &a._phase_ptch_tvect_in_at_90, at_90, true),
        F(300, 265, a._tvec_roll, 3, 1, false, "thrust vector with roll input", "(deg)", true),
        C(380, 275, &a._phase_roll_tvect_in_at_00, at_00, true),
        C(380, 255, &a._phase_roll_tvect_in_at_90, at_90, true),
        F(300, 215, a._tvec_hdng, 3, 1, false, "thrust vector with yaw input", "(deg)", true),
        C(380, 225, &a._phase_hdng_tvect_in_at_00, at_00, true),
        C(380, 205, &a._phase_hdng_tvect_in_at_90, at_90, true),
        F(300, 165, a._diff_thro_ptch, 3, 2, false, "throttle with pitch input", "(part)", true),
        F(300, 115, a._diff_thro_roll, 3, 2, false, "throttle with roll input", "(part)", true),
        F(300, 65, a._diff_thro_hdng, 3, 2, false, "throttle with yaw input", "(part)", true),
        F(850, 665, a._wing_tilt_roll, 3, 1, true, "wing-tilt each direction lateral", "(deg)", true),
        F(850, 615, a._wing_tilt_ptch, 3, 1, true, "wing-tilt each dir longitudinal", "(deg)", true),
        F(850, 515, a._stab_with_flap, 3, 1, true, "stabilizer with flaps", "(deg)", true),
        F(850, 465, a._rudd_with_fail, 3, 1, false, "rudder with engine failure", "(deg)", true),
        F(850, 415, a._stab_with_Vind, 3, 1, true, "stab incidence change with speed", "(deg)", true),
        F(800, 315, a._flap1_ptch, 3, 1, true, "flaps-1 with pitch input", "(deg)", true),
        C(880, 315, &a._flap1_ptch_above_50, "hi-dep", true),
        F(800, 265, a._flap2_ptch, 3, 1, true, "flaps-2 with pitch input", "(deg)", true),
        C(880, 265, &a._flap2_ptch_above_50, "hi-dep", true),
        F(800, 215, a._flap1_roll, 3, 1, true, "flaps-1 with roll input", "(deg)", true),
        C(880, 215, &a._flap1_roll_above_50, "hi-dep", true),
        F(800, 165, a._flap2_roll, 3, 1, true, "flaps-2 with roll input", "(deg)", true),
        C(880, 165, &a._flap2_roll_above_50, "hi-dep", true),
        F(750, 65, a._sweep_m1, 3, 2, true, "", "", true),
        F(800, 65, a._sweep_m2, 3, 2, true, "", "extend below and retract above (Mach)", true),
    };
    expect_controls(wants, "903");
    // Holds the float rows of the whole page; the loop picks the sweep field by its place. Should
    // no row stand there, the loop checks nothing, but expect_controls has already reported the
    // missing field.
    const std::vector<BTN_trace_row> sweep = rows("float");
    for (const BTN_trace_row& r : sweep)
        if (r.x == 750 && r.y == 65) {
            // Looks for the sentence anywhere in the raw caption, help part included, because
            // expect_controls tests just whether a help text is there.
            EXPECT_NE(r.caption.find("If you enter non-zero value for these values, the wings will automatically "
                                     "sweep and retract on these Mach numbers."),
                      std::string::npos);
        }
    // Both columns end at y 736 (380 + 356 on the left, 575 + 161 on the right) and the right
    // column ends at x 660 + 354 = 1014. Neighbouring panels keep 10 points between them, so
    // changing one height moves those above it.
    expect_panels({{"DIFFERENTIAL THRUST FOR MANEUVERING", 10, 10, 640, 360, 16},
                   {"SPECIAL CONTROL DEFLECTIONS", 10, 380, 640, 356, 16},
                   {"AUTO-SWEEP", 660, 10, 354, 120, 16},
                   {"DYNAMIC FLAP ACTUATION", 660, 140, 354, 230, 16},
                   {"AUTO-DEFLECTIONS", 660, 380, 354, 185, 16},
                   {"WING-TILT FOR MANEUVERING", 660, 575, 354, 161, 16}},
                  "903");
}

// ------------------------------------------------------------------ 904
std::vector<want> equipment_wants(acf_struct& a, bool auto_rpm)
{
    // The controls drawn whatever the power lever box says. The slat box is the one entry with a
    // null value, and the speed field beside it at x 630 is bound to _slat_with_Vind. The aircraft
    // is taken by reference because the list keeps addresses of its fields.
    std::vector<want> w = {
        A(110, 665, a._jato_Z, true, "JATO long arm", ""),
        A(110, 615, a._jato_Y, true, "JATO vert arm", ""),
        F(110, 565, a._jato_theta, 3, 0, false, "JATO angle", "(deg, 0 is aft, 90 is down)", true),
        F(110, 515, a._jato_thrust, 7, 0, false, "JATO thrust", "(lb)", true),
        F(110, 465, a._jato_dur, 3, 0, false, "JATO duration", "(sec, will determine JATO weight)", true),
        F(110, 415, a._jato_sfc, 4, 2, false, "JATO specific weight", "(will determine JATO weight)", true),
        C(305, 675, &a._sbrk_on_td_EQ, "auto speedbrake deploy on touchdown if switch is armed", true),
        C(305, 650, &a._fbrk_on_td_EQ, "auto wheelbrake on touchdown if switch is armed", true),
        C(305, 625, &a._revt_on_td_EQ, "auto reverse on touchdown", true),
        C(305, 575, &a._gear_extend_protect, "gear extend protect", true),
        C(305, 550, &a._flap_extend_protect, "flap extend protect", true),
        C(305, 525, &a._flap_retract_protect, "flap retract protect", true),
        C(305, 475, &a._lock_with_elev_EQ, "auto-lock tailwheel elevator aft", true),
        C(305, 450, &a._folding_prop_EQ, "auto-fold prop at low RPM", true),
        C(305, 425, &a._auto_rpm_EQ, "auto-set RPM and throttle based on power lever", true),
        C(500, 675, &a._sweep_with_flaps_EQ, "auto wing-sweep with flaps", true),
        C(500, 650, &a._sweep_with_vect_EQ, "auto wing-sweep with vector", true),
        C(500, 600, &a._flaps_with_gear_EQ, "auto flaps with gear", true),
        C(500, 575, &a._flaps_with_vec_EQ, "auto flaps with vector", true),
        C(500, 525, &a._auto_cowl_flaps_EQ, "auto-cowl flaps", true),
        C(500, 500, &a._flap_with_stall_EQ, "auto flaps near stall AOA", true),
        C(500, 475, &a._slat_with_stall_EQ, "auto slats near stall AOA", true),
        C(500, 450, nullptr, "auto slats below this indicated airspeed", true),
        F(630, 450, a._slat_with_Vind, 3, 0, false, "", "(kias)", true),
        C(500, 400, &a._lite_equip._land_lite_off_on_retract_EQ, "auto turn-off landing lites on gear retract", true),
        C(500, 375, &a._lite_equip._taxi_lite_off_on_retract_EQ, "auto turn-off taxi lites on gear retract", true),
        C(670, 675, &a._auto_trim_EQ, "auto-trim pitch loads", true),
        C(670, 625, &a._anti_ice_EQ, "anti-ice equipped", true),
        C(670, 600, &a._arresting_EQ, "arresting gear equipped", true),
        C(670, 550, &a._warn_transonic_EQ, "transonic warning-horn equipped", false),
        C(670, 525, &a._warn_lorot_EQ, "lo-rotor RPM horn equipped", true),
        C(670, 500, &a._warn_hirot_EQ, "hi-rotor RPM horn equipped", true),
        C(840, 675, &a._govnr_EQ, "all engines: have throttle-governor", true),
        C(840, 650, &a._auto_sync_EQ, "all engines: auto-sync if the throttles are close", true),
        C(840, 625, &a._inverted_fuel_oil_EQ, "all engines: inverted fuel and oil systems", true),
        C(840, 575, &a._rev_thrust_EQ, "all engines: reverse-thrust available", true),
        C(840, 550, &a._shut_off_fuel_at_min_prop, "all engines: shut off fuel when prop control at min", true),
        C(840, 500, &a._beta_prop_EQ, "all propellers: beta-range available", true),
        C(840, 475, &a._feather_on_mixt_pull_EQ, "all propellers: feather when mixture control at min", true),
        C(840, 450, &a._feather_on_prop_pull_EQ, "all propellers: feather when prop control at min", true),
        C(840, 425, &a._feather_on_engn_fail_EQ, "all propellers: feather after engine failure", true),
        I(100, 50, a._paraf_max, "parachute-flares", "deployments"),
        F(300, 50, a._paraf_vvi, 3, 0, false, "parachute-flares", "descent rate (fpm)", true),
        F(500, 50, a._paraf_dur, 3, 0, false, "parachute-flares", "burn-time (sec)", true),
        I(200, 100, a._chaff_max, "chaff", "deployments"),
        I(400, 100, a._flare_max, "flare", "deployments"),
        F(730, 100, a._water_scoop_dep_time, 3, 1, false, "water scoop deploy time", "(sec)", true),
        F(900, 100, a._water_drop_dep_time, 3, 1, false, "water drop deploy time", "(sec)", true),
    };
    // One row of six fields for each parachute, 50 points apart: i = 0, 1, 2 gives y 300, 250,
    // 200.
    for (int i = 0; i < 3; ++i) {
        const float y = 300.0f - 50.0f * static_cast<float>(i);
        // The arms run long, lat, vert from left to right, which is z, x, y in the aircraft. Only
        // the first field carries the words and only the last the unit.
        w.push_back(A(130, y, a._chute_z[i], true, "parachute long, lat, vert arm", ""));
        w.push_back(A(200, y, a._chute_x[i], true, "", ""));
        w.push_back(A(270, y, a._chute_y[i], true, "", "(ft)"));
        w.push_back(F(440, y, a._chute_s[i], 5, 1, false, "parachute front area", "(square feet)", true));
        w.push_back(F(700, y, a._chute_psi[i], 2, 0, true, "lateral offset from flight path", "(deg)", false));
        w.push_back(F(900, y, a._chute_the[i], 2, 0, true, "vertical offset from flight path", "(deg)", false));
    }
    // The three RPM fields exist on the page just while _auto_rpm_EQ is set. Leaving them out of
    // the list otherwise makes the control count fail if they are drawn with the box clear.
    if (auto_rpm) {
        // The idle field's unit is drawn under it, apart from the field.
        w.push_back(F(400, 385, a._auto_omega_idle, 5, 0, false, "rpm auto-sel with power lever at idle", "", true));
        // The partway field's label is drawn above it, apart from the field.
        w.push_back(F(640, 385, a._auto_omega_open, 5, 0, false, "", "(prop RPM)", true));
        w.push_back(F(880, 385, a._auto_omega_fire, 5, 0, false, "rpm auto-sel with power lever at max", "(prop RPM)",
                      true));
    }
    return w;
}

TEST_F(expert_pages, special_equipment_rows_and_panels)
{
    acf_struct& a = acf();
    // Both states are drawn on the same aircraft, 0 first, so the panel and slat box checks after
    // the loop see the frame with the RPM fields shown.
    for (int auto_rpm : {0, 1}) {
        a._auto_rpm_EQ = auto_rpm;
        frame(904);
        expect_controls(equipment_wants(a, auto_rpm), "904 auto rpm " + std::to_string(auto_rpm));
    }
    // The rows of panels stack with 10 points between them: 10 + 140 = 150, then 160 + 190 = 350,
    // then 360 + 376 = 736.
    expect_panels({{"DEFENSIVE", 10, 10, 600, 140, 16},
                   {"WATER-DROP", 620, 10, 394, 140, 16},
                   {"PARACHUTE", 10, 160, 1004, 190, 16},
                   {"JET ASSISTED TAKE-OFF", 10, 360, 260, 376, 16},
                   {"EQUIPMENT OPTIONS", 280, 360, 734, 376, 16}},
                  "904");
    // The slat box draws on a value of its own, never on an aircraft field.
    for (const BTN_trace_row& r : rows("check"))
        if (r.x == 500 && r.y == 450) {
            // The aircraft is viewed as a run of bytes, from its first up to sizeof(acf_struct)
            // further on. An address before the first byte or from the end onwards lies outside
            // it, which is the proof that the box does not tick a field of the aircraft directly.
            const char* begin = reinterpret_cast<const char*>(&a);
            EXPECT_TRUE(static_cast<const char*>(r.value) < begin ||
                        static_cast<const char*>(r.value) >= begin + sizeof(acf_struct));
        }
}

TEST_F(expert_pages, special_equipment_keeps_slat_speed_and_rpm_order)
{
    acf_struct& a = acf();
    // The slat speed against its box, in one frame.
    const struct {
        // The speed stored before a frame and the one found after it. The box stands for "speed is
        // not zero", so fractions of a knot have to settle on one side: 0.6 rises to 1, while 0.5
        // and below fall to 0. Whole speeds such as 1 and 140 stay.
        float before, after;
    } slats[] = {{0.4f, 0}, {0.6f, 1}, {0.5f, 0}, {1.0f, 1}, {140, 140}, {0, 0}};
    for (const auto& s : slats) {
        a._slat_with_Vind = s.before;
        frame(904);
        EXPECT_FLOAT_EQ(a._slat_with_Vind, s.after) << s.before;
    }
    // Ticking the box on a speed of 0 gives 1 knot; clearing it drops the speed.
    a._slat_with_Vind = 0;
    // An idle frame first lets the page draw the box for the current speed with no button down;
    // the press then comes in a frame of its own.
    frame(904);
    // The press lands 3 points above the anchor of the slat box at (500, 450).
    frame(904, 0, test_mouse{500, 453, 1, 0, 1});
    EXPECT_FLOAT_EQ(a._slat_with_Vind, 1);
    // The way back: at 85 knots the box shows as set, the same press clears it, and the speed
    // becomes 0 rather than being remembered.
    a._slat_with_Vind = 85;
    frame(904);
    frame(904, 0, test_mouse{500, 453, 1, 0, 1});
    EXPECT_FLOAT_EQ(a._slat_with_Vind, 0);

    // Power-lever RPMs: ordered while the box is set, left alone without it.
    for (int auto_rpm : {1, 0}) {
        // The stored RPMs are deliberately out of order, 2000, 1500, 1500, and are written anew in
        // each round because the round with the box set changes them.
        a._auto_rpm_EQ = auto_rpm;
        a._auto_omega_idle = 2000;
        a._auto_omega_open = 1500;
        a._auto_omega_fire = 1500;
        frame(904);
        EXPECT_FLOAT_EQ(a._auto_omega_idle, 2000) << auto_rpm;
        // Idle stays and the later values are raised to one above the one before: open becomes
        // 2000 + 1 = 2001, and fire 2001 + 1 = 2002. Fire has to be compared with the corrected
        // open; against the old 1500 it would end at 1501, below the other two. With the box clear
        // both stay at 1500.
        EXPECT_FLOAT_EQ(a._auto_omega_open, auto_rpm ? 2001 : 1500) << auto_rpm;
        EXPECT_FLOAT_EQ(a._auto_omega_fire, auto_rpm ? 2002 : 1500) << auto_rpm;
    }
    // Counts show no sign and at most 999; a count past that, shown at the
    // limit, stays as stored until the user types into its field.
    a._chaff_max = -5;
    a._flare_max = 5000;
    frame(904);
    // Drawing a count must not write the limited number back, or an aircraft holding such a value
    // would be changed by opening the window.
    EXPECT_EQ(a._chaff_max, -5);
    EXPECT_EQ(a._flare_max, 5000);
}

// ------------------------------------------------------------------ 906
std::vector<want> stability_wants(acf_struct& a, bool position)
{
    // Texts used by several rows. The speed texts differ between the low and the high system, so a
    // threshold field bound to the wrong system is also caught by its caption.
    const char* per_degree = "fraction deflection per degree difference";
    const char* per_rate = "fraction deflection per degree per second difference";
    const char* lo_speed = "THIS LOW-SPEED SYSTEM is in use below this speed";
    const char* hi_speed = "THIS HIGH-SPEED SYSTEM is in use above this speed";
    // The rows both modes share. The heading row of the low-speed system works with a yaw rate in
    // either mode and stays here, as do the rate gains at x 570. The speed thresholds reach from
    // -1 to 9999, so a threshold may lie below zero.
    std::vector<want> w = {
        C(40, 608, &a._lo_speed_is_position,
          "-low-speed artificial stability tracks pitch and roll, not pitch and roll rates", true),
        R(80, 555, a._ASlo_ptch_rat, 3, 2, 0, 1, "raw stick input", "(part)", true),
        R(80, 505, a._ASlo_hdng_rat, 3, 2, 0, 1, "raw stick input", "(part)", true),
        R(80, 455, a._ASlo_roll_rat, 3, 2, 0, 1, "raw stick input", "(part)", true),
        R(80, 325, a._AShi_ptch_rat, 3, 2, 0, 1, "raw stick input", "(part)", true),
        R(80, 275, a._AShi_hdng_rat, 3, 2, 0, 1, "raw stick input", "(part)", true),
        R(80, 225, a._AShi_roll_rat, 3, 2, 0, 1, "raw stick input", "(part)", true),
        F(570, 555, a._ASlo_thedot_k, 5, 4, true, "", per_rate, true),
        R(810, 555, a._ASlo_the_V, 4, 0, -1, 9999, "", lo_speed, true),
        F(220, 505, a._ASlo_max_psidot, 3, 0, false, "heading", "target deg/sec yaw rate", true),
        F(570, 505, a._ASlo_psidot_k, 5, 4, true, "", per_rate, true),
        R(810, 505, a._ASlo_psi_V, 4, 0, -1, 9999, "", lo_speed, true),
        F(570, 455, a._ASlo_phidot_k, 5, 4, true, "", per_rate, true),
        R(810, 455, a._ASlo_phi_V, 4, 0, -1, 9999, "", lo_speed, true),
        F(220, 375, a._AShi_max_G, 3, 1, false, "pitch", "target G-load", true),
        F(370, 375, a._AShi_G_k, 5, 4, true, "", "fraction deflection per G-unit difference", true),
        F(570, 375, a._AShi_Gdot_k, 5, 4, true, "", "fraction deflection per G per second", true),
        F(220, 325, a._AShi_max_alpha, 3, 0, false, "pitch", "target deg angle of attack", true),
        F(370, 325, a._AShi_alpha_k, 5, 4, true, "", per_degree, true),
        F(570, 325, a._AShi_alphadot_k, 5, 4, true, "", "fraction deflection per degree per second", true),
        R(810, 325, a._AShi_the_V, 4, 0, -1, 9999, "", hi_speed, true),
        F(220, 275, a._AShi_max_beta, 3, 0, false, "heading", "target deg sideslip", true),
        F(370, 275, a._AShi_beta_k, 5, 4, true, "", per_degree, true),
        F(570, 275, a._AShi_betadot_k, 5, 4, true, "", "fraction deflection per degree per second", true),
        R(810, 275, a._AShi_psi_V, 4, 0, -1, 9999, "", hi_speed, true),
        F(220, 225, a._AShi_max_phidot, 3, 0, false, "roll", "target deg/sec roll rate", true),
        F(570, 225, a._AShi_phidot_k, 5, 4, true, "", per_rate, true),
        R(810, 225, a._AShi_phi_V, 4, 0, -1, 9999, "", hi_speed, true),
    };
    // The mode changes what the pitch and roll target fields at x 220 are bound to: attitudes when
    // position is set, rates when it is not. Position mode also draws a gain per degree at x 370
    // in these two rows, so it has two controls more than rate mode.
    if (position) {
        w.push_back(F(220, 555, a._ASlo_max_the, 3, 0, false, "pitch", "target with fully-deflected stick", true));
        w.push_back(F(370, 555, a._ASlo_the_k, 5, 4, true, "", per_degree, true));
        w.push_back(F(220, 455, a._ASlo_max_phi, 3, 0, false, "roll", "target with fully-deflected stick", true));
        w.push_back(F(370, 455, a._ASlo_phi_k, 5, 4, true, "", per_degree, true));
    } else {
        // Same places as the attitude targets above but other fields of the aircraft, so switching
        // the mode keeps both sets of numbers.
        w.push_back(F(220, 555, a._ASlo_max_thedot, 3, 0, false, "pitch", "target deg/sec pitch rate", true));
        w.push_back(F(220, 455, a._ASlo_max_phidot, 3, 0, false, "roll", "target deg/sec roll rate", true));
    }
    return w;
}

TEST_F(expert_pages, stability_page_rows_in_both_modes)
{
    acf_struct& a = acf();
    // Panels and labels are checked in both modes as well, since the mode may change the fields of
    // two rows and nothing else on the page.
    for (int position : {0, 1}) {
        a._lo_speed_is_position = position;
        frame(906, 0);
        expect_controls(stability_wants(a, position), "906 page 0 position " + std::to_string(position));
        // The tab row takes 32 points from every panel's default height.
        EXPECT_EQ(layout_top, 32);
        // The upper panel ends at 430 + 168 = 598, which leaves 10 points below the mode box at y
        // 608.
        expect_panels({{"", 10, 10, 1004, 180, 18},
                       {"HIGH-SPEED SYSTEM (for airplanes... tries to give constant angle of attack, sideslip, and "
                        "roll-rate)",
                        10, 200, 1004, 220, 16},
                       {"LOW-SPEED SYSTEM (for helos and VTOLS... tries to give constant pitch, yaw, and roll-rates)",
                        10, 430, 1004, 168, 16}},
                      "906 page 0");
        const std::vector<BTN_trace_row> labels = rows("label");
        // Fatal, because the loop and the caption check below index four labels.
        ASSERT_EQ(labels.size(), 4u);
        // The distances differ because the sentences wrap at the width of 750 and do not take the
        // same number of lines.
        const float ys[] = {170, 140, 100, 50};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(labels[i].x, 20);
            EXPECT_EQ(labels[i].y, ys[i]);
            EXPECT_EQ(labels[i].width, 750);
        }
        // The caption is compared whole and letter for letter, so a change of wording on the page
        // has to be made here too. This sentence holds no numbers; the three others are filled
        // from the aircraft and are checked with known values in the read-out test.
        EXPECT_EQ(labels[0].caption,
                  "The stability system will INTERPOALTE between the lo and hi speed systems specified below when "
                  "flying BETWEEN the speeds specified below and right! Aviona will use ONLY lo-speed system BELOW "
                  "the lo speed, and ONLY hi-speed system ABOVE the hi-speed.");
    }
}

TEST_F(expert_pages, autopilot_and_governor_pages_in_both_states)
{
    acf_struct& a = acf();
    // One list serves both states: the panels stay when the custom box is clear, and just the
    // fields inside them go.
    const std::vector<want_panel> autopilot_panels = {
        {"", 10, 110, 1004, 208, 16}, {"", 10, 328, 1004, 155, 16}, {"", 10, 493, 1004, 105, 16}};
    // Built once and used for both states, which works because it holds the address of the flag
    // and not its value.
    const want autopilot_box = C(40, 608, &a._custom_autopilot, "-use custom autopilot constants", false);
    a._custom_autopilot = 0;
    frame(906, 1);
    // With the box clear no constant is shown at all, since the page writes the defaults itself; a
    // field here would take input that the next frame overwrites.
    expect_controls({autopilot_box}, "906 page 1, defaults");
    expect_panels(autopilot_panels, "906 page 1");

    a._custom_autopilot = 1;
    frame(906, 1);
    // The rows with a range of their own start at 1 or 0.1, so their constants cannot be 0 after
    // the page has been shown. The predictions, the throttle rate and the degrees per knot may be
    // 0.
    expect_controls(
        {
            autopilot_box,
            F(120, 565, a._ott_asi_thro_per_sec, 3, 2, false, "throttle control per second",
              "(fraction of throttle to allow per second)", false),
            F(440, 565, a._ott_asi_sec_into_future, 3, 0, false, "speed prediction",
              "(how far in advance to predict the speed, seconds)", false),
            R(440, 515, a._ott_asi_kts_off_for_full_def, 3, 0, 1, 999, "speed error for full throttle",
              "(how many knots off for full throttle, knots)", false),
            F(120, 450, a._ott_phi_sec_into_future, 3, 1, false, "roll prediction",
              "(how far into the future to look to anticipate reaction, seconds)", false),
            R(440, 450, a._ott_phi_deg_off_for_full_def, 3, 0, 1, 999, "roll error for full aileron",
              "(how much error will result in full deflection, degrees)", false),
            R(760, 450, a._ott_phi_sec_to_tune, 3, 0, 1, 999, "roll tune-time",
              "(how long to take to apply fine-tuning, seconds)", false),
            R(120, 400, a._ott_roll_response, 3, 1, 0.1f, 999, "roll response time",
              "(how long the aircraft takes to respond to roll commands, seconds)", false),
            R(440, 400, a._ott_roll_rate, 3, 1, 0.1f, 999, "roll rate", "(how fast the aircraft rolls, degrees/second)",
              false),
            F(120, 350, a._ott_loc_sec_into_future, 3, 0, false, "localizer CDI prediction",
              "(how far into the future to look to anticipate reaction, seconds)", false),
            R(440, 350, a._deg_psi_per_deg_def, 3, 0, 1, 999, "localizer CDI gain",
              "(degrees heading change per degree deflection)", false),
            F(120, 285, a._ott_the_sec_into_future, 3, 1, false, "pitch prediction",
              "(how far into the future to look to anticipate reaction, seconds)", false),
            R(440, 285, a._ott_the_deg_off_for_full_def, 3, 0, 1, 999, "pitch error for full elevator",
              "(how much error will result in full deflection, degrees)", false),
            R(760, 285, a._ott_the_sec_to_tune, 3, 0, 1, 999, "pitch tune-time",
              "(how long to take to apply fine-tuning, seconds)", false),
            R(120, 235, a._ott_pitch_response, 3, 1, 0.1f, 999, "pitch response time",
              "(how long the aircraft takes to respond to pitch commands, seconds)", false),
            R(440, 235, a._ott_pitch_rate, 3, 1, 0.1f, 999, "pitch rate",
              "(how fast the aircraft pitches, degrees/second)", false),
            F(120, 185, a._ott_gls_sec_into_future, 3, 0, false, "glideslope CDI prediction",
              "(how far into the future to look to anticipate reaction, seconds)", false),
            R(440, 185, a._deg_the_per_deg_def, 3, 0, 1, 999, "glideslope CDI gain",
              "(degrees pitch change per degree deflection)", false),
            F(120, 135, a._ott_the_deg_per_kt, 3, 2, false, "pitch degrees per knot",
              "(how many degrees to change pitch per knot offset for speed-hold-with-pitch operations)", false),
        },
        "906 page 1, custom");
    expect_panels(autopilot_panels, "906 page 1");

    const want governor_box = C(40, 608, &a._custom_govnr, "-use custom throttle governor constants", false);
    a._custom_govnr = 0;
    frame(906, 2);
    expect_controls({governor_box}, "906 page 2, defaults");
    expect_panels({{"", 10, 440, 1004, 158, 16}}, "906 page 2");
    a._custom_govnr = 1;
    frame(906, 2);
    // The three terms have 4 cells with 3 decimals, 0 to 9.999, fine enough for defaults as small
    // as 0.005.
    expect_controls({governor_box,
                     F(100, 565, a._govnr_del, 4, 3, false, "displacement term",
                       "throttle increment per RPM difference from redline", false),
                     F(100, 515, a._govnr_dot, 4, 3, false, "rate term",
                       "throttle increment per RPM rate of change from redline", false),
                     F(100, 465, a._govnr_jrk, 4, 3, false, "acceleration term",
                       "throttle increment per RPM acceleration of rate from redline", false)},
                    "906 page 2, custom");
    expect_panels({{"", 10, 440, 1004, 158, 16}}, "906 page 2");
}

TEST_F(expert_pages, stability_thresholds_and_read_out)
{
    acf_struct& a = acf();
    // The three axes cover the three cases of the threshold rule, by which the high speed must be
    // at least a knot above the low one: 200 with 150, 40 with 41, and -1 with -1.
    a._ASlo_the_V = 200;
    a._AShi_the_V = 150;
    a._ASlo_psi_V = 40;
    a._AShi_psi_V = 41;  // already a knot apart: kept
    a._ASlo_phi_V = -1;
    a._AShi_phi_V = -1;
    a._ASlo_max_thedot = 12;
    // Chosen so that the percentage is not whole: 0.0349 is 3.49 percent and is read out as 3. The
    // negative gain below gives -3 in the same way, so the sign is kept.
    a._ASlo_thedot_k = 0.0349f;
    a._AShi_max_alpha = 15;
    a._AShi_alpha_k = -0.0349f;
    a._AShi_alphadot_k = 0.5f;
    // The target reads as "4 G-units", so a fraction of a half is dropped and not rounded up.
    a._AShi_max_G = 4.5f;
    a._AShi_G_k = 0.25f;
    // Equals -0.01 percent, which has to read "0" without a minus sign.
    a._AShi_Gdot_k = -0.0001f;
    a._lo_speed_is_position = 1;  // the pitch-rate target is quoted all the same
    frame(906, 0);
    // The low speed stands and the high one gives way: 200 + 1 = 201, and -1 + 1 = 0 for roll. The
    // 41 above 40 is left as entered.
    EXPECT_FLOAT_EQ(a._AShi_the_V, 201);
    EXPECT_FLOAT_EQ(a._AShi_psi_V, 41);
    EXPECT_FLOAT_EQ(a._AShi_phi_V, 0);
    const std::vector<BTN_trace_row> labels = rows("label");
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[1].caption,
              "Below 200 knots indicated airspeed, we will let full JOYSTICK pitch deflection command a 12 degrees "
              "per second pitch rate... NO MATTER THE ANGLE OF ATTACK! We will try to give you this pitch rate by "
              "moving the pitch controls 3 percent for each degree per second of pitch rate we are away from this "
              "target.");
    // The sentence names 201 and not the 150 that was entered, although just one frame was drawn.
    // The page therefore has to correct the thresholds before it writes its sentences.
    EXPECT_EQ(labels[2].caption,
              "Above 201 knots indicated airspeed, we will let full JOYSTICK pitch deflection command a 15 degrees of "
              "angle of attack. We will try to give you this pitch rate by moving the pitch controls -3 percent per "
              "degree error in the actual angle of attack from the target angle of attack. To try to avoid "
              "overshoots, we will move the pitch controls 50 percent for each degree per second of pitch rate.");
    EXPECT_EQ(labels[3].caption,
              "Above 201 knots indicated airspeed, we will let full JOYSTICK pitch deflection command a 4 G-units. We "
              "will try to give you this G-load by moving the pitch controls 25 percent per G-unit error in the "
              "actual G from the target G. To try to avoid overshoots, we will move the pitch controls 0 percent for "
              "each G per second of G-rate.");

    // A rate target no field holds in range (hidden while the page tracks
    // attitudes) reads 0 rather than an undefined conversion.
    const float odd[] = {std::nanf(""), 1e30f, -1e30f, INFINITY};
    // Turning a float that is NaN, infinite or too large into an integer is undefined in C++, so
    // the page has to test the value first. The position mode set above is still on, so no field
    // is drawn for this target, yet the sentence quotes it.
    for (float v : odd) {
        a._ASlo_max_thedot = v;
        frame(906, 0);
        const std::vector<BTN_trace_row> lines = rows("label");
        ASSERT_EQ(lines.size(), 4u);
        // Searches for the part with the number alone, since the rest of the sentence has been
        // compared in full above.
        EXPECT_NE(lines[1].caption.find("command a 0 degrees per second pitch rate"), std::string::npos) << v;
    }
}

TEST_F(expert_pages, default_constants_while_custom_boxes_are_clear)
{
    acf_struct& a = acf();
    // Governor: the defaults overwrite whatever was entered.
    a._custom_govnr = 0;
    // None of the three entered values equals its default, so a term that the page forgets to
    // write is found.
    a._govnr_del = 0.123f;
    a._govnr_dot = 0;
    a._govnr_jrk = 9;
    frame(906, 2);
    EXPECT_FLOAT_EQ(a._govnr_del, 0.005f);
    EXPECT_FLOAT_EQ(a._govnr_dot, 0.01f);
    EXPECT_FLOAT_EQ(a._govnr_jrk, 0.005f);

    // Autopilot: the defaults of the aircraft while clear; set, the ranges hold.
    a._custom_autopilot = 0;
    a._ott_roll_rate = 77;
    frame(906, 1);
    // The expected value comes from the aircraft's own routine, run on a copy, so the test follows
    // a change of the default roll rate and the aircraft under test is not altered by the
    // comparison.
    acf_struct expected = a;
    expected.acf_default_autopilot();
    EXPECT_FLOAT_EQ(a._ott_roll_rate, expected._ott_roll_rate);
    EXPECT_FLOAT_EQ(a._ott_the_deg_per_kt, 0.2f);
    // With the box set the defaults are no longer written, but the ranges still apply: a roll rate
    // of 0 rises to the lower limit 0.1 and a tune time of 0 to 1.
    a._custom_autopilot = 1;
    a._ott_roll_rate = 0;
    a._ott_phi_sec_to_tune = 0;
    frame(906, 1);
    EXPECT_FLOAT_EQ(a._ott_roll_rate, 0.1f);
    EXPECT_FLOAT_EQ(a._ott_phi_sec_to_tune, 1);
    // The other pages leave the constants alone.
    a._custom_autopilot = 0;
    // A roll rate of 0 is neither the default nor within the range of its field, so it would
    // reveal both a default written and a limit applied by the stability or the governor page.
    a._ott_roll_rate = 0;
    frame(906, 0);
    frame(906, 2);
    EXPECT_FLOAT_EQ(a._ott_roll_rate, 0);
}

// ------------------------------------------------------------------ field rules
// A value past a range the page gives is pulled in as the page is shown; one
// past only what the cells show (no sign, too many digits), or off their
// decimals, stays.
TEST_F(expert_pages, fields_clamp_to_their_ranges_and_keep_values_past_their_cells)
{
    acf_struct& a = acf();
    // Each case stores one value, draws the page that shows it and reads the value back. The
    // first, the pitch ratio and the speed threshold lie outside a range set by the page and are
    // moved to its edge. The others exceed just the sign, cells or decimals of their field, like
    // 150 in two cells, and have to come back unchanged.
    const struct {
        int window, page;
        // Points straight into the aircraft of this test, so the table can mix windows and fields
        // freely.
        float* value;
        float entered, shown;
    } cases[] = {
        {902, 0, &a._blown_flap_throt_red, 1.5f, 1.0f},
        {902, 0, &a._vect_min_nace, -90.0f, -90.0f},
        {902, 0, &a._vect_rate, -5.0f, -5.0f},
        {902, 0, &a._vect_rate, 150.0f, 150.0f},
        {902, 0, &a._flap_arm, -2.0f, -2.0f},
        {902, 0, &a._vectarmZ, -2.5f, -2.5f},
        {902, 0, &a._vectarmY, -2.5f, -2.5f},
        {903, 0, &a._spoi1_with_flit_sbrk, -3.0f, -3.0f},
        {903, 0, &a._stab_with_flap, -99.9f, -99.9f},
        {906, 0, &a._ASlo_ptch_rat, 1.5f, 1.0f},
        {906, 0, &a._ASlo_the_V, -7.0f, -1.0f},
        {906, 0, &a._AShi_G_k, -0.12345f, -0.12345f},  // shown as -0.1235
    };
    for (const auto& c : cases) {
        *c.value = c.entered;
        frame(c.window, c.page);
        EXPECT_FLOAT_EQ(*c.value, c.shown) << c.window << " entered " << c.entered;
    }
}

// The page shift moves the drawing up by dy and the mouse with it: a press
// where the box is drawn hits it.
TEST_F(expert_pages, page_shift_moves_controls_and_mouse_together)
{
    acf_struct& a = acf();
    // The page is called directly here, without the design frame around it, so the window is
    // described by hand instead of by frame().
    window_record.win_enum = 906;
    window_record.content_w = 1024;
    window_record.content_h = 688;
    // Kept because the page shifts its view while drawing and has to put it back; a remainder
    // would add up from frame to frame.
    const float origin_y = window_record.content_y;
    a._custom_govnr = 0;
    begin_test_frame(test_mouse{-500, -500});
    edit_art_stab_page(2, 32, 40);
    // The governor box belongs at y 608 and is drawn at 608 + 40 = 648. The press at 658 lies 10
    // points above that anchor but 50 above the unshifted one, so it hits just when the mouse is
    // shifted along with the drawing.
    begin_test_frame(test_mouse{40, 658, 1, 0, 1});
    edit_art_stab_page(2, 32, 40);
    EXPECT_EQ(a._custom_govnr, 1);
    // The view and the mouse are both back at their values from before the call, so whatever is
    // drawn after the page in the same frame is not displaced.
    EXPECT_EQ(window_record.content_y, origin_y);
    EXPECT_EQ(ui_mouse.y, 658);
    // Pages outside 0 to 2 draw nothing.
    BTN_trace.rows.clear();
    // One page number past each end of the valid range, including a negative one.
    edit_art_stab_page(3, 32, 0);
    edit_art_stab_page(-1, 32, 0);
    EXPECT_TRUE(BTN_trace.rows.empty());
}

// ------------------------------------------------------------------ showing changes nothing
class expert_pages_saved : public expert_pages {
protected:
    void SetUp() override
    {
        expert_pages::SetUp();
        if (HasFatalFailure()) return;
        // A file below Aircraft gives the temporary root the folder that save() writes into.
        dir.write("Aircraft/keep.txt", "");
        saved_hook = alert_screen_hook;
        // Alerts raised while saving are swallowed, so no message screen takes part in a test
        // without a user.
        alert_screen_hook = [](int, const char*, const char*, const char*, const char*, int, const std::string&) {};
    }
    void TearDown() override
    {
        // The hook goes back first, before the base takes down the state the tests share.
        alert_screen_hook = saved_hook;
        expert_pages::TearDown();
    }
    // Saved below a temporary root folder; the fonts and the interface
    // stay with the built one.
    std::string save(const char* name)
    {
        // The root folder is global and also serves the fonts and the interface, so it is switched
        // for the length of the write alone.
        const std::string saved_root = root_folder;
        root_folder = dir.path();
        acf().acf_path = std::string("Aircraft/") + name;
        // Does not stop the method on failure, which matters because the root folder is put back
        // right after it.
        EXPECT_EQ(acf_read_write(acf(), 1), 1);
        root_folder = saved_root;
        // Returns the whole text of the file. The two saves use different names, so comparing them
        // requires that the name of the file does not appear in its contents.
        return dir.read(std::string("Aircraft/") + name);
    }
    temp_folder dir;
    // Takes its type from the hook itself, so a change of the hook's signature needs no change
    // here.
    decltype(alert_screen_hook) saved_hook = nullptr;
};

TEST_F(expert_pages_saved, showing_every_page_leaves_the_aircraft_as_it_was)
{
    acf_struct& a = acf();
    // Values on their fields' decimals and within their ranges, thresholds
    // and RPMs in order, custom constants set where a box is set.
    a._vect_EQ = 1;
    // One decimal, as the field shows it. The values in this list that sit in fields with decimals
    // use no more of them than the cells have.
    a._vect_min_nace = -10.5f;
    a._vect_max_nace = 95;
    a._vectarmZ = 3.25f;
    a._vectarmY = -1.5f;
    a._flap_arm = 0.75f;
    a._vect_rate = 30;
    a._puff_LMN[1] = 1200;
    a._puff_xyz[2] = 350;
    a._blown_flap_throt_red = 0.25f;
    a._tail_rot_with_v2_deg = -4.5f;
    a._stab_roll = 12.5f;
    a._rudd_with_ailn_rat = -0.25f;
    a._sweep_m1 = 0.75f;
    a._sweep_m2 = 0.9f;
    a._flap2_roll_above_50 = 1;
    a._phase_hdng_tvect_in_at_90 = 1;
    a._jato_Z = 12.5f;
    a._jato_thrust = 1000;
    a._jato_sfc = 0.5f;
    // A whole speed well above 0, which the rule of the slat box leaves alone; 0.4 would become 0
    // and make the files differ.
    a._slat_with_Vind = 120;
    // Set so that the RPM fields are drawn and their ordering runs. 1800, 2100, 2400 already rise
    // by more than 1, so nothing has to be raised.
    a._auto_rpm_EQ = 1;
    a._auto_omega_idle = 1800;
    a._auto_omega_open = 2100;
    a._auto_omega_fire = 2400;
    a._chute_z[1] = 20.5f;
    a._chute_s[2] = 150.5f;
    a._chute_psi[0] = -5;
    a._paraf_max = 12;
    a._water_drop_dep_time = 2.5f;
    a._lite_equip._taxi_lite_off_on_retract_EQ = 1;
    a._lo_speed_is_position = 1;
    // Low and high speed are 80 knots apart on each axis, so the rule that keeps them a knot apart
    // has nothing to correct.
    a._ASlo_the_V = 40;
    a._AShi_the_V = 120;
    a._ASlo_psi_V = 40;
    a._AShi_psi_V = 120;
    a._ASlo_phi_V = 40;
    a._AShi_phi_V = 120;
    a._ASlo_ptch_rat = 0.5f;
    a._ASlo_the_k = 0.0125f;
    a._AShi_alpha_k = -0.0349f;
    a._AShi_max_G = 4.5f;
    // Without this flag the autopilot page would replace the constants below by its defaults. With
    // it the ranges apply, so those with a lower limit of 1 or 0.1 are given values at or above
    // it.
    a._custom_autopilot = 1;
    a._ott_asi_thro_per_sec = 0.1f;
    a._ott_asi_kts_off_for_full_def = 20;
    a._ott_phi_deg_off_for_full_def = 20;
    a._ott_phi_sec_to_tune = 4;
    a._ott_roll_response = 4;
    a._ott_roll_rate = 15;
    a._ott_the_deg_off_for_full_def = 40;
    a._ott_the_sec_to_tune = 4;
    a._ott_pitch_response = 1;
    a._ott_pitch_rate = 5;
    a._deg_psi_per_deg_def = 12;
    a._deg_the_per_deg_def = 6;
    a._ott_the_deg_per_kt = 0.2f;
    a._ott_gls_sec_into_future = 8;
    a._ott_loc_sec_into_future = 2;
    a._ott_phi_sec_into_future = 0.3f;
    a._ott_the_sec_into_future = 0.3f;
    // Set for the same reason as the autopilot flag: with it clear the governor page writes its
    // three terms in each frame.
    a._custom_govnr = 1;
    a._govnr_del = 0.005f;
    a._govnr_dot = 0.01f;
    a._govnr_jrk = 0.005f;
    // Taken before the first frame, so that a correction made by the very first drawing shows up
    // as a difference as well.
    const std::string before = save("before.acf");
    // Two empty texts would compare as equal, so the test ends here when nothing was written.
    ASSERT_FALSE(before.empty());

    const struct {
        int window, page;
    } shown[] = {{902, 0}, {903, 0}, {904, 0}, {906, 0}, {906, 1}, {906, 2}};
    // Metric display has to convert values for showing without storing the converted number, so
    // the pages are drawn in both units. A hundred frames for each page let a tiny rounding error
    // per frame grow until it reaches the saved digits.
    for (int metric : {0, 1}) {
        pref_values.is_metric = metric;
        for (const auto& s : shown)
            for (int i = 0; i < 100; ++i) frame(s.window, s.page);
    }
    // Back to the units of the first save, so that the preference cannot be the cause of a
    // difference.
    pref_values.is_metric = 0;
    const std::string after = save("after.acf");
    // The first line that differs, not the whole file.
    size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
    // Finds the start of the line holding the first difference: the character after the last
    // newline up to that point, or 0 when there is none. For "a\nbc" differing at index 3 the
    // newline is at 1, so the line starts at 2.
    const size_t line = before.rfind('\n', at) == std::string::npos ? 0 : before.rfind('\n', at) + 1;
    // Compared as a condition and not with EXPECT_EQ, which would print both files in full; the
    // message shows 80 characters of each from the start of the differing line.
    EXPECT_TRUE(after == before) << "before: " << before.substr(line, 80) << "\nafter: " << after.substr(line, 80);
}
}  // namespace

namespace {
// The read-out sentences on real pixels: palette colour 56 (made pure
// green here) in a band around each sentence's line, moved up by the page
// shift, and none on the governor page.
TEST_F(expert_pages, read_out_is_drawn_in_its_colour_and_follows_the_page_shift)
{
    // A pure colour makes the text easy to tell from the other drawing, so pixels can be counted
    // without knowing the shapes of the letters.
    ui_palette.set_rgb(56, 0, 1, 0);
    window_record.win_enum = 906;
    window_record.content_w = 1024;
    window_record.content_h = 688;
    // Window points (0..255, 60..315) on the 256 x 256 canvas.
    window_record.content_x = 0;
    // Moves the content down by 60 so that window point 60 falls on canvas row 0. This brings both
    // the sentence at 170 and its copy shifted to 70 onto a canvas of 256 rows.
    window_record.content_y = -60;
    // Counts the green pixels between two heights given in window points, which become canvas rows
    // by taking off 60: the band 160 to 185 is read from rows 100 to 125.
    auto green_in_band = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0 - 60; y <= y1 - 60; ++y)
            for (int x = 20; x < 250; ++x) {
                unsigned char p[4];
                read_pixel(x, y, p);
                // The limits leave room for the soft edges of letters, which blend the green with
                // what lies behind, while grey or white pixels fail on red and blue.
                if (p[1] > 150 && p[0] < 100 && p[2] < 100) ++n;
            }
        return n;
    };
    const struct {
        int page;
        float dy;
        int band_lo, band_hi;  // window points holding the y 170 sentence
        bool drawn;
    } cases[] = {{0, 0, 160, 185, true}, {0, -100, 60, 85, true}, {2, 0, 160, 185, false}};
    // The three cases are the page in place, the page moved by -100, where the sentence at 170
    // lands at 70 inside the band 60 to 85, and the governor page, which has no sentence to draw.
    for (const auto& c : cases) {
        // Cleared by hand because the page is called without the design frame, which otherwise
        // clears the canvas; green left by the case before would be counted.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        begin_test_frame(test_mouse{-500, -500});
        edit_art_stab_page(c.page, 32, c.dy);
        const int inside = green_in_band(c.band_lo, c.band_hi);
        // More than 100 pixels means that a sentence stands there; a few stray ones do not count.
        EXPECT_EQ(inside > 100, c.drawn) << c.page << " " << c.dy << ": " << inside;
        if (c.dy != 0) {
            // Taking off dy gives the band where the sentence stood unshifted, 60 + 100 = 160 up
            // to 185. The lower sentences move to 40 and below, so nothing green should remain
            // there.
            EXPECT_LT(green_in_band(c.band_lo - c.dy, c.band_hi - c.dy), 20) << "moved away";
        }
    }
}
}  // namespace
