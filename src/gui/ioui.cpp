// The open and save dialog: the folder tree, its rows, the file-name field,
// the icon carousel, the livery list and the rules of the saved path.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/constants.h"
#include "base/file_ops.h"
#include "base/frame_clock.h"
#include "base/hl_string.h"
#include "base/localisation.h"
#include "base/log.h"
#include "base/panel_strings.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_text.h"
#include "gui/mbar.h"
#include "gui/opensave.h"
#include "gui/save_name.h"
#include "ogl/OGL_cover.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/tman.h"
#include "platform/plat.h"

opensave_state_t opensave_state;

void (*opensave_switch_window_hook)(int id) = nullptr;
void (*opensave_frame_hook)() = nullptr;
int* (*opensave_livery_hook)(int slot) = nullptr;
void (*opensave_hover_help_hook)(int window) = nullptr;
int (*opensave_replace_question_hook)(const std::string& path) = nullptr;

const opensave_file_type opensave_file_types[18] = {
    {"", ""},
    {"", ""},
    {"Aircraft", ".ACF"},
    {"Airfoil", ".AFL"},
    {"Weapon", ".WPN"},
    {"Object", ".OBJ"},
    {"Wave", ".WAV"},
    {"Situation", ".SIT"},
    {"Replay", ".REP"},
    {"Log Book", ".TXT"},
    {"FMS", ".FMS"},
    {"Flight Data", ".FDR"},
    {"Bitmap", ".BMP"},
    {"", ""},
    {"", ""},
    {"", ".inst"},
    {"", ""},
    {"", ""},
};

