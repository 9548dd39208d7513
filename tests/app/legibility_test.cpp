// Every caption and value legible, as the user sees it: each design window
// and tab (the body windows in each of their views, the pages that show
// only with a setting on), the Keys window and both panel editor screens
// with and without key frames are drawn in a real context, in imperial and
// in metric units, with the generated twin that the window pictures show
// (scripts/window_shots) and the program's own colours and panel layout.
// The draw record holds the ink box of every glyph with the clip in force
// and its colour, and the boxes the controls fill, in drawing order and
// tagged with the control that drew them; a second drawing of the frame
// without its texts gives the pixels under every text.  The check reports
//   - a control's box drawn over another control's text ("covers"),
//   - two texts that run into each other, of two controls ("overlaps") or of
//     one ("overlaps its own text", as the lines of one text at one place),
//   - a text drawn over another control's field, button or box ("sits on"),
//     or on the tab band,
//   - two controls whose painted boxes overlap (fields, buttons, pop-ups,
//     check boxes, radios, scroll bars, tabs; a scroll bar's thumb over its
//     arrows), a control on the tab band or across the edge of a panel,
//   - glyph ink cut off by the clip in force (a descender or an underscore
//     under a field's clip, a glyph half shown at a field's end),
//   - a text whose colour has less than 3:1 luminance contrast against the
//     pixels under it,
//   - anything drawn outside the window,
//   - a caret drawn although nobody gave a field the focus (the frames here
//     have no click and no key),
//   - a line (a grid line, a frame's edge) through glyph ink that nothing
//     drawn between hides,
//   - a text that starts in a box or flat fill (a path's frame, a caption
//     band) and runs out of it, or a text across the edge of a panel,
//   - two controls whose painted boxes touch along a point or more,
//   - a character that is no blank drawn without ink, or as the numbered
//     box of a character no font has.
// Clips include a table cell's scissor.  Besides the design windows the
// check draws what else users see: the panel editor with its background
// (the canvas beside the lists) and a group chosen, the menus open, a
// tooltip, the questions, an alert, the about box and the file dialogs on
// folders of long names, and Texture Region Select shows a paint; the
// aircraft and weapon have long paths.
// Findings that are meant are listed in `intended` with their reason, each
// the whole line of one finding (its kind, text and place), so that an entry
// never hides another finding on the same text.
//
// With FRAMBECK_LEGIBILITY_SHOTS naming a folder, a screenshot of every page
// checked is written there as well (for looking at them before and after a
// change to the layout); FRAMBECK_LEGIBILITY_REPORT names a file that gets
// the findings of every test, one a line, intended ones marked.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/wpn_struct.h"
#include "app/alert_screen.h"
#include "app/fbk_main.h"
#include "app/startup.h"
#include "app/window_switch.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/frame_clock.h"
#include "base/localisation.h"
#include "base/log.h"
#include "base/pref.h"
#include "design/body_editor.h"
#include "design/design_frame.h"
#include "design/page_viewpoint.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "gui/butn_text.h"
#include "gui/command_registry.h"
#include "gui/gui_skin.h"
#include "gui/key_bindings.h"
#include "gui/keys_window.h"
#include "gui/mbar.h"
#include "gui/opensave.h"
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
#include "ogl/ui_palette.h"
#include "panel/pnl_inst.h"
#include "panel/undo.h"
#include "paneledit/pnl_document.h"
#include "platform/plat.h"
#include "support/test_support.h"
#include "big_twin.h"
#include "platform/plat_numbers.h"

