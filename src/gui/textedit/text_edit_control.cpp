// The one editor as a control: the edited text bound to the editing engine,
// its keys and mouse, and its drawing.
#include "gui/textedit/text_edit_control.h"

#include <algorithm>
#include <cmath>

#include "gui/textedit/text_binding.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_text_layout.h"

text_edit_control::text_edit_control()
{
    // An edited text is one line, drawn whole: a line break read into it
    // is drawn as its box, and the text after it stays on the line.
    context()->one_line = true;
}

void text_edit_control::begin(const std::string& text, const text_edit_rules& rules, bool select_all)
{
    text_ = text;
    rules_ = rules;
    memory_ = text_edit_memory();
    scroll_[0] = scroll_[1] = 0;
    full_ = false;
    relayout();
    const int length = static_cast<int>(text_.size());
    set_selection(0, select_all ? length : 0);
    context()->moving_end = 1;
    context()->wanted_x = -1;
}

void text_edit_control::take_text(const std::string& text)
{
    int a, c;
    get_selection(&a, &c);
    take_text(text, a, c);
}

void text_edit_control::take_text(const std::string& text, int anchor, int caret)
{
    text_ = text;
    const int length = static_cast<int>(text_.size());
    set_selection(std::clamp(anchor, 0, length), std::clamp(caret, 0, length));
    OGLE_keep_on_boundaries(context(), 1);
    relayout();
}

void text_edit_control::place(const float frame[4], const text_edit_look& look)
{
    std::copy(frame, frame + 4, frame_);
    look_ = look;
}

text_key text_edit_control::key(int ch, int code, int flags)
{
    return text_edit_key(context(), memory_, rules_, ch, code, flags);
}

void text_edit_control::press(float x, float y, bool shift)
{
    click(x, y, shift ? 1 : 0);
    memory_.run_start = -1;  // a click ends the run of typing
}

void text_edit_control::drag_to(float x, float y) { drag(x, y); }

bool text_edit_control::full() { return text_edit_full(context(), memory_); }

void text_edit_control::keep_in_view()
{
    const OGL_name_lines names;
    const float width = OGL_text_width(text_.data(), text_.data() + text_.size());
    const float room = frame_[2] - frame_[0];
    scroll_[0] = std::clamp(scroll_[0], 0.0f, std::max(0.0f, width + 1 - room));
    scroll_to_caret();
}

namespace {
// The scissor box nearest to a clip in window points, grown to whole points.
void push_clip(float left, float bottom, float right, float top)
{
    OGL_scissor_push(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(bottom)),
                     static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(top)));
}
}  // namespace

void text_edit_control::draw(const float box[4], const float box_clip[4], const float text_clip[4])
{
    full_ = full();
    if (look_.paint_box && box_clip[2] > box_clip[0] && box_clip[3] > box_clip[1]) {
        push_clip(box_clip[0], box_clip[1], box_clip[2], box_clip[3]);
        look_.paint_box(box, full_);
        if (full_ && look_.outline_full) text_edit_draw_full_outline(box[0], box[1], box[2], box[3]);
        OGL_scissor_pop();
    }
    // The text stands where its marks keep inside the box's lines, decided
    // on the whole text; it is clipped to the clip's columns and to the
    // rows its ink may reach from there, not to the box.
    const OGL_name_lines names;
    const OGL_line_place place = OGL_place_line(text_, look_.ink_below, look_.ink_above, 1);
    const OGL_stack_room room(place.room);
    shift_ = place.shift;
    const float baseline =
        frame_[3] - scroll_[1] - look_.line_height + look_.baseline_lift + static_cast<float>(shift_);
    const OGL_ink_reach reach = OGL_line_ink_reach(baseline);
    const float bottom = std::max(text_clip[1], static_cast<float>(reach.bottom));
    const float top = std::min(text_clip[3], static_cast<float>(reach.top));
    if (text_clip[2] <= text_clip[0] || top <= bottom) return;
    push_clip(text_clip[0], bottom, text_clip[2], top);
    OGLE::draw(1);
    OGL_scissor_pop();
}

// ---------------------------------------------------------------- the engine's operations

void text_edit_control::edit_frame_rect(float r[4]) { std::copy(frame_, frame_ + 4, r); }

// The laid-out text's box: wider than the frame and than the whole text,
// so that the line is never wrapped (a long name without blanks would
// otherwise be laid out a character a line).
void text_edit_control::edit_text_origin(float r[4])
{
    const float width = edit_text_width(text_.data(), text_.data() + text_.size());
    const float wide = std::max(frame_[2] - frame_[0], width) + 1024;
    r[0] = frame_[0] - scroll_[0];
    r[1] = frame_[1] - scroll_[1];
    r[2] = r[0] + wide;
    r[3] = frame_[3] - scroll_[1];
}

void text_edit_control::edit_set_scroll(float s[2])
{
    scroll_[0] = s[0];
    scroll_[1] = s[1];
}

void text_edit_control::edit_text_range(const char** b, const char** e)
{
    *b = text_.data();
    *e = text_.data() + text_.size();
}

void text_edit_control::edit_replace(int start, int end, const char* nb, const char* ne)
{
    text_replace(text_, start, end, nb, ne);
}

// An edited text is a name (OGL_name_lines): measured, hit-tested and
// drawn with its blanks other than the space as their boxes.
float text_edit_control::edit_text_width(const char* from, const char* to)
{
    const OGL_name_lines names;
    return OGL_text_width(from, to);
}

// The line as it is drawn, in the order the bidirectional algorithm gives:
// the caret, clicks, arrows and the selection follow right-to-left text as
// it is read.
void text_edit_control::edit_line_as_drawn(const char* from, const char* to, OGL_line_carets* line)
{
    const OGL_name_lines names;
    *line = OGL_text_carets(from, to);
}

// The line is drawn as a whole and only the characters that lie whole in
// the frame show: a text longer than the frame (or scrolled) shows no glyph
// cut in half at either end, and every character stands where the caret,
// clicks and the selection take it to be.
void text_edit_control::edit_draw_range(const char* from, const char* to, float x, float y)
{
    const OGL_name_lines names;
    OGL_draw_line_part(look_.text_colour, x, y + look_.baseline_lift + static_cast<float>(shift_), std::string(from, to),
                       frame_[0] - x, frame_[2] - x, 1);
}

// A box with width is a selection; one without is the pulsing caret (the
// second caret of a direction boundary is the lower half of one), in the
// mark of a value held at its most while the edit is full.
void text_edit_control::edit_caret_box(float r[4])
{
    if (r[2] > r[0])
        text_edit_draw_selection(r, look_.selection_colour);
    else
        text_edit_draw_caret(r, full_, look_.text_colour);
    if (look_.caret_drawn) look_.caret_drawn(r);
}

const char* text_edit_control::edit_skip_spaces(const char* from, const char* to) { return text_skip_word(from, to); }

// The steps by the characters a user sees: the arrows step over them, and
// Backspace and Delete remove them whole, so no mark is left on a letter
// that was not its own.
const char* text_edit_control::edit_next_char(const char* p) { return text_next_char(text_, p); }

int text_edit_control::edit_next_offset(int offset) { return text_next_offset(text_, offset); }

int text_edit_control::edit_prev_offset(int offset) { return text_prev_offset(text_, offset); }
