// The edited aircraft's panels as the panel editor holds them.
#pragma once

void reload_panel_textures();
void pnl_compact_slots();
// Loads the panel background image of the edited aircraft.
void load_panel_background();
