// Tabs, pop-up lists, number displays, sliders, scroll bars and the
// scrolling list.
#include "base/panel_strings.h"
#include "gui/butn_controls.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/frame_clock.h"
#include "base/localisation.h"
#include "gui/butn_fields.h"
#include "gui/gui_pending_edit.h"
#include "gui/mbar.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_view.h"
#include "ogl/OGL_state.h"

BTN_scroll_grab BTN_scroll_grab_v, BTN_scroll_grab_h;
int BTN_slider_drag[4] = {0, 0, 0, 0};

namespace {
constexpr int white = '=';   // 61
constexpr int grabbed = '8'; // 56
constexpr int tick_02 = 5;   // the frame clock's 0.2-second tick

bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }
}  // namespace

int BTN_tab(int column, int row, int* current, int value, std::string label)
{
    const float x = 88.0f * column + 53;
    const float y = window_record.content_h - 38 - 32.0f * row;
    if (BTN_trace.on) BTN_trace_add("tab", x, y, 98, 26, 0, 0, static_cast<float>(value), 0, label, current);
    OGL_draw_owner_scope owner("tab", x, y, label);
    int chosen = 0;
    const ui_mouse_t& m = ui_mouse;
    if (m.pressed[0] && within(m.x, x - 50, x + 40) && within(m.y, y - 13, y + 13)) {
        // The page left no longer draws its editors: an edit in progress is
        // written back first.
        gui_commit_pending_edits();
        *current = value;
        chosen = 1;
    }
    const bool selected = *current == value;
    BTN_sprite(x, y, 253, selected ? 499 : 472, 49, 13, white);
    // The label starts 40 points left of the tab's middle; a long one
    // starts up to 4 points further left, so that it ends 8 points (its ink,
    // with its anti-aliased rim, at least 6) before the slanted edge of the
    // next tab, 40 points right of the middle, where the tabs overlap like
    // file cards.
    const float label_x = std::max(x - 44, std::min(x - 40, x + 32 - std::ceil(OGL_string_width(label))));
    OGL_draw_string(selected ? '2' : '3', label_x, y - 4, label, 0, 0, 0, 1);
    return chosen;
}

namespace {
// The index the open pop-up list shows; the list may walk it into view, and
// the bound value moves only when the user picks an entry.
int g_popup_shown_owner = 0;
int g_popup_shown = 0;
}  // namespace

namespace {
// The pop-up list button.  `kept` names a stored value the list has no
// entry for (empty when the index is one of its entries): the list then
// shows the entry nearest it in the held colour, its help says what is
// kept, and the value stays until the user picks an entry.
int popup(float x, float y, int* index, const std::string& items, const std::string& caption, char separator,
          const std::string& kept)
{
    std::string left, right, help;
    BTN_parse_label(caption, &left, &right, &help);
    if (items.find('|') != std::string::npos)
        alert_box(0, "Found | char in text string!", items.c_str(), "", caption.c_str(), 3, __FILE__, __LINE__);
    const std::vector<std::string> entries = BTN_popup_entries(items, separator);
    const int n = static_cast<int>(entries.size());
    if (BTN_trace.on)
        BTN_trace_add("popup", x, y, 0, 0, 0, 0, 0, static_cast<float>(n - 1), caption + " " + items, index);
    OGL_draw_owner_scope owner("popup", x, y, caption);
    // Drawing never moves the value: an index past the list shows as the
    // nearest entry.
    const int shown = std::clamp(*index, 0, n - 1);
    const bool held = !kept.empty() || shown != *index;

    float widest = 0;
    for (const std::string& e : entries) widest = std::max(widest, OGL_string_width(e));
    widest = std::max(20.0f, std::trunc(widest));
    const float w = BTN_popup_shown_width(widest, current_language);

    BTN_frame1(10, x + 10, y + 5, w + 28, white);
    // The bar reaches to x - w/2 - 6; the left text ends 3 points short of
    // it, so that its last letter is not under the bar's rounded end.
    BTN_draw_caption(x - w / 2 - 9, y, 0, left, 0);
    BTN_draw_caption(x + w / 2 + 30, y, 2, right, 0);

    const int id = static_cast<int>(y * 1024 + x);
    ui_mouse_t& m = ui_mouse;
    const bool hot = within(m.x, x + 10 - widest / 2 - 15, x + 10 + widest / 2 + 15) && within(m.y, y - 2, y + 8);
    if (m.pressed[0] && menu_bar::popup_owner != id && hot) {
        m.pressed[0] = 0;
        m.press_time[0] = frame_clock.seconds_since_start;
        m.menu_open_x = m.x;
        m.menu_open_y = m.y;
        menu_bar::popup_owner = id;
    }

    if (menu_bar::popup_result_owner == id) {
        const int chosen = std::clamp(menu_bar::popup_result_index, 0, n - 1);
        if (chosen != *index || held) BTN_note_edit();
        *index = chosen;
        menu_bar::popup_result_owner = 0;
        g_popup_shown_owner = 0;
        return 1;
    }

    if (menu_bar::popup_owner == id) {
        if (g_popup_shown_owner != id) {
            g_popup_shown_owner = id;
            g_popup_shown = shown;
        }
        menu_bar::popup_list(x, y, w, entries, &g_popup_shown);
    } else {
        if (g_popup_shown_owner == id) g_popup_shown_owner = 0;
        // The entry's ink stays between the bar's border lines (y - 4 and
        // y + 13), a row clear of them where it can, as a field's text
        // does in its frame: a stack moves as few rows as it must and is
        // set closer only where moving is not enough.
        const std::string& entry = entries[static_cast<size_t>(shown)];
        const OGL_line_place place = OGL_place_line(entry, -3, 12, 1);
        const OGL_stack_room room(place.room);
        OGL_draw_string(held ? BTN_field_held_colour : '/', x, y + static_cast<float>(place.shift), entry, 0, 0, 1, 1);
        if (hot) {
            ui_tooltip_text = help;
            if (held) {
                const std::string note = fill_params1(
                    translate("The value kept is %1:value%, which this list has no entry for: it stays so until "
                              "you pick an entry."),
                    kept.empty() ? std::to_string(*index) : kept);
                ui_tooltip_text = help.empty() ? note : note + " " + help;
            }
        }
    }
    return 0;
}
}  // namespace

