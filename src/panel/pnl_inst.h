// One instrument (or group) of the aircraft's instrument panels.  The
// aircraft record keeps all of them, both panels, in one vector.
#pragma once

#include <cstdint>
#include <string>

struct pnl_inst {
    char image[150];
    char show_less_dataref[150];
    char show_equal_dataref[150];
    char show_greater_dataref[150];
    char dataref[150];
    char command[150];
    float show_less_value;
    float show_equal_value;
    float show_greater_value;
    int32_t light_mode;
    int32_t bus_src;
    int32_t digits;
    int32_t decimals;
    int32_t dataref_index;
    int32_t show_less_index;
    float click_radius;
    int32_t show_equal_index;
    int32_t show_greater_index;
    float step1;
    float step2;
    float lo_yellow;
    float lo_red;
    float hi_yellow;
    float hi_red;
    int32_t type;  // 0..911; 889 a group; -1 a free slot
    float size;
    float pos_x;
    float pos_y;
    uint8_t side_flags;
    uint8_t flags;
    uint16_t parent;
    float bounds_left;
    float bounds_bottom;
    float bounds_right;
    float bounds_top;
    int32_t radio_type;
    int32_t has_detents;
    int32_t is_vertical;
    int32_t rotary_type;
    int32_t deflect_src;
    int32_t wrap;
    int32_t led_rows;
    int32_t map_layers;
    int32_t key_frame_count;
    float key_frame_input[10];
    float key_frame_output[10];
    float key_frame_curve[10];
    char name[20];
    float corner_offsets[8];
    int32_t is_draggable;
    float offset;
    int32_t clip;
    int32_t light_rheostat;
    float deflect_pix;
    int32_t period_width;
    int32_t map_orientation;
    int32_t cursor;
    int32_t click_dx;
    int32_t click_dy;
    float click_radius_dy;
    float needle_offset_x;
    float needle_offset_y;
    std::string comment;
    std::string tooltip;
};

// A fresh record: every field zero and every text empty, then click radius
// 10, digits 3, both steps 1, size 1, type and the four index fields -1.
void pnl_inst_init(pnl_inst& inst);