namespace {

// ---------------------------------------------------------------- the aircraft

// An aircraft and a weapon beside it where users keep them, with names as
// long as users give them.
const char* const long_aircraft_folder = "Aircraft/Experimental Twin Turboprop Long Range Maritime Patrol Variant/";
const std::string long_aircraft_path =
    std::string(long_aircraft_folder) + "Experimental Twin Turboprop Maritime Patrol Block Two.acf";
const std::string long_weapon_path =
    std::string(long_aircraft_folder) + "weapons/Extended Range Air Launched Anti Ship Missile Block Two.wpn";

// The generated twin, with what its generator leaves empty filled in as
// well: annunciator sounds, a dataref on every slider, the edited weapon,
// fields with all their digits in use.
void fill_aircraft(acf_struct& a)
{
    make_big_twin(a);
    for (int i = 0; i < acf_num_annun; ++i) a._ann_wav_file[i] = "annunciator_sound_" + std::to_string(i) + ".wav";
    for (int s = 0; s < acf_num_slid; ++s) {
        acf_slid& sl = a._slid[static_cast<size_t>(s)];
        sl._slider_has_dataref = 1;
        sl._dataref_str = "sim/flightmodel2/misc/custom_slider_ratio_" + std::to_string(s);
    }
    for (int e = 0; e < 2; ++e) a._engn[static_cast<size_t>(e)]._engn_mass = 888.8f;
    // A misc body (an external tank shaped like the first nacelle), so that
    // Misc Bodies shows its fields under its two rows of part tabs.
    if (a._part.size() > 77) {
        a._part[57] = a._part[77];
        a._part[57]._part_specs_eq = 1;
    }
    // A misc wing (a copy of the first stabiliser), so that Misc Wings shows
    // its fields.
    if (a._part.size() > 20 && a._wing.size() > 20) {
        a._part[20] = a._part[8];
        a._wing[20] = a._wing[8];
        a._part[20]._part_specs_eq = 1;
    }
    // Every instrument kind with its own limits, round and digital, every
    // other one non-linear: Instrument Limits shows all its rows.
    for (int k = 0; k < custom_limit_kind_count; ++k) {
        a._cus_rnd_use[k] = 1;
        a._cus_dig_use[k] = 1;
        a._cus_non_lin[k] = k % 2;
    }
    // Where a user keeps an aircraft: a folder and file with long names.
    a.acf_path = long_aircraft_path;
    // The third instrument of each panel without key frames (the first is a
    // group, the second keeps its three).
    for (size_t i : {size_t{2}, static_cast<size_t>(a._panel_inst_3d) + 2})
        if (i < a.panel_insts.size()) a.panel_insts[i].key_frame_count = 0;
    if (a.wpn_slots.size() > 24) {
        wpn_struct& w = a.wpn_slots[24];
        w.weapon_kind = 8;
        for (int f = 0; f < 4; ++f) {
            w.weapon_fin_root_chord[f] = 888.88f;
            w.weapon_fin_tip_chord[f] = 888.88f;
        }
    }
}

// ---------------------------------------------------------------- the check
using box4 = std::array<float, 4>;

float overlap(float a0, float a1, float b0, float b1) { return std::min(a1, b1) - std::max(a0, b0); }

// Overlapping by at least a whole point both ways: touching edges and the
// anti-aliased fringe of a glyph do not count.
bool boxes_meet(const box4& a, const box4& b)
{
    return overlap(a[0], a[2], b[0], b[2]) >= 1.0f && overlap(a[1], a[3], b[1], b[3]) >= 1.0f;
}

bool holds(const box4& outer, const box4& inner)
{
    return inner[0] >= outer[0] && inner[1] >= outer[1] && inner[2] <= outer[2] && inner[3] <= outer[3];
}

box4 box_of(const OGL_draw_item& a) { return {a.x0, a.y0, a.x1, a.y1}; }

// The boxes that make up an item: a text's glyphs, else the item's box.
std::vector<box4> parts(const OGL_draw_item& a)
{
    std::vector<box4> out;
    for (size_t k = 0; k + 3 < a.glyphs.size(); k += 4)
        out.push_back({a.glyphs[k], a.glyphs[k + 1], a.glyphs[k + 2], a.glyphs[k + 3]});
    if (out.empty()) out.push_back(box_of(a));
    return out;
}

// Overlapping by at least a whole point both ways, glyph by glyph for texts:
// touching edges and the anti-aliased fringe of a glyph do not count, nor
// does a box that only reaches the gap under a line's glyphs.
bool meets(const OGL_draw_item& a, const OGL_draw_item& b)
{
    if (!boxes_meet(box_of(a), box_of(b))) return false;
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

std::string rect_text(const box4& b)
{
    char t[96];
    plat::snprintf_c(t, sizeof t, "[%g %g %g %g]", std::round(b[0]), std::round(b[1]), std::round(b[2]),
                     std::round(b[3]));
    return t;
}

std::string describe_owner(const OGL_draw_record_t& r, int index)
{
    const OGL_draw_owner& o = r.owners[static_cast<size_t>(index)];
    char at[64];
    plat::snprintf_c(at, sizeof at, " at (%g, %g)", std::round(o.x), std::round(o.y));
    std::string caption = o.caption;
    const size_t brace = caption.find('{');
    if (brace != std::string::npos) caption.resize(brace);
    return o.kind + at + (caption.empty() ? "" : " \"" + short_text(caption) + "\"");
}

// A control: not a panel, the window, a plain drawing or label, the tab
// band, nor a widget that paints nothing (a spacer) or only a border.
bool is_field_box(const OGL_draw_owner& o)
{
    if (o.kind == "widget")
        return o.caption.find("pnl_spacer") == std::string::npos && o.caption.find("pnl_label") == std::string::npos;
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

// What a frame looks like under its texts: the pixels of the frame drawn
// without them, bottom row first, RGBA.
struct backdrop {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
};

// Relative luminance of an sRGB colour (components 0..1).
float luminance(float r, float g, float b)
{
    const auto lin = [](float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
}

float contrast(float l1, float l2) { return (std::max(l1, l2) + 0.05f) / (std::min(l1, l2) + 0.05f); }

// The contrast of a text against the pixels under it: the glyph with the
// least contrast against the middle luminance of the pixels under its ink
// box.  Its index in `worst`; 99 when no pixel is known.
float text_contrast(const OGL_draw_item& t, const backdrop& b, size_t* worst)
{
    float least = 99;
    for (size_t k = 0; k + 3 < t.glyphs.size(); k += 4) {
        const int x0 = std::max(0, static_cast<int>(std::floor(t.glyphs[k])));
        const int y0 = std::max(0, static_cast<int>(std::floor(t.glyphs[k + 1])));
        const int x1 = std::min(b.w, static_cast<int>(std::ceil(t.glyphs[k + 2])));
        const int y1 = std::min(b.h, static_cast<int>(std::ceil(t.glyphs[k + 3])));
        std::vector<float> under;
        std::vector<std::array<float, 3>> rgb;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &b.px[(static_cast<size_t>(y) * b.w + x) * 4];
                const std::array<float, 3> c = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
                rgb.push_back(c);
                under.push_back(luminance(c[0], c[1], c[2]));
            }
        if (under.empty()) continue;
        std::vector<size_t> order(under.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::nth_element(order.begin(), order.begin() + static_cast<long>(order.size() / 2), order.end(),
                         [&](size_t a, size_t c) { return under[a] < under[c]; });
        const std::array<float, 3>& bg = rgb[order[order.size() / 2]];
        const float a = t.colour[3];
        const float r = a * t.colour[0] + (1 - a) * bg[0], g = a * t.colour[1] + (1 - a) * bg[1],
                    bl = a * t.colour[2] + (1 - a) * bg[2];
        const float c = contrast(luminance(r, g, bl), under[order[order.size() / 2]]);
        if (c < least) {
            least = c;
            *worst = k / 4;
        }
    }
    return least;
}

// The character of glyph k of a text.
std::string glyph_char(const OGL_draw_item& t, size_t k)
{
    if (k >= t.glyph_at.size()) return "?";
    size_t at = static_cast<size_t>(t.glyph_at[k]), n = 1;
    while (at + n < t.text.size() && (static_cast<unsigned char>(t.text[at + n]) & 0xC0) == 0x80) ++n;
    return t.text.substr(at, n);
}

constexpr float min_contrast = 3.0f;

void add_line(std::vector<std::string>& out, const std::string& line)
{
    if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
}

// The length of the segment (ax, ay)-(bx, by) inside box b.
float segment_inside(float ax, float ay, float bx, float by, const box4& b)
{
    float t0 = 0, t1 = 1;
    const float dx = bx - ax, dy = by - ay;
    const float p[4] = {-dx, dx, -dy, dy}, q[4] = {ax - b[0], b[2] - ax, ay - b[1], b[3] - ay};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return 0;
            continue;
        }
        const float t = q[k] / p[k];
        if (p[k] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    return t1 > t0 ? (t1 - t0) * std::hypot(dx, dy) : 0;
}

// A box, panel or flat fill drawn after item `from` and before item `to`
// that holds box b: what lay under it then is hidden.
bool hidden_between(const std::vector<OGL_draw_item>& items, size_t from, size_t to, const box4& b)
{
    for (size_t k = from + 1; k < to; ++k) {
        const OGL_draw_item& c = items[k];
        if ((c.what == draw_box || c.what == draw_panel || c.what == draw_fill) && holds(box_of(c), b)) return true;
    }
    return false;
}

// The text's glyph boxes as drawn (clipped).
std::vector<box4> glyph_boxes(const OGL_draw_item& t)
{
    std::vector<box4> out;
    for (size_t k = 0; k + 3 < t.glyphs.size(); k += 4) out.push_back({t.glyphs[k], t.glyphs[k + 1], t.glyphs[k + 2], t.glyphs[k + 3]});
    return out;
}

std::string text_of(const OGL_draw_record_t& r, const OGL_draw_item& t)
{
    return "text \"" + short_text(t.text) + "\" of " + describe_owner(r, t.owner);
}

// The rules on lines, frames, panel edges and controls that touch.
void later_rules(const OGL_draw_record_t& r, size_t layer, std::vector<std::string>& out)
{
    const auto apart = [layer](size_t i, size_t j) { return std::min(i, j) < layer && std::max(i, j) >= layer; };
    const std::vector<OGL_draw_item>& items = r.items;
    const auto owner_of = [&](const OGL_draw_item& it) -> const OGL_draw_owner& {
        return r.owners[static_cast<size_t>(it.owner)];
    };
    for (size_t j = 0; j < items.size(); ++j) {
        const OGL_draw_item& t = items[j];
        if (t.what != draw_text) continue;
        const std::vector<box4> glyphs = glyph_boxes(t);
        for (size_t i = 0; i < items.size(); ++i) {
            if (i == j || apart(i, j)) continue;
            const OGL_draw_item& o = items[i];
            // A line through glyph ink, drawn over the text or under it with
            // nothing hiding it between: the stroke reads as part of a
            // letter.  Faint lines (a fifth opaque or less) do not count.
            if (o.what == draw_line && o.colour[3] > 0.21f && boxes_meet(box_of(o), box_of(t))) {
                for (size_t k = 0; k < glyphs.size(); ++k) {
                    // Half a point in from the glyph's box: the line then
                    // runs through its ink, not along its edge.
                    const box4 g = {glyphs[k][0] + 0.5f, glyphs[k][1] + 0.5f, glyphs[k][2] - 0.5f,
                                    glyphs[k][3] - 0.5f};
                    if (g[2] <= g[0] || g[3] <= g[1]) continue;
                    if (segment_inside(o.line[0], o.line[1], o.line[2], o.line[3], g) < 1) continue;
                    if (i < j && hidden_between(items, i, j, glyphs[k])) continue;
                    add_line(out, "line " + rect_text({o.line[0], o.line[1], o.line[2], o.line[3]}) + " of " +
                                      describe_owner(r, o.owner) + " crosses the ink of \"" + glyph_char(t, k) +
                                      "\" of " + text_of(r, t));
                    break;
                }
                continue;
            }
            if (i > j || glyphs.empty()) continue;
            // Out of its frame: a text that starts on a box or flat fill
            // (a field's or a path's frame, a caption band) and runs past
            // its edge.  A text whose glyphs the clip keeps inside shows
            // none of it outside.
            if ((o.what == draw_box || o.what == draw_fill) && owner_of(o).kind != "tab band" &&
                !is_tab_row(owner_of(o)) && !is_tab_row(owner_of(t)) && holds(box_of(o), glyphs.front())) {
                box4 ink = box_of(t);
                const box4 frame = box_of(o);
                if ((ink[0] < frame[0] - 1 || ink[2] > frame[2] + 1 || ink[1] < frame[1] - 1 || ink[3] > frame[3] + 1) &&
                    !hidden_between(items, i, j, glyphs.front()))
                    add_line(out, text_of(r, t) + " " + rect_text(ink) + " runs out of its frame " +
                                      describe_owner(r, o.owner) + " " + rect_text(frame));
                continue;
            }
            // Across a panel's edge: a text drawn on a panel that reaches
            // past it by a point or more.
            if (o.what == draw_panel && owner_of(o).kind == "panel" && boxes_meet(box_of(o), box_of(t)) &&
                !holds({o.x0 - 1, o.y0 - 1, o.x1 + 1, o.y1 + 1}, box_of(t)) &&
                !hidden_between(items, i, j, box_of(t)))
                add_line(out, text_of(r, t) + " " + rect_text(box_of(t)) + " crosses the edge of " +
                                  describe_owner(r, o.owner) + " " + rect_text(box_of(o)));
        }
    }
    // Controls of two owners whose painted boxes touch along a point or
    // more: read as one control (those that overlap are reported above).
    // A widget's box is its place in the layout, not what it paints: the
    // widgets of a bar stand edge to edge.
    const auto painted_control = [&](const OGL_draw_item& it) {
        const OGL_draw_owner& o = owner_of(it);
        return it.what == draw_box && is_field_box(o) && !is_tab_row(o) && o.kind != "widget";
    };
    for (size_t j = 0; j < items.size(); ++j) {
        const OGL_draw_item& b = items[j];
        if (!painted_control(b)) continue;
        for (size_t i = 0; i < j; ++i) {
            const OGL_draw_item& a = items[i];
            if (a.owner == b.owner || !painted_control(a) || apart(i, j)) continue;
            const float ox = overlap(a.x0, a.x1, b.x0, b.x1), oy = overlap(a.y0, a.y1, b.y0, b.y1);
            const bool touch = (ox >= 1 && oy >= 0 && oy < 2) || (oy >= 1 && ox >= 0 && ox < 2);
            if (touch)
                add_line(out, describe_owner(r, b.owner) + " " + rect_text(box_of(b)) + " touches " +
                                  describe_owner(r, a.owner) + " " + rect_text(box_of(a)));
        }
    }
}

// Shortened texts that read alike: two texts of a page (or of its floating
// layer) drawn the same, at least one of them shortened to fit its box,
// that stand for different whole texts.  Two long names cut down to their
// common end or start read as one name though they name two things.
void alike_rule(const OGL_draw_record_t& r, size_t layer, std::vector<std::string>& out)
{
    const std::vector<OGL_draw_item>& items = r.items;
    const auto whole = [](const OGL_draw_item& it) -> const std::string& { return it.whole.empty() ? it.text : it.whole; };
    for (size_t j = 0; j < items.size(); ++j) {
        const OGL_draw_item& t = items[j];
        if (t.what != draw_text || t.ink.empty()) continue;
        for (size_t i = 0; i < j; ++i) {
            const OGL_draw_item& o = items[i];
            if (o.what != draw_text || o.ink.empty() || o.text != t.text || (i < layer) != (j < layer)) continue;
            if ((o.whole.empty() && t.whole.empty()) || whole(o) == whole(t)) continue;
            add_line(out, "text \"" + short_text(t.text) + "\" of " + describe_owner(r, t.owner) + " " +
                              rect_text(box_of(t)) + " reads the same as the text " + rect_text(box_of(o)) +
                              " of another name");
            break;
        }
    }
}

// ---------------------------------------------------------------- characters of every script
// Characters without a drawing of their own (of pages drawn by the fonts,
// whose records name each glyph's character): a character that is no blank
// but drawn without ink (a name in a script no font has reads as gaps, and
// two such names read alike), and one that no font has, drawn as the box
// that holds its number (readable as a number only: meant for scripts the
// program carries no font for).
bool is_blank_character(uint32_t c)
{
    return c == 9 || c == 32 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF;
}

void character_rule(const OGL_draw_record_t& r, std::vector<std::string>& out)
{
    for (const OGL_draw_item& t : r.items) {
        // (A text with no glyph drawn is not recorded: each has one at least.)
        if (t.what != draw_text || t.glyph_at.empty()) continue;
        std::set<int> inked(t.glyph_at.begin(), t.glyph_at.end());
        inked.insert(t.joined_at.begin(), t.joined_at.end());
        const std::set<int> boxed(t.stand_in_at.begin(), t.stand_in_at.end());
        const char* const begin = t.text.data();
        const char* const end = begin + t.text.size();
        for (const char* p = begin; p < end; p = utf8_next(p, end)) {
            const uint32_t c = utf8_decode(p);
            const int at = static_cast<int>(p - begin);
            const bool without_ink = !is_blank_character(c) && !inked.count(at);
            if (!without_ink && !boxed.count(at)) continue;
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            add_line(out, "text \"" + short_text(t.text) + "\" of " + describe_owner(r, t.owner) + " " +
                              rect_text(box_of(t)) + " draws " + code +
                              (without_ink ? " without ink" : " as a numbered box: no font has it"));
        }
    }
}

// The findings of one drawn page, one line each.  The backdrop may be null
// (no contrast check); w and h are the window's size.  The items from index
// `layer` on float over the page (the menu bar, an open menu, a tooltip): they
// are checked among themselves, not against the page under them, and a text
// they hide whole has no contrast to check.
std::vector<std::string> findings_of(const OGL_draw_record_t& r, const backdrop* under, float w, float h,
                                     size_t layer)
{
    std::vector<std::string> out;
    const std::vector<OGL_draw_item>& items = r.items;
    const auto owner_of = [&](const OGL_draw_item& it) -> const OGL_draw_owner& {
        return r.owners[static_cast<size_t>(it.owner)];
    };
    for (size_t j = 0; j < items.size(); ++j) {
        const OGL_draw_item& later = items[j];
        const OGL_draw_owner& later_owner = owner_of(later);
        if (later.what == draw_caret) {
            out.push_back("caret in " + describe_owner(r, later.owner) + " without focus");
            continue;
        }
        // Outside the window: the window's own frame reaches past its edges
        // by design, and so does a panel's frame (by up to 14 points below
        // the rectangle it is given), which along the window's edges lies
        // on the window's own border.
        if (later_owner.kind != "window" && later.what != draw_panel &&
            (later.x0 <= -1 || later.y0 <= -1 || later.x1 >= w + 1 || later.y1 >= h + 1)) {
            add_line(out, (later.what == draw_text ? "text \"" + short_text(later.text) + "\" of " : std::string()) +
                              describe_owner(r, later.owner) + " drawn outside the window " + rect_text(box_of(later)));
        }
        if (later.what == draw_text) {
            // Ink cut by the clip in force: a glyph not wholly inside it.
            if (later.clip[2] >= later.clip[0]) {
                const box4 clip = {later.clip[0], later.clip[1], later.clip[2], later.clip[3]};
                for (size_t k = 0; k + 3 < later.ink.size(); k += 4) {
                    const box4 g = {later.ink[k], later.ink[k + 1], later.ink[k + 2], later.ink[k + 3]};
                    if (holds(clip, g)) continue;
                    add_line(out, "text \"" + short_text(later.text) + "\" of " + describe_owner(r, later.owner) +
                                      ": ink of \"" + glyph_char(later, k / 4) + "\" " + rect_text(g) +
                                      " cut by the clip " + rect_text({later.clip[0], later.clip[1], later.clip[2],
                                                                       later.clip[3]}));
                    break;
                }
            }
            // A tab's label: the tabs stand 88 points apart and overlap
            // like file cards, the next one's slanted edge 40 points right
            // of this one's middle and this one's own 48 points left of it.
            // A label within 6 points of the next tab reads as running into
            // it.
            if (later_owner.kind == "tab" &&
                (later.x1 > later_owner.x + 34 || later.x0 < later_owner.x - 44))
                add_line(out, "text \"" + short_text(later.text) + "\" of " + describe_owner(r, later.owner) +
                                  " runs to the edge of its tab " + rect_text(box_of(later)));
            // In a text or path field the clip is the inside of the frame:
            // ink that reaches its edge merges with the border line (an
            // underscore on the field's bottom line reads as a blank).
            if ((later_owner.kind == "text" || later_owner.kind == "path") && later.clip[2] >= later.clip[0]) {
                const box4 clip = {later.clip[0], later.clip[1], later.clip[2], later.clip[3]};
                for (size_t k = 0; k + 3 < later.ink.size(); k += 4) {
                    const box4 g = {later.ink[k], later.ink[k + 1], later.ink[k + 2], later.ink[k + 3]};
                    // (Ink cut by the clip is reported above.)
                    if (!holds(clip, g) || (g[1] >= clip[1] + 1 && g[3] <= clip[3] - 1)) continue;
                    add_line(out, "text \"" + short_text(later.text) + "\" of " + describe_owner(r, later.owner) +
                                      ": ink of \"" + glyph_char(later, k / 4) + "\" " +
                                      rect_text({later.ink[k], later.ink[k + 1], later.ink[k + 2], later.ink[k + 3]}) +
                                      " on the edge of its field " +
                                      rect_text({later.clip[0], later.clip[1], later.clip[2], later.clip[3]}));
                    break;
                }
            }
            // A text of the page that the floating layer hides whole is not
            // seen: the window's title under the menu bar.
            bool hidden = false;
            for (size_t k = std::max(layer, j + 1); k < items.size() && j < layer && !hidden; ++k)
                hidden = (items[k].what == draw_box || items[k].what == draw_panel || items[k].what == draw_fill) &&
                         holds(box_of(items[k]), box_of(later));
            if (under && !hidden) {
                size_t worst = 0;
                const float c = text_contrast(later, *under, &worst);
                if (c < min_contrast) {
                    char ratio[32];
                    plat::snprintf_c(ratio, sizeof ratio, "%.1f:1", c);
                    add_line(out, "text \"" + short_text(later.text) + "\" of " + describe_owner(r, later.owner) +
                                      " has contrast " + ratio + " at \"" + glyph_char(later, worst) + "\" " +
                                      rect_text(box_of(later)));
                }
            }
        }
        for (size_t i = 0; i < j; ++i) {
            const OGL_draw_item& earlier = items[i];
            const OGL_draw_owner& earlier_owner = owner_of(earlier);
            if (earlier.what == draw_caret || (i < layer && j >= layer)) continue;
            if (earlier.owner == later.owner) {
                // A control's own frame drawn over the edge of its own
                // caption: a caption belongs either inside its frame or
                // clear of it.
                if (((earlier.what == draw_text && later.what == draw_box) ||
                     (earlier.what == draw_box && later.what == draw_text)) &&
                    meets(earlier, later)) {
                    const OGL_draw_item& t = earlier.what == draw_text ? earlier : later;
                    const OGL_draw_item& b = earlier.what == draw_text ? later : earlier;
                    if (!holds(box_of(b), box_of(t)))
                        add_line(out, describe_owner(r, later.owner) + " cuts its own text \"" + short_text(t.text) +
                                          "\" " + rect_text(box_of(t)) + " with " + rect_text(box_of(b)));
                } else if (earlier.what == draw_text && later.what == draw_text && meets(earlier, later)) {
                    add_line(out, "text \"" + short_text(later.text) + "\" of " + describe_owner(r, later.owner) +
                                      " overlaps its own text \"" + short_text(earlier.text) + "\" " +
                                      rect_text(box_of(later)));
                } else if (earlier.what == draw_box && later.what == draw_box && !earlier.part.empty() &&
                           !later.part.empty() && earlier.part != later.part && meets(earlier, later)) {
                    add_line(out, describe_owner(r, later.owner) + ": " + later.part + " " +
                                      rect_text(box_of(later)) + " over its " + earlier.part + " " +
                                      rect_text(box_of(earlier)));
                }
                continue;
            }
            if (!meets(earlier, later)) continue;
            std::string line;
            bool earlier_control = is_field_box(earlier_owner), later_control = is_field_box(later_owner);
            const bool deep = overlap(earlier.x0, earlier.x1, later.x0, later.x1) >= 2 &&
                              overlap(earlier.y0, earlier.y1, later.y0, later.y1) >= 2;
            if (earlier.what == draw_text && (later.what == draw_box || later.what == draw_panel)) {
                line = describe_owner(r, later.owner) + " covers text \"" + short_text(earlier.text) + "\" of " +
                       describe_owner(r, earlier.owner);
            } else if (earlier.what == draw_text && later.what == draw_text) {
                line = "text \"" + short_text(later.text) + "\" of " + describe_owner(r, later.owner) +
                       " overlaps text \"" + short_text(earlier.text) + "\" of " + describe_owner(r, earlier.owner);
            } else if (earlier.what == draw_box && later.what == draw_text && earlier_control &&
                       !covered_between(items, i, j, later)) {
                line = "text \"" + short_text(later.text) + "\" of " + describe_owner(r, later.owner) +
                       " sits on " + describe_owner(r, earlier.owner);
            } else if (earlier.what == draw_box && later.what == draw_text && earlier_owner.kind == "tab band" &&
                       !is_tab_row(later_owner) && !covered_between(items, i, j, later)) {
                line = "text \"" + short_text(later.text) + "\" of " + describe_owner(r, later.owner) +
                       " lies on the tab band";
            } else if (earlier.what == draw_box && later.what == draw_box) {
                // Two controls' painted boxes; tabs overlap each other like
                // file cards and stand on their band.
                // A sprite drawn outside every control (a page arrow, a
                // cross-section's box) is painted like one.
                const bool tabs = is_tab_row(earlier_owner) && is_tab_row(later_owner);
                if (earlier_owner.kind == "drawing") earlier_control = true;
                if (later_owner.kind == "drawing") later_control = true;
                const bool band = earlier_owner.kind == "tab band" || later_owner.kind == "tab band";
                // Painted boxes include the anti-aliased rim of their
                // pictures: boxes that share a point of it only touch.
                // Sprites outside every control stand edge to edge with
                // margins in their art: one runs under another when a
                // quarter of the smaller one lies under it each way.
                bool sprites_meet = true;
                if (earlier_owner.kind == "drawing" && later_owner.kind == "drawing")
                    sprites_meet = overlap(earlier.x0, earlier.x1, later.x0, later.x1) >=
                                       0.25f * std::min(earlier.x1 - earlier.x0, later.x1 - later.x0) &&
                                   overlap(earlier.y0, earlier.y1, later.y0, later.y1) >=
                                       0.25f * std::min(earlier.y1 - earlier.y0, later.y1 - later.y0);
                if (deep && sprites_meet && !tabs &&
                    ((earlier_control && later_control) || (band && (earlier_control || later_control))))
                    line = describe_owner(r, later.owner) + " " + rect_text(box_of(later)) + " overlaps " +
                           describe_owner(r, earlier.owner) + " " + rect_text(box_of(earlier));
            } else if (((earlier.what == draw_panel && later.what == draw_box && later_control &&
                         earlier_owner.kind == "panel" && !holds(box_of(earlier), box_of(later))) ||
                        (earlier.what == draw_box && later.what == draw_panel && earlier_control &&
                         later_owner.kind == "panel" && !holds(box_of(later), box_of(earlier))))) {
                const OGL_draw_item& c = later.what == draw_box ? later : earlier;
                const OGL_draw_item& p = later.what == draw_box ? earlier : later;
                line = describe_owner(r, c.owner) + " " + rect_text(box_of(c)) + " crosses the edge of " +
                       describe_owner(r, p.owner) + " " + rect_text(box_of(p));
            }
            if (!line.empty()) add_line(out, line);
        }
    }
    later_rules(r, layer, out);
    alike_rule(r, layer, out);
    return out;
}

// ---------------------------------------------------------------- meant findings
struct intended_finding {
    const char* page;     // page name prefix ("602/0 " a window and tab), "" any page
    const char* finding;  // the finding's whole line without its rectangles: its kind, text and place
    const char* reason;
};
const char* const scrolled_row =
    "the scrolling list shows the row at its lower edge in part, as every scrolled view does; scrolling shows it "
    "whole";
const char* const carousel_cards =
    "the Open dialog's carousel stacks its icons like cards: the one in front, drawn last on its opaque box and "
    "band, hides the inner ends of its neighbours' captions, whose starts show beside it";
const std::vector<intended_finding> intended = {
    {"602/0 ", "text \"inst90\" of widget at (775, -6) \"9pnl_table\": ink of \"i\" cut by the clip",
     scrolled_row},
    {"603/0 ", "text \"inst330\" of widget at (775, 354) \"9pnl_table\": ink of \"i\" cut by the clip",
     scrolled_row},
    {"602/0 ", "text \"trim\" of widget at (1, 280) \"9pnl_table\": ink of \"t\" cut by the clip", scrolled_row},
    {"603/0 ", "text \"trim\" of widget at (1, 280) \"9pnl_table\": ink of \"t\" cut by the clip", scrolled_row},
    {"602/0 ", "text \"  Index\" of widget at (1, -42) \"9pnl_table\": ink of \"I\" cut by the clip", scrolled_row},
    {"603/0 ", "text \"  Index\" of widget at (1, -42) \"9pnl_table\": ink of \"I\" cut by the clip", scrolled_row},
    {"999/0 Open dialog, names that differ only at the start",
     "text \"Aircraft/Variants of a Long Ran...sance ...\" of label at (607, 450) \"Aircraft/Variants of a Long "
     "Ran...sance ...\" overlaps text \"Alpha Variant Long Ra...ck Two.acf\" of label at (488, 447) \"Alpha Variant "
     "Long Ra...ck Two.acf\"",
     carousel_cards},
    {"999/0 Open dialog, names that differ only at the start",
     "text \"Aircraft/Variants of a Long Ran...sance ...\" of label at (607, 450) \"Aircraft/Variants of a Long "
     "Ran...sance ...\" overlaps text \"Charlie Variant Long R...ck Two.acf\" of label at (788, 447) \"Charlie "
     "Variant Long R...ck Two.acf\"",
     carousel_cards},
    {"1000/0 ", "caret in text at (27, 45) without focus",
     "Save dialog: the file-name field has the focus from the start, all of its name selected, so that typing "
     "replaces it"},
};

// Faults the layout still has, each with why it is not mended yet: the
// check prints them and lets them pass, so that they stay in sight without
// holding up everything else.  None is meant; each entry goes once its
// fault is mended (an entry that matches nothing fails the check).
const std::vector<intended_finding> open_findings = {
};

// A finding without its rectangles (" [x0 y0 x1 y1]"), as the lists name it.
std::string without_rects(const std::string& line)
{
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ' && i + 1 < line.size() && line[i + 1] == '[') {
            const size_t end = line.find(']', i);
            if (end != std::string::npos) {
                i = end;
                continue;
            }
        }
        out += line[i];
    }
    return out;
}

// The entry of `list` that a finding on a page matches, -1 none.
int listed(const std::vector<intended_finding>& list, const std::string& page, const std::string& line)
{
    const std::string bare = without_rects(line);
    for (size_t k = 0; k < list.size(); ++k) {
        if (page.compare(0, std::strlen(list[k].page), list[k].page) != 0) continue;
        if (bare == list[k].finding) return static_cast<int>(k);
    }
    return -1;
}

// Lines one after the other, each ended.
std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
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
        interface_images_forget();  // read again in this context
        saved_palette = ui_palette;
        // The interface image as start-up loads it: the atlas, and the
        // palette entries sampled from it (window titles, tab labels).
        tman_load(0, tman_slot_interface, 0x200242, 2, "Resources/bitmaps/interface.png");
        {
            const std::string path = "Resources/bitmaps/interface.png";
            std::vector<unsigned char> buffer(scratch_image_bytes);
            unsigned char* pixels = buffer.data();
            TEX_file_reader reader(path);
            TEX_image_info rec;
            if (reader.start && TEX_png_read(path, reader, &pixels, GL_RGBA, 0, 0, 0, 1, &rec, nullptr, buffer.size()) &&
                pixels == buffer.data())
                sample_interface_colours(pixels, rec.width, rec.height);
        }
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        saved_window = window_record;
        saved_prefs = pref_values;
        saved_language = current_language;
        current_language = 0;
        window_record.client_w = W;
        window_record.client_h = H;
        window_record.canvas_scale = 1;
        // The program's preferences of a first run: the panel editor's
        // columns and sections as its window size gives them.
        pref_program_defaults(W, H);
        fresh_aircraft_slots();
        fill_aircraft(acf_slots[0]);
        // A paint for Texture Region Select to show under its regions:
        // bands of several colours, light and dark.
        {
            const int side = 512;
            std::vector<unsigned char> px(static_cast<size_t>(side) * side * 4);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    unsigned char* p = &px[(static_cast<size_t>(y) * side + x) * 4];
                    const int band = (x / 64 + y / 96) % 4;
                    p[0] = static_cast<unsigned char>(band == 0 ? 230 : band == 1 ? 40 : band == 2 ? 200 : 90);
                    p[1] = static_cast<unsigned char>(band == 0 ? 230 : band == 1 ? 60 : band == 2 ? 40 : 160);
                    p[2] = static_cast<unsigned char>(band == 0 ? 220 : band == 1 ? 120 : band == 2 ? 30 : 70);
                    p[3] = 255;
                }
            TEX_image_info rec;
            rec.format = GL_RGBA;
            rec.width = side;
            rec.height = side;
            const std::string paint = paint_folder.path() + "paint.png";
            ASSERT_TRUE(TEX_png_write(paint, rec, px.data()));
            // The first and the second paint: wings choose the second.
            for (int slot : {0, 2}) acf_slots[0].paint_tex[slot].adopt(tman_get_by_path(0, 0x40022, 2, paint));
        }
        edited_weapon_file.path = long_weapon_path;
        command_registry::hold_counts.assign(cmnd_count, 0);
        if (key_bindings::bindings.empty()) key_bindings::set_defaults();
        // The menus of the language, as start-up reads them.
        load_language_text();
        for (int& t : window_tab) t = 0;
        body_view_tab = 0;
        undo_clear();
        BTN_focus = BTN_focus_state();
        menu_bar::open_menu = -1;
        const char* shots = std::getenv("FRAMBECK_LEGIBILITY_SHOTS");
        if (shots && *shots) shot_folder = std::string(shots) + "/";
    }
    void TearDown() override
    {
        write_report();
        OGL_draw_record.on = false;
        OGL_draw_record.hide_text = false;
        OGL_draw_record_clear();
        for (int& t : window_tab) t = 0;
        body_view_tab = 0;
        keys_window_selected = -1;
        pnl_select_none();
        pnl_sync_edited_inst();
        undo_clear();
        acf_slots.clear();
        flt_slots.clear();
        BTN_focus = BTN_focus_state();
        pref_values = saved_prefs;
        ui_palette = saved_palette;
        current_language = saved_language;
        window_record = saved_window;
        plat::set_current_dir(saved_dir);
        tman_unload(tman_slot_fonts);
        tman_unload(tman_slot_fonts + 1);
        tman_unload(tman_slot_interface);
        tman_unload(tman_slot_blank_gray);
        tman_unload(tman_slot_panel_bg);
        interface_images_forget();
        menu_bar::open_menu = -1;
        app_flags[flag_quit] = 0;
        OGL_shader_unbind();
        OGL_shader_forget_all();
        if (context) plat::gl_delete_context(context);
        if (window) plat::window_destroy(window);
    }

