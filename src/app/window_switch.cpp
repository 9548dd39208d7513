#include "app/window_switch.h"

#include <algorithm>
#include <cmath>

#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/frame_clock.h"
#include "base/localisation.h"
#include "base/log.h"
#include "acf/wepn.h"
#include "app/pointer_map.h"
#include "gui/butn.h"
#include "gui/gui_pending_edit.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "gui/mbar.h"
#include "ogl/OGL_back_tex.h"
#include "ogl/OGL_cover.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_view.h"
#include "ogl/tman.h"
#include "platform/plat.h"

namespace {
struct window_row {
    int id;
    const char* title;
    int width, height;  // -1 = the client's
};
const window_row window_rows[] = {
    {-1, "", 1024, 768},
    {600, "Viewpoint", 1024, 768},
    {601, "Instrument Limits", 1024, 768},
    {602, "Panel", -1, -1},
    {603, "Panel", -1, -1},
    {605, "Engines", 1024, 768},
    {606, "Systems", 1024, 768},
    {608, "Wings", 1020, 760},
    {609, "Misc Wings", 1020, 756},
    {610, "Engine Pylons", 1020, 724},
    {612, "Fuselage", -1, -1},
    {613, "Misc Bodies", -1, -1},
    {614, "Misc Objects", 1024, 768},
    {615, "Engine Nacelles", -1, -1},
    {616, "Wheel Fairings/Skids", -1, -1},
    {618, "Control Geometry", 1020, 768},
    {620, "Landing Gear", 1020, 764},
    {622, "Weight & Balance", 1024, 742},
    {900, "Foils", 1024, 722},
    {902, "VTOL Controls", 1014, 750},
    {903, "Special Controls", 1024, 764},
    {904, "Special Equipmnet", 1024, 764},
    {906, "Artificial Stability", 1024, 688},
    {908, "Default Weapons", 1024, 674},
    {909, "Weapon Geo", -1, 736},
    {911, "Texture Region Select", 1024, 768},
    {912, "Part Visiblity", 1024, 768},
    {993, "Version and Updates", 600, 400},
    {994, "BE ADVISED", 420, 260},
    {995, "SAY INTENTIONS", 300, 166},
    {996, "SAY INTENTIONS", 750, 146},
    {997, "SAY INTENTIONS", 700, 206},
    {999, "Open", 1000, 760},
    {1000, "Save", 1000, 760},
    {1001, "Crash Reporter", 550, 300},
    {1002, "Update Available", 550, 300},
    {1003, "Joystick Quick-Config", 500, 150},
    {1528, "Keys", 1024, 768},
};

// Interface image size of the cursor sprites.
constexpr float sprite_image_size = 512.0f;

bool cursor_shown = true;
bool arrow_forced = false;

cursor_sprite cell(int column, int row)
{
    int left = 200 + 32 * column;
    int bottom = 293 + 32 * row;
    return {left, left + 30, bottom, bottom + 30, 0, 0};
}
}  // namespace

bool window_is_known(int id)
{
    for (const window_row& r : window_rows)
        if (r.id == id && id >= 0) return true;
    return false;
}

window_layout window_layout_of(int id, int client_w, int client_h)
{
    for (const window_row& r : window_rows) {
        if (r.id != id) continue;
        return {r.title, r.width < 0 ? static_cast<float>(client_w) : static_cast<float>(r.width),
                r.height < 0 ? static_cast<float>(client_h) : static_cast<float>(r.height)};
    }
    return {"", static_cast<float>(client_w), static_cast<float>(client_h)};
}

void content_origin(int id, int client_w, int client_h, float content_w, float content_h, float s, float* x,
                    float* y)
{
    // On a wide client (between two and three times as wide as high: two
    // screens side by side) the content is centred in the left half.
    float effective_w = (2 * client_h < client_w && client_w < 3 * client_h) ? client_w * 0.5f
                                                                             : static_cast<float>(client_w);
    float ox = std::trunc(std::round((effective_w - s * content_w) / 2.0f) / s);
    float oy = std::trunc(std::round((client_h - s * content_h) / 2.0f) / s);
    if (ox < 0) ox = 0;
    if (oy < 0) oy = 0;
    if (id != 602 && id != 603 && !is_modal_window(id) && id != -1 && client_w - content_w > 100.0f) ox = 0;
    *x = ox;
    *y = oy;
}

