// The aircraft's lights: which lights-table entries each kind of light
// queues, with what parameters and export names, and the interior spots.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "obj/gl_capture.h"
#include "obj/light_queue.h"
#include "obj/obj_lights.h"
#include "plane/aircraft_lights.h"
#include "support/test_support.h"

namespace {

// Tests here read the light calls as plain data, so no GL context is needed. A test fills the
// aircraft in slot 0 through add(), then calls() turns the whole light list into queue entries
// that are compared by position. Both slot tables are global, so SetUp refills them and TearDown
// empties them, and no light carries over into the next test.
class AircraftLights : public ::testing::Test {
protected:
    void SetUp() override { fresh_aircraft_slots(); }
    void TearDown() override
    {
        acf_slots.clear();
        flt_slots.clear();
    }
    acf_struct& acf() { return acf_slots[0]; }
    // The defaults are the values the tests look for later: position 1, 2, 3, distance 100, width
    // 60, red 0.5. Callers finish with the returned reference before the next add(), so nothing
    // depends on elements staying in place when the list grows.
    acf_lite& add(int type, float x = 1, float y = 2, float z = 3)
    {
        acf()._lite.emplace_back();
        acf_lite& l = acf()._lite.back();
        l._lite_type = type;
        l.attach.placed_x = x;
        l.attach.placed_y = y;
        l.attach.placed_z = z;
        l._index = 0;
        l._dist = 100;
        l._width = 60;
        l._rgb[0] = 0.5f, l._rgb[1] = 0.6f, l._rgb[2] = 0.7f;
        return l;
    }
    std::vector<aircraft_light_call> calls()
    {
        std::vector<aircraft_light_call> out;
        aircraft_light_calls(acf(), out);
        return out;
    }
};

TEST_F(AircraftLights, EachKindQueuesItsEntriesAndExportNames)
{
    // names and exports run in parallel, one pair for each queued entry. An empty export name
    // marks an entry that has none: a landing light queues four entries but only its core carries
    // a name, so it can appear once in an export.
    const struct {
        int type;
        std::vector<std::string> names;
        std::vector<std::string> exports;
    } rows[] = {
        {lite_landing,
         {"airplane_landing_core", "airplane_landing_glow", "airplane_landing_flare", "airplane_landing_sp"},
         {"airplane_landing", "", "", ""}},
        {lite_taxi, {"airplane_taxi_core", "airplane_taxi_glow", "airplane_taxi_flare", "airplane_taxi_sp"},
         {"", "", "", ""}},
        {lite_generic,
         {"airplane_generic_core", "airplane_generic_glow", "airplane_generic_flare", "airplane_generic_sp"},
         {"", "", "", ""}},
        {lite_nav_left, {"airplane_nav_left"}, {"airplane_nav_left"}},
        {lite_nav_tail, {"airplane_nav_tail"}, {"airplane_nav_tail"}},
        {lite_strobe, {"airplane_strobe_omni", "airplane_strobe_sp"}, {"airplane_strobe", ""}},
        {lite_beacon_rotate, {"airplane_beacon_rotate", "airplane_beacon_rotate_sp"}, {"airplane_beacon", ""}},
        {lite_beacon_strobe, {"airplane_beacon_strobe", "airplane_beacon_strobe_sp"}, {"airplane_beacon", ""}},
    };
    for (const auto& r : rows) {
        // Without this the lights of earlier rows would still be queued and the size check would
        // fail from the second row on.
        acf()._lite.clear();
        add(r.type);
        const auto c = calls();
        // Must stop the test on a mismatch, because the loop below indexes both row lists up to
        // c.size().
        ASSERT_EQ(c.size(), r.names.size()) << r.type;
        for (size_t i = 0; i < c.size(); ++i) {
            EXPECT_EQ(c[i].name, r.names[i]) << r.type;
            EXPECT_EQ(c[i].export_name, r.exports[i]) << r.type;
            EXPECT_FLOAT_EQ(c[i].x, 1.0f);
            EXPECT_FLOAT_EQ(c[i].z, 3.0f);
        }
    }
}

TEST_F(AircraftLights, ParametersOfABeamAndAStrobe)
{
    // The landing light fills entries 0 to 3 and the strobe 4 and 5. The index set here comes back
    // as the fourth parameter of the core and the flare.
    add(lite_landing)._index = 2;
    add(lite_strobe)._index = 1;
    const auto c = calls();
    ASSERT_EQ(c.size(), 6u);
    EXPECT_EQ(c[0].params, (std::vector<double>{0, 0, -0.8, 2, 0.8}));
    EXPECT_EQ(c[2].params, (std::vector<double>{0, 0, -18.0, 2, 4.0}));
    ASSERT_EQ(c[3].params.size(), 6u);
    EXPECT_FLOAT_EQ((float)c[3].params[0], 0.5f);
    EXPECT_FLOAT_EQ((float)c[3].params[4], 100.0f);
    // The width of 60 degrees is halved to 30 and divided by 57.29578 to give radians, so the
    // expected cosine is about 0.866.
    EXPECT_NEAR(c[3].params[5], std::cos(30.0 / 57.29578), 1e-6);  // half the width
    ASSERT_EQ(c[5].params.size(), 9u);
    EXPECT_DOUBLE_EQ(c[5].params[4], 6.0);
    EXPECT_DOUBLE_EQ(c[5].params[8], 1.0);
}

TEST_F(AircraftLights, HiddenSpotAndOldAircraftRules)
{
    // A hidden light queues nothing.
    add(lite_nav_left)._hide = 1;
    EXPECT_TRUE(calls().empty());

    // A spot light adds the aircraft's spot offsets; others do not.
    acf()._lite.clear();
    acf()._spot_lite_psi_off = 5;
    acf()._spot_lite_the_off = -2;
    // Placed at heading 10 and pitch 4, the spot gets 10 + 5 = 15 and 4 - 2 = 2. Its four entries
    // come first, so c[4] is the generic light's core, whose heading stays 10.
    acf_lite& spot = add(lite_spot);
    spot.attach.placed_psi = 10;
    spot.attach.placed_the = 4;
    add(lite_generic).attach.placed_psi = 10;
    auto c = calls();
    ASSERT_EQ(c.size(), 8u);
    EXPECT_FLOAT_EQ(c[0].heading, 15.0f);
    EXPECT_FLOAT_EQ(c[0].pitch, 2.0f);
    EXPECT_FLOAT_EQ(c[4].heading, 10.0f);

    // An old aircraft without a shown landing or taxi light still lights
    // the scene with its hidden landing lights (spill only, not exported);
    // a current one does not.
    acf()._lite.clear();
    add(lite_landing)._hide = 1;
    acf().version = 941;
    c = calls();
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].name, "airplane_landing_sp");
    EXPECT_EQ(c[0].export_name, "");
    // Only the version changes; the same hidden landing light is still in the list. The two values
    // show that the rule differs between 941 and 1004, not at which version it switches.
    acf().version = 1004;
    EXPECT_TRUE(calls().empty());
}

