// The body editor: its section operations, the rules of the mouse in the
// station cells and projections, the controls of its views (through the
// control trace) and what it draws, on a real offscreen context.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_read.h"
#include "base/alert.h"
#include "base/pref.h"
#include "design/body_editor.h"
#include "design/body_editor_views.h"
#include "gui/butn_test_frame.h"
#include "gui/command_registry.h"
#include "ogl/OGL_draw_record.h"
#include "panel/undo.h"
#include "plane/part.h"
#include "support/test_support.h"

namespace {
// A round body of `stations` stations of `points` points, radius 2 ft about
// y = 0.5 on a grid of radius 4, station s at z = 2 s; every coordinate is
// a multiple of 1/4, so the fields' rounding to hundredths keeps it.
void make_body(acf_part& p, int stations, int points)
{
    std::memset(&p, 0, sizeof p);
    p._part_specs_eq = 1;
    p._part_rad = 4;
    p._s_dim = stations;
    p._r_dim = points;
    const int half = points / 2;
    for (int s = 0; s < 20; ++s)
        for (int k = 0; k < half; ++k) {
            const double a = 3.14159265358979 * k / (half - 1);
            const float x = static_cast<float>(std::round(2 * std::sin(a) * 4) / 4);
            const float y = static_cast<float>(0.5 + std::round(2 * std::cos(a) * 4) / 4);
            const float z = 2.0f * s;
            float* r = p._geo_xyz[s][k];
            float* l = p._geo_xyz[s][points - 1 - k];
            r[0] = x, r[1] = y, r[2] = z;
            l[0] = -x, l[1] = y, l[2] = z;
        }
}

// The same points (as numbers: 0 and -0 are one) and the same locks.
bool same_grid(const acf_part& a, const acf_part& b)
{
    for (int s = 0; s < 20; ++s)
        for (int k = 0; k < 18; ++k) {
            if (a._locked[s][k] != b._locked[s][k]) return false;
            for (int i = 0; i < 3; ++i)
                if (a._geo_xyz[s][k][i] != b._geo_xyz[s][k][i]) return false;
        }
    return a._s_dim == b._s_dim && a._r_dim == b._r_dim;
}

std::string undo_top()
{
    char buf[256] = "";
    return undo_top_name(buf) ? buf : "";
}

void reset_editor()
{
    body_view_tab = 0;
    body_first_station = 0;
    for (int& s : body_sel_point) s = 0;
    body_clip_station = -1;
    body_point_drag = 0;
    body_grab_offset[0] = body_grab_offset[1] = 0;
    for (int& c : body_copy_choice) c = 0;
    body_sel_vertex[0] = body_sel_vertex[1] = body_sel_vertex[2] = 0;
    body_vertex_drag = 0;
    body_editor_view_reset();
    undo_clear();
    undo_cancel();
}

// ------------------------------------------------------------------ operations without drawing
TEST(body_editor_ops, ellipse_puts_unlocked_points_on_the_ellipse_and_leaves_locked_ones)
{
    acf_part p;
    make_body(p, 3, 18);
    // Widest point (n - 2) / 4 = 4 at x 2; top 0 and bottom 8 one foot from the centre.
    p._geo_xyz[1][4][0] = 2;
    p._geo_xyz[1][0][1] = 3;
    p._geo_xyz[1][8][1] = 1;
    p._geo_xyz[1][6][0] = 1.75f;
    p._geo_xyz[1][6][1] = 7;
    p._locked[1][6] = 1;
    const float yc = part_station_center(p, 1);
    body_ellipse(p, 1);
    struct row {
        int k;
        float x, y;
    };
    for (const row r : {row{0, 0, yc + 1}, row{17, 0, yc + 1}, row{8, 0, yc - 1}, row{9, 0, yc - 1},
                        row{4, 2, yc}, row{13, -2, yc}, row{6, 1.75f, 7}}) {
        EXPECT_NEAR(p._geo_xyz[1][r.k][0], r.x, 1e-5) << "point " << r.k;
        EXPECT_NEAR(p._geo_xyz[1][r.k][1], r.y, 1e-5) << "point " << r.k;
    }
}

TEST(body_editor_ops, copy_station_moves_the_shape_and_keeps_the_targets_mean_z)
{
    acf_part p;
    make_body(p, 5, 12);
    p._geo_xyz[1][3][0] = 1.25f;   // a distinct shape at station 1
    p._geo_xyz[1][2][2] = 3.0f;    // and a slanted point
    float mean_target = 0;
    for (int k = 0; k < 12; ++k) mean_target += p._geo_xyz[3][k][2] / 12;
    undo_clear();
    body_copy_station(p, 1, 3);
    float mean_after = 0;
    for (int k = 0; k < 12; ++k) {
        mean_after += p._geo_xyz[3][k][2] / 12;
        EXPECT_EQ(p._geo_xyz[3][k][0], p._geo_xyz[1][k][0]);
        EXPECT_EQ(p._geo_xyz[3][k][1], p._geo_xyz[1][k][1]);
    }
    EXPECT_NEAR(mean_after, mean_target, 1e-5);
    EXPECT_NEAR(p._geo_xyz[3][2][2] - p._geo_xyz[3][0][2], 1.0f, 1e-5) << "the slant comes along";
    EXPECT_EQ(undo_top(), "Copy station");
    EXPECT_EQ(undo_history.undo_stack.size(), 1u);
}

TEST(body_editor_ops, insert_copies_the_station_after_it_and_stops_at_twenty)
{
    acf_part p;
    make_body(p, 5, 10);
    for (int s = 0; s < 20; ++s) p._geo_xyz[s][1][0] = 0.25f * s;  // tell the stations apart
    p._locked[3][2] = 1;
    undo_clear();
    body_insert_station(p, 2);
    EXPECT_EQ(p._s_dim, 6);
    const float expect[6] = {0, 0.25f, 0.5f, 0.5f, 0.75f, 1.0f};
    for (int s = 0; s < 6; ++s) EXPECT_EQ(p._geo_xyz[s][1][0], expect[s]) << "station " << s;
    EXPECT_EQ(p._locked[3][2], 1) << "locks stay where they were";
    EXPECT_EQ(undo_top(), "Insert Station.");

    make_body(p, 20, 10);
    const acf_part before = p;
    body_insert_station(p, 18);
    EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
}

TEST(body_editor_ops, mirror_and_radius_rules)
{
    acf_part p;
    make_body(p, 3, 10);
    p._geo_xyz[0][7][0] = 5;  // a second half that does not mirror the first
    p._geo_xyz[0][2][0] = 6;  // outside the radius
    p._geo_xyz[0][3][1] = -9;
    p._locked[0][1] = 1;
    body_mirror_station(p, 0);
    body_limit_to_radius(p);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(p._geo_xyz[0][9 - k][0], -p._geo_xyz[0][k][0]) << k;
        EXPECT_EQ(p._geo_xyz[0][9 - k][1], p._geo_xyz[0][k][1]) << k;
        EXPECT_EQ(p._locked[0][9 - k], p._locked[0][k]) << k;
    }
    EXPECT_EQ(p._geo_xyz[0][2][0], 4);
    EXPECT_EQ(p._geo_xyz[0][7][0], -4);
    EXPECT_EQ(p._geo_xyz[0][3][1], -4);
    EXPECT_EQ(p._geo_xyz[0][0][0], 0);
    EXPECT_EQ(p._geo_xyz[0][4][0], 0);
}

