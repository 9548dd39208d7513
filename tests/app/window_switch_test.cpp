// Window switching, the hover help box and the cursor sprites.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/app_state.h"
#include "base/frame_clock.h"
#include "app/main_loop.h"
#include "app/pointer_map.h"
#include "app/window_switch.h"
#include "gui/butn.h"
#include "gui/mbar.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/ui_palette.h"
#include "ogl/REN_graphstate.h"
#include "ogl/tman.h"
#include "support/test_support.h"

namespace {
// Switching sets up views and the hover help draws its cursor sprites from
// the interface image (slot 1021), so the tests run in a real context with
// a stand-in image in that slot; the start screen (-1) loads its picture
// from the built root folder.
class switching : public gl_test {
protected:
    void SetUp() override
    {
        gl_test::SetUp();
        if (HasFatalFailure()) return;
        saved = window_record;
        saved_dir = plat::current_dir();
        plat::set_current_dir(FRAMBECK_ROOT_DIR);
        ui_mouse = ui_mouse_t();
        OGL_caps_clear();
        OGL_caps_init();
        gl_state_cache_forget();
        REN_reset_texture_cache();
        scratch_image.width = scratch_image.height = 2;
        ASSERT_EQ(tman_load(4, tman_slot_interface, 2, 2, "scratch_array-interface stand-in"), tman_slot_interface);
    }
    void TearDown() override
    {
        tman_unload(tman_slot_interface);
        for (int ref = tman_slot_intro_first; ref <= tman_slot_intro_last; ++ref)
            if (tman_get(ref)) tman_unload(ref);
        plat::set_current_dir(saved_dir);
        window_record = saved;
        ui_mouse = ui_mouse_t();
        mouse_forget_pointer();
        requested_cursor = 0;
        hover_help_text.clear();
        gl_test::TearDown();
    }
    window_record_t saved;
    std::string saved_dir;
};
}  // namespace

TEST_F(switching, content_origin_and_size_on_a_2560x1024_client)
{
    window_record.client_w = 2560;
    window_record.client_h = 1024;
    struct {
        int id;
        float w, h, x, y;
    } cases[] = {
        {-1, 1024, 768, 128, 128},    // centred in the left half of a two-screen client
        {600, 1024, 768, 0, 128},     // design windows stand at the left edge
        {608, 1020, 760, 0, 132},
        {602, 2560, 1024, 0, 0},      // panel editors take the client
        {612, 2560, 1024, 0, 0},
        {909, 2560, 736, 0, 144},
        {994, 420, 260, 430, 382},    // modal screens stay centred
        {999, 1000, 760, 140, 132},
        {993, 600, 400, 340, 312},
        {1528, 1024, 768, 0, 128},
        {0, 2560, 1024, 0, 0},
        {1531, 2560, 1024, 0, 0},
    };
    for (auto& c : cases) {
        switch_window(c.id);
        EXPECT_EQ(window_record.win_enum, c.id);
        EXPECT_EQ(window_record.last_switch, c.id);
        EXPECT_EQ(window_record.content_w, c.w) << c.id;
        EXPECT_EQ(window_record.content_h, c.h) << c.id;
        EXPECT_EQ(window_record.content_x, c.x) << c.id;
        EXPECT_EQ(window_record.content_y, c.y) << c.id;
    }
}

TEST_F(switching, origins_on_other_clients)
{
    struct {
        int id, cw, ch;
        float x, y;
    } cases[] = {
        {600, 1124, 900, 50, 66},    // exactly 100 wider: still centred
        {600, 1125, 900, 0, 66},     // more than 100 wider: left edge
        {-1, 1280, 1024, 128, 128},  // not wide enough to count as two screens
        {999, 800, 600, 0, 0},       // content larger than the client: never negative
        {994, 421, 261, 1, 1},       // (421 - 420) / 2 = 0.5 rounds away from zero
        {994, 423, 263, 2, 2},
    };
    for (auto& c : cases) {
        float x = -1, y = -1;
        window_layout l = window_layout_of(c.id, c.cw, c.ch);
        content_origin(c.id, c.cw, c.ch, l.width, l.height, 1.0f, &x, &y);
        EXPECT_EQ(x, c.x) << c.id << " " << c.cw;
        EXPECT_EQ(y, c.y) << c.id << " " << c.ch;
    }
}

