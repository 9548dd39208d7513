#include <gtest/gtest.h>

#include <filesystem>

#include <cstdlib>

#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/localisation.h"
#include "base/log.h"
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

// A root folder of its own, the log written to a file there, no options.
class LanguageFiles : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        cmdline_map.clear();
        localisation_reset_for_tests();
    }
    void TearDown() override
    {
        localisation_reset_for_tests();
        root_folder_test::TearDown();
        cmdline_map.clear();
    }
    // A translation file: the header, then the given lines, CR LF each.
    void write_translation(const std::string& name, const std::vector<std::string>& lines)
    {
        std::string text = "I\r\n900 version\r\nTRANSLATION\r\n";
        for (auto& l : lines) text += l + "\r\n";
        dir.write("Resources/text/" + name, text);
    }
};

TEST_F(LanguageFiles, EachFaultyLineIsReportedAndTheFirstOfTwoWins)
{
    write_translation("German.txt", {
        "STRING No splitter here",
        "STRING Nothing right====",
        "STRING Light %1:number%====Licht %2:nummer%",
        "STRING Bad \xC3(====Schlecht \xC3(",
        "STRING Weight|lb{The empty weight====Gewicht|lb",
        "STRING  Indented==== ",
        "STRING  Indented====Eingerueckt",
        "STRING Trailing ====Nachgestellt",
        "STRING Yes====Ja",
        "STRING Yes====Jawohl",
        "GENITIVE Yes====Jas",
        "STRINGS not an entry====x",
        "GENITIVEX not an entry====x",
        "# a comment",
        "STRING\tTabbed====Mit Tab",
        "STRING a====b====c",
        "  STRING Engine\\nstart====Motor\\nstart",
    });
    load_language(2);
    const std::string expected =
        " ==== CHANGING LANGUAGE TO: Deutsch. ====\n"
        "ERROR: language file line 'No splitter here' missing ==== splitter.\n"
        "ERROR: language file line 'Nothing right====' missing right side translation.\n"
        "ERROR: language file line 'Light %1:number%====Licht %2:nummer%' has incorrect translated parameters.\n"
        "ERROR: language file line 'Bad \xC3(====Schlecht \xC3(' contains invalid UTF8 characters.\n"
        "ERROR: language file line 'Weight|lb{The empty weight====Gewicht|lb' does not have its help tips correctly "
        "formatted.\n"
        "ERROR: language file line ' Indented==== ' does not have the same trailing spaces.\n"
        "ERROR: language file line ' Indented====Eingerueckt' does not have the same leading spaces.\n"
        "ERROR: language file line ' Indented====Eingerueckt' is a second translation of  Indented==== \n"
        "ERROR: language file line 'Trailing ====Nachgestellt' does not have the same trailing spaces.\n"
        "ERROR: language file line 'Yes====Jawohl' is a second translation of Yes====Ja\n";
    EXPECT_EQ(log_text(), expected);
    EXPECT_EQ(translation_loaded, 1);
    EXPECT_EQ(language_plural_kind, 1);
    // Faulty entries are stored all the same; the first of two stays.
    EXPECT_EQ(translate("Light %1:number%"), "Licht %2:nummer%");
    EXPECT_EQ(translate(" Indented"), " ");
    EXPECT_EQ(translate("Yes"), "Ja");
    EXPECT_EQ(translate("Yes", 1), "Jas");
    EXPECT_EQ(translate("Tabbed"), "Mit Tab");
    EXPECT_EQ(translate("a"), "b====c");
    EXPECT_EQ(translate("Engine\nstart"), "Motor\nstart");
    EXPECT_EQ(translate("STRINGS not an entry"), "STRINGS not an entry");
    EXPECT_EQ(translate("Unknown text"), "Unknown text");

    unload_language();
    EXPECT_EQ(translate("Yes"), "Yes");
    EXPECT_EQ(language_plural_kind, 1);
}

TEST_F(LanguageFiles, MissingOrDamagedFileLeavesEnglish)
{
    load_language(1);
    dir.write("Resources/text/Italian.txt", "I\r\n800 version\r\nTRANSLATION\r\nSTRING Yes====Si\r\n");
    load_language(4);
    write_translation("Spanish.txt", {"STRING Yes====Si"});
    dir.write("Resources/text/Portuguese.txt", "I\r\n900 version\r\nLANG\r\nSTRING Yes====Sim\r\n");
    load_language(6);
    EXPECT_EQ(log_text(),
              " ==== CHANGING LANGUAGE TO: Fran\xC3\xA7" "ais. ====\n"
              "Could not find translation file: Resources/text/French.txt; using English.\n"
              " ==== CHANGING LANGUAGE TO: Italiano. ====\n"
              "Translation file Resources/text/Italian.txt is not version 900 or has a bad header.\n"
              " ==== CHANGING LANGUAGE TO: Portugu\xC3\xAAs. ====\n"
              "Translation file Resources/text/Portuguese.txt is not version 900 or has a bad header.\n");
    EXPECT_EQ(translation_loaded, 0);
    EXPECT_EQ(translate("Yes"), "Yes");
}

