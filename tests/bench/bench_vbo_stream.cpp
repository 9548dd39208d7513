// Benchmark of the streaming vertex buffers: 100 000 vertices of 14 floats
// (position, normal, colour, two coordinate pairs, as the light billboards
// are written) streamed through a dynamic-buffer stream every frame for 200
// frames in a window on the display, drawn as quads.  Prints the mean frame
// time and the chunks allocated after the first frame (a steady frame
// allocates none).
#include <GL/gl.h>

#include <cstdio>

#include "base/cmdline.h"
#include "ogl/OGL_extensions.h"
#include "ogl/vbo_stream.h"
#include "platform/plat.h"

int main()
{
    const int vertices = 100000, frames = 200;
    if (!plat::video_init()) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    plat::window_params p;
    p.title = "vbo_stream bench";
    p.width = 512;
    p.height = 512;
    plat::window_id window = plat::window_create(p);
    plat::gl_context context = window ? plat::gl_create_context(window, nullptr) : nullptr;
    if (!context || !plat::gl_make_current(window, context)) {
        std::fprintf(stderr, "no OpenGL context\n");
        return 1;
    }
    plat::gl_set_swap_interval(0);
    OGL_caps_init();
    glViewport(0, 0, p.width, p.height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnableClientState(GL_VERTEX_ARRAY);

    vbo_stream stream;
    vbo_stream_init(&stream, 14, 4096, vbo_dynamic);
    stream.position_offset = 0;
    stream.normal_offset = 3;
    stream.colour_offset = 6;
    stream.tex0_offset = 10;
    stream.tex1_offset = 12;

    int64_t total = 0;
    int allocated_after_first = 0;
    for (int frame = 0; frame < frames; ++frame) {
        int64_t start = plat::usec_clock();
        int chunks_before = vbo_stream_chunks_allocated;
        vbo_stream_reset(&stream);
        for (int i = 0; i < vertices; ++i) {
            float* v = vbo_stream_append(&stream);
            float x = static_cast<float>(i % 400) / 400.0f, y = static_cast<float>(i / 400) / 250.0f;
            float corner = static_cast<float>(i & 3);
            v[0] = x + (corner == 1 || corner == 2 ? 0.002f : 0.0f);
            v[1] = y + (corner >= 2 ? 0.002f : 0.0f);
            v[2] = 0;
            v[3] = 0, v[4] = 0, v[5] = 1;
            v[6] = x, v[7] = y, v[8] = 0.5f, v[9] = 1;
            v[10] = v[12] = corner * 0.25f;
            v[11] = v[13] = 0;
        }
        glClear(GL_COLOR_BUFFER_BIT);
        vbo_stream_draw(&stream, GL_QUADS);
        plat::gl_swap(window);
        glFinish();
        total += plat::usec_clock() - start;
        if (frame > 0) allocated_after_first += vbo_stream_chunks_allocated - chunks_before;
    }
    vbo_stream_free(&stream);
    std::printf("vbo_stream: %d vertices of 14 floats a frame, %d frames: mean frame %.3f ms\n", vertices, frames,
                static_cast<double>(total) / frames / 1000.0);
    std::printf("chunks allocated after the first frame: %d\n", allocated_after_first);
    plat::gl_delete_context(context);
    plat::window_destroy(window);
    return 0;
}
