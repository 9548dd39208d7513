#include <gtest/gtest.h>

#include <cstring>

#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/gui_resource.h"
#include "base/log.h"
#include "base/xmap.h"
#include "support/test_support.h"

namespace {
// A root folder of its own and a log file for every test.
class XmapTest : public root_folder_test {
protected:
    // A reader over the given bytes, written as a file under the root folder.
    void open_bytes(text_reader& r, const std::string& bytes, const std::string& name = "data.txt")
    {
        dir.write(name, bytes);
        ASSERT_NE(r.text_reader_open(name), nullptr) << name;
    }
};

const std::string bom = "\xEF\xBB\xBF";
}  // namespace

TEST_F(XmapTest, TextHeaderIsAcceptedOrRefused)
{
    struct {
        std::string bytes;
        int expected;
        const char* next;  // what the cursor stands on after an accepted header
    } cases[] = {
        {bom + "I\r\n1004 version\r\nACF\r\n  P x 1\r\n", 1004, "P x 1\r\n"},
        {bom + "A\r\n1004 version\r\nACF\r\nP", 1004, "P"},
        {"I\n1002 version\nACF\nP", 1002, "P"},
        {"I\r1004 version\rACF\rP", 1004, "P"},
        {"I junk\r\n\r\n  1004 version Notice\r\n\r\nACF rest\r\nP", 1004, "P"},
        {bom + "I\r\n1004 version\r\nACF", 1004, ""},  // the type word ends the file
        {bom + "X\r\n1004 version\r\nACF\r\n", 0, nullptr},
        {bom + "I\r\n1003 version\r\nACF\r\n", 0, nullptr},
        {bom + "I\r\n1004 version\r\nACFX\r\n", 0, nullptr},
        {bom + "I\r\n1004 version\r\nacf\r\n", 0, nullptr},
        {"i\r\n1004 version\r\nACF\r\n", 0, nullptr},
        {"I\r\n0 version\r\nACF\r\n", 0, nullptr},  // 0 ends the list and is never a version
        {"I", 0, nullptr},
    };
    for (auto& c : cases) {
        text_reader r;
        open_bytes(r, c.bytes);
        int v = r.check_file(header_text, {1002, 1004}, "ACF");
        EXPECT_EQ(v, c.expected) << c.bytes;
        if (c.next) {
            EXPECT_EQ(std::string(r.cursor, r.end), c.next) << c.bytes;
        }
        EXPECT_EQ(r.order_flag, 0);
    }
}

TEST_F(XmapTest, TextHeaderHandsBackTheNoticeAndWorksWithoutWord)
{
    text_reader r;
    open_bytes(r, "I\r\n900 version  by someone \r\n1234 rest\r\n");
    std::string notice;
    EXPECT_EQ(r.check_file(header_text, {900, 700}, nullptr, &notice), 900);
    EXPECT_EQ(notice, "version  by someone ");
    EXPECT_EQ(r.text_reader_read_int(), 1234);
}

TEST_F(XmapTest, BinaryHeaderSetsTheByteOrder)
{
    struct {
        std::string bytes;
        int expected;
        int flag;
    } cases[] = {
        {std::string("a\x00\x00\x03\xE8", 5), 1000, 1},
        {std::string("i\xE8\x03\x00\x00", 5), 1000, 0},
        {std::string("i\xE9\x03\x00\x00", 5), 1001, 0},
        {std::string("x\xE8\x03\x00\x00", 5), 0, 0},
        {std::string("i\xEA\x03\x00\x00", 5), 0, 0},  // 1002 is not in the list
        {std::string("i\xE8\x03", 3), 0, 0},          // cut off: no version
    };
    for (auto& c : cases) {
        text_reader r;
        open_bytes(r, c.bytes, "old.acf");
        EXPECT_EQ(r.check_file(header_binary, {900, 1000, 1001}), c.expected);
        EXPECT_EQ(r.order_flag, c.flag);
    }
    // After a big-endian header every word is read reversed.
    text_reader r;
    open_bytes(r, std::string("a\x00\x00\x03\x20\x00\x00\x00\x07", 9), "w.wpn");
    EXPECT_EQ(r.check_file(header_binary, {800}), 800);
    EXPECT_EQ(r.text_reader_read_int32(), 7);
    EXPECT_EQ(r.text_reader_read_int32(), 0);  // at the end: 0 and the cursor stays
    EXPECT_EQ(r.cursor, r.end);
}

