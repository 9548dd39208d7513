// The control trace file that checks from outside read: written at the end
// of the first frame, then at most and at least once a second, with the
// window of the controls it lists.
#include <gtest/gtest.h>

#include <string>

#include "app/control_trace.h"
#include "app/main_loop.h"
#include "base/app_state.h"
#include "base/frame_clock.h"
#include "design/design_frame.h"
#include "gui/butn.h"
#include "support/test_support.h"

namespace {
class control_trace : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        saved_window = window_record;
        path = dir.path() + "trace.txt";
        control_trace_start(path);
    }
    void TearDown() override
    {
        control_trace_start("");
        window_tab[909] = 0;
        window_record = saved_window;
        root_folder_test::TearDown();
    }
    std::string trace() const { return read_file(path); }

    window_record_t saved_window;
    std::string path;
};

void add_row(const char* kind, float x, float y, const char* caption)
{
    BTN_trace_add(kind, x, y, 10, 10, 3, 1, 0, 100, caption, nullptr);
}
}  // namespace

TEST_F(control_trace, written_when_due_with_the_window_its_controls_were_drawn_for)
{
    // Nothing before the first frame ends.
    control_trace_take(-1);
    EXPECT_EQ(trace(), "");
    control_trace_frame_end(5.0f);
    EXPECT_EQ(trace(), "window 0 tab 0\r\n");

    window_tab[909] = 2;
    add_row("float", 90, 425, "chord|(ft)");
    add_row("check", 700, 40, "|solid");
    control_trace_take(909);
    const std::string rows = "window 909 tab 2\r\n"
                             "float 90 425 10 10 3 1 0 100 (nil) chord|(ft)\r\n"
                             "check 700 40 10 10 3 1 0 100 (nil) |solid\r\n";
    // Within the second after the last write the file stays as it was.
    control_trace_frame_end(5.9f);
    EXPECT_EQ(trace(), "window 0 tab 0\r\n");
    control_trace_frame_end(6.0f);
    EXPECT_EQ(trace(), rows);

    // A clock that starts again counts as due; nothing is left beside the file.
    BTN_trace.rows.clear();
    control_trace_take(994);
    control_trace_frame_end(0.5f);
    EXPECT_EQ(trace(), "window 994 tab 0\r\n");
    EXPECT_EQ(read_file(path + ".tmp"), "");
}

TEST_F(control_trace, off_without_a_file_and_a_file_that_cannot_be_written_is_logged_once)
{
    control_trace_start("");
    EXPECT_FALSE(BTN_trace.on);
    control_trace_take(0);
    control_trace_frame_end(100.0f);
    EXPECT_EQ(trace(), "");

    control_trace_start(dir.path() + "missing/folder/trace.txt");
    EXPECT_TRUE(BTN_trace.on);
    control_trace_take(0);
    control_trace_frame_end(1.0f);
    control_trace_frame_end(3.0f);
    const std::string log = log_text();
    const std::string note = "The control trace could not be written to " + dir.path() + "missing/folder/trace.txt.";
    ASSERT_NE(log.find(note), std::string::npos) << log;
    EXPECT_EQ(log.find(note), log.rfind(note));
}

TEST_F(control_trace, a_frame_lists_the_controls_of_a_modal_screen_drawn_before_it)
{
    // A modal screen draws its pass between frames, and the frame that
    // follows shows it: those are the controls listed, under its window.
    window_record.win_enum = 995;
    main_loop_step();
    add_row("button", 20, 60, "Save");
    main_loop_step();
    add_row("button", 20, 25, "Don't Save");
    main_loop_step();
    control_trace_frame_end(frame_clock.seconds_since_start + 2.0f);
    const std::string t = trace();
    EXPECT_EQ(t.substr(0, t.find('\n') + 1), "window 995 tab 0\r\n") << t;
    EXPECT_NE(t.find(" Don't Save\r\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("(nil) Save\r\n"), std::string::npos) << t;
}
