// The aircraft drawing pass on a fixture aircraft: the order of the parts,
// the export's animation blocks for hinged surfaces and gear, what never
// reaches the file, the file read back by the program's own reader, and the
// solid and wire-frame pictures on real pixels.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "obj/light_fixture.h"
#include "ogl/TEX_obj.h"
#include "ogl/tman.h"
#include "ogl/ui_palette.h"
#include "plane/aircraft_draw.h"
#include "plane/aircraft_fixture.h"
#include "plane/obj8_export.h"
#include "plane/part.h"
#include "plane/part_draw.h"
#include "platform/plat_numbers.h"

namespace {

std::vector<int>* seen_parts = nullptr;
void note_part(int part) { seen_parts->push_back(part); }

class aircraft_draw_test : public light_draw_test {
protected:
    void SetUp() override
    {
        light_draw_test::SetUp();
        if (HasFatalFailure()) return;
        acf = &fixture::drawn_aircraft();
        flt = &flt_slots[0];
    }
    void TearDown() override
    {
        draw_part_observer = nullptr;
        obj8_export_clear();
        acf_slots.clear();
        flt_slots.clear();
        light_draw_test::TearDown();
    }
    // Draws once with an export asked for and returns "aircraft.obj".
    std::string export_file(int flags = 7)
    {
        obj8_export_request("aircraft.obj", 0);
        draw_aircraft_model(*acf, 0, 4, flags);
        EXPECT_FALSE(obj8_export_requested());
        return root.read("aircraft.obj");
    }
    static int count(const std::string& text, const std::string& word)
    {
        int n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
        return n;
    }
    void rebuild()
    {
        for (int part = 0; part < 95; ++part)
            if (acf->_part[part]._part_specs_eq) part_build_geometry(acf->_part[part], acf, part, 1);
    }

