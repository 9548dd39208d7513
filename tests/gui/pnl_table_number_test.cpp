// Numbers typed into the table's number cells: read as the panel text reads
// the same characters, and a text the reader refuses keeps the value, with
// the cell shown as holding it back (the held colour, a note in its help).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui/butn_fields.h"
#include "gui/pnl_table.h"
#include "panel/panel_text.h"
#include "pnl_table_canvas.h"
#include "pnl_table_fake.h"
#include "support/test_support.h"

namespace {

// What the panel text reader makes of text as the value of keyword on an
// instrument's property line: whether it took it, and the record.
struct file_answer {
    bool taken;
    pnl_inst record;
};
file_answer read_as_file(const char* keyword, const std::string& text)
{
    const std::string lines = std::string("gen_text t\r\n  ") + keyword + " " + text + "\r\n";
    char* data = static_cast<char*>(std::malloc(lines.size() + 1));
    std::memcpy(data, lines.data(), lines.size());
    text_reader reader;
    reader.text_reader_adopt(data, lines.size(), "panel.txt");
    std::vector<pnl_inst> records;
    int unread = 0;
    read_panel_instruments(reader, nullptr, records, &unread);
    file_answer a{unread == 0, pnl_inst{}};
    if (!records.empty()) a.record = records[0];
    return a;
}

pnl_table_cell number_cell(int kind, int kept_in_int = 0)
{
    pnl_table_cell c;
    c.kind = kind;
    c.editable = 1;
    c.width = 4;
    c.decimals = 2;
    c.int_value = 77;
    c.float_value = 7.5f;
    c.kept_in_int = kept_in_int;
    return c;
}

// The same characters give the same answer typed into a cell as read from
// a panel text: a float cell as SIZE, an integer cell as DIGITS, a number
// the record keeps in an int as OFFSET_X (read as a number, cut toward
// zero).  A text either refuses leaves the cell's value as it was.
TEST(table_number, a_typed_number_gets_the_answer_the_panel_text_gives)
{
    const char* const texts[] = {
        "16", " 16 ", "+2.5", "-.5", "5.", "-0", "1e3", "1.5E-2", "2.5", "-2.7", "1e-50", "3.4e38", "-3.4e38",
        "0x10", "1,5", "", "   ", "nan", "-nan", "NaN", "inf", "-inf", "Infinity", "1e39", "-1e39", "1.2.3",
        "12ab", "ab", "e5", "1e", "--1", "2147483647", "2147483648", "-2147483648", "-2147483649",
        "99999999999999999999", "3e9", "\xd9\xa3" /* an Arabic-Indic three */, "\xef\xbc\x91" /* a wide one */};
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        {
            const file_answer f = read_as_file("SIZE", text);
            pnl_table_cell c = number_cell(pnl_cell_float);
            EXPECT_EQ(pnl_table_typed_number(text, c), f.taken);
            EXPECT_EQ(c.float_value, f.taken ? f.record.size : 7.5f);
            EXPECT_TRUE(std::isfinite(c.float_value));
        }
        {
            const file_answer f = read_as_file("DIGITS", text);
            pnl_table_cell c = number_cell(pnl_cell_int);
            EXPECT_EQ(pnl_table_typed_number(text, c), f.taken);
            EXPECT_EQ(c.int_value, f.taken ? f.record.digits : 77);
        }
        // Past 2^24 a float cell no longer holds every whole number: the
        // kept-in-int cell is compared where its float is exact.
        if (std::strlen(text) < 10) {
            const file_answer f = read_as_file("OFFSET_X", text);
            pnl_table_cell c = number_cell(pnl_cell_float, 1);
            EXPECT_EQ(pnl_table_typed_number(text, c), f.taken);
            if (f.taken) EXPECT_EQ(static_cast<int32_t>(std::trunc(c.float_value)), f.record.digits);
            else EXPECT_EQ(c.float_value, 7.5f);
        }
    }
}

class table_number_test : public table_canvas_test {
protected:
    table_number_test() : table_canvas_test(program_images, 0) {}
    // One frame of typed text, drawn on white.
    void frame_with(pnl_table& t, const std::string& text)
    {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        table_canvas_test::frame_with(t, typed(text));
    }
    // Pixels of the held colour (pure red, as antialiasing leaves it at the
    // letters' cores) in the lowest row's cells, from x0 to x1.
    int held_pixels(int x0 = 0, int x1 = 200)
    {
        int n = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = x0; x < x1; ++x) {
                const rgb c = pixel(x, y);
                if (c.r >= 230 && c.g <= 40 && c.b <= 40) ++n;
            }
        return n;
    }
};

