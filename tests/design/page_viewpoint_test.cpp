// The Viewpoint window's four tabs drawn through the design-window frame in
// a real context: every control where the layout puts it (from the control
// trace), the conditional rows, the writes that merely showing a tab makes,
// and what clicks, picks and keys do to the aircraft.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "app/window_switch.h"
#include "base/pref.h"
#include "base/sys_services.h"
#include "design/design_frame.h"
#include "design/design_rows.h"
#include "design/page_viewpoint.h"
#include "gui/butn_test_frame.h"
#include "gui/butn_text.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"

namespace {
// Counts calls made through the viewpoint_reload_panel_background hook while a test runs. SetUp
// zeroes it, so a test can compare it with an absolute number.
int reloads = 0;
void count_reload() { ++reloads; }

// One expected control: its kind, anchor, bound value, digits.decimals,
// range and the caption up to its help.  A row with digits -1 checks only
// kind, place, value and caption; a null value is not checked (a character
// buffer's field and a pop-up edit a copy).
struct want {
    const char* kind;
    // Compared with == against the traced position, so a row that is off by a fraction of a point
    // counts as missing rather than misplaced.
    float x, y;
    const void* value;
    int digits, decimals;
    // Looked at only when digits is 0 or more. A pop-up listed with digits -1 therefore needs its
    // own check of hi, which holds its last item's index.
    float lo, hi;
    const char* caption;
};

// Cuts a traced caption at its first '{' and drops the spaces before it. Without a '{', find gives
// npos and the whole text is kept. Leading spaces stay, which matters for pop-ups that have no
// caption of their own, and so does the '|' between the two halves of a caption.
std::string caption_part(const std::string& caption)
{
    std::string s = caption.substr(0, caption.find('{'));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Draws one tab per frame into the test canvas and reads back what the controls recorded in
// BTN_trace. A test sets fields of slot 0, calls frame(), then looks rows up by kind and place, or
// looks at the fields again after a click, a pick or keys. Much of the state involved is global,
// so SetUp resets it before each test and TearDown puts it back.
class viewpoint_page : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here before anything is built on the canvas.
        if (HasFatalFailure()) return;
        // acf() hands out slot 0 and TearDown empties the slots, so they must be filled again
        // before a test body runs.
        fresh_aircraft_slots();
        for (int& t : window_tab) t = 0;
        BTN_trace.on = true;
        saved_metric = pref_values.is_metric;
        // Feet are the baseline: the expected arm captions end in "(ft)", and a metric preference
        // would turn them into "(m)".
        pref_values.is_metric = 0;
        saved_reload = viewpoint_reload_panel_background;
        viewpoint_reload_panel_background = count_reload;
        reloads = 0;
        // The light list keeps its scroll offset from frame to frame, even across tab switches.
        // Clearing this flag before and after each test keeps one test's list state out of the
        // next.
        ext_light_list_ready = false;
        // Text-field state and queued keys outlive a frame, so both start empty; otherwise an
        // earlier test's focus could receive this test's typing.
        BTN_tf_state = BTN_tf_state_t();
        BTN_text_queue = BTN_key_queue();
    }
    void TearDown() override
    {
        viewpoint_reload_panel_background = saved_reload;
        pref_values.is_metric = saved_metric;
        BTN_trace.on = false;
        BTN_trace.rows.clear();
        BTN_tf_state = BTN_tf_state_t();
        for (int& t : window_tab) t = 0;
        layout_top = 0;
        ext_light_list_ready = false;
        // From here on, references from acf() and value pointers taken from the trace no longer
        // point at a live aircraft.
        acf_slots.clear();
        flt_slots.clear();
        control_canvas::TearDown();
    }
    acf_struct& acf() { return acf_slots[0]; }

    // Draws one complete frame of the given tab. The default mouse lies far outside the window at
    // (-500, -500), so a plain frame(n) shows the tab without touching a control; whatever changes
    // in such a frame was written by the drawing itself.
    void frame(int tab, const test_mouse& m = test_mouse{-500, -500})
    {
        window_layout l = window_layout_of(600, 1024, 768);
        window_record.win_enum = 600;
        window_record.content_w = l.width;
        window_record.content_h = l.height;
        // The tab and the content size must be in place before draw_design_window, which is given
        // only the aircraft.
        window_tab[600] = tab;
        begin_test_frame(m);
        draw_design_window(acf());
    }
    // A tap (press and release in one frame) at (x, y).
    void tap(int tab, float x, float y) { frame(tab, test_mouse{x, y, 1, 1, 1}); }
    // The pop-up at (x, y) hands over entry index in the next frame.
    static void pick(float x, float y, int index)
    {
        // A pop-up is identified by its anchor packed into one number, y * 1024 + x: the cockpit
        // pop-up at (280, 130) is 130 * 1024 + 280 = 133400. The coordinates must match the layout
        // exactly or the pick reaches no pop-up. The index counts from 0.
        menu_bar::popup_result_owner = static_cast<int>(y * 1024 + x);
        menu_bar::popup_result_index = index;
    }

