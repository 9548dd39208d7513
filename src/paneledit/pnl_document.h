// The edited aircraft's panels as the panel editor holds them.
#pragma once

void reload_panel_textures();
void pnl_compact_slots();
// Loads the panel background image of the edited aircraft.
void load_panel_background();
// The whole per-frame screen of the panel editor windows 602 (2-D panel)
// and 603 (3-D panel); it reads the current window id itself.
void draw_panel_editor();
