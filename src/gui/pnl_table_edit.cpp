// The editing half of the table widget: in-cell editing through the one
// edit control, the keyboard of the edited cell (the control takes every
// key but Tab, Return and Escape), Tab walking, committing, and the
// pop-up item lists (choice lists of kind-4 cells, suggestion lists of
// kind-5 cells).
#include <algorithm>
#include <cmath>

#include "base/app_state.h"
#include "base/sys_services.h"
#include "gui/butn_text.h"
#include "gui/butn.h"
#include "gui/gui_skin.h"
#include "gui/pnl_table.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/ui_palette.h"

namespace {
int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

bool is_text_kind(int kind)
{
    return kind == pnl_cell_text || kind == pnl_cell_int || kind == pnl_cell_float || kind == pnl_cell_suggest;
}
}  // namespace

// ---------------------------------------------------------------- beginning and ending

void pnl_table::begin_edit(int column, int row, const pnl_table_cell& cell, float x, float y)
{
    edit_began_with = cell_text(cell);
    // A cell is one line; a name cell holds at most its bytes.
    text_edit_rules rules;
    if (cell.max_bytes > 0) {
        const int most = cell.max_bytes;
        rules.max_len = [most](const std::string&) { return most; };
    }
    edit_indent = 10.0f * static_cast<float>(cell.indent);
    if (cell.disclosure) edit_indent += static_cast<float>(interface_texture_width("disclose.png")) * 0.5f;
    edit_column = column;
    edit_row = row;
    place_edit();
    edit.begin(edit_began_with, rules, true);
    take_focus = 1;
    editing = 1;
    // The keys typed next are the cell's (after a Tab that walked here too).
    BTN_focus.focused = focus_id;
    edit.scroll_to_caret();
    if (cell.kind == pnl_cell_suggest)
        open_list(cell.suggest, cell.complete, x, y);
    else
        open_list(nullptr, nullptr, x, y);
}

void pnl_table::commit_edit(int commit)
{
    if (!editing) return;
    // An edit that ends with the text the cell showed when it began changed
    // nothing, and writes nothing, however the edit ends: a number shown
    // on fewer decimals than it holds keeps them (7.125 shown on two stays
    // 7.125), and no other instrument is given the edited one's value.
    if (commit && edit.text() != edit_began_with) {
        // The write-back acts on no click, whatever input ended the edit:
        // the cell as no modifier makes it (a Ctrl-click elsewhere must not
        // make it read as one not edited, and drop what was typed).
        pnl_table_cell cell;
        {
            const table_input_modifiers none(0);
            content->cell(edit_column, edit_row, cell);
        }
        // Return or a click elsewhere writes the typed text back: an edit
        // when it differs from what the cell held.
        const bool differs = cell.editable && edit.text() != cell_text(cell);
        bool taken = true;
        forget_held(edit_column, edit_row);
        if (cell.editable) {
            switch (cell.kind) {
            case pnl_cell_text:
            case pnl_cell_suggest:
                cell.text = edit.text();
                break;
            case pnl_cell_int:
            case pnl_cell_float:
                // A text the panel text's reader refuses keeps the value, marked.
                taken = take_typed_number(cell);
                break;
            default:
                break;
            }
        }
        if (differs && taken) BTN_note_edit();
        if (taken) content->set_cell(edit_column, edit_row, cell);
    }
    editing = 0;
    // The keys typed after the one that ended the edit (Down after Return
    // moves the instrument, Escape after it closes the screen) go where
    // they go when no control holds the focus.
    if (BTN_focus.focused == focus_id) BTN_focus.focused = 0;
    open_list(nullptr, nullptr, list_rect[0], list_rect[3]);
}

void pnl_table::end_edit(int commit)
{
    if (!editing) forget_held();
    commit_edit(commit);
    if (edit_suggest) {
        gui_drop_focus(this);
        list_open = 0;
        list_items.clear();
    }
    edit_suggest = nullptr;
    edit_complete = nullptr;
}