    // The window's own rows: the tab row's tabs are left out.
    std::vector<BTN_trace_row> rows_of(const std::string& kind) const
    {
        // Gives copies, so unlike the pointer from at() the result can be kept while further
        // frames are drawn.
        std::vector<BTN_trace_row> out;
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == kind) out.push_back(r);
        return out;
    }
    // Returns the first row of that kind at exactly that place, or null. The pointer leads into
    // the trace itself, so look it up again after each frame() instead of keeping it. Tests also
    // use the null result to show that a control is gone.
    const BTN_trace_row* at(const char* kind, float x, float y) const
    {
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == kind && r.x == x && r.y == y) return &r;
        return nullptr;
    }
    // Checks the listed rows only; extra controls go unnoticed, which is why tests add counts from
    // rows_of(). A missing row is fatal and ends this function, leaving the later rows unchecked,
    // but the calling test goes on.
    void expect(const std::vector<want>& wants) const
    {
        for (const want& w : wants) {
            SCOPED_TRACE(std::string(w.kind) + " " + w.caption + " at " + std::to_string(w.x) + ", " +
                         std::to_string(w.y));
            const BTN_trace_row* r = at(w.kind, w.x, w.y);
            ASSERT_NE(r, nullptr) << "missing";
            if (w.value) {
                EXPECT_EQ(r->value, w.value);
            }
            EXPECT_EQ(caption_part(r->caption), w.caption);
            // Digits and range mean something else, or nothing, for texts, checks and pop-ups, so
            // those rows stop here.
            if (w.digits < 0) continue;
            EXPECT_EQ(r->digits, w.digits);
            EXPECT_EQ(r->decimals, w.decimals);
            EXPECT_FLOAT_EQ(r->lo, w.lo);
            EXPECT_FLOAT_EQ(r->hi, w.hi);
        }
    }
    // Keys (character, key code, flags) queued, then one frame of tab 0.
    void keys(std::initializer_list<std::array<int, 3>> list)
    {
        // The whole list is queued before a single frame is drawn, so its keys all arrive
        // together. To have typing handled one key per frame, call this once per key.
        for (const auto& k : list) BTN_key_to_focus(k[0], k[1], k[2]);
        frame(0);
    }
    int saved_metric = 0;
    void (*saved_reload)() = nullptr;
};
}  // namespace

