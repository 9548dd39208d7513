// Window 622 drawn in a real context: the fields of its four tabs from the
// control trace, the CG clamps and the exclusive jettison boxes, the tanks,
// the station table and the loading cloud (counted, bounded, and its dots
// read back as pixels).
#include <cmath>

#include "design/design_pages.h"
#include "design/page_weight_balance.h"
#include "design_page_fixture.h"
#include "ogl/OGL_draw_record.h"
#include "gui/butn_fields.h"

namespace {
class weight_balance : public design_page {
protected:
    void SetUp() override
    {
        design_page::SetUp();
        if (HasFatalFailure()) return;
        window_record.win_enum = 622;
        window_tab[622] = 0;
        wb_envelope = wb_envelope_t();
        wb_envelope_ready = 0;
        // A new aircraft: the empty weight only, no tanks, no payload.
        acf_struct& a = acf();
        a._m_empty = 1500;
        a._cgZ = 8;
        a._m_fuel_max_tot = 0;
        for (float& r : a._tank_rat) r = 0;
        for (acf_cgpt& s : a._cgpt) s = acf_cgpt();
    }
    void TearDown() override
    {
        window_tab[622] = 0;
        design_page::TearDown();
    }
    std::function<void()> drawer()
    {
        return [this] { draw_weight_balance_window(acf()); };
    }
};
std::string arm(const std::string& caption, char axis) { return BTN_arm_caption(BTN_unit_caption(caption, "ft"), axis); }
}  // namespace

TEST_F(weight_balance, weights_tab_fields_and_their_conditions)
{
    acf_struct& a = acf();
    a._jett_is_slung = a._jett_is_water = a._jett_is_ret = a._jett_is_acft = 0;
    a._manual_rad_gyr = 0;
    a._m_shift = 0;
    a._m_displaced = 0;
    idle(drawer());
    expect_controls({
        {&a._cgZ_fwd, "arm", 90, 615, 5, 2, -999.99f, 999.99f, arm("long CG { center of gravity forward limit", 'z')},
        {&a._cgZ, "arm", 160, 615, 5, 2, -999.99f, 999.99f, ""},
        {&a._cgZ_aft, "arm", 230, 615, 5, 2, -999.99f, 999.99f, ""},
        {&a._cgY, "arm", 160, 565, 5, 2, -999.99f, 999.99f, ""},
        {&a._m_empty, "weight", 120, 465, 9, 1, 0, 99999999.9f, ""},
        {&a._m_fuel_max_tot, "weight", 120, 415, 9, 1, 0, 99999999.9f,
         "fuel load|(lb) { This is the total weight of fuel that the aircraft can carry."},
        {&a._m_jett, "weight", 120, 315, 9, 1, 0, 99999999.9f, ""},
        {&a._m_max, "weight", 120, 265, 9, 1, 0, 99999999.9f, ""},
        {&a._m_shift, "weight", 120, 215, 9, 1, 0, 99999999.9f, ""},
        {&a._m_displaced, "weight", 120, 165, 9, 1, 0, 99999999.9f, ""},
        {&a._jett_is_slung, "check", 280, 315, 0, 0, 1, 0, ""},
        {&a._jett_is_water, "check", 280, 300, 0, 0, 1, 0, ""},
        {&a._jett_is_ret, "check", 280, 285, 0, 0, 1, 0, "|-jett load is FIRE-RET"},
        {&a._jett_is_acft, "check", 280, 270, 0, 0, 1, 0, ""},
        {&a._manual_rad_gyr, "check", 600, 365, 0, 0, 1, 0, ""},
    });
    // The JATO read-out is the eleventh control: a weight over a temporary.
    ASSERT_EQ(rows_of("weight").size(), 7u);
    EXPECT_EQ(rows_of("weight")[2].y, 365.0f);
    EXPECT_EQ(BTN_trace.rows.size(), 4u + 7u + 4u + 1u) << "nothing conditional while everything is off";

    // Each condition brings its rows.
    struct condition {
        std::function<void()> set;
        std::vector<const void*> shown;
    };
    const condition conditions[] = {
        {[&] { a._jett_is_ret = 1; }, {&a._jett_xyz[2], &a._jett_xyz[0], &a._jett_xyz[1]}},
        {[&] { a._jett_is_slung = 1; }, {&a._jett_xyz[2], &a._jett_xyz[0], &a._jett_xyz[1], &a._slung_len}},
        {[&] { a._jett_is_acft = 1; }, {&a._jett_xyz[2], &a._jett_xyz[0], &a._jett_xyz[1], &a._jett_the}},
        {[&] { a._manual_rad_gyr = 1; }, {&a._Jxx_unitmass, &a._Jyy_unitmass, &a._Jzz_unitmass}},
        {[&] { a._m_shift = 20; }, {&a._m_shift_dx, &a._m_shift_dz}},
        {[&] { a._m_displaced = 100; }, {&a._disp_rat, &a._m_displaced_Y}},
    };
    for (size_t i = 0; i < std::size(conditions); ++i) {
        SCOPED_TRACE(i);
        a._jett_is_slung = a._jett_is_water = a._jett_is_ret = a._jett_is_acft = 0;
        a._manual_rad_gyr = 0;
        a._m_shift = 0;
        a._m_displaced = 0;
        conditions[i].set();
        idle(drawer());
        EXPECT_EQ(BTN_trace.rows.size(), 16u + conditions[i].shown.size());
        for (const void* v : conditions[i].shown) EXPECT_NE(row_of(v), nullptr);
    }
    expect_controls({
        {&a._disp_rat, "float", 600, 65, 3, 2, 0, 9.99f, ""},
        {&a._m_displaced_Y, "arm", 900, 65, 5, 2, -999.99f, 999.99f, ""},
    });
}

