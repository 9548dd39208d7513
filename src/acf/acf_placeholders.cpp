// Services of the aircraft layer that are not built yet: each logs once
// that it is not available.
#include "acf/wepn.h"
#include "base/log.h"

void wepn_place(int, int) { placeholder_note("Weapon drawing"); }
void wepn_draw(int, int, int, int, int) { placeholder_note("Weapon drawing"); }
