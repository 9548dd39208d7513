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
#include "gui/textedit/text_binding.h"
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
constexpr float line_height = 11;

BTN_tf_state_t& S() { return BTN_tf_state; }

// The bound field's text; an empty one while none is bound.
const std::string& bound_text()
{
    static const std::string none;
    return S().text ? *S().text : none;
}
const char* text_begin() { return bound_text().data(); }
int text_length() { return static_cast<int>(bound_text().size()); }

void cb_frame_rect(OGLE_context*, float r[4])
{
    r[0] = static_cast<float>(S().left_x);
    r[1] = static_cast<float>(S().baseline - 2);
    r[2] = static_cast<float>(S().left_x + S().width);
    r[3] = static_cast<float>(S().baseline + 9);
}

// The laid-out text's box: 1024 points wider than the field, and wider than
// the whole text, so that no line of a field is ever wrapped (a long name
// without blanks would otherwise be laid out a character a line).
void cb_text_origin(OGLE_context*, float r[4])
{
    const float text_width = OGL_text_width(text_begin(), text_begin() + text_length());
    const float wide = std::max(static_cast<float>(S().width), text_width) + 1024;
    r[0] = static_cast<float>(S().left_x) - S().scroll_x;
    r[1] = static_cast<float>(S().baseline - 2) - S().scroll_y;
    r[2] = static_cast<float>(S().left_x) - S().scroll_x + wide;
    r[3] = static_cast<float>(S().baseline + 9) - S().scroll_y;
}

void cb_text_height(OGLE_context*, float) {}

void cb_set_scroll(OGLE_context*, float s[2])
{
    S().scroll_x = s[0];
    S().scroll_y = s[1];
}

void cb_text_range(OGLE_context*, const char** b, const char** e)
{
    *b = text_begin();
    *e = *b + text_length();
}

void cb_replace(OGLE_context*, int start, int end, const char* nb, const char* ne)
{
    if (!S().text) return;
    text_replace(*S().text, start, end, nb, ne);
    S().changed = 1;
}

float cb_line_height(OGLE_context*) { return line_height; }

// A field's text is a name (OGL_name_lines): measured, hit-tested and
// drawn with its blanks other than the space as their boxes.
float cb_text_width(OGLE_context*, const char* from, const char* to)
{
    const OGL_name_lines names;
    return OGL_text_width(from, to);
}

// A field's text is one line, drawn in the order the bidirectional
// algorithm gives: the caret, clicks, arrows and the selection follow it.
void cb_line_as_drawn(OGLE_context*, const char* from, const char* to, OGL_line_carets* line)
{
    const OGL_name_lines names;
    *line = OGL_text_carets(from, to);
}

// Where a field's text stands in its frame, from the field's baseline:
// its ink inside the frame's border lines (y - 5 and y + 10), a row clear
// of them where it can be.  A text that fits stays on the baseline;
// one whose marks reach higher (a capital with a ring, Thai's vowel and
// tone) or lower (Khmer's vowel under a subscript, Hebrew's points) moves
// as few rows as it must, its stacks set closer only where moving is not
// enough, so that no mark lies on a line (ปี่ must not read as ป nor កុ as
// ក).  Decided on the whole text, so the focus never moves it.
OGL_line_place field_text_place(const std::string& text)
{
    return OGL_place_line(text, -4, 9, 1);
}

// The place of the text of the field being drawn.
OGL_line_place drawn_place;

// The line is drawn as a whole and only the characters that lie whole
// inside the field show: a text longer than the field (or scrolled) shows
// no glyph cut in half at either end, as a field without the focus shows
// its text fitted, and every character stands where the caret, clicks and
// the selection take it to be.
void cb_draw_range(OGLE_context*, const char* from, const char* to, float x, float)
{
    const float left = static_cast<float>(S().left_x), right = left + static_cast<float>(S().width);
    OGL_draw_line_part(text_colour, x, static_cast<float>(S().baseline + drawn_place.shift) - S().scroll_y,
                       std::string(from, to), left - x, right - x, 1);
}

