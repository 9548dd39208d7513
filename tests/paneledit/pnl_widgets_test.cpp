// The panel editor's leaf widgets: the slider's mapping and drawing, the
// command button's begin/hold/end and its cells, tabs, toggles, check boxes
// and label sizes, drawn on a real offscreen context.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui/butn.h"
#include "gui/command_registry.h"
#include "gui/gui_skin.h"
#include "gui/gui_test_fixture.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_font.h"
#include "ogl/TEX_png.h"
#include "panel/undo.h"
#include "paneledit/pnl_document.h"
#include "paneledit/pnl_widgets.h"

namespace {
// Colours of a cell image: r = 40 + 50 x column, g = 40 + 50 x row, b 200.
int cell_r(int col) { return 40 + 50 * col; }
int cell_g(int row) { return 40 + 50 * row; }

// Logs of the command numbers passed to the three hooks below. The hooks are plain function
// pointers and can hold no state, so the logs live at namespace scope and SetUp empties them for
// each test.
std::vector<int> begun, held, ended;
void on_begin(int c) { begun.push_back(c); }
void on_hold(int c) { held.push_back(c); }
void on_end(int c) { ended.push_back(c); }

// Puts recording hooks in place of the command registry's own for the length of one test, so a
// button press is logged here instead of carrying out its command.
class pnl_widgets_test : public skin_canvas_test {
protected:
    void SetUp() override
    {
        skin_canvas_test::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before going on.
        if (HasFatalFailure()) return;
        use_images(program_images);
        // The old hooks are read before they are overwritten below; TearDown puts them back in the
        // same order: begin, hold, end.
        saved_hooks[0] = command_registry::act_begin;
        saved_hooks[1] = command_registry::act_hold;
        saved_hooks[2] = command_registry::act_end;
        command_registry::act_begin = on_begin;
        command_registry::act_hold = on_hold;
        command_registry::act_end = on_end;
        begun.clear(), held.clear(), ended.clear();
        // Undo history and selection outlive a single test. The undo button's disabled cell can be
        // seen only when the history starts empty.
        undo_clear();
        pnl_select_none();
    }
    void TearDown() override
    {
        command_registry::act_begin = saved_hooks[0];
        command_registry::act_hold = saved_hooks[1];
        command_registry::act_end = saved_hooks[2];
        skin_canvas_test::TearDown();
    }
    // An interface image of cols x rows flat cells.
    void cells(const std::string& name, int w, int h, int cols, int rows)
    {
        std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Four bytes a pixel: in a 24 wide image, pixel (0, 24) starts at byte (24 x 24 +
                // 0) x 4 = 2304.
                unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];  // rows from the bottom
                // Multiplying before the integer division gives the cell index: with 3 columns
                // over 30 pixels, x 10 gives 10 x 3 / 30 = 1 and so red 90. Dividing first would
                // give 0 for the whole width.
                p[0] = static_cast<unsigned char>(cell_r(x * cols / w));
                p[1] = static_cast<unsigned char>(cell_g(y * rows / h));
                p[2] = 200;
                p[3] = 255;
            }
        const std::string path = root.path() + interface_images_folder + name;
        root.write(interface_images_folder + name, "");
        // A failure here ends only this helper; the calling test runs on and then fails at its own
        // checks.
        ASSERT_EQ(TEX_png_save(path, w, h, 4, px.data()), 1);
    }
    // Column and row of the cell colour at a pixel; {-1, -1} for another colour.
    std::pair<int, int> cell_at(int x, int y)
    {
        rgb c = pixel(x, y);
        // Neighbouring cells differ by 50 in a channel and the tolerance is 3, so at most one cell
        // can match. Four by four covers the largest sheet drawn here; a sheet with more cells
        // needs higher limits.
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                if (std::abs(c.r - cell_r(col)) <= 3 && std::abs(c.g - cell_g(row)) <= 3 && std::abs(c.b - 200) <= 3)
                    return {col, row};
        return {-1, -1};
    }
    void (*saved_hooks[3])(int);
};