TEST_F(XmapTest, ReadNRevReversesWholeWordsAndNeverPassesTheEnd)
{
    text_reader r;
    open_bytes(r, std::string("\x01\x02\x03\x04\x05\x06", 6), "six.bin");
    unsigned char out[6];
    r.order_flag = 1;
    ASSERT_TRUE(r.read_n_rev(out, 6));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 6), std::string("\x04\x03\x02\x01\x05\x06", 6));
    r.cursor = r.start;
    r.order_flag = 0;
    ASSERT_TRUE(r.read_n_rev(out, 6));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 6), std::string("\x01\x02\x03\x04\x05\x06", 6));

    // Asking for more than is left: no bytes from beyond the data, a log line.
    r.cursor = r.start + 4;
    unsigned char big[8];
    std::memset(big, 0x55, sizeof big);
    EXPECT_FALSE(r.read_n_rev(big, 8));
    for (unsigned char b : big) EXPECT_EQ(b, 0);
    EXPECT_EQ(r.cursor, r.end);
    EXPECT_NE(log_text().find("Invalid read_n_rev read!"), std::string::npos);

    // A word cut off by the end is not read.
    r.cursor = r.start + 3;
    EXPECT_EQ(r.text_reader_read_int32(), 0);
    EXPECT_EQ(r.cursor, r.end);
}

TEST_F(XmapTest, NumbersFollowTheReadersOwnRules)
{
    struct {
        const char* text;
        int as_int;
        double as_float;
    } cases[] = {
        {"-+7", 7, 7.0},       {"12a", 169, 12 * 10 + 49},  {"3.25", 2825, 3.25}, {"-.5", -(-2 * 10 + 5), -0.5},
        {"1.2.3", 8183, 1.23},    {"1e5", 635, 635.0},         {"  42\t", 42, 42.0}, {"-12", -12, -12.0},
        {"+5", 5, 5.0},        {"\r\n", 0, 0.0},            {"", 0, 0.0},         {"1-", 10 - 3, -1.0},
        // More decimals than a float's powers of ten reach: a value below
        // 1e-38 written out in full is still read.
        {"0.0000000000000000000000000000000000000001", 1, 1e-40},
        {"-0.00000000000000000000000000000000000000000000140129846", -140129846, -1.4e-45},
    };
    for (auto& c : cases) {
        text_reader r;
        dir.write("n.txt", std::string(c.text) + (std::strlen(c.text) ? "" : " "));
        ASSERT_NE(r.text_reader_open("n.txt"), nullptr);
        EXPECT_EQ(r.text_reader_read_int(), c.as_int) << c.text;  // '.' is a digit of code -2
        r.cursor = r.start;
        EXPECT_FLOAT_EQ(static_cast<float>(r.text_reader_read_float()), static_cast<float>(c.as_float)) << c.text;
    }
    text_reader r;
    open_bytes(r, "5");
    EXPECT_EQ(r.text_reader_read_int(), 5);
    EXPECT_EQ(r.text_reader_read_int(), 0);  // at the end
}

TEST_F(XmapTest, TokensAndRestOfLine)
{
    text_reader r;
    open_bytes(r, "  abc def\n");
    std::string s;
    r.text_reader_token(&s);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(*r.cursor, ' ');
    EXPECT_TRUE(r.text_reader_at_blank());
    r.text_reader_token(&s);
    EXPECT_EQ(s, "def");
    EXPECT_TRUE(r.text_reader_at_eol());
    r.text_reader_token(&s);
    EXPECT_EQ(s, "");

    text_reader q;
    dir.write("rest.txt", std::string("  abc def  \r\n\r\n  x\0\0 y", 22));
    q.text_reader_open("rest.txt");
    q.text_reader_rest_of_line(&s);
    EXPECT_EQ(s, "abc def  ");
    EXPECT_EQ(*q.cursor, 'x');
    q.text_reader_rest_of_line(&s);
    EXPECT_EQ(s, "x");
    EXPECT_EQ(*q.cursor, 'y');  // NUL bytes end lines and are skipped like them
    q.text_reader_rest_of_line(&s);
    EXPECT_EQ(s, "y");
    EXPECT_EQ(q.cursor, q.end);
    q.text_reader_rest_of_line(&s);
    EXPECT_EQ(s, "");
    EXPECT_TRUE(q.text_reader_at_eol());
}

