// Version-700 object export: the files and their names, the header and
// strip layout as bytes, placement of parts and weapons, the pair order of
// wings, and files that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sys/stat.h>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/part_name.h"
#include "acf/wpn_struct.h"
#include "plane/aircraft_fixture.h"
#include "plane/obj8_export.h"
#include "support/test_support.h"

namespace {

// Each test fills aircraft slot 0, runs export_obj7 into the fixture's root folder and reads the
// written files back, comparing them as whole bytes or as lines cut at CR LF. The exporter returns
// the paths it could not write, so an empty result means success. This header opens the files of
// an aircraft named Demo and splits into six lines, which is why the tests look for the first
// strip heading at index 6 and its first vertex at index 7. Cases run in a loop share one output
// folder, so a file stays there until a later export writes the same name.
const std::string header =
    "A\r\n700\t// file version, leave this alone.\r\nOBJ\t// indicate this is an object file. leave this alone.\r\n"
    "\r\nDemo_paint   // texture. this texture is used for the entire object.\r\n\r\n";

// Cuts at CR LF only, so a bare LF would stay inside a line and fail the comparison. Text that
// ends in CR LF adds no empty last entry: "end\r\n\r\n" gives "end" and "". A tail without CR LF
// gets a marker instead of passing as a complete line.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            out.push_back(text.substr(at) + "<no CR LF>");
            break;
        }
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// One point per station, two stations: one strip of two vertex lines.
void single_point_grid(acf_part& p, const float* a, const float* b)
{
    // The two stations get different paint coordinates, so a vertex line shows which station it
    // came from even where both points are equal. The four values are exact in binary and print
    // without rounding: 0.1250 1.0000 for station 0, 0.5000 0.2500 for station 1.
    p._part_specs_eq = 1;
    p._s_dim = 2;
    p._r_dim = 1;
    for (int c = 0; c < 3; ++c) {
        p._geo_xyz[0][0][c] = a[c];
        p._geo_xyz[1][0][c] = b[c];
    }
    p._st[0][0][0] = 0.125f;
    p._st[0][0][1] = 1;
    p._st[1][0][0] = 0.5f;
    p._st[1][0][1] = 0.25f;
}

class obj7_export_test : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        acf_struct& a = fixture::empty_aircraft();
        // The output folder takes only the file's base name and lies directly under the root: this
        // path and a plain "Demo.acf" both lead to Demo_folder.
        a.acf_path = "Aircraft/Test/Demo.acf";
    }
    void TearDown() override
    {
        acf_slots.clear();
        root_folder_test::TearDown();
    }
    std::string file(const std::string& name) { return read_file(dir.path() + "Demo_folder/" + name); }
    bool exists(const std::string& name)
    {
        struct stat st;
        return ::stat((dir.path() + "Demo_folder/" + name).c_str(), &st) == 0;
    }
};

