// The yardstick of scripts/bench_startup and scripts/bench_frames: the least
// a program does to put OpenGL frames on the screen.  It talks to SDL2
// directly on purpose and is not part of the program.
//
//   bench_bare_window <stamp file>
//     opens a 1024 x 768 window with an OpenGL context, clears it, swaps
//     once, writes the monotonic clock in microseconds to the stamp file and
//     ends;
//   bench_bare_window --frames <warm-up> <frames> <report file>
//     runs a frame loop as the program's is built (wait at most 16 ms for an
//     event, clear, swap) for the warm-up frames, then times the frames that
//     follow and writes "<processor ms per frame> <frames per second>" to the
//     report file.
#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

int main(int argc, char** argv)
{
    const bool loop = argc >= 5 && std::strcmp(argv[1], "--frames") == 0;
    if ((!loop && argc < 2) || SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1024, 768,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    if (!loop) {
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::ofstream(argv[1], std::ios::binary | std::ios::trunc)
            << std::chrono::duration_cast<std::chrono::microseconds>(now).count() << "\n";
    } else {
        const int warm = std::max(0, std::atoi(argv[2]));
        const int frames = std::max(1, std::atoi(argv[3]));
        std::clock_t cpu0 = 0;
        auto wall0 = std::chrono::steady_clock::now();
        for (int i = 0; i < warm + frames; ++i) {
            if (i == warm) {
                cpu0 = std::clock();
                wall0 = std::chrono::steady_clock::now();
            }
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 16))
                while (SDL_PollEvent(&e)) {
                }
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(window);
        }
        const double cpu_ms = 1000.0 * static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
        const double wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        char line[128];
        std::snprintf(line, sizeof line, "%.3f %.3f\n", cpu_ms / frames, frames / wall_s);
        std::ofstream(argv[4], std::ios::binary | std::ios::trunc) << line;
    }

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
