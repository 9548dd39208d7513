// Services of the OpenGL layer that are not built yet: each logs once that
// it is not available.
#include "base/log.h"
#include "base/sys_services.h"