TEST_F(LanguageFiles, GenitiveWithoutPluralIsWarnedForRussian)
{
    write_translation("Russian.txt", {"STRING One====Odin", "GENITIVE One====Odnogo", "GENITIVE Two====Dvuh"});
    load_language(3);
    EXPECT_EQ(language_plural_kind, 2);
    std::string log = log_text();
    EXPECT_EQ(log.find("One===="), std::string::npos) << log;
    EXPECT_NE(log.find("WARNING: language file line Two====Dvuh is provided in genitive but not plural case.\n"),
              std::string::npos)
        << log;
}

TEST_F(LanguageFiles, MissesAreWrittenOncePerRun)
{
    write_translation("German.txt", {"STRING Yes====Ja"});
    translate("Before loading");  // English: nothing is ever written
    dump_untranslated = 1;
    translate("Still English");
    EXPECT_FALSE(plat::file_exists(dir.path() + "Untranslated Strings.txt"));

    dir.write("Untranslated Strings.txt", "old content\n");
    dump_untranslated = 0;
    cmdline_map["--missing_strings"] = "";
    load_language(2);
    EXPECT_EQ(dump_untranslated, 1);
    EXPECT_EQ(translate("Yes"), "Ja");
    EXPECT_EQ(translate("Open"), "Open");
    EXPECT_EQ(translate("Open"), "Open");
    EXPECT_EQ(translate("Two\r\nlines", 1), "Two\r\nlines");
    EXPECT_EQ(dir.read("Untranslated Strings.txt"),
              "STRING Open====Open\r\nSTRING Two\\r\\nlines====Two\\r\\nlines\r\n");
}