TEST(body_editor_ops, damaged_counts_never_index_outside_the_grid)
{
    acf_part p;
    make_body(p, 3, 10);
    struct row {
        int s_dim, r_dim, stations, points;
    };
    for (const row r : {row{0, 18, 0, 18}, row{25, 19, 20, 18}, row{-3, -4, 0, 0}, row{4, 11, 4, 10}}) {
        p._s_dim = r.s_dim;
        p._r_dim = r.r_dim;
        EXPECT_EQ(body_stations(p), r.stations);
        EXPECT_EQ(body_points(p), r.points);
        body_limit_to_radius(p);
        body_ellipse(p, 19);
        body_mirror_station(p, 19);
        body_station_vertical(p, 19);
    }
}

// ------------------------------------------------------------------ import from another aircraft file
class body_import_test : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        fresh_aircraft_slots();
        saved_hook = alert_screen_hook;
        saved_ready = app_flags[flag_ui_ready];
        alert_screen_hook = &record_alert;
        app_flags[flag_ui_ready] = 1;
        alerts.clear();
        undo_clear();
    }
    void TearDown() override
    {
        alert_screen_hook = saved_hook;
        app_flags[flag_ui_ready] = saved_ready;
        acf_slots.clear();
        flt_slots.clear();
        root_folder_test::TearDown();
    }
    static void record_alert(int return_window, const char* l1, const char* l2, const char*, const char*, int kind,
                             const std::string&)
    {
        alerts.push_back(std::to_string(kind) + " " + l1 + " " + l2);
        returns.push_back(return_window);
    }
    static inline std::vector<std::string> alerts;
    static inline std::vector<int> returns;
    decltype(alert_screen_hook) saved_hook = nullptr;
    int saved_ready = 0;
};

TEST_F(body_import_test, copies_the_part_from_another_aircraft_file)
{
    acf_struct& other = acf_slots[2];
    make_body(other._part[57], 7, 14);
    other._part[57]._part_z = 12.5f;
    other._part[57]._part_cd = 0.125f;
    other._wing[20]._Croot = 3.5f;
    other._part[20]._part_specs_eq = 1;
    other.acf_path = "Aircraft/other.acf";
    dir.write("Aircraft/keep.txt", "");
    ASSERT_EQ(acf_read_write(other, 1), 1);
    alerts.clear();

    acf_struct& acf = acf_slots[0];
    EXPECT_EQ(body_import_file(57, "Aircraft/other.acf"), 1);
    EXPECT_EQ(acf._part[57]._s_dim, 7);
    EXPECT_EQ(acf._part[57]._r_dim, 14);
    EXPECT_FLOAT_EQ(acf._part[57]._part_z, 12.5f);
    EXPECT_FLOAT_EQ(acf._part[57]._geo_xyz[3][2][2], 6.0f);
    EXPECT_TRUE(undo_history.undo_stack.empty()) << "an import makes no undo step";
    // A wing-like part comes with its wing record.
    EXPECT_EQ(body_import_file(20, "Aircraft/other.acf"), 1);
    EXPECT_FLOAT_EQ(acf._wing[20]._Croot, 3.5f);
}

// The design-check alert of the aircraft read for an import, or of the one
// just saved, takes the user back to the window he was in; with no window
// yet (the start window) to window 0.
TEST_F(body_import_test, a_design_check_alert_returns_to_the_window_it_came_from)
{
    acf_struct& other = acf_slots[2];
    make_body(other._part[57], 5, 12);
    other._Vne_kts = 0;
    other.acf_path = "Aircraft/other.acf";
    ASSERT_EQ(acf_read_write(other, 1), 1);
    const int saved_window = window_record.win_enum;
    struct step {
        int window;
        bool import;
        int back;
    } steps[] = {{613, true, 613}, {612, false, 612}, {605, false, 605}, {-1, false, 0}, {0, true, 0}};
    for (const step& s : steps) {
        SCOPED_TRACE(s.window);
        window_record.win_enum = s.window;
        alerts.clear();
        returns.clear();
        if (s.import) {
            EXPECT_EQ(body_import_file(57, "Aircraft/other.acf"), 1);
        } else {
            acf_slots[0].acf_path = "Aircraft/edited.acf";
            acf_slots[0]._Vne_kts = 0;
            EXPECT_EQ(acf_read_write(acf_slots[0], 1), 1);
        }
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0], "1 You entered a Vne of zero! "
                             "You need to change this or the plane will over-stress just sitting there!");
        EXPECT_EQ(returns[0], s.back);
    }
    window_record.win_enum = saved_window;
}