void switch_window(int id)
{
    window_record_t& wr = window_record;
    if (id != wr.win_enum) gui_commit_pending_edits();
    // What the frame so far promised to cover was the old window's: the
    // promise ends, filled, before the new window draws.
    OGL_cover_end_all();
    BTN_begin_frame();
    app_flags[flag_switched] = 1;
    hover_help(id);
    OGL_set_view(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1);

    if (id != 994 && wr.last_switch == 909) {
        std::string file_name;
        path_file_name(file_name, edited_weapon_file.path);
        reload_weapon_attachments(file_name);
    }

    window_layout layout = window_layout_of(id, wr.client_w, wr.client_h);
    if (*layout.title) window_title = translate(layout.title, 0);
    wr.content_w = layout.width;
    wr.content_h = layout.height;

    BTN_clear_focus();
    menu_bar::open_menu = -1;
    wr.win_enum = id;
    wr.last_switch = id;

    content_origin(id, wr.client_w, wr.client_h, wr.content_w, wr.content_h, wr.canvas_scale, &wr.content_x,
                   &wr.content_y);

    // The click that led here (a question's answer, a menu pick) is not one
    // for the new window's controls: its press, its release and the push
    // button it armed are forgotten, so that a button of the new window at
    // the same place answers only a click that begins while it is shown.
    for (int b = 0; b < 2; ++b) {
        ui_mouse.held[b] = ui_mouse.held_quarter[b] = ui_mouse.held_second[b] = 0;
        ui_mouse.pressed[b] = ui_mouse.released[b] = ui_mouse.click[b] = ui_mouse.double_click[b] = 0;
    }
    BTN_focus.pressed_x = BTN_focus.pressed_y = -1;
    BTN_focus.button_armed = 0;
    ui_mouse.wheel = 0;
    menu_bar::close_popup();
    if (wr.content_y <= 0) wr.content_y = 0;
    // The pointer stays where it is on the screen: in the new window's
    // content it lies elsewhere.
    mouse_follow_content_origin();

    if (id == -1) OGL_back_tex_load();
}

void remake_window()
{
    const int focused = BTN_focus.focused;
    const int held_edit = BTN_focus.held_edit;
    switch_window(window_record.win_enum);
    BTN_focus.focused = focused;
    BTN_focus.held_edit = held_edit;
}

float window_height_most()
{
    const window_record_t& wr = window_record;
    const float s = wr.canvas_scale > 0 ? wr.canvas_scale : 1.0f;
    // The window is centred on the client: its frame, which reaches out of
    // the content, stays whole inside the client on both sides.
    return std::floor(static_cast<float>(wr.client_h) / s) - 2 * BTN_window_frame_margin();
}

float grow_window_height(float h)
{
    window_record_t& wr = window_record;
    h = std::min(std::ceil(h), window_height_most());
    if (h > wr.content_h) {
        wr.content_h = h;
        content_origin(wr.win_enum, wr.client_w, wr.client_h, wr.content_w, wr.content_h, wr.canvas_scale,
                       &wr.content_x, &wr.content_y);
        if (wr.content_y <= 0) wr.content_y = 0;
    }
    return wr.content_h;
}

help_box hover_help_box(size_t text_bytes, float mouse_x, float mouse_y, float origin_x, float origin_y,
                        int client_w, int client_h)
{
    float h = 10.0f * static_cast<float>(text_bytes / 50) + 20.0f;
    if (h < 60) h = 60;
    if (h > 300) h = 300;
    const float w = 400.0f;
    float x = mouse_x - 415.0f;
    if (10.0f - origin_x > x)
        x = 10.0f - origin_x;
    else if (x > client_w - 10.0f - origin_x - w)
        x = client_w - 10.0f - origin_x - w;
    float y = mouse_y + 15.0f;
    if (10.0f - origin_y > y)
        y = 10.0f - origin_y;
    else if (y > client_h - 20.0f - origin_y - h)
        y = client_h - 20.0f - origin_y - h;
    return {x, y, h};
}

