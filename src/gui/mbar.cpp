#include "gui/mbar.h"

#include <algorithm>
#include <cmath>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/frame_clock.h"
#include "base/graphemes.h"
#include "base/localisation.h"
#include "base/log.h"
#include "gui/butn.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "base/xmap.h"
#include "gui/key_bindings.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_view.h"

void (*menu_command_hook)(int number) = nullptr;

std::vector<menu_rec> menu_bar::menus;
int menu_bar::open_menu = -1;
int menu_bar::popup_owner = 0;
int menu_bar::popup_result_owner = 0;
int menu_bar::popup_result_index = 0;
float menu_next_title_x = 0.0f;

namespace {
// Palette colours of the bar and the menus.
constexpr int col_bar = 61, col_text = 47, col_hilite = 45, col_dark = 44, col_light = 46;

int16_t to16(float v) { return static_cast<int16_t>(static_cast<int>(v)); }

template <typename R>
bool holds_mouse(const R& r)
{
    float x = ui_mouse.x, y = ui_mouse.y;
    return x >= r.left && x <= r.right && y >= r.bottom && y <= r.top;
}

// A choosable item: text not empty, not a separator ("-"), not shown-only ("=").
bool choosable(const menu_item_rec& it) { return !it.text.empty() && it.text[0] != '-' && it.text[0] != '='; }

// A menu slot that has been given a place (unused slots have an empty box).
bool placed(const menu_rec& m) { return m.right > m.left; }

void clear_presses()
{
    ui_mouse.pressed[0] = ui_mouse.pressed[1] = 0;
}

// An item that draws a line of text: not empty, not a separator.
bool shows_text(const menu_item_rec& it) { return !it.text.empty() && it.text[0] != '-'; }

// Where an item's text stands: 2 points over its bottom.
int item_baseline(const menu_item_rec& it) { return it.bottom + 2; }

// The rows an item's ink covers from its baseline (its text and its
// shortcut), laid out with the room over its letters given.
void item_ink(int menu, int item, int room, int* bottom, int* top)
{
    const menu_item_rec& it = menu_bar::menus[menu].items[item];
    OGL_stack_room in_room(room);
    OGL_text_ink_rows(it.text.data(), it.text.data() + it.text.size(), bottom, top);
    std::string shortcut;
    menu_bar::item_shortcut(menu, item, shortcut);
    if (shortcut.empty()) return;
    shortcut = "[" + shortcut + "]";
    int b = 0, t = 0;
    OGL_text_ink_rows(shortcut.data(), shortcut.data() + shortcut.size(), &b, &t);
    *bottom = std::min(*bottom, b);
    *top = std::max(*top, t);
}

// The room over the letters of an item's text: its marks keep two rows
// clear under what stands above it, as in the rows of the file dialogs:
// the ink of the item above (so that a mark never reads as one of its
// marks), a separator's lines, or for the first item the menu box's top
// edge.  Plain letters keep that much in the menus as laid out.
int item_stack_room(int menu, int item)
{
    const std::vector<menu_item_rec>& items = menu_bar::menus[menu].items;
    const int baseline = item_baseline(items[item]);
    int above = -1, first = item;
    for (int i = item - 1; i >= 0; --i) {
        if (items[i].text.empty()) continue;
        first = i;
        if (above < 0) above = i;
    }
    if (above < 0) return items[first].top + 2 - baseline - 2;
    if (!shows_text(items[above])) return items[above].bottom - 2 - baseline;
    int ink_bottom = 0, ink_top = 0;
    item_ink(menu, above, OGL_line_stack_top, &ink_bottom, &ink_top);
    return item_baseline(items[above]) - baseline + std::min(ink_bottom, 0) - 2;
}

// How much taller than its place an item must be for its marks to keep
// that room when set as closely as they go (a Thai vowel and tone, a
// Vietnamese capital's two accents); 0 for most.
int item_growth(int menu, int item)
{
    const std::vector<menu_item_rec>& items = menu_bar::menus[menu].items;
    if (items[item].text.empty()) return 0;
    if (!shows_text(items[item])) {
        // A separator goes down under the marks of the item over it, so
        // that they stand over its lines as a descending letter does.
        int above = item - 1;
        while (above >= 0 && items[above].text.empty()) --above;
        if (above < 0 || !shows_text(items[above])) return 0;
        int ink_bottom = 0, ink_top = 0;
        item_ink(menu, above, OGL_line_stack_top, &ink_bottom, &ink_top);
        return std::max(0, -2 - ink_bottom);
    }
    const int room = item_stack_room(menu, item);
    int ink_bottom = 0, ink_top = 0;
    item_ink(menu, item, room, &ink_bottom, &ink_top);
    return std::max(0, ink_top - room);
}

// The built-in command of a menu item's number, -1 when none.
int shortcut_command(int number)
{
    if (number == 303) return 32;
    if (number >= 1206 && number <= 1209) return 20 + number - 1206;
    if (number >= 1211 && number <= 1214) return 4 + number - 1211;
    if (number >= 1216 && number <= 1219) return 12 + number - 1216;
    if (number == 1221 || number == 1222) return 10 + number - 1221;
    if (number == 1224 || number == 1225) return 18 + number - 1224;
    if (number >= 1500 && number <= 1504) return 37 + number - 1500;
    if (number >= 1506 && number <= 1510) return 42 + number - 1506;
    if (number == 1513) return 33;
    if (number == 1514) return 34;
    if (number == 1516) return 35;
    if (number == 1517) return 36;
    if (number == 1526) return 30;
    if (number == 1527) return 31;
    return -1;
}

}  // namespace

