// The control trace file that checks from outside read: written at the end
// of every frame, whole, with the window of the controls it lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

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

TEST_F(control_trace, written_at_every_frame_end_with_the_window_its_controls_were_drawn_for)
{
    // Nothing before the first frame ends.
    control_trace_take(-1);
    EXPECT_EQ(trace(), "");
    control_trace_frame_end();
    EXPECT_EQ(trace(), "window 0 tab 0\r\n");

    // The very next frame end writes the controls taken since: a reader
    // waits one frame, not a second.
    const std::string drawn = "window 909 tab 2\r\n"
                              "float 90 425 10 10 3 1 0 100 (nil) chord|(ft)\r\n"
                              "check 700 40 10 10 3 1 0 100 (nil) |solid\r\n";
    const auto draw_909 = [] {
        BTN_trace.rows.clear();
        add_row("float", 90, 425, "chord|(ft)");
        add_row("check", 700, 40, "|solid");
        control_trace_take(909);
    };
    window_tab[909] = 2;
    draw_909();
    control_trace_frame_end();
    EXPECT_EQ(trace(), drawn);

    // A frame that draws the same again writes the file again: its new
    // time tells a reader that a frame ended.
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    draw_909();
    control_trace_frame_end();
    EXPECT_EQ(trace(), drawn);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_NE(before.st_ino, after.st_ino) << "the same trace was not written again, or was written in place";

    // A frame of a window without controls lists only its window.
    BTN_trace.rows.clear();
    control_trace_take(994);
    control_trace_frame_end();
    EXPECT_EQ(trace(), "window 994 tab 0\r\n");

    // Nothing is left beside the file.
    EXPECT_EQ(temp_files_in(dir.path()), std::vector<std::string>{});
}

TEST_F(control_trace, off_without_a_file_and_a_file_that_cannot_be_written_is_logged_once)
{
    control_trace_start("");
    EXPECT_FALSE(BTN_trace.on);
    control_trace_take(0);
    control_trace_frame_end();
    EXPECT_EQ(trace(), "");

    control_trace_start(dir.path() + "missing/folder/trace.txt");
    EXPECT_TRUE(BTN_trace.on);
    control_trace_take(0);
    control_trace_frame_end();
    control_trace_frame_end();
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
    const std::string t = trace();
    EXPECT_EQ(t.substr(0, t.find('\n') + 1), "window 995 tab 0\r\n") << t;
    EXPECT_NE(t.find(" Don't Save\r\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("(nil) Save\r\n"), std::string::npos) << t;
}
