// A stand-in for the program in end-to-end tests of the alert screen: it
// starts like the program (hl_init), raises one alert from its command
// line, prints "alert returned" when the alert comes back, and shuts down.
// Usage: alert_probe <kind> <line 1> <line 2> <line 3> <line 4> [options]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/alert.h"
#include "app/main_loop.h"
#include "app/startup.h"

int main(int argc, char** argv)
{
    if (argc < 6) return 2;
    std::string options;
    for (int i = 6; i < argc; ++i) options += std::string(options.empty() ? "" : " ") + argv[i];
    const char* args[1] = {options.c_str()};
    hl_init(1, args);
    // One frame first, as the program's loop would run before any alert.
    main_loop_step();
    alert_box(0, argv[2], argv[3], argv[4], argv[5], std::atoi(argv[1]), "alert_probe.cpp", 7);
    std::printf("alert returned\n");
    std::fflush(stdout);
    hl_exit(1);
    return 0;
}