    // The report holds the findings of every test run so far, by the
    // tests' names, written whole again after each (a test run again
    // replaces its own).
    void write_report()
    {
        const char* report = std::getenv("FRAMBECK_LEGIBILITY_REPORT");
        if (!report || !*report) return;
        static std::map<std::string, std::string> findings_of_test;
        findings_of_test[::testing::UnitTest::GetInstance()->current_test_info()->name()] = joined(all_findings);
        std::ofstream out(report, std::ios::binary | std::ios::trunc);
        for (const auto& test : findings_of_test) out << test.second;
    }

    void draw_frame(bool record, bool hide_text)
    {
        frame_clock.frame_count += 1;
        ui_mouse.x = ui_mouse.y = -500;
        ui_mouse.pressed[0] = ui_mouse.released[0] = ui_mouse.held[0] = 0;
        ui_tooltip_text.clear();
        BTN_begin_frame();
        OGL_draw_record.on = record;
        OGL_draw_record.hide_text = hide_text;
        OGL_draw_record_clear();
        layer_from = SIZE_MAX;
        if (drawer) {
            drawer();
        } else {
            // As the main loop draws a frame: the design window, then the
            // tooltip, the menu bar and an open menu.
            design_frame();
            if (!is_modal_window(window_record.win_enum)) {
                // The tooltip, the menu bar and an open menu float over the
                // page (the bar over the window's title).
                layer_from = OGL_draw_record.items.size();
                if (tooltip) {
                    ui_mouse.x = tooltip_at[0];
                    ui_mouse.y = tooltip_at[1];
                    ui_mouse.last_activity = frame_clock.seconds_since_start - 5;
                    hover_help_text = tooltip;
                }
                hover_help(window_record.win_enum);
                menu_bar::draw_bar();
                menu_bar::draw_open_menu();
            }
        }
        OGL_draw_record.on = false;
        OGL_draw_record.hide_text = false;
    }

