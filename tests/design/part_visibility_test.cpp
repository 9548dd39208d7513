// The Part Visibility window: one box per part on the part's hidden byte,
// in seven columns by part group, and the show-all and hide-all buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/part_name.h"
#include "design/design_pages.h"
#include "design/part_visibility.h"
#include "gui/butn_test_frame.h"
#include "ogl/TEX_utils.h"
#include "support/test_support.h"

namespace {
// Each test draws the window through frame, then reads either the control trace or the parts'
// hidden bytes. SetUp copies window_record before changing it and TearDown puts the copy back,
// because that record is shared by all windows.
class part_visibility : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the set-up would carry on with a canvas that was not made.
        if (HasFatalFailure()) return;
        saved_window = window_record;
        window_record.win_enum = part_visibility_window_id;
        window_record.content_w = 1024;
        window_record.content_h = 768;
        acf = &fresh_aircraft_slots();
        // A new BTN_trace_t drops any rows left from before, so the box and button counts start
        // from zero.
        BTN_trace = BTN_trace_t();
        BTN_trace.on = true;
    }
    void TearDown() override
    {
        BTN_trace = BTN_trace_t();
        window_record = saved_window;
        acf_slots.clear();
        flt_slots.clear();
        control_canvas::TearDown();
    }
    void frame(const test_mouse& m)
    {
        begin_test_frame(m);
        draw_part_visibility_window(*acf);
    }
    // The mouse is put far outside the canvas, so no control can react and the frame just draws.
    void idle() { frame(test_mouse{-500, -500}); }
    void click(float x, float y) { frame(test_mouse{x, y, 1, 1}); }
    uint8_t hidden(int i) const { return acf->_part[static_cast<size_t>(i)]._part_specs_invis; }

    acf_struct* acf = nullptr;
    window_record_t saved_window;
};
}  // namespace

TEST_F(part_visibility, one_box_per_part_in_its_group_column)
{
    idle();
    std::vector<BTN_trace_row> boxes;
    // Filtering keeps the drawing order, which is what lets boxes[i] stand for part i below.
    for (const BTN_trace_row& r : BTN_trace.rows)
        if (r.kind == "check") boxes.push_back(r);
    // This has to stop the test on a mismatch, since the loops below index up to boxes[94].
    ASSERT_EQ(boxes.size(), 95u);
    // First part, rows and columns of each group.
    struct group {
        int first, last;
        float x;
    };
    // The seven ranges join without gap or overlap: 8 + 12 + 20 + 16 + 21 + 8 + 10 = 95. The
    // longest, 56 to 76, runs from y 690 down to 690 - 20 * 20 = 290.
    const group groups[] = {{0, 7, 100},   {8, 19, 230},  {20, 39, 360}, {40, 55, 490},
                            {56, 76, 620}, {77, 84, 750}, {85, 94, 960}};
    for (const group& g : groups)
        for (int i = g.first; i <= g.last; ++i) {
            const BTN_trace_row& b = boxes[static_cast<size_t>(i)];
            EXPECT_EQ(b.x, g.x) << i;
            EXPECT_EQ(b.y, 690 - 20 * (i - g.first)) << i;
            // Comparing addresses proves that the box edits this part's own byte, which equal
            // values could not show.
            EXPECT_EQ(b.value, &acf->_part[static_cast<size_t>(i)]._part_specs_invis) << i;
            EXPECT_EQ(b.caption, (g.x == 960 ? "-WHEELS & " : "") + part_name(i)) << i;
        }
    // The places the window is known by.
    const struct {
        int part;
        float x, y;
        const char* caption;
    } places[] = {
        {85, 960, 690, "-WHEELS & W-FAIRING 1"},
        {94, 960, 510, "-WHEELS & W-FAIRING 10"},
        {76, 620, 290, "MISC BODY 20"},
        {0, 100, 690, "PROPELLER 1"},
        {56, 620, 690, "FUSELAGE"},
    };
    // The loop above builds its captions with part_name, so a wrong name would agree with itself.
    // These literals pin some names and corners independently.
    for (const auto& p : places) {
        EXPECT_EQ(boxes[static_cast<size_t>(p.part)].x, p.x) << p.part;
        EXPECT_EQ(boxes[static_cast<size_t>(p.part)].y, p.y) << p.part;
        EXPECT_EQ(boxes[static_cast<size_t>(p.part)].caption, p.caption) << p.part;
    }
    // The two buttons.
    std::vector<BTN_trace_row> buttons;
    for (const BTN_trace_row& r : BTN_trace.rows)
        if (r.kind == "button") buttons.push_back(r);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].caption, "SHOW ALL PARTS");
    EXPECT_EQ(buttons[0].x, 80);
    EXPECT_EQ(buttons[0].y, 50);
    EXPECT_EQ(buttons[1].caption, "HIDE ALL PARTS");
    EXPECT_EQ(buttons[1].x, 80);
    EXPECT_EQ(buttons[1].y, 25);
}

