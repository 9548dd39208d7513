// The drawing recorder's object files, byte for byte: the header and counts,
// vertex sharing, index lines, winding, animation blocks, named lights, and
// a write that cannot happen.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "obj/gl_capture.h"
#include "support/test_support.h"
#include "platform/plat_numbers.h"

namespace {

// Each test draws into a recorder, lets it write a file in the test's folder and compares the
// text. The expected strings hold the whole file or everything from a known line on, so a change
// to a number's format or to a blank line in the writer breaks many tests at once.
class gl_capture_test : public root_folder_test {
protected:
    // Records through fn and returns the file the recorder's end wrote.
    std::string record(const std::function<void(gl_capture&)>& fn, const char* texture = nullptr,
                       const char* hard = nullptr, float scale = 1.0f)
    {
        {
            gl_capture c("out.obj", texture, hard, scale);
            fn(c);
        }
        // Read only after the block above has closed: nothing here calls write_obj8, so the file
        // is there only once c has been destroyed.
        return dir.read("out.obj");
    }
    // Matches may overlap, since the search goes on one character after each hit. The space that
    // callers put in the word matters: "IDX " does not match inside "IDX10 ", so the two kinds of
    // line are counted apart.
    static int count(const std::string& text, const std::string& word)
    {
        int n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
        return n;
    }
    // The body of a file: what follows the last index line.
    static std::string body(const std::string& file)
    {
        // Without a space after it, "\nIDX" finds IDX10 lines as well as single ones, whichever
        // comes last.
        const size_t at = file.rfind("\nIDX");
        // A file without indices has no such line, so the body starts after the POINT_COUNTS line:
        // the 2 steps over that line's end and the blank line below it. An empty recording
        // therefore has the body "\n\n".
        if (at == std::string::npos) return file.substr(file.find('\n', file.find("POINT_COUNTS")) + 2);
        // The search starts at at + 1 because at itself is the line break before the index line;
        // from there the next break is the end of that line.
        return file.substr(file.find('\n', at + 1) + 1);
    }
};

TEST_F(gl_capture_test, empty_recording_writes_the_bare_file)
{
    // A null texture is written as //, and a null hard name leaves out both ATTR lines. The header
    // and four zero counts are written even when nothing was drawn.
    EXPECT_EQ(record([](gl_capture&) {}), "A\n800\nOBJ\n\nTEXTURE //\nPOINT_COUNTS 0 0 0 0\n\n\n\n");
    EXPECT_EQ(record([](gl_capture&) {}, "plane_paint.png", "concrete"),
              "A\n800\nOBJ\n\nTEXTURE plane_paint.png\nPOINT_COUNTS 0 0 0 0\n\nATTR_hard concrete\nATTR_poly_os "
              "2\n\n\n");
}

TEST_F(gl_capture_test, vertices_are_shared_by_all_eight_floats)
{
    const float quad[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    EXPECT_EQ(record([&](gl_capture& c) {
                  c.begin(GL_TRIANGLES);
                  // Corners 0 and 2 are sent twice but stored once, so six vertices give four VT
                  // lines and six indices, the first and last of the counts. No normal or texture
                  // coordinate is set, so the lines show the starting values: normal 0 1 0 and
                  // coordinates 0 0.
                  for (int i : {0, 1, 2, 0, 2, 3}) c.vertex3fv(quad[i]);
                  c.end();
              }),
              "A\n800\nOBJ\n\nTEXTURE //\nPOINT_COUNTS 4 0 0 6\n\n"
              "VT 0.000000 0.000000 0.000000  0.000000 1.000000 0.000000  0.000000 0.000000\n"
              "VT 1.000000 0.000000 0.000000  0.000000 1.000000 0.000000  0.000000 0.000000\n"
              "VT 1.000000 1.000000 0.000000  0.000000 1.000000 0.000000  0.000000 0.000000\n"
              "VT 0.000000 1.000000 0.000000  0.000000 1.000000 0.000000  0.000000 0.000000\n"
              "IDX 0\nIDX 1\nIDX 2\nIDX 0\nIDX 2\nIDX 3\nTRIS 0 6\n\n\n");
    // A shared corner with another texture coordinate, normal or position
    // is written twice.
    const std::function<void(gl_capture&)> changes[] = {
        [](gl_capture& c) { c.tex_coord2f(0, 0.5f); },
        [](gl_capture& c) { c.normal3f(0, 0, 1); },
    };
    for (const auto& change : changes) {
        const std::string file = record([&](gl_capture& c) {
            c.begin(GL_TRIANGLES);
            for (int i : {0, 1, 2}) c.vertex3fv(quad[i]);
            // The change falls between the two triangles, so corners 0 and 2 come back with
            // different attributes. That makes 4 + 2 = 6 vertices, while the indices stay at 6.
            change(c);
            for (int i : {0, 2, 3}) c.vertex3fv(quad[i]);
            c.end();
        });
        EXPECT_NE(file.find("POINT_COUNTS 6 0 0 6\n"), std::string::npos) << file;
    }
}

TEST_F(gl_capture_test, primitives_are_cut_into_clockwise_triangles)
{
    // Eight distinct points; the written triangles are read back as the
    // input numbers of their corners (index order = first appearance).
    const float v[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {2, 1, 0}, {3, 0, 0}, {3, 1, 0}};
    // One primitive: the first n points of v are sent in the given mode and winding. An empty
    // corners string means that no index may be written at all. In a clockwise strip every second
    // triangle has its last two corners swapped, so 0 1 2 is followed by 1 3 2 and not 1 2 3;
    // counter-clockwise input reverses each triangle, giving 2 1 0 and 2 3 1.
    struct wind_case {
        const char* what;
        int mode, front, n;
        const char* corners;
    } cases[] = {
        {"triangles, clockwise", GL_TRIANGLES, GL_CW, 3, "0 1 2"},
        {"triangles, counter-clockwise", GL_TRIANGLES, GL_CCW, 3, "2 1 0"},
        {"quad, counter-clockwise", GL_QUADS, GL_CCW, 4, "2 1 0 3 2 0"},
        {"quad, clockwise", GL_QUADS, GL_CW, 4, "0 1 2 0 2 3"},
        {"strip of 5", GL_TRIANGLE_STRIP, GL_CW, 5, "0 1 2 1 3 2 2 3 4"},
        {"strip of 4, counter-clockwise", GL_TRIANGLE_STRIP, GL_CCW, 4, "2 1 0 2 3 1"},
        {"quad strip is cut as a strip", GL_QUAD_STRIP, GL_CW, 4, "0 1 2 1 3 2"},
        {"fan of 4", GL_TRIANGLE_FAN, GL_CW, 4, "0 1 2 0 2 3"},
        {"fan of 4, counter-clockwise", GL_TRIANGLE_FAN, GL_CCW, 4, "2 1 0 3 2 0"},
        {"lines are dropped", GL_LINES, GL_CW, 4, ""},
        {"polygons are dropped", GL_POLYGON, GL_CW, 4, ""},
        {"two vertices of a strip make nothing", GL_TRIANGLE_STRIP, GL_CW, 2, ""},
        {"surplus vertices of triangles are ignored", GL_TRIANGLES, GL_CW, 5, "0 1 2"},
        {"surplus vertices of quads are ignored", GL_QUADS, GL_CW, 7, "0 1 2 0 2 3"},
    };
    for (const wind_case& k : cases) {
        const std::string file = record([&](gl_capture& c) {
            c.front_face(k.front);
            c.begin(k.mode);
            for (int i = 0; i < k.n; ++i) c.vertex3fv(v[i]);
            c.end();
        });
        std::vector<int> input_of;  // VT line -> input vertex
        // The 4 below skips the line break and "VT ". Only the position, the first three of the
        // eight numbers, is read. Exact comparison works because the points are small whole
        // numbers, which six decimals keep unchanged, and as the points differ each line matches
        // one input.
        for (size_t at = file.find("\nVT "); at != std::string::npos; at = file.find("\nVT ", at + 1)) {
            char* end = nullptr;
            const float x = static_cast<float>(plat::strtod_c(file.c_str() + at + 4, &end));
            const float y = static_cast<float>(plat::strtod_c(end, &end));
            const float z = static_cast<float>(plat::strtod_c(end, nullptr));
            for (int i = 0; i < 8; ++i)
                if (v[i][0] == x && v[i][1] == y && v[i][2] == z) input_of.push_back(i);
        }
        std::string corners;
        // Only single IDX lines are read, so a case must stay below ten indices; the strip of 5
        // has nine. With ten, the writer would use an IDX10 line and the corners would be missed.
        // An index without a VT line makes at() throw.
        for (size_t at = file.find("\nIDX "); at != std::string::npos; at = file.find("\nIDX ", at + 1))
            corners += (corners.empty() ? "" : " ") + std::to_string(input_of.at(std::stoi(file.substr(at + 5))));
        EXPECT_EQ(corners, k.corners) << k.what;
    }
}

TEST_F(gl_capture_test, indices_go_in_groups_of_ten)
{
    // Full tens go on IDX10 lines and the rest one to a line: 23 gives two of ten and three
    // singles, 20 leaves no single, and 9 makes no group.
    struct index_case {
        int n;
        int idx10, idx;
    } cases[] = {{23, 2, 3}, {20, 2, 0}, {9, 0, 9}, {0, 0, 0}};
    for (const index_case& k : cases) {
        std::vector<int> indices;
        for (int i = 0; i < k.n; ++i) indices.push_back(i);
        std::string out;
        obj8_index_lines(out, indices);
        EXPECT_EQ(count(out, "IDX10 "), k.idx10) << k.n;
        EXPECT_EQ(count(out, "IDX "), k.idx) << k.n;
        if (k.n == 23) {
            EXPECT_EQ(out.substr(0, 27), "IDX10 0 1 2 3 4 5 6 7 8 9\nI");
            // Three lines of seven characters each, so the singles carry on from 20 and nothing
            // follows them.
            EXPECT_EQ(out.substr(out.size() - 21), "IDX 20\nIDX 21\nIDX 22\n");
        }
    }
}

TEST_F(gl_capture_test, static_transforms_reach_the_vertices_and_scale_applies)
{
    const std::string file = record(
        [](gl_capture& c) {
            c.translatef(10, 0, 0);
            // The transform called last acts first, as in OpenGL: the vertex is turned, then
            // moved. The other way round the first vertex would land at 0 5.5 0 instead of 5 0.5
            // 0.
            c.rotatef(90, 0, 0, 1);  // x -> y
            c.normal3f(1, 0, 0);
            c.begin(GL_TRIANGLES);
            c.vertex3f(1, 0, 0);
            c.vertex3f(2, 0, 0);
            c.vertex3f(3, 0, 0);
            c.end();
        },
        nullptr, nullptr, 0.5f);
    // (1, 0, 0) scaled by 0.5, turned onto y, moved by 10 x 0.5; the normal
    // turns but does not move.
    const size_t at = file.find("VT 5.000000 0.500000 0.000000  ");
    ASSERT_NE(at, std::string::npos) << file;
    float n[3];
    char* end = const_cast<char*>(file.c_str() + at + 32);
    for (float& c : n) c = static_cast<float>(plat::strtod_c(end, &end));
    // Compared with a tolerance because a 90 degree turn in floating point can leave a tiny
    // remainder where the exact result is zero.
    EXPECT_NEAR(n[0], 0, 1e-6);
    EXPECT_NEAR(n[1], 1, 1e-6);
    EXPECT_NEAR(n[2], 0, 1e-6);
}

TEST_F(gl_capture_test, animation_blocks)
{
    // Static transforms made before an animation are held back and written inside its block, in
    // call order, as ANIM lines with equal start and end values and no dataref.
    struct anim_case {
        const char* what;
        std::function<void(gl_capture&)> draw;
        const char* body;
    } cases[] = {
        {"pending translations summed around a rotation",
         [](gl_capture& c) {
             c.translatef(1, 2, 3);
             // Only neighbouring translations are added up: 1 2 3 and 1 0 0 become 2 2 3. The
             // rotation ends the sum, so the later 0 0 5 gets its own line; adding it in would
             // move the pivot.
             c.translatef(1, 0, 0);
             c.rotatef(30, 0, 1, 0);
             c.translatef(0, 0, 5);
             c.anim_rotate(10, 1, 0, 0, "sim/flightmodel2/wing/aileron1_deg");
         },
         "ANIM_begin\n"
         "ANIM_trans 2.000000 2.000000 3.000000 2.000000 2.000000 3.000000 0 0 none\n"
         "ANIM_rotate 0.000000 1.000000 0.000000 30.000000 30.000000 0 0 none\n"
         "ANIM_trans 0.000000 0.000000 5.000000 0.000000 0.000000 5.000000 0 0 none\n"
         "ANIM_rotate 1.000000 0.000000 0.000000  0 90 0 90 sim/flightmodel2/wing/aileron1_deg\n"
         "ANIM_end\n\n\n"},
        {"zero transforms add nothing",
         [](gl_capture& c) {
             c.rotatef(0, 1, 0, 0);
             c.translatef(0, 0, 0);
             c.anim_rotate(5, 0, 0, 1, "d");
         },
         "ANIM_begin\nANIM_rotate 0.000000 0.000000 1.000000  0 90 0 90 d\nANIM_end\n\n\n"},
        {"an animated translation along z only",
         [](gl_capture& c) { c.anim_translate(1, 2, 3, "", nullptr, "z_ref"); },
         "ANIM_begin\nANIM_trans 1.000000 2.000000 0.000000 1.000000 2.000000 0.000000 0 0 none\n"
         "ANIM_trans 0 0 0 0 0 1   0 1 z_ref\nANIM_end\n\n\n"},
        {"an animated translation without names is static",
         [](gl_capture& c) { c.anim_translate(1, 2, 3, "", "", nullptr); }, "\n\n"},
        {"a second animation at one level opens no second block; a push does",
         [](gl_capture& c) {
             c.anim_rotate(1, 1, 0, 0, "a");
             c.anim_rotate(1, 0, 1, 0, "b");
             // The push gives the third animation a level of its own, nested in the open block.
             // The pop writes the inner ANIM_end; the outer block has no pop and is closed when
             // the recording ends.
             c.push_matrix();
             c.anim_rotate(1, 0, 0, 1, "c");
             c.pop_matrix();
         },
         "ANIM_begin\nANIM_rotate 1.000000 0.000000 0.000000  0 90 0 90 a\n"
         "ANIM_rotate 0.000000 1.000000 0.000000  0 90 0 90 b\n"
         "ANIM_begin\nANIM_rotate 0.000000 0.000000 1.000000  0 90 0 90 c\nANIM_end\nANIM_end\n\n\n"},
        {"triangles before and after an animation make two runs; an unmatched pop is ignored",
         [](gl_capture& c) {
             c.pop_matrix();
             c.begin(GL_TRIANGLES);
             c.vertex3f(0, 0, 0), c.vertex3f(1, 0, 0), c.vertex3f(0, 1, 0);
             c.end();
             // The triangle drawn so far must be written before the block opens, or it would move
             // with the animation. The second run is TRIS 3 3 because the offset counts indices,
             // not vertices.
             c.anim_rotate(1, 1, 0, 0, "a");
             c.begin(GL_TRIANGLES);
             c.vertex3f(0, 0, 0), c.vertex3f(1, 0, 0), c.vertex3f(0, 1, 0);
             c.end();
         },
         "TRIS 0 3\nANIM_begin\nANIM_rotate 1.000000 0.000000 0.000000  0 90 0 90 a\nTRIS 3 3\nANIM_end\n\n\n"},
    };
    for (const anim_case& k : cases) EXPECT_EQ(body(record(k.draw)), k.body) << k.what;
}

TEST_F(gl_capture_test, named_lights_in_name_order_scaled)
{
    const std::string file = record(
        [](gl_capture& c) {
            c.add_named_light(1, 2, 3, "b");
            c.translatef(100, 0, 0);  // lights do not go through the matrix
            // Had the translation applied, x would be 208 and not 4 x 2 = 8. Lights of the same
            // name stay in the order they were added, while "a", added last, is written first.
            c.add_named_light(4, 5, 6, "b");
            c.add_named_light(10, 0, 0, "a");
        },
        nullptr, nullptr, 2.0f);
    // Taken to the end of the file, so this also checks that nothing follows the last light.
    EXPECT_EQ(file.substr(file.find("LIGHT_NAMED")),
              "LIGHT_NAMED a 20.000000 0.000000 0.000000\n"
              "LIGHT_NAMED b 2.000000 4.000000 6.000000\n"
              "LIGHT_NAMED b 8.000000 10.000000 12.000000\n");
}

TEST_F(gl_capture_test, a_failed_write_keeps_the_old_file_and_says_so)
{
    dir.write("keep/out.obj", "old");
    // A folder where the file should be: the rename cannot replace it.
    dir.write("taken/out.obj/inside", "x");
    // Two ways to fail: the first path lies in a folder that does not exist and is not created,
    // the second is blocked by a folder that is not empty.
    for (const char* path : {"missing/out.obj", "taken/out.obj"}) {
        gl_capture c(path, nullptr, nullptr, 1);
        c.begin(GL_TRIANGLES);
        c.vertex3f(0, 0, 0), c.vertex3f(1, 0, 0), c.vertex3f(0, 1, 0);
        c.end();
        EXPECT_FALSE(c.write_obj8()) << path;
        // Only the first call tells whether the file was written. A later call returns true even
        // after a failure, so a caller must keep the first result.
        EXPECT_TRUE(c.write_obj8()) << "written once";
    }
    {
        gl_capture c("keep/out.obj", nullptr, nullptr, 1);
        // A recorder that drew nothing still writes its file, replacing the "old" text.
        EXPECT_TRUE(c.write_obj8());
    }
    EXPECT_EQ(dir.read("keep/out.obj").substr(0, 6), "A\n800\n");
    // Pass-through writes nothing.
    gl_capture pass(nullptr, nullptr, nullptr, 1);
    // A null path means there is nothing to record, and write_obj8 then reports success because no
    // write was due.
    EXPECT_FALSE(pass.is_recording());
    EXPECT_TRUE(pass.write_obj8());
}

}  // namespace