TEST_F(body_import_test, a_damaged_or_missing_file_is_reported_and_copies_nothing)
{
    acf_struct& acf = acf_slots[0];
    make_body(acf._part[57], 5, 12);
    const acf_part before = acf._part[57];
    dir.write("Aircraft/garbage.acf", "this is not an aircraft\r\n\x01\x02\x03");
    dir.write("Aircraft/cut.acf", std::string("i\xe8\x03\x00", 4));  // a binary header of version 1000, then nothing
    dir.write("Aircraft/empty.acf", "");
    for (const char* path : {"Aircraft/garbage.acf", "Aircraft/cut.acf", "Aircraft/empty.acf", "Aircraft/none.acf"}) {
        alerts.clear();
        EXPECT_EQ(body_import_file(57, path), 0) << path;
        EXPECT_EQ(std::memcmp(&acf._part[57], &before, sizeof before), 0) << path;
        ASSERT_EQ(alerts.size(), 1u) << path;
        EXPECT_EQ(alerts[0], std::string("1 I could not open this airplane! ") + path);
    }
}

TEST(body_editor_ops, copy_part_takes_the_whole_record_of_the_family_part)
{
    fresh_aircraft_slots();
    acf_struct& acf = acf_slots[0];
    make_body(acf._part[60], 9, 16);
    acf._part[60]._locked[4][5] = 1;
    acf._part[60]._part_x = -3.25f;
    acf._part[58]._part_specs_eq = 0;
    undo_clear();
    body_copy_part(60, acf._part[58]);
    EXPECT_EQ(std::memcmp(&acf._part[58], &acf._part[60], sizeof(acf_part)), 0);
    EXPECT_EQ(undo_top(), "Copy part");
    acf_slots.clear();
    flt_slots.clear();
}

// ------------------------------------------------------------------ the page on a real context
class body_editor_page : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        if (HasFatalFailure()) return;
        fresh_aircraft_slots();
        use_client(1024, 768);
        window_record.content_w = 1024;
        window_record.content_h = 768;
        window_record.win_enum = 612;
        reset_editor();
        BTN_trace.on = true;
        BTN_trace.rows.clear();
        // Grid points and lines in pure red, to be found in the pixels.
        ui_palette.set_rgb(54, 1, 0, 0);
        ui_palette.set_rgb(56, 1, 0, 0);
        // As the main window sets it up: clockwise front faces, back faces culled.
        glFrontFace(GL_CW);
        glEnable(GL_CULL_FACE);
    }
    void TearDown() override
    {
        BTN_trace.on = false;
        BTN_trace.rows.clear();
        glDisable(GL_CULL_FACE);
        glFrontFace(GL_CCW);
        reset_editor();
        acf_slots.clear();
        flt_slots.clear();
        control_canvas::TearDown();
    }
    // One frame of the page with the mouse as given.
    void frame(acf_part& p, int index, const test_mouse& m, float layout_top = 0, int double_click = 0)
    {
        begin_test_frame(m);
        ui_mouse.double_click[0] = double_click;
        BTN_trace.rows.clear();
        draw_body_editor(p, index, layout_top);
    }
    void idle(acf_part& p, int index, float layout_top = 0) { frame(p, index, test_mouse{-500, -500}, layout_top); }
    // Press, hold at the same place, release.
    void click(acf_part& p, int index, float x, float y, float layout_top = 0)
    {
        frame(p, index, test_mouse{x, y, 1, 0, 1}, layout_top);
        frame(p, index, test_mouse{x, y, 0, 1, 0}, layout_top);
    }
    const BTN_trace_row* row_at(const char* kind, float x, float y)
    {
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == kind && r.x == x && r.y == y) return &r;
        return nullptr;
    }
    const BTN_trace_row* row_named(const std::string& caption_start)
    {
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.caption.rfind(caption_start, 0) == 0) return &r;
        return nullptr;
    }
    int count_named(const std::string& caption)
    {
        int n = 0;
        for (const BTN_trace_row& r : BTN_trace.rows) n += r.caption == caption;
        return n;
    }
    // Red pixels inside a rectangle of the back buffer.
    int red_pixels(int x0, int y0, int x1, int y1)
    {
        const std::vector<unsigned char> f = canvas_test::frame();
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* px = &f[(static_cast<size_t>(y) * width + x) * 4];
                n += px[0] > 200 && px[1] < 60 && px[2] < 60;
            }
        return n;
    }
    acf_part& body(int index) { return acf_slots[0]._part[index]; }
};

