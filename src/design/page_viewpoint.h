// The Viewpoint window (600) and the Instrument Limits window (601): the
// pages behind their tabs and the tables they draw from.
#pragma once

#include "gui/butn_controls.h"

struct acf_struct;

// Window 600, one routine per tab ("Default", "View", "Ext Lights", "Int
// Lights"); draw_viewpoint_window picks the one of window_tab[600].
void viewpoint_default_tab(acf_struct& acf);
void viewpoint_view_tab(acf_struct& acf);
void viewpoint_ext_lights_tab(acf_struct& acf);
void viewpoint_int_lights_tab(acf_struct& acf);

// Runs when the user picks a cockpit type (also the one already chosen):
// the panel background is chosen again for the new type.  Tests may point
// it elsewhere; it starts at load_panel_background.
extern void (*viewpoint_reload_panel_background)();

// The labels of the ten light kinds in _lite_type order, null-ended.
extern const char* const lite_type_names[11];

// The scrolling list of "Ext Lights": set up the first time the tab is
// drawn and kept for the rest of the run (with its scroll offset).
extern BTN_list ext_light_list;
extern bool ext_light_list_ready;

// Window 601: the instrument kinds whose scales can be overridden.
struct custom_limit_kind {
    const char* label;  // drawn without its leading "-"
    int digits, decimals;
};
constexpr int custom_limit_kind_count = 37;
extern const custom_limit_kind custom_limit_kinds[custom_limit_kind_count];
// The anchor of kind k: two columns of fifteen rows; kinds 30 and up start
// again at the top of the first column.
void custom_limit_anchor(int k, float* x, float* y);