// The value's 40 pixels leave a track of 160, from 20 to 180, and the 10 wide thumb leaves 150 of
// travel. The thumb's centre therefore runs from 25 to 175 and the value is (x - 25) / 150: x 100
// gives 0.5, while x 220 gives 1.3 and is clamped to 1.
TEST_F(pnl_widgets_test, slider_maps_the_mouse_over_its_travel)
{
    cells("slider30.png", 30, 32, 3, 2);
    float value = 0.25f;
    pnl_slider slider("slider30.png", &value, 90, 40, nullptr);
    const gui_rect b{20, 100, 220, 116};  // 200 wide: thumb 10, travel 150
    struct {
        int x;
        float value;
    } cases[] = {{25, 0}, {100, 0.5f}, {220, 1}, {0, 0}, {400, 1}};
    ASSERT_EQ(slider.mouse_down(b, 25, 108, 0), 1);
    for (const auto& c : cases) {
        slider.mouse_drag(b, c.x, 108, 0);
        EXPECT_FLOAT_EQ(value, c.value) << "x " << c.x;
    }
    // A reversed range maps the same way, clamped either way round.
    slider.set_range(1, 0);
    // The middle gives 0.5 in either direction, so it is the next drag, to the far left, that
    // shows the range is reversed: it stops at 1.
    slider.mouse_drag(b, 100, 108, 0);
    EXPECT_FLOAT_EQ(value, 0.5f);
    slider.mouse_drag(b, 0, 108, 0);
    EXPECT_FLOAT_EQ(value, 1);
    // An empty range takes no mouse.
    slider.set_range(0, 0);
    EXPECT_EQ(slider.mouse_down(b, 25, 108, 0), 0);

    int w = 0, h = 0;
    slider.desired_size(&w, &h);
    EXPECT_EQ(w, 130);  // value width + the wider of 90 and 30
    // One of the two rows of the 32 high image.
    EXPECT_EQ(h, 16);
}

TEST_F(pnl_widgets_test, slider_draws_its_thumb_at_the_value_and_none_for_an_empty_range)
{
    cells("slider30.png", 30, 32, 3, 2);
    float value = 0.5f;
    pnl_slider slider("slider30.png", &value, 90, 0, nullptr);
    const gui_rect b{20, 100, 180, 132};  // 160 wide: thumb 10, travel 150
    slider.draw(b, b);
    // Track (row 0) left of the thumb, thumb (column 1, row 1) at 20 + 75 .. 85.
    EXPECT_EQ(cell_at(60, 116).second, 0);
    // Value 0.5 puts the thumb from 95 to 105, so x 100 is its middle.
    EXPECT_EQ(cell_at(100, 116), std::make_pair(1, 1));
    // Without the clear, the thumb of the first draw could still stand at the pixel checked next.
    glClear(GL_COLOR_BUFFER_BIT);
    slider.set_range(3, 3);
    slider.draw(b, b);
    EXPECT_EQ(cell_at(100, 116).second, 0) << "no thumb";
}

// A press gives one begin and the release one end, wherever the mouse is by then; drags between
// them add a hold only while the mouse is inside. Leaving the button lifts it without ending the
// command, and coming back resumes the holds.
TEST_F(pnl_widgets_test, command_button_begins_once_holds_inside_and_ends_once)
{
    cells("button.png", 24, 96, 1, 4);
    pnl_command_button button(cmnd_save, "button.png", nullptr, "Save aircraft.");
    const gui_rect b{10, 10, 34, 34};
    ASSERT_EQ(button.mouse_down(b, 20, 20, 0), 1);
    button.mouse_drag(b, 21, 21, 0);   // inside: a hold step
    button.mouse_drag(b, 80, 80, 0);   // outside: none
    EXPECT_EQ(button.pressed, 0);
    // The rectangle's right and top are both 34, so this point lies exactly on its corner.
    button.mouse_drag(b, 34, 34, 0);   // the edge counts as inside
    button.mouse_up(b, 80, 80, 0);     // released outside
    EXPECT_EQ(begun, std::vector<int>{cmnd_save});
    EXPECT_EQ(held, (std::vector<int>{cmnd_save, cmnd_save}));
    EXPECT_EQ(ended, std::vector<int>{cmnd_save});
    EXPECT_EQ(button.pressed, 0);

    int w = 0, h = 0;
    button.desired_size(&w, &h);
    EXPECT_EQ(w, 24);
    // The 96 high image holds four cells, one for each state, so the button is 96 / 4 = 24 high.
    EXPECT_EQ(h, 24);
}