    // Draws window id on tab `tab` twice without input: the first frame
    // settles what a page sets on its first showing and is drawn without its
    // texts, to give the pixels under them; the second is recorded and
    // checked.
    void check_page(int id, int tab, const std::string& name, const std::function<void()>& before = nullptr,
                    const std::string& shot_suffix = "")
    {
        window_tab[id] = tab;
        switch_window(id);
        // The panel editor's background, as the menu command that opens the
        // screen loads it: the screen lays out its canvas beside the lists.
        if (id == 602 || id == 603) load_panel_background();
        OGL_set_ui_view();
        if (before) before();
        draw_frame(false, true);
        backdrop under;
        under.w = W;
        under.h = H;
        under.px = read_back_buffer(W, H);
        draw_frame(true, false);
        const std::string page = units + " " + std::to_string(id) + "/" + std::to_string(tab) + " " + name;
        if (std::getenv("FRAMBECK_LEGIBILITY_DUMP")) {
            for (const OGL_draw_item& it : OGL_draw_record.items)
                std::printf("%s %c %g %g %g %g %s | %s\n", page.c_str(), it.what, it.x0, it.y0, it.x1, it.y1,
                            it.text.c_str(), describe_owner(OGL_draw_record, it.owner).c_str());
        }
        std::vector<std::string> lines = findings_of(OGL_draw_record, &under, W, H, layer_from);
        if (page_rule) page_rule(OGL_draw_record, lines);
        // Every character of the page drawn by a font of its own.
        character_rule(OGL_draw_record, lines);
        // A length field in metres shows no caption in feet.
        if (units == "metric")
            for (const OGL_draw_item& it : OGL_draw_record.items)
                if (it.what == draw_text && OGL_draw_record.owners[static_cast<size_t>(it.owner)].kind == "arm" &&
                    it.text.find("(ft)") != std::string::npos)
                    add_line(lines, "text \"" + short_text(it.text) + "\" of " +
                                        describe_owner(OGL_draw_record, it.owner) + " names feet on a page in metres");
        for (const std::string& line : lines) {
            const std::string at = page.substr(page.find(' ') + 1);
            const int meant = listed(intended, at, line), open = meant < 0 ? listed(open_findings, at, line) : -1;
            if (meant >= 0) intended_used.insert(meant);
            if (open >= 0) open_used.insert(open);
            all_findings.push_back((meant >= 0 ? "(intended) " : open >= 0 ? "(open) " : "") + page + ": " + line);
            if (meant < 0 && open < 0) findings.push_back(page + ": " + line);
        }
        OGL_draw_record_clear();
        ++pages;
        if (!shot_folder.empty())
            screenshot(shot_folder + (units == "metric" ? "metric_" : "") + std::to_string(id) + "_" +
                       std::to_string(tab) + shot_suffix + ".png");
    }

    void screenshot(const std::string& path)
    {
        const std::vector<unsigned char> px = read_back_buffer(W, H);
        TEX_image_info rec;
        rec.format = GL_RGBA;
        rec.width = W;
        rec.height = H;
        TEX_png_write(path, rec, px.data());
    }

