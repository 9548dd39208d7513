// The design step keeps the edited aircraft's derived data current; the
// start-up reset of the design views.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_veh.h"
#include "base/app_state.h"
#include "design/body_editor.h"
#include "design/design_frame.h"
#include "design/main_view.h"
#include "gui/command_registry.h"
#include "ogl/OGL_view.h"
#include "ogl/tman.h"
#include "support/test_support.h"

TEST(design_frame, derives_the_edited_aircraft_every_frame)
{
    // The step draws the design window: a context and the program's fonts.
    const std::string saved_dir = plat::current_dir();
    plat::set_current_dir(FRAMBECK_ROOT_DIR);
    frame_gl_context gl;
    ASSERT_TRUE(gl.ok());
    acf_struct& acf = fresh_aircraft_slots();
    acf_struct& other = acf_slots[1];
    // Two jets, the first with a lift fan: one propeller counts.
    for (acf_struct* a : {&acf, &other}) {
        a->_num_engn = 2;
        a->_engn[0]._type = JET_LOB;
        a->_engn[1]._type = JET_LOB;
        a->_prop[0]._prop_type = 6;
        a->_prop[1]._prop_type = 0;
        a->_num_prop = 2;
    }
    design_frame();
    EXPECT_EQ(acf._num_prop, 1);
    EXPECT_EQ(other._num_prop, 2) << "only the edited aircraft is derived";
    acf_slots.clear();
    flt_slots.clear();
    plat::set_current_dir(saved_dir);
}

// Start-up puts the design views back: the part and texture views at zoom 1
// without pan, the body editor's two background images and the main view's
// hidden at zoom 1.  The main view's image, shown before, is gone from the
// picture of the next frame.
TEST(design_frame, the_view_state_reset_hides_the_backgrounds_and_zooms_to_one)
{
    const std::string saved_dir = plat::current_dir();
    plat::set_current_dir(FRAMBECK_ROOT_DIR);
    frame_gl_context gl;
    ASSERT_TRUE(gl.ok());
    fresh_aircraft_slots();
    const window_record_t saved_window = window_record;
    window_record.win_enum = 0;
    window_record.client_w = window_record.client_h = 256;
    window_record.content_w = window_record.content_h = 256;
    window_record.content_x = window_record.content_y = 0;
    OGL_set_ui_view();

    // A pure red picture as the main view's background.
    for (int i = 0; i < 2 * 2 * 4; i += 4) {
        unsigned char* p = scratch_image.pixels + i;
        p[0] = p[3] = 255;
        p[1] = p[2] = 0;
    }
    scratch_image.width = scratch_image.height = 2;
    ASSERT_EQ(tman_load(4, tman_slot_main_bg, 2, 2, "scratch_array-main background"), tman_slot_main_bg);

    // A point of the view beside the aircraft, in the fitted picture.
    auto pixel = []() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        design_frame();
        std::array<unsigned char, 4> p{};
        glReadBuffer(GL_BACK);
        glReadPixels(200, 50, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p.data());
        return p;
    };
    main_bg_texture = 0;
    const auto plain = pixel();
    main_bg_texture = tman_slot_main_bg;
    main_bg_zoom = 3;
    const auto shown = pixel();
    EXPECT_GT(shown[0], plain[0] + 40) << "the red background shows";

    part_view_zoom = 4;
    part_view_pan_x = 2;
    texture_view_zoom = 5;
    texture_view_pan_y = 3;
    body_top_bg.texture = body_top_bg_slot;
    body_side_bg.texture = body_side_bg_slot;
    body_top_bg.zoom = body_side_bg.zoom = 2;
    design_view_state_reset();
    EXPECT_EQ(part_view_zoom, 1);
    EXPECT_EQ(part_view_pan_x, 0);
    EXPECT_EQ(texture_view_zoom, 1);
    EXPECT_EQ(texture_view_pan_y, 0);
    EXPECT_EQ(body_top_bg.texture, 0);
    EXPECT_EQ(body_side_bg.texture, 0);
    EXPECT_EQ(body_top_bg.zoom, 1);
    EXPECT_EQ(body_side_bg.zoom, 1);
    EXPECT_EQ(main_bg_texture, 0);
    EXPECT_EQ(main_bg_zoom, 1);
    EXPECT_EQ(pixel(), plain) << "the background is hidden";

    tman_unload(tman_slot_main_bg);
    window_record = saved_window;
    acf_slots.clear();
    flt_slots.clear();
    plat::set_current_dir(saved_dir);
}
