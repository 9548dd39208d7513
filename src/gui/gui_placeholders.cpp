// Services of the interface toolkit that are not built yet: each draws
// nothing and logs once that it is not available.
#include "base/log.h"
#include "gui/keys_window.h"

void draw_keys_window(int) { placeholder_note("The Keys window"); }