    // Every page once, in the units set now.
    void check_every_page()
    {
        acf_struct& a = acf_slots[0];
        const int windows[] = {0,   600, 601, 605, 606, 608, 609, 610, 612, 613, 614, 615, 616,
                               618, 620, 622, 900, 902, 903, 904, 906, 908, 909, 911, 912};
        for (int id : windows) {
            const std::vector<std::string> tabs = design_tabs_of(id);
            const int n = std::max<int>(1, static_cast<int>(tabs.size()));
            for (int tab = 0; tab < n; ++tab) {
                const std::string name = window_layout_of(id, W, H).title +
                                         std::string(tabs.empty() ? "" : " > ") +
                                         (tabs.empty() ? "" : tabs[static_cast<size_t>(tab)]);
                check_page(id, tab, name);
            }
        }
        // The body windows' other views, on the first tab of each (the
        // section view is the one drawn above).
        struct body_page {
            int id, tab;
        };
        const body_page bodies[] = {{612, 0}, {613, 0}, {615, 0}, {616, 0}, {909, 2}};
        const char* views[] = {"", "Top/Bottom", "Front/Back"};
        for (int view = 1; view <= 2; ++view)
            for (const body_page& b : bodies)
                check_page(b.id, b.tab, std::string(window_layout_of(b.id, W, H).title) + " view " + views[view],
                           [view] { body_view_tab = view; }, "_view" + std::to_string(view));
        body_view_tab = 0;
        // The pages that show only with a setting on.
        const auto with = [&](int id, int tab, const std::string& name, int* flag, const char* suffix) {
            const int was = *flag;
            check_page(id, tab, name, [flag] { *flag = 1; }, suffix);
            *flag = was;
        };
        {
            const int defs = a._use_cus_gear_defs, damping = a._use_cus_gear_damping;
            a._use_cus_gear_damping = 1;
            with(620, 2, "Landing Gear > Gear Cons, manual values", &a._use_cus_gear_defs, "_manual");
            a._use_cus_gear_defs = defs;
            a._use_cus_gear_damping = damping;
        }
        with(906, 1, "Artificial Stability > Autopilot, custom", &a._custom_autopilot, "_custom");
        with(906, 2, "Artificial Stability > Governor, custom", &a._custom_govnr, "_custom");
        with(904, 0, "Special Equipment, rpm auto-set", &a._auto_rpm_EQ, "_auto_rpm");
        // The Keys window with the row of the key Z chosen: its group has
        // the most commands.
        check_page(keys_window_id, 0, "Keys, row Z", [] {
            keys_window_selected = -1;
            keys_window_scroll = 0;
            const std::vector<key_binding>& list = key_bindings::bindings;
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].mods == 0 && key_bindings::key_name(list[i].code) == "Z")
                    keys_window_selected = static_cast<int>(i);
            if (keys_window_selected >= keys_window_rows) keys_window_scroll = keys_window_selected;
        });
        // Both panel editor screens, with the instruments that have problems
        // shown: nothing chosen, an instrument with key frames chosen, and
        // one without (its key frame table empty).
        const int show_errors = pref_values.show_errors;
        pref_values.show_errors = 1;
        const int first_3d = a._panel_inst_3d;
        for (int screen : {602, 603}) {
            const std::string name = screen == 602 ? "Panel, 2-D" : "Panel, 3-D";
            check_page(screen, 0, name + ", nothing chosen", [] {
                pnl_select_none();
                pnl_sync_edited_inst();
            });
            const int chosen = screen == 602 ? 1 : first_3d + 1;
            // Without key frames first: the table of a screen that never
            // had rows has never laid out its columns.
            check_page(screen, 0, name + ", an instrument without key frames chosen", [chosen] {
                pnl_select_set({chosen + 1});
                pnl_sync_edited_inst();
            }, "_no_keys");
            check_page(screen, 0, name + ", an instrument with key frames chosen", [chosen] {
                pnl_select_set({chosen});
                pnl_sync_edited_inst();
            }, "_chosen");
            // The group the chosen instrument belongs to: its "Show If"
            // dataref is a long one.
            check_page(screen, 0, name + ", a group chosen", [chosen] {
                pnl_select_set({chosen - 1});
                pnl_sync_edited_inst();
            }, "_group");
        }
        pnl_select_none();
        pnl_sync_edited_inst();
        pref_values.show_errors = show_errors;
        check_menus_and_tooltip();
        check_screens();
        check_dialogs_telling_names_apart();
    }

    // The screens the main loop does not draw through the design window
    // (questions, alerts, dialogs), each drawn by its own pass.
    void check_screens()
    {
        int shown = 0;
        const auto screen = [&](int id, const std::string& name, const std::function<void()>& pass) {
            drawer = pass;
            // Each screen its own picture: several share a window.
            check_page(id, 0, name, nullptr, "_screen" + std::to_string(shown++));
            drawer = nullptr;
            switch_window(0);
        };
        screen(995, "Save changes question", [] { save_changes_pass(long_aircraft_path); });
        screen(995, "Replace question", [] { replace_file_pass(long_aircraft_path); });
        screen(993, "About", [] { about_pass(); });
        screen(994, "Alert", [] {
            // The alert draws one frame and ends at once with the quit flag.
            app_flags[flag_quit] = 1;
            alert_screen(0, "I could not read the aircraft file", long_aircraft_path.c_str(),
                         "It may be damaged or written by a newer version.", "Nothing was changed.", 1, "legibility");
            app_flags[flag_quit] = 0;
            window_record.win_enum = 994;
        });
        // The file dialogs on a root folder of many files with long names:
        // weapons beside the aircraft, objects, aircraft.
        temp_folder root;
        for (int i = 0; i < 14; ++i) {
            const std::string n = std::to_string(i);
            root.write(std::string(long_aircraft_folder) + "weapons/Extended Range Air Launched Store Number " + n +
                           " Block Two.wpn",
                       "x");
            root.write(std::string(long_aircraft_folder) + "objects/Detailed External Fuel Tank Model Number " + n +
                           " With Pylon.obj",
                       "x");
        }
        root.write(long_aircraft_path, "x");
        root.write(long_weapon_path, "x");
        value_for_scope<std::string> in_root(root_folder, root.path());
        const struct {
            int window, type;
            std::string path, name;
        } dialogs[] = {
            {999, 4, long_weapon_path, "Open dialog, weapons"},
            {999, 5, std::string(long_aircraft_folder) + "objects/Detailed External Fuel Tank Model Number 3 With Pylon.obj",
             "Open dialog, objects"},
            {1000, 4, long_weapon_path, "Save dialog, weapons"},
            {1000, 2, long_aircraft_path, "Save dialog, aircraft"},
        };
        for (const auto& d : dialogs) {
            opensave_state = opensave_state_t();
            std::string path = d.path;
            opensave_setup(d.window, d.type, &path);
            const int window = d.window, type = d.type;
            screen(d.window, d.name, [window, type, path]() mutable { opensave_dialog_frame(window, type, &path, 0); });
        }
        opensave_state = opensave_state_t();
    }

    // The file dialogs on a folder of long names that differ only at the
    // start, the Save dialog's name field holding a long name that begins
    // with a U with two dots: the tree, the carousel and the field show each name
    // apart from the others and whole glyphs only.
    void check_dialogs_telling_names_apart()
    {
        const std::string folder = "Aircraft/Variants of a Long Range Reconnaissance Design/";
        const std::string common = " Variant Long Range Reconnaissance Twin Turboprop Block Two.acf";
        temp_folder root;
        for (const char* start : {"Alpha", "Bravo", "Charlie", "Delta"}) root.write(folder + start + common, "x");
        const std::string umlaut =
            folder + "\xC3\x9C" + "berschall Variant Long Range Reconnaissance Twin Turboprop Block Two.acf";
        root.write(umlaut, "x");
        value_for_scope<std::string> in_root(root_folder, root.path());
        const struct {
            int window;
            std::string path, name;
        } dialogs[] = {
            {999, folder + "Bravo" + common, "Open dialog, names that differ only at the start"},
            {1000, umlaut, "Save dialog, names that differ only at the start, a name with \xC3\x9C"},
        };
        int shown = 0;
        for (const auto& d : dialogs) {
            // The folder picked: the carousel offers its files, Bravo's in
            // front between Alpha's and Charlie's.
            opensave_state = opensave_state_t();
            opensave_state.seeded = 1;
            opensave_state.selection = folder;
            opensave_state.chosen = folder + "Bravo" + common;
            std::string path = d.path;
            opensave_setup(d.window, 2, &path);
            const int window = d.window;
            drawer = [window, path]() mutable { opensave_dialog_frame(window, 2, &path, 0); };
            check_page(d.window, 0, d.name, nullptr, "_told_apart" + std::to_string(shown++));
            drawer = nullptr;
            switch_window(0);
        }
        opensave_state = opensave_state_t();
    }

    // The main window with each menu open, and with a tooltip.
    void check_menus_and_tooltip()
    {
        for (size_t m = 0; m < menu_bar::menus.size(); ++m) {
            const menu_rec& menu = menu_bar::menus[m];
            if (menu.items.empty() || static_cast<int>(m) == menu_popup) continue;
            check_page(0, 0, "Main window, menu \"" + menu.title + "\" open",
                       [m] { menu_bar::open_menu = static_cast<int>(m); }, "_menu" + std::to_string(m));
            menu_bar::open_menu = -1;
        }
        tooltip = "Drag to move the aircraft's centre of gravity; hold the right button to turn the view, "
                  "the wheel zooms. The numbers of the bottom bar follow the change.";
        tooltip_at[0] = 900;
        tooltip_at[1] = 120;
        check_page(0, 0, "Main window, a tooltip", nullptr, "_tooltip");
        tooltip = nullptr;
    }

    // The file dialogs over a tree 26 folders deep, with names that differ
    // only in the middle, and the Save dialog's name field holding a name as
    // long as a file system takes, of wide letters, edited at its end, and
    // one whose capital's dots sit over an underscore.  Each page has its
    // own rule besides the common ones: every row names its folder or file,
    // the field shows its text on one line inside its frame, the tooltip
    // leaves the row it names in sight.
    void check_dialogs_deep_and_long()
    {
        temp_folder root;
        std::string deep = "Aircraft/";
        std::vector<std::string> levels;
        for (int level = 2; level <= 26; ++level) {
            levels.push_back("Level " + std::to_string(level));
            deep += levels.back() + "/";
        }
        const std::string deep_file = "Deepest Maritime Patrol Variant Mk2.acf";
        root.write(deep + deep_file, "x");
        const std::string middle = "Aircraft/Names That Differ In The Middle/";
        std::vector<std::string> alike;
        for (const char* mark : {"Mk 1", "Mk 2", "Mk 3"}) {
            alike.push_back(std::string("Long Range Maritime Patrol Variant ") + mark +
                            " Twin Turboprop Extended Wings Block Two.acf");
            root.write(middle + alike.back(), "x");
        }
        std::string wide;
        while (wide.size() < 251) wide += "W";
        wide += ".acf";
        std::string offered;
        while (offered.size() < 251) offered += "MaritimePatrolVariant";
        offered.resize(251);
        offered += ".acf";
        const std::string umlaut = "\xC3\x9C_g.acf";
        const std::string long_names = "Aircraft/Long Names/";
        for (const std::string& name : {wide, offered, umlaut}) root.write(long_names + name, "x");
        value_for_scope<std::string> in_root(root_folder, root.path());

        // Every one of `names` is a row's text, whole or by its start and
        // its end around the mark.
        const auto rows_named = [](std::vector<std::string> names) {
            return [names](const OGL_draw_record_t& r, std::vector<std::string>& out) {
                for (const std::string& name : names) {
                    std::string shown;
                    bool found = false;
                    for (const OGL_draw_item& it : r.items)
                        if (it.what == draw_text && !it.ink.empty() && it.x0 < opensave_list_right &&
                            (it.whole.empty() ? it.text : it.whole) == name) {
                            found = true;
                            shown = it.text;
                        }
                    const size_t mark = shown.find("...");
                    if (!found)
                        add_line(out, "no row names \"" + name + "\"");
                    else if (shown != name && (mark == std::string::npos || mark < 8 || shown.size() - mark - 3 < 6))
                        add_line(out, "the row of \"" + name + "\" shows too little of it: \"" + shown + "\"");
                }
            };
        };
        // The name field's text shows at least `least` points of ink and,
        // when `end` is given, the name's end (the common rules see that it
        // keeps clear of the field's border lines).
        const auto field_shows = [](float least, std::string end) {
            return [least, end](const OGL_draw_record_t& r, std::vector<std::string>& out) {
                const float x = opensave_name_x, y = opensave_name_y;
                float left = 1e9f, right = -1e9f;
                std::string text;
                for (const OGL_draw_item& it : r.items) {
                    const OGL_draw_owner& o = r.owners[static_cast<size_t>(it.owner)];
                    if (it.what != draw_text || o.kind != "text" || o.x != x || o.y != y) continue;
                    text += it.text;
                    for (size_t g = 0; g + 3 < it.ink.size(); g += 4) {
                        left = std::min(left, it.ink[g]);
                        right = std::max(right, it.ink[g + 2]);
                    }
                }
                const std::string what = "the name field's text \"" + short_text(text) + "\"";
                if (text.empty() || right - left < least)
                    add_line(out, what + " shows " + std::to_string(static_cast<int>(std::max(0.0f, right - left))) +
                                      " points of ink, not " + std::to_string(static_cast<int>(least)));
                if (!end.empty() && (text.size() < end.size() || text.compare(text.size() - end.size(), end.size(), end) != 0))
                    add_line(out, what + " does not show the name's end \"" + end + "\"");
            };
        };
        const struct {
            int window;
            std::string path, name;
            std::function<void(const OGL_draw_record_t&, std::vector<std::string>&)> rule;
            std::vector<std::array<int, 3>> keys;  // typed into the name field before the page is drawn
        } dialogs[] = {
            {999, deep + deep_file, "Open dialog, 26 folder levels", nullptr, {}},
            {1000, deep + deep_file, "Save dialog, 26 folder levels", nullptr, {}},
            {1000, long_names + wide, "Save dialog, a 255-byte name of wide letters", field_shows(360, ".acf"),
             {{0, 35, BTN_key_pressed}}},
            {1000, long_names + offered, "Save dialog, End and 2 on a 255-byte name", field_shows(360, ".acf"),
             {{0, 35, BTN_key_pressed}, {'2', '2', BTN_key_pressed}}},
            {1000, long_names + umlaut, "Save dialog, a name with \xC3\x9C over an underscore", field_shows(10, ""), {}},
        };
        std::vector<std::string> deep_rows = levels;
        int shown = 0;
        for (const auto& d : dialogs) {
            opensave_state = opensave_state_t();
            BTN_tf_state = BTN_tf_state_t();
            BTN_focus = BTN_focus_state();
            std::string path = d.path;
            opensave_setup(d.window, 2, &path);
            const int window = d.window;
            const auto keys = d.keys;
            std::vector<std::string> named = levels;
            if (window == 999) named.push_back(deep_file);
            page_rule = d.rule ? d.rule : rows_named(named);
            // The keys go to the field once it has the focus: after the
            // first of the page's two frames.
            int frames = 0;
            drawer = [window, path, keys, &frames]() mutable {
                opensave_dialog_frame(window, 2, &path, 0);
                if (frames++ == 0)
                    for (const auto& k : keys) BTN_key_to_focus(k[0], k[1], k[2]);
            };
            check_page(d.window, 0, d.name, nullptr, "_deep_long" + std::to_string(shown++));
            drawer = nullptr;
            page_rule = nullptr;
            switch_window(0);
        }

        // Names that differ only in the middle, the mouse on the second
        // one's row: its tooltip names it whole and leaves the row in sight.
        opensave_state = opensave_state_t();
        opensave_state.seeded = 1;
        opensave_state.selection = opensave_state.chosen = middle + alike[1];
        std::string path = middle + alike[1];
        opensave_setup(999, 2, &path);
        switch_window(999);
        BTN_trace.on = true;
        BTN_trace.rows.clear();
        opensave_dialog_frame(999, 2, &path, 0);
        BTN_trace.on = false;
        float row_y = -1;
        for (const BTN_trace_row& t : BTN_trace.rows)
            if (t.kind == "row" && t.caption == alike[1]) row_y = t.y;
        BTN_trace.rows.clear();
        switch_window(0);
        EXPECT_GE(row_y, 0) << "the row of " << alike[1];
        drawer = [this, path, row_y]() mutable {
            ui_mouse.x = 300;
            ui_mouse.y = row_y + 4;
            opensave_dialog_frame(999, 2, &path, 0);
            // The tooltip floats over the page.
            layer_from = OGL_draw_record.items.size();
            ui_mouse.last_activity = frame_clock.seconds_since_start - 5;
            hover_help(999);
        };
        page_rule = [this, row_y](const OGL_draw_record_t& r, std::vector<std::string>& out) {
            for (size_t i = layer_from; i < r.items.size(); ++i) {
                const OGL_draw_item& box = r.items[i];
                if (box.what != draw_panel) continue;
                for (size_t j = 0; j < layer_from && j < r.items.size(); ++j) {
                    const OGL_draw_item& t = r.items[j];
                    // The row's own text (rows stand 15 points apart; the
                    // record keeps places from the client's corner).
                    if (t.what != draw_text || t.ink.empty() ||
                        std::fabs(r.owners[static_cast<size_t>(t.owner)].y - row_y) > 7)
                        continue;
                    if (boxes_meet(box_of(box), box_of(t)))
                        add_line(out, "the tooltip " + rect_text(box_of(box)) + " covers the row it names, " +
                                          text_of(r, t));
                }
            }
        };
        check_page(999, 0, "Open dialog, names that differ in the middle, a tooltip", nullptr, "_deep_long_tooltip");
        drawer = nullptr;
        page_rule = nullptr;
        switch_window(0);
        opensave_state = opensave_state_t();
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
    }

    temp_folder paint_folder;
    std::function<void(const OGL_draw_record_t&, std::vector<std::string>&)> page_rule;
    std::function<void()> drawer;
    size_t layer_from = SIZE_MAX;  // the first item of the tooltip, menu bar and open menu
    const char* tooltip = nullptr;
    float tooltip_at[2] = {0, 0};
    plat::window_id window = nullptr;
    plat::gl_context context = nullptr;
    std::string saved_dir, shot_folder;
    window_record_t saved_window;
    pref_values_t saved_prefs;
    struct ui_palette saved_palette;
    int saved_language = 0;
    std::string units = "imperial";
    std::vector<std::string> findings, all_findings;
    std::set<int> intended_used, open_used;
    int pages = 0;
};