// A modal screen whose text needs more room grows, centred again, up to
// the client's height less its frame and never lower than its own size; the next switch
// (also the one of a resize) starts again from the table's size.
TEST_F(switching, a_screen_grows_centred_up_to_the_clients_height)
{
    window_record.client_w = 1024;
    window_record.client_h = 768;
    switch_window(995);
    const struct {
        float asked, height, y;
    } steps[] = {
        {100, 166, 301},     // lower than it is: stays
        {300.2f, 301, 234},  // whole points, centred on the client again ((768 - 301) / 2 rounded)
        {250, 301, 234},     // never lower once grown
        {2000, 740, 14},     // never higher than the client, less the frame's 14 points above and below
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.asked);
        EXPECT_EQ(grow_window_height(s.asked), s.height);
        EXPECT_EQ(window_record.content_h, s.height);
        EXPECT_EQ(window_record.content_y, s.y);
        EXPECT_EQ(window_record.content_x, 362);
        EXPECT_EQ(window_record.content_w, 300);
    }
    switch_window(995);
    EXPECT_EQ(window_record.content_h, 166);
    // A client shown at twice the scale holds half as many points.
    window_record.canvas_scale = 2;
    EXPECT_EQ(window_height_most(), 384 - 28);
    EXPECT_EQ(grow_window_height(1000), 384 - 28);
    window_record.canvas_scale = 1;
}

TEST_F(switching, titles_come_from_the_table_and_unknown_ids_keep_theirs)
{
    window_record.client_w = 1280;
    window_record.client_h = 1024;
    struct {
        int id;
        const char* title;
    } cases[] = {{600, "Viewpoint"}, {904, "Special Equipmnet"}, {994, "BE ADVISED"}, {995, "SAY INTENTIONS"},
                 {1000, "Save"},     {1528, "Keys"},              {0, "Keys"},         {-1, "Keys"},
                 {912, "Part Visiblity"}};
    for (auto& c : cases) {
        switch_window(c.id);
        EXPECT_EQ(window_title, c.title) << c.id;
    }
}

TEST_F(switching, a_switch_clears_the_mouse_and_the_open_menu)
{
    app_flags[flag_switched] = 0;
    ui_mouse.pressed[0] = ui_mouse.held[0] = ui_mouse.held[1] = ui_mouse.pressed[1] = 1;
    ui_mouse.released[0] = ui_mouse.click[0] = 1;
    BTN_focus.pressed_x = 40;
    BTN_focus.pressed_y = 25;
    BTN_focus.button_armed = 1;
    ui_mouse.wheel = 3;
    menu_bar::open_menu = 2;
    switch_window(600);
    EXPECT_EQ(app_flags[flag_switched], 1);
    EXPECT_EQ(ui_mouse.pressed[0] + ui_mouse.pressed[1] + ui_mouse.held[0] + ui_mouse.held[1], 0);
    // The click that led to the switch is not the new window's: its release
    // and the push button it armed are forgotten.
    EXPECT_EQ(ui_mouse.released[0] + ui_mouse.click[0], 0);
    EXPECT_EQ(BTN_focus.button_armed, 0);
    EXPECT_EQ(BTN_focus.pressed_x, -1);
    EXPECT_EQ(ui_mouse.wheel, 0);
    EXPECT_EQ(menu_bar::open_menu, -1);
}