hover_help_rows_t hover_help_rows(const std::string& text)
{
    hover_help_rows_t r;
    for (OGL_text_row& row : OGL_string_rows(text, 394.0f, 0)) {
        r.rows.push_back(std::move(row.text));
        r.direction.push_back(row.direction);
    }
    int lowest = 0, highest = 0;
    for (const std::string& row : r.rows) {
        int bottom = 0, top = 0;
        OGL_text_ink_rows(row.data(), row.data() + row.size(), &bottom, &top);
        lowest = std::min(lowest, bottom);
        highest = std::max(highest, top);
    }
    r.step = std::max(10.0f, static_cast<float>(highest - lowest + 1));
    return r;
}

help_box help_box_clear_of(help_box b, const text_line_box& line, float origin_y, int client_h)
{
    if (line.none()) return b;
    // The drawn box spans b.y - 24 to b.y + b.h + 14 (its frame style's
    // extents around the text area).
    constexpr float below_text = 24, above_text = 14, gap = 1, margin = 10;
    if (b.y - below_text > line.top || b.y + b.h + above_text < line.bottom) return b;
    const float under = line.bottom - gap - above_text - b.h;
    if (under - below_text >= margin - origin_y) return {b.x, under, b.h};
    const float over = line.top + gap + below_text;
    return {b.x, std::min(over, client_h - margin - origin_y - above_text - b.h), b.h};
}

help_box_fitted hover_help_box_near(float text_width, int lines, float mouse_x, float mouse_y, float origin_x,
                                    float origin_y, int client_w, int client_h)
{
    // Text area: 3 points of margin at the left, first baseline 11 below the
    // top, 10 points a line; the drawn box adds 19 at the sides, 24 below
    // and 14 above (the help box style's extents around the text area).
    const float w = std::max(32.0f, std::min(394.0f, text_width) + 6.0f);
    const float h = std::max(22.0f, 10.0f * static_cast<float>(std::max(lines, 1)) + 8.0f);
    const float left_min = 10.0f - origin_x + 19.0f, right_max = client_w - 10.0f - origin_x - 19.0f - w;
    const float bottom_min = 10.0f - origin_y + 24.0f, top_max = client_h - 10.0f - origin_y - 14.0f - h;
    float x = mouse_x + 19.0f;
    if (x > right_max) x = right_max;
    if (x < left_min) x = left_min;
    // Below the pointer (its arrow is about 20 points high), else above it.
    float y = mouse_y - 22.0f - 14.0f - h;
    if (y < bottom_min) y = mouse_y + 8.0f + 24.0f;
    if (y > top_max) y = top_max;
    if (y < bottom_min) y = bottom_min;
    return {x, y, w, h};
}

cursor_sprite cursor_sprite_of(int shape, bool left_held)
{
    switch (shape) {
    case 3: return {199, 261, 328, 357, 0, 0};
    case 4: return {199, 230, 328, 357, 6, 1};
    case 5: return {230, 261, 328, 357, -4, 1};
    case 6: return {199, 261, 291, 327, 0, 0};
    case 7: return {199, 230, 291, 327, 1, 1};
    case 8: return {230, 261, 291, 327, 0, 1};
    case 9: return {262, 326, 310, 357, 0, 0};
    case 10: return {262, 294, 310, 357, -3, 1};
    case 11: return {294, 326, 310, 357, 5, 1};
    case 12: return {487, 506, 309, 357, 0, 0};
    case 13: return {487, 506, 309, 333, 1, -5};
    case 14: return {487, 506, 333, 357, 1, 5};
    case 15: return {262, 326, 291, 309, 0, 0};
    case 16: return {262, 294, 291, 309, 0, 0};
    case 17: return {294, 326, 291, 309, 0, 0};
    case 22: return {199, 239, 250, 290, 0, 0};
    case 18: return cell(left_held ? 5 : 4, 1);
    case 19: return cell(left_held ? 5 : 4, 0);
    case 20: return cell(-1, 1);
    case 21: return cell(-1, 0);
    case 23: return cell(8, 1);
    case 24: return cell(7, 1);
    default: return cell(0, 0);
    }
}

