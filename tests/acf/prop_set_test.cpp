#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "acf/prop_set.h"
#include "base/file_ops.h"
#include "base/xmap.h"
#include "support/test_support.h"

namespace {

// A reader over these bytes, as if they were a file.
void reader_over(text_reader& r, const std::string& bytes)
{
    char* data = static_cast<char*>(std::malloc(bytes.size() + 1));
    std::memcpy(data, bytes.data(), bytes.size());
    r.text_reader_adopt(data, bytes.size(), "memory");
}

// The unread rest of the data.
std::string rest_of(const text_reader& r)
{
    return r.cursor && r.end > r.cursor ? std::string(r.cursor, r.end) : std::string();
}

std::string lines_of(const prop_set& s)
{
    std::ostringstream out;
    prop_set_write_lines(s, out);
    return out.str();
}

}  // namespace

TEST(PropSet, FloatText)
{
    struct {
        float value;
        const char* text;
    } cases[] = {
        {3.0f, "3.0"},
        {2.5f, "2.500000000"},
        {0.1f, "0.100000001"},
        {0.0f, "0.0"},
        {-7.0f, "-7.0"},
        {-0.25f, "-0.250000000"},
        {1e-10f, "0.000000000"},
        {-1e-10f, "-0.000000000"},
        {16777216.0f, "16777216.0"},
        {8388609.0f, "8388609.0"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(prop_set_float_text(c.value), c.text) << c.text;
}

TEST(PropSet, PrefixPushAndPop)
{
    prop_set s(prop_set_write);
    prop_set_push(s, "acf");
    EXPECT_EQ(s.prefix, "acf/");
    prop_set_push(s, "_gear/3");
    EXPECT_EQ(s.prefix, "acf/_gear/3/");
    EXPECT_EQ(prop_set_key(s, "%s/%d,%d", "_geo", 1, 2), "acf/_gear/3/_geo/1,2");
    prop_set_pop(s);
    EXPECT_EQ(s.prefix, "acf/");
    prop_set_pop(s);
    EXPECT_EQ(s.prefix, "");
    prop_set_pop(s);  // unpaired: stays empty
    EXPECT_EQ(s.prefix, "");
}

// Writes every kind into one set, checks the lines, and reads them back.
TEST(PropSet, WriteLinesAndReadBack)
{
    int32_t i = -42;
    uint8_t b = 200;
    float f = 2.5f;
    std::string text = "two\r\nlines and a \\n kept";
    std::string empty;
    char chars[8] = "abc";

    prop_set w(prop_set_write);
    prop_set_push(w, "acf");
    EXPECT_EQ(prop_set_bind_int(w, i, "_i"), 1);
    EXPECT_EQ(prop_set_bind_byte(w, b, std::string("_b")), 1);
    EXPECT_EQ(prop_set_bind_float(w, f, "%s/%d", "_f", 0), 1);
    EXPECT_EQ(prop_set_bind_string(w, text, "_Vne_kts"), 1);
    EXPECT_EQ(prop_set_bind_string(w, empty, "_author"), 1);
    EXPECT_EQ(prop_set_bind_chars(w, chars, 8, "_tailnum"), 1);
    prop_set_pop(w);
    float g10 = 10, g2 = 2;
    prop_set_bind_float(w, g10, "_gear/10/_x");
    prop_set_bind_float(w, g2, "_gear/2/_x");

    const std::string expected =
        "P _gear/10/_x 10.0\n"
        "P _gear/2/_x 2.0\n"
        "P acf/_Vne_kts two\\r\\nlines and a \\n kept\n"
        "P acf/_b 200\n"
        "P acf/_f/0 2.500000000\n"
        "P acf/_i -42\n"
        "P acf/_tailnum abc\n";
    EXPECT_EQ(lines_of(w), expected);

    text_reader r;
    reader_over(r, expected + "PROPERTIES_END\nnext");
    prop_set rd(prop_set_read);
    EXPECT_EQ(prop_set_read_lines(rd, r, "PROPERTIES_END"), 1);
    EXPECT_EQ(rest_of(r), "next");

    int32_t i2 = 0;
    uint8_t b2 = 0;
    float f2 = 0;
    std::string t2, e2 = "before";
    char c2[8] = "zz";
    prop_set_push(rd, "acf");
    EXPECT_EQ(prop_set_bind_int(rd, i2, "_i"), 1);
    EXPECT_EQ(prop_set_bind_byte(rd, b2, "_b"), 1);
    EXPECT_EQ(prop_set_bind_float(rd, f2, "_f/0"), 1);
    EXPECT_EQ(prop_set_bind_string(rd, t2, "_Vne_kts"), 1);
    EXPECT_EQ(prop_set_bind_string(rd, e2, "_author"), 0);
    EXPECT_EQ(prop_set_bind_chars(rd, c2, 8, "_tailnum"), 1);
    EXPECT_EQ(prop_set_bind_int(rd, i2, "_i"), 1);  // a key may be bound again
    prop_set_pop(rd);
    EXPECT_EQ(i2, -42);
    EXPECT_EQ(b2, 200);
    EXPECT_EQ(f2, 2.5f);
    EXPECT_EQ(t2, "two\r\nlines and a \n kept");  // a stored backslash-n comes back as a line feed
    EXPECT_EQ(e2, "before");                      // the empty text wrote no line
    EXPECT_STREQ(c2, "abc");
}

// Texts that the reader would change are written as it reads them: the
// blanks before a text go (the reader skips them), line ends inside it are
// escaped, so each text stays on its own line and a second save of what was
// read writes the same lines.
TEST(PropSet, TextsAreWrittenAsTheyReadBack)
{
    const std::string texts[] = {"  lead", "\t\ttabbed", " \r\nEND", "x\rPROPERTIES_END", "Gauges\nP acf/_m_max 9",
                                 "sim/a\r\nb", "trail  "};
    prop_set w(prop_set_write);
    std::vector<std::string> values(std::begin(texts), std::end(texts));
    for (size_t k = 0; k < values.size(); ++k) prop_set_bind_string(w, values[k], "_cgpt/" + std::to_string(k) + "/_name");
    const std::string first = lines_of(w);
    std::istringstream in(first);
    size_t count = 0;
    for (std::string line; std::getline(in, line); ++count) {
        EXPECT_EQ(line.compare(0, 2, "P "), 0) << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
    }
    EXPECT_EQ(count, values.size()) << first;

    text_reader r;
    reader_over(r, first + "PROPERTIES_END\n");
    prop_set rd(prop_set_read);
    EXPECT_EQ(prop_set_read_lines(rd, r, "PROPERTIES_END"), 1);
    std::vector<std::string> back(values.size());
    for (size_t k = 0; k < back.size(); ++k) prop_set_bind_string(rd, back[k], "_cgpt/" + std::to_string(k) + "/_name");
    EXPECT_EQ(back[0], "lead");
    EXPECT_EQ(back[1], "tabbed");
    EXPECT_EQ(back[2], "\r\nEND");
    EXPECT_EQ(back[3], "x\rPROPERTIES_END");
    EXPECT_EQ(back[5], "sim/a\r\nb");
    EXPECT_EQ(back[6], "trail  ");

    prop_set w2(prop_set_write);
    for (size_t k = 0; k < back.size(); ++k) prop_set_bind_string(w2, back[k], "_cgpt/" + std::to_string(k) + "/_name");
    EXPECT_EQ(lines_of(w2), first);
}

// The line ends of the program's files reach the disk as CR LF.
TEST(PropSet, WrittenThroughTheFileLayerWithCrLf)
{
    temp_folder dir;
    prop_set w(prop_set_write);
    int32_t a = 1, b = 2;
    prop_set_bind_int(w, a, "b");
    prop_set_bind_int(w, b, "a");
    {
        x_ofstream out;
        out.open(dir.path() + "p.txt", std::ios::out);
        prop_set_write_lines(w, out);
        out.close();
    }
    EXPECT_EQ(dir.read("p.txt"), "P a 2\r\nP b 1\r\n");
}

TEST(PropSet, ReadingNumbersAndTexts)
{
    // A number its field cannot keep as written (text after the digits, a
    // word, a byte beyond 0 to 255) leaves the field as it was and is
    // noted; an empty value reads as 0; character buffers are cut to
    // capacity-1.
    text_reader r;
    reader_over(r,
                "P i1   12abc\r\n"
                "P i2 x\n"
                "P i3\n"
                "P b1 256\n"
                "P b2 -1\n"
                "P f1 1.5e2junk\n"
                "P f2 0.000000000\n"
                "P s1   lead and trail  \n"
                "P c1 0123456789\n"
                "P dup first\n"
                "\n\n"
                "P dup second\n");
    prop_set s(prop_set_read);
    EXPECT_EQ(prop_set_read_lines(s, r, nullptr), 1);  // no end token: read to the end

    int32_t i1 = 9, i2 = 9, i3 = 9;
    uint8_t b1 = 9, b2 = 9;
    float f1 = 9, f2 = 9;
    std::string s1, s3 = "x", dup;
    char c1[5];
    EXPECT_EQ(prop_set_bind_int(s, i1, "i1"), 1);
    EXPECT_EQ(prop_set_bind_int(s, i2, "i2"), 1);
    EXPECT_EQ(prop_set_bind_int(s, i3, "i3"), 1);
    EXPECT_EQ(prop_set_bind_byte(s, b1, "b1"), 1);
    EXPECT_EQ(prop_set_bind_byte(s, b2, "b2"), 1);
    EXPECT_EQ(prop_set_bind_float(s, f1, "f1"), 1);
    EXPECT_EQ(prop_set_bind_float(s, f2, "f2"), 1);
    EXPECT_EQ(prop_set_bind_string(s, s1, "s1"), 1);
    EXPECT_EQ(prop_set_bind_string(s, s3, "i3"), 1);
    EXPECT_EQ(prop_set_bind_chars(s, c1, 5, "c1"), 1);
    EXPECT_EQ(prop_set_bind_string(s, dup, "dup"), 1);
    EXPECT_EQ(prop_set_bind_int(s, i1, "missing"), 0);
    EXPECT_EQ(i1, 9);
    EXPECT_EQ(i2, 9);
    EXPECT_EQ(i3, 9);  // a number left out is no number
    EXPECT_EQ(b1, 9);
    EXPECT_EQ(b2, 9);
    EXPECT_EQ(f1, 9.0f);
    EXPECT_EQ(f2, 0.0f);
    std::string faults;
    for (const prop_value_fault& f : s.value_faults) faults += f.key + "=" + f.stated + " ";
    EXPECT_EQ(faults, "i1=12abc i2=x i3= b1=256 b2=-1 f1=1.5e2junk ");
    EXPECT_EQ(s1, "lead and trail  ");
    EXPECT_EQ(s3, "");
    EXPECT_STREQ(c1, "0123");
    EXPECT_EQ(dup, "second");
}

// How a property line splits into key and value: the key ends at a blank
// or a line end, the value runs to the line end (a NUL, CR or LF) with its
// inner blanks and escaped line breaks, and line ends and blanks after it
// are skipped up to the next line.
TEST(PropSet, LinesSplitIntoKeyAndValue)
{
    struct {
        std::string bytes;
        const char* key;
        const char* value;
    } cases[] = {
        {"P k v\n", "k", "v"},
        {"P\tk\t \tv w\tx\r\n", "k", "v w\tx"},
        {"P  k  v  \r", "k", "v  "},
        {"P k a\\nb\\rc\\xd\n", "k", "a\nb\rc\\xd"},
        {"P k\n", "k", ""},
        {"P k\tv", "k", "v"},
        {std::string("P k a\0\n", 8), "k", "a"},
        {"P k\xC3\xA9 \xE2\x80\x94 z\n", "k\xC3\xA9", "\xE2\x80\x94 z"},
    };
    for (const auto& c : cases) {
        text_reader r;
        reader_over(r, c.bytes + "\r\n \t\nP next 1\n");
        prop_set s(prop_set_read);
        EXPECT_EQ(prop_set_read_lines(s, r, nullptr), 1) << c.bytes;
        std::string value = "unset", next;
        EXPECT_EQ(prop_set_bind_string(s, value, "%s", c.key), 1) << c.bytes;
        EXPECT_EQ(value, c.value) << c.bytes;
        EXPECT_EQ(prop_set_bind_string(s, next, "next"), 1) << c.bytes;
        EXPECT_EQ(next, "1") << c.bytes;
    }
}

TEST(PropSet, ReadLinesStopsAtTheEndTokenOrAStrayLine)
{
    struct {
        const char* bytes;
        int result;
        const char* rest;     // where the cursor is left
        bool has_a;           // the line "P a 1" was loaded
    } cases[] = {
        {"P a 1\nPROPERTIES_END\n\n  PANEL_2D_BEGIN\n", 1, "PANEL_2D_BEGIN\n", true},
        {"P a 1\n  PROPERTIES_END  trailing\r\nX", 1, "X", true},
        {"P a 1\nPROPERTIES_END", 1, "", true},
        {"P a 1\nPROPERTIES_ENDX\nP b 2\n", 0, "PROPERTIES_ENDX\nP b 2\n", true},
        {"  stray line\nP a 1\n", 0, "stray line\nP a 1\n", false},
        {"Pa 1\n", 0, "Pa 1\n", false},
        {"P a 1\nPROPERTIES_EN", 0, "PROPERTIES_EN", true},
        // Data that ends before the end token was cut short: what came
        // before is loaded, and the caller is told.
        {"", prop_lines_cut, "", false},
        {"P a 1\n   ", prop_lines_cut, "", true},
        {"P a 1\r\nP c 2", prop_lines_cut, "", true},
    };
    for (const auto& c : cases) {
        text_reader r;
        reader_over(r, c.bytes);
        prop_set s(prop_set_read);
        EXPECT_EQ(prop_set_read_lines(s, r, "PROPERTIES_END"), c.result) << c.bytes;
        EXPECT_EQ(rest_of(r), c.rest) << c.bytes;
        EXPECT_EQ(s.entries.count("a") == 1, c.has_a) << c.bytes;
        EXPECT_EQ(s.entries.count("b"), 0u) << c.bytes;
    }
    // Without an end token the end of the data is the end of the lines.
    for (const char* token : {static_cast<const char*>(nullptr), ""}) {
        text_reader r;
        reader_over(r, "P a 1\n");
        prop_set s(prop_set_read);
        EXPECT_EQ(prop_set_read_lines(s, r, token), 1);
    }
}

// The table lists its keys as a std::map would: byte order (unsigned), a key
// that is a prefix of another first, the newest value of a key stored twice.
// Random keys made of few letters, so that they share long prefixes, end
// inside and across eight-byte steps and repeat; some tables are large
// enough to be partitioned, some small enough to go to the comparison sort.
TEST(PropSet, TableOrderIsTheMapOrder)
{
    uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const char letters[] = {'/', '0', '1', '9', '_', 'a', 'b', '\x7f', '\x80', '\xff'};
    for (int round = 0; round < 40; ++round) {
        const int count = round % 4 == 0 ? 1 + static_cast<int>(next() % 12) : 200 + static_cast<int>(next() % 3000);
        const std::string stem = round % 2 ? "_part/12/_geo_xyz/" : "";
        prop_table table;
        std::map<std::string, std::string> want;
        std::vector<std::string> stored;
        for (int i = 0; i < count; ++i) {
            std::string key;
            if (!stored.empty() && next() % 8 == 0) {
                key = stored[next() % stored.size()];  // again, or longer
                if (next() % 2) key += letters[next() % sizeof letters];
            } else {
                key = stem;
                const int length = static_cast<int>(next() % 26);
                for (int k = 0; k < length; ++k) key += letters[next() % (k < 6 ? 3 : sizeof letters)];
            }
            const std::string value = std::to_string(i);
            table.set(key, value);
            want[key] = value;
            stored.push_back(key);
        }
        std::vector<std::pair<std::string, std::string>> got;
        for (const prop_table::entry e : table) got.emplace_back(std::string(e.first), std::string(e.second));
        const std::vector<std::pair<std::string, std::string>> listed(want.begin(), want.end());
        ASSERT_EQ(got, listed) << round;
        EXPECT_EQ(table.size(), want.size());
        for (const auto& w : want) {
            size_t n = 0;
            const char* v = table.find(w.first, &n);
            ASSERT_TRUE(v != nullptr) << w.first;
            EXPECT_EQ(std::string(v, n), w.second);
        }
    }
}

namespace {
// Stores the keys in sequence (values: their place) and compares the listing
// with a std::map of the same.
void expect_map_order(const std::vector<std::string>& keys, const char* what)
{
    prop_table table;
    std::map<std::string, std::string> want;
    for (size_t i = 0; i < keys.size(); ++i) {
        table.set(keys[i], std::to_string(i));
        want[keys[i]] = std::to_string(i);
    }
    std::vector<std::pair<std::string, std::string>> got;
    for (const prop_table::entry e : table) got.emplace_back(std::string(e.first), std::string(e.second));
    const std::vector<std::pair<std::string, std::string>> listed(want.begin(), want.end());
    EXPECT_EQ(got, listed) << what;
}
}  // namespace

// A large table is listed in the order kept from the last one when its keys
// are the same in the same sequence.  Tables that differ from it in one byte,
// in where two keys divide the same bytes, or in a key stored twice, are
// listed in their own order.
TEST(PropSet, LargeTablesListedAgainKeepTheMapOrder)
{
    std::vector<std::string> keys;  // enough to be kept
    for (int p = 0; p < 8; ++p)
        for (int s = 0; s < 12; ++s)
            for (int q = 0; q < 12; ++q)
                keys.push_back("_part/" + std::to_string(p) + "/_geo_xyz/" + std::to_string(s) + "," + std::to_string(q));
    // Two keys whose bytes, NUL included, can be divided the other way.
    keys.push_back(std::string("b\0a", 3));
    keys.push_back("c");
    expect_map_order(keys, "first listing");
    expect_map_order(keys, "the same keys again");

    std::vector<std::string> changed = keys;
    changed[5][6] = '9';  // "_part/9/...": same length, another place in the order
    expect_map_order(changed, "one byte changed");
    expect_map_order(keys, "back to the first keys");

    std::vector<std::string> divided = keys;
    divided[divided.size() - 2] = "b";
    divided.back() = std::string("a\0c", 3);
    expect_map_order(divided, "the same bytes divided otherwise");

    std::vector<std::string> twice = keys;
    twice[7] = twice[300];
    expect_map_order(twice, "a key stored twice");
    expect_map_order(keys, "the first keys once more");
}

// Look-ups in a table stored in rising key order (as a file of this program
// is read) against a std::map: every stored key in random order, keys next
// to them that are not stored, prefixes with and without keys under them;
// then a key out of order is added and every answer must still hold.
TEST(PropSet, LookupsInARisingTableAreTheMapsAnswers)
{
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const char letters[] = {'/', '0', '1', '9', '_', 'a', '\x80'};
    for (int round = 0; round < 12; ++round) {
        std::map<std::string, std::string> want;
        const int count = round < 3 ? static_cast<int>(round * 3) : 500 + static_cast<int>(next() % 4000);
        while (static_cast<int>(want.size()) < count) {
            std::string key = round % 2 ? "_part/7/" : "";
            const int length = 1 + static_cast<int>(next() % 14);
            for (int k = 0; k < length; ++k) key += letters[next() % sizeof letters];
            want[key] = std::to_string(want.size());
        }
        prop_table table;
        for (const auto& w : want) table.set(w.first, w.second);
        std::vector<std::string> probes;
        for (const auto& w : want) {
            probes.push_back(w.first);
            probes.push_back(w.first + "0");
            probes.push_back(w.first + "/");
            probes.push_back(w.first.substr(0, w.first.size() - 1));
            const size_t slash = w.first.rfind('/');
            if (slash != std::string::npos) probes.push_back(w.first.substr(0, slash + 1));
        }
        for (const char* p : {"", "\xff", "_part/6/", "_part/7/", "_part/8/", "/"}) probes.push_back(p);
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = probes.size(); i > 1; --i) std::swap(probes[i - 1], probes[next() % i]);
            for (const std::string& p : probes) {
                size_t n = 0;
                const char* v = table.find(p, &n);
                const auto it = want.find(p);
                ASSERT_EQ(v != nullptr, it != want.end()) << round << " " << p;
                if (v) {
                    EXPECT_EQ(std::string(v, n), it->second);
                }
                if (!p.empty() && p.back() == '/') {
                    const auto under = want.lower_bound(p);
                    const bool any = under != want.end() && under->first.compare(0, p.size(), p) == 0;
                    // "true" may be said wrongly only by the hashed form, never "false".
                    if (pass == 0 || any) {
                        EXPECT_EQ(table.has_keys_under(p), any) << round << " " << p;
                    }
                }
            }
            EXPECT_EQ(table.size(), want.size());
            // Out of order from now on.
            table.set(" first", "x");
            want[" first"] = "x";
            probes.push_back(" first");
        }
    }
}

