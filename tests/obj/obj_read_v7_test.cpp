// Version-2 and version-700 object files: every element with its shape,
// texture coordinates, colours and face normals, the attributes, and the
// textures derived from the first line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "obj/obj_file_fixture.h"
#include "obj/obj_readers.h"
#include "ogl/TEX_obj.h"
#include "ogl/TEX_png.h"
#include "platform/plat_numbers.h"

namespace {

using old_format_test = obj_file_test;

// Collects s and t, floats 6 and 7 of each 8-float triangle vertex. The loop ends at the triangle
// count because the line vertices behind it have 6 floats and no texture coordinates.
std::vector<float> st_of(OBJ_obj* o)
{
    std::vector<float> out;
    for (int i = 0; i < o->geo.tri_vert_count; ++i) {
        out.push_back(o->geo.verts[8 * i + 6]);
        out.push_back(o->geo.verts[8 * i + 7]);
    }
    return out;
}

TEST_F(old_format_test, EdgeCasesOfBothFormats)
{
    const std::string v2 = v2_header, v7 = v7_header;
    struct row {
        const char* what;
        std::string file;
        std::vector<uint32_t> indices;
        std::function<void(OBJ_obj*)> check;
    };
    // Strips turn every second triangle round to keep one facing: triangle k is k, k+1, k+2 when k
    // is even and k, k+2, k+1 when it is odd, so six vertices give four triangles and five give
    // three. A fan keeps vertex 0 in each triangle. In version 2 the header "0 1 0 1" is s1 s2 t1
    // t2, and the triangle corners take (s2, t2), (s2, t1), (s1, t1). ATTR_no_cull takes effect
    // only with a blank or tab behind it; with the line end straight after it, no two-sided
    // command appears.
    const row rows[] = {
        {"v2 triangle texture coordinates", v2 + "tex\n3 0 1 0 1\n0 0 0\n1 0 0\n0 0 1\n99 \n", {0, 1, 2},
         [](OBJ_obj* o) { EXPECT_EQ(st_of(o), (std::vector<float>{1, 1, 1, 0, 0, 0})); }},
        {"v2 strip of three pairs",
         v2 + "tex\n-3\n0 0 0 1 0 0 0 1 0 1\n0 1 0 1 1 0 0 1 0.5 0.5\n0 2 0 1 2 0 0 1 1 1\n99 \n",
         {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4},
         [](OBJ_obj* o) { ASSERT_EQ(st_of(o).size(), 12u); EXPECT_EQ(st_of(o)[2 * 3], 1.0f); }},  // B of the second pair: s = sB
        {"v7 quad strip of six", v7 + "tex\nquad_strip 6\n0 0 0 0 0\n1 0 0 0 0\n0 1 0 0 0\n1 1 0 0 0\n0 2 0 0 0\n"
                                       "1 2 0 0 0\n",
         {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4}, nullptr},
        {"v7 triangle strip of five", v7 + "tex\ntri_strip 5\n0 0 0 0 0\n1 0 0 0 0\n0 1 0 0 0\n1 1 0 0 0\n"
                                           "0 2 0 0 0\n",
         {0, 1, 2, 1, 3, 2, 2, 3, 4}, nullptr},
        {"v7 fan", v7 + "tex\ntri_fan 4\n0 0 0 0 0\n1 0 0 0 0\n1 1 0 0 0\n0 1 0 0 0\n", {0, 1, 2, 0, 2, 3}, nullptr},
        {"v7 ATTR_no_cull without a blank", v7 + "tex\nATTR_no_cull\ntri \n0 0 0 0 0\n1 0 0 0 0\n0 1 0 0 0\n",
         {0, 1, 2}, [](OBJ_obj* o) { EXPECT_EQ(find_cmd(o, cmd_two_sided), nullptr); }},
        {"v7 ATTR_no_cull with a blank", v7 + "tex\nATTR_no_cull \ntri \n0 0 0 0 0\n1 0 0 0 0\n0 1 0 0 0\n",
         {0, 1, 2}, [](OBJ_obj* o) { EXPECT_NE(find_cmd(o, cmd_two_sided), nullptr); }},
        {"v7 ATTR_no_cull with a comment", v7 + "tex\nATTR_no_cull\t// both sides\ntri \n0 0 0 0 0\n1 0 0 0 0\n"
                                                "0 1 0 0 0\n",
         {0, 1, 2}, [](OBJ_obj* o) { EXPECT_NE(find_cmd(o, cmd_two_sided), nullptr); }},
        // The colour code 99 (9.9 after the scaling) is the red obstruction light.
        {"v7 red obstruction light", v7 + "tex\nlight \n0 0 0 99 99 99\n", {},
         [](OBJ_obj* o) {
             ASSERT_EQ(o->lights.size(), 1u);
             // This value comes from the lights table and not from the object's own line, so the
             // table has to be loaded for this row to pass.
             EXPECT_EQ(o->lights[0].word[11], 0.8f);  // the flash frequency of obs_red_night
             // Green is 0 although the line gives 99 for all three channels: the code selects a
             // light and is not used as a colour.
             EXPECT_EQ(o->lights[0].word[5], 0.0f);
         }},
        {"v7 light colours scaled by 0.1", v7 + "tex\nlight \n1 2 3 9.9 5 10\n", {},
         [](OBJ_obj* o) {
             ASSERT_EQ(o->lights.size(), 1u);
             // A 9.9 written in the file is an ordinary colour and becomes 0.99; only 99 before
             // the scaling is the code. The product is taken in double and then rounded, as the
             // exact comparison would show a difference in the last bit.
             EXPECT_EQ(o->lights[0].word[4], static_cast<float>(9.9f * 0.1));
             EXPECT_EQ(o->lights[0].word[5], 0.5f);
             EXPECT_EQ(o->lights[0].word[6], 1.0f);
             EXPECT_EQ(o->lights[0].word[3], 3.0f);
         }},
        {"v7 exponent", v7 + "tex\ntri \n1.5e3 0 0 0 0\n0 1 0 0 0\n0 0 1 0 0\n", {0, 1, 2},
         [](OBJ_obj* o) { EXPECT_EQ(o->geo.verts[0], 1500.0f); }},
        {"v2 exponent", v2 + "tex\n3 0 1 0 1\n1.5e3 0 0\n1 0 0\n0 0 1\n", {0, 1, 2},
         [](OBJ_obj* o) { EXPECT_EQ(o->geo.verts[0], 1500.0f); }},
    };
    // Every row is checked for its draw indices; rows with a null check have nothing more to
    // prove. A light alone must leave the index list empty.
    for (const row& r : rows) {
        OBJ_obj* o = load(r.file);
        ASSERT_NE(o, nullptr) << r.what;
        EXPECT_EQ(o->geo.indices, r.indices) << r.what;
        if (r.check) r.check(o);
    }
}

TEST_F(old_format_test, NumbersWithExponents)
{
    struct row {
        const char* text;
        float value;
    };
    const row rows[] = {{"1.5e3", 1500}, {"-2.5E-2", -0.025f}, {"+7", 7}, {"12.", 12}, {"1e0", 1}, {"-0.5", -0.5f}};
    for (const row& r : rows) {
        // The 9 behind each number shows that the reader stops at the end of the number and leaves
        // the next one whole, also after a bare point as in "12.".
        root.write("n.txt", std::string(r.text) + " 9\n");
        text_reader in("n.txt");
        EXPECT_FLOAT_EQ(text_reader_read_float_exp(in), r.value) << r.text;
        EXPECT_EQ(text_reader_read_float_exp(in), 9.0f) << r.text;
    }
    // Spread over lines; the end of the data is reported.
    root.write("n.txt", "1 2\n\n 3\r\n4");
    text_reader in("n.txt");
    float v[5];
    // The four numbers are split by a blank, an empty line and a CR LF pair, and the last one ends
    // with the data and no line break. One more number can then no longer be read.
    EXPECT_TRUE(text_reader_read_floats(in, 4, v));
    EXPECT_EQ(std::vector<float>(v, v + 4), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_FALSE(text_reader_read_floats(in, 1, v));
}

TEST_F(old_format_test, VersionTwoElementCodes)
{
    // Each element opens with a number code. 1 is a light, 2 a line, 3 a triangle and 4 to 8 are
    // quads; the unknown 17 is passed over without upsetting what follows. The triangle after 99
    // is there to show that reading has stopped.
    OBJ_obj* o = load(std::string(v2_header) +
                      "tex\n"
                      "1 99 0 0\n5 6 7\n"
                      "2 10 5 0\n0 0 0 0 4 0\n"
                      "3 0 1 0 1\n0 0 0 1 0 0 0 0 1\n"
                      "4 0.25 0.75 0.5 1\n0 0 0 1 0 0 1 1 0 0 1 0\n"
                      "5 0 1 0 1\n0 0 0 1 0 0 1 0 1 0 0 1\n"
                      "6 0 1 0 1\n0 0 0 2 0 0 2 2 0 0 2 0\n"
                      "7 0 1 0 1\n0 0 4 2 0 4 2 2 4 0 2 4\n"
                      "8 0 1 0 1\n0 0 0 1 0 0 1 1 0 0 1 0\n"
                      "17 ignored\n"
                      "99 \n"
                      "3 0 1 0 1\n0 0 0 1 0 0 0 0 1\n");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tex_day_name, "tex.png");
    EXPECT_EQ(o->tex_lit_name, "tex_LIT.png");
    // Light: red obstruction code 99 after the 0.1 scale, at its position.
    ASSERT_EQ(o->lights.size(), 1u);
    EXPECT_EQ(o->lights[0].word[1], 5.0f);
    EXPECT_EQ(o->lights[0].word[11], 0.8f);
    // Line: two line vertices with the scaled colour.
    ASSERT_EQ(o->geo.line_vert_count, 2);
    // The line block starts behind all triangle vertices at 8 floats each. A version 2 line has
    // one colour for both ends, so "10 5 0" shows up twice as 1, 0.5, 0.
    const float* lv = &o->geo.verts[8 * static_cast<size_t>(o->geo.tri_vert_count)];
    EXPECT_EQ(std::vector<float>(lv, lv + 12), (std::vector<float>{0, 0, 0, 1, 0.5f, 0, 0, 4, 0, 1, 0.5f, 0}));
    // Triangle, then quads of four vertices each (the "99" ends the file).
    EXPECT_EQ(o->geo.tri_vert_count, 3 + 5 * 4);
    // The corners are (0, 0, 0), (1, 0, 0) and (0, 0, 1). First edge cross second edge would give
    // (0, -1, 0), so the expected +1 fixes the opposite order: a face is seen from the side where
    // its corners run clockwise.
    EXPECT_EQ(o->geo.verts[4], 1.0f);  // face normal (0, 1, 0)
    std::vector<float> st = st_of(o);
    // The first 6 floats belong to the triangle, so this is the quad of code 4. Its header 0.25
    // 0.75 0.5 1 is s1 s2 t1 t2, and the corners take (s2, t2), (s2, t1), (s1, t1), (s1, t2).
    EXPECT_EQ(std::vector<float>(st.begin() + 6, st.begin() + 14), (std::vector<float>{0.75f, 1, 0.75f, 0.5f, 0.25f,
                                                                                       0.5f, 0.25f, 1}));
    // The hard quad is stored as two static hard triangles with code 12.
    EXPECT_EQ(o->hard_surfaces, (std::vector<int32_t>{12, 12}));
    // Smoke at the mean of the quad, black for 6 and white for 7.
    const obj_cmd* black = find_cmd(o, cmd_smoke_black);
    const obj_cmd* white = find_cmd(o, cmd_smoke_white);
    ASSERT_TRUE(black && white);
    // The x values 0, 2, 2, 0 of the black quad have the mean 1. The white quad lies wholly at z =
    // 4, which is the value looked for in its command.
    EXPECT_EQ(black->f(0), 1.0f);
    EXPECT_EQ(black->f(3), 1.0f);
    EXPECT_EQ(white->f(2), 4.0f);
    EXPECT_NE(find_cmd(o, cmd_bind_movie), nullptr);
}

TEST_F(old_format_test, VersionSevenKeywords)
{
    OBJ_obj* o = load(std::string(v7_header) +
                      "tex // the texture\n"
                      "ATTR_diffuse_rgb 0.5 0.5 0.5\nATTR_shade_flat \nATTR_poly_os 3\n"
                      "line \n0 0 0 10 0 0 1 0 0 0 10 0\n"
                      "tri \n0 0 0 0 0\n1 0 0 1 0\n0 0 1 0 1\n"
                      "quad_hard \n0 0 0 0 0 1 0 0 1 0 1 0 1 1 1 0 0 1 0 1\n"
                      "smoke_black 1 2 3 4\nsmoke_white 5 6 7 8\n"
                      "quad_movie \n0 0 0 0 0 1 0 0 1 0 1 0 1 1 1 0 0 1 0 1\n"
                      "quad_cockpit \n0 0 0 0 0 1 0 0 1 0 1 0 1 1 1 0 0 1 0 1\n"
                      "polygon 5\n0 0 0 0 0\n1 0 0 0 0\n2 1 0 0 0\n1 2 0 0 0\n0 1 0 0 0\n"
                      "ATTR_reset \nslung_load_weight 250\n"
                      "ATTR_LOD 0 500\n"
                      "ATTR_difuse_rgb 1 0 0\nATTR_emission_rgb 0.5 0.5 0\nATTR_shiny_rat 0.5\nATTR_no_depth \n"
                      "quad \n0 0 0 0 0 1 0 0 1 0 1 0 1 1 1 0 0 1 0 1\n"
                      "DEBUG\n"
                      "end \n"
                      "tri \n0 0 0 0 0\n1 0 0 1 0\n0 0 1 0 1\n");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tex_day_name, "tex.png");
    EXPECT_EQ(o->slung_weight, 250.0f);
    // The file has a single ATTR_LOD line; what stands before it counts as a level of its own,
    // which makes two.
    EXPECT_EQ(obj_lod_count(o), 2);
    EXPECT_EQ(o->geo.line_vert_count, 2);
    EXPECT_EQ(o->geo.verts[8 * static_cast<size_t>(o->geo.tri_vert_count) + 3], 1.0f);  // 10 x 0.1
    // tri 3, quad_hard 4, movie 4, cockpit 4, polygon 5, quad 4: nothing after "end".
    EXPECT_EQ(o->geo.tri_vert_count, 3 + 4 + 4 + 4 + 5 + 4);
    // The line gives 2 indices, the triangle 3, each quad 6, and the polygon of five corners three
    // triangles, so 9: 38 in all.
    EXPECT_EQ(o->geo.indices.size(), 2u + 3 + 6 + 6 + 6 + 9 + 6);
    EXPECT_EQ(o->hard_surfaces.size(), 2u);
    EXPECT_EQ(find_cmd(o, cmd_smoke_white)->f(3), 8.0f);
    for (int type : {cmd_diffuse, cmd_shade_flat, cmd_poly_offset, cmd_bind_movie, cmd_bind_cockpit,
                     cmd_unbind_cockpit, cmd_set_manip})
        EXPECT_NE(find_cmd(o, type), nullptr) << type;
    // Diffuse colours are stored raised to the power 2.2: 0.5 becomes 0.2176.
    EXPECT_NEAR(find_cmd(o, cmd_diffuse)->f(0), 0.2176f, 1e-4);
    // No line of the file asks for a manipulator, so this one is made by the reader itself.
    ASSERT_EQ(o->manips.size(), 1u);
    EXPECT_EQ(o->manips[0].kind, 1);
    EXPECT_EQ(o->manips[0].region, -1);
    EXPECT_EQ(find_cmd(o, cmd_poly_offset)->f(0), 3.0f);
    // The second LOD: red diffuse, emission, shininess and offset 1.
    EXPECT_EQ(find_cmd(o, cmd_diffuse, 1)->f(1), 0.0f);
    // Emission keeps the 0.5 of the file; unlike diffuse it is not raised to a power.
    EXPECT_EQ(find_cmd(o, cmd_emission, 1)->f(0), 0.5f);
    EXPECT_EQ(find_cmd(o, cmd_shiny, 1)->f(0), 0.5f);
    // There is no ATTR_poly_os in this level: the offset of 1 comes from ATTR_no_depth.
    EXPECT_EQ(find_cmd(o, cmd_poly_offset, 1)->f(0), 1.0f);
    // The DEBUG line writes a dump to the log and does not end the reading; "end" does that.
    EXPECT_NE(log_text().find("------- OBJECT DUMP: objects/t.obj ------------\n"), std::string::npos);
}