TEST_F(XmapTest, MatchWordAcceptsItsEndingsAndPutsBackOnFailure)
{
    struct {
        const char* text;
        bool allow_eol;
        char stop;
        bool matches;
        const char* after;
    } cases[] = {
        {"  OBJ x", false, 0, true, " x"},  {"  OBJ\nx", false, 0, false, "OBJ\nx"}, {"  OBJ\nx", true, 0, true, "\nx"},
        {"OBJ", true, 0, true, ""},         {"OBJ", false, 0, false, "OBJ"},        {"OBJX", true, 0, false, "OBJX"},
        {"OBJ=1", false, '=', true, "=1"},  {"OB", true, 0, false, "OB"},          {"obj ", true, 0, false, "obj "},
    };
    for (auto& c : cases) {
        text_reader r;
        open_bytes(r, c.text);
        EXPECT_EQ(r.text_reader_match_word("OBJ", c.allow_eol, c.stop), c.matches) << c.text;
        EXPECT_EQ(std::string(r.cursor, r.end), c.after) << c.text;
    }
}

TEST_F(XmapTest, LineNumbersCountEveryLineEndStyle)
{
    struct {
        std::string text;
        int line;
    } cases[] = {{"A\r\nB", 2}, {"A\rB", 2}, {"A\nB", 2}, {"A\n\nB", 3}, {"A\r\n\r\nB", 3}, {"B", 1}};
    for (auto& c : cases) {
        text_reader r;
        open_bytes(r, c.text);
        r.cursor = r.end - 1;  // on B
        EXPECT_EQ(r.text_reader_line_number(), c.line) << c.text;
    }
    text_reader r;
    open_bytes(r, "one\r\ntwo three\r\nfour", "ctx.txt");
    r.cursor = r.start + 9;  // inside "two three"
    r.text_reader_log_line();
    EXPECT_EQ(log_text(), "ctx.txt:2\ntwo three\n");
}

TEST_F(XmapTest, LineNumbersStayRightWhileTheCursorMovesBothWays)
{
    // The count goes on from the last call; a cursor moved back, a new file
    // and a reopened one count again.
    text_reader r;
    open_bytes(r, "a\r\nb\r\nc\r\n\r\nd");
    struct {
        size_t at;
        int line;
    } steps[] = {{0, 1}, {2, 2}, {3, 2}, {6, 3}, {11, 5}, {3, 2}, {11, 5}, {6, 3}, {0, 1}, {11, 5}};
    for (auto& s : steps) {
        r.cursor = r.start + s.at;
        EXPECT_EQ(r.text_reader_line_number(), s.line) << s.at;
    }
    open_bytes(r, "x\ny", "other.txt");
    r.cursor = r.start + 2;
    EXPECT_EQ(r.text_reader_line_number(), 2);
    r.cursor = r.end;
    EXPECT_EQ(r.text_reader_line_number(), 2);
    r.text_reader_close();
    EXPECT_EQ(r.text_reader_line_number(), 1);
}

TEST_F(XmapTest, RepeatedWarningsAreLoggedAHundredTimesThenCounted)
{
    std::string text;
    for (int i = 0; i < 250; ++i) text += "same " + std::to_string(i) + "\n";
    text += "odd\n";
    {
        text_reader r;
        open_bytes(r, text, "many.txt");
        int logged = 0;
        for (int i = 0; i < 250; ++i) {
            logged += r.text_reader_warning("WARNING: the same thing.\n");
            r.text_reader_rest_of_line(nullptr);
        }
        EXPECT_EQ(logged, text_reader::warning_repeat_limit);
        EXPECT_TRUE(r.text_reader_warning("WARNING: another thing.\n"));
    }  // closing the reader logs the count of the rest
    const std::string log = log_text();
    size_t same = 0;
    for (size_t p = 0; (p = log.find("WARNING: the same thing.\nmany.txt:", p)) != std::string::npos; ++p) ++same;
    EXPECT_EQ(same, 100u);
    // The hundredth is about line 100; the count names the file and the text.
    EXPECT_NE(log.find("WARNING: the same thing.\nmany.txt:100\nsame 99\n"), std::string::npos);
    EXPECT_EQ(log.find("many.txt:101\n"), std::string::npos);
    EXPECT_NE(log.find("WARNING: another thing.\nmany.txt:251\nodd\n"), std::string::npos) << log;
    EXPECT_NE(log.find("WARNING: 150 more of this warning in many.txt were not logged: WARNING: the same thing.\n"),
              std::string::npos)
        << log;
}

