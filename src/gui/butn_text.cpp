// Text fields and path fields, and the callbacks that bind the text-editing
// engine to the focused field.
#include "gui/butn_text.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/graphemes.h"
#include "base/hl_string.h"
#include "base/panel_strings.h"
#include "base/sys_services.h"
#include "gui/mbar.h"
#include "gui/opensave.h"
#include "gui/textedit/text_edit_control.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/ui_palette.h"
#include "platform/plat.h"
#include "platform/plat_utf8.h"

BTN_tf_state_t BTN_tf_state;
BTN_key_queue BTN_text_queue;

namespace {

constexpr int text_colour = '6';       // 54
constexpr int selection_colour = 'B';  // 66

BTN_tf_state_t& S() { return BTN_tf_state; }

bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }
bool menu_open() { return menu_bar::open_menu != -1; }

// The caret in the control trace, for checks from outside of where it is
// seen: a row "caret" at its x and bottom, its height, and as its digits
// how many glyphs of the field's line drawn just before lie left of it (-1
// when the lines drawn are not traced); the second caret of a place where
// the two directions meet a row "second_caret" alike.
void trace_caret(const float r[4])
{
    const bool second = r[3] - r[1] < 11 - 0.5f;
    int left_of = -1;
    if (OGL_drawn_lines.on && !OGL_drawn_lines.lines.empty()) {
        left_of = 0;
        for (const auto& [left, right] : OGL_drawn_lines.lines.back().spans)
            if (right > left && (left + right) / 2 < r[0]) ++left_of;
    }
    BTN_trace_add(second ? "second_caret" : "caret", r[0], r[1], 0, r[3] - r[1], left_of, 0, 0, 0, "", nullptr);
}

// The selection shows the focus as the caret does.
void caret_drawn(const float r[4])
{
    if (OGL_draw_record.on) OGL_draw_record_add(draw_caret, std::min(r[0], r[2] - 1), r[1], std::max(r[2], r[0] + 1), r[3]);
    if (BTN_trace.on && r[2] <= r[0]) trace_caret(r);
}

// A field's box is its frame, in the mark of a value held at its most
// while its edit is full.  box: the frame's inside (field_frame).
void paint_field_box(const float box[4], bool full)
{
    const float width = box[2] - box[0];
    BTN_frame1(9, box[0] + width / 2 - 2, box[1] + 5, width + 10, full ? text_edit_full_colour() : '=');
}

// How a field's edit looks.  Its text stands in the frame with its ink
// inside the frame's border lines (the baseline's y - 5 and y + 10), a row
// clear of them where it can be: a text that fits stays on the baseline;
// one whose marks reach higher (a capital with a ring, Thai's vowel and
// tone) or lower (Khmer's vowel under a subscript, Hebrew's points) moves
// as few rows as it must, its stacks set closer only where moving is not
// enough, so that no mark lies on a line (ปี่ must not read as ป nor កុ as
// ក).  Decided on the whole text, so the focus never moves it.
text_edit_look field_look()
{
    text_edit_look look;
    look.text_colour = text_colour;
    look.selection_colour = selection_colour;
    look.line_height = 11;
    look.baseline_lift = 2;
    look.ink_below = -4;
    look.ink_above = 9;
    look.paint_box = paint_field_box;
    look.caret_drawn = caret_drawn;
    return look;
}

// The field's one line: from two rows under its baseline to nine over it.
void field_frame(float x, float y, float width, float r[4])
{
    const float baseline = static_cast<float>(static_cast<int>(y));
    r[0] = static_cast<float>(static_cast<int>(x));
    r[1] = baseline - 2;
    r[2] = r[0] + static_cast<float>(static_cast<int>(width));
    r[3] = baseline + 9;
}

}  // namespace

text_edit_control& BTN_tf_edit()
{
    static text_edit_control edit;
    return edit;
}

OGLE_context* BTN_tf_context() { return BTN_tf_edit().context(); }

size_t BTN_utf8_cut_length(const std::string& text, int max_len)
{
    if (max_len <= 0) return 0;
    // A character cut off in part (a letter's accent, the second half of a
    // flag, a byte of a UTF-8 sequence) goes whole.
    return grapheme_boundary_at_or_before(text, static_cast<size_t>(max_len));
}

std::string BTN_text_field_shown(const std::string& text, float width)
{
    // Too long for the box: the mark, then as much of the end as fits (the
    // end tells one name from the next: a number, an extension).
    return BTN_fit_text_end(text, width);
}

