// A stand-in for the program in end-to-end tests of the shader alerts: it
// starts like the program (hl_init), runs one frame, binds the legacy shader
// as the weapon drawing does and prints "bound".  With "reload" it then
// waits for a line on its standard input, runs the developer action
// "Reload Pixel Shaders..." and prints "reloaded".  Then it shuts down.
// Usage: shader_probe bind|reload [options]
#include <cstdio>
#include <string>

#include "app/main_loop.h"
#include "app/startup.h"
#include "base/sys_services.h"
#include "ogl/OGL_shader.h"

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    std::string action = argv[1];
    std::string options;
    for (int i = 2; i < argc; ++i) options += std::string(options.empty() ? "" : " ") + argv[i];
    const char* args[1] = {options.c_str()};
    hl_init(1, args);
    main_loop_step();
    OGL_legacy_shader_bind(0, 1, 0, 3, 0, 0);
    std::printf("bound\n");
    std::fflush(stdout);
    if (action == "reload") {
        char line[16];
        if (!std::fgets(line, sizeof line, stdin)) return 3;
        main_loop_step();
        for (dev_action* a = dev_action_list; a; a = a->next)
            if (std::string(a->label) == "Reload Pixel Shaders...") a->callback();
        std::printf("reloaded\n");
        std::fflush(stdout);
    }
    hl_exit(1);
    return 0;
}