TEST_F(XmapTest, MissingEmptyAndOffsetFiles)
{
    text_reader missing("nothing/here.txt");
    EXPECT_FALSE(missing.is_open());
    EXPECT_EQ(missing.name, "nothing/here.txt");
    EXPECT_TRUE(missing.text_reader_at_eol());
    EXPECT_EQ(missing.text_reader_read_int(), 0);
    EXPECT_EQ(missing.text_reader_read_float(), 0.0);
    EXPECT_EQ(missing.text_reader_read_int32(), 0);
    std::string s = "x";
    missing.text_reader_token(&s);
    EXPECT_EQ(s, "");
    EXPECT_EQ(missing.check_file(header_text, {1}), 0);

    dir.write("empty.txt", "");
    text_reader empty("empty.txt");
    EXPECT_FALSE(empty.is_open());

    dir.write("part.bin", "0123456789");
    text_reader part("part.bin", 3, 4);
    ASSERT_TRUE(part.is_open());
    EXPECT_EQ(std::string(part.cursor, part.end), "3456");
    text_reader tail("part.bin", 8);
    EXPECT_EQ(std::string(tail.cursor, tail.end), "89");
    text_reader beyond_length("part.bin", 8, 100);  // cut at the end of the file
    EXPECT_EQ(std::string(beyond_length.cursor, beyond_length.end), "89");
    text_reader beyond("part.bin", 10);
    EXPECT_FALSE(beyond.is_open());
    EXPECT_NE(log_text().find("Warning: remaining file space is 0 and offset is 10 for file part.bin\n"),
              std::string::npos);

    // With a granularity the mapping starts aligned and the cursor on the offset.
    set_map_granularity(4);
    text_reader aligned("part.bin", 6, 2);
    set_map_granularity(0);
    ASSERT_TRUE(aligned.is_open());
    EXPECT_EQ(std::string(aligned.start, aligned.end), "4567");
    EXPECT_EQ(std::string(aligned.cursor, aligned.end), "67");

    // Opening again closes the previous file first.
    part.text_reader_open("missing.bin");
    EXPECT_FALSE(part.is_open());
}

TEST_F(XmapTest, MixedCasePathsAreFound)
{
    dir.write("Weapons/Guns/Cannon.wpn", "i");
    text_reader r("weapons/guns/cannon.wpn");
    ASSERT_TRUE(r.is_open());
    EXPECT_EQ(*r.start, 'i');
    EXPECT_EQ(r.name, "weapons/guns/cannon.wpn");
}

TEST_F(XmapTest, EmbeddedFontIsReadInPlace)
{
    text_reader r("RESOURCE:TT_NewRodin-B.TTF");
    ASSERT_TRUE(r.is_open());
    EXPECT_EQ(r.resource_flag, 1);
    ASSERT_GT(r.end - r.start, 1000);
    EXPECT_EQ(std::string(r.start, 4), std::string("\x00\x01\x00\x00", 4));  // a TrueType font
    const char* data = r.start;
    r.text_reader_close();
    EXPECT_FALSE(r.is_open());
    text_reader again("RESOURCE:tt_newrodin-b.ttf");  // names match without regard to case
    EXPECT_EQ(again.start, data);                      // the same bytes: nothing was released

    text_reader none("RESOURCE:no such thing");
    EXPECT_FALSE(none.is_open());

    struct {
        const char* path;
        bool is_resource;
        const char* rest;
    } cases[] = {{"RESOURCE:", true, ""},      {"RESOURCE", false, "RESOURCE"}, {"RESOURCE:a.ttf", true, "a.ttf"},
                 {"resource:a", false, "resource:a"}, {"x/RESOURCE:a", false, "x/RESOURCE:a"}};
    for (auto& c : cases) {
        std::string p = c.path;
        EXPECT_EQ(is_resource_path(p), c.is_resource) << c.path;
        EXPECT_EQ(p, c.rest) << c.path;
    }
}

TEST_F(XmapTest, AdoptedBufferIsReadAndFreed)
{
    const char text[] = "I\n10 version\n_tag 5\n";
    char* block = static_cast<char*>(std::malloc(sizeof text - 1));
    std::memcpy(block, text, sizeof text - 1);
    text_reader r;
    r.text_reader_adopt(block, sizeof text - 1, "memory");
    EXPECT_EQ(r.check_file(header_text, {10}), 10);
    std::string tag;
    r.text_reader_token(&tag);
    EXPECT_EQ(tag, "_tag");
    EXPECT_EQ(r.text_reader_read_int(), 5);
}

// A backslash, a colon or the root folder's own path in a program path
// (a name a user gave a folder, or one read from a file) makes the file
// count as missing: the program goes on, and the log says why.
TEST_F(XmapTest, ProgramPathsWithBadCharactersAreNotRead)
{
    const std::string inside = "x/" + root_folder + "a.txt";
    const struct {
        std::string path, why;
    } cases[] = {
        {"Aircraft\\a.acf", "it holds a backslash or colon"},
        {"Aircraft:a.acf", "it holds a backslash or colon"},
        {inside, "it holds the Skyroot folder's own path"},
    };
    for (const auto& c : cases) {
        dir.write(c.path, "I\n10 version\n");  // there, and still not read
        text_reader r(c.path);
        EXPECT_FALSE(r.is_open()) << c.path;
        EXPECT_NE(log_text().find("Not read, " + c.why + ": " + c.path), std::string::npos) << c.path;
    }
    text_reader r;
    EXPECT_EXIT(r.check_file(3, {1}), ::testing::ExitedWithCode(1), "Bad check_file type!");
    // An absolute path is taken as it is.
    dir.write("abs.txt", "ok");
    text_reader abs(dir.path() + "abs.txt");
    EXPECT_TRUE(abs.is_open());
}