namespace {

// A press on the field this frame (no menu open): the caret goes where the
// mouse is.
bool field_clicked(float x, float y, float width)
{
    const ui_mouse_t& m = ui_mouse;
    return !menu_open() && m.pressed[0] && within(m.x, x, x + width) && within(m.y, y, y + 8);
}

// The field asks for the keyboard focus (on a click, or when no control has
// it and it takes it then), and while it has it the one editor edits its
// text: a field newly focused begins an edit, unscrolled, all of its text
// selected unless a click placed the caret; then the mouse places or drags
// the selection.  Whether it has the focus.
bool focus_and_bind(int id, float x, float y, const std::string& text, float width, const BTN_text_rules& rules,
                    bool clicked, int focus_when_free)
{
    const bool take = clicked || (focus_when_free && BTN_focus.focused == 0);
    const bool focused = BTN_register_focus(id, BTN_text_queue, BTN_accept_text, take ? 1 : 0) != 0;
    // A field that lost the focus begins a new edit when it gets it back.
    if (!focused) {
        if (S().last_bound == id) S().last_bound = 0;
        if (S().cut_short == id) S().cut_short = 0;
        if (S().lost_line_breaks == id) S().lost_line_breaks = 0;
        return false;
    }
    text_edit_control& edit = BTN_tf_edit();
    float frame[4];
    field_frame(x, y, width, frame);
    edit.place(frame, field_look());
    if (S().last_bound != id) {
        S().cut_short = S().lost_line_breaks = 0;
        edit.begin(text, rules, !clicked);
    } else {
        edit.set_rules(rules);
        // The text may have changed beneath the caret since the last frame
        // (an undo): the edit takes it, the caret inside it, between two of
        // its characters.
        if (edit.text() != text) edit.take_text(text);
    }
    S().last_bound = id;
    const ui_mouse_t& m = ui_mouse;
    if (m.pressed[0])
        edit.press(m.x, m.y, (m.mods & BTN_key_shift) != 0);  // Shift as the press was made
    else if (m.held[0])
        edit.drag_to(m.x, m.y);
    return true;
}

// This frame's keys queued for the field, in order, applied by the one
// editor; a key queued while it was focused is applied only while the
// editor edits it.  What the last edit key did is told by
// BTN_text_field_cut_short and BTN_text_field_lost_line_breaks.
void apply_queued_keys(int id, bool focused)
{
    text_edit_control& edit = BTN_tf_edit();
    int ch, code, flags;
    while (BTN_take_key(BTN_text_queue, id, &ch, &code, &flags)) {
        if (flags & BTN_key_released || !focused) continue;
        if (edit.key(ch, code, flags) != text_key::edited) continue;
        S().cut_short = edit.memory().cut_short ? id : 0;
        S().lost_line_breaks = edit.memory().lost_line_breaks ? id : 0;
    }
}

// The field's captions left and right of it.
void draw_captions(float x, float width, float y, const std::string& left, const std::string& right)
{
    BTN_draw_caption(x - 12, y, 0, left, 0);
    BTN_draw_caption(x + width + 6, y, 2, right, 0);
}

// The field: the focused one's edit as the one editor draws it, in the
// field's frame; a field without the focus its frame and one fitted line
// where the editor would place it.  The text is clipped to the frame's
// width and in height to the reach of its ink (OGL_line_ink_reach), not to
// the frame: a mark that must reach past a border line is drawn whole,
// over it.
void draw_field(float x, float y, float width, const std::string& text, bool focused)
{
    const float box[4] = {x, y - 2, x + width, y + 9};
    const float left = static_cast<float>(static_cast<int>(x - 1)), right = static_cast<float>(static_cast<int>(x + width + 1));
    if (focused) {
        const float everywhere[4] = {-1e6f, -1e6f, 1e6f, 1e6f};
        const float text_clip[4] = {left, -1e6f, right, 1e6f};
        BTN_tf_edit().draw(box, everywhere, text_clip);
        return;
    }
    paint_field_box(box, false);
    const text_edit_look look = field_look();
    const OGL_line_place place = OGL_place_line(text, look.ink_below, look.ink_above, 1);
    const OGL_stack_room room(place.room);
    const float baseline = y + static_cast<float>(place.shift);
    const OGL_ink_reach reach = OGL_line_ink_reach(baseline);
    OGL_scissor_push(static_cast<int>(left), reach.bottom, static_cast<int>(right), reach.top);
    OGL_draw_string(text_colour, x, baseline, BTN_text_field_shown(text, width), 0, 0, 0, 1);
    OGL_scissor_pop();
}

}  // namespace

int BTN_text_field(float x, float y, std::string* text, int max_len, std::string caption, float width,
                   int focus_when_free)
{
    BTN_text_rules rules;
    rules.max_len = [max_len](const std::string&) { return max_len; };
    return BTN_text_field(x, y, text, rules, caption, width, focus_when_free);
}

int BTN_text_field(float x, float y, std::string* text, const BTN_text_rules& rules, std::string caption, float width,
                   int focus_when_free)
{
    std::string left, right, help;
    BTN_parse_label(caption, &left, &right, &help);
    if (BTN_trace.on) BTN_trace_add("text", x, y, width, 0, rules.max_len ? rules.max_len(*text) : 0, 0, 0, 0, caption, text);
    OGL_draw_owner_scope owner("text", x, y, caption);
    draw_captions(x, width, y, left, right);
    // The field's text is a name: fitted, measured and drawn with its
    // blanks other than the space as their boxes (the captions are not).
    const OGL_name_lines names;

    const int id = BTN_control_id(x, y);
    const bool focused = focus_and_bind(id, x, y, *text, width, rules, field_clicked(x, y, width), focus_when_free);
    apply_queued_keys(id, focused);
    // What the keys typed is the field's text; an edit that changed
    // nothing writes nothing.
    int changed = 0;
    if (focused && BTN_tf_edit().text() != *text) {
        *text = BTN_tf_edit().text();
        changed = 1;
        // The scroll keeps the text and the caret in the box.
        BTN_tf_edit().keep_in_view();
        BTN_note_edit();
    }
    draw_field(x, y, width, *text, focused);

    const ui_mouse_t& m = ui_mouse;
    if (within(m.x, x, x + width) && within(m.y, y - 5, y + 15)) ui_tooltip_text = help;
    return changed;
}