TEST(PropSet, ValueWithAMillionLineBreaksRoundTrips)
{
    std::string text;
    for (int i = 0; i < 1000000; ++i) text += i % 4 ? "\n" : "b\r";
    prop_set w(prop_set_write);
    EXPECT_EQ(prop_set_bind_string(w, text, "_descrip"), 1);
    const std::string lines = lines_of(w);
    EXPECT_EQ(lines.find_first_of("\r\n"), lines.size() - 1);  // one line, escapes only
    text_reader r;
    reader_over(r, lines + "PROPERTIES_END\n");
    prop_set rd(prop_set_read);
    EXPECT_EQ(prop_set_read_lines(rd, r, "PROPERTIES_END"), 1);
    std::string back;
    EXPECT_EQ(prop_set_bind_string(rd, back, "_descrip"), 1);
    EXPECT_TRUE(back == text);
}

// Every kind of number the aircraft file binds, with each form its field
// cannot keep as written: such a value leaves the field as it was, gives 1
// (the key was there) and is noted with its kind; a number the field keeps
// is read, whatever its form (an exponent reads exactly in a float), and
// noted nowhere.  A number left out (an empty value) is no number.
TEST(PropSet, NumbersTheirFieldCannotKeepLeaveItAndAreNoted)
{
    enum kind { f32, i32, u8 };
    struct row {
        kind k;
        const char* text;
        int fault;      // -1: kept, else the prop_value_fault_kind
        double value;   // the field's value after the bind
    };
    const int kept = -1;
    const row rows[] = {
        {f32, "1.5", kept, 1.5},
        {f32, "-0.25  ", kept, -0.25},  // blanks after a value, as a hand edit leaves them
        {f32, "1e3", kept, 1000},
        {f32, "3.4e38", kept, double(3.4e38f)},
        {f32, "", prop_value_not_a_number, 7},  // a number left out
        {f32, "+5", kept, 5},
        {f32, "5e0", kept, 5},
        {f32, "0x10", prop_value_not_a_number, 7},  // no hexadecimal, as no other field takes it
        {f32, "1.2.3", prop_value_not_a_number, 7},
        {f32, "nan", prop_value_not_finite, 7},
        {f32, "-nan", prop_value_not_finite, 7},
        {f32, "inf", prop_value_not_finite, 7},
        {f32, "-infinity", prop_value_not_finite, 7},
        {f32, "1e39", prop_value_out_of_range, 7},
        {f32, "-1e300", prop_value_out_of_range, 7},
        {f32, "1e400", prop_value_out_of_range, 7},
        {f32, "12abc", prop_value_not_a_number, 7},
        {f32, "abc", prop_value_not_a_number, 7},
        {f32, "1,5", prop_value_not_a_number, 7},  // a comma locale's decimal point
        {i32, "12", kept, 12},
        {i32, "-2147483648", kept, -2147483648.0},
        {i32, "+3 ", kept, 3},
        {i32, "", prop_value_not_whole, 7},
        {i32, "5 ", kept, 5},
        {i32, "1e39", prop_value_not_whole, 7},
        {i32, "2147483648", prop_value_out_of_range, 7},
        {i32, "-99999999999999999999999", prop_value_out_of_range, 7},
        {i32, "nan", prop_value_not_finite, 7},
        {i32, "inf", prop_value_not_finite, 7},
        {i32, "1e3", prop_value_not_whole, 7},
        {i32, "2.5", prop_value_not_whole, 7},
        {i32, "2.0", prop_value_not_whole, 7},
        {i32, "12abc", prop_value_not_whole, 7},
        {i32, "0x10", prop_value_not_whole, 7},
        {u8, "255", kept, 255},
        {u8, "0", kept, 0},
        {u8, "256", prop_value_out_of_range, 7},
        {u8, "-1", prop_value_out_of_range, 7},
        {u8, "nan", prop_value_not_finite, 7},
        {u8, "1.5", prop_value_not_whole, 7},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string("\"") + r.text + "\" in a " + (r.k == f32 ? "float" : r.k == i32 ? "int" : "byte"));
        text_reader reader;
        reader_over(reader, std::string("P acf/v ") + r.text + "\n");
        prop_set s(prop_set_read);
        prop_set_read_lines(s, reader, nullptr);
        prop_set_push(s, "acf");
        float f = 7;
        int32_t i = 7;
        uint8_t b = 7;
        double value = 0;
        switch (r.k) {
        case f32: EXPECT_EQ(prop_set_bind_float(s, f, "v"), 1); value = f; break;
        case i32: EXPECT_EQ(prop_set_bind_int(s, i, "v"), 1); value = i; break;
        case u8: EXPECT_EQ(prop_set_bind_byte(s, b, "v"), 1); value = b; break;
        }
        EXPECT_EQ(value, r.value);
        if (r.fault == kept) {
            EXPECT_TRUE(s.value_faults.empty());
        } else {
            ASSERT_EQ(s.value_faults.size(), 1u);
            EXPECT_EQ(s.value_faults[0].kind, r.fault);
            EXPECT_EQ(s.value_faults[0].key, "acf/v");
            EXPECT_EQ(s.value_faults[0].stated, r.text);
        }
    }
}

