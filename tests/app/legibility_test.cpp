// Every caption and value legible: each design window and tab, the Keys
// window and both panel editor screens are drawn in a real context with an
// aircraft that fills them, with the draw record on.  The record holds the
// ink box of every line of text and the boxes the controls fill, in drawing
// order and tagged with the control that drew them.  The check reports
//   - a control's box drawn over another control's text ("covers"),
//   - two controls' texts that run into each other ("overlaps"),
//   - a text drawn over another control's field, button or box ("sits on"),
//   - a caret drawn although nobody gave a field the focus (the frames here
//     have no click and no key).
// Overlaps that are meant are listed in `intended` with their reason.
//
// With FRAMBECK_LEGIBILITY_SHOTS naming a folder, a screenshot of every page
// checked is written there as well (for looking at them before and after a
// change to the layout).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/wpn_struct.h"
#include "app/window_switch.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/frame_clock.h"
#include "base/localisation.h"
#include "base/pref.h"
#include "design/design_frame.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "gui/command_registry.h"
#include "gui/key_bindings.h"
#include "gui/keys_window.h"
#include "gui/mbar.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_shader.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/REN_graphstate.h"
#include "ogl/TEX_png.h"
#include "ogl/TEX_utils.h"
#include "ogl/tman.h"
#include "panel/pnl_inst.h"
#include "panel/undo.h"
#include "platform/plat.h"
#include "support/test_support.h"

namespace {

// ---------------------------------------------------------------- the aircraft
void set_text(char* field, size_t size, const std::string& text) { std::snprintf(field, size, "%s", text.c_str()); }

// A four-engine aircraft with wings, bodies, gear, lights, weapons, stations,
// sliders, annunciator sounds and both panels with instruments: every list
// the windows show has rows, and every field holds a number with all its
// digits in use.
void fill_aircraft(acf_struct& a)
{
    set_text(a._tailnum, sizeof a._tailnum, "N4060L");
    set_text(a._author, sizeof a._author, "Legibility check");
    set_text(a._descrip, sizeof a._descrip, "Four engines, every list filled");
    a._num_engn = 4;
    a._num_prop = 4;
    for (int t = 0; t < 4; ++t) a._tank_rat[t] = 0.25f;
    a._auto_rpm_EQ = 1;
    for (int e = 0; e < 4; ++e) {
        a._engn[static_cast<size_t>(e)]._engn_mass = 888.8f;
        a._prop[static_cast<size_t>(e)]._num_blades = 3;
        a._prop[static_cast<size_t>(e)]._min_pitch = 188.8f;
        a._prop[static_cast<size_t>(e)]._max_pitch = 188.8f;
    }
    // Wings, stabilisers, bodies, pylons, nacelles, fairings.
    for (int p : {0, 1, 2, 3, 8, 9, 16, 17, 18, 40, 41, 56, 57, 58, 77, 78, 79, 80, 85, 86}) {
        acf_part& part = a._part[static_cast<size_t>(p)];
        part._part_specs_eq = 1;
        part._part_x = -88.88f;
        part._part_y = 8.88f;
        part._part_z = 188.88f;
        a._part_descrip[p] = "part number " + std::to_string(p);
        if (p < acf_num_wing) {
            acf_wing& w = a._wing[static_cast<size_t>(p)];
            w._Croot = 88.88f;
            w._Ctip = 88.88f;
            w._semilen_SEG = 88.88f;
        }
    }
    for (int g = 0; g < 5; ++g) {
        acf_gear& leg = a._gear[static_cast<size_t>(g)];
        leg._gear_type = 1;
        leg._leg_len = 8.88f;
        leg._tire_radius = 1.88f;
    }
    for (int c = 0; c < acf_num_cgpt; ++c) {
        acf_cgpt& st = a._cgpt[static_cast<size_t>(c)];
        st._name = "Station number " + std::to_string(c);
        st._w_max = 8888;
    }
    for (int s = 0; s < acf_num_slid; ++s) {
        acf_slid& sl = a._slid[static_cast<size_t>(s)];
        sl._slider_time = 8.8f;
        sl._slider_has_dataref = 1;
        sl._dataref_str = "sim/flightmodel2/misc/custom_slider_ratio_" + std::to_string(s);
    }
    for (int w = 0; w < acf_num_wpna; ++w) {
        acf_attach& att = a._wpna[static_cast<size_t>(w)];
        att._v10_att_file_stl = "Weapons/long_range_store_" + std::to_string(w) + ".wpn";
        att._v10_att_part = 8;
    }
    for (int o = 0; o < 6; ++o) {
        acf_obja obj;
        obj._v10_att_file_stl = "objects/detail_object_" + std::to_string(o) + ".obj";
        obj._v10_att_part = 56;
        a._obja.push_back(obj);
    }
    for (int l = 0; l < 12; ++l) a._lite.push_back(acf_lite(l % 10, 8.8f, 1.8f, -18.8f, l % 4, 888, 1.8f));
    for (int i = 0; i < acf_num_annun; ++i) a._ann_wav_file[i] = "annunciator_sound_" + std::to_string(i) + ".wav";

    // Both panels: a handful of instruments of different kinds each.
    a.panel_insts.clear();
    int placed = 0;
    for (int t = 0; t < inst_type_count && placed < 24; ++t) {
        if (!inst_type_names[t] || !inst_type_names[t][0] || t == inst_type_group) continue;
        if (t % 37 != 0) continue;
        pnl_inst in;
        pnl_inst_init(in);
        in.type = t;
        set_text(in.image, sizeof in.image, inst_type_images[t] ? inst_type_images[t] : "");
        set_text(in.name, sizeof in.name, "instrument " + std::to_string(placed));
        in.pos_x = 40.0f * static_cast<float>(placed % 12);
        in.pos_y = 60.0f + 200.0f * static_cast<float>(placed / 12);
        a.panel_insts.push_back(in);
        ++placed;
    }
    a.panel_2d_count = placed / 2;
    a._panel_inst_3d = placed / 2;
}

// ---------------------------------------------------------------- the check
struct rect {
    float x0, y0, x1, y1;
};

float overlap(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0); }