    acf_struct* acf = nullptr;
    flt_struct* flt = nullptr;
};

TEST_F(aircraft_draw_test, parts_draw_in_pass_order_and_the_export_is_written_once)
{
    for (int part : {20, 40}) fixture::wing(*acf, part, 1, 1);
    for (int part : {57, 77}) fixture::body(acf->_part[part]);
    acf->_num_prop = 1;
    fixture::wing(*acf, 0, 1, 1);
    rebuild();
    std::vector<int> parts;
    seen_parts = &parts;
    draw_part_observer = note_part;
    EXPECT_NE(export_file().find("A\n800\nOBJ\n\nTEXTURE _paint.png\n"), std::string::npos);
    EXPECT_EQ(parts, (std::vector<int>{8, 9, 20, 40, 57, 77, 56, 85, 86, 87, 0}));
    // Without a request the next pass draws and writes nothing; an
    // attached object shown in the outer views is drawn once.
    OBJ_obj* o = load8("POINT_COUNTS 3 0 0 3\nVT 0 0 0 0 1 0 0 0\nVT 1 0 0 0 1 0 1 0\nVT 0 0 1 0 1 0 0 1\n"
                       "IDX 0\nIDX 1\nIDX 2\nTRIS 0 3\n");
    ASSERT_NE(o, nullptr);
    acf->_obja.resize(1);
    obj_add_ref(o);
    acf->_obja[0].obj.adopt(o);
    acf->_new_plot_outer_acf[4] = 1;
    root.write("aircraft.obj", "old");
    parts.clear();
    const float objects = object_num_objs.value;
    draw_aircraft_model(*acf, 0, 4, 7);
    EXPECT_EQ(root.read("aircraft.obj"), "old");
    EXPECT_EQ(parts.size(), 11u);
    EXPECT_EQ(object_num_objs.value, objects + 1);
    // Hidden in the preview, it is not.
    acf->_obja[0].preview_hidden = 1;
    draw_aircraft_model(*acf, 0, 4, 7);
    EXPECT_EQ(object_num_objs.value, objects + 1);
    acf->_obja.clear();
}

TEST_F(aircraft_draw_test, texture_name_from_the_aircraft_path)
{
    struct name_case {
        const char* path;
        const char* texture;
    } cases[] = {
        {"Aircraft/Demo/demo.acf", "Aircraft/Demo/demo_paint.png"},
        {"Aircraft/Demo/demo", "Aircraft/Demo/demo_paint.png"},
        {"a.b", "a.b_paint.png"},
    };
    for (const name_case& k : cases) {
        acf->acf_path = k.path;
        const std::string file = export_file();
        EXPECT_EQ(file.substr(0, file.find('\n', 14) + 1), std::string("A\n800\nOBJ\n\nTEXTURE ") + k.texture + "\n")
            << k.path;
    }
}

TEST_F(aircraft_draw_test, a_deflected_aileron_becomes_an_animation_about_its_hinge)
{
    acf_wing& w = acf->_wing[9];
    w._ailn1[2] = 1;
    w._ailn1_first = 2;
    w._ailn1_end = 3;
    acf->_ailn1_cratR = acf->_ailn1_cratT = 0.2f;
    rebuild();
    flt->flt_wing_state[9].defl_ailn1 = 10;
    const std::string file = export_file();
    // The hinge axis of element 2 is written at entry 4; on this straight
    // wing it equals entry 2, element 1's.
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(w._ca_xyz[4][c], w._ca_xyz[2][c]);
    char line[256];
    plat::snprintf_c(line, sizeof line, "ANIM_rotate %f %f %f  0 90 0 90 sim/flightmodel2/wing/aileron1_deg\n",
                     w._ca_xyz[4][0], w._ca_xyz[4][1], w._ca_xyz[4][2]);
    const size_t anim = file.find(line);
    ASSERT_NE(anim, std::string::npos) << file.substr(file.find("TRIS"));
    EXPECT_EQ(count(file, "aileron1_deg"), 1);

    // The element's main strip is the run just before its block opens: its
    // 12 pairs leave out the trailing-edge points 6 and 7 (chord 0.75, z =
    // 3.75 ft), keeping the hinge points 5 and 8 (chord 0.55).
    std::vector<float> vz;
    for (size_t at = file.find("\nVT "); at != std::string::npos; at = file.find("\nVT ", at + 1)) {
        char* end = nullptr;
        plat::strtod_c(file.c_str() + at + 4, &end);  // x
        plat::strtod_c(end, &end);                     // y
        vz.push_back(static_cast<float>(plat::strtod_c(end, nullptr)));
    }
    std::vector<int> idx;
    for (size_t at = file.find("\nIDX"); at != std::string::npos; at = file.find("\nIDX", at + 1)) {
        const bool ten = file.compare(at + 4, 2, "10") == 0;
        const char* p = file.c_str() + at + (ten ? 7 : 5);
        for (int k = 0; k < (ten ? 10 : 1); ++k) {
            int n = 0, v = 0;
            std::sscanf(p, "%d%n", &v, &n);
            idx.push_back(v);
            p += n;
        }
    }
    const size_t begin = file.rfind("ANIM_begin\n", anim);
    const size_t tris = file.rfind("TRIS ", begin);
    int first = 0, n = 0;
    ASSERT_EQ(std::sscanf(file.c_str() + tris, "TRIS %d %d", &first, &n), 2);
    EXPECT_EQ(n, 22 * 3);
    float z_max = -1e9f;
    for (int i = first; i < first + n; ++i) z_max = std::max(z_max, vz[idx[i]]);
    EXPECT_NEAR(z_max, 0.55f * 5 * 0.3048f, 1e-4);

    // Element 1 turns about its own hinge axis, never a zero one.
    w._ailn1[1] = 1;
    w._ailn1[2] = 0;
    w._ailn1_first = 1;
    w._ailn1_end = 2;
    rebuild();
    plat::snprintf_c(line, sizeof line, "ANIM_rotate %f %f %f  0 90 0 90 sim/flightmodel2/wing/aileron1_deg\n",
                     w._ca_xyz[2][0], w._ca_xyz[2][1], w._ca_xyz[2][2]);
    EXPECT_GT(std::fabs(w._ca_xyz[2][0]), 0.5f);
    EXPECT_NE(export_file().find(line), std::string::npos);

    // Undeflected, the element is not hinged: no block, and the main strip
    // keeps the trailing edge.
    flt->flt_wing_state[9].defl_ailn1 = 0;
    EXPECT_EQ(count(export_file(), "aileron1_deg"), 0);
}

TEST_F(aircraft_draw_test, gear_wheels_and_leg_animations)
{
    struct wheel_case {
        int type, wheels;
    } cases[] = {{1, 0}, {2, 1}, {3, 2}, {5, 4}, {6, 6}, {7, 4}, {8, 6}, {9, 3}};
    for (const wheel_case& k : cases) {
        for (acf_gear& g : acf->_gear) g._gear_type = 0;
        fixture::gear(*acf, 0, k.type, 0, 0);
        EXPECT_EQ(count(export_file(), "tire_rotation_angle_deg\n"), k.wheels) << "type " << k.type;
    }

    // Skids: gears 0 and 1 pitch with the skid datarefs, the others keep
    // the three leg rotations.
    for (acf_gear& g : acf->_gear) g._gear_type = 0;
    for (int g = 0; g < 4; ++g) fixture::gear(*acf, g, 2, g % 2 ? 3.0f : -3.0f, g < 2 ? -10.0f : 5.0f);
    acf->_skid_EQ = 1;
    std::string file = export_file();
    EXPECT_EQ(count(file, "skid_pitch_1\n"), 1);
    EXPECT_EQ(count(file, "skid_pitch_2\n"), 1);
    EXPECT_EQ(count(file, "sim/aircraft/parts/acf_gear_lonN\n"), 2);
    EXPECT_EQ(count(file, "sim/aircraft/parts/acf_gear_latN\n"), 2);
    EXPECT_EQ(count(file, "sim/aircraft/parts/acf_gear_axiN\n"), 2);
    acf->_skid_EQ = 0;
    file = export_file();
    EXPECT_EQ(count(file, "skid_pitch"), 0);
    EXPECT_EQ(count(file, "sim/aircraft/parts/acf_gear_lonN\n"), 4);
    EXPECT_EQ(count(file, "nan"), 0);

    // Gear 5 and up turn their tires statically.
    for (acf_gear& g : acf->_gear) g._gear_type = 0;
    fixture::gear(*acf, 5, 2, 0, 0);
    file = export_file();
    flt->flt_gear_state[5].tire_rot_angle = 30;
    const std::string turned = export_file();
    EXPECT_EQ(count(turned, "tire_rotation_angle_deg"), 0);
    EXPECT_NE(turned, file) << "the turn is baked into the wheel";
    EXPECT_EQ(count(turned, "ANIM_rotate"), count(file, "ANIM_rotate"));
}

TEST_F(aircraft_draw_test, doors_brakes_and_truck_pitch_never_reach_the_file)
{
    const std::string plain = export_file();
    acf->_sbrk[0] = acf->_door[0];
    flt->flt_gear_state[2].truck_pitch = 20;
    acf->_door[1] = acf->_door[0];
    acf->_door[1]._ang_now = 45;
    EXPECT_EQ(export_file(), plain);
}

TEST_F(aircraft_draw_test, the_export_reads_back_through_the_object_reader)
{
    acf->acf_path = "Aircraft/Demo/demo.acf";
    acf_wing& w = acf->_wing[9];
    w._ailn1[1] = 1;
    w._ailn1_end = 2;
    w._ailn1_first = 1;
    rebuild();
    flt->flt_wing_state[9].defl_ailn1 = -5;
    const std::string file = export_file();
    EXPECT_NE(file.find("TEXTURE Aircraft/Demo/demo_paint.png\n"), std::string::npos);
    int vts = 0, indices = 0;
    ASSERT_EQ(std::sscanf(file.c_str() + file.find("POINT_COUNTS"), "POINT_COUNTS %d 0 0 %d", &vts, &indices), 2);
    EXPECT_GT(indices, 0);
    // Positions are in metres: the right wing tip rib at 17 ft.
    char tip[32];
    plat::snprintf_c(tip, sizeof tip, "VT %f ", 17 * 0.3048f);
    EXPECT_NE(file.find(tip), std::string::npos);

    clear_log();
    OBJ_obj* o = obj_load("aircraft.obj", 0x40000, 2, 0, load_cockpit_ok);
    ASSERT_NE(o, nullptr);
    loaded.push_back(o);
    EXPECT_EQ(log_text().find("WARNING"), std::string::npos) << log_text().substr(0, 2000);
    EXPECT_EQ(log_text().find("E/SYS"), std::string::npos) << log_text();
    int pushes = 0, pops = 0, drawn = 0;
    for (obj_lod* l = o->lods; l; l = l->next)
        for (const obj_cmd& c : l->cmds) {
            pushes += c.type == cmd_push;
            pops += c.type == cmd_pop;
            if (c.type == cmd_draw_tris) drawn += c.i(1);
        }
    EXPECT_EQ(drawn, indices);
    EXPECT_EQ(drawn % 3, 0);
    EXPECT_GT(pushes, 0);
    EXPECT_EQ(pushes, pops);
}

TEST_F(aircraft_draw_test, a_failed_export_keeps_the_old_file_and_alerts_after_the_pass)
{
    root.write("aircraft.obj/blocked", "a folder where the file should go");
    clear_log();
    export_file();
    const std::string log = log_text();
    EXPECT_NE(log.find("could not be written; the old file stays."), std::string::npos) << log;
    EXPECT_NE(log.find("E/SYS: | The file 'aircraft.obj' could not be written."), std::string::npos) << log;
    EXPECT_FALSE(obj8_export_requested());
}

// A side view of the fuselage: z runs along the screen's x, 60 ft wide.
class aircraft_pixels_test : public aircraft_draw_test {
protected:
    void side_view()
    {
        glViewport(0, 0, width, height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-30, 30, -30, 30, -100, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(-90, 0, 1, 0);
        OGL_camera_init(&camera);
        OGL_camera_ortho(&camera, -30, 30, -30, 30, -100, 100);
        glGetFloatv(GL_MODELVIEW_MATRIX, camera.modelview);
        camera.modelview_stale = 0;
        OGL_camera_assign(&OGL_view_camera, camera);
        glDisable(GL_LIGHTING);
        // The preview culls back faces.
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Counts the pixels of the fuselage's side rectangle (z -19..19, y
    // -2.5..2.5) that are not the clear colour, and those that are colour c.
    void count_inside(const std::vector<unsigned char>& p, int& filled, int& total, const float c[3], int& of_c)
    {
        filled = total = of_c = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float fz = (x + 0.5f) / width * 60 - 30, fy = (y + 0.5f) / height * 60 - 30;
                if (std::fabs(fz) > 19 || std::fabs(fy) > 2.5f) continue;
                ++total;
                const unsigned char* q = at(p, x, y);
                if (!(q[0] == 0 && q[1] == 0 && q[2] == 255)) ++filled;
                if (std::abs(q[0] - c[0] * 255) < 4 && std::abs(q[1] - c[1] * 255) < 4 && std::abs(q[2] - c[2] * 255) < 4)
                    ++of_c;
            }
    }
};

TEST_F(aircraft_pixels_test, solid_fills_the_fuselage_and_wire_frame_draws_lines_in_colour_85)
{
    for (acf_gear& g : acf->_gear) g._gear_type = 0;
    for (int part : {8, 9}) acf->_part[part]._part_specs_eq = 0;
    acf->_door[0]._type = 0;
    float c85[3] = {ui_palette.colours[85][0], ui_palette.colours[85][1], ui_palette.colours[85][2]}, alpha = 1;
    ui_palette.adjust(&c85[0], &c85[1], &c85[2], &alpha, 1);

    side_view();
    draw_aircraft_model(*acf, 0, 4, 7);
    keep_shot("aircraft_solid");
    int filled, total, of_c;
    count_inside(read_rgba(), filled, total, c85, of_c);
    ASSERT_GT(total, 0);
    EXPECT_EQ(filled, total) << "the silhouette is filled";
    // Outside the body, above it, nothing.
    EXPECT_EQ(at(read_rgba(), width / 2, height - 10)[2], 255);

    side_view();
    draw_aircraft_model(*acf, 0, 4, 0x27);
    keep_shot("aircraft_wire");
    count_inside(read_rgba(), filled, total, c85, of_c);
    EXPECT_GT(filled, 0);
    EXPECT_LT(filled, total / 2) << "faces show the clear colour inside";
    EXPECT_EQ(of_c, filled) << "every line pixel is palette colour 85";
}

// A part's paint-file index is read from the file unchecked: one outside 0
// and 1 paints the part with the first paint file, the same as index 0.
TEST_F(aircraft_pixels_test, a_paint_file_index_out_of_range_paints_with_the_first_paint_file)
{
    for (acf_gear& g : acf->_gear) g._gear_type = 0;
    for (int part : {8, 9}) acf->_part[part]._part_specs_eq = 0;
    acf->_door[0]._type = 0;
    // Paint file 0: four quadrants of different colours, so that the
    // picture shows the texture's coordinates; paint file 1: one colour.
    const int slots[2] = {900, 901};
    for (int file = 0; file < 2; ++file) {
        const int w = 64, h = 64;
        unsigned char* px = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h * 4));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* q = px + (static_cast<size_t>(y) * w + x) * 4;
                const int quadrant = (x < w / 2 ? 0 : 1) + (y < h / 2 ? 0 : 2);
                static const unsigned char colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 255, 255}};
                const unsigned char* c = file == 0 ? colours[quadrant] : colours[0];
                q[0] = file == 0 ? c[0] : 255, q[1] = file == 0 ? c[1] : 0, q[2] = file == 0 ? c[2] : 255, q[3] = 255;
            }
        ASSERT_EQ(tman_create_from_buffer(slots[file], 2, px, w, h, "paint"), slots[file]);
        TEX_obj* t = tman_get(slots[file]);
        ASSERT_NE(t, nullptr);
        TEX_obj_add_ref(t);
        acf->paint_tex[2 * file].adopt(t);
    }
    auto picture = [&](int part_tex) {
        acf->_part[56]._part_tex = part_tex;
        side_view();
        draw_aircraft_model(*acf, 0, 4, 7);
        return read_rgba();
    };
    const std::vector<unsigned char> first = picture(0), second = picture(1);
    keep_shot("aircraft_paint_first");
    EXPECT_NE(first, second) << "the two paint files look different";
    for (int junk : {2, -1, 1500000000, -2147483647 - 1, 2147483647})
        EXPECT_EQ(picture(junk), first) << "paint file " << junk;
    // Without paint textures the fuselage looks different again.
    for (tex_ref& t : acf->paint_tex) t.reset();
    EXPECT_NE(picture(0), first) << "the paint shows in the picture";
    for (int slot : slots) tman_unload(slot);
}

}  // namespace