TEST_F(legibility, every_caption_value_and_control_readable_on_every_page_in_both_units)
{
    for (int metric : {0, 1}) {
        pref_values.is_metric = metric;
        units = metric ? "metric" : "imperial";
        check_every_page();
    }
    EXPECT_EQ(pages, 2 * 180);
    for (size_t k = 0; k < intended.size(); ++k)
        EXPECT_TRUE(intended_used.count(static_cast<int>(k))) << "nothing matches the meant finding \""
                                                               << intended[k].finding << "\"";
    for (size_t k = 0; k < open_findings.size(); ++k) {
        EXPECT_TRUE(open_used.count(static_cast<int>(k)))
            << "the open finding \"" << open_findings[k].finding << "\" is mended: its entry goes";
        std::printf("open, not mended yet: %s \"%s\": %s\n", open_findings[k].page, open_findings[k].finding,
                    open_findings[k].reason);
    }
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << joined(findings);
}

// The file dialogs over a deep tree and with the longest names a file
// system takes, each page with its own rule besides the common ones.
TEST_F(legibility, the_file_dialogs_name_every_row_and_edit_the_longest_names_on_one_line)
{
    check_dialogs_deep_and_long();
    EXPECT_EQ(pages, 6);
    // Faults these pages still show, each with why it is not mended yet;
    // an entry that matches nothing fails, so it goes once mended.
    const std::vector<intended_finding> still_open = {
        {"999/0 Open dialog, names that differ in the middle, a tooltip",
         "text \"Long Range Maritime Patrol Variant Mk .....\" of label at (98, 602) \"Long Range Maritime Patrol "
         "Variant Mk .....\" reads the same as the text of another name",
         "names that differ only in the middle are shortened alike in the tree; the tooltip tells them apart"},
        {"999/0 Open dialog, names that differ in the middle, a tooltip",
         "text \"Long Range Maritime Patrol Variant Mk .....\" of label at (98, 587) \"Long Range Maritime Patrol "
         "Variant Mk .....\" reads the same as the text of another name",
         "names that differ only in the middle are shortened alike in the tree; the tooltip tells them apart"},
    };
    std::vector<std::string> unlisted;
    std::set<int> used;
    for (const std::string& line : findings) {
        const std::string at = line.substr(line.find(' ') + 1);
        const int k = listed(still_open, at.substr(0, at.find(": ")), at.substr(at.find(": ") + 2));
        if (k >= 0)
            used.insert(k);
        else
            unlisted.push_back(line);
    }
    for (size_t k = 0; k < still_open.size(); ++k) {
        EXPECT_TRUE(used.count(static_cast<int>(k))) << "the open finding \"" << still_open[k].finding
                                                     << "\" is mended: its entry goes";
        std::printf("open, not mended yet: %s \"%s\": %s\n", still_open[k].page, still_open[k].finding,
                    still_open[k].reason);
    }
    EXPECT_TRUE(unlisted.empty()) << unlisted.size() << " findings:\n" << joined(unlisted);
}

// The file dialogs over a tree 40 folders deep, the list scrolled to the
// file Open opens and to the folder Save writes into: from the twentieth
// level on, where the indent stops growing, every row shows its level on
// its line in front of its name, as readable as the rest of the page.
TEST_F(legibility, rows_past_the_indented_levels_show_their_level_readably)
{
    temp_folder root;
    std::string deep = "Aircraft/";  // "Aircraft" is level 1, "Level 2" level 2
    for (int level = 2; level <= 41; ++level) deep += "Level " + std::to_string(level) + "/";
    root.write(deep + "Deep.acf", "x");
    const std::string saved_root = root_folder;
    root_folder = root.path();
    page_rule = [](const OGL_draw_record_t& r, std::vector<std::string>& out) {
        for (const OGL_draw_item& name : r.items) {
            if (name.what != draw_text || name.text.rfind("Level ", 0) != 0) continue;
            const std::string level = name.text.substr(6);
            if (std::stoi(level) < 20) continue;
            bool shown = false;
            for (const OGL_draw_item& it : r.items)
                shown = shown || (it.what == draw_text && it.text == level && it.x1 < name.x0 && it.y0 < name.y1 &&
                                  it.y1 > name.y0);
            if (!shown) add_line(out, "the row of \"" + name.text + "\" does not show its level");
        }
    };
    for (int window : {999, 1000}) {
        opensave_state = opensave_state_t();
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        std::string path = deep + "Deep.acf";
        opensave_setup(window, 2, &path);
        drawer = [window, path]() mutable { opensave_dialog_frame(window, 2, &path, 0); };
        check_page(window, 0, window == 999 ? "Open dialog, 40 folder levels" : "Save dialog, 40 folder levels",
                   nullptr, "_forty_levels");
        switch_window(0);
    }
    drawer = nullptr;
    page_rule = nullptr;
    opensave_state = opensave_state_t();
    BTN_tf_state = BTN_tf_state_t();
    BTN_focus = BTN_focus_state();
    root_folder = saved_root;
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << joined(findings);
}

// ---------------------------------------------------------------- alerts and questions with long names
namespace {
// A root folder of its own, with the program's resources of the built one
// linked in (the links go before the folder is emptied).
struct root_with_resources {
    temp_folder root;
    std::vector<std::string> links;
    root_with_resources()
    {
        for (const char* entry : {"Resources", "Airfoils", "Weapons", "fonts", "plugins"}) {
            links.push_back(root.path() + entry);
            std::filesystem::create_directory_symlink(std::string(FRAMBECK_ROOT_DIR) + "/" + entry, links.back());
        }
    }
    ~root_with_resources()
    {
        for (const std::string& l : links) std::filesystem::remove(l);
    }
};

// The lines of the alerts that reach the alert screen while one is caught.
struct caught_alert {
    std::string l1, l2, l3, l4, position;
    int kind = 0;
};
std::vector<caught_alert> caught_alerts;
void catch_alert(int, const char* l1, const char* l2, const char* l3, const char* l4, int kind,
                 const std::string& position)
{
    caught_alerts.push_back({l1, l2, l3, l4, position, kind});
}

// While one lives, alert_box hands its alerts to catch_alert as the program
// hands them to the alert screen.
class alerts_caught {
public:
    alerts_caught() : saved_hook_(alert_screen_hook), saved_ready_(app_flags[flag_ui_ready])
    {
        caught_alerts.clear();
        alert_screen_hook = catch_alert;
        app_flags[flag_ui_ready] = 1;
    }
    ~alerts_caught()
    {
        alert_screen_hook = saved_hook_;
        app_flags[flag_ui_ready] = saved_ready_;
    }

private:
    void (*saved_hook_)(int, const char*, const char*, const char*, const char*, int, const std::string&);
    int saved_ready_;
};

// The name the question of the weapon gets, as ask_save_weapon puts it.
std::string weapon_question_name;
int catch_question(const std::string& name)
{
    weapon_question_name = name;
    return save_answer_cancel;
}

// A path of exactly n bytes: "Aircraft/", folders of long names, and the
// file's name, made longer at its start to make up the length.
std::string path_of_length(size_t n, const std::string& file)
{
    std::string path = "Aircraft/";
    const std::string folder = "Maritime Patrol Variants Kept For Later Work/";
    while (path.size() + folder.size() + file.size() <= n) path += folder;
    std::string more;
    while (path.size() + more.size() + file.size() < n) more += "Long ";
    more.resize(n - path.size() - file.size());
    return path + more + file;
}

// A text aircraft file cut short inside its properties: read in part.
const char* const cut_aircraft = "I\n1004 version\nACF\n\nPROPERTIES_BEGIN\nP acf/_Vne_kts 100.0\n";
}  // namespace

// The alert screen and the questions with the longest names they get: the
// damaged-file alert for a 300-character path, Update All's closing alert
// naming damaged files of long names, both questions with a 300-character
// path and with a non-ASCII one, and the weapon's question for a weapon
// without a file; each alert as the program's own code raises it.  Every
// line of them is read whole, none over another or under a button.
TEST_F(legibility, alerts_and_questions_with_long_and_non_ascii_names_are_readable_whole)
{
    root_with_resources made;
    temp_folder& root = made.root;
    std::vector<std::pair<std::string, caught_alert>> alerts;
    {
        value_for_scope<std::string> in_root(root_folder, root.path());
        alerts_caught caught;
        // Open of a damaged file under a 300-character path.
        const std::string damaged = path_of_length(300, "Twin Turboprop Long Range Patrol.acf");
        ASSERT_EQ(damaged.size(), 300u);
        root.write(damaged, cut_aircraft);
        acf_slots[0].acf_path = damaged;
        open_aircraft(1);
        ASSERT_EQ(caught_alerts.size(), 1u);
        alerts.push_back({"Alert, damaged file, 300-character path", caught_alerts[0]});
        std::filesystem::remove(root.path() + damaged);
        // Update All over five damaged files of long names.
        caught_alerts.clear();
        const std::string folder = "Aircraft/Experimental Twin Turboprop Long Range Maritime Patrol Variants/";
        for (int i = 0; i < 5; ++i)
            root.write(folder + "Maritime Patrol Block " + std::to_string(i + 1) +
                           " With Extended Range Fuel Tanks And Search Radar.acf",
                       cut_aircraft);
        resave_all_aircraft();
        ASSERT_EQ(caught_alerts.size(), 1u);
        alerts.push_back({"Alert, Update All's closing, five long names", caught_alerts[0]});
    }

    // The weapon being designed has no file yet.
    {
        value_for_scope<int (*)(const std::string&)> scripted(save_changes_question, catch_question);
        weapon_question_name = "(not asked)";
        edited_weapon_file.forget();
        acf_slots[0].wpn_slots[24].weapon_is_modified = 1;
        ask_save_weapon();
    }
    EXPECT_NE(weapon_question_name, "(not asked)");

    const std::string long_path = path_of_length(300, "Experimental Twin Turboprop Maritime Patrol.acf");
    const std::string non_ascii = "Aircraft/Экспериментальный Самолёт/Ünterschiedliche Flügel Größe "
                                  "Ærø Ångström Ελληνικά/Maschine «Zweimotorig» Spät Ñandú Çedille.acf";
    int shown = 0;
    const auto screen = [&](int id, const std::string& name, const std::function<void()>& pass) {
        drawer = pass;
        check_page(id, 0, name, nullptr, "_long" + std::to_string(shown++));
        drawer = nullptr;
        switch_window(0);
    };
    for (const auto& [name, a] : alerts)
        screen(994, name, [a = a] {
            alert_screen_pass(a.l1.c_str(), a.l2.c_str(), a.l3.c_str(), a.l4.c_str(), a.kind, a.position);
        });
    const struct {
        const char* what;
        std::string path;
    } names[] = {{"300-character path", long_path}, {"non-ASCII path", non_ascii}};
    for (const auto& n : names) {
        const std::string path = n.path;
        screen(995, std::string("Save changes question, ") + n.what, [path] { save_changes_pass(path); });
        screen(995, std::string("Replace question, ") + n.what, [path] { replace_file_pass(path); });
    }
    const std::string weapon = weapon_question_name;
    screen(995, "Save changes question, weapon without a file", [weapon] { save_changes_pass(weapon); });
    EXPECT_EQ(pages, 7);
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << joined(findings);
}