int BTN_popup(float x, float y, int* index, std::string items, std::string caption, char separator)
{
    return popup(x, y, index, items, caption, separator, "");
}

int BTN_popup_held(float x, float y, int* index, std::string items, std::string caption, char separator,
                   const std::string& kept)
{
    return popup(x, y, index, items, caption, separator, kept);
}

void BTN_number_display(float x, float y, float value, int digits, int decimals, std::string caption, int cell_mode)
{
    if (BTN_trace.on) BTN_trace_add("display", x, y, 0, 0, digits, decimals, value, value, caption, nullptr);
    OGL_draw_owner_scope owner("display", x, y, caption);
    std::string left, right, help;
    BTN_parse_label(caption, &left, &right, &help);
    const float c = cell_mode == 2 ? 8.0f : cell_mode == 3 ? 10.0f : 6.0f;
    // The bar holds the cells and a sign before them with a few points to
    // spare, so that read-outs in columns as close as their digit fields
    // stand clear of each other.
    BTN_digit_frame(0, digits * c + 9, x + digits * c / 2 - 1, y + 3, 0);
    BTN_draw_caption(x - 12, y, 0, left, 0);
    BTN_draw_caption(x + digits * c + 12, y, 2, right, 0);
    if (cell_mode == 3)
        OGL_draw_number('6', x + 4, y - 1, value, digits, decimals, 3, 0, 0);
    else
        OGL_draw_number('6', x + digits * c + 2, y - 1, value, digits, decimals, cell_mode, 0, 2);
}