// Overlapping by at least a whole point both ways: touching edges and the
// anti-aliased fringe of a glyph do not count.
using box4 = std::array<float, 4>;

bool boxes_meet(const box4& a, const box4& b)
{
    return overlap(a[0], a[2], b[0], b[2]) >= 1.0f && overlap(a[1], a[3], b[1], b[3]) >= 1.0f;
}

// The boxes that make up an item: a text's glyphs, else the item's box.
std::vector<box4> parts(const OGL_draw_item& a)
{
    std::vector<box4> out;
    for (size_t k = 0; k + 3 < a.glyphs.size(); k += 4)
        out.push_back({a.glyphs[k], a.glyphs[k + 1], a.glyphs[k + 2], a.glyphs[k + 3]});
    if (out.empty()) out.push_back({a.x0, a.y0, a.x1, a.y1});
    return out;
}

// Overlapping by at least a whole point both ways, glyph by glyph for texts:
// touching edges and the anti-aliased fringe of a glyph do not count, nor
// does a box that only reaches the gap under a line's glyphs.
bool meets(const OGL_draw_item& a, const OGL_draw_item& b)
{
    if (!boxes_meet({a.x0, a.y0, a.x1, a.y1}, {b.x0, b.y0, b.x1, b.y1})) return false;
    for (const box4& p : parts(a))
        for (const box4& q : parts(b))
            if (boxes_meet(p, q)) return true;
    return false;
}

std::string short_text(std::string s, size_t n = 40)
{
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    if (s.size() > n) s = s.substr(0, n) + "...";
    return s;
}

