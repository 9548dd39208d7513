// The marks of a stack in a text field's frame and in a table cell's box
// (the property sheet's), beside hb-view's pictures of the same text with
// the same font file at the same size: every mark a user must read is
// drawn whole, inside the lines drawn around it, never on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "butn_test_frame.h"
#include "gui/butn_controls.h"
#include "gui/butn_text.h"
#include "gui/pnl_table.h"
#include "gui_test_fixture.h"
#include "pnl_table_fake.h"
#include "support/hb_view_pictures.h"
#include "support/test_support.h"

namespace {

class marks_beside_hb_view : public skin_canvas_test {
protected:
    void SetUp() override
    {
        skin_canvas_test::SetUp();
        if (HasFatalFailure()) return;
        use_images(program_images);
        for (const char* font : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSansMono.ttf", "fonts/NotoSansThai-Regular.ttf",
                                 "fonts/NotoSansKhmer-Regular.ttf"})
            root.write(font, read_file(std::string(FRAMBECK_ROOT_DIR) + "/" + font));
        use_fonts(root.path());
        ASSERT_TRUE(install_interface_atlas());
        // The program's colours: the frames' and the text's as drawn.
        ui_palette = saved_palette;
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        BTN_focus = BTN_focus_state();
        BTN_tf_state = BTN_tf_state_t();
    }
    void TearDown() override
    {
        BTN_focus = BTN_focus_state();
        BTN_tf_state = BTN_tf_state_t();
        skin_canvas_test::TearDown();
    }

