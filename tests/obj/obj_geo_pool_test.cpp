// Geometry pools: layout of the vertex block, bounds, the shared upload,
// the release of shared buffers, the memory counter and a real draw.
#include <gtest/gtest.h>


#include "obj/obj_fixture.h"
#include "obj/obj_geo_pool.h"
#include "ogl/OGL_extensions.h"
#include "ogl/vbo_stream.h"

namespace {

using pool_test = obj_gl_test;

// The counts are vertices, not triangles. Positions come from base, so base 5 gives triangle x
// values 5, 6, 7 and line x values 5, 4, 3. Each kind is indexed from 0 within its own block: 3
// triangle and 2 line vertices give the indices 0, 1, 2, 0, 1.
void fill(geo_pool& p, int tris, int lines, float base)
{
    geo_pool_init(&p);
    for (int i = 0; i < tris; ++i) {
        float v[8] = {base + i, 2.0f * i, -1.0f * i, 0, 1, 0, 0.5f, 0.25f};
        geo_pool_add_vertex(&p, v);
        p.indices.push_back(static_cast<uint32_t>(i));
    }
    for (int j = 0; j < lines; ++j) {
        float v[6] = {base - j, 0, 0, 1, 0, 0};
        geo_pool_add_line_vertex(&p, v);
        p.indices.push_back(static_cast<uint32_t>(j));
    }
}

// Reads back the address GL holds for the vertex array. With an array buffer bound this is a byte
// offset in pointer form, so one helper serves pools on the heap and uploaded ones.
const char* vertex_pointer()
{
    void* ptr = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &ptr);
    return static_cast<const char*>(ptr);
}

TEST_F(pool_test, TriangleVerticesStayAheadOfLineVertices)
{
    geo_pool p;
    geo_pool_init(&p);
    float line[6] = {7, 8, 9, 1, 1, 1};
    float tri[8] = {1, 2, 3, 0, 0, 1, 0.5f, 0.75f};
    // The line vertex goes in first on purpose: the two triangle vertices added later must still
    // land in front of it. Each kind is counted from 0, and the block ends up with 2 x 8 + 6 = 22
    // floats.
    EXPECT_EQ(geo_pool_add_line_vertex(&p, line), 0);
    EXPECT_EQ(geo_pool_add_vertex(&p, tri), 0);
    EXPECT_EQ(geo_pool_add_vertex(&p, tri), 1);
    ASSERT_EQ(p.verts.size(), 22u);
    EXPECT_EQ(p.verts[16], 7.0f);  // the line block starts at float 8 x 2
    float st[2], xyz[3];
    geo_pool_get_st(&p, 1, st);
    geo_pool_get_xyz(&p, 1, xyz);
    EXPECT_EQ(st[1], 0.75f);
    EXPECT_EQ(xyz[2], 3.0f);
    geo_pool_free(&p);
}

TEST_F(pool_test, BoundsOfTrianglesLinesAndEmptyPools)
{
    geo_pool empty;
    geo_pool_init(&empty);
    // An empty pool must finish with a zero box and radius, not with the start values of a minimum
    // and maximum search.
    geo_pool_finish(&empty);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(empty.bbox_max[c], 0.0f);
    EXPECT_EQ(empty.sphere[3], 0.0f);

    geo_pool lines;
    geo_pool_init(&lines);
    float a[6] = {-2, 0, 0, 1, 1, 1}, b[6] = {2, 1, 0, 1, 1, 1};
    geo_pool_add_line_vertex(&lines, a);
    geo_pool_add_line_vertex(&lines, b);
    geo_pool_finish(&lines);
    EXPECT_EQ(lines.bbox_min[0], -2.0f);
    EXPECT_EQ(lines.bbox_max[1], 1.0f);
    // The two points are sqrt(16 + 1) = 4.12 apart, so a sphere holding both needs a radius of at
    // least 2.06.
    EXPECT_GT(lines.sphere[3], 2.0f);

    geo_pool both;
    fill(both, 3, 2, 0.0f);
    geo_pool_finish(&both);
    EXPECT_EQ(both.bbox_min[0], -1.0f);  // from a line vertex
    EXPECT_EQ(both.bbox_max[1], 4.0f);   // from a triangle vertex
    geo_pool_free(&lines);
    geo_pool_free(&both);
    geo_pool_free(&empty);
}

TEST_F(pool_test, LinesStart320BytesAfterTenTriangleVertices)
{
    geo_pool p;
    fill(p, 10, 4, 0.0f);
    geo_pool_bind_lines(&p);
    // Before the upload the pointer goes into the heap array: 10 vertices of 8 floats are 320
    // bytes. After it the same 320 is added to the pool's offset in the shared buffer.
    EXPECT_EQ(vertex_pointer(), reinterpret_cast<const char*>(p.verts.data()) + 320);
    upload_obj_geometry(&p);
    ASSERT_NE(p.vbo, nullptr);
    geo_pool_bind_lines(&p);
    EXPECT_EQ(vertex_pointer(), reinterpret_cast<const char*>(static_cast<intptr_t>(p.vert_offset + 320)));
    geo_pool_bind_tris(&p, 0x3);
    EXPECT_EQ(vertex_pointer(), reinterpret_cast<const char*>(static_cast<intptr_t>(p.vert_offset)));
    geo_pool_clear(&p);
    xdl_bind_array_buffer(0);
}

