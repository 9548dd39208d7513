// One instrument (or group of instruments) of the aircraft's 2-D or 3-D
// panel, and the read-only tables of the 912 instrument types.
//
// The aircraft record keeps the instruments of both panels in one vector,
// the 2-D panel's slots first; a slot whose type is -1 is free.  A record
// is a plain value: copying it copies every field, the two strings too.
#pragma once

#include <cstdint>
#include <string>

class text_reader;

constexpr int inst_type_count = 912;
constexpr int inst_type_group = 889;    // "ins_group"
constexpr int inst_type_trigger = 795;  // "gen_trigger": stores a command instead of a dataref
constexpr int inst_name_len = 150;      // the six name fields, terminating zero included
constexpr int inst_short_name_len = 20;
constexpr int inst_max_key_frames = 10;

// Bits of pnl_inst::flags.
enum {
    inst_flag_locked = 1,
    inst_flag_hide = 2,
    inst_flag_chained = 4,
    inst_flag_group_open = 8,
    inst_flag_kf_wrap_bottom = 16,
    inst_flag_kf_wrap_top = 32,
};
constexpr uint8_t inst_side_copilot = 2;  // the bit of side_flags that marks a copilot's instrument

struct pnl_inst {
    char image[inst_name_len] = {};
    char show_less_dataref[inst_name_len] = {};
    char show_equal_dataref[inst_name_len] = {};
    char show_greater_dataref[inst_name_len] = {};
    char dataref[inst_name_len] = {};
    char command[inst_name_len] = {};
    float show_less_value = 0;
    float show_equal_value = 0;
    float show_greater_value = 0;
    int32_t light_mode = 0;
    int32_t bus_src = 0;
    int32_t digits = 3;  // gen_text: the horizontal text offset
    int32_t decimals = 0;
    int32_t dataref_index = -1;
    int32_t show_less_index = -1;
    float click_radius = 10;
    int32_t show_equal_index = -1;
    int32_t show_greater_index = -1;
    float step1 = 1;
    float step2 = 1;
    float lo_yellow = 0;
    float lo_red = 0;
    float hi_yellow = 0;
    float hi_red = 0;
    int32_t type = -1;
    float size = 1;
    float pos_x = 0;
    float pos_y = 0;
    uint8_t side_flags = 0;
    uint8_t flags = 0;
    uint16_t parent = 0;  // slot of the enclosing group plus one, 0 at the top level
    // The drawn rectangle, derived while the panel is drawn; never stored.
    float bounds_left = 0;
    float bounds_bottom = 0;
    float bounds_right = 0;
    float bounds_top = 0;
    int32_t radio_type = 0;
    int32_t has_detents = 0;
    int32_t is_vertical = 0;
    int32_t rotary_type = 0;
    int32_t deflect_src = 0;
    int32_t wrap = 0;
    int32_t led_rows = 0;
    int32_t map_layers = 0;
    int32_t key_frame_count = 0;
    float key_frame_input[inst_max_key_frames] = {};
    float key_frame_output[inst_max_key_frames] = {};
    float key_frame_curve[inst_max_key_frames] = {};
    char name[inst_short_name_len] = {};
    // dx, dy of the bottom-left, top-left, bottom-right and top-right corners.
    float corner_offsets[8] = {};
    int32_t is_draggable = 0;
    float offset = 0;  // gen_text: the vertical text offset
    int32_t clip = 0;
    int32_t light_rheostat = 0;
    float deflect_pix = 0;
    int32_t period_width = 0;
    int32_t map_orientation = 0;
    int32_t cursor = 0;
    int32_t click_dx = 0;
    int32_t click_dy = 0;
    float click_radius_dy = 0;
    float needle_offset_x = 0;
    float needle_offset_y = 0;
    std::string comment;
    std::string tooltip;
};

// A fresh record: everything zero or empty, click radius 10, 3 digits,
// both steps 1, size 1, type -1 and the four dataref indices -1.
void pnl_inst_init(pnl_inst& inst);

// True for the generic types, drawn from their key frames and parameters.
bool is_generic_inst_type(int type);

// Cuts text at its first "[" and returns the number after it in index
// (-1 when there is no "[").
void inst_split_index(char* text, int32_t* index);
// The four dataref names in split form (bare name plus index field).
void inst_split_indices(pnl_inst& inst);
// The four dataref names in joined form (a "[n]" suffix, index fields -1).
// An index whose suffix would not fit into its name field stays apart.
void inst_join_indices(pnl_inst& inst);

// Whether an instrument slot belongs to panel 0 (2-D) or 1 (3-D), for a
// given 2-D slot count and slot total (the edited aircraft's form is in
// acf/acf_struct.h).
bool inst_in_panel(int slot, int panel, int panel_2d_count, int slot_count);

// The tables by type number 0 to 911.
extern const char* const inst_type_names[inst_type_count];
extern const char* const inst_type_images[inst_type_count];

// The short name of a type; "" for a number outside 0 to 911.
std::string inst_type_name(int type);
// The type of a short name, -1 when no type has it.
int inst_type_from_word(const std::string& word);
// The type of the instrument line at the reader's cursor: the short name
// followed by a space or tab, the cursor left behind it.  -1, with the
// cursor on the first character that is not a blank, when no type matches.
int inst_type_from_name(text_reader& reader);