TEST_F(old_format_test, TexturesComeFromTheFirstLine)
{
    unsigned char grey[4 * 4 * 3];
    for (unsigned char& c : grey) c = 128;
    for (const char* name : {"objects/plane.png", "objects/planeLIT.png", "objects/wing.png", "objects/wing_LIT.png",
                             "objects/wingLIT.png"}) {
        // An empty file is put down first, so the path already exists when the image is saved over
        // it.
        root.write(name, "");
        ASSERT_EQ(TEX_png_save(root.path() + name, 4, 4, 3, grey), 1);
    }
    struct row {
        const char* first_line;
        const char* lit_file;  // null when none is loaded
    };
    // "plane" has only the LIT form without an underscore, which is then taken. "wing" has both
    // forms, and _LIT wins. "none" has no image at all, so there is no lit texture and the day
    // texture is the manager's number 3.
    const row rows[] = {{"plane", "objects/planeLIT.png"}, {"wing", "objects/wing_LIT.png"}, {"none", nullptr}};
    for (const row& r : rows) {
        for (const std::string& header : {std::string(v7_header), std::string(v2_header)}) {
            OBJ_obj* o = load(header + r.first_line + "\n");
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->tex_day_name, std::string(r.first_line) + ".png");
            // The stored name has the _LIT form in every case, even for "plane", where the texture
            // loaded is planeLIT.png.
            EXPECT_EQ(o->tex_lit_name, std::string(r.first_line) + "_LIT.png");
            if (r.lit_file) {
                ASSERT_NE(o->tex_lit, nullptr) << r.first_line;
                EXPECT_EQ(o->tex_lit->TEX_obj_get_name(), r.lit_file);
                EXPECT_NE(o->tex_day, tman_get(3));
            } else {
                EXPECT_EQ(o->tex_lit, nullptr);
                EXPECT_EQ(o->tex_day, tman_get(3));
            }
        }
    }
}

}  // namespace