TEST_F(obj7_export_test, parts_and_loaded_weapons_each_get_a_file_propellers_never)
{
    acf_struct& a = acf_slots[0];
    fixture::body(a._part[56], 10, 3, 18);
    fixture::wing(a, 8, 1);
    fixture::wing(a, 9, -1);
    // Both propeller parts get a specification and a 4 x 4 grid, so their absence from the folder
    // can't be put down to empty geometry.
    a._num_prop = 2;
    a._part[0]._part_specs_eq = a._part[1]._part_specs_eq = 1;
    a._part[0]._s_dim = a._part[0]._r_dim = 4;
    fixture::body(a.wpn_slots[3].weapon_body, 4, 0.5f, 8);
    a.wpn_slots[3].weapon_loaded = 1;
    fixture::body(a.wpn_slots[12].weapon_body, 3, 0.5f, 8);
    a.wpn_slots[12].weapon_loaded = 1;
    fixture::body(a.wpn_slots[5].weapon_body, 3, 0.5f, 8);
    a.wpn_slots[5].weapon_loaded = 0;  // a path but nothing loaded
    a._wpna[5]._v10_att_file_stl = "Weapons/bomb.wpn";

    EXPECT_TRUE(export_obj7(a).empty());

    const std::string fuse = file("Demo_FUSELAGE.obj");
    ASSERT_EQ(fuse.compare(0, header.size(), header), 0) << fuse.substr(0, 300);
    const std::vector<std::string> l = lines_of(fuse);
    // Ten stations make nine strips. Each strip is a heading, two vertices for each of the 18
    // points (36) and a blank line; with the six header lines and the closing "end" and blank that
    // is 6 + 342 + 2 = 350.
    ASSERT_EQ(l.size(), 6u + 9u * (1 + 36 + 1) + 2u);
    EXPECT_EQ(l[6], "tri_strip\t36 // verts following are a tristrip for FUSELAGE station 0");
    EXPECT_EQ(l[6 + 38], "tri_strip\t36 // verts following are a tristrip for FUSELAGE station 1");
    EXPECT_EQ(l[6 + 37], "");
    // The last 11 characters: the first CR LF ends the last vertex line, the second is that
    // strip's blank line, then "end" and its own blank line.
    EXPECT_EQ(fuse.substr(fuse.size() - 11), "\r\n\r\nend\r\n\r\n");

    const std::string w3 = file("Demo_wpn 3.obj");
    ASSERT_EQ(w3.compare(0, header.size(), header), 0);
    const std::vector<std::string> l3 = lines_of(w3);
    // Four stations of 8 points give 16 vertices a strip, so the next heading follows 18 lines
    // later. The number is padded to two places in the file name ("wpn 3") but not in the heading
    // ("weapon 3").
    EXPECT_EQ(l3[6], "tri_strip\t16 // verts following are a tristrip for weapon 3 station 0");
    EXPECT_EQ(l3[6 + 18], "tri_strip\t16 // verts following are a tristrip for weapon 3 station 1");
    EXPECT_TRUE(exists("Demo_wpn12.obj"));
    EXPECT_FALSE(exists("Demo_wpn 5.obj"));
    // Parts 8 and 9, the fuselage and weapons 3 and 12; no propeller.
    std::vector<plat::dir_entry> entries;
    // The whole folder is compared, so an unexpected extra file fails the test too; sorting makes
    // the result independent of the listing order.
    ASSERT_TRUE(plat::list_dir(dir.path() + "Demo_folder", &entries));
    std::vector<std::string> names;
    for (const plat::dir_entry& e : entries) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Demo_FUSELAGE.obj", "Demo_LEFT WING 1.obj", "Demo_RIGT WING 1.obj",
                                               "Demo_wpn 3.obj", "Demo_wpn12.obj"}));
}