std::string describe_owner(const OGL_draw_record_t& r, int index)
{
    const OGL_draw_owner& o = r.owners[static_cast<size_t>(index)];
    char at[64];
    std::snprintf(at, sizeof at, " at (%g, %g)", std::round(o.x), std::round(o.y));
    std::string caption = o.caption;
    const size_t brace = caption.find('{');
    if (brace != std::string::npos) caption.resize(brace);
    return o.kind + at + (caption.empty() ? "" : " \"" + short_text(caption) + "\"");
}

bool is_field_box(const OGL_draw_owner& o)
{
    return o.kind != "panel" && o.kind != "window" && o.kind != "drawing" && o.kind != "label" &&
           o.kind != "tab band";
}

// The window's tab rows: their band and the tabs on it.
bool is_tab_row(const OGL_draw_owner& o) { return o.kind == "tab band" || o.kind == "tab"; }

// True when a box or panel filled after item `under` (and before the text)
// holds the part of the text lying on `under`: the text then sits on that
// later fill, as a tab's label on its own tab where the tabs overlap like
// file cards, or a caption on a panel drawn over the end of the tab band.
bool covered_between(const std::vector<OGL_draw_item>& items, size_t under, size_t text_index,
                     const OGL_draw_item& text)
{
    const OGL_draw_item& u = items[under];
    const float x0 = std::max(u.x0, text.x0), x1 = std::min(u.x1, text.x1);
    const float y0 = std::max(u.y0, text.y0), y1 = std::min(u.y1, text.y1);
    for (size_t k = under + 1; k < text_index; ++k) {
        const OGL_draw_item& b = items[k];
        if ((b.what == draw_box || b.what == draw_panel) && b.x0 <= x0 && b.x1 >= x1 && b.y0 <= y0 && b.y1 >= y1)
            return true;
    }
    return false;
}