// Lines and triangles in any order: the pool holds every triangle vertex in
// file order, then every line vertex in file order, and the draws index them
// as they were read; a line cut short by the end of the file adds nothing.
TEST_F(old_format_test, MixedLinesAndTrianglesKeepThePoolOrder)
{
    // Of 300 steps, 100 write a triangle and 200 a line, which gives 300 triangle and 400 line
    // vertices, or 8 x 300 + 6 x 400 = 4800 floats.
    const int n = 300;
    std::string v7 = v7_header, v2 = v2_header;
    v7 += "tex\n";  // the texture line
    v2 += "tex\n";
    std::vector<float> tri_xyz, line_xyz, line_rgb;
    for (int k = 0; k < n; ++k) {
        const float x = static_cast<float>(k);
        if (k % 3 != 1) {  // runs of two lines between triangles
            char text[200];
            plat::snprintf_c(text, sizeof text, "line \n%g 1 2 %d 0 0 %g 3 4 %d 0 0\n", x, k % 10, x + 0.5f, k % 7);
            v7 += text;
            plat::snprintf_c(text, sizeof text, "2 %d 0 0\n%g 1 2 %g 3 4\n", k % 10, x, x + 0.5f);
            v2 += text;
            line_xyz.insert(line_xyz.end(), {x, 1, 2, x + 0.5f, 3, 4});
            // Two reds are kept for each line, one per end. Version 700 writes both (k = 8 gives
            // 0.8 and 0.1), while version 2 writes just the first.
            line_rgb.insert(line_rgb.end(), {0.1f * (k % 10), 0.1f * (k % 7)});
        } else {
            char text[200];
            plat::snprintf_c(text, sizeof text, "tri \n%g 0 0 0 0\n%g 0 1 0 1\n%g 1 0 1 0\n", x, x, x);
            v7 += text;
            plat::snprintf_c(text, sizeof text, "3 0 1 0 1\n%g 0 0 %g 0 1 %g 1 0\n", x, x, x);
            v2 += text;
            tri_xyz.insert(tri_xyz.end(), {x, 0, 0, x, 0, 1, x, 1, 0});
        }
    }
    // The second end has two of its six numbers. The complete first end must be dropped too, or
    // the line count checked below would be off by one. Only the version 700 text gets this tail.
    v7 += "line \n9 9 9 1 1 1 9 9";  // cut short
    const size_t tris = tri_xyz.size() / 3, lines = line_xyz.size() / 3;
    for (const bool seven : {true, false}) {
        const std::string& text = seven ? v7 : v2;
        SCOPED_TRACE(seven ? "version 700" : "version 2");
        // Both texts describe the same shapes, so one set of expected positions serves the two
        // readers.
        OBJ_obj* o = load(text, load_cockpit_ok, seven ? "objects/m7.obj" : "objects/m2.obj");
        ASSERT_NE(o, nullptr);
        const geo_pool& g = o->geo;
        ASSERT_EQ(static_cast<size_t>(g.tri_vert_count), tris);
        ASSERT_EQ(static_cast<size_t>(g.line_vert_count), lines);
        ASSERT_EQ(g.verts.size(), 8 * tris + 6 * lines);
        for (size_t i = 0; i < tris; ++i) {
            for (int c = 0; c < 3; ++c) ASSERT_EQ(g.verts[8 * i + c], tri_xyz[3 * i + c]) << i;
            // The file gives no normals, so this is the computed one. Only its size along x is
            // checked, which leaves the sign open.
            EXPECT_EQ(std::fabs(g.verts[8 * i + 3]), 1.0f) << i;  // each triangle lies in a plane x = const
        }
        const float* line_block = g.verts.data() + 8 * tris;
        for (size_t j = 0; j < lines; ++j) {
            for (int c = 0; c < 3; ++c) ASSERT_EQ(line_block[6 * j + c], line_xyz[3 * j + c]) << j;
            // For version 2 an odd j is moved back to the first end of its line, so vertex 5 is
            // compared with the red of vertex 4.
            const float red = seven ? line_rgb[j] : line_rgb[j - j % 2];  // version 2: one colour a line
            EXPECT_FLOAT_EQ(line_block[6 * j + 3], red) << j;
        }
        // Draw indices in file order: each line's two vertices, each triangle's three.
        std::vector<uint32_t> want;
        // Two counters are needed because each block is numbered from 0. The list starts 0, 1 for
        // a line, 0, 1, 2 for a triangle, then 2, 3 and 4, 5 for the next two lines, and has 700
        // entries.
        size_t next_tri = 0, next_line = 0;
        for (int k = 0; k < n; ++k) {
            if (k % 3 != 1) {
                want.push_back(static_cast<uint32_t>(next_line++));
                want.push_back(static_cast<uint32_t>(next_line++));
            } else {
                for (int e = 0; e < 3; ++e) want.push_back(static_cast<uint32_t>(next_tri++));
            }
        }
        EXPECT_EQ(g.indices, want);
    }
}
