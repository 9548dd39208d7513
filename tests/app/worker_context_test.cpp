#include <GL/gl.h>

#include "app/gl_window.h"
#include "base/log.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "base/threads.h"
#include "support/test_support.h"

namespace {
struct worker_result {
    GLuint texture = 0;
    bool had_context = false;
};

// Runs on the new thread, in its loader context: makes a 2x2 texture of one
// colour.
int make_texture(void* arg)
{
    worker_result* r = static_cast<worker_result*>(arg);
    r->had_context = plat::gl_current_context() != nullptr;
    if (!r->had_context) return 1;
    unsigned char pixels[16];
    for (int i = 0; i < 4; ++i) {
        pixels[i * 4 + 0] = 30;
        pixels[i * 4 + 1] = 220;
        pixels[i * 4 + 2] = 90;
        pixels[i * 4 + 3] = 255;
    }
    glGenTextures(1, &r->texture);
    glBindTexture(GL_TEXTURE_2D, r->texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glFinish();
    return 0;
}
}  // namespace

class WorkerContextTest : public gl_test {
protected:
    void SetUp() override
    {
        gl_test::SetUp();
        log_stream.open(dir.path() + "Log.txt", std::ios::binary | std::ios::trunc);
        gl_windows.windows[0] = window;
        gl_windows.contexts[0] = context;
        gl_windows.depth_bits = 24;  // the format of the fixture's window
        gl_windows.pixel_format = 0;
        OGL_caps.threaded_avail = 1;
    }
    void TearDown() override
    {
        gl_windows.windows[0] = nullptr;
        gl_windows.contexts[0] = nullptr;
        log_stream.close();
        gl_test::TearDown();
    }
    temp_folder dir;
};

// A texture made on a worker's loader context is drawn by the main context.
TEST_F(WorkerContextTest, TextureMadeOnWorkerIsVisibleOnMainContext)
{
    worker_result result;
    plat::thread_handle h = nullptr, done = nullptr;
    uint32_t id = 0;
    spawn_thread(make_texture, &result, &h, &id, &done, true);
    // The main context is current here again as soon as the thread started.
    EXPECT_EQ(plat::gl_current_context(), context);
    EXPECT_EQ(thread_join(&h, &done), 0);
    ASSERT_TRUE(result.had_context) << read_file(dir.path() + "Log.txt");
    EXPECT_EQ(OGL_caps.threaded_avail, 1);
    ASSERT_NE(result.texture, 0u);
    EXPECT_TRUE(glIsTexture(result.texture));

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, result.texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(64, 64);
    glTexCoord2f(1, 0);
    glVertex2f(192, 64);
    glTexCoord2f(1, 1);
    glVertex2f(192, 192);
    glTexCoord2f(0, 1);
    glVertex2f(64, 192);
    glEnd();
    glFinish();
    glDisable(GL_TEXTURE_2D);
    unsigned char inside[4], outside[4];
    read_pixel(128, 128, inside);
    read_pixel(10, 10, outside);
    EXPECT_EQ(inside[0], 30);
    EXPECT_EQ(inside[1], 220);
    EXPECT_EQ(inside[2], 90);
    EXPECT_EQ(outside[1], 0);
    glDeleteTextures(1, &result.texture);
}

// Without a main context the thread runs without OpenGL, and threaded
// OpenGL is switched off so no further loader contexts are tried.
TEST_F(WorkerContextTest, NoMainContextStartsTheThreadWithoutOpenGl)
{
    gl_windows.contexts[0] = nullptr;
    worker_result result;
    plat::thread_handle h = nullptr, done = nullptr;
    uint32_t id = 0;
    spawn_thread(make_texture, &result, &h, &id, &done, true);
    EXPECT_EQ(thread_join(&h, &done), 1);
    EXPECT_FALSE(result.had_context);
    EXPECT_EQ(OGL_caps.threaded_avail, 0);
}
