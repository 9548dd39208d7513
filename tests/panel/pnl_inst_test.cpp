/*
 * Checks the instrument record and the helpers around it with plain values: the fresh record, the
 * type tables, moving an index between a name and its own field, the split of slots between two
 * panels, and the panel's string functions. Most tests build their own records or strings and can
 * run in any order. The slot test works on the global acf_slots, so it swaps the contents out
 * first and back at the end. The replacement and escape tests use hand-written rows and also
 * compare every short text over a small alphabet with replaced_in_place, a simple reference loop.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "acf/acf_struct.h"
#include "base/panel_strings.h"
#include "panel/pnl_inst.h"

TEST(PnlInst, InitGivesTheFreshRecord)
{
    pnl_inst r;
    // The fill must stop at comment: it and tooltip are std::string objects, and overwriting their
    // bytes would break them. A field that pnl_inst_init forgets keeps the 0x5a bytes and fails
    // below.
    std::memset(static_cast<void*>(&r), 0x5a, offsetof(pnl_inst, comment));  // dirty every plain field
    r.comment = "old";
    r.tooltip = "old";
    pnl_inst_init(r);
    EXPECT_EQ(r.type, -1);
    EXPECT_EQ(r.click_radius, 10.0f);
    EXPECT_EQ(r.digits, 3);
    EXPECT_EQ(r.step1, 1.0f);
    EXPECT_EQ(r.step2, 1.0f);
    EXPECT_EQ(r.size, 1.0f);
    // -1 stands for a name without an index, since 0 is a real one.
    for (int32_t index : {r.dataref_index, r.show_less_index, r.show_equal_index, r.show_greater_index})
        EXPECT_EQ(index, -1);
    for (const char* text : {r.image, r.show_less_dataref, r.show_equal_dataref, r.show_greater_dataref, r.dataref,
                             r.command, r.name})
        EXPECT_EQ(text[0], 0);
    EXPECT_TRUE(r.comment.empty());
    EXPECT_TRUE(r.tooltip.empty());
    EXPECT_EQ(r.parent, 0);
    EXPECT_EQ(r.flags, 0);
    EXPECT_EQ(r.side_flags, 0);
    EXPECT_EQ(r.key_frame_count, 0);
    // Elements far into the arrays show that the clearing goes beyond the first entry.
    EXPECT_EQ(r.key_frame_curve[9], 0.0f);
    EXPECT_EQ(r.corner_offsets[7], 0.0f);
    EXPECT_EQ(r.needle_offset_y, 0.0f);
    EXPECT_EQ(r.pos_x, 0.0f);
}

TEST(PnlInst, CopiesAreValues)
{
    pnl_inst a;
    std::strcpy(a.dataref, "sim/a");
    a.tooltip = "tip";
    pnl_inst b = a;
    // One change goes into a char array and one into a std::string, so storage shared with the
    // copy would show up in a either way.
    b.dataref[0] = 'X';
    b.tooltip += "!";
    EXPECT_STREQ(a.dataref, "sim/a");
    EXPECT_EQ(a.tooltip, "tip");
}

TEST(InstTypes, EveryNameLooksUpItsOwnType)
{
    std::set<std::string> seen;
    for (int t = 0; t < inst_type_count; ++t) {
        std::string name = inst_type_name(t);
        ASSERT_FALSE(name.empty()) << t;
        EXPECT_EQ(name.find_first_of(" \t"), std::string::npos) << name;
        EXPECT_TRUE(seen.insert(name).second) << "duplicate " << name;
        EXPECT_EQ(inst_type_from_word(name), t) << name;
    }
    // The lookup is exact: one letter more, other case or an empty word gives -1. Numbers outside
    // the table have the name "", so that name must not lead back to a type.
    EXPECT_EQ(inst_type_from_word("gen_needles"), -1);
    EXPECT_EQ(inst_type_from_word("GEN_NEEDLE"), -1);
    EXPECT_EQ(inst_type_from_word(""), -1);
}

TEST(InstTypes, NamesAtTheEdgesAndKnownRows)
{
    const std::map<int, std::string> rows = {
        {-1, ""}, {912, ""}, {100000, ""}, {0, "ins_tailnum"}, {6, "but_hsi_12"}, {7, "but_hsi_12GPS"},
        {304, "ECAM"}, {795, "gen_trigger"}, {802, "gen_needle"}, {875, "gen_rheostat_oneway"},
        {889, "ins_group"}, {893, "gen_text"}, {911, "but_hyd_pump_prop"},
    };
    for (const auto& [type, name] : rows) EXPECT_EQ(inst_type_name(type), name) << type;
}

TEST(InstTypes, DefaultPictures)
{
    const std::map<int, std::string> telling = {
        {0, "supplement/tailnum.png"},           {1, "buttons/lights/but_nav_light.png"},
        {2, "buttons/lights/but_beacon.png"},    {244, "radios/GPS FMS/Garmin_430.png"},
        {795, "generic/gen_trigger.png"},        {889, "generic/group.png"},
        {875, "generic/gen_rheostat_one_way.png"},
    };
    for (const auto& [type, path] : telling) EXPECT_EQ(inst_type_images[type], path) << type;

    // The counts add up to 912, one picture for each type. The 18 under generic are the 17 types
    // that is_generic_inst_type accepts plus the group, 889.
    const std::map<std::string, int> folder_rows = {
        {"engine", 108}, {"buttons", 105}, {"autopilot", 105}, {"standard six", 98}, {"EFIS", 81},
        {"radios", 53},  {"ECAM", 48},     {"nav displays", 45}, {"supplement", 34}, {"HUD", 33},
        {"annunciators", 32}, {"weapons", 26}, {"handles", 26}, {"rheostats", 24}, {"generic", 18},
        {"fuel", 13},    {"de-ice", 13},   {"trim", 11},      {"pressurization", 11}, {"flaps", 11},
        {"clocks", 7},   {"IOS", 6},       {"compass", 4},
    };
    std::map<std::string, int> counted;
    for (int t = 0; t < inst_type_count; ++t) {
        std::string path = inst_type_images[t];
        // Checked with ASSERT because size() - 4 is unsigned and would wrap round for a shorter
        // path.
        ASSERT_GT(path.size(), 4u);
        EXPECT_EQ(path.substr(path.size() - 4), ".png") << t;
        EXPECT_EQ(path.find('\\'), std::string::npos) << t;
        // A path without a slash would be counted under its whole text and so fail the comparison
        // with folder_rows.
        ++counted[path.substr(0, path.find('/'))];
        // Type 875 is left out because its picture is spelled one_way while its name ends in
        // oneway.
        if (is_generic_inst_type(t) && t != 875) {
            EXPECT_EQ(path, "generic/" + inst_type_name(t) + ".png") << t;
        }
    }
    EXPECT_EQ(counted, folder_rows);
}

TEST(InstTypes, GenericTypes)
{
    std::set<int> generic;
    // The range runs past both ends of the table, so numbers that are no type must be answered
    // with false.
    for (int t = -5; t < 1000; ++t)
        if (is_generic_inst_type(t)) generic.insert(t);
    const std::set<int> expected = {795, 796, 797, 798, 799, 800, 801, 802, 803, 804,
                                    875, 876, 890, 893, 895, 896, 897};
    EXPECT_EQ(generic, expected);
    for (int t : expected) EXPECT_EQ(inst_type_name(t).rfind("gen_", 0), 0u) << t;
}

TEST(InstIndices, SplitIndex)
{
    struct row {
        const char* text;
        const char* name;
        int index;
    };
    // The name ends at the first bracket and the number is read as far as it goes: "[7a]" gives 7,
    // "[ -4]" gives -4, a bracket with nothing behind it gives 0. Only a text with no bracket
    // gives -1.
    const row rows[] = {
        {"sim/cockpit/radios/nav1[3]", "sim/cockpit/radios/nav1", 3},
        {"sim/x[", "sim/x", 0},
        {"[2]", "", 2},
        {"sim/x[1][2]", "sim/x", 1},
        {"sim/x", "sim/x", -1},
        {"sim/x[ -4]", "sim/x", -4},
        {"sim/x[7a]", "sim/x", 7},
        {"", "", -1},
    };
    for (const row& r : rows) {
        char text[inst_name_len];
        std::strcpy(text, r.text);
        // No row expects 99, so an index that is never written is noticed.
        int32_t index = 99;
        inst_split_index(text, &index);
        EXPECT_STREQ(text, r.name) << r.text;
        EXPECT_EQ(index, r.index) << r.text;
    }
}

TEST(InstIndices, JoinAndSplitAllFour)
{
    pnl_inst r;
    std::strcpy(r.dataref, "a");
    std::strcpy(r.show_less_dataref, "b");
    std::strcpy(r.show_equal_dataref, "c");
    std::strcpy(r.show_greater_dataref, "d[9]");  // joined form already
    r.dataref_index = 0;
    r.show_less_index = 12;
    r.show_equal_index = -1;
    inst_join_indices(r);
    EXPECT_STREQ(r.dataref, "a[0]");
    EXPECT_STREQ(r.show_less_dataref, "b[12]");
    EXPECT_STREQ(r.show_equal_dataref, "c");
    EXPECT_STREQ(r.show_greater_dataref, "d[9]");
    // The index moves into the name instead of being copied. With the field back at -1, a second
    // join would not append it again.
    EXPECT_EQ(r.dataref_index, -1);
    EXPECT_EQ(r.show_less_index, -1);
    // The split is not an exact inverse: "d[9]" went into the join with its index already in the
    // name, and comes out as "d" with 9 in the field.
    inst_split_indices(r);
    EXPECT_STREQ(r.dataref, "a");
    EXPECT_EQ(r.dataref_index, 0);
    EXPECT_STREQ(r.show_less_dataref, "b");
    EXPECT_EQ(r.show_less_index, 12);
    EXPECT_STREQ(r.show_equal_dataref, "c");
    EXPECT_EQ(r.show_equal_index, -1);
    EXPECT_STREQ(r.show_greater_dataref, "d");
    EXPECT_EQ(r.show_greater_index, 9);
}

TEST(InstIndices, JoinNeverOverrunsTheName)
{
    pnl_inst r;
    // No terminator is written here, so the strlen checks rely on a new record being filled with
    // zeros. With it, "[3]" makes 146 + 3 + 1 = 150 bytes, while "[12]" would need 151.
    std::memset(r.dataref, 'x', 146);  // 146 characters: "[3]" fits exactly, "[12]" does not
    std::memset(r.show_less_dataref, 'y', 146);
    r.dataref_index = 3;
    r.show_less_index = 12;
    r.show_equal_index = 5;  // "" + "[5]"
    inst_join_indices(r);
    EXPECT_EQ(std::strlen(r.dataref), 149u);
    EXPECT_EQ(std::string(r.dataref + 146), "[3]");
    EXPECT_EQ(r.dataref_index, -1);
    EXPECT_EQ(std::strlen(r.show_less_dataref), 146u);  // stays apart
    // A name without room keeps its index in the field, so nothing is lost, and the names after it
    // are still joined.
    EXPECT_EQ(r.show_less_index, 12);
    EXPECT_STREQ(r.show_equal_dataref, "[5]");
    EXPECT_EQ(r.show_equal_index, -1);
}

TEST(InstInPanel, SlotsOfTheTwoPanels)
{
    struct row {
        int slot, panel, count_2d, slots;
        bool in;
    };
    // Panel 0 holds the slots below count_2d, panel 1 those from count_2d up to the slot count.
    // With 2 of 4 slots in 2D, slot 1 is in panel 0 and slot 2 in panel 1. There is no lower
    // bound, so -1 counts as panel 0.
    const row rows[] = {
        {0, 0, 0, 3, false}, {0, 1, 0, 3, true},  {2, 1, 0, 3, true},  {3, 1, 0, 3, false},
        {2, 0, 3, 3, true},  {0, 1, 3, 3, false}, {2, 1, 3, 3, false}, {1, 0, 2, 4, true},
        {2, 0, 2, 4, false}, {2, 1, 2, 4, true},  {-1, 0, 2, 4, true}, {-1, 1, 2, 4, false},
    };
    std::vector<acf_struct> saved;
    saved.swap(acf_slots);
    EXPECT_FALSE(inst_in_panel(0, 0));  // no aircraft yet
    acf_slots.resize(1);
    for (const row& r : rows) {
        // The same rows go through both forms: this one is given the counts, the one below reads
        // them from aircraft 0. EXPECT lets the test go on after a failure, so the swap back at
        // the end is reached.
        EXPECT_EQ(inst_in_panel(r.slot, r.panel, r.count_2d, r.slots), r.in)
            << r.slot << " " << r.panel << " " << r.count_2d << " " << r.slots;
        acf_slots[0].panel_insts.assign(static_cast<size_t>(r.slots), pnl_inst());
        acf_slots[0].panel_2d_count = r.count_2d;
        EXPECT_EQ(inst_in_panel(r.slot, r.panel), r.in) << r.slot << " " << r.panel << " " << r.count_2d;
    }
    acf_slots.swap(saved);
}

TEST(PanelStrings, EscapesAndReplacement)
{
    std::string t = "a\r\nb\nc\\d";
    escape_newlines(t);
    EXPECT_EQ(t, "a\\r\\nb\\nc\\d");
    unescape_newlines(t);
    EXPECT_EQ(t, "a\r\nb\nc\\d");
    // Escaping does not double a backslash, so a text that already holds backslash-n or
    // backslash-r does not survive the round trip.
    std::string typed = "C:\\new\\root";  // a typed backslash-n comes back as a line break
    unescape_newlines(typed);
    EXPECT_EQ(typed, "C:\new\root");

    std::string s = "aaa";
    string_replace_all(s, "a", "aa");  // would search forever from the insertion point
    EXPECT_EQ(s, "aaaaaa");
    s = "xyxyx";
    string_replace_all(s, "xy", "");
    EXPECT_EQ(s, "x");
    s = "abc";
    string_replace_all(s, "", "z");
    EXPECT_EQ(s, "abc");
}

namespace {
// Replacement in place, searching again from the start of each inserted text
// (behind it when it holds the searched text): what string_replace_all gives.
std::string replaced_in_place(std::string text, const std::string& find, const std::string& replacement)
{
    // An empty search text matches at every position, so the loop below would never end.
    if (find.empty()) return text;
    // With step 0 the inserted text can be part of the next match: "abbb" with "ab" to "a" shrinks
    // to "abb", "ab" and then "a". The search never goes back before the insertion, so "aab" with
    // "ab" to "b" stops at "ab".
    const size_t step = replacement.find(find) == std::string::npos ? 0 : replacement.size();
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + step))
        text.replace(at, find.size(), replacement);
    return text;
}
}  // namespace

TEST(PanelStrings, ReplacementSearchesOnFromTheInsertedText)
{
    // Matches that begin inside an inserted text and run on behind it.
    struct row {
        const char *text, *find, *replacement, *want;
    };
    const row rows[] = {
        {"abbb", "ab", "a", "a"},          {"aab", "ab", "a", "aa"},    {"xabcc", "abc", "ab", "xab"},
        {"\\\\nn", "\\n", "\\", "\\\\"}, {"aaa", "aa", "b", "ba"}, {"abab", "ab", "abab", "abababab"},
        {"\\r\\n\\r", "\\r", "\r", "\r\\n\r"}, {"no match", "zz", "y", "no match"}, {"", "a", "b", ""},
    };
    for (const row& r : rows) {
        std::string t = r.text;
        string_replace_all(t, r.find, r.replacement);
        EXPECT_EQ(t, r.want) << r.text << " / " << r.find << " / " << r.replacement;
        EXPECT_EQ(replaced_in_place(r.text, r.find, r.replacement), r.want) << r.text;
    }
    // Every short text over a small alphabet, against the search in place.
    const char* finds[] = {"a", "ab", "aa", "aba", "\\n"};
    const char* replacements[] = {"", "a", "b", "ba", "aab", "\n", "\\"};
    const char alphabet[] = {'a', 'b', '\\', 'n'};
    for (int length = 0; length <= 6; ++length) {
        int total = 1;
        for (int k = 0; k < length; ++k) total *= 4;
        for (int code = 0; code < total; ++code) {
            std::string text;
            // The base-4 digits of code pick the letters, lowest first: at length 3, code 6 has
            // the digits 2, 1, 0 and gives a backslash, b, a. Length 0 gives the empty text once.
            for (int k = 0, c = code; k < length; ++k, c /= 4) text += alphabet[c % 4];
            for (const char* f : finds)
                for (const char* r : replacements) {
                    std::string t = text;
                    string_replace_all(t, f, r);
                    ASSERT_EQ(t, replaced_in_place(text, f, r)) << text << " / " << f << " / " << r;
                }
        }
    }
}

TEST(PanelStrings, EscapesGiveTheTwoReplacementsInTurn)
{
    // Every short text of backslashes, letters and line breaks: one pass
    // gives what replacing CR, then LF (or their escapes) gives.
    const char alphabet[] = {'\\', 'r', 'n', '\r', '\n', 'x'};
    for (int length = 0; length <= 6; ++length) {
        int total = 1;
        for (int k = 0; k < length; ++k) total *= 6;
        for (int code = 0; code < total; ++code) {
            std::string text;
            for (int k = 0, c = code; k < length; ++k, c /= 6) text += alphabet[c % 6];
            // The second replacement cannot touch what the first one inserted, because backslash-r
            // holds no line feed.
            std::string escaped = text, want = replaced_in_place(replaced_in_place(text, "\r", "\\r"), "\n", "\\n");
            escape_newlines(escaped);
            ASSERT_EQ(escaped, want) << text;
            std::string unescaped = text;
            want = replaced_in_place(replaced_in_place(text, "\\r", "\r"), "\\n", "\n");
            unescape_newlines(unescaped);
            ASSERT_EQ(unescaped, want) << text;
        }
    }
}

TEST(PanelStrings, MillionEscapedLineBreaksRoundTrip)
{
    // A million line breaks of both kinds, escaped and read back whole.
    std::string text;
    // Every third round adds CR LF and the others add x and LF: 250000 * 2 + 500000 makes the
    // million.
    for (int i = 0; i < 750000; ++i) text += i % 3 ? "x\n" : "\r\n";
    std::string escaped = text;
    escape_newlines(escaped);
    size_t pairs = 0;
    for (size_t i = 0; i + 1 < escaped.size(); ++i)
        if (escaped[i] == '\\' && (escaped[i + 1] == 'n' || escaped[i + 1] == 'r')) ++pairs;
    EXPECT_EQ(pairs, 1000000u);  // one for each x, two for each CR LF
    EXPECT_EQ(escaped.find_first_of("\r\n"), std::string::npos);
    std::string back = escaped;
    unescape_newlines(back);
    EXPECT_EQ(back, text);
}

namespace {
// string_vformat takes a va_list, so a variadic function has to open one for it. The result is a
// string of its own and stays valid after va_end.
std::string vformat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = string_vformat(format, args);
    va_end(args);
    return s;
}
}  // namespace

TEST(PanelStrings, FormatsAnyLength)
{
    EXPECT_EQ(vformat("%d", 42), "42");
    EXPECT_EQ(vformat("%s", "123456789"), "123456789");
    EXPECT_EQ(vformat("%s", "1234567890"), "1234567890");
    EXPECT_EQ(vformat("%f", -0.5), "-0.500000");
    // With the brackets the result has 5002 characters, and a cut at any shorter length would fail
    // the comparison.
    std::string long_text(5000, 'q');
    EXPECT_EQ(vformat("<%s>", long_text.c_str()), "<" + long_text + ">");
}
