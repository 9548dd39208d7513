// The file-name box over a character field of a record: a name that fills
// its field to the last byte (a weapon file keeps its names so, without a
// terminating zero) is shown as that name, never run on into the field
// after it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "butn_test_frame.h"
#include "gui/butn_text.h"
#include "ogl/OGL_text_layout.h"

namespace {
class file_name_box_test : public control_canvas {
protected:
    void TearDown() override
    {
        OGL_drawn_lines = OGL_drawn_lines_t();
        BTN_tf_state = BTN_tf_state_t();
        control_canvas::TearDown();
    }
};

TEST_F(file_name_box_test, a_name_filling_its_field_shows_alone)
{
    struct {
        char fin[2][40];
    } record;
    std::memset(record.fin[0], 'F', sizeof record.fin[0]);
    std::memset(record.fin[1], 0, sizeof record.fin[1]);
    std::strcpy(record.fin[1], "second.afl");
    BTN_focus = BTN_focus_state();
    BTN_tf_state = BTN_tf_state_t();
    OGL_drawn_lines.on = true;
    OGL_drawn_lines.lines.clear();
    begin_idle_frame();
    EXPECT_EQ(select_file_chr(100, 100, 999, 3, record.fin[0], static_cast<int>(sizeof record.fin[0]), "", 400), 0);
    bool whole = false;
    for (const OGL_drawn_line& line : OGL_drawn_lines.lines) {
        EXPECT_EQ(line.text.find("second"), std::string::npos) << line.text;
        whole |= line.text == std::string(40, 'F');
    }
    EXPECT_TRUE(whole) << "the name is shown whole";
    EXPECT_EQ(std::string(record.fin[0], 40), std::string(40, 'F')) << "showing changed the field";
}
}  // namespace