// Grid points and offsets are in feet and the file is in metres: an offset of 10 becomes 3.048.
// Bodies and weapons are rotated, then moved; a heading of 90 turns x = 1 into z = 0.305. The wing
// case sets a heading and offsets as well, and its line shows that neither is applied: its points
// are only scaled.
TEST_F(obj7_export_test, placement_and_number_format)
{
    const float m = 0.3048f;
    struct {
        const char* what;
        int part;  // 56 the fuselage, 10 a wing, -1 weapon slot 0
        float psi, the, phi, off[3];
        float point[3];
        const char* line;  // the first vertex line (station 1's point)
    } cases[] = {
        // (cos 90 degrees in single precision is -4.4e-8: a signed zero, as
        // "%6.3f" prints it)
        {"heading 90", 56, 90, 0, 0, {0, 0, 0}, {1, 0, 0}, "-0.000  0.000  0.305 0.5000 0.2500"},
        {"roll 90", 56, 0, 0, 90, {0, 0, 0}, {0, 1, 0}, " 0.305 -0.000  0.000 0.5000 0.2500"},
        {"offset only", 60, 0, 0, 0, {10, -2, 3}, {0, 0, 0}, " 3.048 -0.610  0.914 0.5000 0.2500"},
        {"wing, as it stands", 10, 90, 0, 0, {5, 5, 5}, {1.5f / m, -0.25f / m, 12 / m},
         " 1.500 -0.250 12.000 0.5000 0.2500"},
        {"weapon on its attachment", -1, 90, 0, 0, {1, 0, 0}, {1, 0, 0}, " 1.000  0.000  0.305 0.5000 0.2500"},
    };
    for (const auto& t : cases) {
        acf_struct& a = fixture::empty_aircraft();
        a.acf_path = "Demo.acf";
        acf_part& p = t.part >= 0 ? a._part[t.part] : a.wpn_slots[0].weapon_body;
        single_point_grid(p, t.point, t.point);
        if (t.part >= 0) {
            p._part_psi = t.psi;
            p._part_the = t.the;
            p._part_phi = t.phi;
            p._part_x = t.off[0];
            p._part_y = t.off[1];
            p._part_z = t.off[2];
            // With -1 the wing writes station k + 1 first, as the bodies and weapons here do, so
            // one expected line can name station 1's paint coordinates in every case.
            if (t.part < 56) a._wing[t.part]._is_right_mult = -1;
        } else {
            a.wpn_slots[0].weapon_loaded = 1;
            acf_attach& at = a._wpna[0];
            at._v10_att_psi_ref = t.psi;
            at._v10_att_the_ref = t.the;
            at._v10_att_phi_ref = t.phi;
            // Dividing by the scale makes the offset come out as exactly 1.000 m. The other two
            // offsets are 0 in the only weapon case, so they need no division.
            at._v10_att_x_acf_prt_ref = t.off[0] / m;
            at._v10_att_y_acf_prt_ref = t.off[1];
            at._v10_att_z_acf_prt_ref = t.off[2];
        }
        ASSERT_TRUE(export_obj7(a).empty()) << t.what;
        const std::string name = t.part >= 0 ? "Demo_" + part_name(t.part) + ".obj" : "Demo_wpn 0.obj";
        const std::vector<std::string> l = lines_of(file(name));
        ASSERT_EQ(l.size(), 6u + 4u + 2u) << t.what;
        EXPECT_EQ(l[7], t.line) << t.what;
    }
    // The example of the format: 1.5, -0.25, 12 m with s 0.125 and t 1.
    const std::vector<std::string> l = lines_of(file("Demo_LEFT WING 2.obj"));
    // This file comes from the wing case; the weapon case after it writes another name and leaves
    // it in place. Index 8 is the second vertex, so it carries station 0's paint coordinates.
    EXPECT_EQ(l[8], " 1.500 -0.250 12.000 0.1250 1.0000");
}

// A number that is no finite number is written as every writer of the
// program writes it (the largest float of its sign for an infinity, 0 for
// no number), and the log names it.
TEST_F(obj7_export_test, a_number_that_is_no_finite_number_is_written_as_the_nearest_one_kept)
{
    acf_struct& a = fixture::empty_aircraft();
    a.acf_path = "Demo.acf";
    const float zero[3] = {0, 0, 0};
    acf_part& p = a._part[56];
    single_point_grid(p, zero, zero);
    // The bad values go into station 1 because a body writes that station's vertex first, at index
    // 7.
    p._st[1][0][0] = std::numeric_limits<float>::infinity();
    p._st[1][0][1] = std::nanf("");
    log_capture log;
    ASSERT_TRUE(export_obj7(a).empty());
    const std::vector<std::string> l = lines_of(file("Demo_" + part_name(56) + ".obj"));
    ASSERT_EQ(l.size(), 6u + 4u + 2u);
    const std::string end = " 340282346638528859811704183484516925440.0000 0.0000";
    // Without this check a shorter line would make the subtraction below wrap around, and substr
    // would throw instead of reporting the line.
    ASSERT_GE(l[7].size(), end.size());
    EXPECT_EQ(l[7].substr(l[7].size() - end.size()), end) << l[7];
    const std::string said = log.text();
    EXPECT_NE(said.find("WARNING: a number of an exported object is inf, no finite number; it was written as "
                        "340282346638528859811704183484516925440.0."),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("WARNING: a number of an exported object is nan, no finite number; it was written as 0.0."),
              std::string::npos)
        << said;
}

