// The edited aircraft's panels as the panel editor holds them.
#pragma once

#include "acf/inst_images.h"  // reload_panel_textures, load_panel_background

void pnl_compact_slots();
