// The alert: its log block, test mode, the position line and the link test.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/log.h"
#include "platform/plat.h"
#include "support/test_support.h"

namespace {
class AlertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cmdline_map.clear();
        plat::set_message_box_silent(true);
        log_stream.open(dir.path() + "Log.txt", std::ios::binary | std::ios::trunc);
    }
    void TearDown() override
    {
        log_stream.close();
        cmdline_map.clear();
    }
    std::string log_text()
    {
        log_flush();
        log_stream.flush();
        return dir.read("Log.txt");
    }
    temp_folder dir;
};

// The block without the time stamps of its lines.
std::string block_of(const std::string& log)
{
    std::string out;
    size_t at = 0;
    while ((at = log.find(" E/SYS: ", at)) != std::string::npos) {
        size_t end = log.find('\n', at);
        out += log.substr(at + 1, end - at);
        at = end;
    }
    return out;
}

TEST_F(AlertTest, TestModeLogsTheSevenLineBlockAndReturns)
{
    for (const char* option : {"--fps_test", "--qa_script=x.txt"}) {
        cmdline_map.clear();
        cmdline_parse(option);
        log_stream.close();
        log_stream.open(dir.path() + "Log.txt", std::ios::binary | std::ios::trunc);
        for (int kind : {0, 1}) {
            alert_box(0, "first", "second", "", "http://example.com/x", kind, "src/app/some/where.cpp", 321);
            EXPECT_FALSE(alert_active);
        }
        const std::string rule = "E/SYS: +-------------------------------------------------------------------------------\n";
        const std::string one = rule + "E/SYS: | first\nE/SYS: | second\nE/SYS: | \nE/SYS: | http://example.com/x\n"
                                       "E/SYS: | (where.cpp:321)\n" + rule;
        EXPECT_EQ(block_of(log_text()), one + one) << option;
    }
}

// Each line of the block is one log line, whole however long, with its time
// stamp and one line end: a line holding a list (line ends between its
// items, as the files a command left) gives one log line per item, and no
// part of a line runs on into a line of its own without its stamp.
TEST_F(AlertTest, EachLineOfTheBlockIsOneWholeLogLine)
{
    cmdline_parse("--fps_test");
    const std::string longest(70000, 'w');
    alert_box(0, longest.c_str(), "Aircraft/A.acf\nAircraft/B.acf", "", "last", 1, "c.cpp", 5);
    const std::string log = log_text();
    ASSERT_FALSE(log.empty());
    ASSERT_EQ(log.back(), '\n');
    const std::string rule = "+-------------------------------------------------------------------------------";
    const std::vector<std::string> said = {rule,     "| " + longest, "| Aircraft/A.acf", "| Aircraft/B.acf", "| ",
                                           "| last", "| (c.cpp:5)",  rule};
    const std::regex stamp(R"(^\d+:\d\d:\d\d\.\d{3} E/SYS: )");
    size_t at = 0;
    for (const std::string& line : said) {
        const size_t end = log.find('\n', at);
        ASSERT_NE(end, std::string::npos);
        const std::string got = log.substr(at, end - at);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(got, m, stamp)) << got.substr(0, 80);
        EXPECT_EQ(got.substr(m.length()), line);
        at = end + 1;
    }
    EXPECT_EQ(at, log.size()) << "the block is all that was logged";
}

TEST_F(AlertTest, FatalKindsEndWithCodeOneInTestMode)
{
    cmdline_parse("--fps_test");
    EXPECT_EXIT(alert_box(0, "fatal two", "", "", "", 2, "a.cpp", 1), ::testing::ExitedWithCode(1), "");
    EXPECT_EXIT(alert_box(0, "fatal three", "", "", "", 3, "a.cpp", 1), ::testing::ExitedWithCode(1), "");
}

TEST_F(AlertTest, BeforeTheInterfaceCanDrawAMessageBoxStandsIn)
{
    // Outside test mode, with the interface not ready: the message box
    // (silent here, its text goes to the error output) and the exit codes.
    int saved = app_flags[flag_ui_ready];
    app_flags[flag_ui_ready] = 0;
    EXPECT_EXIT(alert_box(0, "l1", "l2", "l3", "l4", 3, "b.cpp", 2), ::testing::ExitedWithCode(1),
                "Skyroot Message: l1\n\nl2\n\nl3\n\nl4");
    EXPECT_EXIT(alert_box(0, "l1", "", "", "", 2, "b.cpp", 2), ::testing::ExitedWithCode(0), "Skyroot Message: l1");
    // However long, the box holds the whole text.
    const std::string list = std::string(2500, 'z') + "END";
    EXPECT_EXIT(alert_box(0, "l1", "", "", list.c_str(), 3, "b.cpp", 2), ::testing::ExitedWithCode(1), "zzzEND");
    // A kind-1 alert is logged and returns.
    alert_box(0, "just an error", "", "", "", 1, "b.cpp", 3);
    EXPECT_NE(log_text().find("E/SYS: | just an error"), std::string::npos);
    EXPECT_FALSE(alert_active);
    // An alert while another is showing is fatal with code 1.
    alert_active = true;
    EXPECT_EXIT(alert_box(0, "nested", "", "", "", 1, "b.cpp", 4), ::testing::ExitedWithCode(1), "nested");
    alert_active = false;
    app_flags[flag_ui_ready] = saved;
}

TEST(AlertLines, PositionLineAndLinkTest)
{
    EXPECT_EQ(alert_position_line("C:\\src\\app\\x.cpp", 12), "(x.cpp:12)");
    EXPECT_EQ(alert_position_line("src/app/y.cpp", 0), "(y.cpp:0)");
    EXPECT_EQ(alert_position_line("hl_init", 1257), "(hl_init:1257)");
    EXPECT_TRUE(alert_line_is_link("http://x"));
    EXPECT_FALSE(alert_line_is_link("http://"));
    EXPECT_FALSE(alert_line_is_link("https://example.com"));
    EXPECT_FALSE(alert_line_is_link("see http://example.com"));
}
}  // namespace