bool BTN_text_field_cut_short(float x, float y) { return S().cut_short != 0 && S().cut_short == BTN_control_id(x, y); }

const text_edit_memory* BTN_text_field_memory(float x, float y)
{
    return S().last_bound != 0 && S().last_bound == BTN_control_id(x, y) ? &BTN_tf_edit().memory() : nullptr;
}

bool BTN_text_field_lost_line_breaks(float x, float y)
{
    return S().lost_line_breaks != 0 && S().lost_line_breaks == BTN_control_id(x, y);
}

int BTN_text_field_chr(float x, float y, char* buffer, int max_len, std::string caption, float width,
                       int focus_when_free)
{
    std::string text = buffer;
    const int changed = BTN_text_field(x, y, &text, max_len, caption, width, focus_when_free);
    strcpy_checked(text.c_str(), buffer);
    return changed;
}

int select_path_stl(float x, float y, int open_save, int file_type, std::string* path, int max_len,
                    std::string caption, float width, int slot, int focus_when_free)
{
    if (open_save != 999 && open_save != 1000)
        alert_box(0, "Bad open_save arg to select_path_stl!", "", "", "", 3, "butn", __LINE__);
    if (file_type < 0 || file_type > 17)
        alert_box(0, "Bad file_type arg to select_path_stl!", "", "", "", 3, "butn", __LINE__);

    // Traced as "path": the box width, max_len as digits, the file type as
    // decimals, open_save as lo and the slot as hi.
    if (BTN_trace.on) BTN_trace_add("path", x, y, width, 0, max_len, file_type, open_save, slot, caption, path);
    OGL_draw_owner_scope owner("path", x, y, caption);
    std::string left, right, help;
    BTN_parse_label(caption, &left, &right, &help);
    BTN_draw_caption(x - 32, y, 0, left, 0);
    BTN_draw_caption(x + width + 6, y, 2, right, 0);
    BTN_sprite(x - 17, y + 3, 221, 146, 13, 13, '=');

    std::string shown;
    if (file_type == 16 || file_type == 17)
        shown = *path;
    else
        path_file_name(shown, *path);
    if (shown.size() > 1 && (shown.back() == '/' || shown.back() == '\\')) shown.clear();

    if (BTN_text_field(x, y, &shown, max_len, "", width, focus_when_free)) *path = shown;

    const ui_mouse_t& m = ui_mouse;
    if (within(m.x, x - 28, x - 6) && within(m.y, y - 8, y + 12)) {
        ui_tooltip_text = help;
        if (m.pressed[0] && !menu_open()) {
            opensave_modal(open_save, file_type, *path, slot);
            return 1;
        }
    }
    return 0;
}

int select_file_chr(float x, float y, int open_save, int file_type, char* buffer, int size, std::string caption,
                    float width)
{
    if (open_save != 999 && open_save != 1000)
        alert_box(0, "Bad open_save arg to select_file_chr!", "", "", "", 3, "butn", __LINE__);
    if (file_type < 0 || file_type > 17)
        alert_box(0, "Bad file_type arg to select_file_chr!", "", "", "", 3, "butn", __LINE__);
    // A name may fill its field without a terminating zero (a weapon file's).
    std::string path(buffer, strnlen(buffer, static_cast<size_t>(std::max(size, 0))));
    // The name-only path fields keep nothing that is typed, so they take the
    // focus only from a click: a page of them never shows a caret in a box
    // the user did not choose, nor keeps the keys from the key bindings.
    if (!select_path_stl(x, y, open_save, file_type, &path, size, caption, width, 0, 0)) return 0;
    std::string name;
    path_file_name(name, path);
    name.resize(BTN_utf8_cut_length(name, size - 1));
    strcpy_checked(name.c_str(), buffer);
    return 1;
}

int BTN_path_field_chr(float x, float y, int open_save, int file_type, std::string* name, int max_len,
                       std::string caption, float width)
{
    std::string path = *name;
    const size_t traced = BTN_trace.rows.size();
    // Focus from a click only, as select_file_chr.
    const int ran = select_path_stl(x, y, open_save, file_type, &path, max_len, caption, width, 0, 0);
    // The trace names the caller's string, not the copy.
    if (BTN_trace.on && traced < BTN_trace.rows.size()) BTN_trace.rows[traced].value = name;
    if (!ran) return 0;
    path_file_name(*name, path);
    return 1;
}