int parse_signed_int(const std::string& text)
{
    size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        i = 1;
    }
    size_t digits = text.size() - i;
    if (digits < 1 || digits > 9) return -1;
    int v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        v = v * 10 + (text[i] - '0');
    }
    return negative ? -v : v;
}

void menu_bar::reset(int flag)
{
    if (flag != 1) return;
    menus.assign(menu_slots, menu_rec());
    open_menu = -1;
    menu_next_title_x = 0.0f;
}

void create_menu(int index, int parent_code, const std::string& title_in)
{
    if (index > menu_slots - 1 || index < 0) {
        alert_box(0, "Menu index out of range in create_menu!", "", "", title_in.c_str(), 3, "mbar", 556);
        return;
    }
    std::vector<menu_rec>& menus = menu_bar::menus;
    if (menus.size() < static_cast<size_t>(menu_slots)) menus.resize(menu_slots);
    menu_rec& m = menus[index];
    // A title holds at most 40 bytes, cut between the characters a user
    // sees (a letter keeps its accents, no UTF-8 sequence is split).
    m.title = title_in.substr(0, grapheme_boundary_at_or_before(title_in, menu_title_most));
    float width = OGL_string_width(m.title) + 30.0f;

    int parent = parent_code / 300, item = parent_code % 300;
    bool hangs = parent_code > 0 && parent < index && item < static_cast<int>(menus[parent].items.size());
    if (parent_code != 0 && !hangs)
        log_printf(2, "MENU", "WARNING: menu '%s' names no earlier item (%d); it goes on the bar.", m.title.c_str(),
                   parent_code);
    if (hangs) {
        const menu_item_rec& it = menus[parent].items[item];
        m.parent = parent;
        m.left = it.left;
        m.bottom = it.bottom;
        m.right = it.right;
        m.top = it.top;
    } else {
        if (index == 0) menu_next_title_x = 0.0f;
        float left = menu_next_title_x;
        float right = left + width;
        m.parent = -1;
        m.left = to16(left);
        m.right = to16(right);
        m.bottom = to16(static_cast<float>(window_record.client_h) - menu_bar_height);
        m.top = to16(static_cast<float>(window_record.client_h));
        menu_next_title_x = m.title == "Plugins" ? left : right;
    }
}