// A float that is no finite number, which the reader would refuse, is
// written as the nearest number it keeps (the largest float for an
// infinity, 0 for no number), and the log names it; the extremes of a
// float are written as they are.  What is written reads back without a
// fault, and writes the same text again.
TEST(PropSet, EveryFloatIsWrittenAsTextTheReaderKeeps)
{
    const float most = std::numeric_limits<float>::max();
    const struct {
        float value;
        float read_back;
        bool logged;
    } rows[] = {
        {std::numeric_limits<float>::infinity(), most, true},
        {-std::numeric_limits<float>::infinity(), -most, true},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, true},
        {most, most, false},
        {-most, -most, false},
        {3.4e38f, 3.4e38f, false},
        {1e-38f, 0.0f, false},  // below the nine decimals written
        {std::numeric_limits<float>::denorm_min(), 0.0f, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(prop_set_float_text(r.value));
        log_capture log;
        float f = r.value;
        prop_set w(prop_set_write);
        w.to_file = true;
        prop_set_bind_float(w, f, "acf/v");
        const std::string lines = lines_of(w);
        EXPECT_EQ(lines.find("inf"), std::string::npos) << lines;
        EXPECT_EQ(lines.find("nan"), std::string::npos) << lines;
        EXPECT_EQ(log.text().find("WARNING: acf/v is ") != std::string::npos, r.logged) << log.text();
        text_reader reader;
        reader_over(reader, lines);
        prop_set rd(prop_set_read);
        prop_set_read_lines(rd, reader, nullptr);
        float back = 7;
        EXPECT_EQ(prop_set_bind_float(rd, back, "acf/v"), 1);
        EXPECT_TRUE(rd.value_faults.empty());
        EXPECT_EQ(back, r.read_back);
        // Saved again, the value writes the same text from then on.
        prop_set again(prop_set_write);
        again.to_file = true;
        prop_set_bind_float(again, back, "acf/v");
        const std::string second = lines_of(again);
        text_reader reader2;
        reader_over(reader2, second);
        prop_set rd2(prop_set_read);
        prop_set_read_lines(rd2, reader2, nullptr);
        float back2 = 7;
        prop_set_bind_float(rd2, back2, "acf/v");
        EXPECT_TRUE(rd2.value_faults.empty());
        prop_set third(prop_set_write);
        third.to_file = true;
        prop_set_bind_float(third, back2, "acf/v");
        EXPECT_EQ(lines_of(third), second);
    }
}