// The caret in the control trace, for checks from outside of where it is
// seen: a row "caret" at its x and bottom, its height, and as its digits
// how many glyphs of the field's line drawn just before lie left of it (-1
// when the lines drawn are not traced); the second caret of a place where
// the two directions meet a row "second_caret" alike.
void trace_caret(const float r[4])
{
    const bool second = r[3] - r[1] < line_height - 0.5f;
    int left_of = -1;
    if (OGL_drawn_lines.on && !OGL_drawn_lines.lines.empty()) {
        left_of = 0;
        for (const auto& [left, right] : OGL_drawn_lines.lines.back().spans)
            if (right > left && (left + right) / 2 < r[0]) ++left_of;
    }
    BTN_trace_add(second ? "second_caret" : "caret", r[0], r[1], 0, r[3] - r[1], left_of, 0, 0, 0, "", nullptr);
}

// A box with width is a selection; one without is the pulsing caret (the
// second caret of a direction boundary is the lower half of one).
void cb_caret_box(OGLE_context*, float r[4])
{
    // A full field's caret is drawn in the mark of a value held at its most.
    if (r[2] > r[0])
        text_edit_draw_selection(r, selection_colour);
    else
        text_edit_draw_caret(r, S().full, text_colour);
    // The selection shows the focus as the caret does.
    if (OGL_draw_record.on) OGL_draw_record_add(draw_caret, std::min(r[0], r[2] - 1), r[1], std::max(r[2], r[0] + 1), r[3]);
    if (BTN_trace.on && r[2] <= r[0]) trace_caret(r);
}

const char* cb_skip_spaces(OGLE_context*, const char* from, const char* to)
{
    return text_skip_word(from, to);
}

// The steps by the characters a user sees: the arrows step over them, and
// Backspace and Delete remove them whole, so no mark is left on a letter
// that was not its own.
const char* cb_next_char(OGLE_context*, const char* p)
{
    return text_next_char(bound_text(), p);
}

int cb_next_offset(OGLE_context*, int offset)
{
    return text_next_offset(bound_text(), offset);
}

int cb_prev_offset(OGLE_context*, int offset)
{
    return text_prev_offset(bound_text(), offset);
}

}  // namespace

namespace {

// A text that got shorter leaves no empty scroll behind its end: the field
// shows as much of it as fits.
void keep_scroll_on_text()
{
    const float width = OGL_text_width(text_begin(), text_begin() + text_length());
    S().scroll_x = std::clamp(S().scroll_x, 0.0f, std::max(0.0f, width + 1 - static_cast<float>(S().width)));
}

bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }
bool menu_open() { return menu_bar::open_menu != -1; }

void bind(float x, float y, std::string* text, float width)
{
    S().left_x = static_cast<int>(x);
    S().baseline = static_cast<int>(y);
    S().text = text;
    S().width = static_cast<int>(width);
}

}  // namespace

const OGLE_callbacks BTN_tf_callbacks = {
    cb_frame_rect,  cb_text_origin, cb_text_height,   cb_set_scroll, cb_text_range,
    cb_replace,     cb_line_height, cb_text_width,    cb_line_as_drawn, cb_draw_range,
    cb_caret_box,   cb_skip_spaces, cb_next_char,     cb_next_offset, cb_prev_offset,
};

OGLE_context* BTN_tf_context()
{
    // A field's text is one line, drawn whole: a line break read into it
    // is drawn as its box, and the text after it stays on the line.
    static OGLE_context* ctx = [] {
        OGLE_context* c = OGLE_new_context(BTN_tf_callbacks, nullptr);
        c->one_line = true;
        return c;
    }();
    return ctx;
}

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
// it and it takes it then), and while it has it the engine is bound to it:
// a field newly focused starts unscrolled, all of its text selected unless
// a click placed the caret; then the mouse places or drags the selection.
// Whether it has the focus.
bool focus_and_bind(int id, float x, float y, std::string* text, float width, bool clicked, int focus_when_free)
{
    const bool take = clicked || (focus_when_free && BTN_focus.focused == 0);
    const bool focused = BTN_register_focus(id, BTN_text_queue, BTN_accept_text, take ? 1 : 0) != 0;
    S().changed = 0;
    // A field that lost the focus is bound afresh when it gets it back.
    if (!focused) {
        if (S().last_bound == id) S().last_bound = 0;
        if (S().cut_short == id) S().cut_short = 0;
        if (S().lost_line_breaks == id) S().lost_line_breaks = 0;
        return false;
    }
    OGLE_context* ctx = BTN_tf_context();
    bind(x, y, text, width);
    if (S().last_bound != id) {
        S().scroll_x = S().scroll_y = 0;
        S().cut_short = S().lost_line_breaks = 0;
        S().memory = text_edit_memory();
        if (!clicked) OGLE_set_selection_ctx(ctx, 0, text_length());
        OGLE_relayout_from(ctx, 0);
    }
    S().last_bound = id;
    // The text may have changed beneath the caret since the last frame (an
    // undo): the caret stays inside it, between two of its characters.
    int a, c;
    OGLE_get_selection_ctx(ctx, &a, &c);
    OGLE_set_selection_ctx(ctx, std::clamp(a, 0, text_length()), std::clamp(c, 0, text_length()));
    OGLE_keep_on_boundaries(ctx, 1);
    const ui_mouse_t& m = ui_mouse;
    if (m.pressed[0]) {
        OGLE_click_ctx(ctx, m.x, m.y, (m.mods & BTN_key_shift) ? 1 : 0);  // Shift as the press was made
        S().memory.run_start = -1;  // a click ends the run of typing
    } else if (m.held[0]) {
        OGLE_drag_ctx(ctx, m.x, m.y);
    }
    return true;
}