TEST_F(AircraftLights, InteriorSpots)
{
    acf_struct& a = acf();
    const float on[3] = {1, 0.5f, 0.25f};
    for (int c = 0; c < 3; ++c) {
        a._spot1_3d_rgb[c] = on[c];
        a._spot2_3d_rgb[c] = 0;  // dark: skipped
        a._spot3_3d_rgb[c] = on[c];
        a._spot1_3d_xyz[c] = 1.0f + c;
    }
    a._spot_angle[0] = 0;   // a point light: cone 180, cosine 1
    a._spot_angle[2] = 60;
    a._spot_psi[2] = 90;
    a._spot_the[2] = 0;
    a._spot_size[0] = 3;

    interior_light lights[3];
    interior_lights_setup(a, lights);
    EXPECT_FLOAT_EQ(lights[0].cone_deg, 180.0f);
    // Heading 90 with pitch 0 points along +x, so the z component vanishes.
    EXPECT_NEAR(lights[2].dir[0], 1.0f, 1e-6);
    EXPECT_NEAR(lights[2].dir[2], 0.0f, 1e-6);

    std::vector<light_rec> recs;
    interior_light_records(a, 0x47 | 0x8, recs);
    // Spot 2 is dark and leaves no gap: recs[1] is the third spot, not the second.
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].kind, light_spill);
    EXPECT_FLOAT_EQ(recs[0].word[1], 1.0f);
    EXPECT_FLOAT_EQ(recs[0].word[4], 1.0f);
    EXPECT_FLOAT_EQ(recs[0].word[7], 1.0f);
    EXPECT_FLOAT_EQ(recs[0].word[8], 3.0f);
    EXPECT_FLOAT_EQ(recs[0].word[9], 1.0f);
    // 0.5 is the cosine of the whole 60 degrees; _spot_angle is not halved the way a strobe's
    // _width is.
    EXPECT_NEAR(recs[1].word[9], 0.5f, 1e-6);

    // Night with billboards only (0x44): no interior lights at all.
    interior_light_records(a, 0x44, recs);
    // recs still holds the two records from the call above, so this also requires the function to
    // empty its output first.
    EXPECT_TRUE(recs.empty());
}