TEST_F(weight_balance, cg_limits_follow_the_default_cg)
{
    acf_struct& a = acf();
    a._cgZ_fwd = 9;  // typed behind the default CG
    a._cgZ = 8;
    a._cgZ_aft = 12;
    idle(drawer());
    EXPECT_EQ(a._cgZ_fwd, 8.0f);
    a._cgZ = 14;  // behind the aft limit
    idle(drawer());
    EXPECT_EQ(a._cgZ_aft, 14.0f);
    EXPECT_EQ(a._cgZ_fwd, 8.0f);
}

TEST_F(weight_balance, jettison_kinds_are_exclusive)
{
    acf_struct& a = acf();
    a._jett_is_slung = 1;
    a._jett_is_water = a._jett_is_ret = a._jett_is_acft = 0;
    tap(drawer(), 283, 303);  // WATER on
    EXPECT_EQ(a._jett_is_water, 1);
    EXPECT_EQ(a._jett_is_slung, 0);
    EXPECT_EQ(a._jett_is_ret + a._jett_is_acft, 0);
    idle(drawer());
    tap(drawer(), 283, 303);  // WATER off again: all four off
    EXPECT_EQ(a._jett_is_slung + a._jett_is_water + a._jett_is_ret + a._jett_is_acft, 0);
}

TEST_F(weight_balance, tanks_show_their_location_only_with_fuel)
{
    window_tab[622] = 1;
    acf_struct& a = acf();
    for (int i = 0; i < 9; ++i) a._tank_rat[i] = 0.1f;
    a._tank_rat[3] = 0;  // tank #4
    idle(drawer());
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        const float x = 100.0f + 338 * (i % 3), y = static_cast<float>(135 + 227 * (2 - i / 3));
        expect_controls({{&a._tank_rat[i], "float", x, y, 4, 3, 0, 1,
                          "-tank #" + std::to_string(i + 1) +
                              "ratio| { This is the fraction of the total fuel that goes in this tank."}});
        const bool shown = i != 3;
        EXPECT_EQ(row_of(&a._tank_xyz[i][2]) != nullptr, shown);
        EXPECT_EQ(row_of(&a._tank_xyz[i][0]) != nullptr, shown);
        EXPECT_EQ(row_of(&a._tank_xyz[i][1]) != nullptr, shown);
        EXPECT_EQ(row_of(&a._tank_psi[i]) != nullptr, shown);
        if (shown)
            expect_controls({
                {&a._tank_xyz[i][2], "arm", x + 135, y + 50, 5, 2, -999.99f, 999.99f, ""},
                {&a._tank_xyz[i][0], "arm", x + 135, y, 5, 2, -999.99f, 999.99f, ""},
                {&a._tank_xyz[i][1], "arm", x + 135, y - 50, 5, 2, -999.99f, 999.99f, ""},
                {&a._tank_psi[i], "float", x + 145, y - 100, 2, 0, 0, 99, ""},
            });
    }
    EXPECT_EQ(BTN_trace.rows.size(), 9u + 8u * 4u);
}

