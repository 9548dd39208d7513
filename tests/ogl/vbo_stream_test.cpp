// Streaming vertex buffers on a real context: chunking, drawing order,
// recycling, memory fallback, and the client-array and buffer caches.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "gl_calls.h"
#include "ogl_fixture.h"
#include "ogl/vbo_stream.h"

namespace {

// Fixture that puts the fixed-function state and the binding caches into a known condition and
// holds the one stream its tests share. SetUp does not set the stream up, so a test that draws has
// to call make_stream or vbo_stream_init first.
class vbo_stream_test : public ogl_test {
protected:
    void SetUp() override
    {
        ogl_test::SetUp();
        // The caches skip a call when they believe the state is already set, so what an earlier
        // test left in them must be forgotten before this one switches anything.
        xdl_reset_binding_caches();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width, 0, height, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glEnableClientState(GL_VERTEX_ARRAY);
    }
    void TearDown() override
    {
        vbo_stream_free(&stream);
        set_client_arrays(0, 0, 0);
        glDisableClientState(GL_VERTEX_ARRAY);
        ogl_test::TearDown();
    }
    // A stream of points: x, y, z, r, g, b, a.
    void make_stream(int mode, int per_chunk)
    {
        vbo_stream_init(&stream, 7, per_chunk, mode);
        stream.position_offset = 0;
        stream.colour_offset = 3;
    }
    void point(float x, float y, float r, float g, float b)
    {
        float* v = vbo_stream_append(&stream);
        // The added half puts the vertex on a pixel centre: point(10, 10) goes to (10.5, 10.5) and
        // fills pixel (10, 10), away from any rounding at a pixel edge.
        const float values[7] = {x + 0.5f, y + 0.5f, 0, r, g, b, 1};
        for (int i = 0; i < 7; ++i) v[i] = values[i];
    }
    // 4097 points: the first chunk's first point red at (10, 10), its other
    // points blue along the bottom row, the second chunk's only point green
    // at (10, 10) too.
    std::vector<unsigned char> draw_4097(int* draws)
    {
        make_stream(vbo_dynamic, 4096);
        point(10, 10, 1, 0, 0);
        // x runs from 20 to 219 on row 0, so no blue point touches (10, 10), and i = 10 gives x =
        // 30, the pixel the test probes for blue.
        for (int i = 1; i < 4096; ++i) point(static_cast<float>(i % 200 + 20), 0, 0, 0, 1);
        point(10, 10, 0, 1, 0);
        EXPECT_EQ(vbo_stream_count(&stream), 4097);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        gl_call_log log;
        vbo_stream_draw(&stream, GL_POINTS);
        *draws = log.count("glDrawArrays");
        std::vector<unsigned char> p(static_cast<size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    }
    static const unsigned char* at(const std::vector<unsigned char>& p, int x, int y)
    {
        return &p[(static_cast<size_t>(y) * width + x) * 4];
    }

    vbo_stream stream;
};

TEST_F(vbo_stream_test, one_vertex_past_a_chunk_draws_twice_the_newer_chunk_first)
{
    ASSERT_TRUE(OGL_caps.vbo_avail);
    int draws = 0;
    std::vector<unsigned char> buffers = draw_4097(&draws);
    EXPECT_EQ(draws, 2);
    // The older chunk is drawn last, so its red point covers the green one.
    EXPECT_EQ(at(buffers, 10, 10)[0], 255);
    EXPECT_EQ(at(buffers, 10, 10)[1], 0);
    EXPECT_EQ(at(buffers, 30, 0)[2], 255);

    // The same from memory when buffer objects are off.
    vbo_stream_free(&stream);
    // The first stream is freed while buffer objects are still on. The flag has to be off before
    // draw_4097 sets the stream up again, which then ends in memory although vbo_dynamic is asked
    // for.
    OGL_caps.vbo_avail = 0;
    std::vector<unsigned char> memory = draw_4097(&draws);
    EXPECT_EQ(stream.storage_mode, vbo_memory);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(memory, buffers);
}

TEST_F(vbo_stream_test, exactly_one_chunk_and_an_empty_stream)
{
    make_stream(vbo_dynamic, 8);
    for (int i = 0; i < 8; ++i) point(static_cast<float>(i), 5, 1, 1, 1);
    gl_call_log log;
    vbo_stream_draw(&stream, GL_POINTS);
    EXPECT_EQ(log.count("glDrawArrays"), 1);
    // Drawing again draws the same data.
    vbo_stream_draw(&stream, GL_POINTS);
    EXPECT_EQ(log.count("glDrawArrays"), 2);

    vbo_stream_reset(&stream);
    EXPECT_EQ(vbo_stream_count(&stream), 0);
    log.clear();
    vbo_stream_draw(&stream, GL_POINTS);
    EXPECT_EQ(log.count("glDrawArrays"), 0);
}

TEST_F(vbo_stream_test, a_steady_frame_allocates_no_chunk)
{
    for (int mode : {vbo_memory, vbo_dynamic, vbo_static}) {
        make_stream(mode, 100);
        for (int frame = 0; frame < 3; ++frame) {
            int before = vbo_stream_chunks_allocated;
            vbo_stream_reset(&stream);
            for (int i = 0; i < 250; ++i) point(static_cast<float>(i % 200), 20, 1, 1, 1);
            vbo_stream_draw(&stream, GL_POINTS);
            // 250 points at 100 a chunk need 100 + 100 + 50, so three chunks in the first frame;
            // later frames must reuse them and add 0. The counter runs on across streams, hence
            // the difference.
            EXPECT_EQ(vbo_stream_chunks_allocated - before, frame == 0 ? 3 : 0) << mode;
        }
        vbo_stream_free(&stream);
    }
}

TEST_F(vbo_stream_test, the_stream_switches_only_the_arrays_it_has)
{
    make_stream(vbo_dynamic, 16);
    point(3, 3, 1, 1, 1);
    vbo_stream_draw(&stream, GL_POINTS);
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));
    vbo_stream_free(&stream);