void append_menu(int menu, int item, int number, const std::string& text)
{
    if (menu < 0 || item < 0) return;
    if (menu > menu_slots - 1) {
        alert_box(0, "Menu index out of range in append_menu!", "", "", text.c_str(), 3, "mbar", 498);
        return;
    }
    if (item > menu_max_items - 1) {
        alert_box(0, "Item index out of range in append_menu!", "", "", text.c_str(), 3, "mbar", 499);
        return;
    }
    std::vector<menu_rec>& menus = menu_bar::menus;
    if (menus.size() < static_cast<size_t>(menu_slots)) menus.resize(menu_slots);
    menu_rec& m = menus[menu];
    if (m.items.size() < static_cast<size_t>(item + 1)) m.items.resize(item + 1);
    menu_item_rec& it = m.items[item];
    it.text = text;
    it.number = number;

    int h = !text.empty() && text[0] == '-' ? 2 : 12;
    if (item == 0) {
        it.left = m.left;
        it.right = to16(m.left + 40.0f);
        if (m.parent == -1) {
            it.bottom = to16(m.bottom - h - 2.0f);
            it.top = to16(m.bottom - 2.0f);
        } else {
            it.bottom = to16(m.bottom - 2.0f);
            it.top = to16(m.top - 2.0f);
        }
    } else {
        const menu_item_rec& prev = m.items[item - 1];
        it.left = prev.left;
        it.right = prev.right;
        it.top = prev.bottom;
        it.bottom = to16(static_cast<float>(it.top) - h);
    }
    // An item whose marks cannot keep clear of the item above even set
    // closely is made taller (from its top down), so that no mark is lost.
    it.bottom = to16(static_cast<float>(it.bottom - item_growth(menu, item)));

    float w = 40.0f;
    for (int i = 0; i <= item; ++i) {
        std::string shortcut;
        menu_bar::item_shortcut(menu, i, shortcut);
        w = std::max(w, OGL_string_width(m.items[i].text) + OGL_string_width(shortcut) + 40.0f);
    }
    for (int i = 0; i <= item; ++i) {
        m.items[i].left = m.left;
        m.items[i].right = to16(m.left + w);
    }
}

void menu_bar::load(const std::string& prefix, const std::string& name)
{
    // A language change reads the menus again: nothing of the old ones stays.
    reset(1);
    std::string path = prefix + "menus/" + lang_folder(current_language) + name;
    std::vector<menu_file_menu> read;
    if (!read_menu_file(path, {1, 0}, menu_slots, read)) {
        alert_box(0, "Cannot open file!", path.c_str(), "Trash this copy and re-install Aviona.", "", 2, "mbar", 706);
        return;
    }
    // A menu file of no menus (cut after its header, or damaged text) would
    // leave a bar with nothing to choose, Open and Quit out of reach.  The
    // start-up passes over such a language; this is the last one there is.
    if (!menu_file_has_menus(read)) {
        alert_box(0, "The menu file holds no menus!", path.c_str(),
                  "The menu file of every language is empty or damaged.", "Trash this copy and re-install Aviona.", 2,
                  "mbar", 707);
        return;
    }
    for (size_t index = 0; index < read.size(); ++index) {
        const menu_file_menu& m = read[index];
        if (!is_valid_utf8(m.title.data(), m.title.data() + m.title.size()))
            log_stream << "ERROR: menu string " << m.title << " has invalid UTF8 characters.\n";
        create_menu(static_cast<int>(index), parse_signed_int(m.code), m.title);
        for (size_t item = 0; item < m.items.size() && item < static_cast<size_t>(menu_max_items); ++item)
            append_menu(static_cast<int>(index), static_cast<int>(item), m.items[item].number, m.items[item].text);
    }
}

void menu_bar::item_shortcut(int menu, int item, std::string& out)
{
    if (menu < 0 || menu >= static_cast<int>(menus.size()) || item < 0 ||
        item >= static_cast<int>(menus[menu].items.size()))
        return;
    int command = shortcut_command(menus[menu].items[item].number);
    if (command >= 0) out = key_bindings::shortcut_text(command);
}