TEST_F(body_editor_page, section_view_rows_per_window)
{
    struct row {
        int window, index;
        float layout_top;
        bool import_box, existence, description, copy_list, location, orientation;
    };
    acf_part& weapon = acf_slots[0].wpn_slots[24].weapon_body;
    for (const row w : {row{612, 56, 0, true, true, true, false, true, true},
                        row{613, 57, 32, true, true, true, true, true, true},
                        row{615, 77, 32, true, true, true, true, false, true},
                        row{616, 85, 32, true, false, true, true, false, true},
                        row{909, 24, 32, false, false, false, false, false, false}}) {
        SCOPED_TRACE(w.window);
        window_record.win_enum = w.window;
        acf_part& p = w.window == 909 ? weapon : body(w.index);
        make_body(p, 14, 12);
        idle(p, w.index, w.layout_top);

        EXPECT_EQ(count_named("Section") + count_named("Top/Bottom") + count_named("Front/Back"), 3);
        const BTN_trace_row* st = row_at("int", 90, 605);
        ASSERT_NE(st, nullptr);
        EXPECT_EQ(st->caption, "number stations|#");
        EXPECT_EQ(st->digits, 2);
        EXPECT_EQ(st->lo, 3);
        EXPECT_EQ(st->hi, 20);
        EXPECT_EQ(st->value, &p._s_dim);
        const BTN_trace_row* radii = row_at("int", 90, 555);
        ASSERT_NE(radii, nullptr);
        EXPECT_EQ(radii->caption, "number radii/side|#");
        EXPECT_EQ(radii->lo, 5);
        EXPECT_EQ(radii->hi, 9);
        ASSERT_NE(row_at("arm", 90, 505), nullptr);
        EXPECT_EQ(row_at("arm", 90, 505)->value, &p._part_rad);
        ASSERT_NE(row_at("float", 90, 455), nullptr);
        EXPECT_EQ(row_at("float", 90, 455)->value, &p._part_cd);
        EXPECT_EQ(row_at("float", 90, 455)->decimals, 3);

        // Twelve columns on a 1024-pixel client, from station 0.
        for (int c = 0; c < 12; ++c) {
            const float xc = 80.0f * c + 37;
            for (float y : {142.0f, 100.0f, 377.0f}) {
                const BTN_trace_row* f = row_at("arm", xc + 10, y);
                ASSERT_NE(f, nullptr) << c << " " << y;
                EXPECT_EQ(f->digits, 5);
                EXPECT_EQ(f->decimals, 2);
                EXPECT_LT(f->lo, 0);
            }
            EXPECT_EQ(row_at("arm", xc + 10, 377)->value, &p._geo_xyz[c][0][2]);
            EXPECT_NE(row_at("button", xc + 34, 69), nullptr);
        }
        // Beside the view tabs in the first tab row (the box raised clear of
        // the band under them); under a further band, where two bands leave
        // 11 points, in the panels' free row under their titles.
        const float y_import = w.layout_top > 0 ? 768 - w.layout_top - 104 : 768 - 32;
        const float y_exists = w.layout_top > 0 ? 768 - w.layout_top - 104 : 768 - 36;
        EXPECT_EQ(row_at("button", 951, y_import) != nullptr, w.import_box);
        EXPECT_EQ(row_at("check", 300, y_exists) != nullptr, w.existence);
        // Neither meets a tab band (painted 41..62 points under each tab
        // row's top); the button spans y - 9 .. y + 9, the box y - 4 .. y + 10.
        for (const BTN_trace_row& c : BTN_trace.rows) {
            const bool button = c.kind == "button" && c.caption == "Import Aircraft Body";
            const bool box = c.kind == "check" && c.caption.find("|-aircraft has") == 0;
            if (!button && !box) continue;
            const float below = button ? 9 : 4, above = button ? 9 : 10;
            for (float band_top = 768 - 41; band_top >= 768 - w.layout_top - 41; band_top -= 32)
                EXPECT_TRUE(c.y + above <= band_top - 21 || c.y - below >= band_top)
                    << c.caption << " at y " << c.y << " meets the band under " << band_top;
        }
        EXPECT_EQ(row_at("text", 732, 13) != nullptr, w.description);
        EXPECT_EQ(row_at("popup", 240, 555) != nullptr, w.copy_list);
        EXPECT_EQ(row_at("arm", 350, 555) != nullptr, w.location);
        EXPECT_EQ(row_at("float", 510, 555) != nullptr, w.orientation);
        EXPECT_EQ(row_at("check", 810, 605) != nullptr, w.orientation);
        EXPECT_NE(row_at("button", 153, 16), nullptr);
        EXPECT_NE(row_at("float", 700, 555), nullptr);
        EXPECT_EQ(row_at("float", 920, 505)->value, &p._top_s2);
    }
}

TEST_F(body_editor_page, a_fairing_slot_without_fairing_shows_only_panels_tabs_and_import)
{
    window_record.win_enum = 616;
    acf_part& p = body(87);
    make_body(p, 5, 10);
    p._part_specs_eq = 0;
    idle(p, 87, 32);
    std::vector<std::string> kinds;
    for (const BTN_trace_row& r : BTN_trace.rows) kinds.push_back(r.kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"tab", "tab", "tab", "button"}));
    EXPECT_EQ(BTN_trace.rows.back().caption, "Import Aircraft Body");
}

TEST_F(body_editor_page, insert_buttons_and_station_scrolling)
{
    struct row {
        int s_dim;
        int inserts;      // INSERT buttons on a 1024-pixel client (12 columns)
        int first_after;  // first shown station after 30 presses on the right arrow
    };
    for (const row r : {row{5, 4, 0}, row{12, 11, 0}, row{13, 11, 1}, row{19, 11, 7}, row{20, 0, 8}}) {
        SCOPED_TRACE(r.s_dim);
        acf_part& p = body(56);
        make_body(p, r.s_dim, 10);
        body_first_station = 0;
        idle(p, 56);
        EXPECT_EQ(count_named("INSERT"), r.inserts);
        for (int i = 0; i < 30; ++i) {
            frame(p, 56, test_mouse{1024 - 16 + 5, 279 - 5, 1, 0, 1});
            frame(p, 56, test_mouse{1024 - 16 + 5, 279 - 5, 0, 1, 0});
        }
        EXPECT_EQ(body_first_station, r.first_after);
        EXPECT_EQ(row_at("arm", 47, 377)->value, &p._geo_xyz[r.first_after][0][2]);
        if (r.s_dim > 12 && r.s_dim < 20) {
            // The last shown column has no INSERT, the one before it has.
            EXPECT_EQ(row_at("button", 80 * 11 + 37 + 75, 49), nullptr);
            EXPECT_NE(row_at("button", 80 * 10 + 37 + 75, 49), nullptr);
        }
    }
    // A narrower client shows fewer columns, and the limit stays 8 with 20.
    window_record.client_w = 700;
    acf_part& p = body(56);
    make_body(p, 20, 10);
    for (int i = 0; i < 30; ++i) click(p, 56, 1024 - 16, 279);
    EXPECT_EQ(body_first_station, 8);
}