namespace {

opensave_state_t& S() { return opensave_state; }

constexpr int open_window = 999;
constexpr int save_window = 1000;
constexpr float row_height = 15;
constexpr int folder_colour = 12;
constexpr int file_colour = '7';  // 55
constexpr int text_colour = '6';  // 54
constexpr int white = '=';        // 61
constexpr int band_colour = 19;

// The carousel's inner panel and centre.
constexpr float carousel_left = 450, carousel_right = 980, carousel_bottom = 422, carousel_top = 712;
constexpr float carousel_x = 715, carousel_y = 510;

bool within(float v, float lo, float hi) { return v >= lo && v <= hi; }
bool menu_open() { return menu_bar::open_menu != -1; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal without case over the shorter of the two lengths: one path lies on
// the way to the other or inside it.
bool agree(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool ends_with_separator(const std::string& s) { return !s.empty() && (s.back() == '/' || s.back() == '\\'); }

std::string edited_aircraft_path() { return edited_aircraft_path_hook ? edited_aircraft_path_hook() : std::string(); }

bool begins_without_case(const std::string& s, const std::string& prefix)
{
    return s.size() >= prefix.size() && agree(s, prefix);
}

// The folders whose weapon files the Open dialog lists, so where a weapon
// saved can be loaded again: a path beginning "weapons" (the root folder's
// "Weapons/") or the edited aircraft's own "weapons/" folder and below.
bool weapon_folder(const std::string& folder)
{
    if (begins_without_case(folder, "weapons")) return true;
    std::string aircraft;
    path_dir_part(aircraft, edited_aircraft_path());
    return begins_without_case(folder, aircraft + "weapons/");
}

// The folder a save goes to: the chosen folder, or the folder of the
// chosen file.
std::string save_folder_of(const std::string& chosen)
{
    std::string folder = chosen;
    if (!ends_with_separator(folder) && folder.size() >= 2) path_dir_part(folder, chosen);
    return folder;
}

// Situations, replays, log books and flight plans have one folder each of
// their own (every folder on the way to it is shown open): saves go there
// whatever folder is picked.
bool has_output_folder(int file_type) { return *file_type_folder(file_type) != 0; }

void switch_to(int id)
{
    if (opensave_switch_window_hook)
        opensave_switch_window_hook(id);
    else
        window_record.win_enum = id;
}

// The atlas centre of a file kind's row icon, or false for kinds without one.
bool kind_icon(int kind, float* u, float* v)
{
    static const int table[][2] = {{1, 40}, {2, 54}, {3, 68}, {4, 96}, {5, 152}, {7, 110}, {8, 124}, {10, 138}};
    for (const auto& row : table)
        if (row[0] == kind) {
            *u = static_cast<float>(row[1]);
            *v = 88;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- the scan
// The on-disk identities of the folders the scan is inside, to keep it out
// of a link that leads back up the tree.
std::vector<std::string> g_scan_ancestors;

void scan_into(const std::string& folder, int file_type, opensave_folder_node& node, int* depth)
{
    ++*depth;
    std::vector<std::string> names;
    std::vector<int> kinds;
    list_directory(folder, file_type, names, kinds);
    const std::string edited = edited_aircraft_path();
    const bool listing = file_type != ftype_dataref && file_type != ftype_command;
    for (size_t i = 0; i < names.size(); ++i) {
        if (kinds[i] != 1) {
            node.files.push_back(names[i]);
            node.kinds.push_back(kinds[i]);
            continue;
        }
        node.children.emplace_back();
        opensave_folder_node& child = node.children.back();
        child.depth = *depth;
        child.path = folder + names[i] + "/";
        child.name = names[i];
        if (file_type >= 2 && file_type <= 6)
            child.expanded = agree(child.path, edited) ? 1 : 0;
        else if (has_output_folder(file_type))
            child.expanded = 1;
        if (!listing) {
            scan_into(child.path, file_type, child, depth);
            continue;
        }
        const std::string identity = plat::real_path(path_to_system(child.path));
        if (!identity.empty() &&
            std::find(g_scan_ancestors.begin(), g_scan_ancestors.end(), identity) != g_scan_ancestors.end()) {
            log_printf(2, "FILE", "Not looking inside %s again: it leads back to a folder it is in.",
                       child.path.c_str());
            continue;
        }
        g_scan_ancestors.push_back(identity);
        scan_into(child.path, file_type, child, depth);
        g_scan_ancestors.pop_back();
    }
    --*depth;
}

// ---------------------------------------------------------------- rows
// The levels the indent tells apart: from the last of them on, where a
// row's indent no longer grows, a row shows its level in front of its icon.
constexpr int levels_indented = 20;

// The lowest row of the ink of the name drawn in the row above (rows from
// its baseline, below it when negative); 0 when none is drawn there.
int row_above_ink_bottom = 0;

// The name of the row above, drawn only after the highlight of the row
// under it, so that its marks under it lie over that highlight.
struct row_name {
    bool waiting = false;
    float x = 0, y = 0;
    std::string shown;
    int colour = 0;
};
row_name name_waiting;

// Draws the name waiting, if any.  A name too long for the list keeps its
// start and its end (its extension) around "...": names that differ at
// either end stay apart.  Under the mouse it shows whole.  The marks over
// its letters keep two rows clear under the ink of the name above (its
// baseline, or its descenders and marks below), closer than they are to
// their own letter: a stack of accents never reads as a mark of the name
// above (Ấ under Á as Ạ́, Ộ under Ọ).  A name's blanks other than the
// space are drawn as their boxes (OGL_name_lines), so that no name passes
// for one with spaces.
void draw_name_waiting()
{
    row_name& n = name_waiting;
    if (!n.waiting) return;
    n.waiting = false;
    const OGL_name_lines names;
    OGL_stack_room room(static_cast<int>(row_height) + std::min(row_above_ink_bottom, 0) - 2);
    BTN_draw_fitted_text_middle(n.colour, n.x, n.y, n.shown, opensave_list_right - 5 - n.x, 0);
    int ink_top = 0;
    OGL_text_ink_rows(n.shown.data(), n.shown.data() + n.shown.size(), &row_above_ink_bottom, &ink_top);
}

// One row of a folder or file `level` folders below the root folder: its
// icon, its highlight and its text when it lies in the list; true when a
// press this frame hit it.
bool folder_row(float x, float y, int level, const std::string& text, int colour, int kind, bool highlighted)
{
    const float top = opensave_list_top();
    if (!within(y, opensave_list_bottom, top - 10)) {
        draw_name_waiting();
        row_above_ink_bottom = 0;
        return false;
    }
    const int level_shown = level >= levels_indented ? level : 0;
    if (BTN_trace.on)
        BTN_trace_add("row", x, y, 0, 0, kind, highlighted ? 1 : 0, static_cast<float>(level_shown), 0, text,
                      nullptr);
    if (level_shown) OGL_draw_string(text_colour, x - 19, y, std::to_string(level_shown), 9999, 0, 2, 1);
    float u, v;
    if (kind_icon(kind, &u, &v)) BTN_sprite(x - 10, y + (kind == 1 ? 4 : 5), u, v, 6, 6, white);
    if (highlighted) OGL_fill_rect_rgb(opensave_list_left, y - 4, opensave_list_right, y + 12, 0.2f);
    draw_name_waiting();
    name_waiting = {true, x, y, OGL_name_shown(text), colour};
    const ui_mouse_t& m = ui_mouse;
    return m.pressed[0] && !menu_open() && within(m.x, opensave_list_left, opensave_list_right) &&
           within(m.y, y - 4, y + 12);
}

// ---------------------------------------------------------------- the carousel
void start_movement(float target, float duration)
{
    opensave_state_t& s = S();
    const float g = std::exp(s.k * duration) - 1;
    s.velocity = g != 0 ? (target - s.position) * s.k / g : 0;
    s.start_time = frame_clock.seconds_since_start;
    s.end_time = s.start_time + duration;
    s.start_position = s.position;
}

void stop_at(float position)
{
    opensave_state_t& s = S();
    s.position = s.start_position = position;
    s.velocity = 0;
    s.start_time = s.end_time = frame_clock.seconds_since_start;
}

// Moves the carousel over files (taking this frame's drag or wheel when
// take_input is set) and makes the file in front the chosen one.
void move_carousel(const std::vector<std::string>& files, bool take_input)
{
    opensave_state_t& s = S();
    ui_mouse_t& m = ui_mouse;
    const int n = static_cast<int>(files.size());
    const float now = frame_clock.seconds_since_start;
    const float dx = take_input && m.held[0] ? m.x - s.last_mouse_x : 0;
    if (take_input) s.last_mouse_x = m.x;
    const bool inside =
        take_input && within(m.x, carousel_left, carousel_right) && within(m.y, carousel_bottom, carousel_top);

    if (m.held[0] && inside && dx != 0) {
        // A drag throws the carousel: it coasts, slowing at the rate k, and
        // comes to rest exactly on the whole item nearest its free end.
        const float dt = std::max(frame_clock.smoothed_dt, frame_time_min);
        const float v = -dx / 400 / dt;
        if (std::fabs(v) > 0.1f) {
            const float T = std::log(0.1f / std::fabs(v)) / s.k;
            const float free_end = s.position + (v / s.k) * (std::exp(s.k * T) - 1);
            start_movement(std::floor(free_end + 0.5f), T);
        } else {
            // Too slow to coast: settle on the nearest item.
            start_movement(std::floor(s.position + 0.5f), 1);
        }
    } else if (inside && m.wheel != 0) {
        const float target = std::floor(s.position - static_cast<float>(m.wheel) + 0.5f);
        m.wheel = 0;
        start_movement(target, 1);
    }

    if (s.end_time < s.start_time) s.end_time = s.start_time;
    const float t = std::clamp(now, s.start_time, s.end_time);
    s.position = s.start_position + (s.velocity / s.k) * (std::exp(s.k * (t - s.start_time)) - 1);
    // At the end of a movement it rests on its whole item.
    if (t >= s.end_time && std::fabs(s.position - std::round(s.position)) < 1e-3f) s.position = std::round(s.position);
    s.position = std::clamp(s.position, 0.0f, static_cast<float>(n - 1));
    s.current = std::clamp(static_cast<int>(std::floor(s.position + 0.5f)), 0, n - 1);
    s.chosen = files[static_cast<size_t>(s.current)];
    s.last_index = s.current;
}

void draw_carousel(const std::vector<std::string>& files, int file_type)
{
    opensave_state_t& s = S();
    const int n = static_cast<int>(files.size());
    OGL_scissor_push(static_cast<int>(carousel_left), static_cast<int>(carousel_bottom),
                     static_cast<int>(carousel_left + 530), static_cast<int>(carousel_bottom + 300));
    for (int i = 0; i < s.current; ++i)
        draw_aircraft_icon(carousel_x, carousel_y, i, s.position, file_type, files[static_cast<size_t>(i)]);
    for (int i = n - 1; i > s.current; --i)
        draw_aircraft_icon(carousel_x, carousel_y, i, s.position, file_type, files[static_cast<size_t>(i)]);
    draw_aircraft_icon(carousel_x, carousel_y, s.current, s.position, file_type,
                       files[static_cast<size_t>(s.current)]);
    OGL_scissor_pop();
}

// ---------------------------------------------------------------- what the dialog acts on
// A selection or chosen file given with the root folder's absolute path
// in front is taken relative to it.
void strip_root(std::string& path)
{
    if (!root_folder.empty() && path.compare(0, root_folder.size(), root_folder) == 0)
        path.erase(0, root_folder.size());
}

// The files the selection offers: all files below a folder, a file itself.
std::vector<std::string> files_offered()
{
    std::vector<std::string> files;
    collect_tree_files(S().root, S().selection, files);
    return files;
}

// Puts the chosen file in front of the carousel: the chosen file itself
// when it is one of files, else the first of them (or none).  The carousel
// jumps to it when it is another item than the last frame's.
void put_chosen_in_front(const std::vector<std::string>& files)
{
    opensave_state_t& s = S();
    const auto found = std::find(files.begin(), files.end(), s.chosen);
    int index = 0;
    if (found != files.end())
        index = static_cast<int>(found - files.begin());
    else
        s.chosen = files.empty() ? std::string() : files.front();
    if (index != s.last_index) stop_at(static_cast<float>(index));
    s.current = index;
    s.last_index = index;
}

// The folder a Save writes into: the chosen folder or the chosen file's
// folder; the fixed output folders of situations, replays, log books and
// flight plans; a weapon only into a folder weapons are loaded from.
std::string save_target_folder(int file_type)
{
    if (has_output_folder(file_type)) return file_type_folder(file_type);
    const std::string folder = save_folder_of(S().chosen);
    if (file_type == ftype_weapon && !weapon_folder(folder)) return weapons_folder;
    return folder;
}

const opensave_folder_node* find_folder(const opensave_folder_node& node, const std::string& path)
{
    if (node.path == path) return &node;
    if (path.compare(0, node.path.size(), node.path) != 0) return nullptr;
    for (const opensave_folder_node& child : node.children)
        if (const opensave_folder_node* found = find_folder(child, path)) return found;
    return nullptr;
}

// Opens the folders on the way to path (a file's or a folder's), and the
// folder itself.
void open_way_to(opensave_folder_node& node, const std::string& path)
{
    if (path.compare(0, node.path.size(), node.path) != 0) return;
    node.expanded = 1;
    for (opensave_folder_node& child : node.children) open_way_to(child, path);
}

// The row, counted from the tree's first, that shows path (a folder's path
// or a file's folder path + name) with the folders open as they are; -1
// when no row shows it.
int row_of(const opensave_folder_node& node, const std::string& path, int* row)
{
    if (!node.has_files) return -1;
    if (node.path == path) return *row;
    ++*row;
    if (!node.expanded) return -1;
    for (const std::string& name : node.files) {
        if (node.path + name == path) return *row;
        ++*row;
    }
    for (const opensave_folder_node& child : node.children) {
        const int r = row_of(child, path, row);
        if (r >= 0) return r;
    }
    return -1;
}

// Opens the folders down to path's row and scrolls the list as little as
// it takes to show it, by the rows the list holds in the window current:
// the dialog's own, once it shows (a use's setup runs in the caller's
// window, whose height may be another).
void bring_into_view(const std::string& path)
{
    opensave_state_t& s = S();
    open_way_to(s.root, path);
    int counted = 0;
    const int row = row_of(s.root, path, &counted);
    if (row < 0) return;
    // Row r is drawn at y = list top - 17 - 15 (r - scroll), from the list's
    // bottom to 10 points under its top.
    const int shown =
        std::max(1, static_cast<int>(std::floor((opensave_list_top() - 17 - opensave_list_bottom) / row_height)) + 1);
    if (row < s.list_scroll)
        s.list_scroll = row;
    else if (row > s.list_scroll + shown - 1)
        s.list_scroll = row - shown + 1;
}

// ---------------------------------------------------------------- the livery list
void livery_list(const std::string& chosen, int slot)
{
    opensave_state_t& s = S();
    static int unused_livery = 0;
    int* livery = opensave_livery_hook ? opensave_livery_hook(slot) : nullptr;
    if (!livery) livery = &unused_livery;

    BTN_frame2(16, 440, 10, 550, 392, "", 1);
    BTN_frame2(19, 450, 20, 530, 372, "", 1);
    const int n = list_liveries(chosen);
    *livery = std::clamp(*livery, 0, n);
    BTN_slider(2, 965, 40, 372, 0, n - 1, &s.livery_scroll);
    ui_mouse_t& m = ui_mouse;
    if (m.wheel != 0 && within(m.x, 440, 990) && within(m.y, 10, 392)) {
        s.livery_scroll -= m.wheel;
        m.wheel = 0;
    }
    s.livery_scroll = std::clamp(s.livery_scroll, 0, std::max(0, n - 1));
    for (int i = 0; i <= n; ++i) {
        const float y = 372 - 20 * static_cast<float>(i - s.livery_scroll);
        if (!within(y, 30, 382)) continue;
        const std::string caption =
            i == 0 ? translate("|-default paint") : "|-" + s.liveries[static_cast<size_t>(i - 1)];
        BTN_radio(470, y, livery, i, caption);
    }
}

}  // namespace

float opensave_list_top() { return window_record.content_h - 53; }

void scan_folder_tree(const std::string& folder, int file_type, opensave_folder_node& node, int* depth)
{
    g_scan_ancestors.assign(1, plat::real_path(path_to_system(folder)));
    scan_into(folder, file_type, node, depth);
    g_scan_ancestors.clear();
}

int folder_has_files(opensave_folder_node& node, int open)
{
    int any = node.files.empty() ? 0 : 1;
    for (opensave_folder_node& child : node.children)
        if (folder_has_files(child, open)) any = 1;
    node.has_files = open ? any : 1;
    return any;
}

void collect_tree_files(const opensave_folder_node& node, const std::string& prefix, std::vector<std::string>& out)
{
    for (const std::string& name : node.files) {
        const std::string path = node.path + name;
        if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
    }
    for (const opensave_folder_node& child : node.children) collect_tree_files(child, prefix, out);
}

float opensave_row_indent(int depth)
{
    // 15 points a level for the first ten levels, 5 a level for the next
    // ten, then no more (the rows show their level there): a row of any
    // depth keeps 155 points or more for its name (a file row, 15 points
    // further in, 140).
    const int d = std::max(depth, 0);
    return 15 * static_cast<float>(std::min(d, 10)) + 5 * static_cast<float>(std::clamp(d - 10, 0, 10));
}

int draw_folder_rows(int window, opensave_folder_node& node, const std::string& save_folder, float* y,
                     std::string* selection, int* clicked)
{
    if (!node.has_files) return 0;
    int rows = 1;
    const float x = opensave_list_left + 5 + opensave_row_indent(node.depth) + 15;
    // The Open dialog highlights the folder the user picked and the file it
    // opens; the Save dialog the folder it writes into.
    const bool save = window == save_window;
    const bool folder_lit = save ? node.path == save_folder : *selection == node.path;
    if (folder_row(x, *y, node.depth, node.name, folder_colour, 1, folder_lit)) {
        *selection = node.path;
        node.expanded = node.expanded ? 0 : 1;
        *clicked = 1;
    }
    *y -= row_height;
    if (!node.expanded) return rows;
    for (size_t i = 0; i < node.files.size(); ++i) {
        const std::string path = node.path + node.files[i];
        const int kind = i < node.kinds.size() ? node.kinds[i] : 0;
        const bool file_lit = !save && S().chosen == path;
        if (folder_row(x + 15, *y, node.depth + 1, node.files[i], file_colour, kind, file_lit) && !save) {
            *selection = path;
            *clicked = 1;
        }
        *y -= row_height;
        ++rows;
    }
    for (opensave_folder_node& child : node.children)
        rows += draw_folder_rows(window, child, save_folder, y, selection, clicked);
    return rows;
}

void draw_aircraft_icon(float centre_x, float centre_y, int index, float position, int, const std::string& path)
{
    const float d = static_cast<float>(index) - position;
    const float sign = d < 0 ? -1.0f : (d > 0 ? 1.0f : 0.0f);
    const float x = centre_x + 150 * sign * std::pow(std::fabs(d), 0.7f);
    const float f = std::min(std::fabs(x - centre_x) / 300, 1.0f);
    const float h = 0.2f + 0.8f * std::max(0.0f, std::cos(1.5707963f * f));
    if (h <= 0.25f) return;

    const float side = 250 * h;
    const float left = x - side / 2, right = x + side / 2;
    const float bottom = centre_y + 75 * h - side / 2, top = bottom + side;
    OGL_draw_tex_quad(tman_slot_blank_gray, white, h, left, bottom, 0, 0, right, bottom, 1, 0, right, top, 1, 1, left,
                      top, 0, 1, 1, 1, 0);

    // The ring of seven icon slots: a path not in it takes the entry after
    // the one filled last.
    opensave_state_t& s = S();
    int entry = -1;
    for (int i = 0; i < 7; ++i)
        if (s.icons[i].path == path && !path.empty()) entry = i;
    if (entry < 0) {
        entry = (s.icon_last + 1) % 7;
        s.icon_last = entry;
        std::string icon = path;
        if (icon.size() >= 4 && icon[icon.size() - 4] == '.') icon.resize(icon.size() - 4);
        icon += "_icon.png";
        s.icons[entry].path = path;
        s.icons[entry].loaded = tman_create_from_file(0, tman_slot_icons + entry, 0x200222, 2, icon) != 0 ? 1 : 0;
    }
    const int slot = s.icons[entry].loaded ? tman_slot_icons + entry : tman_slot_def_file;

    // The image keeps its proportions inside the box less 10 points a side.
    const float iw = tman_image_width(slot), ih = tman_image_height(slot);
    const float tw = tman_tex_width(slot), th = tman_tex_height(slot);
    if (iw > 0 && ih > 0 && tw > 0 && th > 0) {
        const float s1 = iw / tw, t1 = ih / th;
        const float scale = (side - 20) / std::max(iw, ih);
        const float w = iw * scale, hh = ih * scale;
        const float l = x - w / 2, b = (bottom + top) / 2 - hh / 2;
        OGL_draw_tex_quad(slot, white, h, l, b, 0, 0, l + w, b, s1, 0, l + w, b + hh, s1, t1, l, b + hh, 0, t1, 1, 1,
                          0);
    }

    if (h > 0.5f) {
        OGL_draw_rect(band_colour, 1, left, bottom - 30, side, 30);
        std::string folder, name;
        path_dir_part(folder, path);
        path_file_name(name, path);
        // Both lines stay on the band, as far from its left end as from its
        // right one: a longer folder or name keeps its start and its end
        // around "...".
        BTN_draw_fitted_text_middle(white, right - 5, bottom - 12, folder, side - 10, 2);
        BTN_draw_fitted_text_middle(white, right - 5, bottom - 26, name, side - 10, 2);
    }
}

int list_liveries(const std::string& aircraft_path)
{
    std::string folder;
    path_dir_part(folder, aircraft_path);
    folder += "liveries/";
    std::vector<std::string> names;
    std::vector<int> kinds;
    list_directory(folder, ftype_any, names, kinds);
    opensave_state_t& s = S();
    s.liveries.clear();
    for (size_t i = 0; i < names.size(); ++i)
        if (kinds[i] == 1) s.liveries.push_back(names[i]);
    return static_cast<int>(s.liveries.size());
}

namespace {

// The folder tree of a use: scanned afresh, named after the root folder,
// its rows marked (Open shows the folders with files below them, Save all).
void scan_dialog_tree(int window, int file_type)
{
    opensave_state_t& s = S();
    s.root = opensave_folder_node();
    s.root.expanded = 1;
    int depth = 0;
    scan_folder_tree("", file_type, s.root, &depth);
    std::string name;
    path_file_name(name, root_folder);
    if (!name.empty()) name.pop_back();
    s.root.name = name;
    folder_has_files(s.root, window != save_window);
}

// The name field starts with the file name of the path; a path that names a
// folder starts it empty; a Save brought back to the path it last gave
// (a replace the user declined) finds the name as the user left it.
void take_file_name(int window, const std::string& path)
{
    opensave_state_t& s = S();
    path_file_name(s.file_name, path);
    if (ends_with_separator(s.file_name)) s.file_name.clear();
    if (window == save_window && !s.confirmed_path.empty() && path == s.confirmed_path) s.file_name = s.confirmed_name;
    // Each use starts its name field afresh: focused, all of it selected,
    // its editor's memory new.
    BTN_tf_state.last_bound = 0;
}

// The selection and the chosen file start from the first caller's path and
// are kept from one use to the next of the same type of file; a Save starts
// in its own kind's folder: a place kept from a use for another type (the
// Weapons folder, for an aircraft) gives way to the caller's path (where the
// aircraft is).  A weapon is saved where weapons are loaded from, so a kept
// place that is none of those gives way to the caller's path too.
void seed_place(int window, int file_type, const std::string& path)
{
    opensave_state_t& s = S();
    if (!s.seeded) {
        s.seeded = 1;
        s.selection = s.chosen = path;
    }
    if (window == save_window && s.place_type != file_type) s.selection = s.chosen = path;
    if (window == save_window && file_type == ftype_weapon && !weapon_folder(save_folder_of(s.chosen)))
        s.selection = s.chosen = path;
    s.place_type = file_type;
    strip_root(s.selection);
    strip_root(s.chosen);
}

// Open shows the file it opens, highlighted, its folders open (its row is
// scrolled into the list by the first frame); a kept place that offers no
// file any more gives way to the caller's path, then to the whole tree.
void show_file_to_open(const std::string& path)
{
    opensave_state_t& s = S();
    std::vector<std::string> files = files_offered();
    if (files.empty()) {
        s.selection = s.chosen = path;
        strip_root(s.selection);
        files = files_offered();
        if (files.empty()) {
            s.selection = s.chosen = "";
            files = files_offered();
        }
    }
    put_chosen_in_front(files);
    open_way_to(s.root, s.chosen);
}

// Save shows the folder it writes into, highlighted and open (its row is
// scrolled into the list by the first frame); a kept folder the tree does
// not show (gone, or not one of this type's) gives way to the caller's.
void show_folder_to_save_in(int file_type, const std::string& path)
{
    opensave_state_t& s = S();
    if (!has_output_folder(file_type) && !find_folder(s.root, save_folder_of(s.chosen))) {
        s.selection = s.chosen = path;
        strip_root(s.selection);
        strip_root(s.chosen);
    }
    open_way_to(s.root, save_target_folder(file_type));
}

// The rows a use acts on, scrolled into the list.  Open: the file it opens
// and, when both fit, its folder.  Save: the folder it writes into and,
// when both fit, the file of the name offered (when there is one).
void bring_place_into_view(bool open, int file_type)
{
    opensave_state_t& s = S();
    if (open) {
        std::string folder;
        path_dir_part(folder, s.chosen);
        bring_into_view(folder);
        bring_into_view(s.chosen);
    } else {
        const std::string folder = save_target_folder(file_type);
        bring_into_view(folder + s.file_name);
        bring_into_view(folder);
    }
}

// ---------------------------------------------------------------- one frame's steps
// The longest text the Save dialog's field takes: no path the program takes
// is longer, so a text cut to it could never be saved.
constexpr int save_field_most = static_cast<int>(hl_max_string);

// Why the name typed in the Save dialog cannot be saved as it stands; ""
// when it can.
std::string save_refusal(int file_type, const opensave_file_type& type)
{
    const std::string folder = save_target_folder(file_type);
    // The name field stopped a name typed without a "/" short (what was
    // typed past its room is not in it), and a "/" typed right after it was
    // not taken: the Save is refused until the name is changed.
    const text_edit_memory* edit = BTN_text_field_memory(opensave_name_x, opensave_name_y);
    if (edit && edit->slash_refused)
        return fill_params1(translate("A name typed here holds at most %1:bytes% bytes and what was typed past them is "
                                      "not in it, so the \"/\" after it was not taken: that folder would be named by "
                                      "part of its name. Nothing is saved until the name is changed."),
                            std::to_string(save_name_room(folder, type.extension)));
    return save_name_problem(folder, S().file_name, type.extension, file_type);
}

// A notice beside the Save dialog's name field (in the control trace as a
// "label" row).
void draw_name_notice(const std::string& text)
{
    if (BTN_trace.on) BTN_trace_add("label", 445, opensave_name_y - 1, 540, 0, 0, 0, 0, 0, text, nullptr);
    OGL_draw_string(text_colour, 445, opensave_name_y - 1, text, 540, 0, 0, 1);
}

// The Save dialog's name field.  A file name typed alone is kept within
// what leaves room for the extension the save gives it (what was typed past
// that is not taken, and a notice says so), cut only between the characters
// a user sees, so that whatever the field holds saves.  Until a "/" is
// typed the field cannot know whether the name will be a file's or a
// folder's: a "/" typed right after a name it stopped short is not taken
// and the Save is refused until the name is changed, since a folder named
// by what was kept of it would be one nobody chose.  In a sub-path nothing
// is cut: a part too long, or a path too long, is told beside the field and
// refused when confirmed.  A name is one line: the line breaks of a pasted
// text (the end of a line copied with it) are left out, the rest of it
// kept, and a notice says so.
void save_name_field(int file_type, const opensave_file_type& type)
{
    opensave_state_t& s = S();
    const int room = save_name_room(save_target_folder(file_type), type.extension);
    BTN_text_rules rules;
    rules.max_len = [room](const std::string& text) {
        return text.find('/') == std::string::npos ? room : save_field_most;
    };
    rules.one_line = true;
    rules.folder_names = true;
    BTN_text_field(opensave_name_x, opensave_name_y, &s.file_name, rules, "", 390, 1);
    const bool cut = BTN_text_field_cut_short(opensave_name_x, opensave_name_y);
    const text_edit_memory* edit = BTN_text_field_memory(opensave_name_x, opensave_name_y);
    std::string notice = save_refusal(file_type, type);
    if (notice.empty() && (cut || (edit && edit->name_stopped)))
        notice = fill_params1(translate("A file name holds at most %1:bytes% bytes here, its extension left out: the "
                                        "rest of what was typed or pasted is not in it."),
                              std::to_string(room));
    if (notice.empty() && BTN_text_field_lost_line_breaks(opensave_name_x, opensave_name_y))
        notice = translate("A name is one line: the line breaks of what was pasted are left out of it.");
    if (!notice.empty()) draw_name_notice(notice);
}

// The window frame, the panel around the list, the Save dialog's name
// field (and its notices) and the list's own panel.
void draw_dialog_panels(bool open, int file_type, const opensave_file_type& type)
{
    const float top = opensave_list_top();
    BTN_clear_window(1);
    BTN_window_frame(1, 24);
    BTN_frame2(16, 10, 10, 420, window_record.content_h - 38, translate(type.title), 1);
    if (!open) save_name_field(file_type, type);
    BTN_frame2(19, opensave_list_left, opensave_list_bottom, opensave_list_right - opensave_list_left,
               top - opensave_list_bottom, "", 1);
}

// The tree's rows from the list's scroll down, clipped to the list; a
// click on one makes it the chosen file (Open: the files it offers follow,
// the first of them in front).
void draw_tree(int window, bool open, const std::string& save_folder, std::vector<std::string>& files)
{
    opensave_state_t& s = S();
    float y = opensave_list_top() - 17 + row_height * static_cast<float>(s.list_scroll);
    int clicked = 0;
    OGL_scissor_push(static_cast<int>(opensave_list_left), 0, static_cast<int>(opensave_list_right),
                     static_cast<int>(window_record.content_h));
    row_above_ink_bottom = 0;
    name_waiting.waiting = false;
    s.list_rows = draw_folder_rows(window, s.root, save_folder, &y, &s.selection, &clicked);
    draw_name_waiting();
    OGL_scissor_pop();
    if (!clicked) return;
    s.chosen = s.selection;
    if (!open) return;
    files = files_offered();
    put_chosen_in_front(files);
    if (!files.empty()) move_carousel(files, false);
    // A folder opened by the click shows the file it offers first; a folder
    // closed by it keeps its files out of sight.
    const opensave_folder_node* folder = find_folder(s.root, s.selection);
    if (!folder || folder->expanded) bring_into_view(s.chosen);
}

// The list's slider, and the wheel over the list (toward the user: down
// the list).
void scroll_list()
{
    opensave_state_t& s = S();
    const float top = opensave_list_top();
    BTN_slider(1, 415, opensave_list_bottom, top, 0, s.list_rows - 1, &s.list_scroll);
    ui_mouse_t& m = ui_mouse;
    if (m.wheel != 0 && within(m.x, opensave_list_left, opensave_list_right) &&
        within(m.y, opensave_list_bottom, top)) {
        s.list_scroll -= m.wheel;
        m.wheel = 0;
    }
    s.list_scroll = std::clamp(s.list_scroll, 0, std::max(0, s.list_rows - 1));
}

// The path a confirmed dialog gives: Open the chosen file; Save the name
// typed, given the type's extension (with_saved_extension), in the folder
// the rows highlight (a weapon saved outside the weapon folders could not
// be loaded back).
std::string confirmed_path(bool open, int file_type, const opensave_file_type& type)
{
    opensave_state_t& s = S();
    if (open) return s.chosen;
    // The whole path, so that a file there whose extension alone is in
    // another case is found.
    return with_saved_extension(save_target_folder(file_type) + s.file_name, type.extension);
}

// Cancel and the action button: 0 cancelled, 1 confirmed (*path set), -1
// neither this frame.
int answer_buttons(bool open, int file_type, const opensave_file_type& type, std::string* path)
{
    opensave_state_t& s = S();
    if (BTN_button(opensave_list_right - 163, opensave_list_bottom - 52, 110, 0, 1, translate("Cancel"), "-") ||
        app_flags[flag_cancel]) {
        switch_to(s.return_window);
        return 0;
    }
    if (open) path_file_name(s.file_name, s.chosen);
    if (s.file_name.empty() || ends_with_separator(s.file_name)) return -1;
    const std::string action =
        fill_params1(translate(open ? "Open %1:file type%" : "Save %1:file type%"), translate(type.title));
    if (!BTN_button(opensave_list_right - 51, opensave_list_bottom - 52, 110, 0, 1, action, "-") &&
        !app_flags[flag_accept])
        return -1;
    // The Enter that confirmed the dialog is used up: the command that goes
    // on in this frame may raise an alert, which must wait for its own answer.
    app_flags[flag_accept] = 0;
    // A name that cannot be saved is refused; the notice beside the field
    // says why, and nothing is written.
    if (!open) {
        const std::string refusal = save_refusal(file_type, type);
        if (!refusal.empty()) {
            log_printf(2, "FILE", "The Save was refused: %s", refusal.c_str());
            return -1;
        }
    }
    *path = confirmed_path(open, file_type, type);
    if (!open) {
        s.confirmed_path = *path;
        s.confirmed_name = s.file_name;
    }
    switch_to(s.return_window);
    return 1;
}

}  // namespace

void opensave_setup(int window, int file_type, std::string* path)
{
    opensave_state_t& s = S();
    s.return_window = window_record.win_enum;
    if (file_type == ftype_aircraft && window == open_window && !file_exists(*path)) *path = default_aircraft_path;
    scan_dialog_tree(window, file_type);
    take_file_name(window, *path);
    seed_place(window, file_type, *path);
    s.first_frame = 1;
    if (window == save_window)
        show_folder_to_save_in(file_type, *path);
    else
        show_file_to_open(*path);
}

int opensave_dialog_frame(int window, int file_type, std::string* path, int slot)
{
    opensave_state_t& s = S();
    const bool open = window != save_window;
    const opensave_file_type& type = opensave_file_types[std::clamp(file_type, 0, 17)];
    draw_dialog_panels(open, file_type, type);

    // The file Open opens moves with the carousel before the rows are
    // drawn, so that the row highlighted is the file in front.  A use's
    // first frame, the first in the dialog's window, scrolls the list to
    // what the dialog acts on.
    std::vector<std::string> files;
    if (open) {
        const std::string before = s.chosen;
        files = files_offered();
        put_chosen_in_front(files);
        if (!files.empty()) move_carousel(files, true);
        if (s.chosen != before) bring_into_view(s.chosen);
    }
    if (s.first_frame) bring_place_into_view(open, file_type);
    s.first_frame = 0;
    draw_tree(window, open, open ? std::string() : save_target_folder(file_type), files);
    scroll_list();
    strip_root(s.selection);

    if (open) {
        BTN_frame2(16, 440, 412, 550, 320, "", 1);
        BTN_frame2(19, 450, 422, 530, 290, "", 1);
        if (!files.empty()) draw_carousel(files, file_type);
        if (file_type == ftype_aircraft && !s.chosen.empty()) livery_list(s.chosen, slot);
    }
    return answer_buttons(open, file_type, type, path);
}

int opensave_modal(int window, int file_type, std::string& path, int slot)
{
    if (window != open_window && window != save_window && window != 1531)
        alert_box(0, "Bad win_enum  arg to opensave_modal!", "", "", "", 3, "ioui", __LINE__);
    if (file_type < 0 || file_type > 17)
        alert_box(0, "Bad file_type arg to opensave_modal!", "", "", "", 3, "ioui", __LINE__);
    // The embedded form (1531) is opened by nothing: it is the Open dialog.
    if (window == 1531) window = open_window;

    // Without a frame loop to run in (opensave_frame_hook unset) the dialog
    // cannot run: it ends as cancelled.
    if (!opensave_frame_hook) return 0;

    // The dialog works on its own copy: a cancelled dialog leaves the
    // caller's path as it was, and the livery as it was.
    std::string work = path;
    int* livery = opensave_livery_hook ? opensave_livery_hook(slot) : nullptr;
    const int livery_before = livery ? *livery : 0;

    opensave_setup(window, file_type, &work);
    // A caller may open the dialog from inside a clipped list (a row's
    // browse button) or a frame that promised to cover a rectangle: the
    // dialog's frames draw the whole window, and the caller's clipping and
    // view come back with the caller's window.
    OGL_nested_frame nested;
    modal_screen_scope modal;
    switch_to(window);
    int result = 0;
    while (window_record.win_enum == window) {
        // A close request or a termination signal ends the dialog as cancelled.
        if (modal_screen_must_end()) {
            switch_to(S().return_window);
            break;
        }
        const int r = opensave_dialog_frame(window, file_type, &work, slot);
        if (r == 1) {
            path = work;
            result = 1;
            break;
        }
        if (r == 0) break;
        // The frame loop draws no tooltips over its modal screens: the
        // dialog draws its own, a shortened name shown whole under the mouse.
        if (opensave_hover_help_hook) opensave_hover_help_hook(window);
        opensave_frame_hook();
    }
    if (!result && livery) *livery = livery_before;
    return result;
}

int opensave_save_modal(int file_type, std::string& path, int (*dialog)(int window, std::string& path),
                        const own_file_record* own)
{
    const std::string extension = opensave_file_types[std::clamp(file_type, 0, 17)].extension;
    std::string chosen = path;
    for (;;) {
        const int confirmed = dialog ? dialog(save_window, chosen) : opensave_modal(save_window, file_type, chosen, 0);
        if (!confirmed) return 0;
        // The name as it will be written, looked up in the folder chosen.
        chosen = with_saved_extension(chosen, extension);
        const save_target_kind at = save_target_at(chosen);
        if (at == save_at_none) break;
        // A folder (or a pipe, a device) has the name: nothing is written,
        // the user is told why, and the dialog comes back with the folder
        // and name chosen.
        if (at == save_at_folder || at == save_at_other) {
            const std::string why = save_target_refusal(chosen);
            log_printf(2, "FILE", "Not saved, %s: %s", why.c_str(), chosen.c_str());
            alert_box(alert_return_here(), translate("I cannot save under this name!").c_str(), chosen.c_str(),
                      translate(why).c_str(), translate("Nothing was written: choose another name.").c_str(), 1,
                      "ioui", __LINE__);
            if (modal_screen_must_end()) return 0;
            continue;
        }
        // The document's own file changed on the disk since it was read or
        // written here: its writer asks the one question about that file.
        // Its name leading into a folder it was not read from is another
        // file's name: asked about here as any file chosen.
        if (own && own->changed_on_disk(chosen) && !own->folder_moved(chosen)) break;
        // A file or a link (whether it leads anywhere or not) is replaced
        // only when the user says so.
        if (!opensave_replace_question_hook || opensave_replace_question_hook(chosen)) break;
        log_printf(2, "FILE", "Not saved, the user keeps what is already there: %s", chosen.c_str());
    }
    path = chosen;
    return 1;
}