// "1e39" typed into a number cell: no nan, no inf, nothing written; the old
// value stays and is drawn in the held colour, with a note under the mouse,
// until the cell takes a number or shows another value.
TEST_F(table_number_test, a_refused_text_keeps_the_value_and_shows_it_held)
{
    for (int kind : {pnl_cell_float, pnl_cell_int}) {
        SCOPED_TRACE(kind);
        fake_content c(1, 3);
        c.at(0, 0) = number_cell(kind);
        c.at(0, 0).help = "The size.";
        pnl_table t(&c, 18, nullptr);
        t.set_column(0, 200, 0);
        frame_with(t, "");
        EXPECT_EQ(held_pixels(), 0);
        for (const char* refused : {"1e39", "0x10", "\b" /* the cell emptied */}) {
            SCOPED_TRACE(refused);
            ASSERT_EQ(t.mouse_down(rect, 30, 9, 0), 1);
            ASSERT_TRUE(t.editing);
            frame_with(t, std::string(refused) + "\r");
            EXPECT_FALSE(t.editing);
            EXPECT_TRUE(c.calls.empty());
            EXPECT_EQ(c.at(0, 0).float_value, 7.5f);
            EXPECT_EQ(c.at(0, 0).int_value, 77);
            frame_with(t, "");
            EXPECT_GT(held_pixels(), 10);
            ui_mouse.x = 30;
            ui_mouse.y = 9;
            ui_tooltip_text.clear();
            frame_with(t, "");
            const std::string kept = kind == pnl_cell_float ? "7.50" : "77";
            EXPECT_EQ(ui_tooltip_text, "What was typed is no number this field keeps: it holds " + kept + ". The size.");
            ui_mouse.x = ui_mouse.y = -500;
        }
        // A number taken ends the mark.
        ASSERT_EQ(t.mouse_down(rect, 30, 9, 0), 1);
        frame_with(t, "12\r");
        EXPECT_EQ(c.calls.size(), 1u);
        frame_with(t, "");
        EXPECT_EQ(held_pixels(), 0);
        // So does a cell that shows another value.
        c.calls.clear();
        ASSERT_EQ(t.mouse_down(rect, 30, 9, 0), 1);
        frame_with(t, "nan\r");
        frame_with(t, "");
        EXPECT_GT(held_pixels(), 10);
        c.at(0, 0).float_value = 3;
        c.at(0, 0).int_value = 3;
        frame_with(t, "");
        EXPECT_EQ(held_pixels(), 0);
        c.at(0, 0).float_value = 7.5f;
        c.at(0, 0).int_value = 77;
        frame_with(t, "");
        EXPECT_EQ(held_pixels(), 0);
        EXPECT_TRUE(c.calls.empty());
    }
}

// The mark stays on its cell while another cell of the table is edited and
// written (Tab or a click moves on), and goes to the next cell refused.
TEST_F(table_number_test, the_held_mark_stays_on_its_cell_until_another_is_refused)
{
    fake_content c(2, 3);
    c.at(0, 0) = number_cell(pnl_cell_float);
    c.at(1, 0) = number_cell(pnl_cell_int);
    pnl_table t(&c, 18, nullptr);
    t.set_column(0, 100, 0);
    t.set_column(1, 100, 0);
    frame_with(t, "");
    ASSERT_EQ(t.mouse_down(rect, 30, 9, 0), 1);
    frame_with(t, "0x10\r");
    frame_with(t, "");
    EXPECT_GT(held_pixels(0, 100), 10);
    // Into the other cell, a number written: the first keeps its mark.
    ASSERT_EQ(t.mouse_down(rect, 130, 9, 0), 1);
    frame_with(t, "");
    frame_with(t, "5\r");
    EXPECT_EQ(c.calls, std::vector<std::string>{"set 1 0 int 5"});
    frame_with(t, "");
    EXPECT_GT(held_pixels(0, 100), 10);
    EXPECT_EQ(held_pixels(100, 200), 0);
    // A text refused there moves the mark.
    ASSERT_EQ(t.mouse_down(rect, 130, 9, 0), 1);
    frame_with(t, "2.5\r");
    frame_with(t, "");
    EXPECT_EQ(held_pixels(0, 100), 0);
    EXPECT_GT(held_pixels(100, 200), 10);
    EXPECT_EQ(c.at(1, 0).int_value, 5);
}

}  // namespace