// ---------------------------------------------------------------- names in every script, long lists, accents
namespace {
// A name in Chinese, Japanese and emoji beside Latin; one in Korean with
// characters no font of the program has (Tibetan, an emoji newer than the
// symbol face); and one whose rows put descenders over capitals with
// accents.
const std::string cjk_emoji_path = "Aircraft/\xE9\xA3\x9E\xE6\x9C\xBA\xE8\xAE\xBE\xE8\xAE\xA1 "
                                   "\xE9\x95\xBF\xE8\x88\xAA\xE7\xA8\x8B/\xE9\x95\xB7\xE8\xB7\x9D\xE9\x9B\xA2"
                                   "\xE5\x93\xA8\xE6\x88\x92\xE6\xA9\x9F \xE3\x81\xB2\xE3\x81\x93\xE3\x81\x86"
                                   "\xE3\x81\x8D \xE3\x82\xAB\xE3\x82\xBF\xE3\x82\xAB\xE3\x83\x8A "
                                   "\xF0\x9F\x9A\x80\xE2\x9C\x88\xF0\x9F\x98\x80/\xE6\xB5\xB7\xE4\xB8\x8A"
                                   "\xE5\xB7\xA1\xE9\x80\xBB\xE6\x9C\xBA Block 2 \xF0\x9F\x98\x80.acf";
const std::string no_font_path =
    "Aircraft/\xED\x95\x9C\xEA\xB5\xAD \xED\x95\xAD\xEA\xB3\xB5\xEA\xB8\xB0 \xE0\xBD\x80\xE0\xBD\x81\xE0\xBD\x82 "
    "\xF0\x9F\xA5\xB2/Twin Patrol.acf";
const std::set<std::string> no_font_characters = {"U+0F40", "U+0F41", "U+0F42", "U+1F972"};
// Names in Hebrew and Arabic with Latin and digits between; with bytes that
// are not UTF-8; with control characters; with combining marks over capitals.
const std::string rtl_path = "Aircraft/\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D 747/"
                             "Jet \xD9\x85\xD8\xAD\xD9\x85\xD8\xAF \xD8\xB3\xD9\x84\xD8\xA7\xD9\x85 2.acf";
const std::string bad_bytes_path = "Aircraft/Disk \xFF\xFE/Plane \xC3 \x80\x81.acf";
const std::string control_path = "Aircraft/Tab\there/Line\nfeed \x1B\x7F.acf";
const std::string marks_path = "Aircraft/A\xCC\x81" "E\xCC\x88/Q\xCC\x81W\xCC\x83 O\xCC\x88\xCC\x81.acf";

std::string accents_path()
{
    std::string path = "Aircraft/\xC3\x85ngstr\xC3\xB6m \xC3\x96lk\xC3\xBChler/";
    for (int i = 0; i < 12; ++i) path += "g\xC3\x85j\xC3\x9Cp\xC3\x89y\xC3\x96q\xC3\x84 ";
    return path + "J\xC3\xA4ger.acf";
}

// The rows a screen's pass draws, in drawing order.
std::vector<std::string> rows_drawn(const std::function<void()>& pass)
{
    OGL_draw_record.on = true;
    OGL_draw_record_clear();
    pass();
    OGL_draw_record.on = false;
    std::vector<std::string> rows;
    for (const OGL_draw_item& it : OGL_draw_record.items)
        if (it.what == draw_text) rows.push_back(it.text);
    OGL_draw_record_clear();
    return rows;
}

std::string without_blanks(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}
}  // namespace

// Names as users give them, in the alert and the questions: Chinese,
// Japanese and emoji drawn by the fallback faces, characters no font has
// as numbered boxes (the only findings), descenders over accented
// capitals a point clear of them, and Update All's closing alert over 40
// damaged files of long names: whole names, then how many more and where
// they are, its frame inside the window; the log holds every name whole.
TEST_F(legibility, names_in_every_script_long_lists_and_accented_rows_are_readable)
{
    root_with_resources made;
    temp_folder& root = made.root;
    log_capture logged;
    std::vector<std::pair<std::string, caught_alert>> alerts;
    std::vector<std::string> forty;
    {
        value_for_scope<std::string> in_root(root_folder, root.path());
        alerts_caught caught;
        for (const auto& [what, path] : std::vector<std::pair<std::string, std::string>>{
                 {"Chinese, Japanese and emoji", cjk_emoji_path}, {"descenders over accents", accents_path()}}) {
            caught_alerts.clear();
            root.write(path, cut_aircraft);
            acf_slots[0].acf_path = path;
            open_aircraft(1);
            ASSERT_EQ(caught_alerts.size(), 1u) << what;
            alerts.push_back({"Alert, damaged file, " + what, caught_alerts[0]});
            std::filesystem::remove(root.path() + path);
        }
        caught_alerts.clear();
        const std::string folder = "Aircraft/Experimental Twin Turboprop Long Range Maritime Patrol Variants/";
        for (int i = 0; i < 40; ++i) {
            forty.push_back(folder + "Maritime Patrol Block " + std::to_string(100 + i) +
                            " With Extended Range Fuel Tanks And Search Radar.acf");
            root.write(forty.back(), cut_aircraft);
        }
        resave_all_aircraft();
        ASSERT_EQ(caught_alerts.size(), 1u);
        alerts.push_back({"Alert, Update All's closing, 40 long names", caught_alerts[0]});
    }
    const std::string log = logged.text();
    for (const std::string& name : forty) EXPECT_NE(log.find(": | " + name + "\n"), std::string::npos) << name;

    int shown = 0;
    const auto screen = [&](int id, const std::string& name, const std::function<void()>& pass) {
        drawer = pass;
        check_page(id, 0, name, nullptr, "_scripts" + std::to_string(shown++));
        drawer = nullptr;
        switch_window(0);
    };
    for (const auto& [name, a] : alerts)
        screen(994, name, [a = a] {
            alert_screen_pass(a.l1.c_str(), a.l2.c_str(), a.l3.c_str(), a.l4.c_str(), a.kind, a.position);
        });
    for (const auto& [what, path] : std::vector<std::pair<std::string, std::string>>{
             {"Chinese, Japanese and emoji", cjk_emoji_path},
             {"characters no font has", no_font_path},
             {"descenders over accents", accents_path()},
             {"right-to-left names", rtl_path},
             {"bytes that are not UTF-8", bad_bytes_path},
             {"control characters", control_path},
             {"combining marks over capitals", marks_path}}) {
        screen(995, "Save changes question, " + what, [path = path] { save_changes_pass(path); });
        screen(995, "Replace question, " + what, [path = path] { replace_file_pass(path); });
    }
    EXPECT_EQ(pages, 17);
    // The only findings: the numbered boxes of the characters no font has.
    std::set<std::string> boxed;
    std::vector<std::string> others;
    for (const std::string& f : findings) {
        const size_t at = f.find(" draws U+");
        const std::string code = at == std::string::npos ? "" : f.substr(at + 7, f.find(' ', at + 7) - at - 7);
        if (no_font_characters.count(code) && f.find("as a numbered box") != std::string::npos && f.find("characters no font has") != std::string::npos)
            boxed.insert(code);
        else
            others.push_back(f);
    }
    EXPECT_EQ(boxed, no_font_characters);
    EXPECT_TRUE(others.empty()) << others.size() << " findings:\n" << joined(others);

    // Update All's alert: as many names as the screen holds, each whole,
    // then how many more there are and where the log is; the window's frame
    // whole inside the client.
    const caught_alert& closing = alerts.back().second;
    switch_window(994);
    std::string drawn;
    for (const std::string& row : rows_drawn([&] {
             alert_screen_pass(closing.l1.c_str(), closing.l2.c_str(), closing.l3.c_str(), closing.l4.c_str(),
                               closing.kind, closing.position);
         }))
        drawn += row;
    EXPECT_GT(window_record.content_h, 600) << "the window grown for the names";
    EXPECT_GE(window_record.content_y, BTN_window_frame_margin()) << "the frame's foot under the client's edge";
    EXPECT_LE(window_record.content_y + window_record.content_h + BTN_window_frame_margin(), H)
        << "the frame's title above the client";
    switch_window(0);
    drawn = without_blanks(drawn);
    EXPECT_EQ(drawn.find(BTN_ellipsis), std::string::npos) << drawn;
    size_t whole = 0;
    while (whole < forty.size() && drawn.find(without_blanks(forty[whole])) != std::string::npos) ++whole;
    ASSERT_GE(whole, 5u) << drawn;
    EXPECT_NE(drawn.find(without_blanks(forty[whole - 1] + "and " + std::to_string(forty.size() - whole) +
                                        " more: the log names them all")),
              std::string::npos)
        << drawn;
}

// The rules on records made by hand: recorded drawing on, at the content
// origin of a window at (0, 0); the record and the window put back after.
class legibility_rules : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_record.content_x = window_record.content_y = 0;
        OGL_draw_record.on = true;
    }
    void TearDown() override
    {
        OGL_draw_record.on = false;
        OGL_draw_record_clear();
    }
    value_for_scope<window_record_t> window{window_record, window_record};
};