int BTN_slider(int slot, float x, float y_bottom, float y_top, int min, int max, int* value)
{
    if (BTN_trace.on)
        BTN_trace_add("slider", x, y_bottom, 0, y_top - y_bottom, 0, 0, static_cast<float>(min),
                      static_cast<float>(max), "", value);
    OGL_draw_owner_scope owner("slider", x, y_bottom, "");
    BTN_frame0_tiled(0, x, std::round((y_bottom + y_top) / 2), y_top - y_bottom);
    if (min >= max) return 0;
    const float k = BTN_slider_knob(y_bottom, y_top, min, max, *value);
    if (slot < 0 || slot > 3) {
        alert_box(0, "Too many sliders!", "", "", "", 3, __FILE__, __LINE__);
        return 0;
    }
    const ui_mouse_t& m = ui_mouse;
    int& drag = BTN_slider_drag[slot];
    if (!m.held[0])
        drag = 0;
    else if (within(m.x, x - 11, x + 11) && within(m.y, k - 11, k + 11))
        drag = 1;

    // Drawing never moves the value: one past the ends shows the knob at
    // the nearest end, in the held colour, until the user drags or steps it.
    int v = std::clamp(*value, min, max);
    bool acted = false;
    if (drag) {
        v = BTN_slider_drag_value(y_bottom, y_top, min, max, m.y);
        acted = true;
    } else if ((m.pressed[0] || (frame_clock.real_ticks[tick_02] && m.held_quarter[0])) &&
               within(m.x, x - 11, x + 11)) {
        const bool up = within(m.y, y_top, y_top + 20), down = within(m.y, y_bottom - 20, y_bottom);
        const bool track = within(m.y, y_bottom, y_top);
        if (up) v -= 1;
        if (down) v += 1;
        if (track && m.y > k) v -= 10;
        if (track && m.y < k) v += 10;
        acted = up || down || track;
    }
    v = std::clamp(v, min, max);
    if (acted) *value = v;
    const bool held = v != *value;

    const int colour = drag ? grabbed : white;
    // The draw record tells the knob from the arrows.
    OGL_draw_record.part = "arrow";
    BTN_sprite(x, y_top + 8, 92, 277, 9, 11, colour);
    OGL_draw_record.part = "thumb";
    BTN_sprite(x, BTN_slider_knob(y_bottom, y_top, min, max, v), 92, 252, 9, 12,
               held ? BTN_field_held_colour : colour);
    OGL_draw_record.part = "arrow";
    BTN_sprite(x, y_bottom - 10, 92, 227, 9, 11, colour);
    OGL_draw_record.part = "";
    return drag;
}

namespace {
// One scroll bar along an axis: a0..a1 is the track, `across` the bar's
// centre line, `mouse_along` and `mouse_across` the mouse in those terms.
int scroll_bar(bool vertical, float across, float a0, float a1, int range, int page, int* pos)
{
    if (BTN_trace.on)
        BTN_trace_add(vertical ? "scroll_v" : "scroll_h", vertical ? across : a0, vertical ? a0 : across,
                      vertical ? 0 : a1 - a0, vertical ? a1 - a0 : 0, 0, 0, 0, static_cast<float>(range), "", pos);
    OGL_draw_owner_scope owner(vertical ? "scroll_v" : "scroll_h", vertical ? across : a0, vertical ? a0 : across, "");
    BTN_scroll_grab& grab = vertical ? BTN_scroll_grab_v : BTN_scroll_grab_h;
    if (vertical)
        BTN_frame0(2, across, a0, a1, white);
    else
        BTN_frame0_h(0, a0, a1, across, white);
    if (range <= 0) return 0;

    const int entry = *pos;
    const int id = vertical ? BTN_control_id(across, a0) : BTN_control_id(a0, across);
    const ui_mouse_t& m = ui_mouse;
    const float along = vertical ? m.y : m.x;
    const float off_axis = vertical ? m.x : m.y;

    // The thumb travels between the arrows; the zones keep the whole track.
    float t0, t1;
    BTN_scroll_travel(vertical, a0, a1, &t0, &t1);
    BTN_thumb thumb = BTN_scroll_thumb(t0, t1, range, page, *pos);
    const int zone = within(off_axis, across - 9, across + 9) ? BTN_scroll_zone(a0, a1, thumb, along) : -1;
    const int steps[5] = {-1, -page, 0, page, 1};

    if (m.pressed[0] && zone >= 0) {
        grab.id = id;
        grab.zone = zone;
        grab.offset = along - thumb.lower;
        *pos = std::clamp(*pos + steps[zone], 0, range);
    } else if (m.held[0] && grab.id == id) {
        if (grab.zone == 2)
            *pos = BTN_scroll_drag_pos(t0, t1, thumb, range, along - grab.offset);
        else if (frame_clock.real_ticks[tick_02] && zone == grab.zone)
            *pos = std::clamp(*pos + steps[grab.zone], 0, range);
    }
    if (!m.held[0]) grab.id = -1;

    thumb = BTN_scroll_thumb(t0, t1, range, page, *pos);
    const bool held_here = grab.id == id;
    const int thumb_colour = held_here && grab.zone == 2 ? grabbed : white;
    const int upper_colour = held_here && grab.zone == 4 && zone == 4 ? grabbed : white;
    const int lower_colour = held_here && grab.zone == 0 && zone == 0 ? grabbed : white;
    // The draw record tells the thumb from the arrows: the one must not
    // run over the others.
    if (vertical) {
        {
            OGL_draw_part_scope part("thumb");
            BTN_frame0(3, across, static_cast<float>(thumb.lo), static_cast<float>(thumb.hi), thumb_colour);
        }
        OGL_draw_part_scope part("arrow");
        BTN_sprite(across, a1 + 8, 92, 277, 9, 11, upper_colour);
        BTN_sprite(across, a0 - 10, 92, 227, 9, 11, lower_colour);
    } else {
        {
            OGL_draw_part_scope part("thumb");
            BTN_frame0_h(1, static_cast<float>(thumb.lo), static_cast<float>(thumb.hi), across, thumb_colour);
        }
        OGL_draw_part_scope part("arrow");
        BTN_sprite(a1 + 8, across, 165, 225, 11, 9, upper_colour);
        BTN_sprite(a0 - 8, across, 113, 225, 11, 9, lower_colour);
    }
    return *pos != entry;
}
}  // namespace