// The findings of one drawn page, one line each.
std::vector<std::string> findings_of(const OGL_draw_record_t& r)
{
    std::vector<std::string> out;
    const std::vector<OGL_draw_item>& items = r.items;
    for (size_t j = 0; j < items.size(); ++j) {
        const OGL_draw_item& later = items[j];
        if (later.what == draw_caret) {
            out.push_back("caret in " + describe_owner(r, later.owner) + " without focus");
            continue;
        }
        for (size_t i = 0; i < j; ++i) {
            const OGL_draw_item& earlier = items[i];
            // A control's own frame drawn over the edge of its own caption:
            // a caption belongs either inside its frame or clear of it.
            if (earlier.owner == later.owner && earlier.what == draw_text && later.what == draw_box &&
                meets(earlier, later) &&
                !(earlier.x0 >= later.x0 && earlier.x1 <= later.x1 && earlier.y0 >= later.y0 &&
                  earlier.y1 <= later.y1)) {
                const std::string line = describe_owner(r, later.owner) + " cuts its own text \"" +
                                         short_text(earlier.text) + "\"";
                if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
                continue;
            }
            if (earlier.owner == later.owner || earlier.what == draw_caret || !meets(earlier, later)) continue;
            std::string line;
            if (earlier.what == draw_text && (later.what == draw_box || later.what == draw_panel)) {
                line = describe_owner(r, later.owner) + " covers text \"" + short_text(earlier.text) + "\" of " +
                       describe_owner(r, earlier.owner);
            } else if (earlier.what == draw_text && later.what == draw_text) {
                line = "text \"" + short_text(later.text) + "\" of " + describe_owner(r, later.owner) +
                       " overlaps text \"" + short_text(earlier.text) + "\" of " + describe_owner(r, earlier.owner);
            } else if (earlier.what == draw_box && later.what == draw_text &&
                       is_field_box(r.owners[static_cast<size_t>(earlier.owner)]) &&
                       !covered_between(items, i, j, later)) {
                line = "text \"" + short_text(later.text) + "\" of " + describe_owner(r, later.owner) +
                       " sits on " + describe_owner(r, earlier.owner);
            } else if (earlier.what == draw_box && later.what == draw_text &&
                       r.owners[static_cast<size_t>(earlier.owner)].kind == "tab band" &&
                       !is_tab_row(r.owners[static_cast<size_t>(later.owner)]) &&
                       !covered_between(items, i, j, later)) {
                line = "text \"" + short_text(later.text) + "\" of " + describe_owner(r, later.owner) +
                       " lies on the tab band";
            }
            if (!line.empty() && std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
        }
    }
    return out;
}

// ---------------------------------------------------------------- meant overlaps
struct intended_overlap {
    const char* page;     // page name prefix, "" any page
    const char* finding;  // a part of the finding's line
    const char* reason;
};
const intended_overlap intended[] = {
    {"605/6", "ft\"",
     "Jet Curves: each altitude label stands at the left end of its own curve, and the curves of the high "
     "altitudes run close together there; the labels follow the data drawn"},
    {"609/", "\"snap to\"",
     "Misc Wings: the snap-to list stands right of the second tab row, where the window's layout puts it; its "
     "caption reaches over the right end of the last tab, which holds no label text there"},
};

bool is_intended(const std::string& page, const std::string& line)
{
    for (const intended_overlap& k : intended) {
        if (page.compare(0, std::strlen(k.page), k.page) != 0) continue;
        if (line.find(k.finding) != std::string::npos) return true;
    }
    return false;
}

// ---------------------------------------------------------------- the canvas
class legibility : public ::testing::Test {
protected:
    static constexpr int W = 1024, H = 768;

    void SetUp() override
    {
        ASSERT_TRUE(plat::video_init());
        plat::set_message_box_silent(true);
        plat::window_params p;
        p.title = "legibility";
        p.width = W;
        p.height = H;
        p.hidden = true;
        window = plat::window_create(p);
        ASSERT_NE(window, nullptr);
        context = plat::gl_create_context(window, nullptr);
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(plat::gl_make_current(window, context));
        glViewport(0, 0, W, H);
        saved_dir = plat::current_dir();
        plat::set_current_dir(FRAMBECK_ROOT_DIR);
        OGL_caps_clear();
        OGL_caps_init();
        gl_state_cache_forget();
        REN_reset_texture_cache();
        tman_make_blank_gray();
        OGL_font_reload(2);
        tman_load(0, tman_slot_interface, 0x200242, 2, "Resources/bitmaps/interface.png");
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        saved_window = window_record;
        saved_prefs = pref_values;
        saved_language = current_language;
        current_language = 0;
        window_record.client_w = W;
        window_record.client_h = H;
        window_record.canvas_scale = 1;
        fresh_aircraft_slots();
        fill_aircraft(acf_slots[0]);
        if (acf_slots[0].wpn_slots.size() > 24) {
            wpn_struct& w = acf_slots[0].wpn_slots[24];
            w.weapon_kind = 8;
            for (int f = 0; f < 4; ++f) {
                w.weapon_fin_root_chord[f] = 888.88f;
                w.weapon_fin_tip_chord[f] = 888.88f;
            }
        }
        edited_weapon_path = "Weapons/long_range_store.wpn";
        command_registry::hold_counts.assign(cmnd_count, 0);
        if (key_bindings::bindings.empty()) key_bindings::set_defaults();
        for (int& t : window_tab) t = 0;
        undo_clear();
        BTN_focus = BTN_focus_state();
        menu_bar::open_menu = -1;
        OGL_draw_record.on = true;
        const char* shots = std::getenv("FRAMBECK_LEGIBILITY_SHOTS");
        if (shots && *shots) shot_folder = std::string(shots) + "/";
    }
    void TearDown() override
    {
        OGL_draw_record.on = false;
        OGL_draw_record_clear();
        for (int& t : window_tab) t = 0;
        keys_window_selected = -1;
        undo_clear();
        acf_slots.clear();
        flt_slots.clear();
        BTN_focus = BTN_focus_state();
        pref_values = saved_prefs;
        current_language = saved_language;
        window_record = saved_window;
        plat::set_current_dir(saved_dir);
        tman_unload(tman_slot_fonts);
        tman_unload(tman_slot_fonts + 1);
        tman_unload(tman_slot_interface);
        tman_unload(tman_slot_blank_gray);
        OGL_shader_unbind();
        OGL_shader_forget_all();
        if (context) plat::gl_delete_context(context);
        if (window) plat::window_destroy(window);
    }

    // Draws window id on tab `tab` for two frames without input (the first
    // settles what a page sets on its first showing) and checks the second.
    void check_page(int id, int tab, const std::string& name, const std::function<void()>& before = nullptr)
    {
        window_tab[id] = tab;
        switch_window(id);
        window_record.content_x = window_record.content_y = 0;
        OGL_set_ui_view();
        if (before) before();
        for (int frame = 0; frame < 2; ++frame) {
            frame_clock.frame_count += 1;
            ui_mouse.x = ui_mouse.y = -500;
            ui_mouse.pressed[0] = ui_mouse.released[0] = ui_mouse.held[0] = 0;
            ui_tooltip_text.clear();
            BTN_begin_frame();
            OGL_draw_record_clear();
            draw_design_window(acf_slots[0]);
        }
        const std::string page = std::to_string(id) + "/" + std::to_string(tab) + " " + name;
        if (std::getenv("FRAMBECK_LEGIBILITY_DUMP")) {
            for (const OGL_draw_item& it : OGL_draw_record.items)
                std::printf("%s %c %g %g %g %g %s | %s\n", page.c_str(), it.what, it.x0, it.y0, it.x1, it.y1,
                            it.text.c_str(), describe_owner(OGL_draw_record, it.owner).c_str());
        }
        for (const std::string& line : findings_of(OGL_draw_record)) {
            if (is_intended(page, line)) continue;
            if (std::getenv("FRAMBECK_LEGIBILITY_ALL")) std::printf("ALL %s: %s\n", page.c_str(), line.c_str());
            findings.push_back(page + ": " + line);
        }
        ++pages;
        if (!shot_folder.empty()) screenshot(shot_folder + std::to_string(id) + "_" + std::to_string(tab) + ".png");
    }

    void screenshot(const std::string& path)
    {
        std::vector<unsigned char> px(static_cast<size_t>(W) * H * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, W, H, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        TEX_image_info rec;
        rec.format = GL_RGBA;
        rec.width = W;
        rec.height = H;
        TEX_png_write(path, rec, px.data());
    }

    plat::window_id window = nullptr;
    plat::gl_context context = nullptr;
    std::string saved_dir, shot_folder;
    window_record_t saved_window;
    pref_values_t saved_prefs;
    int saved_language = 0;
    std::vector<std::string> findings;
    int pages = 0;
};

std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

TEST_F(legibility, no_control_hides_another_controls_text_on_any_page)
{
    const int windows[] = {600, 601, 605, 606, 608, 609, 610, 612, 613, 614, 615, 616, 618, 620, 622,
                           900, 902, 903, 904, 906, 908, 909, 911, 912};
    for (int id : windows) {
        const std::vector<std::string> tabs = design_tabs_of(id);
        const int n = std::max<int>(1, static_cast<int>(tabs.size()));
        for (int tab = 0; tab < n; ++tab) {
            const std::string name = window_layout_of(id, W, H).title + std::string(tabs.empty() ? "" : " > ") +
                                     (tabs.empty() ? "" : tabs[static_cast<size_t>(tab)]);
            check_page(id, tab, name);
        }
    }
    // The Keys window with the row of the key Z chosen: its group has the
    // most commands.
    check_page(keys_window_id, 0, "Keys, row Z", [] {
        keys_window_selected = -1;
        keys_window_scroll = 0;
        const std::vector<key_binding>& list = key_bindings::bindings;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].mods == 0 && key_bindings::key_name(list[i].code) == "Z") keys_window_selected = static_cast<int>(i);
        if (keys_window_selected >= keys_window_rows) keys_window_scroll = keys_window_selected;
    });
    // Both panel editor screens, with the instruments that have problems shown.
    pref_values.show_errors = 1;
    check_page(602, 0, "Panel, 2-D");
    check_page(603, 0, "Panel, 3-D");

    EXPECT_GT(pages, 60);
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << joined(findings);
}

