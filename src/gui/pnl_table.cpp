// The table widget: geometry, drawing, presses and row drag and drop.  The
// editing half (keys, the edit box, item lists, the engine's callbacks) is
// in pnl_table_edit.cpp.
#include "gui/pnl_table.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/number_text.h"
#include "base/app_state.h"
#include "gui/butn.h"
#include "gui/butn_fields.h"
#include "gui/gui_skin.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_state.h"

namespace {
int next_focus_id = 0;

int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// White lines in window points, for the drop line and the drag outline.
void white_lines(GLenum mode, const float* xy, int points, float alpha)
{
    set_gl_state(1, 0, 1, 1, 1, 1);
    const float ox = window_record.content_x + 0.5f, oy = window_record.content_y + 0.5f;
    glColor4f(1, 1, 1, alpha);
    glBegin(mode);
    for (int i = 0; i < points; ++i) glVertex2f(ox + xy[2 * i], oy + xy[2 * i + 1]);
    glEnd();
    glColor4f(1, 1, 1, 1);
}
}  // namespace

int table_modifiers_override = -1;

namespace {
// The modifiers of the input a table acts on now, while a
// table_input_modifiers stands.
int g_input_mods = 0;
int g_input_scopes = 0;

// Those of the mouse input being handled: the press, drag or release as it
// was made.
int mouse_input_mods() { return table_modifiers_override >= 0 ? table_modifiers_override : ui_mouse.mods; }
}  // namespace

table_input_modifiers::table_input_modifiers(int mods) : saved(g_input_mods)
{
    g_input_mods = mods;
    ++g_input_scopes;
}

table_input_modifiers::~table_input_modifiers()
{
    g_input_mods = saved;
    --g_input_scopes;
}

int table_modifiers()
{
    if (g_input_scopes > 0) return g_input_mods;
    return table_modifiers_override >= 0 ? table_modifiers_override : 0;
}

pnl_table::pnl_table(pnl_table_content* c, float h, gui_widget* parent)
    : gui_child_widget(parent), row_height(h), content(c)
{
    // Negative identities never meet the controls' own (x * 8192 + y).
    focus_id = -(++next_focus_id);
}

pnl_table::~pnl_table()
{
    if (gui_focus_holder() == this) gui_drop_focus(this);
}

// ---------------------------------------------------------------- geometry

void pnl_table::set_column(int index, float min_width, float weight)
{
    const int n = static_cast<int>(col_min.size());
    if (index == n) {
        col_min.push_back(min_width);
        col_weight.push_back(weight);
        col_right.push_back(min_width);
    } else if (index >= 0 && index < n) {
        col_min[static_cast<size_t>(index)] = min_width;
        col_weight[static_cast<size_t>(index)] = weight;
    }
}

void pnl_table::layout_columns(float width)
{
    float rest = width;
    for (float m : col_min) rest -= m;
    float edge = 0;
    for (size_t i = 0; i < col_min.size(); ++i) {
        edge = edge + col_min[i] + col_weight[i] * rest;
        col_right[i] = edge;
    }
}

float pnl_table::column_right(int i) const
{
    const int n = static_cast<int>(col_right.size());
    if (n == 0) return 10.0f * static_cast<float>(i);
    if (i < n) return i < 0 ? 0.0f : col_right[static_cast<size_t>(i)];
    const float last = col_right[static_cast<size_t>(n - 1)];
    const float w = last - (n >= 2 ? col_right[static_cast<size_t>(n - 2)] : 0.0f);
    return last + static_cast<float>(i - n + 1) * w;
}

int pnl_table::column_at(float x) const
{
    const int c = content ? content->column_count() : 0;
    const int n = static_cast<int>(col_right.size());
    int result;
    if (n == 0) {
        result = static_cast<int>(std::floor(x / 10.0f));
    } else {
        auto it = std::lower_bound(col_right.begin(), col_right.end(), x);
        if (it != col_right.end()) {
            result = static_cast<int>(it - col_right.begin());
            if (*it == x) ++result;
        } else {
            const float last = col_right[static_cast<size_t>(n - 1)];
            const int w = static_cast<int>(last - (n >= 2 ? col_right[static_cast<size_t>(n - 2)] : 0.0f));
            // A last column narrower than one point would divide by zero:
            // everything past the last edge lies past the last column.
            result = w < 1 ? c : static_cast<int>((x - last) / static_cast<float>(w) + static_cast<float>(n));
        }
    }
    return clampi(result, 0, c);
}

