// The main view's rectangle per window and the preview spin.
#include <gtest/gtest.h>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/app_state.h"
#include "design_page_fixture.h"
#include "design/main_view.h"
#include "design/design_update.h"
#include "ogl/OGL_draw_record.h"
#include "plane/preview.h"
#include "support/test_support.h"

namespace {

class MainView : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = window_record;
        fresh_aircraft_slots();
    }
    void TearDown() override
    {
        window_record = saved;
        acf_slots.clear();
        flt_slots.clear();
        preview_spin_angle = preview_spin_target = 0;
    }
    window_record_t saved;
};

TEST_F(MainView, RectanglePerWindow)
{
    const struct {
        int id, client_w, client_h;
        float content_w, content_h, ox, oy;
        bool drawn;
        float l, b, r, t;
    } rows[] = {
        {0, 1024, 768, 1024, 768, 0, 0, true, 10, 39, 1014, 738},  // the frame clears the status bar
        {0, 1280, 1024, 1280, 1024, 0, 0, true, 10, 39, 1270, 994},
        {608, 1400, 800, 1024, 768, 0, 32, true, 1034, -22, 1390, 758},  // 376 pixels free
        {608, 1124, 768, 1024, 768, 0, 0, false, 0, 0, 0, 0},           // exactly 100 free
        {608, 1125, 768, 1024, 768, 0, 0, true, 1034, 10, 1115, 758},   // 101 free
        {602, 1600, 900, 1024, 768, 0, 0, false, 0, 0, 0, 0},
        {603, 1600, 900, 1024, 768, 0, 0, false, 0, 0, 0, 0},
    };
    for (const auto& r : rows) {
        window_record.win_enum = r.id;
        window_record.client_w = r.client_w;
        window_record.client_h = r.client_h;
        window_record.content_w = r.content_w;
        window_record.content_h = r.content_h;
        window_record.content_x = r.ox;
        window_record.content_y = r.oy;
        float l = 0, b = 0, rr = 0, t = 0;
        ASSERT_EQ(main_view_rect(&l, &b, &rr, &t), r.drawn) << r.id << " " << r.client_w;
        if (!r.drawn) continue;
        EXPECT_EQ(l, r.l);
        EXPECT_EQ(b, r.b);
        EXPECT_EQ(rr, r.r);
        EXPECT_EQ(t, r.t);
    }
}

TEST_F(MainView, SpinTwiceTurnsTwoTurnsAndFortyFiveDegreesThenStops)
{
    flt_struct& f = flt_slots[0];
    f.view_the = 12;
    preview_spin_start(765);
    const float dt = 0.1f;  // 6 degrees a frame
    int frames = 0;
    while (preview_spin_angle < preview_spin_target && frames < 1000) {
        main_view_spin(dt);
        ++frames;
        EXPECT_EQ(f.view_the, 0.0f);
        EXPECT_GE(f.view_psi, 0.0f);
        EXPECT_LE(f.view_psi, 360.0f);
    }
    EXPECT_EQ(frames, 128);  // 765 / 6 = 127.5 frames
    EXPECT_NEAR(preview_spin_angle, 768.0f, 1e-2);
    const float psi = f.view_psi, phi = f.view_phi;
    EXPECT_NEAR(psi, 222.0f, 1e-2);  // 270 - 768 + 720
    EXPECT_NEAR(phi, 312.0f, 1e-2);  // -768 + 1080
    main_view_spin(dt);  // stopped: the pose stays
    EXPECT_EQ(f.view_psi, psi);
    EXPECT_EQ(f.view_phi, phi);
}

}  // namespace

namespace {

class MainViewBar : public design_page {
protected:
    void SetUp() override
    {
        design_page::SetUp();
        if (HasFatalFailure()) return;
        saved = window_record;
        use_client(1024, 768);
        window_record.win_enum = 0;
        window_record.content_x = window_record.content_y = 0;
    }
    void TearDown() override
    {
        window_record = saved;
        design_page::TearDown();
    }
    window_record_t saved;
};

}  // namespace

// The bottom bar of window 0: the three background buttons, each as wide as
// its caption, stand apart, and the path box starts after the last of them.
TEST_F(MainViewBar, BackgroundButtonsAndPathBoxKeepApart)
{
    acf().acf_path = "Aircraft/Twin/Twin.acf";
    OGL_draw_record_clear();
    OGL_draw_record.on = true;
    idle([&] { draw_main_view(acf()); });
    OGL_draw_record.on = false;
    const std::vector<BTN_trace_row> buttons = rows_of("button");
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[0].x, 77);  // the first stays where it always stood
    for (size_t i = 0; i + 1 < buttons.size(); ++i)
        EXPECT_GE(buttons[i + 1].x - buttons[i + 1].width / 2, buttons[i].x + buttons[i].width / 2 + 2)
            << buttons[i].caption << " / " << buttons[i + 1].caption;
    const float lock_right = buttons[2].x + buttons[2].width / 2;
    // The path text starts right of the last button.
    bool path_seen = false;
    for (const OGL_draw_item& it : OGL_draw_record.items) {
        if (it.what != draw_text || it.y1 > 30 || it.x0 > 780 || it.owner < 0) continue;
        if (OGL_draw_record.owners[static_cast<size_t>(it.owner)].caption != "Aircraft/Twin/Twin.acf") continue;
        path_seen = true;
        EXPECT_GE(it.x0, lock_right + 2);
    }
    EXPECT_TRUE(path_seen);
    OGL_draw_record_clear();
}

// An aircraft path of over 80 characters stays inside its box, short of the
// ground attitude's box, and shows the end that names the aircraft after
// "..."; under the mouse the whole path is the tooltip.
TEST_F(MainViewBar, ALongPathStaysInItsBoxAndShowsTheAircraftsName)
{
    const std::string path =
        "Aircraft/Experimental Designs/Long Range Reconnaissance Projects/Heavy Twin Engine/Heavy Twin Mk2.acf";
    ASSERT_GT(path.size(), 80u);
    acf().acf_path = path;
    OGL_draw_record_clear();
    OGL_draw_record.on = true;
    idle([&] { draw_main_view(acf()); });
    OGL_draw_record.on = false;
    std::vector<OGL_draw_item> lines;
    float attitude_left = 0;
    for (const OGL_draw_item& it : OGL_draw_record.items) {
        if (it.what != draw_text || it.y1 > 30) continue;
        if (it.text.rfind("ground attitude", 0) == 0) attitude_left = it.x0;
        if (it.x0 < 780 && it.text.find(".acf") != std::string::npos) lines.push_back(it);
    }
    OGL_draw_record_clear();
    ASSERT_EQ(lines.size(), 1u);
    const OGL_draw_item& shown = lines[0];
    SCOPED_TRACE(shown.text);
    EXPECT_EQ(shown.text.rfind("...", 0), 0u);
    const std::string name = "Heavy Twin Mk2.acf";
    ASSERT_GT(shown.text.size(), name.size());
    EXPECT_EQ(shown.text.substr(shown.text.size() - name.size()), name);
    // Inside the box (its painted edge at 779, the attitude's box from 782).
    EXPECT_LE(shown.x1, 777);
    EXPECT_GT(attitude_left, shown.x1 + 10);
    // The whole path under the mouse.
    BTN_trace.rows.clear();
    begin_test_frame(test_mouse{500, 14});
    draw_main_view(acf());
    EXPECT_EQ(ui_tooltip_text, path);
}