// ------------------------------------------------------------------ Default
TEST_F(viewpoint_page, default_tab_rows)
{
    acf_struct& a = acf();
    a._num_engn = 1;
    a._gear_retract = 0;
    frame(0);
    // Drawing the window leaves layout_top at 32. The value outlasts the frame, hence the reset to
    // 0 in TearDown.
    EXPECT_EQ(layout_top, 32.0f);
    // Single engine, fixed gear: nine rows from Vso at 580 to neg G at 180.
    const std::vector<want> single = {
        {"float", 75, 580, &a._Vso_kts, 3, 0, 0, 999, "Vso"},
        {"float", 75, 530, &a._Vs_kts, 3, 0, 0, 999, "Vs"},
        {"float", 75, 480, &a._Vfem_kts, 3, 0, 0, 999, "Vfe-m|full dep"},
        {"float", 75, 430, &a._Vfe1_kts, 3, 0, 0, 999, "Vfe-1|1st det"},
        {"float", 75, 380, &a._Vno_kts, 3, 0, 0, 999, "Vno"},
        {"float", 75, 330, &a._Vne_kts, 3, 0, 0, 999, "Vne"},
        {"float", 65, 280, &a._Mmo, 4, 2, 0, 99.99f, "Mmo|(Mach)"},
        {"float", 75, 230, &a._Gpos, 3, 1, 0, 99.9f, "pos G|(limit)"},
        {"float", 75, 180, &a._Gneg, 3, 1, 0, 99.9f, "neg G|(limit)"},
    };
    expect(single);
    // The hidden speeds are searched for by bound value, not by place, because the rows below
    // close up: with Vmca gone, its place at y 580 is taken by Vso.
    for (const BTN_trace_row& r : BTN_trace.rows)
        for (const void* hidden : {(const void*)&a._Vmca_kts, (const void*)&a._Vyse_kts, (const void*)&a._Vle_kts})
            EXPECT_NE(r.value, hidden) << r.caption;

    // Two engines and retractable gear: twelve rows from 580 down to 30.
    a._num_engn = 2;
    // Each condition inserts rows and pushes the later ones down by 50. The second engine brings
    // Vmca and Vyse, the retractable gear brings Vle, so Vne, which has all three above it, drops
    // from 330 to 180.
    a._gear_retract = 1;
    frame(0);
    const std::vector<want> multi = {
        {"float", 75, 580, &a._Vmca_kts, 3, 0, 0, 999, "Vmca"},
        {"float", 75, 530, &a._Vso_kts, 3, 0, 0, 999, "Vso"},
        {"float", 75, 480, &a._Vs_kts, 3, 0, 0, 999, "Vs"},
        {"float", 75, 430, &a._Vyse_kts, 3, 0, 0, 999, "Vyse"},
        {"float", 75, 380, &a._Vfem_kts, 3, 0, 0, 999, "Vfe-m|full dep"},
        {"float", 75, 330, &a._Vfe1_kts, 3, 0, 0, 999, "Vfe-1|1st det"},
        {"float", 75, 280, &a._Vle_kts, 3, 0, 0, 999, "Vle"},
        {"float", 75, 230, &a._Vno_kts, 3, 0, 0, 999, "Vno"},
        {"float", 75, 180, &a._Vne_kts, 3, 0, 0, 999, "Vne"},
        {"float", 65, 130, &a._Mmo, 4, 2, 0, 99.99f, "Mmo|(Mach)"},
        {"float", 75, 80, &a._Gpos, 3, 1, 0, 99.9f, "pos G|(limit)"},
        {"float", 75, 30, &a._Gneg, 3, 1, 0, 99.9f, "neg G|(limit)"},
    };
    expect(multi);

    // The largest number that five digits with two decimals can show. In the arms below, the
    // longitudinal arm is element 2, the lateral one element 0 and the vertical one element 1; the
    // two hooks have no lateral arm, so their columns skip y 295.
    const float arm = 999.99f;
    const std::vector<want> rest = {
        {"text", 35, 660, nullptr, -1, 0, 0, 0, "#"},
        {"text", 180, 685, nullptr, -1, 0, 0, 0, "author"},
        {"text", 180, 660, nullptr, -1, 0, 0, 0, "descrip"},
        {"text", 180, 635, nullptr, -1, 0, 0, 0, "ICAO code"},
        {"text", 560, 635, &a._callsign, -1, 0, 0, 0, "call-sign for ATC"},
        {"check", 900, 635, &pref_values.is_metric, -1, 0, 0, 0, "|edit in METRIC dimensions"},
        {"check", 575, 585, &a._has_refuel, -1, 0, 0, 0, "has aerial refueling port"},
        {"arm", 300, 545, &a._pe_xyz[2], 5, 2, -arm, arm, "long arm pilot's viewpoint|(ft)"},
        {"arm", 300, 495, &a._pe_xyz[0], 5, 2, -arm, arm, "lat arm pilot's viewpoint|(ft)"},
        {"arm", 300, 445, &a._pe_xyz[1], 5, 2, -arm, arm, "vert arm pilot's viewpoint|(ft)"},
        {"arm", 550, 545, &a._refuel_xyz[2], 5, 2, -arm, arm, "long arm refueling port|(ft)"},
        {"arm", 550, 495, &a._refuel_xyz[0], 5, 2, -arm, arm, "lat arm refueling port|(ft)"},
        {"arm", 550, 445, &a._refuel_xyz[1], 5, 2, -arm, arm, "vert arm refueling port|(ft)"},
        {"arm", 800, 545, &a._cockpit_xyz[2], 5, 2, -arm, arm, "long arm cockpit object|(ft)"},
        {"arm", 800, 495, &a._cockpit_xyz[0], 5, 2, -arm, arm, "lat arm cockpit object|(ft)"},
        {"arm", 800, 445, &a._cockpit_xyz[1], 5, 2, -arm, arm, "vert arm cockpit object|(ft)"},
        {"check", 325, 385, &a._has_tow_hook, -1, 0, 0, 0, "has towing hook to tow other craf"},
        {"check", 575, 385, &a._has_winch_hook, -1, 0, 0, 0, "has winching hook to be towed"},
        {"arm", 300, 345, &a._tow_hook_Z, 5, 2, -arm, arm, "long arm towing-hook|(ft)"},
        {"arm", 300, 245, &a._tow_hook_Y, 5, 2, -arm, arm, "vert arm towing-hook|(ft)"},
        {"arm", 550, 345, &a._win_hook_Z, 5, 2, -arm, arm, "long arm winching-hook|(ft)"},
        {"arm", 550, 245, &a._win_hook_Y, 5, 2, -arm, arm, "vert arm winching-hook|(ft)"},
        {"arm", 800, 345, &a._board_xyz[2], 5, 2, -arm, arm, "long arm boarding door|(ft)"},
        {"arm", 800, 295, &a._board_xyz[0], 5, 2, -arm, arm, "lat arm boarding door|(ft)"},
        {"arm", 800, 245, &a._board_xyz[1], 5, 2, -arm, arm, "vert arm boarding door|(ft)"},
        {"text", 230, 170, nullptr, -1, 0, 0, 0, "notes"},
        {"popup", 280, 130, &a._cockpit_type, -1, 0, 0, 0, "cockpit"},
        {"popup", 280, 100, &a._asi_is_kts, -1, 0, 0, 0, "speed units"},
        {"float", 270, 40, &a._stall_warn_aoa, 3, 1, -99.9f, 99.9f, "stall warn alpha|(deg)"},
        {"check", 400, 130, &a._warn_stall, -1, 0, 0, 0, "|has aural stall warning"},
        {"check", 400, 100, &a._warn_gear, -1, 0, 0, 0, "|has gear warning horn"},
        {"check", 400, 70, &a._warn_airliner, -1, 0, 0, 0, "|has airliner aural warning system"},
        {"check", 400, 40, &a._warn_fighter, -1, 0, 0, 0, "|has fighter aural warning system"},
        {"check", 580, 130, &a._has_com_radios, -1, 0, 0, 0, "|aircraft has com radios"},
        {"check", 580, 100, &a._beacon_EQ, -1, 0, 0, 0, "|has marker beacon audio"},
        {"check", 580, 70, &a._warn_verbal_500_agl, -1, 0, 0, 0, "|has verbal 500 AGL callout"},
        {"check", 580, 40, &a._has_TCAS, -1, 0, 0, 0, "|aircraft has TCAS"},
        {"check", 800, 130, &a._show_ott_asi, -1, 0, 0, 0, "|airspeed indicator shows autopilot airspeed setting"},
        {"check", 800, 70, &a._apt_req_plane, -1, 0, 0, 0, "only airports on map|"},
        {"check", 800, 40, &a._rwy_req_pave, -1, 0, 0, 0, "only paved runways on map|"},
        {"float", 920, 55, &a._min_rwy_len, 4, 0, 0, 9999, "min rway length to show on maps|(ft)"},
    };
    expect(rest);
    // The pop-ups' items (the trace puts them after the caption and its help).
    const std::string cockpits =
        " General Aviation-Airliner-Fighter-Glider-Helicopter-Autogyro-General IFR-Gyro Twin-Fighter IFR";
    const std::string& cockpit_trace = at("popup", 280, 130)->caption;
    // Compares only the tail of the traced caption, since the help text in front of the items is
    // not part of this test.
    EXPECT_EQ(cockpit_trace.substr(cockpit_trace.size() - cockpits.size()), cockpits);
    // Nine cockpit types, so the last index is 8.
    EXPECT_EQ(at("popup", 280, 130)->hi, 8.0f);
    const std::string& units_trace = at("popup", 280, 100)->caption;
    EXPECT_EQ(units_trace.substr(units_trace.size() - 10), " MPH-knots");
    // Text fields: width and the most characters they keep.
    struct text_case {
        float x, y, width;
        // For a text row the trace reports the character limit in digits, and that is what this is
        // compared with.
        int limit;
    };
    for (const text_case& t : {text_case{35, 660, 85, 6}, text_case{180, 685, 820, 499},
                               text_case{180, 660, 820, 259}, text_case{180, 635, 280, 39},
                               text_case{560, 635, 280, 40}, text_case{230, 170, 770, 239}}) {
        const BTN_trace_row* r = at("text", t.x, t.y);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->width, t.width);
        EXPECT_EQ(r->digits, t.limit);
    }
    // Nothing beyond these rows: 12 speeds and limits, 1 more float, 16 arms,
    // 6 texts, 15 checks, 2 pop-ups (the tab row's tabs aside).
    EXPECT_EQ(rows_of("float").size(), 14u);
    EXPECT_EQ(rows_of("arm").size(), 16u);
    EXPECT_EQ(rows_of("text").size(), 6u);
    EXPECT_EQ(rows_of("check").size(), 15u);
    EXPECT_EQ(rows_of("popup").size(), 2u);
}