void hover_help(int id)
{
    const window_record_t& wr = window_record;
    float now = frame_clock.seconds_since_start;
    float idle = now - ui_mouse.last_activity;

    // The help box.
    if (!hover_help_text.empty() && idle > 1.0f && (wr.win_enum == 602 || wr.win_enum == 603)) {
        // The panel editors' tool tips are short: a box fitted to the text,
        // next to the pointer and off the tool bar.
        // Measured by the rows the text is drawn in (a CR LF ends one).
        float widest = 0;
        int lines = 0;
        for (const OGL_text_row& row : OGL_string_rows(hover_help_text, 394.0f, 0)) {
            widest = std::max(widest, OGL_string_width(row.text));
            ++lines;
        }
        help_box_fitted b = hover_help_box_near(widest, lines, ui_mouse.x, ui_mouse.y, wr.content_x, wr.content_y,
                                                wr.client_w, wr.client_h);
        BTN_frame2(17, b.x - 10.0f, b.y - 10.0f, b.w + 20.0f, b.h + 20.0f, "", 1.0f);
        // The lines centred in the drawn box (b.y - 24 to b.y + b.h + 14).
        const float centre = b.y + b.h / 2.0f - 5.0f;
        const float baseline = std::round(centre + 5.0f * static_cast<float>(lines - 1) - 2.5f);
        OGL_draw_string(56, b.x + 3.0f, baseline, hover_help_text, 394.0f, 0, 0, 1.0f);
    } else if (!hover_help_text.empty() && idle > 1.0f) {
        help_box b = hover_help_box(hover_help_text.size(), ui_mouse.x, ui_mouse.y, wr.content_x, wr.content_y,
                                    wr.client_w, wr.client_h);
        if (hover_help_line.holds(ui_mouse.x, ui_mouse.y))
            b = help_box_clear_of(b, hover_help_line, wr.content_y, wr.client_h);
        // The rows as they are broken at the box's width, a row's step
        // apart; the box as high as they need.
        const hover_help_rows_t rows = hover_help_rows(hover_help_text);
        const float needed = (static_cast<float>(rows.rows.size()) - 1) * rows.step + 14.0f;
        if (needed > b.h) {
            b.y -= needed - b.h;
            b.h = needed;
        }
        BTN_frame2(17, b.x - 10.0f, b.y - 10.0f, 420.0f, b.h + 20.0f, "", 1.0f);
        for (size_t k = 0; k < rows.rows.size(); ++k)
            OGL_draw_string(56, b.x + 3.0f, b.y + b.h - 11.0f - rows.step * static_cast<float>(k), rows.rows[k], 0, 0, 0,
                            1.0f, rows.direction[k]);
    }
    hover_help_text.clear();
    hover_help_line = text_line_box();

    // The cursor.
    if (idle > 10.0f && id == 0)
        requested_cursor = 2;
    else if (is_modal_window(id))
        requested_cursor = 0;
    if (requested_cursor >= 2 && cursor_shown) {
        plat::cursor_show(false);
        cursor_shown = false;
    } else if (requested_cursor < 2 && !cursor_shown) {
        plat::cursor_show(true);
        cursor_shown = true;
    }
    if (arrow_forced && requested_cursor != 1) {
        arrow_forced = false;
        plat::cursor_set_arrow();
    } else if (!arrow_forced && requested_cursor == 1) {
        arrow_forced = true;
        return;
    }
    // The sprites are cut from the interface image: without it (its file
    // missing from the installation) the pointer is left undrawn, and the
    // log says so once for as long as the image stays missing.
    static bool told_missing = false;
    if (requested_cursor >= 3 && !tman_get(BTN_atlas_slot)) {
        if (!told_missing)
            log_printf(log_warning, "SYS", "The interface image is not loaded: pointer shape %d is not drawn.",
                       requested_cursor);
        told_missing = true;
    } else if (requested_cursor >= 3) {
        told_missing = false;
        cursor_sprite s = cursor_sprite_of(requested_cursor, ui_mouse.held[0] != 0);
        float cx = ui_mouse.x + 2.0f - s.dx;
        float cy = ui_mouse.y - 4.0f - s.dy;
        int w = s.right - s.left, h = s.top - s.bottom;
        float x0 = cx - std::floor(w / 2.0f), x1 = x0 + w;
        float y0 = cy - std::floor(h / 2.0f), y1 = y0 + h;
        float sl = s.left / sprite_image_size, sr = s.right / sprite_image_size;
        float tb = s.bottom / sprite_image_size, tt = s.top / sprite_image_size;
        OGL_draw_tex_quad(1021, 61, 1.0f, x0, y0, sl, tb, x1, y0, sr, tb, x1, y1, sr, tt, x0, y1, sl, tt, 1, 1, 0);
    }
}
