// Services of the panel editor that are not built yet: each logs once that
// it is not available.
#include "base/log.h"
#include "paneledit/pnl_canvas.h"
#include "paneledit/pnl_document.h"

void draw_panel_editor() { placeholder_note("The panel editor"); }

void pnl_canvas_scroll_by(float, float) { placeholder_note("The panel canvas"); }
void pnl_canvas_zoom_step(int) { placeholder_note("The panel canvas"); }
void pnl_canvas_set_drag_panel(int) { placeholder_note("The panel canvas"); }