float pnl_table::slack() const
{
    const int n = content ? content->row_count() : 0;
    const float s = (bounds[3] - bounds[1]) - static_cast<float>(n) * row_height;
    return s > 0 ? s : 0;
}

std::string pnl_table::cell_text(const pnl_table_cell& cell)
{
    char buf[256];
    char format[32];
    switch (cell.kind) {
    case pnl_cell_text:
    case pnl_cell_suggest:
        return cell.text;
    case pnl_cell_int:
        std::snprintf(format, sizeof format, "%%%dd", cell.width);
        std::snprintf(buf, sizeof buf, format, cell.int_value);
        return buf;
    case pnl_cell_float: {
        // With a point whatever the process's locale, right-aligned in the
        // cell's width as "%<width>.<decimals>f" has it.
        char digits[number_text_max];
        std::string t(digits, fixed_text(digits, static_cast<double>(cell.float_value),
                                         std::clamp(cell.decimals, 0, 17)));
        const size_t width = static_cast<size_t>(std::clamp(cell.width, 0, 255));
        if (t.size() < width) t.insert(0, width - t.size(), ' ');
        return t;
    }
    case pnl_cell_choice: {
        std::string t = cell.text;
        for (int i = 0; i < cell.int_value; ++i) {
            const size_t dash = t.find('-');
            if (dash == std::string::npos) break;
            t.erase(0, dash + 1);
        }
        const size_t dash = t.find('-');
        if (dash != std::string::npos) t.erase(dash);
        return t;
    }
    default:
        return {};
    }
}

std::string pnl_table::fitted_cell_text(const pnl_table_cell& cell, float room)
{
    std::string t = cell_text(cell);
    if (cell.kind != pnl_cell_int && cell.kind != pnl_cell_float) {
        // The blanks that indent a name go first; then a text keeps its
        // end, where a dataref or a path tells itself apart, after "..."
        // that says the start is left out.
        while (!t.empty() && t[0] == ' ' && OGL_string_width(t) > room) t.erase(0, 1);
        return BTN_fit_text_end(t, room);
    }
    if (OGL_string_width(t) <= room) return t;
    // A number shifted left like a text would lose its sign and leading
    // digits and read as another number ("-123.68872" as "23.68872").  The
    // blanks that right-align it go first, one by one, so that a number
    // that then fits still ends near the cell's right edge.
    while (!t.empty() && t[0] == ' ' && OGL_string_width(t) > room) t.erase(0, 1);
    if (cell.kind == pnl_cell_float) {
        char buf[number_text_max];
        for (int d = std::min(cell.decimals, 18) - 1; d >= 0 && OGL_string_width(t) > room; --d)
            t.assign(buf, fixed_text(buf, static_cast<double>(cell.float_value), d));
    }
    return t;
}

void pnl_table::desired_size(int* width, int* height)
{
    *width = window_record.client_w;
    *height = static_cast<int>(static_cast<float>(content ? content->row_count() : 0) * row_height);
}

// ---------------------------------------------------------------- drawing

namespace {
// Where a cell's text stands over its row's bottom, and the rows of the
// row's box around it: the box's border lines are its bottom row and its
// top row (row height 18), from the baseline 6 under it and 11 over it.
constexpr float cell_baseline = 6;

// Where a cell's text stands in its row: its ink inside the box's lines,
// a row clear of them where it can be, moved as few rows as it must and
// its stacks set closer only where moving is not enough (OGL_place_line),
// so that no mark lies on a line nor in the row above or below.
OGL_line_place cell_text_place(const std::string& text)
{
    return OGL_place_line(text, -5, 10, 1);
}

// The columns and rows of clip (left, bottom, right, top) within the rows
// the ink of a line on `baseline` may reach (OGL_line_ink_reach), as x, y,
// width and height; false when nothing is left.
bool reach_box(const float clip[4], float baseline, float box[4])
{
    const OGL_ink_reach reach = OGL_line_ink_reach(baseline);
    const float bottom = std::max(clip[1], static_cast<float>(reach.bottom));
    const float top = std::min(clip[3], static_cast<float>(reach.top));
    if (clip[2] <= clip[0] || top <= bottom) return false;
    box[0] = clip[0], box[1] = bottom, box[2] = clip[2] - clip[0], box[3] = top - bottom;
    return true;
}

}  // namespace