void menu_bar::draw_bar()
{
    const window_record_t& wr = window_record;
    if (wr.win_enum != 0 && (open_menu == -1 || open_menu == menu_popup)) return;
    BTN_frame1(1, wr.client_w / 2.0f, wr.client_h - 9.0f, static_cast<float>(wr.client_w), col_bar);
    for (const menu_rec& m : menus) {
        if (m.parent != -1 || m.title.empty()) continue;
        // A title's marks stay on the bar: those over its letters set as
        // closely as they go under the client's top edge, the title lowered
        // where they still reach past it, or raised where the marks under
        // it would leave the bar.
        float baseline = m.bottom + 5.0f;
        const int room = static_cast<int>(static_cast<float>(m.top) - baseline);
        OGL_stack_room in_room(room);
        int ink_bottom = 0, ink_top = 0;
        OGL_text_ink_rows(m.title.data(), m.title.data() + m.title.size(), &ink_bottom, &ink_top);
        if (ink_top > room) baseline -= static_cast<float>(ink_top - room);
        else if (baseline + static_cast<float>(ink_bottom) < m.bottom + 1.0f)
            baseline = std::min(m.bottom + 1.0f - static_cast<float>(ink_bottom), static_cast<float>(m.top - ink_top));
        OGL_draw_string(col_text, m.left + 10.0f, baseline, m.title, 0.0f, 0, 0, 1.0f);
    }
}

void menu_bar::draw_open_menu()
{
    if (open_menu < 0 || open_menu >= static_cast<int>(menus.size())) return;
    const menu_rec& m = menus[open_menu];

    // The box around the items with text.
    float left = 0, right = 0, bottom = 9999, top = 0;
    bool any = false;
    for (const menu_item_rec& it : m.items) {
        if (it.text.empty()) continue;
        if (!any) {
            left = it.left;
            right = it.right;
            any = true;
        }
        left = std::min<float>(left, it.left);
        right = std::max<float>(right, it.right);
        if (it.bottom < bottom) bottom = it.bottom - 2.0f;
        if (it.top > top) top = it.top + 2.0f;
    }
    if (!any) left = right = bottom = top = 0;
    // The box reaches two rows under the lowest ink of its items (marks
    // under a subscript or a descending letter), as it does under a "g".
    for (size_t i = 0; i < m.items.size(); ++i) {
        if (!shows_text(m.items[i])) continue;
        int ink_bottom = 0, ink_top = 0;
        item_ink(open_menu, static_cast<int>(i), OGL_line_stack_top, &ink_bottom, &ink_top);
        bottom = std::min(bottom, static_cast<float>(item_baseline(m.items[i]) + ink_bottom - 2));
    }

    // The hovered item: the last choosable one under the mouse.
    int hovered = -1;
    for (size_t i = 0; i < m.items.size(); ++i) {
        const menu_item_rec& it = m.items[i];
        if (choosable(it) && ui_mouse.x >= it.left && ui_mouse.x <= it.right && ui_mouse.y >= it.bottom &&
            ui_mouse.y <= it.top - 1)
            hovered = static_cast<int>(i);
    }

    BTN_frame2(20, left, bottom, right - left, top - bottom, "", 1.0f);
    if (m.parent == -1 && open_menu != menu_popup)
        OGL_draw_rect(col_hilite, 0.25f, m.left, m.bottom, m.right - m.left, m.top - m.bottom);
    if (hovered >= 0) {
        const menu_item_rec& it = m.items[hovered];
        OGL_draw_rect(col_hilite, 0.25f, it.left, it.bottom, it.right - it.left, it.top - it.bottom);
    }

    // Column dividers where an item starts a new column.
    for (size_t i = 1; i < m.items.size(); ++i) {
        float x = m.items[i].left;
        if (m.items[i].left == m.items[i - 1].left) continue;
        OGL_draw_line(col_dark, 1.0f, x - 1, bottom - 1, x - 1, top);
        OGL_draw_line(col_light, 1.0f, x, bottom - 1, x, top);
    }

    // The separators first: the marks of the items beside them (accents,
    // subscripts) are drawn over their lines.
    for (const menu_item_rec& it : m.items) {
        if (it.text.empty() || it.text[0] != '-') continue;
        OGL_draw_line(col_dark, 1.0f, it.left, it.bottom + 1.0f, it.right - 1.0f, it.bottom + 1.0f);
        OGL_draw_line(col_light, 1.0f, it.left, it.bottom, it.right - 1.0f, it.bottom);
    }
    for (size_t i = 0; i < m.items.size(); ++i) {
        const menu_item_rec& it = m.items[i];
        if (!shows_text(it)) continue;
        OGL_stack_room room(item_stack_room(open_menu, static_cast<int>(i)));
        const float baseline = static_cast<float>(item_baseline(it));
        float tx = it.left + (open_menu == menu_popup ? 3.0f : 18.0f);
        OGL_draw_string(col_text, tx, baseline, it.text, 0.0f, 0, 0, 1.0f);
        std::string shortcut;
        item_shortcut(open_menu, static_cast<int>(i), shortcut);
        if (!shortcut.empty())
            OGL_draw_string(col_text, it.right - 10.0f, baseline, "[" + shortcut + "]", 0.0f, 0, 2, 1.0f);
    }

    // An arrow on every item that a sub-menu hangs from.
    for (const menu_rec& sub : menus)
        if (sub.parent == open_menu && placed(sub))
            BTN_sprite(right - 8.0f, sub.bottom + 6.0f, 167.0f, 187.0f, 9.0f, 9.0f, col_bar);
}