    // The ink a text leaves over what is drawn without it, within the
    // rectangle from (x0, y0) w x h, as a grey picture with rows from the
    // top: how far each pixel went from its colour without the text toward
    // the text's colour (the darkest pixel the text drew).  Where the two
    // are alike (a mark on a dark line) no ink shows, as a reader sees it.
    static ink_picture ink_between(const std::vector<unsigned char>& without, const std::vector<unsigned char>& with,
                                   int x0, int y0, int w, int h)
    {
        const auto lum = [&](const std::vector<unsigned char>& f, int x, int y) {
            const unsigned char* p = &f[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4];
            return (p[0] + p[1] + p[2]) / 3.0f;
        };
        float text = 255;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (lum(with, x, y) < lum(without, x, y) - 8) text = std::min(text, lum(with, x, y));
        ink_picture p;
        p.w = w;
        p.h = h;
        p.ink.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                const float room = lum(without, x, y) - text;
                if (room < 60) continue;
                const float share = std::clamp((lum(without, x, y) - lum(with, x, y)) / room, 0.0f, 1.0f);
                p.ink[static_cast<size_t>(y0 + h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x - x0)] =
                    static_cast<unsigned char>(std::lround(255 * share));
            }
        return p;
    }

    // No ink of the text on the lines drawn around it: the rows of the
    // picture (as ink_between takes it) where the picture without the text
    // is dark at column line_x, a line across.
    static void expect_no_ink_on_lines(const std::vector<unsigned char>& without, const ink_picture& ink, int x0,
                                       int y0, int line_x)
    {
        int lines = 0;
        for (int row = 0; row < ink.h; ++row) {
            const int y = y0 + ink.h - 1 - row;
            const unsigned char* p = &without[(static_cast<size_t>(y) * width + static_cast<size_t>(line_x)) * 4];
            if ((p[0] + p[1] + p[2]) / 3 > 170) continue;
            ++lines;
            for (int x = 0; x < ink.w; ++x)
                EXPECT_LE(ink.at(x, row), 40) << "ink on the line at row " << y << ", column " << x0 + x;
        }
        EXPECT_GE(lines, 2) << "the lines around the text";
    }

    ink_picture theirs(const mark_stack& s, const std::string& text)
    {
        return hb_view_picture(s.font_file, text, root.path());
    }

    void clear_grey()
    {
        OGL_scissor_off();
        glClearColor(0.8f, 0.82f, 0.85f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

constexpr float fx = 60, fy = 120, fwidth = 150;

// A text field holding a stack, with the focus and without, beside
// hb-view: its marks keep the ink hb-view gives them, over and under the
// letters, over the columns hb-view puts them over (a stack may be set
// closer, a row over its letter at least), none of it on the frame's
// border lines, where it would be as dark as the line and lost (ปี่ read
// as ป, កុ as ក, בִ as ב).
TEST_F(marks_beside_hb_view, a_text_field_draws_its_marks_inside_its_frame)
{
    const auto field = [&](std::string text, bool focused) {
        BTN_tf_state = BTN_tf_state_t();
        BTN_focus = BTN_focus_state();
        if (focused) {
            // A click past the text's end: the caret there, nothing selected.
            begin_test_frame(test_mouse{fx + fwidth - 2, fy + 3, 1, 0, 1});
            BTN_text_field(fx, fy, &text, 64, "", fwidth, 0);
            begin_test_frame(test_mouse{fx + fwidth - 2, fy + 3, 0, 1, 0});
            BTN_text_field(fx, fy, &text, 64, "", fwidth, 0);
        }
        clear_grey();
        begin_idle_frame();
        BTN_text_field(fx, fy, &text, 64, "", fwidth, 0);
        return frame();
    };
    for (const mark_stack& s : stacks_over_and_under()) {
        SCOPED_TRACE(s.what);
        for (const bool focused : {false, true}) {
            SCOPED_TRACE(focused ? "with the focus" : "without the focus");
            const std::vector<unsigned char> empty = field("", focused);
            // From the frame's left end, rows from 12 under its baseline to 22 over it.
            const auto ours = [&](const std::string& text) {
                return ink_between(empty, field(text, focused), static_cast<int>(fx) - 4, static_cast<int>(fy) - 12,
                                   60, 34);
            };
            const ink_picture text = ours(s.text);
            expect_marks_as_hb_view_draws_them(ours(s.letters), text, theirs(s, s.letters), theirs(s, s.text), true);
            expect_no_ink_on_lines(empty, text, static_cast<int>(fx) - 4, static_cast<int>(fy) - 12,
                                   static_cast<int>(fx) + 100);
        }
    }
}

// The same in a cell of the property sheet: an editable text cell, its box
// drawn between the boxes of the rows above and below.
TEST_F(marks_beside_hb_view, a_property_sheet_cell_draws_its_marks_inside_its_box)
{
    fake_content c(2, 3);
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 60, 0);
    t.set_column(1, 120, 0);
    const gui_rect r{10, 60, 190, 60 + 54};
    const auto sheet = [&](const std::string& text) {
        for (int row = 0; row < 3; ++row) {
            c.at(0, row) = text_cell("Name");
            c.at(1, row) = text_cell(row == 1 ? text : "ab");
            c.at(1, row).editable = 1;
        }
        clear_grey();
        BTN_begin_frame();
        t.draw(r, r);
        return frame();
    };
    for (const mark_stack& s : stacks_over_and_under()) {
        SCOPED_TRACE(s.what);
        const std::vector<unsigned char> empty = sheet("");
        // The middle row's text cell, with the rows around it.
        const auto ours = [&](const std::string& text) { return ink_between(empty, sheet(text), 72, 66, 60, 42); };
        const ink_picture text = ours(s.text);
        expect_marks_as_hb_view_draws_them(ours(s.letters), text, theirs(s, s.letters), theirs(s, s.text), true);
        expect_no_ink_on_lines(empty, text, 72, 66, 170);
    }
}

// The face of a pop-up list holding a stack, beside hb-view: its marks
// keep their ink, over the columns hb-view puts them over, and none of it
// lies on the bar's border lines (a Thai vowel and tone crossed the top
// line, a Khmer vowel under a subscript the bottom one).
TEST_F(marks_beside_hb_view, a_pop_up_face_draws_its_marks_inside_its_bar)
{
    constexpr float px = 120, py = 120;
    const auto face = [&](const std::string& text) {
        // A wide second entry makes the bar wide: its lines run on either
        // side of the face's text.
        int index = 0;
        clear_grey();
        begin_idle_frame();
        BTN_popup(px, py, &index, text + "-Wide entry for a wide bar", "", '-');
        return frame();
    };
    for (const mark_stack& s : stacks_over_and_under()) {
        SCOPED_TRACE(s.what);
        const std::vector<unsigned char> empty = face("");
        const auto ours = [&](const std::string& text) {
            return ink_between(empty, face(text), static_cast<int>(px) - 30, static_cast<int>(py) - 12, 60, 34);
        };
        const ink_picture text = ours(s.text);
        expect_marks_as_hb_view_draws_them(ours(s.letters), text, theirs(s, s.letters), theirs(s, s.text), true);
        expect_no_ink_on_lines(empty, text, static_cast<int>(px) - 30, static_cast<int>(py) - 12,
                               static_cast<int>(px) + 50);
    }
}

}  // namespace
