/*
 * Wraps the platform layer's clipboard, monitor and clock calls, and keeps the planet constants
 * and two registries that static objects fill. Clipboard text travels as a NUL-terminated block
 * through the calls that take a format number. dev_action and stat_var objects enter themselves in
 * linked lists as they are constructed; stat_registry_live moves the waiting stat_vars into a map
 * by kind, and later registrations go there directly. geoid holds zeros until geoid_set_planet has
 * run.
 */
#include "base/sys_services.h"

#include <cstring>
#include <map>

#include "base/alert.h"
#include "platform/plat.h"

// ---------------------------------------------------------------- clipboard
clipboard_formats_t clipboard_formats;

void clipboard_init_formats()
{
    // Codes and names are parallel lists; filling them twice would give "text" a second number.
    if (!clipboard_formats.codes.empty()) return;
    clipboard_formats.codes.push_back(clipboard_code_text);
    clipboard_formats.names.push_back("text");
}

namespace {
bool format_is_text(int n)
{
    return n >= 0 && n < static_cast<int>(clipboard_formats.codes.size()) &&
           clipboard_formats.codes[n] == clipboard_code_text;
}
}  // namespace

int clipboard_size(int n)
{
    // The system clipboard holds text only; its data block is the text with
    // its terminating NUL.
    std::string text;
    if (!format_is_text(n) || !plat::clipboard_get(&text)) return 0;
    return static_cast<int>(text.size() + 1);
}