TEST_F(viewpoint_page, showing_a_tab_clamps_its_fields_but_keeps_shown_lengths)
{
    acf_struct& a = acf();
    a._Vne_kts = 1234.5f;
    a._cockpit_type = 12;
    a._Mmo = 120;
    a._Gneg = -2;
    a._pe_xyz[2] = 10;
    a._camera_fov_zoom = 200;
    // Metric display makes the 10 ft arm appear as 3.05, a rounded figure. Writing that back would
    // alter the stored length, which is what the exact comparison below guards against.
    pref_values.is_metric = 1;
    frame(0);
    // Past what the cells show (no sign, too many digits): kept as stored.
    EXPECT_EQ(a._Vne_kts, 1234.5f);
    EXPECT_EQ(a._cockpit_type, 12) << "an index past the list is shown as its last entry and kept";
    EXPECT_FLOAT_EQ(a._Mmo, 120.0f);
    EXPECT_EQ(a._Gneg, -2.0f);
    // Shown as 3.05 m, but written back only on an edit: still exactly 10 ft.
    EXPECT_EQ(a._pe_xyz[2], 10.0f);
    EXPECT_EQ(caption_part(at("arm", 300, 545)->caption), "long arm pilot's viewpoint|(m)");
    EXPECT_EQ(a._camera_fov_zoom, 200.0f) << "another tab's field is not touched";
    EXPECT_EQ(reloads, 0) << "clamping is no pick";
    // Merely drawing the View tab writes to the aircraft: 200 fits the cell's three digits but
    // lies above its range of -180 to 180, so it comes back as 180. The 1234.5 above does not fit
    // its cell and was left alone.
    frame(1);
    EXPECT_EQ(a._camera_fov_zoom, 180.0f);
}

TEST_F(viewpoint_page, the_aural_warning_systems_exclude_each_other)
{
    acf_struct& a = acf();
    // One case: both flags are set afresh, one box is pressed, and both flags are compared, so the
    // cases do not depend on each other.
    struct step {
        int airliner, fighter;  // before
        float y;                // the box tapped
        int airliner_after, fighter_after;
    };
    const step steps[] = {
        {1, 0, 40, 0, 1},  // checking the fighter system clears the airliner one
        {0, 1, 70, 1, 0},  // and the other way round
        {1, 1, 70, 0, 0},  // both set from a file: unchecking the airliner clears the fighter too
        {1, 1, 40, 0, 0},
    };
    for (const step& s : steps) {
        a._warn_airliner = s.airliner;
        a._warn_fighter = s.fighter;
        // The 3 added to y puts the mouse inside the box rather than on its anchor. This is a
        // press without a release, so the box must toggle on the press. Any change of one box
        // clears the other: from (1, 1), a press at 70 turns the airliner flag off and the fighter
        // flag is cleared with it.
        frame(0, test_mouse{400, s.y + 3, 1, 0, 1});
        EXPECT_EQ(a._warn_airliner, s.airliner_after) << s.y;
        EXPECT_EQ(a._warn_fighter, s.fighter_after) << s.y;
    }
    a._warn_airliner = a._warn_fighter = 1;
    // No box changes in these frames. The exclusion belongs to the click and must not run as part
    // of drawing, or opening the tab would silently rewrite a loaded aircraft.
    for (int i = 0; i < 5; ++i) frame(0);
    EXPECT_EQ(a._warn_airliner + a._warn_fighter, 2) << "showing the tab keeps a file's values";
}

TEST_F(viewpoint_page, picking_a_cockpit_type_reloads_the_panel_background)
{
    acf()._cockpit_type = 2;
    frame(0);
    EXPECT_EQ(reloads, 0);
    pick(280, 130, 2);  // the type already selected
    frame(0);
    // The reload follows the pick, not a change of value: choosing type 2 again while it is
    // already 2 still counts.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(acf()._cockpit_type, 2);
    pick(280, 130, 4);
    frame(0);
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(acf()._cockpit_type, 4);
    frame(0);
    // A pick is used up by the frame that takes it, so an idle frame afterwards must not reload a
    // second time.
    EXPECT_EQ(reloads, 2);
}

TEST_F(viewpoint_page, text_fields_keep_their_limits)
{
    // Focus the tail number by a click, then type seven characters.
    std::strcpy(acf()._tailnum, "");
    // Press in one frame, release in the next, 5 points right of and 3 above the field's anchor at
    // (35, 660).
    frame(0, test_mouse{40, 663, 1, 0, 1});
    frame(0, test_mouse{40, 663, 0, 1, 0});
    // One frame per character, as in real typing. The field keeps six, so the G is refused and the
    // text before it is unchanged.
    for (char c : std::string("ABCDEFG")) keys({{c, c, BTN_key_pressed}});
    EXPECT_STREQ(acf()._tailnum, "ABCDEF");

    // 500 characters pasted into "author" keep the first 499.
    std::string long_text;
    // A running alphabet rather than one repeated letter, so that a paste that lost or moved
    // characters would differ from the expected prefix.
    for (int i = 0; i < 500; ++i) long_text += static_cast<char>('a' + i % 26);
    // Fatal on failure, because without the text on the clipboard the paste below would prove
    // nothing.
    ASSERT_TRUE(clipboard_set_text(long_text));
    frame(0, test_mouse{200, 688, 1, 0, 1});
    frame(0, test_mouse{200, 688, 0, 1, 0});
    // Ctrl+V as the keyboard delivers it: V is the 22nd letter, so its control character is 22,
    // sent with the key code 'V' and the ctrl flag.
    keys({{22, 'V', BTN_key_ctrl | BTN_key_pressed}});
    EXPECT_EQ(std::string(acf()._author), long_text.substr(0, 499));
}