// Only a multiplier above 0 puts station k before station k + 1. Zero, negative values and NaN,
// for which every ordering comparison is false, take the other order. The points at 1 and 2 feet
// print as 0.305 and 0.610, so a swap shows in the position as well as in the paint coordinates.
TEST_F(obj7_export_test, wing_pair_order_follows_the_side)
{
    struct {
        float right_mult;
        bool station_k_first;
    } cases[] = {{1, true}, {0.5f, true}, {0, false}, {-1, false}, {NAN, false}};
    const float a0[3] = {1, 0, 0}, a1[3] = {2, 0, 0};
    for (const auto& t : cases) {
        acf_struct& a = fixture::empty_aircraft();
        a.acf_path = "Demo.acf";
        single_point_grid(a._part[20], a0, a1);
        a._wing[20]._is_right_mult = t.right_mult;
        ASSERT_TRUE(export_obj7(a).empty());
        const std::vector<std::string> l = lines_of(file("Demo_MISC WING 1.obj"));
        ASSERT_GE(l.size(), 9u);
        const std::string k0 = " 0.305  0.000  0.000 0.1250 1.0000", k1 = " 0.610  0.000  0.000 0.5000 0.2500";
        EXPECT_EQ(l[7], t.station_k_first ? k0 : k1) << t.right_mult;
        EXPECT_EQ(l[8], t.station_k_first ? k1 : k0) << t.right_mult;
    }
}

// The number of strips depends on the stations alone: none for 0 or 1, two for 3. With no points
// those two strips still get a heading, with count 0, and their blank line. A part without strips
// still gets a file, made of the header and the end.
TEST_F(obj7_export_test, grids_without_strips)
{
    struct {
        int stations, points;
        std::string after_header;
    } cases[] = {
        {0, 18, "end\r\n\r\n"},
        {1, 18, "end\r\n\r\n"},
        {3, 0,
         "tri_strip\t0 // verts following are a tristrip for FUSELAGE station 0\r\n\r\n"
         "tri_strip\t0 // verts following are a tristrip for FUSELAGE station 1\r\n\r\nend\r\n\r\n"},
    };
    for (const auto& t : cases) {
        acf_struct& a = fixture::empty_aircraft();
        a.acf_path = "Demo.acf";
        fixture::body(a._part[56], 5);
        a._part[56]._s_dim = t.stations;
        a._part[56]._r_dim = t.points;
        ASSERT_TRUE(export_obj7(a).empty());
        EXPECT_EQ(file("Demo_FUSELAGE.obj"), header + t.after_header) << t.stations << " x " << t.points;
    }
}

TEST_F(obj7_export_test, files_that_cannot_be_written_are_named_and_the_rest_stay)
{
    acf_struct& a = acf_slots[0];
    a.acf_path = "Untitled.acf";
    fixture::body(a._part[56], 4);
    fixture::body(a._part[57], 4);
    // A folder where the fuselage's file should go: that file fails.
    dir.write("Untitled_folder/Untitled_FUSELAGE.obj/keep", "x");
    // The returned path is relative to the root, without dir.path(). The failed fuselage does not
    // stop the export: part 57 comes after it and is still written to its end.
    std::vector<std::string> failed = export_obj7(a);
    EXPECT_EQ(failed, std::vector<std::string>{"Untitled_folder/Untitled_FUSELAGE.obj"});
    EXPECT_EQ(read_file(dir.path() + "Untitled_folder/Untitled_FUSELAGE.obj/keep"), "x");
    EXPECT_NE(read_file(dir.path() + "Untitled_folder/Untitled_MISC BODY 1.obj").find("end\r\n"),
              std::string::npos);

    // A file in place of the folder: nothing can be written.
    a.acf_path = "Blocked.acf";
    dir.write("Blocked_folder", "not a folder");
    // The parts share one cause of failure, the blocked folder, yet each is reported under its own
    // path. The file in the way must neither be replaced nor removed.
    failed = export_obj7(a);
    EXPECT_EQ(failed, (std::vector<std::string>{"Blocked_folder/Blocked_FUSELAGE.obj",
                                                "Blocked_folder/Blocked_MISC BODY 1.obj"}));
    EXPECT_EQ(read_file(dir.path() + "Blocked_folder"), "not a folder");
}
}  // namespace