void menu_bar::mouse_down()
{
    // Under a modal screen (the walk that saves every aircraft again runs
    // in window 0) no menu opens.
    if (window_record.win_enum == 0 && !modal_screen_running()) {
        for (int i = 0; i < menu_popup && i < static_cast<int>(menus.size()); ++i) {
            const menu_rec& m = menus[i];
            if (!placed(m) || (m.parent != -1 && m.parent != open_menu) || !holds_mouse(m)) continue;
            open_menu = open_menu == i ? -1 : i;
            float now = frame_clock.seconds_since_start;
            ui_mouse.press_time[0] = ui_mouse.press_time[1] = now;
            ui_mouse.menu_open_x = ui_mouse.x;
            ui_mouse.menu_open_y = ui_mouse.y;
            clear_presses();
            return;
        }
    }
    if (!click_item()) open_menu = -1;
}

void menu_bar::mouse_up()
{
    if (window_record.win_enum == 0) {
        for (int i = 0; i < menu_popup && i < static_cast<int>(menus.size()); ++i) {
            const menu_rec& m = menus[i];
            if (!placed(m) || (m.parent != -1 && m.parent != open_menu) || !holds_mouse(m)) continue;
            if (i == open_menu) open_menu = -1;
            return;
        }
    }
    click_item();
}

int menu_bar::click_item()
{
    if (open_menu < 0 || open_menu >= static_cast<int>(menus.size())) return 0;
    const menu_rec& m = menus[open_menu];
    for (size_t i = 0; i < m.items.size(); ++i) {
        const menu_item_rec& it = m.items[i];
        if (!choosable(it) || !holds_mouse(it)) continue;
        int taken_from = open_menu;
        int number = it.number;
        // The menu closes before the application acts, so that a dialog
        // the item opens runs without a menu open.
        open_menu = -1;
        clear_presses();
        if (taken_from == menu_popup) {
            popup_result_owner = popup_owner;
            popup_result_index = static_cast<int>(i);
            popup_owner = 0;
        } else if (menu_command_hook) {
            // The application holds a command of a menu left open when a
            // modal screen came (command_registry::may_run).
            menu_command_hook(number);
        }
        return 1;
    }
    return 0;
}