TEST_F(body_editor_page, insert_button_inserts_a_copy_of_its_station)
{
    acf_part& p = body(56);
    make_body(p, 6, 10);
    for (int s = 0; s < 20; ++s) p._geo_xyz[s][2][0] = 0.25f * s;
    click(p, 56, 80 * 2 + 37 + 75, 49);
    EXPECT_EQ(p._s_dim, 7);
    EXPECT_EQ(p._geo_xyz[3][2][0], 0.5f);
    EXPECT_EQ(p._geo_xyz[4][2][0], 0.75f);
    EXPECT_EQ(undo_top(), "Insert Station.");
}

// The field edits points per side: a count it sets is even.  An odd count
// (from a file) is shown as its even part and kept until the field is
// edited; a count below the field's range is pulled in.
TEST_F(body_editor_page, radii_field_sets_an_even_count_and_keeps_an_odd_one_until_edited)
{
    struct row { int stored, shown_kept, stepped; };
    const row rows[] = {
        {15, 15, 16},
        {12, 12, 14},
        {19, 19, 18},  // 10 per side is past the field's 9
        {4, 10, 12},   // 2 per side is below its 5
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.stored);
        acf_part& p = body(56);
        make_body(p, 5, 12);
        p._r_dim = r.stored;
        for (int i = 0; i < 3; ++i) idle(p, 56);
        EXPECT_EQ(p._r_dim, r.shown_kept);
        // A press above the ones cell of "number radii/side" steps it up.
        frame(p, 56, test_mouse{105, 570, 1, 0, 1});
        EXPECT_EQ(p._r_dim, r.stepped);
        idle(p, 56);
        EXPECT_EQ(p._r_dim, r.stepped);
    }
}

TEST_F(body_editor_page, dragging_points_in_a_cell)
{
    acf_part& p = body(56);
    make_body(p, 6, 10);
    const float q = 70.0f / 4;  // points per foot
    // Station 2 (column 2), point 3 of its first half, grabbed 1/q to its right.
    const float xc = 80 * 2 + 37, y0 = 279;
    const float pt[2] = {p._geo_xyz[2][3][0], p._geo_xyz[2][3][1]};
    const float mx = xc + pt[0] * q + 2 + 1, my = y0 + pt[1] * q - 2;
    frame(p, 56, test_mouse{mx, my, 1, 0, 1});
    EXPECT_EQ(body_sel_point[2], 3);
    EXPECT_EQ(body_point_drag, 1);
    EXPECT_TRUE(undo_pending());
    frame(p, 56, test_mouse{mx + q * 0.5f, my + q, 0, 0, 1});
    EXPECT_NEAR(p._geo_xyz[2][3][0], pt[0] + 0.5, 1e-3);
    EXPECT_NEAR(p._geo_xyz[2][3][1], pt[1] + 1, 1e-3);
    EXPECT_NEAR(p._geo_xyz[2][6][0], -p._geo_xyz[2][3][0], 1e-6) << "the mirror follows";
    // A release outside every cell leaves the step open...
    frame(p, 56, test_mouse{500, 600, 0, 1, 0});
    EXPECT_TRUE(undo_pending());
    EXPECT_TRUE(undo_history.undo_stack.empty());
    // ...until a release inside a cell.
    frame(p, 56, test_mouse{mx, my, 0, 1, 0});
    EXPECT_FALSE(undo_pending());
    EXPECT_EQ(undo_top(), "Edit point.");

    // Point 0 dragged below the bottom point swaps their heights.
    undo_clear();
    const float top_x = xc + 2 + 1, top_y = y0 + p._geo_xyz[2][0][1] * q - 2;
    frame(p, 56, test_mouse{top_x, top_y, 1, 0, 1});
    ASSERT_EQ(body_sel_point[2], 0);
    const float bottom_before = p._geo_xyz[2][4][1];
    frame(p, 56, test_mouse{top_x, y0 - 2.5f * q - 2, 0, 1, 1});
    EXPECT_NEAR(p._geo_xyz[2][0][1], bottom_before, 1e-4);
    EXPECT_NEAR(p._geo_xyz[2][4][1], -2.5, 1e-3);

    // On the first station the whole first half goes to the centreline at the mouse height.
    const float x0 = 37;
    frame(p, 56, test_mouse{x0 + 30, y0 + 20, 1, 0, 1});
    frame(p, 56, test_mouse{x0 + 35, y0 + 1.5f * q - 2, 0, 1, 1});
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(p._geo_xyz[0][k][0], 0) << k;
        EXPECT_NEAR(p._geo_xyz[0][k][1], 1.5, 1e-4) << k;
    }
}

TEST_F(body_editor_page, double_click_locks_a_point_which_is_drawn_filled)
{
    acf_part& p = body(56);
    make_body(p, 3, 10);
    // Bring the cell of station 1 into the 256-pixel canvas.
    window_record.content_x = -80;
    window_record.content_y = -150;
    OGL_set_ui_view();
    const float q = 70.0f / 4, xc = 117, y0 = 279;
    const float px = xc + std::lround(p._geo_xyz[1][2][0] * q), py = y0 + std::lround(p._geo_xyz[1][2][1] * q);
    frame(p, 56, test_mouse{px + 2, py - 2, 1, 0, 1}, 0, 1);
    frame(p, 56, test_mouse{px + 2, py - 2, 0, 1, 0});
    EXPECT_EQ(p._locked[1][2], 1);
    EXPECT_EQ(p._locked[1][7], 1) << "the mirror point is locked too";

    clear_black();
    idle(p, 56);
    // The locked square is filled; the unlocked one of point 1 only outlined.
    const int lx = static_cast<int>(px) - 80, ly = static_cast<int>(py) - 150;
    EXPECT_EQ(red_pixels(lx - 1, ly - 1, lx + 2, ly + 2), 9);
    const int ux = static_cast<int>(xc + std::lround(p._geo_xyz[1][1][0] * q)) - 80;
    const int uy = static_cast<int>(y0 + std::lround(p._geo_xyz[1][1][1] * q)) - 150;
    EXPECT_LT(red_pixels(ux - 1, uy - 1, ux + 2, uy + 2), 9);
    EXPECT_GT(red_pixels(ux - 2, uy - 2, ux + 4, uy + 4), 14);

    // ELLIPSE leaves the locked point where it is.
    const float before[2] = {p._geo_xyz[1][2][0], p._geo_xyz[1][2][1]};
    click(p, 56, xc + 34, 69);
    EXPECT_EQ(p._geo_xyz[1][2][0], before[0]);
    EXPECT_EQ(p._geo_xyz[1][2][1], before[1]);
}