// A pointer at rest keeps its place on the screen: a window switched to
// under it (an alert whose button stands where the last alert's did) finds
// it in its own content, and a press or release is taken where it happens,
// whatever position was set since (an alert puts back the one of the frame
// it interrupted).
TEST_F(switching, the_pointer_at_rest_is_found_in_the_content_of_each_window_shown)
{
    window_record.client_w = 1024;
    window_record.client_h = 768;
    window_record.canvas_scale = 1;
    switch_window(0);
    int window_stand_in = 0;
    on_mouse_move(&window_stand_in, 512, 502);
    // Window 0 spans the client; the alert screen's 420 x 260 points stand
    // at (302, 254).
    const struct {
        int id;
        float x, y;
    } shown[] = {{994, 210, 12}, {0, 512, 266}, {995, 150, -35}, {994, 210, 12}};
    for (const auto& c : shown) {
        switch_window(c.id);
        EXPECT_EQ(ui_mouse.x, c.x) << c.id;
        EXPECT_EQ(ui_mouse.y, c.y) << c.id;
    }
    for (plat::event_type type : {plat::ev_mouse_down, plat::ev_mouse_up}) {
        ui_mouse.x = 3;
        ui_mouse.y = 4;
        plat::event e;
        e.type = type;
        e.window = &window_stand_in;
        e.x = 514;
        e.y = 500;
        main_wnd_proc(e);
        EXPECT_EQ(ui_mouse.x, 212) << type;
        EXPECT_EQ(ui_mouse.y, 14) << type;
    }
    EXPECT_EQ(ui_mouse.pressed[0] + ui_mouse.released[0], 2);
}

TEST(hover_help_box, height_follows_the_text_length_within_60_and_300)
{
    struct {
        size_t bytes;
        float h;
    } cases[] = {{0, 60}, {120, 60}, {249, 60}, {250, 70}, {500, 120}, {1400, 300}, {1600, 300}};
    for (auto& c : cases) EXPECT_EQ(hover_help_box(c.bytes, 500, 300, 0, 0, 1024, 768).h, c.h) << c.bytes;
}

TEST(hover_help_box, stands_left_of_and_above_the_pointer_and_never_leaves_the_client)
{
    help_box mid = hover_help_box(100, 600, 300, 0, 0, 1024, 768);
    EXPECT_EQ(mid.x, 185);
    EXPECT_EQ(mid.y, 315);
    const int cw = 1280, ch = 1024;
    const float ox = 128, oy = 128;
    float corners[][2] = {{-ox, -oy}, {cw - ox, -oy}, {-ox, ch - oy}, {cw - ox, ch - oy}, {0, 0}};
    for (auto& p : corners) {
        for (size_t bytes : {10u, 700u, 2000u}) {
            help_box b = hover_help_box(bytes, p[0], p[1], ox, oy, cw, ch);
            EXPECT_GE(b.x, 10 - ox);
            EXPECT_LE(b.x + 400, cw - 10 - ox);
            EXPECT_GE(b.y, 10 - oy);
            EXPECT_LE(b.y + b.h, ch - 20 - oy);
        }
    }
}

TEST(hover_help_box, panel_editor_tips_are_fitted_and_stand_just_below_the_pointer)
{
    // A one-line tip over a tool-bar button at the top of a 1024 x 768
    // panel editor: a box just wide enough for the text, its top left just
    // below and right of the pointer, so it covers neither the tool bar
    // above the pointer nor anything far from it.
    help_box_fitted t = hover_help_box_near(120, 2, 430, 734, 0, 0, 1024, 768);
    EXPECT_EQ(t.w, 126);
    EXPECT_EQ(t.h, 28);
    EXPECT_EQ(t.x - 19, 430);              // the drawn box's left edge at the pointer
    EXPECT_EQ(t.y + t.h + 14, 734 - 22);   // its top just below the pointer's arrow
    // Wide texts are held to 394 points; short ones to the box's least size.
    EXPECT_EQ(hover_help_box_near(900, 1, 430, 734, 0, 0, 1024, 768).w, 400);
    help_box_fitted small = hover_help_box_near(5, 1, 430, 734, 0, 0, 1024, 768);
    EXPECT_EQ(small.w, 32);
    EXPECT_EQ(small.h, 22);
    // Near the right edge it moves left; near the bottom it goes above.
    help_box_fitted right = hover_help_box_near(200, 1, 1020, 734, 0, 0, 1024, 768);
    EXPECT_EQ(right.x + right.w + 19, 1014);
    help_box_fitted low = hover_help_box_near(200, 3, 500, 20, 0, 0, 1024, 768);
    EXPECT_GT(low.y - 24, 20);
    // Anywhere on the client, with an origin, the drawn box stays inside the margins.
    const int cw = 1280, ch = 1024;
    const float ox = 128, oy = 128;
    float corners[][2] = {{-ox, -oy}, {cw - ox, -oy}, {-ox, ch - oy}, {cw - ox, ch - oy}, {0, 0}};
    for (auto& p : corners)
        for (int lines : {1, 4, 12}) {
            help_box_fitted b = hover_help_box_near(300, lines, p[0], p[1], ox, oy, cw, ch);
            EXPECT_GE(b.x - 19, 10 - ox);
            EXPECT_LE(b.x + b.w + 19, cw - 10 - ox);
            EXPECT_GE(b.y - 24, 10 - oy);
            EXPECT_LE(b.y + b.h + 14, ch - 10 - oy);
        }
}