// ------------------------------------------------------------------ View
TEST_F(viewpoint_page, view_tab_rows)
{
    acf_struct& a = acf();
    frame(1);
    std::vector<want> wants;
    // Visibility: columns 270 to 750 take the view classes 0, 2, 1, 3, 4.
    const float column_x[] = {270, 390, 510, 630, 750};
    // The columns do not follow the array order. The second column, at x 390, edits element 2, and
    // the third, at x 510, edits element 1; swapping them would tie the "no panel" and "3-d
    // cockpit" captions to each other's flags.
    const int column_view[] = {0, 2, 1, 3, 4};
    const char* const cockpit[] = {"show cockpit object in:|2-d forward panel views", "|2-d no panel views",
                                   "|3-d cockpit view", "|2-d side panel views", "|external views"};
    const char* const outside[] = {"show outside acf structure in:|2-d forward panel views", "|2-d no panel views",
                                   "|3-d cockpit view", "|2-d side panel views", "|external views"};
    for (int c = 0; c < 5; ++c) {
        wants.push_back({"check", column_x[c], 140, &a._new_plot_AV3D_cock[column_view[c]], -1, 0, 0, 0, cockpit[c]});
        wants.push_back({"check", column_x[c], 60, &a._new_plot_outer_acf[column_view[c]], -1, 0, 0, 0, outside[c]});
    }
    // Screen centres: x 255 to 725 on elements 7, 6, 5, 4, 1, 2, 3.
    float* v = a._cockpit_planned_vanish_y;
    // Only the outer cells of each side group carry a caption; the others are expected to have an
    // empty one. Element 0, the panel view, stands alone on the row above, over element 4.
    const std::vector<want> centres = {
        {"float", 490, 295, &v[0], 4, 0, 0, 9999, "view center Y, panel view|pixels"},
        {"float", 255, 245, &v[7], 4, 0, 0, 9999, "view center Y of LEFT side views, pixels"},
        {"float", 315, 245, &v[6], 4, 0, 0, 9999, ""},
        {"float", 375, 245, &v[5], 4, 0, 0, 9999, ""},
        {"float", 490, 245, &v[4], 4, 0, 0, 9999, "view center Y|AFT view, pixels"},
        {"float", 605, 245, &v[1], 4, 0, 0, 9999, ""},
        {"float", 665, 245, &v[2], 4, 0, 0, 9999, ""},
        {"float", 725, 245, &v[3], 4, 0, 0, 9999, "|view center Y of RIGHT side views, pixels"},
        {"float", 100, 645, &a._yawstring_x, 4, 0, 0, 2048, "sideslip string X|(pixels), 0 for none"},
        {"float", 100, 595, &a._yawstring_y, 4, 0, 0, 2048, "sideslip string Y|(pixels), 0 for none"},
        {"float", 350, 645, &a._HUD_del_x, 4, 0, 0, 2048, "HUD width|(pixels)"},
        {"float", 350, 595, &a._HUD_del_y, 4, 0, 0, 2048, "HUD height|(pixels)"},
        {"float", 190, 495, &a._scrolldef_x, 4, 0, 0, 2048, "default amount the panel is scrolled to the right|(pixels)"},
        {"float", 190, 445, &a._scrolldef_y, 4, 0, 0, 2048,
         "default amount the panel is scrolled down from the top|(pixels)"},
        {"check", 320, 495, &a._hoops_hud_EQ, -1, 0, 0, 0, "|HOOPS HUD"},
        {"check", 320, 445, &a._hud_tapes_track_vector, -1, 0, 0, 0, "|HUD speed and altitude scroll to track vector"},
        {"float", 620, 645, &a._camera_offset_psi, 3, 0, -180, 180, "camera instrument heading offset|(deg)"},
        {"float", 620, 595, &a._camera_offset_the, 3, 0, -180, 180, "camera instrument pitch offset|(deg)"},
        {"float", 620, 545, &a._camera_offset_phi, 3, 0, -180, 180, "camera instrument roll offset|(deg)"},
        {"float", 620, 495, &a._camera_fov_zoom, 3, 0, -180, 180, "camera instrument field of view|(deg)"},
        {"float", 900, 645, &a._wiper_max_cycles_second, 2, 1, 0, 9.9f, "wiper maximum cycles per second|(/sec)"},
        {"check", 800, 390, &a._windshield_scratchy, -1, 0, 0, 0,
         "|windshield is plexiglass or has visible scratches in direct sunlight"},
    };
    wants.insert(wants.end(), centres.begin(), centres.end());
    for (int i = 0; i < 4; ++i) {
        // Four wipers on rows 595, 545, 495 and 445, with the two angles of one wiper side by
        // side.
        const float y = 595.0f - 50.0f * static_cast<float>(i);
        wants.push_back({"float", 830, y, &a._wiper_ang1[i], 3, 0, -999, 999, "wiper angle 1|"});
        wants.push_back({"float", 880, y, &a._wiper_ang2[i], 3, 0, -999, 999, "|2 (degrees)"});
    }
    expect(wants);
    // Ten visibility boxes, the two HUD boxes and the windshield box.
    EXPECT_EQ(rows_of("check").size(), 13u);
    // In order: screen centres, the string, HUD and scroll pairs, the camera settings, the wiper
    // speed, and two angles for each of four wipers.
    EXPECT_EQ(rows_of("float").size(), 8u + 6 + 4 + 1 + 8);
}

// ------------------------------------------------------------------ Ext Lights
namespace {
// Builds a light with an initialised attachment. The length doubles as a label: tests give each
// light its own value and recognise it by that after the list has moved. The index, width and
// colour are not set here.
acf_lite light(int type, float dist)
{
    acf_lite l;
    l.attach.acf_attach_init();
    l._lite_type = type;
    l._dist = dist;
    return l;
}
}  // namespace

