// The edited aircraft's panels as the panel editor holds them.
#pragma once

#include "acf/inst_images.h"  // reload_panel_textures, load_panel_background

void pnl_compact_slots();
// The whole per-frame screen of the panel editor windows 602 (2-D panel)
// and 603 (3-D panel); it reads the current window id itself.
void draw_panel_editor();
