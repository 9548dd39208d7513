// What the panel commands ask of the panel canvas: scrolling, zooming and
// the panel-drag mode.
#pragma once

void pnl_canvas_scroll_by(float dx, float dy);
void pnl_canvas_zoom_step(int notches);
void pnl_canvas_set_drag_panel(int on);