// A cell's text as it is drawn after every cell's background.
struct pnl_table::cell_text_drawn {
    float clip[4];
    float x, y;
    std::string text;
    int colour;
    bool held;  // a number kept back from a refused text: the held colour
    int column, row, plain_colour;  // plain: its colour off a selected row
    int room;
};

// What a frame of the table draws over: the view, the rows and columns in
// it, and what the cells leave for after their backgrounds (their texts,
// which of them are selected, the edited cell).
struct pnl_table::frame_view {
    float vl, vb, vr, vt;  // the view (clip): left, bottom, right, top
    float left, bottom, h, sl;
    int c0, c1, r0, r1;
    float disclose_w;
    // The cells' texts are drawn after every cell's background, each where
    // cell_text_place puts it in its row, clipped to its cell's width and
    // to the reach of its ink (within the view), not to its row: a mark that
    // must reach past the row's box is drawn whole, over what is drawn
    // around it, and no cell drawn after paints over it.  The cell being
    // edited too.
    std::vector<cell_text_drawn> texts;
    // Which cells in view are selected: the marks of a text reaching into
    // the row above or below are drawn in the colour of what lies there.
    std::vector<char> selected_cells;
    float edited[4] = {0, 0, 0, 0};
    bool edit_shown = false;

    bool selected_at(int col, int row) const
    {
        return row >= r0 && row <= r1 && selected_cells[static_cast<size_t>((col - c0) * (r1 - r0 + 1) + (row - r0))];
    }
};

void pnl_table::draw(const gui_rect& b, const gui_rect& clip)
{
    // The cells' texts are names (OGL_name_lines), fitted, measured and
    // drawn with their blanks other than the space as their boxes.
    const OGL_name_lines names;
    bounds[0] = static_cast<float>(b.left);
    bounds[1] = static_cast<float>(b.bottom);
    bounds[2] = static_cast<float>(b.right);
    bounds[3] = static_cast<float>(b.top);
    layout_columns(static_cast<float>(clip.right - clip.left));
    scroll_list_at_mouse();
    frame_view v;
    v.vl = static_cast<float>(clip.left), v.vb = static_cast<float>(clip.bottom), v.vr = static_cast<float>(clip.right),
    v.vt = static_cast<float>(clip.top);
    OGL_scissor_on(v.vl, v.vb, v.vr - v.vl, v.vt - v.vb);

    const int c = content->column_count();
    const int n = content->row_count();
    if (c == 0 || n == 0) return;
    v.h = row_height;
    v.left = bounds[0], v.bottom = bounds[1];
    v.c0 = clampi(column_at(v.vl - v.left), 0, c - 1);
    v.c1 = clampi(column_at(v.vr - v.left), 0, c - 1);
    v.r0 = clampi(clampi(static_cast<int>((v.vb - v.bottom) / v.h), 0, n), 0, n - 1);
    v.r1 = clampi(clampi(static_cast<int>((v.vt - v.bottom) / v.h), 0, n), 0, n - 1);
    v.sl = slack();
    v.disclose_w = static_cast<float>(interface_texture_width("disclose.png"));
    v.selected_cells.assign(static_cast<size_t>(std::max(0, v.c1 - v.c0 + 1) * std::max(0, v.r1 - v.r0 + 1)), 0);
    for (int col = v.c0; col <= v.c1; ++col)
        for (int row = v.r0; row <= v.r1; ++row) draw_cell(v, col, row);
    for (const cell_text_drawn& d : v.texts) draw_cell_text(v, d);
    if (v.edit_shown) handle_keys_and_draw_edit(v.edited[0], v.edited[1], v.edited[2], v.edited[3]);
    OGL_scissor_on(v.vl, v.vb, v.vr - v.vl, v.vt - v.vb);
    if (drop_gap >= 0) {
        const float y = v.bottom + static_cast<float>(drop_gap) * v.h;
        const float lines[8] = {v.left, y, bounds[2], y, v.left, y + 1, bounds[2], y + 1};
        white_lines(GL_LINES, lines, 4, 1);
    }
    if (list_open) draw_list();
}

