// Interface text in the current language: the language list and the
// translation files, translation of captions, numbered placeholders, the
// record of texts without a translation, and the UTF-8 / UTF-16
// conversions used at every wide-character system call.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// One row of the fixed language table, indexed by the language index that
// current_language, the "_lang" preference and the language list use.
struct language_row {
    const char* label;             // UTF-8, begins with "|" (empty left text)
    const char* folder;            // per-language folder of the menu files
    const char* translation_file;  // relative to the root folder; none for English
    const char* code;              // matched against "text/lang.txt" and "--lang"
    int primary_language;          // primary language number of the system's interface language
    int plural_kind;               // 2 asks for the genitive check
};
constexpr int language_count = 8;
extern const language_row language_table[language_count];

extern int current_language;         // -1 while none is chosen
extern int translation_loaded;       // set once a translation file was read
extern int language_plural_kind;     // of the loaded language; 1 for English
extern int dump_untranslated;        // write misses to "Untranslated Strings.txt"

// The menu file of every language, in the language's folder under
// "Resources/menus/".
constexpr const char* language_menu_file = "Frambeck.txt";
// The path of language n's menu file; whether it is there as a menu file
// (a header of version 1) (n in 0..7).
std::string language_menu_path(int n);
bool language_installed(int n);
// Why language n is not installed ("missing or not a menu file", "holds no
// menus"); empty when it is.
std::string language_not_installed_why(int n);

// A menu file after its header: menus, each a title line (a parent code,
// blanks, the title) and its item lines (a command number, blanks, the
// text) up to a line beginning "-"; an empty line ends the menus.
struct menu_file_item {
    int number;  // -1 when the line begins with no digit
    std::string text;
};
struct menu_file_menu {
    std::string code;  // the parent code as written
    std::string title;
    std::vector<menu_file_item> items;
};
// Reads the menus of the file at path, at most max_menus of them, when its
// header names one of the versions; false (nothing read) when it is missing
// or not a menu file of those versions.
bool read_menu_file(const std::string& path, std::initializer_list<int> versions, size_t max_menus,
                    std::vector<menu_file_menu>& menus);
// Whether menus give the user anything to choose: a menu with a title that
// holds an item which runs a command (a number above 0 that
// menu_command_known_hook knows, and a text that is no separator).  Items of
// numbers the program has no command for do nothing when chosen: a file of
// only those is as good as a file of no menus.
bool menu_file_has_menus(const std::vector<menu_file_menu>& menus);
// Hook set by the application at start-up (app_install_hooks): whether a
// menu item's number runs one of the program's commands.  While it is not
// set every number above 0 counts.
extern bool (*menu_command_known_hook)(int number);

// The language indices named by "Resources/text/lang.txt", read on the
// first call; all eight when the list is missing, damaged or names nothing.
// Of these only the installed ones (their menus are there); when none of
// them is, every installed language; when none at all is, the list as read.
std::vector<int> read_lang_list();
// The start language: the only listed one, else the one "--lang" names,
// else the one of the system's interface language; -1 when none fits.
int pick_language();
std::string lang_folder(int n);
std::string lang_label(int n);

// Loads the translation file of language n (1..7), reporting faulty lines
// on the log stream.  unload_language returns to English.
void load_language(int n);
void unload_language();

// The text in the current language; form 0 looks in the STRING table, form 1
// in the GENITIVE table.  Texts without a translation come back unchanged.
std::string translate(const std::string& text, int form = 0);

// Placeholders are "%N:name%"; placeholder N (1..count) becomes args[N-1].
std::string fill_params(const std::string& text, int count, const std::string* args);
std::string fill_params1(const std::string& text, const std::string& a1);
std::string fill_params2(const std::string& text, const std::string& a1, const std::string& a2);
std::string fill_params3(const std::string& text, const std::string& a1, const std::string& a2,
                         const std::string& a3);
// Appends the placeholder numbers of a text (every N above 0) to list.
void collect_param_numbers(const std::string& text, std::vector<int>& list);

// Both replace out's contents.  Nothing is validated or rejected.
void utf8_to_utf16(const std::string& text, std::u16string& out);
void utf16_to_utf8(const std::u16string& wide, std::string& out);

// Tests: forgets the language list read so far, drops the loaded
// translation, the reported misses and the stream of misses.
void localisation_reset_for_tests();