TEST_F(body_editor_page, first_frame_mirrors_and_limits_a_crooked_body)
{
    acf_part& p = body(56);
    make_body(p, 14, 12);
    for (int s = 0; s < 14; ++s) {
        p._geo_xyz[s][8][0] = 3;    // second half on the wrong side
        p._geo_xyz[s][2][0] = 7;    // beyond the radius of 4
        p._geo_xyz[s][3][1] = -6;
    }
    idle(p, 56);
    for (int s = 0; s < 14; ++s)
        for (int k = 0; k < 12; ++k) {
            const float* g = p._geo_xyz[s][k];
            if (s < 12) {
                EXPECT_EQ(g[0], -p._geo_xyz[s][11 - k][0]) << s << " " << k;
            }
            EXPECT_LE(std::fabs(g[0]), 4.0f);
            EXPECT_LE(std::fabs(g[1]), 4.0f);
            EXPECT_TRUE(k < 6 ? g[0] >= 0 : g[0] <= 0) << s << " " << k;
        }
}

TEST_F(body_editor_page, copy_arrows_and_paste)
{
    acf_part& p = body(56);
    make_body(p, 6, 10);
    p._geo_xyz[0][0][2] = 0.5f;  // station 0 not vertical, so a self copy could show
    p._geo_xyz[0][9][2] = 0.5f;
    const acf_part before = p;
    // The left arrow of station 0 is not drawn, yet copies the station onto itself.
    click(p, 56, 37 + 20, 279 - 82);
    EXPECT_TRUE(same_grid(p, before));
    EXPECT_EQ(undo_history.undo_stack.size(), 1u);
    EXPECT_EQ(undo_top(), "Copy station");

    // A paste with no remembered station changes nothing.
    undo_clear();
    click(p, 56, 80 * 3 + 37 + 60, 279 - 102);
    EXPECT_TRUE(same_grid(p, before));
    EXPECT_TRUE(undo_history.undo_stack.empty());

    // Remember station 1, paste onto station 4: the shape, at station 4's mean z.
    p._geo_xyz[1][2][0] = 1.25f;
    click(p, 56, 80 * 1 + 37 + 20, 279 - 102);
    EXPECT_EQ(body_clip_station, 1);
    click(p, 56, 80 * 4 + 37 + 60, 279 - 102);
    EXPECT_EQ(p._geo_xyz[4][2][0], 1.25f);
    EXPECT_NEAR(p._geo_xyz[4][5][2], 8.0f, 1e-5);
    // Copy station 4 onto its right neighbour.
    p._geo_xyz[4][1][0] = 0.75f;
    click(p, 56, 80 * 4 + 37 + 50, 279 - 82);
    EXPECT_EQ(p._geo_xyz[5][1][0], 0.75f);
    EXPECT_NEAR(p._geo_xyz[5][1][2], 10.0f, 1e-5);
}

TEST_F(body_editor_page, edit_z_moves_the_station_and_reset_makes_it_vertical)
{
    acf_part& p = body(56);
    make_body(p, 6, 10);
    p._geo_xyz[2][3][2] = 5.25f;  // station 2 at z 4, one point slanted back
    p._geo_xyz[2][6][2] = 5.25f;
    // A press above the ones cell of station 2's "Edit Z": one foot more.
    const float xz = 80 * 2 + 37 + 10;
    frame(p, 56, test_mouse{xz + 25, 377 + 15, 1, 0, 1});
    EXPECT_NEAR(p._geo_xyz[2][0][2], 5, 1e-5);
    EXPECT_NEAR(p._geo_xyz[2][3][2], 6.25, 1e-5);
    EXPECT_NEAR(p._geo_xyz[2][9][2], 5, 1e-5);
    EXPECT_EQ(undo_top(), "Edit Z");

    // "RESET THIS SECTION TO VERTICAL" on the selected vertex's station; the
    // press on the button does not pick another vertex.
    body_view_tab = 1;
    body_sel_vertex[2] = 2;
    idle(p, 56);
    const BTN_trace_row* this_one = row_named("RESET THIS SECTION TO VERTICAL");
    const BTN_trace_row* all = row_named("RESET ALL SECTIONS TO VERTICAL");
    ASSERT_NE(this_one, nullptr);
    ASSERT_NE(all, nullptr);
    const float x_this = this_one->x, x_all = all->x;
    click(p, 56, x_this, 768 - 32);
    EXPECT_EQ(body_sel_vertex[2], 2);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(p._geo_xyz[2][k][2], p._geo_xyz[2][0][2]) << k;
    EXPECT_EQ(undo_top(), "Reset one station offsets.");
    p._geo_xyz[4][1][2] = 1;
    click(p, 56, x_all, 768 - 32);
    EXPECT_EQ(p._geo_xyz[4][1][2], 8);
    EXPECT_EQ(undo_top(), "Reset all stations.");
}