bool clipboard_read(int n, int size, void* buffer)
{
    std::string text;
    if (!format_is_text(n) || !plat::clipboard_get(&text)) return false;
    // The size must be the one clipboard_size gave. If the clipboard changed in between to text of
    // another length, the read fails instead of cutting or overrunning.
    if (static_cast<size_t>(size) != text.size() + 1 || !buffer) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

bool clipboard_write(int count, const int* formats, const int* sizes, const void* const* data)
{
    // Items are set one after the other, so a false result can leave earlier ones on the
    // clipboard. An item of size 0 sets an empty text without reading its data pointer.
    for (int i = 0; i < count; ++i) {
        if (!format_is_text(formats[i]) || sizes[i] < 0) return false;
        const char* bytes = static_cast<const char*>(data[i]);
        // The text ends at its terminator, or at the end of the item.
        size_t len = sizes[i] ? strnlen(bytes, static_cast<size_t>(sizes[i])) : 0;
        if (!plat::clipboard_set(std::string(bytes, len))) return false;
    }
    return true;
}

bool clipboard_get_text(std::string& text)
{
    if (clipboard_formats.codes.empty()) clipboard_init_formats();
    int size = clipboard_size(0);
    if (size <= 0) return false;
    std::string buffer(static_cast<size_t>(size), '\0');
    if (!clipboard_read(0, size, &buffer[0])) return false;
    // Drops the terminator that clipboard_size counted: "abc" arrives as 4 bytes and leaves 3. On
    // failure the caller's text is unchanged.
    text.assign(buffer.data(), static_cast<size_t>(size - 1));
    return true;
}

bool clipboard_set_text(const std::string& text)
{
    if (clipboard_formats.codes.empty()) clipboard_init_formats();
    int format = 0;
    // The size covers the whole string, but clipboard_write stops at the first NUL, so text with a
    // NUL inside is cut there.
    int size = static_cast<int>(text.size() + 1);
    const void* data = text.c_str();
    return clipboard_write(1, &format, &size, &data);
}

// ---------------------------------------------------------------- monitors
std::string monitor_info(int n, monitor_info_t* info)
{
    monitor_info_t m;
    plat::display_mode mode;
    if (n < 0 || n >= plat::monitor_count() || !plat::monitor_mode(n, &mode)) {
        // An unknown monitor overwrites info with zeros and an empty name, so no old values
        // remain.
        if (info) *info = m;
        return "";
    }
    m.left = mode.left;
    m.top = mode.top;
    // Right and bottom lie one past the last pixel: left 1920 and width 1280 give right 3200.
    m.right = mode.left + mode.width;
    m.bottom = mode.top + mode.height;
    m.device = plat::monitor_name(n);
    if (info) *info = m;
    return m.device;
}

bool display_get_mode(int n, int* left, int* top, int* width, int* height, int* bits, int* refresh)
{
    plat::display_mode mode;
    // The refresh rate is not tested, so it can be 0 in a successful answer. On failure the
    // outputs are not touched.
    if (!plat::monitor_mode(n, &mode) || mode.width <= 0 || mode.height <= 0 || mode.bits <= 0) return false;
    if (left) *left = mode.left;
    if (top) *top = mode.top;
    if (width) *width = mode.width;
    if (height) *height = mode.height;
    if (bits) *bits = mode.bits;
    if (refresh) *refresh = mode.refresh;
    return true;
}

bool display_set_mode(int n, int width, int height, int bits, int refresh)
{
    std::vector<plat::display_mode> modes;
    if (!plat::monitor_modes(n, &modes)) return false;
    for (auto& m : modes) {
        // All four values must match exactly; no nearest mode is chosen. When the platform refuses
        // a match, the search goes on to any further equal entry.
        if (m.width != width || m.height != height || m.bits != bits || m.refresh != refresh) continue;
        if (plat::monitor_set_mode(n, m)) return true;
    }
    return false;
}

void display_restore_mode(int n) { plat::monitor_restore_mode(n); }

// ---------------------------------------------------------------- planet
geoid_t geoid;
int geoid_current_planet = -1;

namespace {
dev_action reload_geoid("Reload geoid", geoid_reload_cmd);
stat_var extended_dsfs("geoid/extended_dsfs", 5, 0.0f);
stat_var override_vis_limit("geoid/override_vis_limit", 5, 0.0f);
}  // namespace

void geoid_set_planet(int index)
{
    if (index != 0 && index != 1) {
        alert_box(0, "What planet is this?", "", "", "", 3, "UTL_geoid", 207);
        return;
    }
    geoid.planet = index;
    if (index == geoid_current_planet) return;
    geoid_current_planet = index;
    if (index == 0) {
        geoid.radius = 6378145.0;
        geoid.mu = 398601184346112.0f;
    } else {
        geoid.radius = 3396200.0;
        geoid.mu = 42844999909376.0f;
    }
    // Index 0 gives a scale of 60 and 60 x 1852 = 111120 metres per degree; index 1 gives about
    // 31.95 and 59169. deg_per_mtr is the inverse, so this order of the three lines matters.
    geoid.deg_scale = static_cast<float>(geoid.radius * 60.0 / 6378145.0);
    geoid.mtr_per_deg = geoid.deg_scale * 1852.0f;
    geoid.deg_per_mtr = 1.0f / geoid.mtr_per_deg;
}

void geoid_reload_cmd() { geoid_set_planet(0); }

// ---------------------------------------------------------------- developer actions
// Plain pointers and ints are set before any constructor runs, so actions
// registered by other units' static objects always find the list ready.
dev_action* dev_action_list = nullptr;
int dev_actions_are_live = 0;
namespace {
int g_next_action = 0;
}

dev_action::dev_action(const char* l, void (*cb)()) : next(dev_action_list), callback(cb), label(l)
{
    // The list runs newest first, and sequence keeps the order of construction. Nothing unlinks an
    // action, so it must live as long as the list is used; the label is kept as a pointer, not
    // copied.
    sequence = g_next_action++;
    dev_action_list = this;
}

void dev_actions_live() { dev_actions_are_live = 1; }

// ---------------------------------------------------------------- stopwatches
void stopwatch_start(stopwatch* sw) { sw->start = plat::usec_clock(); }

void stopwatch_stop(stopwatch* sw)
{
    int64_t now = plat::usec_clock();
    // Microseconds to seconds: 2500000 becomes 2.5. The difference passes through 32 bits, so a
    // span must stay below about 2147 seconds.
    sw->last = static_cast<float>(static_cast<int32_t>(now - sw->start)) / 1e6f;
    sw->total += sw->last;
    // The next span begins here, so repeated stops without a start measure laps and total has no
    // gaps.
    sw->start = now;
}

// ---------------------------------------------------------------- named tunables and counters
namespace {
// Both variables have constant initial values, so they are ready before any stat_var constructor
// runs, in whatever order the units start.
stat_var* g_stat_static_list = nullptr;  // newest first, until the registry is live
int g_stat_live = 0;

std::map<int, std::vector<stat_var*>>& stat_map()
{
    // Built on first use, so it does not depend on the order of static construction.
    static std::map<int, std::vector<stat_var*>> m;
    return m;
}

void stat_register(stat_var* var)
{
    if (g_stat_live) {
        stat_map()[var->kind].push_back(var);
    } else {
        // A record may be registered once only: entering the list's head again would make it point
        // to itself, and a walk would never end.
        var->next = g_stat_static_list;
        g_stat_static_list = var;
    }
}
}  // namespace

void stat_bind_int(stat_var* var, int* variable, const char* name, int kind)
{
    var->int_ptr = variable;
    var->float_ptr = nullptr;
    var->name = name;
    var->kind = kind;
    stat_register(var);
}

void stat_bind_float(stat_var* var, float* variable, const char* name, int kind)
{
    var->int_ptr = nullptr;
    var->float_ptr = variable;
    var->name = name;
    var->kind = kind;
    stat_register(var);
}

void stat_counter(stat_var* var, const char* name, int kind, float initial)
{
    // A counter's value is its own float, so the float pointer is the one set.
    var->value = initial;
    var->int_ptr = nullptr;
    // This points into the record itself, so a copied stat_var would still lead to the original's
    // value.
    var->float_ptr = &var->value;
    var->name = name;
    var->kind = kind;
    stat_register(var);
}

stat_var::stat_var(int* variable, const char* n, int k) { stat_bind_int(this, variable, n, k); }
stat_var::stat_var(float* variable, const char* n, int k) { stat_bind_float(this, variable, n, k); }
stat_var::stat_var(const char* n, int k, float initial) { stat_counter(this, n, k, initial); }

void stat_registry_live()
{
    if (g_stat_live) return;
    // The walk goes newest first, so within a kind these records stand in reverse order of
    // registration, ahead of those added once the registry is live.
    for (stat_var* v = g_stat_static_list; v; v = v->next) stat_map()[v->kind].push_back(v);
    g_stat_static_list = nullptr;
    g_stat_live = 1;
}

bool stat_registry_is_live() { return g_stat_live != 0; }

std::vector<stat_var*> stat_registry_kind(int kind)
{
    // Uses find because operator[] would add an empty entry for an unknown kind. The caller gets a
    // copy of the list, but its pointers lead to the live records.
    auto it = stat_map().find(kind);
    return it == stat_map().end() ? std::vector<stat_var*>() : it->second;
}

std::vector<stat_var*> stat_registry_pending()
{
    std::vector<stat_var*> out;
    for (stat_var* v = g_stat_static_list; v; v = v->next) out.push_back(v);
    return out;
}
