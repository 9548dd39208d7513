// The display rebuild: paint outline and touch-up images of a small fixture
// (a wing with an aileron on its second element on the first sheet, a body
// on the second), base names, the bounding sphere and sizes.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <limits>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "ogl/TEX_png.h"
#include "ogl/TEX_utils.h"
#include "platform/plat.h"
#include "plane/plane_display.h"
#include "support/test_support.h"

namespace {

struct picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    std::tuple<int, int, int> at(int x, int y) const
    {
        const unsigned char* p = &px[((size_t)y * w + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

picture load(const std::string& path)
{
    picture p;
    TEX_image_info rec;
    unsigned char* buf = nullptr;
    if (!TEX_load_image(path, &buf, GL_RGB, 0, 0, 0, &rec) || !buf) return p;
    p.w = rec.width;
    p.h = rec.height;
    p.px.assign(buf, buf + (size_t)p.w * p.h * 3);
    std::free(buf);
    return p;
}

std::tuple<int, int, int> grey(int v) { return {v, v, v}; }
const std::tuple<int, int, int> red{255, 0, 0};

struct alert_seen {
    std::string line1, line2;
    int kind;
};
std::vector<alert_seen> alerts;

class DisplayRebuild : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        fresh_aircraft_slots();
        saved_hook = alert_screen_hook;
        saved_ready = app_flags[flag_ui_ready];
        alert_screen_hook = [](int, const char* l1, const char* l2, const char*, const char*, int kind,
                               const std::string&) { alerts.push_back({l1, l2, kind}); };
        app_flags[flag_ui_ready] = 1;
        alerts.clear();
        acf_struct& a = acf_slots[0];
        a.acf_path = "Aircraft/Demo/demo.acf";
        plat::make_dir(dir.path() + "Aircraft");
        plat::make_dir(dir.path() + "Aircraft/Demo");
        make_wing(a);
        make_body(a);
    }
    void TearDown() override
    {
        alert_screen_hook = saved_hook;
        app_flags[flag_ui_ready] = saved_ready;
        acf_slots.clear();
        flt_slots.clear();
        root_folder_test::TearDown();
    }

    // Wing part 8 with two elements on sheet 0: top face in s 0.1..0.5,
    // bottom in s 0.5..0.9, both t 0.1..0.5.  Top face: leading edge at
    // s 0.12, hinge 0.35, trailing edge 0.45; aileron 1 on element 1.
    static void make_wing(acf_struct& a)
    {
        acf_part& p = a._part[8];
        p._part_specs_eq = 1;
        p._part_tex = 0;
        p._top_s1 = 0.1f, p._top_s2 = 0.5f, p._top_t1 = 0.1f, p._top_t2 = 0.5f;
        p._bot_s1 = 0.5f, p._bot_s2 = 0.9f, p._bot_t1 = 0.1f, p._bot_t2 = 0.5f;
        a._wing[8]._els = 2;
        a._wing[8]._ailn1[1] = 1;
        for (int k = 0; k < 4; ++k) {
            const float t = 0.1f + 0.4f * k / 3.0f;
            const int pts[6] = {0, 5, 6, 13, 8, 7};
            const float s[6] = {0.12f, 0.35f, 0.45f, 0.52f, 0.75f, 0.85f};
            for (int i = 0; i < 6; ++i) {
                p._st[k][pts[i]][0] = s[i];
                p._st[k][pts[i]][1] = t;
            }
        }
    }
    // Body part 56 on sheet 1: three stations of four points; the top face
    // is the strip between points 0 (t 0.2) and 1 (t 0.6) from s 0.1 to 0.5.
    // Its bottom rectangle has t2 = t1 and so draws nothing.
    static void make_body(acf_struct& a)
    {
        acf_part& p = a._part[56];
        p._part_specs_eq = 1;
        p._part_tex = 1;
        p._s_dim = 3;
        p._r_dim = 4;
        p._top_s1 = 0.05f, p._top_s2 = 0.6f, p._top_t1 = 0.1f, p._top_t2 = 0.8f;
        p._bot_s1 = 0.7f, p._bot_s2 = 0.9f, p._bot_t1 = 0.3f, p._bot_t2 = 0.3f;
        for (int k = 0; k < 3; ++k) {
            p._st[k][0][0] = p._st[k][1][0] = 0.1f + 0.2f * k;
            p._st[k][0][1] = 0.2f;
            p._st[k][1][1] = 0.6f;
        }
    }
    std::string root(const std::string& rel) { return dir.path() + rel; }

    decltype(alert_screen_hook) saved_hook = nullptr;
    int saved_ready = 0;
};

TEST_F(DisplayRebuild, BaseNames)
{
    const std::pair<const char*, const char*> rows[] = {
        {"Aircraft/Demo/glider.acf", "Aircraft/Demo/glider"},
        {"Aircraft/Demo/glider", "Aircraft/Demo/glider"},
        {"Aircraft/Demo/pl.a", "Aircraft/Demo/pl.a"},
        {".acf", ".acf"},  // four characters or fewer keep their name
        {"a.acf", "a"},
        {"", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(aircraft_base_name(r.first), r.second) << r.first;
}

// The sheets are painted from the fixture's own texture grids (a rebuild
// would first replace them by the grids the parts' records make).
TEST_F(DisplayRebuild, OutlinesWithoutPaintFilesMarkThePartsOnRed)
{
    for (int sheet = 0; sheet < 2; ++sheet) paint_sheet_write(acf_slots[0], "Aircraft/Demo/demo", sheet, 1);
    const picture one = load("Aircraft/Demo/demo_paint.png");
    const picture two = load("Aircraft/Demo/demo_paint2.png");
    ASSERT_EQ(one.w, 1024);
    ASSERT_EQ(one.h, 1024);
    ASSERT_EQ(two.w, 1024);
    ASSERT_EQ(two.h, 256);

    std::set<std::tuple<int, int, int>> used;
    for (const picture* p : {&one, &two})
        for (int y = 0; y < p->h; ++y)
            for (int x = 0; x < p->w; ++x) used.insert(p->at(x, y));
    const std::set<std::tuple<int, int, int>> allowed{red, grey(0), grey(50), grey(200), grey(255)};
    EXPECT_EQ(used, allowed);

    // Sheet 0, top face: columns a = 122, b = 358, c = 460 at every row.
    // Element 0 rows 102..306, element 1 rows 307..511 (t 0.1 .. 0.5).
    const struct {
        int x, y;
        std::tuple<int, int, int> colour;
    } cells[] = {
        {110, 200, grey(0)},    // left of the leading edge, inside the rectangle
        {121, 200, grey(255)},  // a - 1 is still inside
        {300, 200, grey(255)},  // element 0 carries no surface
        {400, 200, grey(255)},
        {358, 200, grey(255)},  // no hinge line on element 0
        {358, 400, grey(50)},   // hinge line of the aileron
        {400, 400, grey(200)},  // the aileron
        {461, 400, grey(200)},  // c + 1
        {463, 400, grey(0)},    // behind the trailing edge
        {400, 306, grey(255)},  // the last row of element 0
        {400, 307, grey(50)},   // where the aileron starts along the span
        {300, 600, red},        // outside every part
        {520, 400, grey(0)},    // bottom face, ahead of its leading edge (532)
        {600, 400, grey(255)},
        {800, 400, grey(200)},  // bottom face: aileron between hinge 768 and trailing edge 870
    };
    for (const auto& c : cells) EXPECT_EQ(one.at(c.x, c.y), c.colour) << c.x << "," << c.y;

    // Sheet 1: the body strip spans columns 102..512 and rows 51..153.
    EXPECT_EQ(two.at(300, 100), grey(255));
    EXPECT_EQ(two.at(300, 51), grey(200));  // its edge
    EXPECT_EQ(two.at(102, 100), grey(200));
    EXPECT_EQ(two.at(60, 100), grey(0));    // in the rectangle, outside the strip
    EXPECT_EQ(two.at(300, 180), grey(0));
    EXPECT_EQ(two.at(800, 200), red);       // outside the rectangle
    EXPECT_EQ(two.at(800, 76), red);        // the empty bottom rectangle drew nothing
}

TEST_F(DisplayRebuild, OutlinesOfAnExistingPaintGoToANewFileOfItsSize)
{
    std::vector<unsigned char> green((size_t)2048 * 1024 * 3, 0);
    for (size_t i = 0; i < green.size(); i += 3) green[i + 1] = 180;
    ASSERT_TRUE(TEX_png_save("Aircraft/Demo/demo_paint.png", 2048, 1024, 3, green.data()));
    const std::string before = read_file(root("Aircraft/Demo/demo_paint.png"));

    for (int sheet = 0; sheet < 2; ++sheet) paint_sheet_write(acf_slots[0], "Aircraft/Demo/demo", sheet, 1);

    EXPECT_EQ(read_file(root("Aircraft/Demo/demo_paint.png")), before);
    const picture out = load("Aircraft/Demo/demo_paint_new.png");
    ASSERT_EQ(out.w, 2048);
    ASSERT_EQ(out.h, 1024);
    EXPECT_EQ(out.at(1500, 900), red);
    EXPECT_EQ(out.at(2 * 400, 400), grey(200));  // the aileron at twice the columns
    // The second sheet had no file: it is written at its default size.
    EXPECT_EQ(load("Aircraft/Demo/demo_paint2.png").h, 256);
}

TEST_F(DisplayRebuild, TouchUpKeepsThePaintAndBlackensAroundTheParts)
{
    std::vector<unsigned char> green((size_t)1024 * 1024 * 3, 0);
    for (size_t i = 0; i < green.size(); i += 3) green[i + 1] = 180;
    ASSERT_TRUE(TEX_png_save("Aircraft/Demo/demo_paint.png", 1024, 1024, 3, green.data()));

    for (int sheet = 0; sheet < 2; ++sheet) paint_sheet_write(acf_slots[0], "Aircraft/Demo/demo", sheet, 0);

    const picture out = load("Aircraft/Demo/demo_paint.png");
    ASSERT_EQ(out.w, 1024);
    const std::tuple<int, int, int> paint{0, 180, 0};
    EXPECT_EQ(out.at(300, 600), paint);    // outside every part
    EXPECT_EQ(out.at(300, 200), paint);    // inside the wing
    EXPECT_EQ(out.at(400, 400), paint);    // the aileron keeps its paint
    EXPECT_EQ(out.at(358, 400), grey(50)); // hinge line
    EXPECT_EQ(out.at(110, 200), grey(0));  // around the wing
    EXPECT_FALSE(plat::file_exists(root("Aircraft/Demo/demo_paint_new.png")));
}

// The whole rebuild with the outline switch: grids from the records, both
// sheets written beside the aircraft, the sizes computed.
TEST_F(DisplayRebuild, OutlineRebuildWritesBothSheets)
{
    rebuild_aircraft_display(acf_slots[0], 0, 1, 0);
    const picture one = load("Aircraft/Demo/demo_paint.png");
    const picture two = load("Aircraft/Demo/demo_paint2.png");
    EXPECT_EQ(one.w, 1024);
    EXPECT_EQ(one.h, 1024);
    EXPECT_EQ(two.w, 1024);
    EXPECT_EQ(two.h, 256);
    EXPECT_EQ(one.at(1000, 1000), red);
    EXPECT_GT(acf_slots[0]._size_tot, 0.01f);
}

TEST_F(DisplayRebuild, AFailedWriteKeepsTheOldFileAndSaysSo)
{
    std::vector<unsigned char> green((size_t)64 * 64 * 3, 90);
    ASSERT_TRUE(TEX_png_save("Aircraft/Demo/demo_paint.png", 64, 64, 3, green.data()));
    const std::string before = read_file(root("Aircraft/Demo/demo_paint.png"));
    // The temporary file cannot be written: every write to it fails.
    {
        failing_temp_files failing;
        EXPECT_EQ(paint_sheet_write(acf_slots[0], "Aircraft/Demo/demo", 0, 0), "");
    }
    EXPECT_EQ(temp_files_in(root("Aircraft/Demo/")), std::vector<std::string>{});

    EXPECT_EQ(read_file(root("Aircraft/Demo/demo_paint.png")), before);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].kind, 1);
    EXPECT_EQ(alerts[0].line2, "Aircraft/Demo/demo_paint.png");
}

TEST_F(DisplayRebuild, BoundingSphereAndSizes)
{
    acf_struct& a = acf_slots[0];
    // Without parts: the floor of the radius and of every size.
    a._part[8]._part_specs_eq = 0;
    a._part[56]._part_specs_eq = 0;
    aircraft_bounding_sphere(a);
    EXPECT_FLOAT_EQ(a.bounding_sphere[3], 0.01f);
    EXPECT_FLOAT_EQ(a._size_x, 0.01f);
    EXPECT_FLOAT_EQ(a._size_y, 0.01f);
    EXPECT_FLOAT_EQ(a._size_z, 0.01f);

    // One wing: ribs at x 0 and 10, chord 4 (leading edge 1 ahead of the
    // rib, trailing edge 3 behind it), y 2.
    a._part[8]._part_specs_eq = 1;
    acf_wing& w = a._wing[8];
    w._els = 1;
    for (int j = 0; j < 2; ++j) {
        w._crib_x_arm[j] = 10.0f * j;
        w._crib_y_arm[j] = 2.0f;
        w._crib_z_arm[j] = 5.0f;
        w._chord_for_RIB[j] = 4.0f;
    }
    aircraft_bounding_sphere(a);
    EXPECT_FLOAT_EQ(a._size_x, 10.0f);
    EXPECT_FLOAT_EQ(a._size_y, 2.0f);
    EXPECT_FLOAT_EQ(a._size_z, 8.0f);
    EXPECT_NEAR(a._size_tot, std::sqrt(100.0f + 4.0f + 64.0f), 1e-4);
    EXPECT_GE(a.bounding_sphere[3], 5.0f);

    // A wing far out (ribs near the largest float) keeps every size a
    // float: the sizes are written to the aircraft file, whose reader
    // refuses "inf".
    for (const float far : {1e38f, 3e38f, std::numeric_limits<float>::max()}) {
        SCOPED_TRACE(far);
        for (int j = 0; j < 2; ++j) {
            w._crib_x_arm[j] = far;
            w._crib_y_arm[j] = far;
            w._crib_z_arm[j] = far;
        }
        aircraft_bounding_sphere(a);
        for (float size : {a._size_x, a._size_y, a._size_z, a._size_tot}) EXPECT_TRUE(std::isfinite(size)) << size;
        EXPECT_FLOAT_EQ(a._size_x, far);
        EXPECT_FLOAT_EQ(a._size_tot, std::min(double(far) * std::sqrt(3.0), double(std::numeric_limits<float>::max())));
    }
    for (int j = 0; j < 2; ++j) {
        w._crib_x_arm[j] = 10.0f * j;
        w._crib_y_arm[j] = 2.0f;
        w._crib_z_arm[j] = 5.0f;
    }

    // A damaged element count reads no rib past the tip.
    w._els = 500;
    for (int j = 0; j < 11; ++j) w._crib_x_arm[j] = (float)j;
    aircraft_bounding_sphere(a);
    EXPECT_FLOAT_EQ(a._size_x, 10.0f);

    // A nacelle turns with its propeller's heading: a point 10 ahead of
    // nacelle 77 turned by 90 degrees lies 10 to the side.
    a._part[8]._part_specs_eq = 0;
    acf_part& n = a._part[77];
    n._part_specs_eq = 1;
    n._s_dim = 2;
    n._r_dim = 1;
    n._geo_xyz[0][0][2] = 10.0f;
    n._geo_xyz[1][0][2] = 10.0f;
    a._part[0]._part_psi = 90.0f;
    aircraft_bounding_sphere(a);
    EXPECT_NEAR(a._size_x, 10.0f, 1e-4);
    EXPECT_NEAR(a._size_z, 0.01f, 1e-4);
}

}  // namespace