TEST(cursor_sprites, rectangles_and_offsets)
{
    struct {
        int shape;
        bool held;
        cursor_sprite s;
    } cases[] = {
        {3, false, {199, 261, 328, 357, 0, 0}},   {4, false, {199, 230, 328, 357, 6, 1}},
        {13, false, {487, 506, 309, 333, 1, -5}}, {22, false, {199, 239, 250, 290, 0, 0}},
        {18, false, {328, 358, 325, 355, 0, 0}},  {18, true, {360, 390, 325, 355, 0, 0}},
        {19, true, {360, 390, 293, 323, 0, 0}},   {20, false, {168, 198, 325, 355, 0, 0}},
        {24, false, {424, 454, 325, 355, 0, 0}},  {25, false, {200, 230, 293, 323, 0, 0}},
    };
    for (auto& c : cases) {
        cursor_sprite s = cursor_sprite_of(c.shape, c.held);
        EXPECT_EQ(s.left, c.s.left) << c.shape;
        EXPECT_EQ(s.right, c.s.right) << c.shape;
        EXPECT_EQ(s.bottom, c.s.bottom) << c.shape;
        EXPECT_EQ(s.top, c.s.top) << c.shape;
        EXPECT_EQ(s.dx, c.s.dx) << c.shape;
        EXPECT_EQ(s.dy, c.s.dy) << c.shape;
    }
}

TEST_F(switching, idle_cursor_hides_only_without_a_design_window_and_modal_windows_force_the_arrow)
{
    frame_clock.seconds_since_start = 20.0f;
    ui_mouse.last_activity = 5.0f;  // 15 s idle
    struct {
        int id, requested, expected;
    } cases[] = {{0, 0, 2}, {600, 0, 0}, {600, 7, 7}, {999, 7, 0}, {994, 2, 0}};
    for (auto& c : cases) {
        requested_cursor = c.requested;
        hover_help(c.id);
        EXPECT_EQ(requested_cursor, c.expected) << c.id;
    }
    ui_mouse.last_activity = 15.0f;  // 5 s idle
    requested_cursor = 0;
    hover_help(0);
    EXPECT_EQ(requested_cursor, 0);
    hover_help_text = "help";
    hover_help(600);
    EXPECT_TRUE(hover_help_text.empty());
    frame_clock.seconds_since_start = 0.0f;
}