TEST_F(LanguageFiles, LanguageListAndStartLanguage)
{
    struct row {
        const char* list;        // lines after the header; nullptr: no file
        const char* lang_option; // nullptr: no --lang
        const char* system;      // LANG of the environment
        std::vector<int> available;
        int picked;
    } rows[] = {
        {"LANG en\r\nLANG de\r\nLANG fr\r\n", "de", "fr_FR.UTF-8", {0, 2, 1}, 2},
        {"LANG en\r\nLANG de\r\nLANG fr\r\n", "xx", "fr_FR.UTF-8", {0, 2, 1}, 1},
        {"LANG en\r\nLANG de\r\nLANG fr\r\n", nullptr, "de_AT", {0, 2, 1}, 2},
        {"LANG en\r\nLANG de\r\n", nullptr, "ja_JP.UTF-8", {0, 2}, -1},
        {"LANG en\r\nLANG de\r\n", nullptr, "C.UTF-8", {0, 2}, -1},
        // Only one language: chosen whatever --lang says.
        {"LANG fr\r\n", "de", "de_DE", {1}, 1},
        // Codes must match exactly; blanks before the code do not count, after it they do.
        {"  LANG\t de\r\nLANG it \r\nLANGX es\r\nLANG EN\r\n\r\nLANG es\n", "es", "", {2, 5}, 5},
        // A code named twice is listed twice.
        {"LANG pt\r\nLANG pt\r\n", nullptr, "pt_BR", {6, 6}, 6},
        // No known code, a missing file: all eight.
        {"LANG xx\r\n", "ru", "", {0, 1, 2, 3, 4, 5, 6, 7}, 3},
        {nullptr, nullptr, "", {0, 1, 2, 3, 4, 5, 6, 7}, -1},
    };
    std::string saved_lang = getenv("LANG") ? getenv("LANG") : "";
    std::string saved_all = getenv("LC_ALL") ? getenv("LC_ALL") : "";
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANGUAGE");
    for (auto& r : rows) {
        localisation_reset_for_tests();
        plat::remove_file(dir.path() + "Resources/text/lang.txt");
        if (r.list) dir.write("Resources/text/lang.txt", std::string("I\r\n900 version\r\nLANG\r\n") + r.list);
        cmdline_map.clear();
        if (r.lang_option) cmdline_map["--lang"] = r.lang_option;
        setenv("LANG", r.system, 1);
        EXPECT_EQ(read_lang_list(), r.available) << (r.list ? r.list : "no file");
        EXPECT_EQ(pick_language(), r.picked) << (r.list ? r.list : "no file") << " / " << r.system;
    }
    // Read once per run: a changed file is not read again.
    dir.write("Resources/text/lang.txt", "I\r\n900 version\r\nLANG\r\nLANG ja\r\n");
    EXPECT_EQ(read_lang_list(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // A wrong type word is a damaged list.
    localisation_reset_for_tests();
    dir.write("Resources/text/lang.txt", "I\r\n900 version\r\nLANGS\r\nLANG ja\r\n");
    EXPECT_EQ(read_lang_list().size(), 8u);

    setenv("LANG", saved_lang.c_str(), 1);
    if (!saved_all.empty()) setenv("LC_ALL", saved_all.c_str(), 1);
}

// Only languages whose menus are installed are offered.  A list that names
// none of them gives way to the installed ones, English first, and the
// log names each listed language that is missing and why; the start then
// picks the one offered.
TEST_F(LanguageFiles, AListOfLanguagesNotInstalledGivesWayToTheInstalledOnes)
{
    struct row {
        const char* list;  // lines after the header
        std::vector<int> installed;
        std::vector<int> offered;
        std::vector<const char*> logged;
        const char* damaged = nullptr;  // the folder of a menu file with the text below
        const char* damaged_text = "I\r\n2 version\r\n";  // another header
    } rows[] = {
        {"LANG de\r\n",
         {0},
         {0},
         {"Deutsch is listed but not installed: Resources/menus/German/Frambeck.txt is missing",
          "No language of the list is installed; offering the installed ones, first English."}},
        {"LANG de\r\nLANG ja\r\n", {0, 1}, {0, 1}, {"Deutsch is listed", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E is listed"}},
        {"LANG de\r\n", {1}, {1}, {"first Fran\xC3\xA7" "ais."}},
        {"LANG de\r\nLANG fr\r\n", {0, 1}, {1}, {"Deutsch is listed"}},
        {"LANG en\r\n", {0}, {0}, {}},
        // A menu file that is not one (another header) does not install its language.
        {"LANG de\r\nLANG fr\r\n",
         {0, 2},
         {0},
         {"Deutsch is listed but not installed: Resources/menus/German/Frambeck.txt is missing or not a menu file."},
         "German"},
        // A menu file of no menus does not install its language: cut
        // after its header, or damaged text after it.
        {"LANG de\r\nLANG fr\r\n",
         {0, 2},
         {0},
         {"Deutsch is listed but not installed: Resources/menus/German/Frambeck.txt holds no menus."},
         "German",
         "I\r\n1 version\r\n"},
        {"LANG de\r\nLANG fr\r\n",
         {0, 2},
         {0},
         {"Deutsch is listed but not installed: Resources/menus/German/Frambeck.txt holds no menus."},
         "German",
         "I\r\n1 version\r\n\x89\xfe\x01 j\xc3(\r\n\x7f\x7f\x7f\r\n;;\r\n"},
        {"LANG en\r\nLANG de\r\n",
         {0, 2},
         {2},
         {"English is listed but not installed: Resources/menus/English/Frambeck.txt holds no menus."},
         "English",
         "I\r\n1 version\r\n\r\n"},
        // Items of numbers that run no command of the program, or damaged
        // bytes whose lines begin with digits: as good as no menus.
        {"LANG en\r\nLANG de\r\n",
         {0, 2},
         {2},
         {"English is listed but not installed: Resources/menus/English/Frambeck.txt holds no menus."},
         "English",
         "I\r\n1 version\r\n0 File\r\n9001 Fly Now\r\n9002 Land\r\n-\r\n"},
        {"LANG de\r\nLANG fr\r\n",
         {0, 2},
         {0},
         {"Deutsch is listed but not installed: Resources/menus/German/Frambeck.txt holds no menus."},
         "German",
         "I\r\n1 version\r\n7 \x89\xfe\r\n42\x01\xc3(\r\n1999 \x7f\x7f\r\n"},
        // Nothing installed: the list as read; loading the menus tells.
        {"LANG de\r\n", {}, {2}, {"Deutsch is listed"}},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(r.list);
        localisation_reset_for_tests();
        std::filesystem::remove_all(dir.path() + "Resources/menus");
        for (int n : r.installed)
            dir.write(language_menu_path(n), r.damaged && lang_folder(n) == std::string(r.damaged) + "/"
                                                 ? r.damaged_text
                                                 : "I\r\n1 version\r\n0 File\r\n301 Open...\r\n-\r\n");
        dir.write("Resources/text/lang.txt", std::string("I\r\n900 version\r\nLANG\r\n") + r.list);
        const size_t before = log_text().size();
        EXPECT_EQ(read_lang_list(), r.offered);
        if (r.offered.size() == 1) {
            EXPECT_EQ(pick_language(), r.offered[0]);
        }
        const std::string logged = log_text().substr(before);
        for (const char* l : r.logged) EXPECT_NE(logged.find(l), std::string::npos) << l << "\n" << logged;
        if (r.logged.empty()) {
            EXPECT_EQ(logged, "");
        }
    }
    std::filesystem::remove_all(dir.path() + "Resources/menus");
}

TEST_F(LanguageFiles, ShippedFilesLoadCleanly)
{
    root_folder = std::string(FRAMBECK_ROOT_DIR) + "/";
    cmdline_map["--lang"] = "de";
    EXPECT_EQ(read_lang_list(), (std::vector<int>{0}));
    EXPECT_EQ(pick_language(), 0);  // English only: no chooser, whatever --lang says
    load_language(2);
    EXPECT_EQ(log_text(), " ==== CHANGING LANGUAGE TO: Deutsch. ====\n");
    EXPECT_EQ(translate("Open"), "\xC3\x96" "ffnen");
    EXPECT_EQ(fill_params1(translate("Light %1:number%"), "3"), "Licht 3");
    EXPECT_EQ(translate("Light", 1), "Lichts");
}