TEST_F(viewpoint_page, ext_lights_rows)
{
    acf_struct& a = acf();
    // One light of each kind of row: a landing light with 16 indices, a navigation light without
    // index, beam or colour, and a generic light with 64 indices.
    a._lite = {light(lite_landing, 1), light(lite_nav_left, 2), light(lite_generic, 3)};
    frame(2);
    // This pop-up has no caption, so its traced text starts with the space that precedes the
    // items, and caption_part leaves it whole.
    const char* const types =
        " Landing-Taxi-Spot-Generic White-Nav Left-Nav Right-Nav Tail-Anti Collision Strobe-Rotating "
        "Beacon-Strobing Beacon";
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        acf_lite& l = a._lite[static_cast<size_t>(k)];
        // Rows are 90 apart: 643, 553 and 463. The other places in a row are relative to this one,
        // with the clear button 4 above it and the colours 40 below.
        const float by = 643.0f - 90.0f * static_cast<float>(k);
        std::vector<want> wants = {
            {"button", 35, by + 4, nullptr, -1, 0, 0, 0, "clear"},
            {"arm", 75, by, &l.attach._v10_att_z_acf_prt_ref, 5, 2, -999.99f, 999.99f, ""},
            {"popup", 540, by, nullptr, -1, 0, 0, 0, types},
            {"check", 640, by, &l._hide, -1, 0, 0, 0, "|Hide"},
        };
        const bool beam = l._lite_type != lite_nav_left;
        if (beam) {
            // The highest index is one less than the count: 15 for a landing light, 63 for a
            // generic one.
            const int count = l._lite_type == lite_landing ? 16 : 64;
            const std::vector<want> more = {
                {"int", 720, by, &l._index, 2, 0, 0, static_cast<float>(count - 1), "#"},
                {"float", 810, by, &l._dist, 3, 0, 0, 999, "length|"},
                {"float", 855, by, &l._width, 2, 0, -99, 99, "|width"},
                {"float", 810, by - 40, &l._rgb[0], 3, 2, 0, 9.99f, "rgb"},
                {"float", 855, by - 40, &l._rgb[1], 3, 2, 0, 9.99f, ""},
                {"float", 900, by - 40, &l._rgb[2], 3, 2, 0, 9.99f, ""},
            };
            wants.insert(wants.end(), more.begin(), more.end());
        } else {
            EXPECT_EQ(at("int", 720, by), nullptr);
            EXPECT_EQ(at("float", 810, by), nullptr);
            EXPECT_EQ(at("float", 810, by - 40), nullptr);
        }
        expect(wants);
        ASSERT_NE(at("popup", 540, by), nullptr);
        EXPECT_EQ(at("popup", 540, by)->hi, 9.0f);
    }
    EXPECT_NE(at("button", 35, 20), nullptr) << "the Add button";
    EXPECT_EQ(caption_part(at("button", 35, 20)->caption), "Add");
}

TEST_F(viewpoint_page, add_clear_and_retype_lights)
{
    acf_struct& a = acf();
    a._lite.clear();
    frame(2);
    tap(2, 35, 20);
    ASSERT_EQ(a._lite.size(), 1u);
    // Refers into the vector, so it may be used only until the list is assigned again further
    // down.
    const acf_lite& n = a._lite[0];
    EXPECT_EQ(n._hide, 0);
    EXPECT_EQ(n._lite_type, lite_landing);
    EXPECT_EQ(n._index, 0);
    EXPECT_EQ(n._dist, 0.0f);
    EXPECT_EQ(n._width, 0.0f);
    EXPECT_EQ(n._rgb[0], 1.0f);
    EXPECT_EQ(n._rgb[1], 1.0f);
    EXPECT_EQ(n._rgb[2], 1.0f);
    EXPECT_EQ(n.attach._v10_att_part, -1);
    EXPECT_TRUE(n.attach._v10_att_file_stl.empty());
    // Another frame is needed to see the new light's row at the top, where the index range 0 to 15
    // confirms it is a landing light.
    frame(2);
    const BTN_trace_row* index = at("int", 720, 643);
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->lo, 0.0f);
    EXPECT_EQ(index->hi, 15.0f);

    // "clear" in the second of three rows removes that light; the third
    // moves up into the second row.
    a._lite = {light(lite_landing, 1), light(lite_landing, 2), light(lite_landing, 3)};
    frame(2);
    // The clear button of the second row, whose base is 643 - 90 = 553.
    tap(2, 35, 553 + 4);
    ASSERT_EQ(a._lite.size(), 2u);
    EXPECT_EQ(a._lite[0]._dist, 1.0f);
    EXPECT_EQ(a._lite[1]._dist, 3.0f);
    frame(2);
    ASSERT_NE(at("float", 810, 553), nullptr);
    // Checks the binding as well as the place: the second row must now edit the light that used to
    // be third.
    EXPECT_EQ(at("float", 810, 553)->value, &a._lite[1]._dist);
    EXPECT_EQ(at("button", 35, 467), nullptr) << "no third row";

    // A landing light with index 12 becomes a strobe: index 3 in the same
    // frame, no beam or colour fields.
    a._lite[0]._index = 12;
    frame(2);
    pick(540, 643, lite_strobe);
    frame(2);
    EXPECT_EQ(a._lite[0]._lite_type, lite_strobe);
    // A strobe has indices 0 to 3, so 12 is brought down to 3 in the very frame that takes the
    // pick; no second frame is needed before the aircraft holds a valid index.
    EXPECT_EQ(a._lite[0]._index, 3);
    ASSERT_NE(at("int", 720, 643), nullptr);
    EXPECT_EQ(at("int", 720, 643)->hi, 3.0f);
    EXPECT_EQ(at("float", 810, 643), nullptr);
    EXPECT_EQ(at("float", 810, 603), nullptr);
    EXPECT_EQ(a._lite[0]._dist, 1.0f) << "hidden values stay";
}

