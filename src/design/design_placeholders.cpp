// Services of the design windows that are not built yet: each draws nothing
// and logs once that it is not available.
#include "base/log.h"
#include "design/body_editor.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/design_update.h"
#include "design/main_view.h"

// The body editor's share is built; the other views' shares are not.
void design_view_state_reset()
{
    body_editor_view_reset();
    placeholder_note("design_view_state");
}

