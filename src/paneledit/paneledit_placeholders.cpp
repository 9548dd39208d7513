// Services of the panel editor that are not built yet: each logs once that
// it is not available.
#include "base/log.h"
#include "paneledit/pnl_document.h"

