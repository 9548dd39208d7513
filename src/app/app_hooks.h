// The hooks through which lower layers reach the application and the
// subsystems above them.  Each lower layer declares its hooks in its own
// header with a safe default; app_install_hooks sets every one of them.
#pragma once

// Sets every hook; the first step of start-up (hl_init), and of the test
// programs.  Calling it again changes nothing.
void app_install_hooks();