TEST_F(weight_balance, cg_set_refreshes_the_owned_stations_and_resets_the_envelope)
{
    window_tab[622] = 2;
    acf_struct& a = acf();
    a._m_fuel_max_tot = 1000;
    a._tank_rat[0] = 0.25f;
    a._tank_xyz[0][2] = 6.5f;
    a._cgpt[12]._w_max = 180;
    a._cgpt[12]._name = "pilot";
    wb_envelope.lightest = 3;
    idle(drawer());
    EXPECT_EQ(a._cgpt[0]._w_max, 1500.0f);
    EXPECT_EQ(a._cgpt[0]._z_ref, 8.0f);
    EXPECT_EQ(a._cgpt[0]._name, "empty craft");
    EXPECT_EQ(a._cgpt[1]._w_max, 250.0f);
    EXPECT_EQ(a._cgpt[1]._z_ref, 6.5f);
    EXPECT_EQ(a._cgpt[1]._name, "fuel tank #1");
    EXPECT_EQ(a._cgpt[9]._name, "fuel tank #9");
    EXPECT_EQ(a._cgpt[12]._name, "pilot") << "payload stations keep their edits";
    EXPECT_EQ(wb_envelope.lightest, 999999.0f);
    for (int k : {0, 9, 10, 19}) {
        SCOPED_TRACE(k);
        const float x = 50.0f + 545 * (k / 10), y = 580.0f - 50 * (k % 10);
        acf_cgpt& s = a._cgpt[k];
        expect_controls({
            {&s._w_max, "float", x, y, 9, 1, 0, 99999999.9f, "|(lb)"},
            {&s._z_ref, "float", x + 135, y, 5, 2, -999.99f, 999.99f, "|(ft)"},
            {&s._name, "text", x + 230, y, 40, 0, 1, 0, ""},
        });
    }
}