TEST_F(part_visibility, boxes_hide_parts_and_buttons_show_or_hide_all)
{
    // The box of part 85 hides it, a second press shows it again.
    idle();
    // Part 85 heads the column at x 960 with its box at y 690; 3 units higher falls inside the
    // box. Part 86 is checked as the neighbour that must not change.
    click(960, 693);
    EXPECT_EQ(hidden(85), 1);
    EXPECT_EQ(hidden(86), 0);
    click(960, 693);
    EXPECT_EQ(hidden(85), 0);

    // Hide all, then show all: every byte 0, parts that do not exist included.
    ASSERT_EQ(acf->_part[30]._part_specs_eq, 0) << "a misc wing the new aircraft does not have";
    idle();
    click(80, 25);
    for (int i = 0; i < 95; ++i) ASSERT_EQ(hidden(i), 1) << i;
    idle();
    click(80, 50);
    for (int i = 0; i < 95; ++i) ASSERT_EQ(hidden(i), 0) << i;
}

TEST_F(part_visibility, only_part_indices_have_a_cell)
{
    const struct {
        int index, column, row;
    } table[] = {{0, 0, 0}, {7, 0, 7}, {8, 1, 0}, {19, 1, 11}, {20, 2, 0}, {39, 2, 19}, {40, 3, 0},
                 {55, 3, 15}, {56, 4, 0}, {76, 4, 20}, {77, 5, 0}, {84, 5, 7}, {85, 6, 0}, {94, 6, 9}};
    for (const auto& t : table) {
        // Starting from -1 makes an output that was never written differ from each expected column
        // and row.
        int c = -1, r = -1;
        part_visibility_cell(t.index, &c, &r);
        EXPECT_EQ(c, t.column) << t.index;
        EXPECT_EQ(r, t.row) << t.index;
    }
    for (int bad : {-1, 95}) {
        int c = 0, r = 0;
        // The call ends the process, so gtest runs it in a child and checks exit code 1 and the
        // message on stderr; the test itself goes on to the next index.
        EXPECT_EXIT(part_visibility_cell(bad, &c, &r),
            ::testing::ExitedWithCode(1), "No handler for this enum!");
    }
}

// A hidden part's box shows the check mark on real pixels (the
// identification atlas paints the box blue 120 with red 15, the mark red 23).
TEST_F(part_visibility, hidden_parts_show_a_marked_box)
{
    unsigned char* pixels = nullptr;
    TEX_image_info rec;
    const std::string path = std::string(FRAMBECK_ROOT_DIR) + "/../generated/interface_ident.png";
    ASSERT_EQ(TEX_load_image(path, &pixels, GL_RGBA, 0, 0, 0, &rec), 1) << path;
    ASSERT_EQ(tman_create_from_buffer(1021, 0x200242, pixels, 512, 512, "user interface"), 1021);
    used_refs.push_back(1021);
    ui_palette.set_rgb(61, 1, 1, 1);
    acf->_part[86]._part_specs_invis = 1;  // y 670
    // Window points (800..1055, 550..805) on the canvas.
    window_record.content_x = -800;
    // With the origin moved, window point (960, 693) falls on canvas pixel (160, 143), inside the
    // small canvas.
    window_record.content_y = -550;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    idle();
    // Returns 0 where the blue is not within 3 of 120, otherwise a number from the red: 15 gives
    // 12 / 8 = 1 and 23 gives 20 / 8 = 2. Adding 4 before dividing leaves a few units of colour
    // error on either side.
    auto piece = [&](int x, int y) {
        unsigned char p[4];
        read_pixel(x - 800, y - 550, p);
        if (std::abs(p[2] - 120) > 3) return 0;
        return (p[0] - 7 + 4) / 8;
    };
    EXPECT_EQ(piece(960, 693), 1) << "part 85: an empty box";
    // The unmarked neighbours above and below show that the mark follows the byte set for part 86
    // and not a whole column.
    EXPECT_EQ(piece(960, 673), 2) << "part 86: a marked box";
    EXPECT_EQ(piece(960, 653), 1) << "part 87: an empty box";
}
