// Instrument drawing on real Mesa pixels: the primitives with fixture
// pictures whose frames and glyph columns carry distinct colours, and the
// generic instruments with their preview values and mouse.
#include <cmath>
#include <cstring>

#include "acf/inst_draw_ctx.h"
#include "acf/inst_draw_prims.h"
#include "acf/inst_generic.h"
#include "acf/inst_pictures_fixture.h"
#include "base/frame_clock.h"
#include "base/hl_math.h"
#include "base/pref.h"
#include "gui/mbar.h"
#include "ogl/ui_palette.h"

namespace {
const std::string def = "Resources/bitmaps/cockpit/generic/";

struct colour {
    int r, g, b;
};
// Column c of a fixture strip: far apart in every channel.
colour column_colour(int c) { return {(c * 37) % 256, (255 - c * 23 % 256 + 256) % 256, (c * 71 + 40) % 256}; }

// Fixture that puts the panel origin at pixel (100, 100) with scale 1, so an instrument at the
// origin can be checked by reading pixels around that point. The drawing code reads global state,
// which SetUp saves and TearDown puts back so that one test does not affect the next.
class inst_draw_test : public inst_pictures_test {
protected:
    void SetUp() override
    {
        inst_pictures_test::SetUp();
        // A fatal failure in the base only leaves the base's own SetUp, so it has to be checked
        // here before the drawing calls.
        if (HasFatalFailure()) return;
        saved_palette = ui_palette;
        saved_prefs = pref_values;
        saved_mouse = ui_mouse;
        saved_clock = frame_clock;
        ui_palette.set_rgb(0, 1, 1, 1);
        ui_palette.set_rgb(57, 1, 1, 1);
        window_record.client_w = width;
        window_record.client_h = height;
        window_record.canvas_scale = 1;
        window_record.content_x = 100;
        window_record.content_y = 100;
        OGL_set_ui_view();
        // Set a second time so that the origin is (100, 100) whatever the view call leaves in
        // these fields.
        window_record.content_x = 100;
        window_record.content_y = 100;
        // With animation off the preview values come from preview_dataref_values and not from the
        // clock.
        pref_values.animate_insts = 0;
        pref_values.show_hotspots = 0;
        ui_mouse = ui_mouse_t();
        ui_mouse.x = 5, ui_mouse.y = 5;  // far from every instrument
        // -1 means that no menu is open. An open menu would make the hotspot tests miss.
        menu_bar::open_menu = -1;
        preview_dataref_values.clear();
        // The tables hold one entry for each whole degree with both ends included, hence 361
        // entries. The divisor is the number of degrees in a radian.
        for (int d = 0; d <= 360; ++d) {  // as start-up fills them
            sin_deg_table[d] = std::sin(static_cast<float>(d) / 57.2957763671875f);
            cos_deg_table[d] = std::cos(static_cast<float>(d) / 57.2957763671875f);
        }
        clear();
    }
    void TearDown() override
    {
        // Comes before the globals are restored, so the current instrument is left while the
        // values it was drawn with are still in place.
        inst_draw_begin(-1);
        ui_palette = saved_palette;
        pref_values = saved_prefs;
        ui_mouse = saved_mouse;
        frame_clock = saved_clock;
        preview_dataref_values.clear();
        inst_pictures_test::TearDown();
    }
    void clear()
    {
        // Black is the value the tests take to mean that nothing was drawn at a pixel.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // A strip of n columns (or frames) of cw x ch pixels, column c in column_colour(c).
    void strip(const std::string& path, int n, int cw, int ch, int rows = 1)
    {
        const int w = n * cw, h = ch * rows;
        // The cast comes first so that the product is computed in size_t and not in int.
        std::vector<unsigned char> p(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A second row of cells starts 16 colours further on. Cell 0 is (0, 255, 40) and
                // cell 1 is (37, 232, 111).
                colour c = column_colour(x / cw + 16 * (y / ch));
                unsigned char* q = &p[(static_cast<size_t>(y) * w + x) * 4];
                q[0] = static_cast<unsigned char>(c.r), q[1] = static_cast<unsigned char>(c.g);
                q[2] = static_cast<unsigned char>(c.b), q[3] = 255;
            }
        picture(path, w, h, p);
    }
    colour at(int x, int y)
    {
        unsigned char p[4];
        read_pixel(x, y, p);
        return {p[0], p[1], p[2]};
    }
    // Adds an instrument at the panel origin, loads its pictures and begins drawing it.
    int begin(pnl_inst& inst)
    {
        (void)inst;
        // The slot is taken to be the last one, so this must directly follow the add() of a 2-D
        // instrument. Pictures have to be written before the call as well, since the reload here
        // is what loads them.
        const int slot = static_cast<int>(acf->panel_insts.size()) - 1;
        reload_panel_textures(*acf);
        inst_draw_begin(slot);
        return slot;
    }
    // Allows a summed channel difference below 12 to absorb rounding in drawing. Neighbouring
    // cells 0 and 1 differ by 37 + 23 + 71 = 131, so they cannot be mistaken for each other.
    static bool same(colour a, colour b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 12; }

    // The word struct is needed because the global variable of the same name hides the type.
    struct ui_palette saved_palette;
    pref_values_t saved_prefs;
    ui_mouse_t saved_mouse;
    frame_clock_t saved_clock;
};


TEST_F(inst_draw_test, LayerFrameIsClampedToTheFrames)
{
    // Four frames side by side, each 16 pixels wide, which gives the layer width of 64 expected
    // below.
    strip(def + "gen_annun-1.png", 4, 16, 16);
    pnl_inst& inst = add(876);
    begin(inst);
    ASSERT_NE(inst_draw_ctx.layer_ref[0], 0);
    EXPECT_FLOAT_EQ(inst_draw_ctx.layer_image_width[0], 64);
    // The valid frames are drawn first to serve as references. They must differ from one another,
    // or the clamping checks after them would prove nothing.
    std::vector<colour> frame_colour;
    for (int f = 0; f < 4; ++f) {
        clear();
        inst_draw_layer(0, 0, 0, f, 4, 0, 0);
        frame_colour.push_back(at(100, 100));
    }
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_FALSE(same(frame_colour[a], frame_colour[b])) << a << " " << b;
    // Frame 7 of 4 shows the last frame, 3, and frame -1 shows frame 0, while a frame in range is
    // left alone.
    const struct {
        int frame, shown;
    } cases[] = {{7, 3}, {-1, 0}, {2, 2}};
    for (const auto& c : cases) {
        clear();
        inst_draw_layer(0, 0, 0, c.frame, 4, 0, 0);
        EXPECT_TRUE(same(at(100, 100), frame_colour[c.shown])) << c.frame;
    }
}

TEST_F(inst_draw_test, LedShowsMinusBlankDigitsAndPoint)
{
    strip(def + "gen_LED-4.png", 16, 8, 8);
    pnl_inst& inst = add(800);
    begin(inst);
    // Each glyph column alone, as the reference colours.
    std::vector<colour> glyph(16);
    for (int c = 0; c < 16; ++c) {
        clear();
        inst_draw_led_glyph(100, 100, c, 0, 3, 1);
        // A glyph is 8 pixels wide from x = 100, so 104 is the middle of its column.
        glyph[c] = at(104, 100);
    }
    clear();
    inst_draw_led(0, 0, -1.5f, 3, 1, 0, 1, 0);
    // The minus sign stands one cell left of the origin, so the five glyphs begin at x = 92 and
    // are read at 96, 104, 112, 120 and 128. Glyph 14 is the blank, which fills the unused leading
    // place.
    const int shown[5] = {12, 14, 1, 10, 5};  // minus, blank, 1, point, 5
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(same(at(100 - 8 + 8 * k + 4, 100), glyph[shown[k]])) << k;
    // Zero shows blank places and the point.
    clear();
    inst_draw_led(0, 0, 0, 2, 1, 0, 1, 0);
    const int zero[3] = {14, 10, 14};
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(same(at(100 + 8 * k + 4, 100), glyph[zero[k]])) << k;
}

TEST_F(inst_draw_test, GlyphTextFoldsCaseAndStyledTextDoesNot)
{
    // gen_text: white swatches on layer 0, 53-column fonts on layers 1 and 3.
    std::vector<unsigned char> white(16 * 16 * 4, 255);
    picture(def + "gen_text-1.png", 16, 16, white);
    strip(def + "gen_text-2.png", 53, 6, 6);
    strip(def + "gen_text-4.png", 53, 6, 6);
    pnl_inst& inst = add(893);
    begin(inst);
    // Draws the text on a clean canvas and reads the middle of glyph k. With glyphs 6 pixels wide,
    // k = 1 is read at x = 109.
    auto glyph_text = [&](const char* s, int k) {
        clear();
        inst_draw_glyph_text(0, 0, s, 0, 1);
        return at(100 + 6 * k + 3, 103);
    };
    // Styled text has to be drawn between inst_text_begin and inst_text_end.
    auto styled = [&](const char* s, int k) {
        clear();
        inst_text_begin();
        inst_draw_text(s, 100, 100, 0, 0, 1);
        inst_text_end();
        return at(100 + 6 * k + 3, 103);
    };
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(same(glyph_text("abc", k), glyph_text("ABC", k))) << k;
        // Lower-case letters leave the same pixels as spaces in styled text.
        EXPECT_TRUE(same(styled("abc", k), styled("   ", k))) << k;
        // Shows that capitals do leave something, without which the check above would pass even if
        // no text were drawn at all.
        EXPECT_FALSE(same(styled("ABC", k), styled("   ", k))) << k;
    }
    EXPECT_FALSE(same(glyph_text("A", 0), glyph_text("B", 0)));
    clear();
    inst_text_begin();
    // The returned width still counts lower-case letters, 3 glyphs of 6 pixels each.
    EXPECT_FLOAT_EQ(inst_draw_text("abc", 100, 100, 0, 0, 1), 18);
    inst_text_end();
}

TEST_F(inst_draw_test, PieDrawsOnlyAForwardRange)
{
    strip(def + "gen_pie-2.png", 1, 8, 60);
    pnl_inst& inst = add(803);
    begin(inst);
    clear();
    // The range runs backwards from 90 to 10, so nothing may appear.
    inst_draw_pie(1, 0.5f, 90, 10, 40, 0);
    // This pixel lies 20 right of and 10 above the centre, about 63 degrees clockwise from
    // straight up and so inside 10 to 90.
    EXPECT_TRUE(same(at(120, 110), {0, 0, 0}));
    inst_draw_pie(1, 0.5f, -1e30f, 1e30f, 40, 0);  // no range stalls the frame
    inst_draw_pie(1, 0.5f, 10, 90, 40, 0);
    EXPECT_FALSE(same(at(120, 110), {0, 0, 0}));
    // The pixel opposite lies outside the forward range. As the canvas is not cleared in between,
    // it also shows that the huge range left nothing there.
    EXPECT_TRUE(same(at(80, 90), {0, 0, 0}));
}

TEST_F(inst_draw_test, MouseTests)
{
    pnl_inst& inst = add(796);
    begin(inst);
    ui_mouse.pressed[0] = 1;
    // Offsets of the mouse from the zone centre (10, 10) in instrument units.
    const struct {
        // In these cases mode 0 answers with the sign of dx + dy, mode 1 with the sign of dy and
        // mode 2 with the sign of dx. In mode 0, (-6, 5) sums to -1 and gives -1, while (5, -5)
        // sums to 0 and gives 0.
        int mode;
        float dx, dy, expected;
    } zones[] = {
        {0, 5, -5, 0}, {0, 5, 5, 1}, {0, -5, -5, -1}, {0, -6, 5, -1}, {0, 6, -5, 1},
        {1, 3, 0, 0},  {1, 0, 4, 1}, {1, 0, -4, -1},
        {2, 0, 3, 0},  {2, 4, 0, 1}, {2, -4, 0, -1},
        {0, 30, 0, 0},  // outside the zone
    };
    for (const auto& z : zones) {
        ui_mouse.x = 100 + 10 + z.dx;
        ui_mouse.y = 100 + 10 + z.dy;
        EXPECT_FLOAT_EQ(inst_click_zone(z.mode, 10, 10, 8, 8, 1, 1, 0), z.expected) << z.mode << " " << z.dx << " " << z.dy;
    }
    // Edges count; an open menu hides every hotspot.
    for (float x : {100.0f, 120.0f}) {
        ui_mouse.x = x;
        ui_mouse.y = 110;
        EXPECT_EQ(inst_hotspot_hit(0, 0, 20, 20), 1) << x;
    }
    // Half a pixel past the right edge at 120 already misses.
    ui_mouse.x = 120.5f;
    EXPECT_EQ(inst_hotspot_hit(0, 0, 20, 20), 0);
    ui_mouse.x = 110;
    menu_bar::open_menu = 3;
    EXPECT_EQ(inst_hotspot_hit(0, 0, 20, 20), 0);
    // Closed again, or the hit expected below would fail because of the menu and not the scale.
    menu_bar::open_menu = -1;
    // Scale multiplies the rectangle.
    inst_draw_ctx.scale = 2;
    // At scale 2 the 20 units reach from 100 to 140, so 139 hits, although it would miss at scale
    // 1.
    ui_mouse.x = 139;
    EXPECT_EQ(inst_hotspot_hit(0, 0, 20, 20), 1);
}

TEST_F(inst_draw_test, AnimatedNeedleTurnsToTheRight)
{
    // Starts fully transparent. Only columns 3 and 4 are painted, white with a red tip in rows 52
    // to 63, which is 20 to 32 pixels from the middle of the picture.
    std::vector<unsigned char> p(8 * 64 * 4, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 3; x < 5; ++x) {
            unsigned char* q = &p[(static_cast<size_t>(y) * 8 + x) * 4];
            q[0] = 255, q[1] = y >= 52 ? 0 : 255, q[2] = y >= 52 ? 0 : 255, q[3] = 255;
        }
    picture(def + "gen_needle-1.png", 8, 64, p);
    pnl_inst& inst = add(802);
    inst.key_frame_count = 2;
    inst.key_frame_input[0] = 0, inst.key_frame_input[1] = 1;
    inst.key_frame_output[0] = 30, inst.key_frame_output[1] = 290;
    inst.key_frame_curve[0] = inst.key_frame_curve[1] = 1;
    const int slot = begin(inst);
    pref_values.animate_insts = 1;
    frame_clock.seconds_since_start = 1;
    // One second into the animation the value is halfway through the input range, and halfway from
    // 30 to 290 is 30 + 0.5 * 260 = 160.
    EXPECT_FLOAT_EQ(key_frame_map(slot, generic_preview_value(slot, nullptr)), 160);
    clear();
    draw_generic_instrument();
    // The red tip, 26 pixels out, turned 160 degrees from straight up.
    const double a = 160 * 3.14159265358979 / 180;
    // Sine goes with x and cosine with y because the angle runs clockwise from straight up. At 160
    // degrees the pixel is (109, 75), right of and below the centre.
    const colour tip = at(static_cast<int>(std::lround(100 + 27 * std::sin(a))),
                          static_cast<int>(std::lround(100 + 27 * std::cos(a))));
    EXPECT_GT(tip.r, 200);
    EXPECT_LT(tip.g, 60);
    EXPECT_TRUE(same(at(100, 127), {0, 0, 0}));  // nothing straight up
}

TEST_F(inst_draw_test, PreviewValueFollowsTheAnimationOrTheDataref)
{
    pnl_inst& inst = add(802);
    inst.key_frame_count = 2;
    inst.key_frame_input[0] = 0, inst.key_frame_input[1] = 10;
    std::snprintf(inst.dataref, sizeof inst.dataref, "sim/test/value");
    const int slot = begin(inst);
    pref_values.animate_insts = 1;
    // The animated value climbs through the key frame inputs, 0 to 10, in two seconds and falls
    // back in the next two.
    const float expected[4] = {0, 5, 10, 5};
    for (int t = 0; t < 4; ++t) {
        frame_clock.seconds_since_start = static_cast<float>(t);
        EXPECT_FLOAT_EQ(generic_preview_value(slot, nullptr), expected[t]) << t;
    }
    // Animated values are not written to the dataref map.
    EXPECT_TRUE(preview_dataref_values.empty());
    pref_values.animate_insts = 0;
    draw_generic_instrument();
    // Drawing with animation off has entered the dataref with the value 0.
    ASSERT_EQ(preview_dataref_values.count("sim/test/value"), 1u);
    EXPECT_FLOAT_EQ(preview_dataref_values["sim/test/value"], 0);
    preview_dataref_set("sim/test/value", 7);
    EXPECT_FLOAT_EQ(generic_preview_value(slot, nullptr), 7);
}

TEST_F(inst_draw_test, PushRotaryShowsTheWrappedFrameOnlyInTheFrameOfTheClick)
{
    strip(def + "gen_rotary-1.png", 3, 16, 16);
    pnl_inst& inst = add(796);
    inst.rotary_type = 3;  // PUSH
    inst.digits = 3;
    // The key frames map each value to the frame of the same number, so the stored value 2 rests
    // on the last of the three frames and a step forward must wrap to 0.
    inst.key_frame_count = 2;
    inst.key_frame_input[0] = 0, inst.key_frame_input[1] = 2;
    inst.key_frame_output[0] = 0, inst.key_frame_output[1] = 2;
    inst.key_frame_curve[0] = 1;
    std::snprintf(inst.dataref, sizeof inst.dataref, "sim/knob");
    preview_dataref_set("sim/knob", 2);
    begin(inst);
    std::vector<colour> frame_colour;
    for (int f = 0; f < 3; ++f) {
        clear();
        inst_draw_layer(0, 0, 0, f, 3, 0, 0);
        frame_colour.push_back(at(100, 100));
    }
    struct step {
        bool press;
        int frame;
    };
    // Presses alternate with idle draws to show that the wrapped frame lasts for one draw only.
    const step steps[] = {{false, 2}, {true, 0}, {false, 2}, {true, 0}};
    for (const step& s : steps) {
        ui_mouse.x = 102, ui_mouse.y = 101;
        ui_mouse.pressed[0] = ui_mouse.held[0] = s.press;
        // Reset before each draw, so the cursor 18 found afterwards was set by that draw.
        requested_cursor = 0;
        clear();
        draw_generic_instrument();
        EXPECT_TRUE(same(at(100, 100), frame_colour[s.frame])) << s.press;
        EXPECT_EQ(requested_cursor, 18);
        EXPECT_EQ(ui_mouse.pressed[0], s.press ? 1 : 0);  // the flags come back
    }
    // Two presses have changed only the picture, and the stored value is still 2.
    EXPECT_FLOAT_EQ(preview_dataref_get("sim/knob"), 2);
    // A press in the dead centre is ignored and keeps the cursor.
    inst.offset = 3;
    ui_mouse.pressed[0] = ui_mouse.held[0] = 1;
    ui_mouse.x = 100, ui_mouse.y = 100;
    // Set beforehand to a value other than 18, so that an untouched cursor can be told from one
    // that was set.
    requested_cursor = 7;
    clear();
    draw_generic_instrument();
    EXPECT_TRUE(same(at(100, 100), frame_colour[2]));
    EXPECT_EQ(requested_cursor, 7);
}

TEST_F(inst_draw_test, MomentaryRotaryShowsItsLastFrameOnPressAndFrameZeroOnRelease)
{
    strip(def + "gen_rotary-1.png", 3, 16, 16);
    pnl_inst& inst = add(796);
    inst.rotary_type = 4;  // MOMENTARY
    inst.digits = 3;
    inst.key_frame_count = 2;
    inst.key_frame_input[1] = 2;
    inst.key_frame_output[1] = 2;
    inst.key_frame_curve[0] = 1;
    std::snprintf(inst.dataref, sizeof inst.dataref, "sim/momentary");
    // The middle frame is the resting one, so press, rest and release each show a different frame.
    preview_dataref_set("sim/momentary", 1);
    begin(inst);
    std::vector<colour> frame_colour;
    for (int f = 0; f < 3; ++f) {
        clear();
        inst_draw_layer(0, 0, 0, f, 3, 0, 0);
        frame_colour.push_back(at(100, 100));
    }
    const struct {
        // The steps form one sequence and their order matters. Release is seen as held going from
        // 1 to 0 between two draws, shows frame 0 for a single draw, and then the resting frame 1
        // returns.
        int pressed, held, frame;
    } steps[] = {{1, 1, 2}, {0, 1, 1}, {0, 1, 1}, {0, 0, 0}, {0, 0, 1}};
    ui_mouse.x = 102, ui_mouse.y = 101;
    for (const auto& s : steps) {
        ui_mouse.pressed[0] = s.pressed;
        ui_mouse.held[0] = s.held;
        clear();
        draw_generic_instrument();
        EXPECT_TRUE(same(at(100, 100), frame_colour[s.frame])) << s.pressed << s.held << " frame " << s.frame;
    }
}

TEST_F(inst_draw_test, WrappingRheostatsAndHugeValuesNeverStallTheFrame)
{
    const struct {
        // Values on which wrapping by repeated steps would not end: 1e30 is so large that
        // subtracting 360 leaves a float unchanged, and a range from 5 to 5 has no width to step
        // by. NaN compares false with any bound.
        float out_lo, out_hi, value;
    } cases[] = {{0, 360, 1e30f}, {0, 360, -1e30f}, {5, 5, 1e30f}, {0, 360, std::nanf("")}};
    for (const auto& c : cases) {
        // Each case starts with an empty panel, with the 2-D count reset to match the emptied
        // list.
        acf->panel_insts.clear();
        acf->panel_2d_count = 0;
        for (int type : {797, 875, 796, 800, 801, 803}) {
            pnl_inst& inst = add(type);
            inst.wrap = 1;
            inst.rotary_type = 6;  // RHEOSTAT, with STEP1 0
            inst.step1 = 0;
            inst.key_frame_count = 2;
            inst.key_frame_input[1] = 1;
            inst.key_frame_output[0] = c.out_lo, inst.key_frame_output[1] = c.out_hi;
            inst.key_frame_curve[0] = 1;
            std::snprintf(inst.dataref, sizeof inst.dataref, "sim/huge");
        }
        preview_dataref_set("sim/huge", c.value);
        reload_panel_textures(*acf);
        ui_mouse.x = 100, ui_mouse.y = 110;
        // All three flags are set so that the drawing also handles a mouse press and not just the
        // value.
        ui_mouse.pressed[0] = ui_mouse.held[0] = ui_mouse.held_quarter[0] = 1;
        for (int slot = 0; slot < static_cast<int>(acf->panel_insts.size()); ++slot) {
            inst_draw_begin(slot);
            draw_generic_instrument();
            inst_draw_begin(-1);
        }
    }
    SUCCEED();  // reaching here is the test
}

TEST_F(inst_draw_test, ClipLimitsTheInstrumentToItsBounds)
{
    std::vector<unsigned char> white(32 * 32 * 4, 255);
    picture(def + "gen_annun-1.png", 64, 32, std::vector<unsigned char>(64 * 32 * 4, 255));
    pnl_inst& inst = add(876);
    inst.clip = 1;
    // The bounds cover pixels 95 to 105 in both directions, so (102, 102) is inside and (110, 110)
    // outside.
    inst.bounds_left = -5, inst.bounds_bottom = -5, inst.bounds_right = 5, inst.bounds_top = 5;
    begin(inst);
    clear();
    draw_generic_instrument();
    EXPECT_TRUE(same(at(102, 102), {255, 255, 255}));
    EXPECT_TRUE(same(at(110, 110), {0, 0, 0}));
    // The clip plane must be off again after the draw, or it would cut whatever is drawn next.
    EXPECT_FALSE(glIsEnabled(GL_CLIP_PLANE0));
}
}  // namespace