TEST_F(viewpoint_page, the_light_list_scrolls_and_keeps_its_offset)
{
    acf_struct& a = acf();
    for (int i = 0; i < 3; ++i) a._lite.push_back(light(lite_landing, static_cast<float>(i)));
    frame(2);
    // The wheel is set straight in ui_mouse before the frame that reads it; negative values move
    // towards later rows. Three rows take 270 points of the 628 available, so there is nothing to
    // scroll.
    ui_mouse.wheel = -30;
    frame(2);
    EXPECT_NE(at("float", 810, 643), nullptr) << "three rows fit: the wheel does nothing";

    // Seven rows of 90 in 628 points: two points to scroll.
    for (int i = 3; i < 7; ++i) a._lite.push_back(light(lite_landing, static_cast<float>(i)));
    frame(2);
    ui_mouse.wheel = -30;
    frame(2);
    // 7 * 90 = 630 is only 2 more than the view, so of the 30 points asked for only 2 are used and
    // the first row rises from 643 to 645.
    ASSERT_NE(at("float", 810, 645), nullptr);
    EXPECT_EQ(at("float", 810, 645)->value, &a._lite[0]._dist);
    frame(1);
    frame(0);
    frame(2);
    ASSERT_NE(at("float", 810, 645), nullptr) << "the offset survives a tab switch";
    // Ten lights: the wheel stops where the last row reaches the bottom;
    // rows 0 to 2 are above the view and have no controls, row 3 reaches
    // into it.
    for (int i = 7; i < 10; ++i) a._lite.push_back(light(lite_landing, static_cast<float>(i)));
    ui_mouse.wheel = -5000;
    frame(2);
    // Ten rows are 900 points high, so the offset stops at 900 - 628 = 272 and row 0 would stand
    // at 915. Row 2 is then at 735, outside the view, row 3 at 645 and row 9 at 105.
    const float first = 643 + (900 - 628);
    EXPECT_EQ(at("float", 810, first - 2 * 90), nullptr);
    ASSERT_NE(at("float", 810, first - 3 * 90), nullptr);
    EXPECT_EQ(at("float", 810, first - 3 * 90)->value, &a._lite[3]._dist);
    ASSERT_NE(at("float", 810, first - 9 * 90), nullptr);
    EXPECT_EQ(at("float", 810, first - 9 * 90)->value, &a._lite[9]._dist);
    // Each drawn row has exactly one check box, Hide, so the seven are rows 3 to 9.
    EXPECT_EQ(rows_of("check").size(), 7u);
    EXPECT_NE(rows_of("scroll_v").size(), 0u);
}

// A thousand lights: each frame has the controls of the rows in view only,
// and the last row, scrolled to, sits at the list's bottom and works.
TEST_F(viewpoint_page, a_long_light_list_has_the_rows_in_view_and_reaches_its_last)
{
    acf_struct& a = acf();
    const int n = 1000;
    for (int i = 0; i < n; ++i) a._lite.push_back(light(lite_landing, static_cast<float>(i)));
    // Lists the Hide fields in drawing order, which tells which lights have controls in the latest
    // frame.
    const auto hides = [&] {
        std::vector<const void*> v;
        for (const BTN_trace_row& r : rows_of("check")) v.push_back(r.value);
        return v;
    };
    // The expected counterpart of hides() for rows first up to but not including end. It takes the
    // addresses at the time of the call, so call it after changing the list, not before.
    const auto rows = [&](int first, int end) {
        std::vector<const void*> v;
        for (int i = first; i < end; ++i) v.push_back(&a._lite[static_cast<size_t>(i)]._hide);
        return v;
    };
    frame(2);
    EXPECT_EQ(hides(), rows(0, 7)) << "628 points of 90-point rows: row 6 is cut at the bottom";
    ui_mouse.wheel = -(90 * 400 + 30);
    frame(2);
    // The offset is 36030, so the view covers 36030 to 36658. Its top cuts row 400, which starts
    // at 36000, and its bottom cuts row 407, which starts at 36630: eight rows in all.
    EXPECT_EQ(hides(), rows(400, 408));
    ui_mouse.wheel = -10000000;
    frame(2);
    // The offset stops at 90000 - 628 = 89372, just inside row 993, so the rows are 993 to 999.
    // Fatal on a mismatch because the checks below rely on the last row being drawn.
    ASSERT_EQ(hides(), rows(n - 7, n));
    const float last_by = 40 + 90 - 25;  // the view's bottom, one row up, less 25
    EXPECT_EQ(rows_of("check").back().y, last_by);
    ASSERT_NE(at("float", 810, last_by), nullptr);
    EXPECT_EQ(at("float", 810, last_by)->value, &a._lite[n - 1]._dist);
    // Its "clear" removes the last light; the list ends at the bottom again.
    tap(2, 35, last_by + 4);
    ASSERT_EQ(a._lite.size(), static_cast<size_t>(n - 1));
    EXPECT_EQ(a._lite.back()._dist, static_cast<float>(n - 2));
    frame(2);
    // With 999 lights the furthest offset is 89910 - 628 = 89282. The old one lies beyond it and
    // must be pulled back without any wheel movement, which shows rows 992 to 998.
    EXPECT_EQ(hides(), rows(n - 8, n - 1));
}