namespace {
// Runs a cond_reader over the text and returns the non-empty lines it hands
// to the caller.
std::vector<std::string> active_lines(text_reader& r, const cond_var* vars)
{
    std::vector<std::string> out;
    cond_reader c(r, vars);
    while (r.cursor < r.end) {
        std::string s;
        r.text_reader_rest_of_line(&s);
        if (!s.empty()) out.push_back(s);
        c.cond_reader_skip();
    }
    return out;
}

using lines = std::vector<std::string>;
}  // namespace

TEST_F(XmapTest, ConditionalSections)
{
    const cond_var vars[] = {{"a", 1}, {"b", 0}, {"ab", 0}, {nullptr, 0}};
    struct {
        const char* text;
        lines expected;
    } cases[] = {
        {"IF a\nx\nELSE\ny\nENDIF\nz\n", {"x", "z"}},
        {"IF NOT a\nx\nELSE\ny\nENDIF\n", {"y"}},
        {"IF b\n IF a\n z\n ENDIF\nENDIF\nw", {"w"}},
        {"IF a\np\nELSE IF b\nq\nELSE\nr\nENDIF\n", {"p", "r"}},
        {"IF b\np\nELSE IF a\nq\nELSE\nr\nENDIF\n", {"q"}},
        {"IF a\np\nELSE IF NOT b\nq\nENDIF\n", {"p", "q"}},  // an ELSE IF is active after a true IF too
        {"IF ab\nx\nENDIF\nIF\tNOT\tab\ny\nENDIF", {"y"}},   // "ab" is not "a" followed by "b"
        {"IF b\n IF a\n x\n ELSE\n y\n ENDIF\nELSE\n v\nENDIF", {"v"}},
        {"\tIF a\r\n\tx\r\n\tENDIF\r\n", {"x"}},
        {"IFa\nENDIFX\nELSEx\n", {"IFa", "ENDIFX", "ELSEx"}},  // keywords need their ending
        {"if a\nx\n", {"if a", "x"}},                       // and their exact case
    };
    for (auto& c : cases) {
        text_reader r;
        open_bytes(r, c.text, "cond.obj");
        EXPECT_EQ(active_lines(r, vars), c.expected) << c.text;
    }
    EXPECT_EQ(log_text(), "");
}

TEST_F(XmapTest, ConditionalSectionMistakesAreLogged)
{
    const cond_var vars[] = {{"a", 1}, {nullptr, 0}};
    struct {
        const char* text;
        lines expected;
        const char* logged;
    } cases[] = {
        {"IF zz\nx\nENDIF\n", {"zz", "x"}, "ERROR: unknown variable for IF statement.\ncond.obj:1\nIF zz\n"},
        {"ENDIF tail\nx\n", {"tail", "x"}, "WARNING: ENDIF in file is not matched by an IF statement.\n"},
        {"ELSE tail\nx\n", {"tail", "x"}, "WARNING: ELSE statement is not inside an IF statement.\n"},
        {"IF a\nx\nELSE\ny\nELSE\nz\nENDIF\n", {"x"},
         "WARNING: more than one ELSE statement for an IF statement.\ncond.obj:5\nELSE\n"},
    };
    for (auto& c : cases) {
        log_stream.close();
        log_stream.open(log_path, std::ios::binary | std::ios::trunc);
        text_reader r;
        open_bytes(r, c.text, "cond.obj");
        EXPECT_EQ(active_lines(r, vars), c.expected) << c.text;
        EXPECT_EQ(log_text().rfind(c.logged, 0), 0u) << log_text();
    }
}

TEST(SplitHms, WholeHoursAndMinutes)
{
    float h, m, s;
    split_hms(3723.25f, h, m, s);
    EXPECT_EQ(h, 1.0f);
    EXPECT_EQ(m, 2.0f);
    EXPECT_FLOAT_EQ(s, 3.25f);
    split_hms(59.5f, h, m, s);
    EXPECT_EQ(h, 0.0f);
    EXPECT_EQ(m, 0.0f);
    EXPECT_FLOAT_EQ(s, 59.5f);
}
