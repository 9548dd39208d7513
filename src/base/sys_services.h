// Small services called by name: text on the clipboard, the monitors and
// their display modes, the planet constants, developer actions, stopwatches
// and the registry of named tunables and counters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---------------------------------------------------------------- clipboard
// Format numbers index clipboard_formats; number 0 is "text".
struct clipboard_formats_t {
    std::vector<int> codes;
    std::vector<std::string> names;
};
extern clipboard_formats_t clipboard_formats;
constexpr int clipboard_code_text = 1;  // the system's code of plain text

void clipboard_init_formats();
bool clipboard_get_text(std::string& text);
bool clipboard_set_text(const std::string& text);
// Size in bytes of the clipboard's data in format n (0 when there is none).
int clipboard_size(int n);
// Copies exactly size bytes of format n; false when the data has another size.
bool clipboard_read(int n, int size, void* buffer);
// Puts count items on the clipboard; true only when every item was set.
bool clipboard_write(int count, const int* formats, const int* sizes, const void* const* data);

// ---------------------------------------------------------------- monitors
struct monitor_info_t {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::string device;
};
// Fills info for monitor n and returns its device name ("" when there is no such monitor).
std::string monitor_info(int n, monitor_info_t* info);
// Each output may be null.  False when the monitor's mode is unknown.
bool display_get_mode(int n, int* left, int* top, int* width, int* height, int* bits, int* refresh);
bool display_set_mode(int n, int width, int height, int bits, int refresh);
void display_restore_mode(int n);

// ---------------------------------------------------------------- planet
struct geoid_t {
    int planet = 0;
    float mu = 0.0f;           // gravitational parameter, m^3/s^2
    double radius = 0.0;       // metres
    float deg_scale = 0.0f;    // radius x 60 / 6378145 (60 for Earth)
    float mtr_per_deg = 0.0f;  // deg_scale x 1852
    float deg_per_mtr = 0.0f;
};
extern geoid_t geoid;
extern int geoid_current_planet;  // -1 until a planet is set
void geoid_set_planet(int index);
void geoid_reload_cmd();

// ---------------------------------------------------------------- developer actions
class dev_action {
public:
    dev_action(const char* label, void (*callback)());
    dev_action* next;
    void (*callback)();
    const char* label;
    int sequence;
};
extern dev_action* dev_action_list;  // newest first
extern int dev_actions_are_live;
void dev_actions_live();

// ---------------------------------------------------------------- stopwatches
struct stopwatch {
    float total = 0.0f;  // seconds
    float last = 0.0f;   // seconds of the last start-stop span
    int64_t start = 0;   // microseconds of usec_clock
};
void stopwatch_start(stopwatch* sw);
void stopwatch_stop(stopwatch* sw);

// ---------------------------------------------------------------- named tunables and counters
// A binding of an existing variable (exactly one of the pointers is set) or
// a counter that holds its own value; its owner reads and writes the value
// directly.
class stat_var {
public:
    stat_var(int* variable, const char* name, int kind);
    stat_var(float* variable, const char* name, int kind);
    // A counter with its initial value.
    stat_var(const char* name, int kind, float initial);

    float value = 0.0f;
    int kind = 0;
    stat_var* next = nullptr;
    int* int_ptr = nullptr;
    float* float_ptr = nullptr;
    const char* name = "";
};
void stat_bind_int(stat_var* var, int* variable, const char* name, int kind);
void stat_bind_float(stat_var* var, float* variable, const char* name, int kind);
void stat_counter(stat_var* var, const char* name, int kind, float initial);
void stat_registry_live();
bool stat_registry_is_live();
// The records of one kind in the live registry, in the order they were added.
std::vector<stat_var*> stat_registry_kind(int kind);
// The records still waiting in the static list, newest first.
std::vector<stat_var*> stat_registry_pending();
