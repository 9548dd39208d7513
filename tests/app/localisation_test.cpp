#include <gtest/gtest.h>

#include "app/localisation.h"
#include "support/test_support.h"

TEST(FillParams, ReplacesNumberedPlaceholders)
{
    struct row {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    } rows[] = {
        {"Starter will output %1:torque% ft-lbs at %2:rpm% rpm for %3:hp% hp.",
         {"120", "2700", "180"},
         "Starter will output 120 ft-lbs at 2700 rpm for 180 hp."},
        // The "%" that follows the first placeholder stays.
        {"Starter will reach %1:N1%% N1 in approximately %2:seconds% seconds.",
         {"60", "12"},
         "Starter will reach 60% N1 in approximately 12 seconds."},
        // A placeholder numbered above the count of arguments is left alone.
        {"Light %1:number% of %3:total%", {"4", "x"}, "Light 4 of %3:total%"},
        // Arguments are never scanned themselves.
        {"%2:b% and %1:a%", {"%2:b%", "B"}, "B and %2:b%"},
        // Order of the placeholders in the text does not matter.
        {"%3:c%%2:b%%1:a%", {"a", "b", "c"}, "cba"},
        // Blanks and a sign before the number are allowed; 0 and negatives never fill.
        {"[% 1:x%][%-1:y%][%0:z%]", {"X"}, "[X][%-1:y%][%0:z%]"},
        // No colon or no closing "%": nothing to fill.
        {"100% sure %1", {"A"}, "100% sure %1"},
        {"%1:open", {"A"}, "%1:open"},
    };
    for (auto& r : rows)
        EXPECT_EQ(fill_params(r.text, static_cast<int>(r.args.size()), r.args.data()), r.expected) << r.text;

    EXPECT_EQ(fill_params1("Light %1:number%", "7"), "Light 7");
    EXPECT_EQ(fill_params2("%1:a%-%2:b%", "x", "y"), "x-y");
    EXPECT_EQ(fill_params3("Starter will output %1:torque% ft-lbs at %2:rpm% rpm for %3:hp% hp.", "1", "2", "3"),
              "Starter will output 1 ft-lbs at 2 rpm for 3 hp.");
}

TEST(FillParams, CollectsPlaceholderNumbers)
{
    struct row {
        const char* text;
        std::vector<int> expected;
    } rows[] = {
        {"Starter will output %1:torque% ft-lbs at %2:rpm% rpm for %3:hp% hp.", {1, 2, 3}},
        {"%12:big% then %2:small%", {12, 2}},  // no upper bound, text order
        {"Reach %1:N1%% N1 in %2:s% s", {1, 2}},
        {"[%0:z%][%-1:y%] %1:a%", {1}},
        {"no placeholders, 100%", {}},
    };
    for (auto& r : rows) {
        std::vector<int> got = {99};  // appends, keeps what was there
        collect_param_numbers(r.text, got);
        std::vector<int> want = {99};
        want.insert(want.end(), r.expected.begin(), r.expected.end());
        EXPECT_EQ(got, want) << r.text;
    }
}

TEST(Utf, ConvertsBothWays)
{
    struct row {
        std::string utf8;
        std::u16string utf16;
    } rows[] = {
        {"", u""},
        {"abc", u"abc"},
        {"\xC3\xA7", {0x00E7}},
        {"\xE6\x97\xA5", {0x65E5}},
        {"\xF0\x9F\x98\x80", {0xD83D, 0xDE00}},
        {"a\xF4\x8F\xBF\xBFz", {u'a', 0xDBFF, 0xDFFF, u'z'}},
        {"\xDF\xBF\xE0\xA0\x80", {0x07FF, 0x0800}},
    };
    for (auto& r : rows) {
        std::u16string wide = u"old";
        utf8_to_utf16(r.utf8, wide);
        EXPECT_EQ(wide, r.utf16) << r.utf8;
        std::string back = "old";
        utf16_to_utf8(r.utf16, back);
        EXPECT_EQ(back, r.utf8);
    }
}

TEST(Utf, DamagedInputIsConvertedNotRejected)
{
    std::u16string wide;
    // A leading run of continuation bytes gives one unit 0.
    utf8_to_utf16("\x80\x81" "a", wide);
    EXPECT_EQ(wide, (std::u16string{0, u'a'}));
    // A cut-off sequence counts its missing bytes as zero bits.
    utf8_to_utf16("\xE6\x97", wide);
    EXPECT_EQ(wide, (std::u16string{0x65C0}));
    // 0xF8..0xFF are no lead bytes.
    utf8_to_utf16("\xFF" "b", wide);
    EXPECT_EQ(wide, (std::u16string{0, u'b'}));
    // Encoded surrogates pass as single units.
    utf8_to_utf16("\xED\xA0\x80", wide);
    EXPECT_EQ(wide, (std::u16string{0xD800}));

    std::string out;
    // A high half at the end takes 0 as its low half.
    utf16_to_utf8(std::u16string{0xD83D}, out);
    EXPECT_EQ(out, "\xF0\x9F\x90\x80");  // U+1F400
    // A lone low half is a code point of its own.
    utf16_to_utf8(std::u16string{0xDE00, u'x'}, out);
    EXPECT_EQ(out, "\xED\xB8\x80x");
}

TEST(Languages, TableColumns)
{
    const char* codes[] = {"en", "fr", "de", "ru", "it", "es", "pt", "ja"};
    const int primary[] = {9, 12, 7, 25, 16, 10, 22, 17};
    const int plural[] = {1, 0, 1, 2, 1, 1, 1, 1};
    for (int i = 0; i < language_count; ++i) {
        EXPECT_STREQ(language_table[i].code, codes[i]);
        EXPECT_EQ(language_table[i].primary_language, primary[i]);
        EXPECT_EQ(language_table[i].plural_kind, plural[i]);
        EXPECT_EQ(lang_label(i)[0], '|');
    }
    EXPECT_EQ(lang_label(2), "|Deutsch");
    EXPECT_EQ(lang_label(1), "|Fran\xC3\xA7" "ais");
    EXPECT_EQ(lang_folder(6), "Portuguese/");
    EXPECT_EQ(language_table[0].translation_file, nullptr);
    EXPECT_STREQ(language_table[7].translation_file, "Resources/text/Japanese.txt");
}
