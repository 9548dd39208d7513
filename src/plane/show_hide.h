// The preview's show/hide tree: which markers and parts the preview shows.
#pragma once

// Whether the marker of interior spot light i (0..2) is hidden in the tree.
bool show_hide_spot_hidden(int i);