// The image's rows, from the bottom, are disabled, normal, hover and pressed. Pixel (22, 22) is
// the middle of the button, so its row tells which state was drawn.
TEST_F(pnl_widgets_test, command_button_cells_follow_its_state)
{
    cells("button.png", 24, 96, 1, 4);
    pnl_command_button undo(cmnd_undo, "button.png", nullptr, "Undo the last change.");
    const gui_rect b{10, 10, 34, 34};
    // Drawing takes the hover state from the global mouse position, so the mouse is first put well
    // away from the button.
    ui_mouse.x = 200, ui_mouse.y = 200;
    // Nothing to undo: disabled, and pressing it begins nothing.
    EXPECT_EQ(undo.mouse_down(b, 20, 20, 0), 0);
    EXPECT_TRUE(begun.empty());
    undo.draw(b, b);
    EXPECT_EQ(cell_at(22, 22).second, 0);
    // Something to undo: normal, hover, pressed.
    undo_record("Test");
    // The record and commit pair leaves one step to undo, which is what enables the button.
    undo_commit();
    undo.draw(b, b);
    EXPECT_EQ(cell_at(22, 22).second, 1);
    ui_mouse.x = 22, ui_mouse.y = 22;
    undo.draw(b, b);
    EXPECT_EQ(cell_at(22, 22).second, 2);
    // Finding the text at position 0 tests for a prefix, so the tooltip may go on after it.
    EXPECT_EQ(ui_tooltip_text.rfind("Undo the last change.", 0), 0u);
    ASSERT_EQ(undo.mouse_down(b, 22, 22, 0), 1);
    undo.draw(b, b);
    EXPECT_EQ(cell_at(22, 22).second, 3);
    undo.mouse_up(b, 22, 22, 0);
}

std::vector<int> seen_values;
int* watched = nullptr;
// Packs the kind and the value at the time of the call into one number: kind 4 gives 400 if the
// shared value is still 0 and 401 if the switch has already been made.
void watch(int kind, intptr_t) { seen_values.push_back(kind * 100 + (watched ? *watched : -1)); }

TEST_F(pnl_widgets_test, tab_button_broadcasts_before_switching_and_not_when_selected)
{
    int shared = 0;
    watched = &shared;
    seen_values.clear();
    pnl_add_callback(watch, 0);
    pnl_tab_button all("All", "", &shared, 0, 4, nullptr, "");
    pnl_tab_button generic("Generic", "", &shared, 1, 4, nullptr, "");
    const gui_rect b{0, 0, 50, 20};
    // The mouse is taken even though this tab is already selected; only the broadcast is left out.
    EXPECT_EQ(all.mouse_down(b, 5, 5, 0), 1);
    EXPECT_TRUE(seen_values.empty()) << "the selected tab changes nothing";
    EXPECT_EQ(generic.mouse_down(b, 5, 5, 0), 1);
    EXPECT_EQ(seen_values, std::vector<int>{400}) << "kind 4 seen with the old value 0";
    EXPECT_EQ(shared, 1);
    // Removed with the same function and argument it was added with. The watched pointer is
    // cleared too, since it points at a local of this test.
    pnl_remove_callback(watch, 0);
    watched = nullptr;
}

// The toggle and the check box share one flag, so the second press, on the box, turns off what the
// toggle turned on.
TEST_F(pnl_widgets_test, toggles_and_check_boxes_flip_their_flags)
{
    int flag = 0;
    pnl_toggle_button toggle(&flag, "", "", nullptr, "tip");
    pnl_toggle_button loose(nullptr, "", "", nullptr, "");
    pnl_checkbox box("Apply To All", "", &flag, nullptr, "");
    const gui_rect b{0, 0, 24, 24};
    EXPECT_EQ(toggle.mouse_down(b, 1, 1, 0), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(box.mouse_down(b, 1, 1, 0), 1);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(loose.mouse_down(b, 1, 1, 0), 1) << "a toggle without a flag still takes the mouse";
    EXPECT_FALSE(loose.on());
}

// Three rows of 24 in a 72 high image: off, hover and on, from the bottom.
TEST_F(pnl_widgets_test, toggle_cells_show_off_hover_and_on)
{
    cells("toggle.png", 24, 72, 1, 3);
    int flag = 0;
    pnl_toggle_button toggle(&flag, "", "toggle.png", nullptr, "Show instruments with problems.");
    const gui_rect b{10, 10, 34, 34};
    ui_mouse.x = 200, ui_mouse.y = 200;
    toggle.draw(b, b);
    EXPECT_EQ(cell_at(22, 22).second, 0);
    ui_mouse.x = 22, ui_mouse.y = 22;
    ui_tooltip_text.clear();
    toggle.draw(b, b);
    EXPECT_EQ(cell_at(22, 22).second, 1);
    EXPECT_EQ(ui_tooltip_text, "Show instruments with problems.");
    // The mouse is still over the button, so this also shows that the on cell wins over the hover
    // cell.
    flag = 1;
    toggle.draw(b, b);
    EXPECT_EQ(cell_at(22, 22).second, 2);
    int w = 0, h = 0;
    toggle.desired_size(&w, &h);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 24);
}