// The rules on small records made by hand: what each reports and what it
// lets pass.
TEST(legibility_rules, report_covered_and_crowded_text_and_let_meant_overlaps_pass)
{
    window_record_t saved = window_record;
    window_record.content_x = window_record.content_y = 0;
    OGL_draw_record.on = true;
    struct item {
        int owner;  // index into the case's owners; -1 a text of its own
        char what;
        rect r;
        const char* text;
    };
    struct case_t {
        const char* name;
        std::vector<OGL_draw_owner> owners;
        std::vector<item> items;
        std::vector<std::string> want;  // parts of the findings, in order
    };
    const OGL_draw_owner field{"float", 50, 0, ""}, check{"check", 10, 10, ""}, button{"button", 55, 12, ""},
        path{"path", 10, 0, ""}, tab1{"tab", 0, 0, "One"}, tab2{"tab", 88, 0, "Two"};
    const std::vector<case_t> cases = {
        {"a field drawn over a label",
         {field},
         {{-1, draw_text, {10, 10, 60, 20}, "name"}, {0, draw_box, {50, 0, 100, 26}, ""}},
         {"float at (50, 0) covers text \"name\" of label"}},
        {"a label drawn over a field",
         {field},
         {{0, draw_box, {50, 0, 100, 26}, ""}, {-1, draw_text, {10, 10, 60, 20}, "name"}},
         {"text \"name\" of label at (10, 10) \"name\" sits on float at (50, 0)"}},
        {"two captions running into each other",
         {check, button},
         {{0, draw_text, {10, 10, 60, 20}, "left"}, {1, draw_text, {55, 12, 90, 22}, "right"}},
         {"text \"right\" of button at (55, 12) overlaps text \"left\" of check at (10, 10)"}},
        {"a caption inside its own frame, and edges that only touch",
         {button},
         {{0, draw_box, {0, 0, 100, 26}, ""}, {0, draw_text, {10, 8, 60, 18}, "OK"},
          {-1, draw_text, {100, 8, 120, 18}, "next"}},
         {}},
        {"tabs overlapping like file cards, each label on its own tab",
         {tab1, tab2},
         {{0, draw_box, {0, 0, 98, 26}, ""}, {0, draw_text, {10, 8, 60, 18}, "One"},
          {1, draw_box, {88, 0, 186, 26}, ""}, {1, draw_text, {96, 8, 150, 18}, "Two"}},
         {}},
        {"a caret", {path}, {{0, draw_caret, {10, 0, 11, 11}, ""}}, {"caret in path at (10, 0) without focus"}},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        OGL_draw_record_clear();
        OGL_draw_record.owners = c.owners;
        for (const item& i : c.items) {
            OGL_draw_record.current = i.owner;
            OGL_draw_record_add(i.what, i.r.x0, i.r.y0, i.r.x1, i.r.y1, i.text);
        }
        OGL_draw_record.current = -1;
        const std::vector<std::string> got = findings_of(OGL_draw_record);
        ASSERT_EQ(got.size(), c.want.size()) << joined(got);
        for (size_t k = 0; k < got.size(); ++k) EXPECT_NE(got[k].find(c.want[k]), std::string::npos) << got[k];
    }
    OGL_draw_record.on = false;
    OGL_draw_record_clear();
    window_record = saved;
}

}  // namespace