// The splitter's cursor sprite shows with faces culled as the main window
// sets them up (clockwise in front, back faces culled), after a switch and
// after a 3-D view left culling on: its quad runs counter-clockwise.
TEST_F(switching, the_cursor_sprite_shows_whichever_way_its_quad_runs)
{
    // The interface image: opaque white, tinted by palette colour 61.
    tman_unload(tman_slot_interface);
    std::fill(scratch_image.pixels, scratch_image.pixels + 2 * 2 * 4, 255);
    scratch_image.width = scratch_image.height = 2;
    ASSERT_EQ(tman_load(4, tman_slot_interface, 2, 2, "scratch_array-interface stand-in"), tman_slot_interface);
    const struct ui_palette saved_palette = ui_palette;
    ui_palette.set_rgb(61, 0, 1, 0);

    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    window_record.client_w = width;
    window_record.client_h = height;
    OGL_set_ui_view();
    frame_clock.seconds_since_start = 1.0f;
    ui_mouse.last_activity = 1.0f;

    auto sprite_green = [&]() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        requested_cursor = 24;  // the splitter's
        ui_mouse.x = 128;
        ui_mouse.y = 128;
        hover_help(602);
        unsigned char px[4];
        read_pixel(130, 124, px);  // the sprite's centre: 2 right of and 4 below the pointer
        return px[0] < 40 && px[1] > 200 && px[2] < 40;
    };
    switch_window(602);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(sprite_green()) << "after a switch";

    OGL_set_view(3, -1, 0, -1, 0, 1, width, 1, 1, height, 100, 1, 1, 0);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "a 3-D view culls back faces";
    OGL_set_view(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1);
    EXPECT_TRUE(sprite_green()) << "after a 3-D view";

    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    ui_palette = saved_palette;
}

// Without the interface image (its file missing, or a test that loaded
// none) a cursor sprite is left undrawn and the log says so once, instead
// of binding a texture that is not there.
TEST_F(switching, a_cursor_sprite_without_the_interface_image_is_not_drawn_and_told_once)
{
    log_capture log;
    window_record.client_w = width;
    window_record.client_h = height;
    OGL_set_ui_view();
    frame_clock.seconds_since_start = 1.0f;
    ui_mouse.last_activity = 1.0f;
    ui_mouse.x = 128;
    ui_mouse.y = 128;
    requested_cursor = 20;  // a field's step arrow
    hover_help(600);        // drawn from the image: nothing to tell
    tman_unload(tman_slot_interface);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int frame = 0; frame < 3; ++frame) {
        requested_cursor = frame == 1 ? 24 : 20;
        hover_help(600);
    }
    unsigned char px[4];
    read_pixel(130, 124, px);
    EXPECT_EQ(px[0] + px[1] + px[2], 0) << "a sprite drawn without its image";
    const std::string text = log.text();
    const std::string line = "The interface image is not loaded";
    ASSERT_NE(text.find(line), std::string::npos) << text;
    EXPECT_EQ(text.find(line, text.find(line) + 1), std::string::npos) << "told more than once:\n" << text;
    frame_clock.seconds_since_start = 0.0f;
}

// The help box of a shortened line under the pointer stands clear of that
// line (its drawn frame 24 points below the text area and 14 above): under
// it, or over it near the client's bottom, never over the line it names,
// and never outside the client.  A box that covers no line stays.
TEST(hover_help_box, a_box_naming_a_line_leaves_the_line_in_sight)
{
    const int cw = 1024, ch = 768;
    const struct {
        float mouse_x, mouse_y;
        text_line_box line;
        float origin_y;
        bool moved;
    } cases[] = {
        {300, 404, {40, 399, 395, 419}, 0, true},     // a row in the middle of the list
        {300, 84, {40, 79, 395, 99}, 0, true},        // the list's lowest row: the box goes over it
        {300, 704, {40, 699, 395, 719}, 0, true},     // the highest row
        {300, 404, {40, 399, 395, 419}, 100, true},   // a window lower in the client
        {300, 404, {40, 150, 395, 170}, 0, false},    // a line under the box
        {300, 404, {40, 399, 39, 419}, 0, false},     // no line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mouse_y) + " over " + std::to_string(c.line.bottom));
        for (size_t bytes : {80u, 255u, 1000u}) {
            const help_box before = hover_help_box(bytes, c.mouse_x, c.mouse_y, 0, c.origin_y, cw, ch);
            const help_box b = help_box_clear_of(before, c.line, c.origin_y, ch);
            const float bottom = b.y - 24, top = b.y + b.h + 14;
            if (!c.line.none()) {
                EXPECT_TRUE(bottom > c.line.top || top < c.line.bottom)
                    << "the box " << bottom << ".." << top << " covers the line";
            }
            EXPECT_GE(bottom, 10 - c.origin_y);
            EXPECT_LE(top, ch - 10 - c.origin_y);
            EXPECT_EQ(b.x, before.x);
            EXPECT_EQ(b.h, before.h);
            if (!c.moved) {
                EXPECT_EQ(b.y, before.y);
            }
        }
    }
}