TEST_F(pnl_widgets_test, sizes_of_spacers_and_image_labels)
{
    cells("bar.png", 9, 4, 1, 1);
    struct {
        int mode;
        int w, h;
    } cases[] = {{0, 9, 4}, {1, 9, 4}, {2, 9, 4}, {3, 0, 0}};
    for (const auto& c : cases) {
        pnl_label label("", "bar.png", c.mode, nullptr);
        // Starting from -1 shows that both sizes are written, even where mode 3 gives 0.
        int w = -1, h = -1;
        label.desired_size(&w, &h);
        EXPECT_EQ(w, c.w) << "mode " << c.mode;
        EXPECT_EQ(h, c.h) << "mode " << c.mode;
    }
    pnl_spacer spacer(17, 3, nullptr);
    int w = 0, h = 0;
    spacer.desired_size(&w, &h);
    EXPECT_EQ(w, 17);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(spacer.mouse_down({0, 0, 17, 3}, 1, 1, 0), 0);
}
}  // namespace

// The key-frame section's dataref label is one line high: a dataref wider
// than the column wrapped, and its second line ("lot" of
// "..._kts_pilot") stood outside the label, cut.  It shows its end after
// "..." on one line instead, and the whole dataref under the mouse.
TEST_F(pnl_widgets_test, a_label_too_narrow_for_its_caption_shows_its_end_on_one_line)
{
    const std::string built = std::string(FRAMBECK_ROOT_DIR) + "/";
    for (const char* font : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSansMono.ttf"})
        root.write(font, read_file(built + font));
    // Comes after the font files are written, so that the reload can find them.
    OGL_font_reload(2);
    used_refs.push_back(tman_slot_fonts);
    used_refs.push_back(tman_slot_fonts + 1);
    const std::string pilot = "sim/cockpit2/gauges/indicators/airspeed_kts_pilot";
    // The last caption has two-byte characters where the cut may fall. Its literal is split before
    // "cart" because the c and a would otherwise be read as more digits of the hex escape.
    struct {
        std::string caption;
        int width;
        bool whole;
        const char* ends;
    } cases[] = {
        {pilot, 250, false, "airspeed_kts_pilot"},
        {pilot, 120, false, "kts_pilot"},
        {"sim/cockpit2/gauges/indicators/airspeed_kts_copilot", 250, false, "airspeed_kts_copilot"},
        {"Key Frames", 250, true, "Key Frames"},
        {"", 2, true, ""},  // a label squeezed to nothing
        {"dataref/\xc3\xa9l\xc3\xa9vation_\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "cart",
         60, false, "cart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption + " in " + std::to_string(c.width));
        pnl_label label(c.caption, "", 3, nullptr);
        const gui_rect b{10, 40, 10 + c.width, 57};
        ui_mouse.x = 12, ui_mouse.y = 48;
        ui_tooltip_text.clear();
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        label.draw(b, b);
        OGL_draw_record.on = false;
        // Holds copies of the text items, which are still needed after the record is cleared
        // below.
        std::vector<OGL_draw_item> lines;
        for (const OGL_draw_item& it : OGL_draw_record.items)
            if (it.what == draw_text) lines.push_back(it);
        OGL_draw_record_clear();
        if (c.caption.empty()) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << "one line";
        const std::string& shown = lines[0].text;
        EXPECT_GE(lines[0].x0, b.left) << shown;
        EXPECT_LE(lines[0].x1, b.right) << shown;
        EXPECT_GE(lines[0].y0, b.bottom - 3) << shown;  // descenders may dip below the middle line's box
        // A shorter text would make the subtraction in the next check wrap round, and substr would
        // throw instead of the test failing cleanly.
        ASSERT_GE(shown.size(), std::strlen(c.ends));
        EXPECT_EQ(shown.substr(shown.size() - std::strlen(c.ends)), c.ends);
        if (c.whole) {
            EXPECT_EQ(shown, c.caption);
            EXPECT_TRUE(ui_tooltip_text.empty());
        } else {
            EXPECT_EQ(shown.rfind("...", 0), 0u) << shown;
            ASSERT_GT(shown.size(), 3u);
            // In UTF-8 a byte of the form 10xxxxxx continues a character. A cut through the middle
            // of C3 A9 would leave A9 first after the dots, and A9 & C0 is 80.
            EXPECT_NE(static_cast<unsigned char>(shown[3]) & 0xC0, 0x80) << "cut between whole characters";
            EXPECT_EQ(ui_tooltip_text, c.caption) << "the whole caption under the mouse";
        }
    }
}

namespace {
// Relative luminance of an 8-bit sRGB colour, and the contrast of two.
double luminance(double r, double g, double b)
{
    // Turns a channel of 0 to 255 into linear light from 0 to 1. The weights below add up to 1, so
    // white has luminance 1 and black 0.
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
// The order of the two does not matter. White on black gives 1.05 / 0.05 = 21, the largest value
// possible.
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }
}  // namespace

// The column switches of the top bar ("Instrument List", "Hierarchy") write
// their captions in skin colour 1 when on and 3 when off over their own tab
// picture: every pixel of the caption stands on tab pixels that it
// outshines or undercuts at least 3:1.
TEST_F(pnl_widgets_test, column_tab_captions_read_on_their_tab_on_and_off)
{
    const std::string built = std::string(FRAMBECK_ROOT_DIR) + "/";
    for (const char* name : {"left_tab.png", "right_tab.png"})
        root.write(interface_images_folder + name, read_file(built + "Resources/bitmaps/interface/" + name));
    for (const char* font : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSansMono.ttf"})
        root.write(font, read_file(built + font));
    // Both the pictures and the fonts are renewed only after the files above are in place.
    interface_images_forget();
    OGL_font_reload(2);
    used_refs.push_back(tman_slot_fonts);
    used_refs.push_back(tman_slot_fonts + 1);
    const gui_rect b{20, 20, 160, 52};
    for (const char* image : {"left_tab.png", "right_tab.png"})
        for (int flag : {0, 1}) {
            SCOPED_TRACE(std::string(image) + (flag ? " on" : " off"));
            // Drawn first with a blank caption and then with the real one, in the same state, so
            // that the two frames differ only where the caption puts ink.
            pnl_toggle_button tab(&flag, "               ", image, nullptr, "");
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            tab.draw(b, b);
            const std::vector<unsigned char> under = frame();
            tab.caption = "Instrument List";
            glClear(GL_COLOR_BUFFER_BIT);
            tab.draw(b, b);
            const std::vector<unsigned char> drawn = frame();
            const float* ink = skin_colour(flag ? 1 : 3);
            // Skin colours are fractions of 1, while luminance takes channels of 0 to 255.
            const double ink_l = luminance(ink[0] * 255, ink[1] * 255, ink[2] * 255);
            int text_pixels = 0;
            // Above the largest contrast of 21, so the first text pixel replaces it.
            double worst = 99;
            for (size_t i = 0; i < under.size(); i += 4) {
                // Three channel differences adding up to less than 60 count as no text, which
                // leaves out the faintest edges of the letters.
                if (std::abs(under[i] - drawn[i]) + std::abs(under[i + 1] - drawn[i + 1]) +
                        std::abs(under[i + 2] - drawn[i + 2]) < 60)
                    continue;
                ++text_pixels;
                // Compares the full ink with the bare tab under it, not with the drawn pixel,
                // whose colour may be a blend of both.
                worst = std::min(worst, contrast(ink_l, luminance(under[i], under[i + 1], under[i + 2])));
            }
            // Without this check a caption that was not drawn would pass, as the worst contrast
            // would stay at 99.
            EXPECT_GT(text_pixels, 50);
            EXPECT_GE(worst, 3.0);
        }
}