TEST_F(pool_test, PoolsUploadedTogetherShareOneSetUntilTheLastIsCleared)
{
    float start = obj_geometry_memory();
    geo_pool a, b, never;
    fill(a, 3, 0, 0.0f);
    fill(b, 2, 2, 5.0f);
    fill(never, 4, 0, 0.0f);
    // The upload follows the next links, so a and b go up in one call while the unlinked third
    // pool gets no buffers.
    a.next = &b;
    upload_obj_geometry(&a);
    ASSERT_NE(a.vbo, nullptr);
    EXPECT_EQ(a.vbo, b.vbo);
    EXPECT_EQ(a.vbo->refs, 2);
    EXPECT_EQ(b.vert_offset, 3 * 32);
    EXPECT_EQ(b.index_base, 4 * 3);
    // A triangle vertex takes 32 bytes and a line vertex 24, which makes 96 + 64 + 48 = 208. The 7
    // indices are not part of the counter.
    EXPECT_EQ(obj_geometry_memory(), start + 3 * 32 + 2 * 32 + 2 * 24);
    // A pool that already has buffers is left alone by a later upload.
    geo_vbo_set* set = a.vbo;
    upload_obj_geometry(&a);
    EXPECT_EQ(a.vbo, set);
    // The buffer names are copied out first, because they are still asked about after both pools
    // have let go of the set.
    GLuint buffer = set->array_buffer;
    GLuint indices = set->index_buffer;
    EXPECT_NE(indices, 0u);
    geo_pool_clear(&a);
    EXPECT_TRUE(OGL_caps.glIsBufferARB(buffer));
    EXPECT_EQ(b.vbo->refs, 1);
    geo_pool_clear(&b);
    EXPECT_FALSE(OGL_caps.glIsBufferARB(buffer));
    EXPECT_FALSE(OGL_caps.glIsBufferARB(indices));
    // A pool never uploaded takes nothing off the counter.
    geo_pool_clear(&never);
    EXPECT_EQ(obj_geometry_memory(), start);
    // Nothing to upload creates nothing.
    geo_pool empty;
    geo_pool_init(&empty);
    upload_obj_geometry(&empty);
    EXPECT_EQ(empty.vbo, nullptr);
}

TEST_F(pool_test, WithoutIndicesInVideoMemoryTheIndicesStayInOneHeapBlock)
{
    OGL_caps.idx_in_vram = 0;
    geo_pool a, b;
    fill(a, 3, 0, 0.0f);
    fill(b, 3, 0, 0.0f);
    a.next = &b;
    upload_obj_geometry(&a);
    ASSERT_NE(a.vbo, nullptr);
    EXPECT_EQ(a.vbo->index_buffer, 0u);
    EXPECT_EQ(a.index_base, reinterpret_cast<intptr_t>(a.vbo->index_copy));
    EXPECT_EQ(b.index_base, reinterpret_cast<intptr_t>(a.vbo->index_copy + 3));
    // Entry 4 is the second index of b. It stays 1 and is not raised by the 3 vertices of a, so a
    // draw of b depends on its own vertex offset.
    EXPECT_EQ(a.vbo->index_copy[4], 1u);
    geo_pool_clear(&a);
    geo_pool_clear(&b);
    OGL_caps.idx_in_vram = 1;
}

TEST_F(pool_test, AnUploadedPoolDrawsItsTriangles)
{
    // One triangle over the left half of the window, in clip coordinates.
    geo_pool p;
    geo_pool_init(&p);
    float v0[8] = {-1, -1, 0, 0, 0, 1, 0, 0}, v1[8] = {0, -1, 0, 0, 0, 1, 0, 0}, v2[8] = {-1, 1, 0, 0, 0, 1, 0, 0};
    geo_pool_add_vertex(&p, v0);
    geo_pool_add_vertex(&p, v1);
    geo_pool_add_vertex(&p, v2);
    p.indices = {0, 1, 2};
    upload_obj_geometry(&p);
    // This has to follow the upload, which takes its data from the pool's arrays. The draw below
    // then relies on the buffers.
    geo_pool_drop_memory(&p);
    ASSERT_NE(p.vbo, nullptr);

    // Identity matrices let the vertices pass as clip coordinates, and with lighting, texture,
    // depth test and culling off the plain green reaches the pixels whatever the winding.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(0, 1, 0, 1);
    glEnableClientState(GL_VERTEX_ARRAY);
    geo_pool_bind_tris(&p, 0);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, geo_pool_index_pointer(&p, 0));
    glFinish();
    unsigned char inside[4], outside[4];
    // The right angle of the triangle sits in the lower left corner, so a pixel near that corner
    // is covered and one further up and right keeps the black clear colour. Element 1 is green.
    read_pixel(20, 20, inside);
    read_pixel(200, 200, outside);
    EXPECT_EQ(inside[1], 255);
    EXPECT_EQ(outside[1], 0);
    geo_pool_clear(&p);
}

}  // namespace
