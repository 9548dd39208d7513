// Services of the interface toolkit that are not built yet: each logs once
// that it is not available.
#include "base/log.h"
#include "gui/opensave.h"

int opensave_modal(int, int, std::string&, int)
{
    placeholder_note("The open and save dialog");
    return 0;
}
