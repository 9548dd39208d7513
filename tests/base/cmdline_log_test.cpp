#include <gtest/gtest.h>

#include <regex>

#include "base/cmdline.h"
#include "base/frame_clock.h"
#include "base/log.h"
#include "support/test_support.h"

namespace {
void parse(const std::string& text)
{
    cmdline_map.clear();
    cmdline_parse(text);
}
}  // namespace

TEST(Cmdline, ParsesNamesValuesAndQuotes)
{
    parse("  --fps_test --num_workers=2 --log_path=\"/tmp/a b/log.txt\" --x=1 --x=2 --pref:_foo=bar =lost");
    EXPECT_TRUE(cmdline_has("--fps_test"));
    EXPECT_EQ(cmdline_get("--fps_test"), "");
    EXPECT_EQ(cmdline_get("--num_workers"), "2");
    EXPECT_EQ(cmdline_get("--log_path"), "/tmp/a b/log.txt");
    EXPECT_EQ(cmdline_get("--x"), "2");  // the last value wins
    EXPECT_EQ(cmdline_get("--pref:_foo"), "bar");
    EXPECT_FALSE(cmdline_has("--absent"));
    EXPECT_EQ(cmdline_get("--absent"), "");
    EXPECT_FALSE(cmdline_has("--FPS_TEST"));  // names are case-sensitive
    EXPECT_TRUE(is_test_mode());
    EXPECT_EQ(cmdline_map.size(), 5u);  // "=lost" has an empty name and is dropped
    cmdline_map.clear();  // later tests in this process must not run in test mode
}

TEST(Cmdline, UnterminatedQuoteRunsToTheEnd)
{
    parse("--a=\"open ended --b=1");
    EXPECT_EQ(cmdline_get("--a"), "open ended --b=1");
    EXPECT_FALSE(cmdline_has("--b"));
    parse("--qa_script=x --dref:sim/foo=3");
    EXPECT_TRUE(is_test_mode());
    EXPECT_EQ(cmdline_drefs(), 1);
    cmdline_map.clear();
    parse("");
    EXPECT_FALSE(is_test_mode());
}

TEST(CmdlineDeath, EarlyOptionsPrintAndExit)
{
    EXPECT_EXIT(parse("--version"), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(parse("--cmnds=all"), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(parse("-h"), ::testing::ExitedWithCode(0), "");
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.path() + "Log.txt";
        log_stream.open(path, std::ios::binary | std::ios::trunc);
        log_buffer_init();
    }
    void TearDown() override
    {
        log_buffer_free();
        log_stream.close();
    }
    temp_folder dir;
    std::string path;
};

TEST_F(LogTest, LinesAreStampedAndEndedOnce)
{
    frame_clock.seconds_since_start = 3723.25f;  // 1 h 2 min 3.25 s
    log_printf(log_info, "TAG", "hello %d", 7);
    log_printf(log_error, "SYS", "with newline\n");
    log_printf(log_warning, "W", "%s", "");
    log_flush();
    std::string text = read_file(path);
    EXPECT_EQ(text,
              "1:02:03.250 I/TAG: hello 7\n"
              "1:02:03.250 E/SYS: with newline\n"
              "1:02:03.250 W/W: \n");
    frame_clock.seconds_since_start = 0;
    log_printf(log_debug, "X", "y");
    log_flush();
    std::regex stamp(R"(^\d+:\d\d:\d\d\.\d{3} [DIWE]/)");
    std::string last = read_file(path).substr(text.size());
    EXPECT_TRUE(std::regex_search(last, stamp)) << last;
    EXPECT_EQ(last, "0:00:00.000 D/X: y\n");
}

TEST_F(LogTest, BufferHoldsTheNewest64KUntilPushedOut)
{
    std::string one(16384, 'a');
    log_append(one.data(), one.data() + one.size());
    EXPECT_EQ(read_file(path).size(), 0u);  // one full chunk stays in memory
    std::string more(70000 - 16384, 'b');
    log_append(more.data(), more.data() + more.size());
    std::string written = read_file(path);
    // 70000 bytes overflow the four chunks by 4464: the oldest chunk went out whole.
    ASSERT_EQ(written.size(), 16384u);
    EXPECT_EQ(written, one);
    log_flush();
    written = read_file(path);
    ASSERT_EQ(written.size(), 70000u);
    EXPECT_EQ(written.substr(16384), more);
}

// A line of any length is written whole and ends in its own line end: the
// line logged after it starts a line of its own.  Lengths around the old
// 4,096-byte line buffer, and one longer than the whole 64 KB buffer.
TEST_F(LogTest, ALineOfAnyLengthIsWrittenWholeWithItsOwnLineEnd)
{
    const std::string stamp = "0:00:00.000 I/T: ";
    frame_clock.seconds_since_start = 0;
    for (size_t length : {4096 - stamp.size() - 2, 4096 - stamp.size() - 1, size_t{4096}, size_t{10000},
                          size_t{70000}}) {
        SCOPED_TRACE(length);
        const size_t before = read_file(path).size();
        std::string huge(length, 'z');
        huge.back() = 'E';
        log_printf(log_info, "T", "%s", huge.c_str());
        log_printf(log_info, "T", "next");
        log_flush();
        EXPECT_EQ(read_file(path).substr(before), stamp + huge + "\n" + stamp + "next\n");
    }
}

TEST(StringPrintf, GrowsToFit)
{
    std::string s = "old";
    std::string big(5000, 'q');
    EXPECT_EQ(string_printf(s, "%s-%d", big.c_str(), 42), big + "-42");
    EXPECT_EQ(string_printf(s, "%.1f", 2.0), "2.0");
}