// A character is reported when it is no blank and drawn without ink, or
// drawn as the numbered box of a character no font has.
TEST_F(legibility_rules, report_characters_drawn_without_ink_or_as_numbered_boxes)
{
    const float white[4] = {1, 1, 1, 1};
    const std::string text = "a \xE9\xA3\x9E" "b";  // a, a blank, a Chinese character (3 bytes), b
    const struct {
        const char* what;
        std::vector<int> inked, boxed;  // byte offsets
        std::vector<std::string> want;
    } cases[] = {
        {"every character with ink, the blank without", {0, 2, 5}, {}, {}},
        {"a character without ink", {0, 5}, {}, {"draws U+98DE without ink"}},
        {"a character as a numbered box", {0, 2, 5}, {2}, {"draws U+98DE as a numbered box: no font has it"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OGL_draw_record_clear();
        std::vector<float> glyphs;
        for (size_t k = 0; k < c.inked.size(); ++k) {
            const float x = 10 + 12 * static_cast<float>(k);
            glyphs.insert(glyphs.end(), {x, 10, x + 8, 20});
        }
        OGL_draw_record_text(10, 10, 60, 20, text, glyphs, c.inked, white);
        OGL_draw_record.items.back().stand_in_at = c.boxed;
        std::vector<std::string> found;
        character_rule(OGL_draw_record, found);
        ASSERT_EQ(found.size(), c.want.size()) << joined(found);
        for (size_t k = 0; k < found.size(); ++k) EXPECT_NE(found[k].find(c.want[k]), std::string::npos) << found[k];
    }
}

// The rules on small records made by hand: what each reports and what it
// lets pass.
TEST_F(legibility_rules, report_covered_crowded_cut_faint_and_stray_drawing_and_let_meant_layouts_pass)
{
    struct item {
        int owner;  // index into the case's owners; -1 a text of its own
        char what;
        box4 r;
        const char* text;
        const char* part;
        box4 clip;  // right < left: none
        std::vector<float> ink;  // a text's glyph boxes before the clip, else its box
    };
    const box4 none = {0, 0, -1, -1};
    struct case_t {
        const char* name;
        std::vector<OGL_draw_owner> owners;
        std::vector<item> items;
        std::vector<std::string> want;  // parts of the findings, in order
    };
    const OGL_draw_owner field{"float", 50, 0, ""}, check{"check", 10, 10, ""}, button{"button", 55, 12, ""},
        path{"path", 10, 0, ""}, tab1{"tab", 49, 0, "One"}, tab2{"tab", 137, 0, "Two"}, popup{"popup", 80, 0, ""},
        panel{"panel", 0, 0, "FRAME"}, scroll{"scroll_v", 200, 10, ""}, text{"text", 10, 50, "notes"};
    const std::vector<case_t> cases = {
        {"a field drawn over a label",
         {field},
         {{-1, draw_text, {10, 10, 60, 20}, "name", "", none, {}}, {0, draw_box, {50, 0, 100, 26}, "", "", none, {}}},
         {"float at (50, 0) covers text \"name\" of label"}},
        {"a label drawn over a field",
         {field},
         {{0, draw_box, {50, 0, 100, 26}, "", "", none, {}}, {-1, draw_text, {10, 10, 60, 20}, "name", "", none, {}}},
         {"text \"name\" of label at (10, 10) \"name\" sits on float at (50, 0)"}},
        {"two captions running into each other",
         {check, button},
         {{0, draw_text, {10, 10, 60, 20}, "left", "", none, {}}, {1, draw_text, {55, 12, 90, 22}, "right", "", none, {}}},
         {"text \"right\" of button at (55, 12) overlaps text \"left\" of check at (10, 10)"}},
        {"a caption inside its own frame, and edges that only touch",
         {button},
         {{0, draw_box, {0, 0, 100, 26}, "", "", none, {}}, {0, draw_text, {10, 8, 60, 18}, "OK", "", none, {}},
          {-1, draw_text, {100, 8, 120, 18}, "next", "", none, {}}},
         {}},
        {"tabs overlapping like file cards, each label on its own tab",
         {tab1, tab2},
         {{0, draw_box, {0, 0, 98, 26}, "", "", none, {}}, {0, draw_text, {10, 8, 60, 18}, "One", "", none, {}},
          {1, draw_box, {88, 0, 186, 26}, "", "", none, {}}, {1, draw_text, {96, 8, 150, 18}, "Two", "", none, {}}},
         {}},
        {"a tab label running to the next tab's edge, one that keeps clear of it",
         {tab1, tab2},
         {{0, draw_box, {0, 0, 98, 26}, "", "", none, {}}, {0, draw_text, {9, 8, 85, 18}, "Spoolup/Boost", "", none, {}},
          {1, draw_box, {88, 0, 186, 26}, "", "", none, {}}, {1, draw_text, {95, 8, 171, 18}, "Transmission", "", none, {}}},
         {"text \"Spoolup/Boost\" of tab at (49, 0) \"One\" runs to the edge of its tab [9 8 85 18]"}},
        {"an underscore on the bottom line of a path field, a descender a point above it",
         {path, text},
         {{0, draw_text, {10, 47, 60, 58}, "a_b", "", {9, 47, 100, 60}, {10, 48, 16, 55, 17, 47, 23, 48}},
          {1, draw_text, {110, 48, 160, 58}, "gap", "", {109, 47, 200, 60}, {110, 48, 116, 55}}},
         {"text \"a_b\" of path at (10, 0): ink of \"_\" [17 47 23 48] on the edge of its field"}},
        {"a caret", {path}, {{0, draw_caret, {10, 0, 11, 11}, "", "", none, {}}}, {"caret in path at (10, 0) without focus"}},
        {"a pop-up over the check box beside it, a button a point clear of it, a check box a point above the button",
         {check, popup, button, OGL_draw_owner{"check", 70, 29, ""}},
         {{0, draw_box, {1, 5, 19, 23}, "", "", none, {}}, {1, draw_box, {15, 0, 60, 24}, "", "", none, {}},
          {2, draw_box, {61, 0, 90, 24}, "", "", none, {}}, {3, draw_box, {61, 25, 79, 43}, "", "", none, {}}},
         {"popup at (80, 0) [15 0 60 24] overlaps check at (10, 10) [1 5 19 23]"}},
        {"a button touching the pop-up beside it, a check box standing on the button",
         {popup, button, check},
         {{0, draw_box, {15, 0, 60, 24}, "", "", none, {}}, {1, draw_box, {60, 0, 90, 24}, "", "", none, {}},
          {2, draw_box, {61, 23, 79, 41}, "", "", none, {}}},
         {"button at (55, 12) [60 0 90 24] touches popup at (80, 0) [15 0 60 24]",
          "check at (10, 10) [61 23 79 41] touches button at (55, 12) [60 0 90 24]"}},
        {"a button across the edge of its panel, a field inside it",
         {panel, button, field},
         {{0, draw_panel, {0, 0, 200, 100}, "", "", none, {}}, {1, draw_box, {180, 40, 240, 60}, "", "", none, {}},
          {2, draw_box, {20, 20, 80, 40}, "", "", none, {}}},
         {"button at (55, 12) [180 40 240 60] crosses the edge of panel"}},
        {"a scroll thumb over its arrow",
         {scroll},
         {{0, draw_box, {191, 6, 209, 104}, "", "", none, {}}, {0, draw_box, {191, 90, 209, 105}, "", "thumb", none, {}},
          {0, draw_box, {191, 97, 209, 119}, "", "arrow", none, {}}},
         {"scroll_v at (200, 10): arrow [191 97 209 119] over its thumb"}},
        {"two lines of one text at one place",
         {text},
         {{0, draw_text, {10, 48, 60, 58}, "Line one", "", none, {}}, {0, draw_text, {10, 48, 58, 58}, "line two", "", none, {}}},
         {"text \"line two\" of text at (10, 50) \"notes\" overlaps its own text \"Line one\""}},
        {"a descender under the clip, and a glyph whole inside it",
         {text},
         {{0, draw_text, {10, 49, 30, 58}, "ag", "", {9, 49, 100, 60}, {10, 50, 16, 57, 17, 46, 23, 57}}},
         {"ink of \"g\" [17 46 23 57] cut by the clip [9 49 100 60]"}},
        {"a grid line through a read-out's ink, one hidden under the read-out's box, one drawn over a box",
         {},
         {{-1, draw_line, {0, 15, 100, 15}, "", "", none, {}},
          {-1, draw_text, {10, 10, 60, 20}, "area=1", "", none, {10, 10, 30, 20, 32, 10, 60, 20}},
          {-1, draw_line, {0, 115, 100, 115}, "", "", none, {}},
          {-1, draw_fill, {5, 108, 65, 122}, "", "", none, {}},
          {-1, draw_text, {10, 110, 60, 120}, "area=2", "", none, {10, 110, 30, 120, 32, 110, 60, 120}},
          {-1, draw_line, {70, 200, 70, 300}, "", "", none, {}}},
         {"line [0 15 100 15] of drawing at (-1, 15) crosses the ink of \"a\" of text \"area=1\" of label"}},
        {"a line along a text's edge and one in the gap between its glyphs",
         {},
         {{-1, draw_text, {10, 10, 60, 20}, "a b", "", none, {10, 10, 30, 20, 40, 10, 60, 20}},
          {-1, draw_line, {0, 20, 100, 20}, "", "", none, {}},
          {-1, draw_line, {35, 0, 35, 40}, "", "", none, {}}},
         {}},
        {"a path running out of its frame, a value inside its field",
         {},
         {{-1, draw_box, {40, 630, 260, 650}, "", "", none, {}},
          {-1, draw_text, {46, 634, 330, 645}, "Aircraft/long/weapons/store.wpn", "", none,
           {46, 634, 60, 645, 250, 634, 270, 645, 300, 634, 330, 645}},
          {-1, draw_box, {40, 600, 260, 620}, "", "", none, {}},
          {-1, draw_text, {46, 604, 100, 615}, "short.wpn", "", none, {46, 604, 60, 615, 90, 604, 100, 615}}},
         {"[46 634 330 645] runs out of its frame drawing at (40, 630) [40 630 260 650]"}},
        {"a caption across the bottom edge of its panel, one inside it",
         {panel},
         {{0, draw_panel, {0, 20, 200, 100}, "", "", none, {}},
          {-1, draw_text, {50, 15, 90, 25}, "Understood", "", none, {50, 15, 90, 25}},
          {-1, draw_text, {50, 40, 90, 50}, "inside", "", none, {50, 40, 90, 50}}},
         {"text \"Understood\" of label at (50, 15) \"Understood\" [50 15 90 25] crosses the edge of panel at (0, 0)"}},
        {"pop-ups touching along their edges, pop-ups a point apart, one pop-up's corner on another's",
         {popup, OGL_draw_owner{"popup", 80, 20, ""}, OGL_draw_owner{"popup", 180, 0, ""},
          OGL_draw_owner{"popup", 180, 20, ""}, OGL_draw_owner{"popup", 300, 0, ""}, OGL_draw_owner{"popup", 360, 18, ""}},
         {{0, draw_box, {0, 0, 60, 18}, "", "", none, {}}, {1, draw_box, {0, 18, 60, 36}, "", "", none, {}},
          {2, draw_box, {100, 0, 160, 18}, "", "", none, {}}, {3, draw_box, {100, 19, 160, 37}, "", "", none, {}},
          {4, draw_box, {200, 0, 260, 18}, "", "", none, {}}, {5, draw_box, {260, 18, 320, 36}, "", "", none, {}}},
         {"popup at (80, 20) [0 18 60 36] touches popup at (80, 0) [0 0 60 18]"}},
        {"a pop-up reaching past the window's right edge",
         {popup},
         {{0, draw_box, {990, 0, 1030, 24}, "", "", none, {}}},
         {"popup at (80, 0) drawn outside the window [990 0 1030 24]"}},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        OGL_draw_record_clear();
        OGL_draw_record.owners = c.owners;
        for (const item& i : c.items) {
            OGL_draw_record.current = i.owner;
            OGL_draw_record.part = i.part;
            std::vector<float> glyphs = i.ink;
            if (i.what == draw_line) {
                OGL_draw_record_line(i.r[0], i.r[1], i.r[2], i.r[3], 1);
            } else if (i.what == draw_text) {
                const float colour[4] = {1, 1, 1, 1};
                std::vector<int> at;
                for (size_t k = 0; k * 4 < glyphs.size(); ++k) at.push_back(static_cast<int>(k));
                OGL_draw_record_text(i.r[0], i.r[1], i.r[2], i.r[3], i.text, glyphs, at, colour);
            } else {
                OGL_draw_record_add(i.what, i.r[0], i.r[1], i.r[2], i.r[3], i.text);
            }
            if (i.clip[2] >= i.clip[0]) std::copy(i.clip.begin(), i.clip.end(), OGL_draw_record.items.back().clip);
        }
        OGL_draw_record.current = -1;
        OGL_draw_record.part = "";
        const std::vector<std::string> got = findings_of(OGL_draw_record, nullptr, 1024, 768, SIZE_MAX);
        EXPECT_EQ(got.size(), c.want.size()) << joined(got);
        if (got.size() != c.want.size()) continue;
        for (size_t k = 0; k < got.size(); ++k) EXPECT_NE(got[k].find(c.want[k]), std::string::npos) << got[k];
    }
}

// An open menu floats over the page: its box over a text of the page is no
// finding, the same box drawn as part of the page covers the text.
TEST_F(legibility_rules, an_open_menu_floats_over_the_page_under_it)
{
    OGL_draw_record_clear();
    const float white[4] = {1, 1, 1, 1};
    OGL_draw_record_text(20, 600, 90, 610, "Visualization", {20, 600, 50, 610, 52, 600, 90, 610}, {0, 1}, white);
    OGL_draw_record.owners.push_back({"panel", 10, 550, ""});
    OGL_draw_record.current = 1;
    OGL_draw_record_add(draw_panel, 10, 550, 200, 700);
    OGL_draw_record.current = -1;
    EXPECT_EQ(findings_of(OGL_draw_record, nullptr, 1024, 768, 1).size(), 0u);
    const std::vector<std::string> page = findings_of(OGL_draw_record, nullptr, 1024, 768, SIZE_MAX);
    ASSERT_EQ(page.size(), 1u) << joined(page);
    EXPECT_NE(page[0].find("covers text \"Visualization\""), std::string::npos) << page[0];
}

// A meant finding lets only its own line pass: another finding on the same
// text, or the same finding at another place or on another window, is still
// reported.
TEST_F(legibility_rules, a_meant_finding_names_its_kind_text_and_place_exactly)
{
    const std::vector<intended_finding> list = {
        {"602/0 ", "text \"inst90\" of widget at (775, 20) \"9pnl_table\": ink of \"i\" cut by the clip", "why"}};
    const struct {
        const char* page;
        const char* line;
        int want;
    } cases[] = {
        {"602/0 Panel", "text \"inst90\" of widget at (775, 20) \"9pnl_table\": ink of \"i\" [775 10 779 20] cut by the clip [760 12 900 700]", 0},
        {"603/0 Panel", "text \"inst90\" of widget at (775, 20) \"9pnl_table\": ink of \"i\" cut by the clip", -1},
        {"602/0 Panel", "text \"inst90\" of widget at (775, 40) \"9pnl_table\": ink of \"i\" cut by the clip", -1},
        {"602/0 Panel", "text \"inst90\" of widget at (775, 20) \"9pnl_table\" sits on button at (800, 20)", -1},
        {"602/0 Panel", "text \"inst90\" of widget at (775, 20) \"9pnl_table\": ink of \"i\" cut by the clip, and more", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(listed(list, c.page, c.line), c.want) << c.page << ": " << c.line;
}

// The contrast rule on a backdrop made by hand: white text on a white field
// is reported, on black it passes, and the pixels under each glyph count.
TEST_F(legibility_rules, report_text_fainter_than_three_to_one_against_the_pixels_under_it)
{
    backdrop b;
    b.w = 100;
    b.h = 20;
    b.px.assign(static_cast<size_t>(b.w) * b.h * 4, 0);
    // Left half light grey (0.8), right half black.
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < 50; ++x)
            for (int c = 0; c < 3; ++c) b.px[(static_cast<size_t>(y) * b.w + x) * 4 + c] = 204;
    OGL_draw_record_clear();
    const float white[4] = {1, 1, 1, 1};
    OGL_draw_record_text(10, 5, 30, 15, "on grey", {10, 5, 18, 15, 20, 5, 30, 15}, {0, 3}, white);
    OGL_draw_record_text(60, 5, 80, 15, "on black", {60, 5, 68, 15, 70, 5, 80, 15}, {0, 3}, white);
    // A text whose first glyph stands on black and second on grey.
    OGL_draw_record_text(40, 5, 60, 15, "across", {52, 5, 58, 15, 40, 5, 48, 15}, {0, 3}, white);
    const std::vector<std::string> got = findings_of(OGL_draw_record, &b, 100, 20, SIZE_MAX);
    ASSERT_EQ(got.size(), 2u) << joined(got);
    EXPECT_NE(got[0].find("\"on grey\""), std::string::npos) << got[0];
    EXPECT_NE(got[0].find("contrast 1.6:1"), std::string::npos) << got[0];
    EXPECT_NE(got[1].find("\"across\""), std::string::npos) << got[1];
    EXPECT_NE(got[1].find("at \"o\""), std::string::npos) << got[1];
}

}  // namespace