int BTN_scroll_v(float x, float y_bottom, float y_top, int range, int page, int* pos)
{
    return scroll_bar(true, x, y_bottom, y_top, range, page, pos);
}

int BTN_scroll_h(float y, float x_left, float x_right, int range, int page, int* pos)
{
    return scroll_bar(false, y, x_left, x_right, range, page, pos);
}

void BTN_list::init(int content_width_, int row_height_, int x1_, int y1_, int x2_, int y2_)
{
    content_width = content_width_;
    row_height = row_height_;
    x1 = x1_;
    y1 = y1_;
    x2 = x2_;
    y2 = y2_;
    h_offset = v_offset = 0;
    rows = 0;
    row = -1;
}

void BTN_list::begin(int rows_)
{
    rows = rows_;
    const int in[4] = {x1, y1, x2, y2};
    BTN_normalise_rect(view, in);
    const int vx1 = view[0], vy1 = view[1], vx2 = view[2], vy2 = view[3];
    const int w = vx2 - vx1, h = vy2 - vy1;
    const int h_range = std::max(0, (content_width ? content_width : w) - w);
    const int v_range = std::max(0, rows * row_height - h);

    v_offset -= ui_mouse.wheel;
    ui_mouse.wheel = 0;
    h_offset = std::clamp(h_offset, 0, h_range);
    v_offset = std::clamp(v_offset, 0, v_range);

    int pos = v_range - v_offset;
    BTN_scroll_v(static_cast<float>(vx2 + 17), static_cast<float>(vy1), static_cast<float>(vy2), v_range, h, &pos);
    v_offset = v_range - pos;
    if (content_width != 0)
        BTN_scroll_h(static_cast<float>(vy1 - 17), static_cast<float>(vx1), static_cast<float>(vx2), h_range, w,
                     &h_offset);

    BTN_frame2(19, static_cast<float>(vx1), static_cast<float>(vy1), static_cast<float>(w), static_cast<float>(h),
               "", 1);
    OGL_scissor_push(vx1, vy1, vx2, vy2);

    BTN_list_shown_rows(rows, row_height, h, v_offset, &shown_first, &shown_end);
    set_gl_state(1, 0, 1, 1, 1, 1);
    glColor4f(0.0f, 0.5f, 0.5f, 0.05f);
    const float ox = window_record.content_x, oy = window_record.content_y;
    glBegin(GL_QUADS);
    for (int i = shown_first + (shown_first & 1); i < shown_end; i += 2) {
        const float bottom = static_cast<float>(vy2 + v_offset - (i + 1) * row_height) + oy;
        const float top = static_cast<float>(vy2 + v_offset - i * row_height) + oy;
        glVertex2f(vx1 + ox, bottom);
        glVertex2f(vx1 + ox, top);
        glVertex2f(vx2 + ox, top);
        glVertex2f(vx2 + ox, bottom);
    }
    glEnd();

    x = vx1 - h_offset;
    row = shown_first - 1;
    y = vy2 + v_offset - (shown_first - 1) * row_height;
}

bool BTN_list::next_row()
{
    row += 1;
    y -= row_height;
    if (row < shown_end) return true;
    if (row == shown_end) OGL_scissor_pop();  // the first false closes the clipping
    return false;
}

void BTN_list_shown_rows(int rows, int row_height, int view_h, int v_offset, int* first, int* end)
{
    if (row_height <= 0) {
        *first = 0;
        *end = std::max(0, rows);
        return;
    }
    // Row i spans i * row_height - v_offset .. (i + 1) * row_height - v_offset
    // below the view's top; it shows when that overlaps 0 .. view_h.
    const long long lo = std::max(0, v_offset) / row_height;
    const long long hi = (static_cast<long long>(std::max(0, v_offset)) + std::max(0, view_h) + row_height - 1) /
                         row_height;
    const int n = std::max(0, rows);
    *first = static_cast<int>(std::min<long long>(lo, n));
    *end = static_cast<int>(std::min<long long>(hi, n));
}