// A tooltip's rows stand a point clear of each other's ink, in Chinese (whose
// characters fill a row's height) as in Latin, and inside its box.
TEST_F(switching, the_rows_of_a_tooltip_keep_clear_of_each_other_in_every_script)
{
    window_record.client_w = 1024;
    window_record.client_h = 768;
    switch_window(0);
    const std::string chinese = "\xE9\x95\xBF\xE8\xB7\x9D\xE7\xA6\xBB\xE5\x93\xA8\xE6\x88\x92\xE6\x9C\xBA";  // 8 characters
    std::string long_chinese, long_latin;
    for (int i = 0; i < 12; ++i) long_chinese += chinese;
    for (int i = 0; i < 12; ++i) long_latin += "Long range jetting gyroplanes ";
    frame_clock.seconds_since_start = 20.0f;
    for (const std::string& text : {long_chinese, long_latin}) {
        SCOPED_TRACE(text.substr(0, 12));
        ui_mouse.x = 600;
        ui_mouse.y = 300;
        ui_mouse.last_activity = 15.0f;
        hover_help_text = text;
        OGL_draw_record.on = true;
        OGL_draw_record_clear();
        hover_help(0);
        OGL_draw_record.on = false;
        std::vector<OGL_draw_item> rows;
        for (const OGL_draw_item& it : OGL_draw_record.items)
            if (it.what == draw_text) rows.push_back(it);
        OGL_draw_record_clear();
        ASSERT_GE(rows.size(), 2u);
        for (size_t k = 1; k < rows.size(); ++k)
            EXPECT_GE(rows[k - 1].y0 - rows[k].y1, 1.0f) << "rows " << k - 1 << " and " << k << " touch";
    }
    frame_clock.seconds_since_start = 0.0f;
}

// A tooltip's text from a file written with CR LF line ends is drawn in
// the rows its lines make, with no empty row between a line's CR and its
// LF, in the main windows' box as in the panel editors' fitted one; an
// empty line stays one empty row.
TEST_F(switching, a_tooltip_breaks_a_cr_lf_once)
{
    window_record.client_w = 1024;
    window_record.client_h = 768;
    switch_window(0);
    frame_clock.seconds_since_start = 20.0f;
    const struct {
        std::string text;
        std::vector<std::string> rows;  // the rows drawn with ink
        size_t all_rows;                // and every row, empty ones too
    } cases[] = {
        {"Twin engine\r\nBlock two", {"Twin engine", "Block two"}, 2},
        {"Twin engine\r\n\r\nBlock two\r\n", {"Twin engine", "Block two"}, 3},
        {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\r\nJet 747", {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "Jet 747"}, 2},
    };
    for (const int window : {0, 602}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::PrintToString(c.text) + " in window " + std::to_string(window));
            if (window == 0) {
                EXPECT_EQ(hover_help_rows(c.text).rows.size(), c.all_rows);
            }
            ui_mouse.x = 600;
            ui_mouse.y = 300;
            ui_mouse.last_activity = 15.0f;
            window_record.win_enum = window;
            hover_help_text = c.text;
            OGL_draw_record.on = true;
            OGL_draw_record_clear();
            hover_help(window);
            OGL_draw_record.on = false;
            std::vector<std::string> rows;
            for (const OGL_draw_item& it : OGL_draw_record.items)
                if (it.what == draw_text) rows.push_back(it.text);
            OGL_draw_record_clear();
            EXPECT_EQ(rows, c.rows);
        }
    }
    window_record.win_enum = 0;
    frame_clock.seconds_since_start = 0.0f;
}