// ------------------------------------------------------------------ Int Lights
TEST_F(viewpoint_page, int_lights_rows)
{
    acf_struct& a = acf();
    frame(3);
    std::vector<want> wants;
    struct named {
        float y;
        const char* name;
        // Points at the aircraft's own array, so the comparison below proves that each cell edits
        // the right colour component.
        float* rgb;
    };
    for (const named& r : {named{650, "panel flood light color", a._rgb_lite_front},
                           named{600, "side-view night-lighting", a._rgb_lite_side},
                           named{550, "panel spot-light 1", a._rgb_spot1}, named{500, "panel spot-light 2", a._rgb_spot2},
                           named{450, "panel spot-light 3", a._rgb_spot3}}) {
        // Panel and cockpit light colours run from 0 to 1, unlike the exterior lights, whose cells
        // go up to 9.99.
        wants.push_back({"float", 110, r.y, &r.rgb[0], 3, 2, 0, 1, r.name});
        wants.push_back({"float", 160, r.y, &r.rgb[1], 3, 2, 0, 1, ""});
        wants.push_back({"float", 210, r.y, &r.rgb[2], 3, 2, 0, 1, "|-(red, green, blue)"});
    }
    struct spot {
        float y;
        const char* name;
        float* rgb;
        float* xyz;
    };
    for (const spot& s : {spot{650, "cockpit light 1", a._spot1_3d_rgb, a._spot1_3d_xyz},
                          spot{600, "cockpit light 2", a._spot2_3d_rgb, a._spot2_3d_xyz},
                          spot{550, "cockpit light 3", a._spot3_3d_rgb, a._spot3_3d_xyz}}) {
        wants.push_back({"float", 450, s.y, &s.rgb[0], 3, 2, 0, 1, s.name});
        wants.push_back({"float", 500, s.y, &s.rgb[1], 3, 2, 0, 1, ""});
        wants.push_back({"float", 550, s.y, &s.rgb[2], 3, 2, 0, 1, "|-(red, green, blue)"});
        // Shown as longitudinal, lateral, vertical, which are elements 2, 0 and 1; the caption
        // after the last cell names them in that order.
        wants.push_back({"arm", 720, s.y, &s.xyz[2], 5, 2, -999.99f, 999.99f, ""});
        wants.push_back({"arm", 790, s.y, &s.xyz[0], 5, 2, -999.99f, 999.99f, ""});
        wants.push_back({"arm", 860, s.y, &s.xyz[1], 5, 2, -999.99f, 999.99f, "|-lon, lat, vrt (ft)"});
    }
    for (int k = 0; k < 3; ++k) {
        // The three spot-lights' settings take rows 450, 400 and 350; their dataref rows follow at
        // 300, 270 and 240, only 30 apart.
        const float y = 450.0f - 50.0f * static_cast<float>(k);
        wants.push_back({"float", 450, y, &a._spot_angle[k], 2, 0, 0, 90, "width|(degrees)"});
        wants.push_back({"float", 600, y, &a._spot_size[k], 4, 2, 0.01f, 99, "size|(ratio)"});
        wants.push_back({"float", 750, y, &a._spot_the[k], 3, 0, -90, 90, "pitch|(degrees)"});
        wants.push_back({"float", 900, y, &a._spot_psi[k], 3, 0, -180, 180, "heading|(degrees)"});
        const float dy = 300.0f - 30.0f * static_cast<float>(k);
        wants.push_back({"text", 633, dy, &a._spot_name_3d[k], -1, 0, 0, 0, ""});
        // Fatal when missing, because the next line reads through the pointer.
        ASSERT_NE(at("popup", 530, dy), nullptr);
        EXPECT_EQ(caption_part(at("popup", 530, dy)->caption), "dataref " + std::to_string(k + 1));
        EXPECT_EQ(at("text", 633, dy)->width, 300.0f);
    }
    expect(wants);

    // Dataref choices: Flood stores its path, Custom leaves the text alone.
    a._spot_name_3d[0] = "my/own/dataref";
    a._spot_name_3d[1] = "keep/this";
    // Entry 1 of the first dataref pop-up, at y 300. It replaces the text typed there before.
    pick(530, 300, 1);
    frame(3);
    EXPECT_EQ(a._spot_name_3d[0], "sim/cockpit2/electrical/panel_brightness_ratio[0]");
    // The second pop-up, at y 270. Entry 22 is the custom choice, which has no path to store, so
    // the text already there must come through unchanged.
    pick(530, 270, 22);
    frame(3);
    EXPECT_EQ(a._spot_name_3d[1], "keep/this");
}

// ------------------------------------------------------------------ pixels
TEST_F(viewpoint_page, ext_lights_headings_stand_over_their_columns)
{
    // The heading line (y 690) in the canvas, shown from content x `left`
    // on: red pixels of the headings' colour between content x from and to.
    ui_palette.set_rgb(52, 1, 0, 0);
    // From here on the test judges pixels, not recorded controls.
    BTN_trace.on = false;
    // Draws the tab once to set up the window, then moves its origin and draws it again, because
    // the canvas shows only part of the window at a time. Returns how many red pixels lie between
    // the two content columns around the heading line.
    auto red_columns = [&](int left, float from, float to) {
        frame(2);
        // Puts content column left on canvas column 0, and the next line puts content y 690 on the
        // middle row. With left 300, a heading at x 350 starts at canvas column 50.
        window_record.content_x = static_cast<float>(-left);
        window_record.content_y = -(690.0f - height / 2);
        // Applies the moved origin; it has to come after both assignments and before the second
        // drawing.
        OGL_set_ui_view();
        begin_idle_frame();
        draw_design_window(acf());
        const std::vector<unsigned char> f = canvas_test::frame();
        int n = 0;
        for (int y = height / 2 - 6; y <= height / 2 + 14; ++y)
            for (int x = static_cast<int>(from) - left; x < static_cast<int>(to) - left; ++x) {
                // Columns beyond the canvas count as empty, which also keeps the index below
                // inside the buffer.
                if (x < 0 || x >= width) continue;
                const unsigned char* p = &f[(static_cast<size_t>(y) * width + x) * 4];
                // Strongly red pixels only, with some tolerance for blended glyph edges. The
                // comparison adds 1 or 0.
                n += p[0] > 150 && p[1] < 60 && p[2] < 60;
            }
        return n;
    };
    // The end of each heading is measured with the font in use instead of being written as a fixed
    // number, so the gaps tested below follow the font.
    const float first_end = 35 + OGL_string_width("longitudinal, lateral, and vertical object attach arm");
    const float second_end = 350 + OGL_string_width("heading and pitch offsets (deg)");
    // Makes sure there is a gap before the second heading at 350; otherwise the range searched for
    // an empty gap could itself be empty and pass.
    ASSERT_LT(first_end, 345.0f);
    EXPECT_EQ(red_columns(20, 20, 34), 0) << "nothing before the first heading";
    EXPECT_GT(red_columns(20, 35, 270), 100) << "the first heading";
    // The 2 points added to the measured end leave room for the edge of the last glyph.
    EXPECT_EQ(red_columns(300, first_end + 2, 349), 0) << "the gap between the headings";
    EXPECT_GT(red_columns(300, 350, second_end + 1), 100) << "the second heading";
    EXPECT_EQ(red_columns(300, second_end + 2, 556), 0) << "nothing after it";
}