// One cell's background, triangle and icon; its text is kept for after
// every background (frame_view::texts), and where the edited cell stands.
void pnl_table::draw_cell(frame_view& v, int col, int row)
{
    const float vl = v.vl, vb = v.vb, vr = v.vr, vt = v.vt;
    const float left = v.left, bottom = v.bottom, h = v.h, sl = v.sl;
    float cl = std::trunc(left + column_left(col));
    const float cr = std::trunc(left + column_right(col));
    const float cb = std::trunc(bottom + sl + static_cast<float>(row) * h);
    const float ct = std::trunc(cb + h);
    float kl = std::max(cl, vl);
    const float kb = std::max(cb, vb), kr = std::min(cr, vr), kt = std::min(ct, vt);
    if (kr <= kl || kt <= kb) return;
    OGL_scissor_on(kl, kb, kr - kl, kt - kb);

    pnl_table_cell cell;
    content->cell(col, row, cell);
    const bool under_mouse = ui_mouse.x >= kl && ui_mouse.x <= kr && ui_mouse.y >= kb && ui_mouse.y <= kt;
    if (under_mouse) ui_tooltip_text = cell.help;
    const int plain_colour = cell.editable ? 3 : 7;
    int colour = plain_colour;
    if (cell.selected) {
        draw_palette_swatch(0, cl, cb, cr, ct);
        colour = 2;
        v.selected_cells[static_cast<size_t>((col - v.c0) * (v.r1 - v.r0 + 1) + (row - v.r0))] = 1;
    }
    ui_palette_color(colour);
    cl += 10.0f * static_cast<float>(cell.indent);
    kl += 10.0f * static_cast<float>(cell.indent);
    if (cell.disclosure) {
        draw_interface_image("disclose.png", cl, cb, cr, ct, cell.open ? 1 : 0, cell.selected ? 1 : 0, 2, 2, 0, 1);
        cl += v.disclose_w * 0.5f;
        kl += v.disclose_w * 0.5f;
    }
    static const char* const icons[] = {"option_button.png", "show_hide.png", "lock.png", "link.png"};
    if (cell.kind >= pnl_cell_option && cell.kind <= pnl_cell_link) {
        draw_interface_image(icons[cell.kind - pnl_cell_option], cl + 1, cb, cr, ct, 0, cell.int_value ? 1 : 0, 1, 2,
                             0, 1);
    } else if (cell.kind == pnl_cell_button) {
        int state = 0;
        if (cell.editable) {
            state = 1;
            if (ui_mouse.x >= cl && ui_mouse.x <= cr && ui_mouse.y >= cb && ui_mouse.y <= ct)
                state = ui_mouse.held[0] ? 3 : 2;
        }
        if (!cell.text.empty()) draw_interface_image(cell.text, cl + 1, cb, cr, ct, 0, state, 1, 4, 0, 1);
    } else if (cell.kind != pnl_cell_none) {
        if (cell.editable && !cell.selected && !cell.selects_row)
            draw_interface_image("fill_box.png", cl, cb, cr, ct, 0, 1, 1, 2, 3, 3);
        const std::string t = fitted_cell_text(cell, cr - cl - 6);
        // A shortened text shows whole under the mouse, before the
        // cell's help.
        if (under_mouse && cell.kind != pnl_cell_int && cell.kind != pnl_cell_float) {
            // (Dropped indenting blanks alone hide nothing.)
            const std::string whole = cell_text(cell);
            const size_t first = t.find_first_not_of(' '), whole_first = whole.find_first_not_of(' ');
            if (t.compare(std::min(first, t.size()), std::string::npos, whole, std::min(whole_first, whole.size()),
                          std::string::npos) != 0)
                ui_tooltip_text = cell.help.empty() ? whole : whole + "\n" + cell.help;
        }
        const bool held = shows_held(col, row, cell);
        if (held && under_mouse) ui_tooltip_text = held_note(cell);
        // The cell being edited shows the edit alone, never the
        // stored text under it.
        if (!t.empty() && !(editing && col == edit_column && row == edit_row)) {
            float overflow = OGL_string_width(t) - (cr - cl - 6);
            if (overflow < 0) overflow = 0;
            const OGL_line_place place = cell_text_place(t);
            cell_text_drawn d{{kl + 2, vb, kr - 2, vt}, cl + 3 - overflow,
                              cb + cell_baseline + static_cast<float>(place.shift), t, colour, held, col, row,
                              plain_colour, place.room};
            v.texts.push_back(std::move(d));
        }
    }
    if (editing && col == edit_column && row == edit_row) {
        v.edit_shown = true;
        v.edited[0] = cl, v.edited[1] = cb, v.edited[2] = cr, v.edited[3] = ct;
        edit_clip[0] = kl, edit_clip[1] = vb, edit_clip[2] = kr, edit_clip[3] = vt;
        edit_box_clip[0] = kl, edit_box_clip[1] = kb, edit_box_clip[2] = kr, edit_box_clip[3] = kt;
    }
}

