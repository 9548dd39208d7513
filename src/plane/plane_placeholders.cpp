// Services of the aircraft geometry and preview that are not built yet:
// each logs once that it is not available.
#include "base/log.h"
#include "plane/obj8_export.h"
#include "plane/part.h"
#include "plane/preview.h"
#include "plane/show_hide.h"

void preview_show_cockpit_and_lights() { placeholder_note("preview_hidden_flags"); }
// Nothing can hide the cockpit object until the show/hide tree exists.
bool preview_cockpit_hidden()
{
    placeholder_note("preview_hidden_flags");
    return false;
}
// Until the tree exists nothing is hidden in it.
bool show_hide_spot_hidden(int)
{
    placeholder_note("preview_hidden_flags");
    return false;
}