// This frame's keys queued for the field, in order, applied by the one
// editor's key map; a key queued while it was focused is applied only
// while the engine is bound to it.  What the last edit key did is told by
// BTN_text_field_cut_short and BTN_text_field_lost_line_breaks.
void apply_queued_keys(int id, bool focused, const BTN_text_rules& rules)
{
    int ch, code, flags;
    while (BTN_take_key(BTN_text_queue, id, &ch, &code, &flags)) {
        if (flags & BTN_key_released || !focused) continue;
        text_edit_memory& m = S().memory;
        if (text_edit_key(BTN_tf_context(), m, rules, ch, code, flags) != text_key::edited) continue;
        S().cut_short = m.cut_short ? id : 0;
        S().lost_line_breaks = m.lost_line_breaks ? id : 0;
    }
}

// The field's frame, and its captions left and right of it; a full field's
// frame in the mark of a value held at its most.
void draw_captions(float x, float width, float y, const std::string& left, const std::string& right)
{
    BTN_draw_caption(x - 12, y, 0, left, 0);
    BTN_draw_caption(x + width + 6, y, 2, right, 0);
}

// The frame, in the held colour while the edit is full.
void draw_frame(float x, float y, float width, bool full)
{
    BTN_frame1(9, x + width / 2 - 2, y + 3, width + 10, full ? text_edit_full_colour() : '=');
}

// The text inside the field's frame: the engine draws the focused field's
// text, selection and caret; a field without the focus shows one fitted
// line.  The text stands where field_text_place puts it, and is clipped to
// the frame's width and in height to the reach of its ink
// (OGL_line_ink_reach), not to the frame: a mark that must reach past a
// border line is drawn whole, over it.
void draw_field_text(float x, float y, float width, const std::string& text, bool focused)
{
    drawn_place = field_text_place(text);
    const OGL_stack_room room(drawn_place.room);
    const float baseline = y + static_cast<float>(drawn_place.shift);
    const OGL_ink_reach reach = OGL_line_ink_reach(baseline);
    OGL_scissor_push(static_cast<int>(x - 1), reach.bottom, static_cast<int>(x + width + 1), reach.top);
    if (focused)
        OGLE_draw_text(BTN_tf_context(), 1);
    else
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
    const bool focused = focus_and_bind(id, x, y, text, width, field_clicked(x, y, width), focus_when_free);
    const std::string before = focused ? *text : std::string();
    apply_queued_keys(id, focused, rules);
    S().full = focused && text_edit_full(BTN_tf_context(), S().memory);
    draw_frame(x, y, width, S().full);
    const int changed = S().changed;
    if (focused && changed) {
        // The scroll keeps the text and the caret in the box.
        keep_scroll_on_text();
        OGLE_scroll_to_caret_ctx(BTN_tf_context());
        if (*text != before) BTN_note_edit();
    }
    draw_field_text(x, y, width, *text, focused);

    const ui_mouse_t& m = ui_mouse;
    if (within(m.x, x, x + width) && within(m.y, y - 5, y + 15)) ui_tooltip_text = help;
    return changed;
}

bool BTN_text_field_cut_short(float x, float y) { return S().cut_short != 0 && S().cut_short == BTN_control_id(x, y); }

const text_edit_memory* BTN_text_field_memory(float x, float y)
{
    return S().last_bound != 0 && S().last_bound == BTN_control_id(x, y) ? &S().memory : nullptr;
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
    if (S().text == &text) S().text = nullptr;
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
    if (S().text == &shown) S().text = nullptr;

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
