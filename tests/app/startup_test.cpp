// Start-up pieces: the installation list, the start-up screen's bar, the
// entry point's second-instance rule and the fatal graphics alert.
#include <gtest/gtest.h>

#include <cstdlib>

#include "base/app_state.h"
#include "base/cmdline.h"
#include "app/startup.h"
#include "support/test_support.h"

TEST(install_list, the_root_folder_is_added_once_byte_for_byte)
{
    temp_folder t;
    const std::string root = "/opt/Aviona 10/";
    struct {
        const char* before;
        const char* after;
    } cases[] = {
        {nullptr, "/opt/Aviona 10/\n"},
        {"", "/opt/Aviona 10/\n"},
        {"/home/x/\r\n/opt/Aviona 10/\r\n", "/home/x/\r\n/opt/Aviona 10/\r\n"},
        {"/opt/Aviona 10/\n/home/x/\n", "/opt/Aviona 10/\n/home/x/\n"},
        {"/opt/Aviona 10/", "/opt/Aviona 10/"},  // a last line without its line end still counts
        {"/OPT/aviona 10/\n", "/OPT/aviona 10/\n/opt/Aviona 10/\n"},
        {"/opt/Aviona 10\n", "/opt/Aviona 10\n/opt/Aviona 10/\n"},
    };
    int n = 0;
    for (auto& c : cases) {
        std::string name = "list" + std::to_string(n++) + ".txt";
        if (c.before) t.write(name, c.before);
        EXPECT_TRUE(register_install_list(t.path() + name, root)) << n;
        EXPECT_EQ(t.read(name), c.after) << n;
    }
}

TEST(install_list, a_list_that_cannot_be_written_is_reported)
{
    temp_folder t;
    t.write("blocked", "a file where a folder should be");
    EXPECT_FALSE(register_install_list(t.path() + "blocked/folder/list.txt", "/opt/a/"));
}

TEST(install_list, missing_data_folders_are_made)
{
    // A new account has no data folder yet.
    temp_folder t;
    EXPECT_TRUE(register_install_list(t.path() + "missing/folder/list.txt", "/opt/a/"));
    EXPECT_EQ(t.read("missing/folder/list.txt"), "/opt/a/\n");
}

TEST(splash, nothing_before_the_first_switch_then_the_fraction_is_kept_within_bounds)
{
    // The progress text is drawn with the fonts of the built root folder.
    const std::string saved_dir = plat::current_dir();
    plat::set_current_dir(FRAMBECK_ROOT_DIR);
    {
    frame_gl_context gl;
    ASSERT_TRUE(gl.ok());
    app_flags[flag_switched] = 0;
    EXPECT_EQ(splash_progress("x", nullptr), -1.0f);
    app_flags[flag_switched] = 1;
    splash_progress_restart();  // whatever steps other tests drew before
    EXPECT_FLOAT_EQ(splash_progress("first", nullptr), 0.02f);   // 0/100 is raised to the minimum
    EXPECT_FLOAT_EQ(splash_progress("second", nullptr), 0.02f);  // and so is 1/100
    EXPECT_FLOAT_EQ(splash_progress("third", nullptr), 0.02f);
    EXPECT_FLOAT_EQ(splash_progress("fourth", nullptr), 0.03f);
    float half = 0.5f, over = 1.5f, under = -1.0f;
    EXPECT_FLOAT_EQ(splash_progress("given", &half), 0.5f);
    EXPECT_FLOAT_EQ(splash_progress("given", &over), 1.0f);
    EXPECT_FLOAT_EQ(splash_progress("given", &under), 0.02f);
    app_flags[flag_switched] = 0;
    }
    plat::set_current_dir(saved_dir);
}

TEST(entry, a_second_instance_returns_at_once)
{
    int previous = 1;
    EXPECT_EQ(WinMain(nullptr, &previous, "--fps_test", 1), 0);
    EXPECT_TRUE(cmdline_map.empty());
    EXPECT_TRUE(root_folder.empty());
}

namespace {
// Start-up on a video driver that does not exist.
void start_without_graphics(const char* options)
{
    temp_folder t;
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    setenv("XDG_DATA_HOME", t.path().c_str(), 1);
    std::string line = std::string(options) + " --log_path=" + t.path() + "Log.txt";
    const char* argv[1] = {line.c_str()};
    hl_init(1, argv);
}
}  // namespace

TEST(entry, no_graphics_is_a_fatal_alert)
{
    // Each start-up runs in a process of its own started afresh, not in a
    // copy of this one, whose graphics other tests have already set up.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Outside test mode: the message box text and a normal end (kind 2).
    EXPECT_EXIT(start_without_graphics("--report_crash"), ::testing::ExitedWithCode(0),
                "I could not set up the graphics for Aviona!");
    // In test mode every fatal alert ends with code 1.
    EXPECT_EXIT(start_without_graphics("--report_crash --fps_test"), ::testing::ExitedWithCode(1), "");
    GTEST_FLAG_SET(death_test_style, style);
}