// A cell's text, over the rows its ink reaches, each part in the colour
// read on the row it lies over.
void pnl_table::draw_cell_text(const frame_view& v, const cell_text_drawn& d)
{
    const float bottom = v.bottom, h = v.h, sl = v.sl;
    const OGL_stack_room room(d.room);
    // The cell's columns, in the rows its ink may reach (x, y, w, h).
    float box[4];
    if (!reach_box(d.clip, d.y, box)) return;
    // A number held back from a refused text is drawn in the held colour.
    const int entry = d.held ? BTN_field_held_colour : skin_palette_entry;
    // The rows its ink lies over, each with the colour read on it: the
    // selected text colour over a selected row (the accents of a name
    // under the selection), the row's own colour over one not selected.
    struct band {
        float bottom, top;
        int colour;
    };
    std::vector<band> bands;
    int ink_bottom = 0, ink_top = 0;
    OGL_text_ink_rows(d.text.data(), d.text.data() + d.text.size(), &ink_bottom, &ink_top);
    const float clip_top = box[1] + box[3];
    const int lowest = static_cast<int>(std::floor((box[1] - bottom - sl) / h)) - 1;
    const int highest = static_cast<int>(std::floor((clip_top - bottom - sl) / h)) + 1;
    for (int r = lowest; r <= highest; ++r) {
        float b = std::trunc(bottom + sl + static_cast<float>(r) * h), t = std::trunc(b + h);
        b = std::max({b, box[1], std::floor(d.y) + static_cast<float>(ink_bottom)});
        t = std::min({t, clip_top, std::floor(d.y) + static_cast<float>(ink_top)});
        if (t <= b) continue;
        const int colour = v.selected_at(d.column, r) ? 2 : d.plain_colour;
        if (!bands.empty() && bands.back().colour == colour) bands.back().top = t;
        else bands.push_back({b, t, colour});
    }
    if (bands.size() <= 1) {
        OGL_scissor_on(box[0], box[1], box[2], box[3]);
        ui_palette_color(bands.empty() ? d.colour : bands[0].colour);
        OGL_draw_string(entry, d.x, d.y, d.text, 9999, 0, 0, 1);
        return;
    }
    // The record and the trace take the text once, whole; then it is
    // drawn a band at a time.
    OGL_scissor_on(box[0], box[1], box[2], box[3]);
    ui_palette_color(d.colour);
    const bool hidden = OGL_draw_record.hide_text, recorded = OGL_draw_record.on, traced = OGL_drawn_lines.on;
    OGL_draw_record.hide_text = true;
    OGL_draw_string(entry, d.x, d.y, d.text, 9999, 0, 0, 1);
    OGL_draw_record.hide_text = hidden;
    OGL_draw_record.on = OGL_drawn_lines.on = false;
    for (const band& piece : bands) {
        OGL_scissor_on(box[0], piece.bottom, box[2], piece.top - piece.bottom);
        ui_palette_color(piece.colour);
        OGL_draw_string(entry, d.x, d.y, d.text, 9999, 0, 0, 1);
    }
    OGL_draw_record.on = recorded;
    OGL_drawn_lines.on = traced;
}