TEST_F(body_editor_page, a_vertex_dragged_in_side_moves_its_mirror)
{
    acf_part& p = body(56);
    make_body(p, 6, 10);
    body_view_tab = 1;
    body_projection v[3];
    ASSERT_EQ(body_projections(p, 1, 1024, 768, 32, v), 3);
    const body_projection& side = v[1];
    // Point 7 (left half, drawn in SIDE) of station 3.
    float u, w;
    body_projection_point(p, 1, 2, side, 0, 3, 7, &u, &w);
    frame(p, 56, test_mouse{u + 1, w, 1, 0, 1});
    EXPECT_EQ(body_sel_vertex[0], 2);
    EXPECT_EQ(body_sel_vertex[1], 7);
    EXPECT_EQ(body_sel_vertex[2], 3);
    frame(p, 56, test_mouse{u + 2 * side.q, w + side.q, 0, 0, 1});
    EXPECT_NEAR(p._geo_xyz[3][7][2], 8, 1e-3);
    EXPECT_NEAR(p._geo_xyz[3][2][2], 8, 1e-3) << "the mirror point";
    EXPECT_NEAR(p._geo_xyz[3][2][1], p._geo_xyz[3][7][1], 1e-6);
    EXPECT_NEAR(p._geo_xyz[3][2][0], -p._geo_xyz[3][7][0], 1e-6);
    frame(p, 56, test_mouse{u, w, 0, 1, 0});
    EXPECT_EQ(undo_top(), "Edit vertex.");
    EXPECT_EQ(undo_history.undo_stack.size(), 1u);
    EXPECT_EQ(body_vertex_drag, 0);
}

TEST_F(body_editor_page, front_back_draws_no_point_without_stations)
{
    acf_part& p = body(56);
    window_record.content_y = -250;  // FRONT's centre line into the canvas
    OGL_set_ui_view();
    body_view_tab = 2;
    make_body(p, 3, 18);
    clear_black();
    idle(p, 56);
    EXPECT_GT(red_pixels(0, 0, width, height), 20) << "the test sees the points of a real body";
    p._s_dim = 0;
    clear_black();
    frame(p, 56, test_mouse{100, 359, 1, 0, 1});
    EXPECT_EQ(red_pixels(0, 0, width, height), 0);
    EXPECT_FALSE(undo_pending());
}

TEST_F(body_editor_page, zero_radius_keeps_the_grid_in_every_view)
{
    acf_part& p = body(56);
    make_body(p, 6, 10);
    p._part_rad = 0;
    p._geo_xyz[2][3][0] = 2.5f;  // outside a radius of 0, but no limit is applied
    p._geo_xyz[2][6][0] = -2.5f;
    const acf_part before = p;
    for (int tab = 0; tab < 3; ++tab) {
        body_view_tab = tab;
        for (int i = 0; i < 100; ++i) {
            // In the section view every tenth frame a press in station 2's cell.
            const bool press = tab == 0 && i % 10 == 0;
            frame(p, 56, test_mouse{80 * 2 + 37 + 20, 279 + 5, press ? 1 : 0, 0, 1});
            frame(p, 56, test_mouse{300, 300, press ? 1 : 0, 1, 0});
        }
        EXPECT_EQ(std::memcmp(p._geo_xyz, before._geo_xyz, sizeof p._geo_xyz), 0) << "view " << tab;
        EXPECT_EQ(std::memcmp(p._locked, before._locked, sizeof p._locked), 0) << "view " << tab;
    }
    EXPECT_FALSE(undo_pending());
    EXPECT_TRUE(undo_history.undo_stack.empty());
}
}  // namespace

namespace {
TEST_F(body_editor_page, top_background_image_is_drawn_from_the_left_edge_of_top_and_bottom)
{
    acf_part& p = body(56);
    make_body(p, 6, 10);
    body_view_tab = 1;
    // A green 64 x 32 image in the TOP background's slot (the texture takes
    // the malloc'd pixels).
    const size_t bytes = 64 * 32 * 4;
    unsigned char* green = static_cast<unsigned char*>(std::calloc(bytes, 1));
    for (size_t i = 0; i < bytes; i += 4) green[i + 1] = 255, green[i + 3] = 255;
    ASSERT_EQ(tman_create_from_buffer(body_top_bg_slot, 2, green, 64, 32, "body_bg"),
              body_top_bg_slot);
    used_refs.push_back(body_top_bg_slot);
    body_top_bg.texture = body_top_bg_slot;
    body_projection v[3];
    body_projections(p, 1, 1024, 768, 32, v);
    struct row {
        int view;
        bool image;
    };
    for (const row r : {row{0, true}, row{1, false}, row{2, true}}) {
        SCOPED_TRACE(v[r.view].title);
        // The projection's lower left corner into the canvas.
        window_record.content_y = -(v[r.view].cy - v[r.view].h);
        OGL_set_ui_view();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        idle(p, 56);
        const std::vector<unsigned char> f = canvas_test::frame();
        int greens = 0;
        for (int y = 20; y < 60; ++y)
            for (int x = 40; x < 80; ++x) {
                const unsigned char* px = &f[(static_cast<size_t>(y) * width + x) * 4];
                greens += px[1] > px[0] + 40 && px[1] > px[2] + 40;
            }
        EXPECT_EQ(greens > 1000, r.image) << greens;
    }
    body_top_bg.texture = 0;
}
}  // namespace

// Top/Bottom view: the reset buttons and the two rows of image buttons, each
// as wide as its caption, stand apart and inside the window.
TEST_F(body_editor_page, reset_and_image_buttons_keep_apart)
{
    acf_part& p = body(56);
    make_body(p, 6, 10);
    body_view_tab = 1;
    idle(p, 56);
    std::vector<BTN_trace_row> buttons;
    for (const BTN_trace_row& r : BTN_trace.rows)
        if (r.kind == "button") buttons.push_back(r);
    ASSERT_NE(row_named("RESET THIS SECTION TO VERTICAL"), nullptr);
    ASSERT_NE(row_named("LOAD LEFT BACKGROUND BITMAP"), nullptr);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const BTN_trace_row& a = buttons[i];
        EXPECT_GE(a.x - a.width / 2, 0) << a.caption;
        EXPECT_LE(a.x + a.width / 2, 1024) << a.caption;
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const BTN_trace_row& b = buttons[j];
            if (std::fabs(a.y - b.y) >= 20) continue;
            EXPECT_GE(std::fabs(a.x - b.x), (a.width + b.width) / 2 + 2) << a.caption << " / " << b.caption;
        }
    }
}

