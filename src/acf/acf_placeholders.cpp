// Services of the aircraft layer that are not built yet: each logs once
// that it is not available.
#include "base/log.h"