// ---------------------------------------------------------------- presses

int pnl_table::mouse_down(const gui_rect& b, int xi, int yi, int button)
{
    (void)button;
    const table_input_modifiers held(mouse_input_mods());
    bounds[0] = static_cast<float>(b.left);
    bounds[1] = static_cast<float>(b.bottom);
    bounds[2] = static_cast<float>(b.right);
    bounds[3] = static_cast<float>(b.top);
    const float x = static_cast<float>(xi), y = static_cast<float>(yi);
    if (list_open && press_in_list(xi, yi)) return 1;
    mouse_selecting = 0;
    const int c = content->column_count();
    const int n = content->row_count();
    if (c == 0 || n == 0) return 0;
    const float h = row_height, sl = slack();
    const int col = clampi(column_at(x - bounds[0]), 0, c - 1);
    const int row = clampi(clampi(static_cast<int>(std::floor((y - bounds[1] - sl) / h)), 0, n), 0, n - 1);
    float cl = bounds[0] + column_left(col);
    const float cr = bounds[0] + column_right(col);
    const float cb = bounds[1] + sl + static_cast<float>(row) * h;
    const float ct = cb + h;
    if (x < cl || x > cr || y < cb || y > ct) return 0;

    pnl_table_cell cell;
    content->cell(col, row, cell);
    cl += 10.0f * static_cast<float>(cell.indent);
    if (cell.disclosure) {
        cl += static_cast<float>(interface_texture_width("disclose.png")) * 0.5f;
        if (x < cl) {
            if (cell.can_toggle) {
                end_edit(1);
                content->toggle_row(col, row);
            }
            return 1;
        }
    }

    bool drag_test;
    if (cell.selects_row) {
        if (!cell.selected || (!cell.editable && !cell.draggable)) {
            content->click_row(col, row);
            return 1;
        }
        drag_test = cell.draggable != 0;
    } else {
        drag_test = cell.draggable != 0;
    }
    const bool is_edited = editing && col == edit_column && row == edit_row;
    if (drag_test && !ui_mouse.double_click[0] && !is_edited) {
        drag_column = col;
        drag_row = row;
        drag_start[0] = x;
        drag_start[1] = y;
        drag_outline[0] = cl - x;
        drag_outline[1] = cb - y;
        drag_outline[2] = cr - x;
        drag_outline[3] = ct - y;
        const float rect[4] = {cl, cb, cr, ct};
        if (!content->start_drag(col, row, x, y, rect)) gui_start_drag(static_cast<gui_drag_data*>(this));
        return 0;
    }

    // Act on the cell.
    if (!cell.editable) return 1;
    switch (cell.kind) {
    case pnl_cell_text:
    case pnl_cell_int:
    case pnl_cell_float:
    case pnl_cell_suggest:
        if (is_edited) {
            mouse_selecting = 1;
            place_edit();
            edit.press(x, y, (table_modifiers() & BTN_key_shift) != 0);
            take_focus = 1;
        } else {
            commit_edit(1);
            begin_edit(col, row, cell, cl - 9, cb + 10);
        }
        break;
    case pnl_cell_choice:
        open_choice_list(col, row, cell, cl, cb);
        break;
    case pnl_cell_button:
        if (x >= cl) content->set_cell(col, row, cell);
        break;
    case pnl_cell_option:
    case pnl_cell_eye:
    case pnl_cell_lock:
    case pnl_cell_link:
        cell.int_value = cell.int_value == 0 ? 1 : 0;
        if (x >= cl) content->set_cell(col, row, cell);
        break;
    default:
        break;
    }
    return 1;
}

void pnl_table::mouse_drag(const gui_rect& b, int x, int y, int)
{
    bounds[0] = static_cast<float>(b.left);
    bounds[1] = static_cast<float>(b.bottom);
    bounds[2] = static_cast<float>(b.right);
    bounds[3] = static_cast<float>(b.top);
    if (mouse_selecting) {
        place_edit();
        edit.drag_to(static_cast<float>(x), static_cast<float>(y));
    }
}

void pnl_table::mouse_up(const gui_rect&, int, int, int) { mouse_selecting = 0; }

// ---------------------------------------------------------------- row drag and drop

