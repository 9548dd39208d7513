// The yardstick of scripts/bench_startup: the least a program does to put a
// first OpenGL frame on the screen.  It opens a 1024 x 768 window with an
// OpenGL context, clears it, swaps once, writes the monotonic clock in
// microseconds to the file named by its first argument and ends.  It is not
// part of the program and talks to SDL2 directly on purpose.
#include <GL/gl.h>
#include <SDL.h>

#include <chrono>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc < 2 || SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1024, 768,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);

    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::ofstream(argv[1], std::ios::binary | std::ios::trunc)
        << std::chrono::duration_cast<std::chrono::microseconds>(now).count() << "\n";

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