// The lights in a recorded export: named lights at their positions times
// the recorder's scale (0.3048, feet to metres), listed by name in the order
// they were drawn; taxi, hidden and interior lights write nothing.
class AircraftLightsExport : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        // Created before the test body because the light pass draws, and its queues keep vertex
        // streams that belong to this context.
        gl = new frame_gl_context;
        fresh_aircraft_slots();
    }
    void TearDown() override
    {
        acf_slots.clear();
        flt_slots.clear();
        // The light queues' vertex streams go while their context lives.
        light_queues_free();
        delete gl;
        root_folder_test::TearDown();
    }
    frame_gl_context* gl = nullptr;
};

TEST_F(AircraftLightsExport, NamedLightsOfTheRecording)
{
    ASSERT_TRUE(gl->ok());
    acf_struct& a = acf_slots[0];
    auto add = [&](int type, float x, int hide) {
        a._lite.emplace_back();
        acf_lite& l = a._lite.back();
        l._lite_type = type;
        l._hide = hide;
        l.attach.placed_x = x;
        l.attach.placed_y = 1;
        l.attach.placed_z = -2;
        l._dist = 100;
        l._width = 30;
    };
    add(lite_landing, 10, 0);
    add(lite_taxi, 20, 0);
    add(lite_nav_left, -30, 0);
    add(lite_nav_left, -40, 0);
    add(lite_strobe, 50, 1);  // hidden
    a._spot1_3d_rgb[0] = 1;  // an interior spot
    {
        // The capture lives in its own scope, so it is gone before the file is read back.
        gl_capture capture("lights.obj", "t.png", nullptr, 0.3048f);
        // 0x4f equals the 0x47 | 0x8 that yields interior records in InteriorSpots, so the flags
        // are not what keeps the interior spot out of the file.
        aircraft_lights(a, capture, 0x4f);
        ASSERT_TRUE(capture.write_obj8());
    }
    const std::string text = read_file(dir.path() + "lights.obj");
    auto count = [&](const std::string& w) {
        int n = 0;
        for (size_t at = text.find(w); at != std::string::npos; at = text.find(w, at + 1)) ++n;
        return n;
    };
    // One landing light and two left navigation lights. The landing light's glow, flare and spill
    // entries have no export name and add no lines.
    EXPECT_EQ(count("LIGHT_NAMED"), 3) << text;
    EXPECT_EQ(count("LIGHT_NAMED airplane_landing 3.048"), 1) << text;
    EXPECT_EQ(count("airplane_taxi"), 0);
    EXPECT_EQ(count("airplane_strobe"), 0);
    // -30 ft * 0.3048 = -9.144 and -40 ft * 0.3048 = -12.192. Ordering by x would put -12.192
    // first, so the check below does tell drawing order apart.
    const size_t first = text.find("LIGHT_NAMED airplane_nav_left -9.144");
    const size_t second = text.find("LIGHT_NAMED airplane_nav_left -12.192");
    ASSERT_NE(first, std::string::npos) << text;
    // npos is the largest size_t, so a missing second light would otherwise pass the order check.
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, second);
}

}  // namespace