void pnl_table::draw_drag(int xi, int yi, int)
{
    const float x = static_cast<float>(xi), y = static_cast<float>(yi);
    const float loop[8] = {x + drag_outline[0], y + drag_outline[1], x + drag_outline[0], y + drag_outline[3],
                           x + drag_outline[2], y + drag_outline[3], x + drag_outline[2], y + drag_outline[1]};
    white_lines(GL_LINE_LOOP, loop, 4, 0.5f);
}

int pnl_table::gap_at(int xi, int yi, gui_drag_data* data)
{
    drop_gap = -1;
    if (data != static_cast<gui_drag_data*>(this)) return 0;
    const float x = static_cast<float>(xi), y = static_cast<float>(yi);
    if (!(std::fabs(x - drag_start[0]) >= 5 && std::fabs(y - drag_start[1]) >= 5)) return 0;
    const int n = content->row_count();
    int gap = clampi(static_cast<int>(std::floor((y - bounds[1] + row_height * 0.5f) / row_height)), 0, n);
    if (!content->rows_draggable(gap)) gap = -1;
    drop_gap = gap;
    return gap >= 0 ? 1 : 0;
}

int pnl_table::drag_enter(const gui_rect& b, int x, int y, gui_drag_data* data) { return drag_over(b, x, y, data); }

int pnl_table::drag_over(const gui_rect& b, int x, int y, gui_drag_data* data)
{
    bounds[0] = static_cast<float>(b.left);
    bounds[1] = static_cast<float>(b.bottom);
    bounds[2] = static_cast<float>(b.right);
    bounds[3] = static_cast<float>(b.top);
    return gap_at(x, y, data);
}

void pnl_table::drag_leave(const gui_rect&, int, int, gui_drag_data*) { drop_gap = -1; }

int pnl_table::drop(const gui_rect& b, int x, int y, gui_drag_data* data)
{
    const table_input_modifiers held(mouse_input_mods());
    drag_over(b, x, y, data);
    const int gap = drop_gap;
    drop_gap = -1;
    if (gap < 0) return 0;
    content->drop_rows(gap);
    return 1;
}

// ---------------------------------------------------------------- header

pnl_table_header::pnl_table_header(pnl_table_content* c, gui_widget* parent, pnl_table* t)
    : gui_child_widget(parent), content(c), table(t)
{
}

void pnl_table_header::draw(const gui_rect& b, const gui_rect& clip)
{
    const int c = content->column_count();
    if (c == 0) return;
    // A table without rows takes no height, so it is never drawn and never
    // lays out its columns: the header lays them out over its own width,
    // which is the table's, so that its titles stand apart.
    if (content->row_count() == 0) table->layout_columns(static_cast<float>(clip.right - clip.left));
    const int c0 = std::clamp(table->column_at(static_cast<float>(clip.left - b.left)), 0, c - 1);
    const int c1 = std::clamp(table->column_at(static_cast<float>(clip.right - b.left)), 0, c - 1);
    for (int col = c0; col <= c1; ++col) {
        ui_palette_color(3);
        const float l = table->column_left(col);
        // A title is one line, the header's height, over its column and the
        // untitled columns after it (less 3 points each side): a wider one
        // keeps its start and its end around an ellipsis and shows whole
        // under the mouse.
        float r = table->column_right(col);
        for (int next = col + 1; next < c && content->column_title(next).empty(); ++next)
            r = table->column_right(next);
        BTN_draw_fitted_text_middle(skin_palette_entry, static_cast<float>(b.left) + l + 3,
                                    static_cast<float>(b.bottom) + 3, content->column_title(col), r - l - 6, 0);
    }
}

void pnl_table_header::desired_size(int* width, int* height)
{
    *height = 17;
    *width = static_cast<int>(table->column_right(content->column_count()));
}

// ---------------------------------------------------------------- list focus

namespace {
gui_widget* focus_holder = nullptr;
}

void gui_set_focus(gui_widget* w)
{
    gui_widget* old = focus_holder;
    focus_holder = w;
    if (old && old != w) old->focus_lost();
}

void gui_drop_focus(gui_widget* w)
{
    if (focus_holder == w) focus_holder = nullptr;
}

gui_widget* gui_focus_holder() { return focus_holder; }