void pnl_table::commit_pending_edit()
{
    if (editing) end_edit(1);
}

void pnl_table::focus_lost()
{
    list_open = 0;
    edit_suggest = nullptr;
    edit_complete = nullptr;
}

// ---------------------------------------------------------------- item lists

namespace {
// Keeps a list rectangle on the window: right, left, top, bottom in turn.
void keep_on_window(float r[4])
{
    const float W = static_cast<float>(window_record.client_w), H = static_cast<float>(window_record.client_h);
    if (r[2] > W) {
        r[0] -= r[2] - W;
        r[2] = W;
    }
    if (r[0] < 0) {
        r[2] -= r[0];
        r[0] = 0;
    }
    if (r[3] > H) {
        r[1] -= r[3] - H;
        r[3] = H;
    }
    if (r[1] < 0) {
        r[3] -= r[1];
        r[1] = 0;
    }
}
}  // namespace

float pnl_table::split_list(const std::string& text, std::vector<std::string>& items)
{
    items.clear();
    size_t start = 0;
    for (;;) {
        const size_t dash = text.find('-', start);
        items.push_back(text.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    // The list draws its items as the cells do (names): measured so too.
    const OGL_name_lines names;
    float w = 10;
    for (const std::string& item : items) w = std::max(w, OGL_string_width(item));
    return w;
}

void pnl_table::open_list(pnl_suggest_fn suggest, pnl_complete_fn complete, float x, float y)
{
    if (edit_suggest && !suggest) {
        gui_drop_focus(this);
        list_open = 0;
        list_items.clear();
    } else if (!edit_suggest && suggest) {
        gui_set_focus(this);
        list_open = 1;
        list_first = 0;
    }
    edit_suggest = suggest;
    edit_complete = complete;
    if (!suggest) return;

    const int k0 = static_cast<int>(list_items.size());
    list_items.clear();
    suggest(edit.text(), list_items);
    const int count = static_cast<int>(list_items.size());
    list_first += count - k0;
    // Names (image files, datarefs, commands), measured as they are drawn.
    const OGL_name_lines names;
    float w = 10;
    for (const std::string& item : list_items) w = std::max(w, OGL_string_width(item));
    const float h = row_height;
    const int fit = static_cast<int>((y - 24) / h);
    const int shown = std::min(count, fit);
    list_rect[0] = x;
    list_rect[2] = x + w + 24;
    list_rect[3] = y;
    list_rect[1] = y - static_cast<float>(shown) * h - 24;
    if (count < fit)
        list_first = 0;
    else
        list_first = clampi(list_first, 0, count - fit);
    keep_on_window(list_rect);
}

void pnl_table::open_choice_list(int column, int row, const pnl_table_cell& cell, float cell_left, float cell_bottom)
{
    // A pending edit (with its suggestion list) ends first: one list at a
    // time per table.
    end_edit(1);
    list_column = column;
    list_row = row;
    const float h = row_height;
    list_rect[0] = cell_left - 9;
    list_rect[1] = cell_bottom - static_cast<float>(cell.int_value) * h - 8;
    list_open = 1;
    list_first = 0;
    const float w = split_list(cell.text, list_items);
    list_rect[2] = list_rect[0] + w + 24;
    list_rect[3] = list_rect[1] + static_cast<float>(list_items.size()) * h + 24;
    keep_on_window(list_rect);
    gui_set_focus(this);
}

int pnl_table::list_shown() const { return static_cast<int>((list_rect[3] - list_rect[1] - 24) / row_height); }

void pnl_table::scroll_list_at_mouse()
{
    if (!list_open) return;
    const float mx = ui_mouse.x, my = ui_mouse.y;
    if (!(mx >= list_rect[0] && mx <= list_rect[2] && my >= list_rect[1] && my <= list_rect[3])) return;
    int step = 0;
    if (my > list_rect[3] - 24) step = 1;
    if (my < list_rect[1] + 24) step = -1;
    const int count = static_cast<int>(list_items.size()), shown = list_shown();
    if (count > shown) list_first = clampi(list_first + step, 0, count - shown);
}

int pnl_table::mouse_wheel(const gui_rect&, int, int, int notches)
{
    if (!list_open) return 0;
    const float mx = ui_mouse.x, my = ui_mouse.y;
    if (!(mx >= list_rect[0] && mx <= list_rect[2] && my >= list_rect[1] && my <= list_rect[3])) return 0;
    const int count = static_cast<int>(list_items.size()), shown = list_shown();
    if (count <= shown) return 0;
    list_first = clampi(list_first + notches, 0, count - shown);
    return 1;
}

int pnl_table::press_in_list(int xi, int yi)
{
    const float x = static_cast<float>(xi), y = static_cast<float>(yi);
    const float l = list_rect[0], b = list_rect[1], r = list_rect[2], t = list_rect[3];
    const int count = static_cast<int>(list_items.size());
    if (x >= l && x <= r && y >= b + 12 && y <= t - 12) {
        const int index = static_cast<int>((y - (b + 12)) / row_height + static_cast<float>(list_first));
        if (edit_suggest) {
            if (count > 0) {
                edit.take_text(list_items[static_cast<size_t>(clampi(index, 0, count - 1))]);
                commit_edit(1);
            }
        } else {
            list_open = 0;
            gui_drop_focus(this);
            pnl_table_cell cell;
            content->cell(list_column, list_row, cell);
            // The upper border of the item band gives the count itself: the
            // last item is meant (no record may hold an item past its list).
            cell.int_value = clampi(index, 0, std::max(count - 1, 0));
            content->set_cell(list_column, list_row, cell);
        }
        return 1;
    }
    if (!edit_suggest) {
        list_open = 0;
        gui_drop_focus(this);
    } else if (!(x >= bounds[0] && x <= bounds[2] && y >= bounds[1] && y <= bounds[3])) {
        list_open = 0;
    }
    return 0;
}

void pnl_table::draw_list()
{
    OGL_scissor_off();
    const float l = list_rect[0], b = list_rect[1], r = list_rect[2], t = list_rect[3];
    const float h = row_height;
    draw_interface_image_mode("pop_list_surface.png", 2, l, b, r, t);
    const int shown = list_shown();
    int hovered = -1;
    if (ui_mouse.x >= l && ui_mouse.x <= r && ui_mouse.y >= b + 12 && ui_mouse.y <= t - 12)
        hovered = static_cast<int>((ui_mouse.y - (b + 12)) / h);
    if (hovered >= 0 && hovered < shown)
        draw_palette_swatch(0, l + 12, b + 12 + static_cast<float>(hovered) * h, r - 12,
                            b + 12 + static_cast<float>(hovered + 1) * h);
    for (int i = 0; i < shown; ++i) {
        const int item = list_first + i;
        if (item < 0 || item >= static_cast<int>(list_items.size())) break;
        ui_palette_color(i == hovered ? 2 : 3);
        OGL_draw_string(skin_palette_entry, l + 12, b + 12 + static_cast<float>(i) * h + 3,
                        list_items[static_cast<size_t>(item)], r - l - 12, 0, 0, 1);
    }
}

// ---------------------------------------------------------------- keyboard

void pnl_table::refresh_list_same_place() { open_list(edit_suggest, edit_complete, list_rect[0], list_rect[3]); }

void pnl_table::tab_walk(int backward)
{
    const int c = content->column_count(), n = content->row_count();
    if (c <= 0 || n <= 0) return;
    const int start_col = edit_column, start_row = edit_row;
    int col = start_col, row = start_row;
    for (int guard = 0; guard <= c * n + 1; ++guard) {
        if (!backward) {
            if (++col >= c) {
                col = 0;
                if (--row < 0) row = n - 1;
            }
        } else {
            if (--col < 0) {
                col = c - 1;
                if (++row >= n) row = 0;
            }
        }
        if (col == start_col && row == start_row) return;
        pnl_table_cell cell;
        content->cell(col, row, cell);
        if (cell.editable && is_text_kind(cell.kind)) {
            begin_edit(col, row, cell, bounds[0] + column_left(col) - 9,
                       bounds[1] + slack() + static_cast<float>(row) * row_height + 10);
            return;
        }
    }
}

void pnl_table::handle_keys_and_draw_edit(float cell_left, float cell_bottom, float cell_right, float cell_top)
{
    const int column = edit_column, row = edit_row;
    // Tab, Return and Escape end the edit: what is typed after them waits
    // until the table has taken them (BTN_accept_ending).
    const int has_focus = BTN_register_focus(focus_id, keys, 1023 | BTN_accept_ending, take_focus);
    take_focus = 0;
    const int n = std::min(keys.count, BTN_key_queue_capacity);
    for (int i = 0; i < n; ++i) {
        const int target = keys.targets[i], ch = keys.chars[i], code = keys.codes[i], flags = keys.flags[i];
        keys.targets[i] = keys.chars[i] = keys.codes[i] = keys.flags[i] = 0;
        if (target != focus_id || (ch == 0 && code == 0) || (flags & BTN_key_released)) continue;
        if (!editing) continue;
        int a = 0, c = 0;
        edit.get_selection(&a, &c);
        // The one key map of typed text; the table adds what Tab, Return
        // and Escape do in a cell.
        place_edit();
        switch (edit.key(ch, code, flags)) {
        case text_key::next:
        case text_key::previous:
            if (edit_complete) {
                std::string text = edit.text();
                if (edit_complete(text)) {
                    const int growth = static_cast<int>(text.size()) - static_cast<int>(edit.text().size());
                    if (growth > 0)
                        edit.take_text(text, a + growth, c + growth);
                    else
                        edit.take_text(text, a, c);
                    refresh_list_same_place();
                    edit.scroll_to_caret();
                }
            } else {
                commit_edit(1);
                tab_walk((flags & BTN_key_shift) ? 1 : 0);
            }
            break;
        case text_key::commit:
            commit_edit(1);
            break;
        case text_key::cancel:
            commit_edit(0);
            break;
        case text_key::edited:
            refresh_list_same_place();
            break;
        case text_key::ignored:
        case text_key::up:
        case text_key::down:
        case text_key::other:
            break;
        }
    }
    keys.count = 0;
    if (!editing || column != edit_column || row != edit_row) return;
    if (!has_focus) {
        commit_edit(1);
        return;
    }
    // The edit in its box, as the one editor draws it: the box clipped to
    // the cell's part in view, the text to the cell's columns.
    place_edit();
    const float box[4] = {cell_left, cell_bottom, cell_right, cell_top};
    edit.draw(box, edit_box_clip, edit_clip);
}

// ---------------------------------------------------------------- the edited cell's place

namespace {
// A cell's edit box is the cell's fill.
void paint_cell_box(const float box[4], bool)
{
    draw_interface_image("fill_box.png", box[0], box[1], box[2], box[3], 0, 0, 1, 2, 3, 3);
}
}  // namespace

void pnl_table::place_edit()
{
    // The cell as drawn: rows sit on the slack below packed rows.  Its text
    // stands where a cell's text stands, its ink inside the box's lines (5
    // rows under the baseline to 10 over it); a full edit's box is outlined
    // in the mark of a value held at its most.
    text_edit_look look;
    look.text_colour = 54;
    look.selection_colour = 8;
    look.line_height = 12;
    look.baseline_lift = 3;
    look.ink_below = -5;
    look.ink_above = 10;
    look.paint_box = paint_cell_box;
    look.outline_full = true;
    const float base = bounds[1] + slack();
    const float frame[4] = {bounds[0] + column_left(edit_column) + edit_indent + 3,
                            base + static_cast<float>(edit_row) * row_height, bounds[0] + column_right(edit_column) - 4,
                            base + static_cast<float>(edit_row + 1) * row_height - 3};
    edit.place(frame, look);
}