int menu_bar::mouse_over_title()
{
    if (open_menu == -1) return 0;
    for (int i = 0; i < menu_popup && i < static_cast<int>(menus.size()); ++i) {
        const menu_rec& m = menus[i];
        if (i != open_menu && m.parent == -1 && placed(m) && holds_mouse(m)) return 1;
    }
    return 0;
}

int menu_bar::mouse_captured()
{
    if (open_menu != -1) return 1;
    return ui_mouse.y > window_record.client_h - menu_bar_height ? 1 : 0;
}

void menu_bar::close_popup()
{
    if (menus.size() <= static_cast<size_t>(menu_popup)) return;
    menu_rec& p = menus[menu_popup];
    p.left = p.bottom = p.right = p.top = -1;
}

void menu_bar::shift_y(float dy)
{
    for (menu_rec& m : menus) {
        m.bottom = to16(m.bottom + dy);
        m.top = to16(m.top + dy);
        for (menu_item_rec& it : m.items) {
            it.bottom = to16(it.bottom + dy);
            it.top = to16(it.top + dy);
        }
    }
}

void menu_bar::popup_list(float x, float y, float w, const std::vector<std::string>& items, int* current)
{
    if (menus.size() < static_cast<size_t>(menu_slots)) menus.resize(menu_slots);
    int n = static_cast<int>(items.size());
    int c = *current;
    open_menu = menu_popup;
    menu_rec& m = menus[menu_popup];
    m.parent = -1;
    m.left = to16(static_cast<float>(static_cast<int>(x - w / 2)) - 2);
    m.right = to16(static_cast<float>(static_cast<int>(x + w / 2)) + 4);
    // The width given is the face's, narrower than the widest entry in
    // some languages: the list grows on both sides until every entry,
    // drawn 3 points in, ends 3 points before its right edge.
    float widest = 0;
    for (const std::string& e : items) widest = std::max(widest, OGL_string_width(e));
    const int grow = static_cast<int>(std::ceil(widest)) + 6 - (m.right - m.left);
    if (grow > 0) {
        m.left = to16(static_cast<float>(m.left - grow / 2));
        m.right = to16(static_cast<float>(m.right + grow - grow / 2));
    }
    m.items.assign(items.size(), menu_item_rec());
    for (int i = 0; i < n; ++i) {
        menu_item_rec& it = m.items[i];
        it.text = items[i];
        it.left = m.left;
        it.right = m.right;
        it.bottom = to16(y - (i - c) * 12.0f - 3.0f);
        it.top = to16(y - (i - c) * 12.0f + 9.0f);
    }
    // Items whose marks need more room grow as in the menus; the current
    // one stays over the button, the others move away from it.
    std::vector<int> growth(items.size(), 0);
    for (int i = 0; i < n; ++i) growth[i] = item_growth(menu_popup, i);
    for (int i = c + 1, moved = 0; i < n; ++i) {
        if (i < 0) continue;
        moved += growth[i];
        m.items[i].bottom = to16(static_cast<float>(m.items[i].bottom - moved));
        m.items[i].top = to16(static_cast<float>(m.items[i].top - moved + growth[i]));
    }
    for (int i = std::min(c, n - 1), moved = 0; i >= 0; --i) {
        m.items[i].bottom = to16(static_cast<float>(m.items[i].bottom + moved));
        m.items[i].top = to16(static_cast<float>(m.items[i].top + moved + growth[i]));
        moved += growth[i];
    }
    int grown = 0;
    for (const int g : growth) grown += g;
    m.bottom = to16(n > 0 ? m.items[n - 1].bottom + 3.0f : y - ((n - c) * 12.0f - 12.0f));
    m.top = to16(m.bottom + 12.0f * n + static_cast<float>(grown));
    float lowest = 0, highest = 0;
    for (int i = 0; i < n; ++i) {
        const menu_item_rec& it = m.items[i];
        if (i == 0 || it.bottom < lowest) lowest = it.bottom;
        if (i == 0 || it.top > highest) highest = it.top;
    }
    if (n > 0 && lowest < 0) *current += 1;
    if (n > 0 && highest > window_record.content_h) *current -= 1;
}
