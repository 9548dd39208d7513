// Services of the design windows that are not built yet: each logs once
// that it is not available.
#include "base/log.h"
#include "design/design_frame.h"
#include "design/design_update.h"

void draw_design_window() { placeholder_note("The design windows"); }
void design_view_state_reset() { placeholder_note("design_view_state"); }
int window_tab[1600] = {};
void draw_main_view(acf_struct&) { placeholder_note("The main view"); }