    // Position only: the colour array goes off, nothing else comes on.
    vbo_stream_init(&stream, 3, 16, vbo_dynamic);
    stream.position_offset = 0;
    float* v = vbo_stream_append(&stream);
    v[0] = v[1] = 5.5f;
    v[2] = 0;
    // With the colour array off the point takes the current colour, so green in the pixel read
    // below shows that no stale array fed it.
    glColor4f(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    vbo_stream_draw(&stream, GL_POINTS);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    unsigned char px[4];
    read_pixel(5, 5, px);
    EXPECT_EQ(px[1], 255);
}

TEST_F(vbo_stream_test, client_array_switches_go_through_the_cache)
{
    gl_call_log log;
    // The last argument is a bit mask of texture units: 0x5 is units 0 and 2. With the normal
    // array that makes three enables.
    set_client_arrays(1, 0, 0x5);
    EXPECT_EQ(log.count("glEnableClientState"), 3);
    EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));
    // The texture coordinate array is queried for the selected client unit, so unit 2 has to be
    // selected to see its state, and unit 0 again afterwards.
    OGL_multitex_procs.glClientActiveTextureARB(GL_TEXTURE2);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    OGL_multitex_procs.glClientActiveTextureARB(GL_TEXTURE0);
    GLint client_unit = 0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &client_unit);
    EXPECT_EQ(client_unit, GL_TEXTURE0);
    log.clear();
    set_client_arrays(1, 0, 0x5);
    EXPECT_EQ(log.total(), 0u);
    set_client_arrays(0, 0, 0x1);
    EXPECT_EQ(log.count("glDisableClientState"), 2);
}

// Counts the binds that reach OpenGL and passes them on. Its members are static because the entry
// point is a plain function pointer that carries no object; real must be set before call is
// installed.
struct bind_counter {
    static inline int calls = 0;
    static inline PFNGLBINDBUFFERARBPROC real = nullptr;
    static void APIENTRY call(GLenum target, GLuint name)
    {
        ++calls;
        real(target, name);
    }
};

TEST_F(vbo_stream_test, buffer_binds_are_skipped_when_the_name_is_bound)
{
    GLuint names[2];
    OGL_caps.glGenBuffersARB(2, names);
    bind_counter::real = OGL_caps.glBindBufferARB;
    bind_counter::calls = 0;
    OGL_caps.glBindBufferARB = &bind_counter::call;
    // The two targets are remembered apart: names[0] as array is call 1 and its repeat is skipped,
    // names[0] as element is call 2, names[1] is call 3 and its repeat is skipped, and array 0 is
    // call 4.
    xdl_bind_array_buffer(names[0]);
    xdl_bind_array_buffer(names[0]);
    xdl_bind_element_buffer(names[0]);
    xdl_bind_element_buffer(names[1]);
    xdl_bind_element_buffer(names[1]);
    xdl_bind_array_buffer(0);
    OGL_caps.glBindBufferARB = bind_counter::real;
    EXPECT_EQ(bind_counter::calls, 4);
    // Unbound through the cache before the names are deleted, so that the cache does not go on
    // holding a deleted name.
    xdl_bind_element_buffer(0);
    OGL_caps.glDeleteBuffersARB(2, names);
}

}  // namespace