// Both projection views, in a window whose view tabs stand in the first,
// second or third tab row: every button stands clear of the tab bands and of
// the projections' frames (their rims reach 14 points below and 4 above the
// rectangle, 9 to the sides), and the reset buttons still act where they
// stand.
TEST_F(body_editor_page, projection_buttons_stand_clear_of_bands_and_frames)
{
    window_record.win_enum = 613;
    acf_part& p = body(57);
    for (const float layout_top : {0.0f, 32.0f, 64.0f})
        for (const int tab : {1, 2}) {
            SCOPED_TRACE(std::to_string(layout_top) + " tab " + std::to_string(tab));
            make_body(p, 6, 10);
            body_view_tab = tab;
            body_projection v[3];
            const int count = body_projections(p, tab, 1024, 768, layout_top + 32, v);
            idle(p, 57, layout_top);
            int buttons = 0;
            for (const BTN_trace_row& b : BTN_trace.rows) {
                if (b.kind != "button") continue;
                ++buttons;
                const float x0 = b.x - b.width / 2, x1 = b.x + b.width / 2, y0 = b.y - 9, y1 = b.y + 9;
                for (float band_top = 768 - 41; band_top >= 768 - layout_top - 41; band_top -= 32)
                    EXPECT_TRUE(y1 <= band_top - 21 || y0 >= band_top) << b.caption << " on the band under " << band_top;
                for (int i = 0; i < count; ++i) {
                    const float fx0 = v[i].x0 - 19, fx1 = v[i].x0 + v[i].w + 19;
                    const float fy0 = v[i].cy - v[i].h - 24, fy1 = v[i].cy + v[i].h + 14;
                    EXPECT_FALSE(x0 < fx1 && fx0 < x1 && y0 < fy1 && fy0 < y1) << b.caption << " on " << v[i].title;
                }
            }
            EXPECT_EQ(buttons, tab == 1 ? 8 : 2);
            const BTN_trace_row* all = row_named("RESET ALL SECTIONS TO VERTICAL");
            ASSERT_NE(all, nullptr);
            p._geo_xyz[4][1][2] = 1;
            click(p, 57, all->x, all->y, layout_top);
            EXPECT_EQ(p._geo_xyz[4][1][2], p._geo_xyz[4][0][2]);
            EXPECT_EQ(undo_top(), "Reset all stations.");
        }
}

// With more than 12 stations the page arrows stand clear of the first and
// last cross-section cells, inside the window.
TEST_F(body_editor_page, page_arrows_stand_clear_of_the_cells)
{
    acf_part& p = body(56);
    make_body(p, 16, 10);
    body_first_station = 0;
    OGL_draw_record_clear();
    OGL_draw_record.on = true;
    idle(p, 56);
    OGL_draw_record.on = false;
    std::vector<OGL_draw_item> arrows, cells;
    for (const OGL_draw_item& it : OGL_draw_record.items) {
        if (it.what != draw_box || it.owner < 0) continue;
        // The page arrows are the sprites centred on the cells' middle row.
        if (it.y0 < 279 && it.y1 > 279 && it.x1 - it.x0 <= 40 && (it.x0 < 40 || it.x1 > 984)) arrows.push_back(it);
    }
    for (const OGL_draw_item& it : OGL_draw_record.items)
        if (it.what == draw_box && it.y0 <= 210 && it.y1 >= 340 && it.x1 - it.x0 >= 60 && it.x1 - it.x0 <= 100)
            cells.push_back(it);
    OGL_draw_record_clear();
    ASSERT_EQ(arrows.size(), 2u);
    ASSERT_GE(cells.size(), 2u);
    for (const OGL_draw_item& a : arrows) {
        EXPECT_GE(a.x0, 0);
        EXPECT_LE(a.x1, 1024);
        for (const OGL_draw_item& c : cells)
            EXPECT_FALSE(a.x1 > c.x0 && a.x0 < c.x1 && a.y1 > c.y0 && a.y0 < c.y1)
                << "arrow [" << a.x0 << " " << a.x1 << "] cell [" << c.x0 << " " << c.x1 << "]";
    }
}

// BODY LOCATION's arms name the unit their values show: metres in metric
// (the fields convert), feet otherwise; the caption "(ft)" stood over metres.
TEST_F(body_editor_page, body_location_arms_name_the_unit_they_show)
{
    const int saved_metric = pref_values.is_metric;
    make_body(body(56), 14, 12);
    body(56)._part_z = 10;  // feet
    for (const int metric : {0, 1}) {
        SCOPED_TRACE(metric ? "metric" : "imperial");
        pref_values.is_metric = metric;
        idle(body(56), 56);
        int arms = 0;
        for (const float y : {555.0f, 505.0f, 455.0f}) {
            const BTN_trace_row* arm = row_at("arm", 350, y);
            ASSERT_NE(arm, nullptr) << y;
            ++arms;
            const std::string caption = arm->caption.substr(0, arm->caption.find('{'));
            EXPECT_NE(caption.find(metric ? "|(m)" : "|(ft)"), std::string::npos) << caption;
            EXPECT_EQ(caption.find(metric ? "(ft)" : "(m)"), std::string::npos) << caption;
        }
        EXPECT_EQ(arms, 3);
    }
    pref_values.is_metric = saved_metric;
    EXPECT_FLOAT_EQ(body(56)._part_z, 10) << "showing the page in either unit leaves the value";
}