TEST_F(weight_balance, station_loads_step_by_a_tenth_or_by_one)
{
    struct row { float w_max; std::vector<float> loads; };
    const row rows[] = {
        {0, {0}},
        {0.5f, {0}},
        {5, {0, 1, 2, 3, 4, 5}},
        {10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {-3, {0}},
        {INFINITY, {0}},
        {NAN, {0}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.w_max);
        float out[12];
        const int n = cg_station_loads(r.w_max, out);
        ASSERT_EQ(n, static_cast<int>(r.loads.size()));
        for (int i = 0; i < n; ++i) EXPECT_NEAR(out[i], r.loads[i], 1e-4);
    }
    // Steps of a tenth summed in single precision: 0.1 x 180 = 18 each.
    float out[12];
    const int n = cg_station_loads(180, out);
    EXPECT_GE(n, 10);
    EXPECT_LE(n, 11);
    EXPECT_FLOAT_EQ(out[1], 18.0f);
}

TEST_F(weight_balance, a_new_aircraft_shows_one_dot_in_the_middle)
{
    window_tab[622] = 3;
    idle(drawer());  // first frame: CG SET once, then the cloud
    EXPECT_EQ(wb_envelope_ready, 1);
    EXPECT_EQ(cg_check_last_frame_loadings, 1);
    idle(drawer());
    EXPECT_EQ(wb_envelope.lightest, 1500.0f);
    EXPECT_EQ(wb_envelope.heaviest, 1500.0f);
    EXPECT_EQ(wb_envelope.forward, 8.0f);
    EXPECT_EQ(wb_envelope.aft, 8.0f);
    // The read-outs: the test case is the empty aircraft.
    std::vector<BTN_trace_row> shown = rows_of("display");
    ASSERT_GE(shown.size(), 7u);
    const BTN_trace_row* cg = nullptr;
    for (const BTN_trace_row& r : shown)
        if (r.caption == "cg|-at current test") cg = &r;
    ASSERT_NE(cg, nullptr);
    EXPECT_FLOAT_EQ(cg->lo, 8.0f);

}

TEST_F(weight_balance, dots_and_the_test_marker_land_on_the_pixels_of_the_plot)
{
    window_tab[622] = 3;
    acf_struct& a = acf();
    ui_palette.set_rgb(63, 1, 0, 0);  // dots red
    ui_palette.set_rgb(68, 0, 0, 1);  // test marker blue
    // Faces as the main window sets them up: clockwise ones are drawn.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    idle(drawer());                   // CG SET once
    // Two loadings: the empty aircraft (lightest, most forward) and one
    // pound far aft (heaviest, most aft), which is also the test case.
    a._cgpt[10]._w_max = 1;
    a._cgpt[10]._z_ref = 1508;
    a._cgpt[10]._w_test = 1;
    idle(drawer());
    EXPECT_EQ(cg_check_last_frame_loadings, 2);

    // Count red and blue pixels in a 9 x 9 square around a plot point,
    // with the content moved so that the point is the middle of the
    // 256 x 256 canvas (the dots add the content origin directly).
    auto colours_around = [&](float px, float py, int& red, int& blue) {
        window_record.content_x = 128 - px;
        window_record.content_y = 128 - py;
        OGL_set_ui_view();
        clear_black();
        idle(drawer());
        red = blue = 0;
        const std::vector<unsigned char> f = frame();
        for (int y = 124; y <= 132; ++y)
            for (int x = 124; x <= 132; ++x) {
                const unsigned char* p = &f[(static_cast<size_t>(y) * width + x) * 4];
                if (p[0] > 200 && p[1] < 60 && p[2] < 60) ++red;
                if (p[2] > 200 && p[0] < 60 && p[1] < 60) ++blue;
            }
    };
    // The frame's lines; the points are placed 3 points inside them.
    const float left = 365, right = 1024 - 20, bottom = 20, top = 768 - 72;
    int red = 0, blue = 0;
    colours_around(left + 3, bottom + 3, red, blue);
    EXPECT_EQ(red, 9) << "a 3 x 3 dot at the lower-left corner";
    EXPECT_EQ(blue, 0);
    colours_around(right - 3, top - 3, red, blue);
    EXPECT_EQ(blue, 25) << "the 5 x 5 test marker over the other dot";
    colours_around((left + right) / 2, (bottom + top) / 2, red, blue);
    EXPECT_EQ(red + blue, 0) << "nothing in the middle";
    // Nothing of either on the frame lines or outside them: around each
    // corner, the pixels from the frame line outward hold no red or blue.
    auto outside_colours = [&](float cx, float cy, int sx, int sy) {
        window_record.content_x = 128 - cx;
        window_record.content_y = 128 - cy;
        OGL_set_ui_view();
        clear_black();
        idle(drawer());
        int n = 0;
        const std::vector<unsigned char> f = frame();
        for (int y = 118; y <= 138; ++y)
            for (int x = 118; x <= 138; ++x) {
                if ((x - 128) * sx < 0 && (y - 128) * sy < 0) continue;  // inside the plot
                const unsigned char* p = &f[(static_cast<size_t>(y) * width + x) * 4];
                if ((p[0] > 200 && p[1] < 60 && p[2] < 60) || (p[2] > 200 && p[0] < 60 && p[1] < 60)) ++n;
            }
        return n;
    };
    EXPECT_EQ(outside_colours(left, bottom, -1, -1), 0) << "lower left";
    EXPECT_EQ(outside_colours(right, top, 1, 1), 0) << "upper right";
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

TEST_F(weight_balance, the_cloud_counts_every_loading_up_to_the_per_frame_bound)
{
    window_tab[622] = 3;
    acf_struct& a = acf();
    idle(drawer());  // CG SET once
    const float loads[3] = {10, 20, 40};  // steps of 1, 2 and 4: eleven loads each
    for (int k = 10; k < 13; ++k) {
        a._cgpt[k]._w_max = loads[k - 10];
        a._cgpt[k]._z_ref = static_cast<float>(k);
    }
    idle(drawer());
    EXPECT_EQ(cg_check_last_frame_loadings, 1331);
    EXPECT_EQ(wb_envelope.lightest, 1500.0f);
    EXPECT_EQ(wb_envelope.heaviest, 1570.0f);

    // 19 loaded stations: far more loadings than a frame may evaluate.
    for (int k = 1; k < 20; ++k) {
        a._cgpt[k]._w_max = 100;
        a._cgpt[k]._z_ref = static_cast<float>(k);
    }
    a._tank_rat[0] = 0;  // (CG SET is not drawn again here)
    float heaviest = wb_envelope.heaviest, aft = wb_envelope.aft;
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        idle(drawer());
        EXPECT_EQ(cg_check_last_frame_loadings, cg_check_loadings_per_frame);
        EXPECT_GE(wb_envelope.heaviest, heaviest);
        EXPECT_GE(wb_envelope.aft, aft);
        heaviest = wb_envelope.heaviest;
        aft = wb_envelope.aft;
    }
    // The innermost stations turn fastest: within 200,000 loadings stations
    // 15 to 19 (11^5 loadings) have run through all their loads.
    EXPECT_GE(wb_envelope.heaviest, 1500 + 5 * 100 - 0.5f);
}

TEST_F(weight_balance, cg_check_test_loads_and_read_outs)
{
    window_tab[622] = 3;
    acf_struct& a = acf();
    idle(drawer());
    a._cgpt[10]._w_max = 200;
    a._cgpt[10]._z_ref = 10;
    a._cgpt[10]._w_test = 500;  // above the station's maximum
    a._cgpt[0]._name = "empty craft";
    idle(drawer());
    idle(drawer());
    EXPECT_EQ(a._cgpt[10]._w_test, 200.0f) << "clamped by the field";
    EXPECT_EQ(a._cgpt[0]._w_test, 1500.0f);
    const float top = 768 - 72;
    for (int k = 1; k < 20; ++k) {
        SCOPED_TRACE(k);
        acf_cgpt& s = a._cgpt[k];
        expect_controls({{&s._w_test, "float", 100.0f + 160 * (k / 10), top - 70 - 50 * (k % 10), 7, 0, 0, s._w_max,
                          s._name}});
    }
    struct read_out { float x, y; int digits, decimals; const char* caption; float value; };
    const float cg = (1500 * 8 + 200 * 10) / 1700.0f;
    const read_out outs[] = {
        {100, top - 70, 7, 0, "empty craft", 1500},
        {80, 110, 7, 2, "cg|-at current test", cg},
        {80, 90, 7, 0, "weight|-at current test", 1700},
        {80, 50, 7, 2, "fwd limit", 8},
        {140, 50, 7, 2, "|aft limit", (1500 * 8 + 200 * 10) / 1700.0f},
        {80, 30, 7, 0, "wgt min", 1500},
        {140, 30, 7, 0, "|wgt max", 1700},
    };
    std::vector<BTN_trace_row> shown = rows_of("display");
    ASSERT_EQ(shown.size(), std::size(outs));
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(outs[i].caption);
        EXPECT_EQ(shown[i].x, outs[i].x);
        EXPECT_EQ(shown[i].y, outs[i].y);
        EXPECT_EQ(shown[i].digits, outs[i].digits);
        EXPECT_EQ(shown[i].decimals, outs[i].decimals);
        EXPECT_EQ(shown[i].caption, outs[i].caption);
        EXPECT_NEAR(shown[i].lo, outs[i].value, 1e-3);
    }
    EXPECT_EQ(BTN_trace.rows.size(), 19u + std::size(outs));
}

// The forward limit is written right of the plot's left frame line, so the
// minus of a negative arm shows ("-1.50", not "1.50" with its minus on the
// line).
TEST_F(weight_balance, the_forward_limit_keeps_its_minus_off_the_frame)
{
    window_tab[622] = 3;
    acf()._cgZ = -1.5f;  // the empty aircraft's CG: the only loading
    idle(drawer());      // CG SET once, then the cloud
    idle(drawer());
    ASSERT_FLOAT_EQ(wb_envelope.forward, -1.5f);
    OGL_draw_record_clear();
    OGL_draw_record.on = true;
    idle(drawer());
    OGL_draw_record.on = false;
    const OGL_draw_item* label = nullptr;
    for (const OGL_draw_item& it : OGL_draw_record.items)
        if (it.what == draw_text && it.text.find("-1.50") != std::string::npos && it.x0 > 300 && it.x0 < 450)
            label = &it;  // the plot's left label, not the read-outs at x 80 to 140
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->x0, 365 + 2) << "the minus clear of the frame line at x 365";
    OGL_draw_record_clear();
}
