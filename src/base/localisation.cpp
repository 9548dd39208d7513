/*
 * Chooses the interface language, loads its translations and swaps source texts for translated
 * ones. read_lang_list builds the list of languages on offer, keeping those whose menu file can be
 * read and holds a usable command, and pick_language selects from it. load_language then fills two
 * tables, plain and genitive, keyed by the source text, which translate searches; a text that is
 * not found comes back unchanged. Translated texts carry numbered placeholders that the
 * fill_params functions replace. The tables, the cached list and the log of misses are shared
 * file-level state without locking.
 */
#include "base/localisation.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <set>
#include <unordered_map>

#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/constants.h"
#include "base/file_ops.h"
#include "base/log.h"
#include "base/xmap.h"
#include "base/panel_strings.h"
#include "platform/plat.h"

// A row's index is the language number used throughout. Row 0 has no translation file, and
// load_language turns it away before reading that null. Labels begin with "|", which the log
// messages skip. The first French literal is split because a hex escape takes in every hex digit
// after it, and the "a" of "ais" is one.
const language_row language_table[language_count] = {
    {"|English", "English/", nullptr, "en", 9, 1},
    {"|Fran\xC3\xA7" "ais", "French/", "Resources/text/French.txt", "fr", 12, 0},
    {"|Deutsch", "German/", "Resources/text/German.txt", "de", 7, 1},
    {"|\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", "Russian/", "Resources/text/Russian.txt", "ru", 25,
     2},
    {"|Italiano", "Italian/", "Resources/text/Italian.txt", "it", 16, 1},
    {"|Espa\xC3\xB1ol", "Spanish/", "Resources/text/Spanish.txt", "es", 10, 1},
    {"|Portugu\xC3\xAAs", "Portuguese/", "Resources/text/Portuguese.txt", "pt", 22, 1},
    {"|\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "Japanese/", "Resources/text/Japanese.txt", "ja", 17, 1},
};

int current_language = -1;
// Set only after a translation file has been read to its end; while it is 0, translate returns its
// input.
int translation_loaded = 0;
int language_plural_kind = 1;
// Once set by load_language it stays set through later language changes; only the reset for tests
// clears it.
int dump_untranslated = 0;

namespace {

// ------------------------------------------------------------ placeholders

// The integer after a placeholder's "%": leading blanks and a sign allowed,
// reading stops at the first non-digit; saturates instead of overflowing.
int read_param_number(const std::string& text, size_t at)
{
    size_t n = text.size();
    while (at < n && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < n && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long long value = 0;
    while (at < n && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        // Capping after each digit keeps the next multiplication by ten well inside long long,
        // however many digits follow.
        if (value > INT_MAX) value = INT_MAX;
    }
    return static_cast<int>(negative ? -value : value);
}

// One placeholder found at or after p: i is its opening "%", j its closing
// "%", number the integer after the opening one.  False when none is left.
bool next_placeholder(const std::string& text, size_t p, size_t& i, size_t& j, int& number)
{
    i = text.find('%', p);
    if (i == std::string::npos) return false;
    // The closing sign is sought only after a colon, so a stray "%" can pair with a later
    // placeholder. In "50% of %1:n%" the first match opens at "50%" and its number reads as 0;
    // callers then step on by one character and find the real one.
    size_t colon = text.find(':', i);
    if (colon == std::string::npos) return false;
    j = text.find('%', colon);
    if (j == std::string::npos) return false;
    number = read_param_number(text, i + 1);
    return true;
}

}  // namespace

// Replaces everything from the opening to the closing "%", so the words after the colon never
// show. The same number may occur more than once and in any order, and args must hold at least
// count strings. Placeholders with a number outside 1 to count stay in the text.
std::string fill_params(const std::string& text, int count, const std::string* args)
{
    std::string out = text;
    size_t p = 0, i, j;
    int number;
    while (next_placeholder(out, p, i, j, number)) {
        if (number >= 1 && number <= count) {
            const std::string& arg = args[number - 1];
            out.replace(i, j - i + 1, arg);
            p = i + arg.size();  // the argument itself is never scanned
        } else {
            // Only the opening sign is passed over, since the sign taken as the closing one may
            // open a real placeholder.
            p = i + 1;
        }
    }
    return out;
}

std::string fill_params1(const std::string& text, const std::string& a1) { return fill_params(text, 1, &a1); }

std::string fill_params2(const std::string& text, const std::string& a1, const std::string& a2)
{
    const std::string args[2] = {a1, a2};
    return fill_params(text, 2, args);
}

std::string fill_params3(const std::string& text, const std::string& a1, const std::string& a2,
                         const std::string& a3)
{
    const std::string args[3] = {a1, a2, a3};
    return fill_params(text, 3, args);
}

// Adds to the list without clearing it and keeps repeated numbers, so a placeholder used twice
// counts twice.
void collect_param_numbers(const std::string& text, std::vector<int>& list)
{
    size_t p = 0, i, j;
    int number;
    while (next_placeholder(text, p, i, j, number)) {
        if (number > 0) {
            list.push_back(number);
            p = j + 1;
        } else {
            p = i + 1;
        }
    }
}

// ------------------------------------------------------------ UTF-8 / UTF-16

void utf8_to_utf16(const std::string& text, std::u16string& out)
{
    out.clear();
    const unsigned char* b = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned lead = b[i];
        uint32_t cp;
        int follow;
        if (lead < 0x80) {
            cp = lead;
            follow = 0;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            follow = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            follow = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            follow = 3;
        } else {
            cp = 0;  // a continuation byte or 0xF8..0xFF
            follow = 0;
        }
        // The following bytes are taken as they are; bytes missing at the
        // end of the text count as zero bits.
        for (int k = 1; k <= follow; ++k) cp = (cp << 6) | (i + k < n ? (b[i + k] & 0x3F) : 0);
        // Moves on by the continuation bytes really present, not by the count the lead byte
        // promised. In C3 41 the lead borrows bits from 41 and gives U+00C1, and 41 is still
        // decoded as "A" on the next pass; surplus continuation bytes are dropped.
        ++i;
        while (i < n && (b[i] & 0xC0) == 0x80) ++i;
        if (cp <= 0xFFFF) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F600 less 0x10000 is 0xF600, whose upper bits 0x3D give D83D and whose lower ten
            // bits 0x200 give DE00. The low half needs no subtraction because 0x10000 has no bits
            // there.
            out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
}

void utf16_to_utf8(const std::u16string& wide, std::string& out)
{
    out.clear();
    size_t n = wide.size();
    for (size_t i = 0; i < n; ++i) {
        uint32_t cp = wide[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // The next unit is the low half, whatever it is; none counts as 0.
            uint32_t low = i + 1 < n ? wide[++i] : 0;
            // The reverse of the split above: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            // A low half standing alone does not come here and is written as three bytes.
            cp = 0x10000 + ((cp & 0x3FF) << 10) + (low & 0x3FF);
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
}

// ------------------------------------------------------------ languages

std::string lang_folder(int n) { return n >= 0 && n < language_count ? language_table[n].folder : ""; }
// A number out of range gives an empty label, on which substr(1) would throw; the callers that cut
// off the "|" must pass a valid language number.
std::string lang_label(int n) { return n >= 0 && n < language_count ? language_table[n].label : ""; }

namespace {

bool lang_list_read = false;
std::vector<int> available_languages;

// The two tables, form 0 STRING and form 1 GENITIVE: source -> translation.
std::unordered_map<std::string, std::string> translation_tables[2];
// Misses already written out, kept with their real line breaks; loading or unloading a language
// empties it.
std::set<std::string> reported_misses;
x_ofstream untranslated_stream;
bool untranslated_opened = false;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\n' || c == '\r' || c == '\0'; }

size_t leading_spaces(const std::string& s)
{
    size_t n = 0;
    while (n < s.size() && s[n] == ' ') ++n;
    return n;
}

size_t trailing_spaces(const std::string& s)
{
    size_t n = 0;
    while (n < s.size() && s[s.size() - 1 - n] == ' ') ++n;
    return n;
}

// Sorting lets a translation put its placeholders in another order while a missing, added or
// repeated number still shows as a difference.
std::vector<int> sorted_params(const std::string& text)
{
    std::vector<int> list;
    collect_param_numbers(text, list);
    std::sort(list.begin(), list.end());
    return list;
}

// True when the text at the cursor is the word followed by a space or a tab.
bool at_keyword(const text_reader& r, const char* word)
{
    size_t n = std::char_traits<char>::length(word);
    // There must be one character beyond the word, because the blank after it is read below.
    if (r.remaining() <= n) return false;
    return std::equal(word, word + n, r.cursor) && is_blank(r.cursor[n]);
}

// Skips exactly one blank and takes the rest of the line unchanged, then
// moves on past the line end.
std::string rest_raw(text_reader& r)
{
    // Further blanks belong to the source text, whose leading spaces are part of the lookup key.
    if (r.remaining() && is_blank(*r.cursor)) ++r.cursor;
    const char* begin = r.cursor;
    while (r.cursor < r.end && !is_line_end(*r.cursor)) ++r.cursor;
    std::string text(begin, r.cursor);
    while (r.cursor < r.end && is_line_end(*r.cursor)) ++r.cursor;
    return text;
}

void report(const std::string& line_text, const char* what)
{
    log_stream << "ERROR: language file line '" << line_text << "' " << what << "\n";
}

// One STRING (form 0) or GENITIVE (form 1) line of a translation file.
void add_translation_line(const std::string& line_text, int form, std::vector<std::string>& genitive_order)
{
    // The first "====" splits the line, so a source text cannot contain one. "Save====Sichern"
    // splits at 4 and the translation starts at 8; "Save====" is 8 long and has no right side.
    size_t split = line_text.find("====");
    if (split == std::string::npos) {
        report(line_text, "missing ==== splitter.");
        return;
    }
    if (split + 4 >= line_text.size()) {
        report(line_text, "missing right side translation.");
        return;
    }
    std::string source = line_text.substr(0, split);
    std::string translation = line_text.substr(split + 4);
    // Done before the checks and the insertion, so that the keys match the texts handed to
    // translate.
    unescape_newlines(source);
    unescape_newlines(translation);

    // This check and those down to the trailing spaces only write to the log; the line is stored
    // all the same.
    if (sorted_params(source) != sorted_params(translation)) report(line_text, "has incorrect translated parameters.");
    if (!is_valid_utf8(line_text.data(), line_text.data() + line_text.size()))
        report(line_text, "contains invalid UTF8 characters.");
    std::string sl, sr, sh, tl, tr, th;
    BTN_parse_label(source, &sl, &sr, &sh);
    BTN_parse_label(translation, &tl, &tr, &th);
    // Each label part filled in the source must be filled in the translation too; a part that only
    // the translation has is not reported.
    if ((!sl.empty() && tl.empty()) || (!sr.empty() && tr.empty()) || (!sh.empty() && th.empty()))
        report(line_text, "does not have its help tips correctly formatted.");
    if (leading_spaces(source) != leading_spaces(translation))
        report(line_text, "does not have the same leading spaces.");
    if (trailing_spaces(source) != trailing_spaces(translation))
        report(line_text, "does not have the same trailing spaces.");

    auto& table = translation_tables[form];
    auto found = table.find(source);
    // The first translation of a source wins, separately for each form.
    if (found != table.end()) {
        log_stream << "ERROR: language file line '" << line_text << "' is a second translation of " << found->first
                   << "====" << found->second << "\n";
        return;
    }
    table.emplace(source, translation);
    // The table has no order of its own, so this list keeps the file's order for the warnings in
    // load_language.
    if (form == 1) genitive_order.push_back(source);
}

}  // namespace

std::string language_menu_path(int n)
{
    return resources_folder + "menus/" + lang_folder(n) + language_menu_file;
}

// Each menu is a line with a code, a space and a title, followed by item lines made of a number
// and a text: "12 Open" gives number 12 and "Open". False means that the header check failed; a
// good header with no menus after it returns true and an empty list.
bool read_menu_file(const std::string& path, std::initializer_list<int> versions, size_t max_menus,
                    std::vector<menu_file_menu>& menus)
{
    menus.clear();
    text_reader r(path);
    if (r.check_file(header_text, versions, nullptr, nullptr) == 0) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::string line;
    while (r.remaining() > 0 && menus.size() < max_menus) {
        r.text_reader_rest_of_line(&line);
        // An empty line where a menu title is due ends the whole reading, while one among the
        // items ends only that menu.
        if (line.empty()) break;
        menu_file_menu m;
        const size_t space = line.find(' ');
        // Without a space the whole line becomes the code and the title stays empty;
        // menu_file_has_menus passes over such a menu.
        m.code = line.substr(0, space);
        if (space != std::string::npos) {
            size_t t = space;
            while (t < line.size() && line[t] == ' ') ++t;
            m.title = line.substr(t);
        }
        while (r.remaining() > 0) {
            r.text_reader_rest_of_line(&line);
            if (line.empty() || line[0] == '-') break;
            size_t p = 0;
            while (p < line.size() && line[p] >= '0' && line[p] <= '9') ++p;
            // An item without leading digits keeps -1, which never counts as a command.
            int number = -1;
            if (p > 0) {
                number = 0;
                // Only the first nine digits are used, so the number fits an int; p has already
                // passed any others, so they do not end up in the text.
                for (size_t i = 0; i < std::min<size_t>(p, 9); ++i) number = number * 10 + (line[i] - '0');
            }
            while (p < line.size() && (blank(line[p]) || static_cast<unsigned char>(line[p]) == 0xCA)) ++p;
            m.items.push_back({number, line.substr(p)});
        }
        menus.push_back(std::move(m));
    }
    return true;
}

// While this is null, every positive item number counts as a known command.
bool (*menu_command_known_hook)(int number) = nullptr;

bool menu_file_has_menus(const std::vector<menu_file_menu>& menus)
{
    const auto runs_a_command = [](const menu_file_item& it) {
        if (it.number <= 0 || it.text.empty() || it.text[0] == '-' || it.text[0] == '=') return false;
        return !menu_command_known_hook || menu_command_known_hook(it.number);
    };
    for (const menu_file_menu& m : menus) {
        if (m.title.empty() || m.title[0] == '-') continue;
        for (const menu_file_item& it : m.items)
            if (runs_a_command(it)) return true;
    }
    return false;
}

// An empty string means installed; anything else is the reason, worded for the log. The menu file
// is read again at each call.
std::string language_not_installed_why(int n)
{
    if (n < 0 || n >= language_count) return "not a language";
    // The menus load only from a menu file of version 1, and a language is
    // of use only with menus to choose from.
    std::vector<menu_file_menu> menus;
    if (!read_menu_file(language_menu_path(n), {1}, SIZE_MAX, menus))
        return language_menu_path(n) + " is missing or not a menu file";
    if (!menu_file_has_menus(menus)) return language_menu_path(n) + " holds no menus";
    return "";
}

bool language_installed(int n) { return language_not_installed_why(n).empty(); }

std::vector<int> read_lang_list()
{
    if (lang_list_read) return available_languages;
    // Set before the reading, so a missing or bad list file is not tried again; later calls return
    // the cached list.
    lang_list_read = true;
    text_reader r(resources_folder + "text/lang.txt");
    if (r.check_file(header_text, {900}, "LANG") == 900) {
        while (r.remaining()) {
            r.text_reader_skip_blanks();
            if (at_keyword(r, "LANG")) {
                r.cursor += 4;
                std::string code;
                r.text_reader_rest_of_line(&code);
                // A code that is not in the table adds nothing.
                for (int n = 0; n < language_count; ++n)
                    if (code == language_table[n].code) available_languages.push_back(n);
            } else {
                r.text_reader_rest_of_line(nullptr);
            }
        }
    }
    // With no usable list file every language becomes a candidate, and the check of the menus
    // below narrows them down.
    if (available_languages.empty())
        for (int n = 0; n < language_count; ++n) available_languages.push_back(n);
    r.text_reader_close();
    // A language is offered only when its menus are installed: the program
    // cannot start in one without them.  A list that names no installed
    // language gives way to every installed one (English comes first).
    // When no language at all has its menus (a broken installation) the
    // list stays, and loading the menus says so.
    std::vector<int> installed;
    for (int n : available_languages) {
        const std::string why = language_not_installed_why(n);
        if (why.empty())
            installed.push_back(n);
        else
            log_printf(2, "LANG", "The language %s is listed but not installed: %s.", lang_label(n).substr(1).c_str(),
                       why.c_str());
    }
    if (installed.empty()) {
        for (int n = 0; n < language_count; ++n)
            if (language_installed(n)) installed.push_back(n);
        if (!installed.empty())
            log_printf(2, "LANG", "No language of the list is installed; offering the installed ones, first %s.",
                       lang_label(installed[0]).substr(1).c_str());
    }
    if (!installed.empty()) available_languages = installed;
    return available_languages;
}

// The order of choice is a sole language on offer, then --lang, then the system's language. -1
// means that none of these decided and leaves the choice to the caller.
int pick_language()
{
    std::vector<int> list = read_lang_list();
    if (list.empty()) return -1;
    if (list.size() == 1) return list[0];
    // A --lang code that is not on offer is passed over without a message, and the system's
    // language is tried next.
    if (cmdline_has("--lang")) {
        std::string wanted = cmdline_get("--lang");
        for (int n : list)
            if (n >= 0 && n < language_count && wanted == language_table[n].code) return n;
    }
    // The system's interface language, by its primary language number.
    std::string system = plat::user_language_code();
    for (const language_row& row : language_table) {
        if (system != row.code) continue;
        // The low ten bits of a Windows language identifier are its primary language; the table's
        // numbers are that small already.
        int primary = row.primary_language & 0x3FF;
        for (int n : list)
            if (n >= 0 && n < language_count && language_table[n].primary_language == primary) return n;
    }
    return -1;
}

// Leaves current_language, dump_untranslated and the open file of misses as they are.
void unload_language()
{
    translation_tables[0].clear();
    translation_tables[1].clear();
    reported_misses.clear();
    translation_loaded = 0;
    language_plural_kind = 1;
}

void load_language(int n)
{
    // Language 0 and numbers out of range change nothing, so a loaded translation stays until
    // unload_language is called.
    if (n < 1 || n >= language_count) return;
    const language_row& lang = language_table[n];
    log_stream << " ==== CHANGING LANGUAGE TO: " << (lang.label + 1) << ". ====\n";
    translation_tables[0].clear();
    translation_tables[1].clear();
    reported_misses.clear();
    // Stays 0 on each early return below, so a missing or rejected file leaves the source texts
    // showing.
    translation_loaded = 0;
    language_plural_kind = lang.plural_kind;

    std::string path = lang.translation_file;
    text_reader r(path);
    if (!r.is_open()) {
        log_stream << "Could not find translation file: " << path << "; using English.\n";
        return;
    }
    if (r.check_file(header_text, {900}, "TRANSLATION") != 900) {
        log_stream << "Translation file " << path << " is not version 900 or has a bad header.\n";
        return;
    }
    std::vector<std::string> genitive_order;
    while (r.remaining()) {
        r.text_reader_skip_blanks();
        int form;
        if (at_keyword(r, "STRING")) {
            form = 0;
            r.cursor += 6;
        } else if (at_keyword(r, "GENITIVE")) {
            form = 1;
            r.cursor += 8;
        } else {
            // Lines with any other start are passed over.
            r.text_reader_rest_of_line(nullptr);
            continue;
        }
        add_translation_line(rest_raw(r), form, genitive_order);
    }
    // Only languages of plural kind 2, Russian in the table, are checked for genitive texts that
    // lack a STRING line.
    if (language_plural_kind == 2) {
        for (const std::string& source : genitive_order) {
            if (translation_tables[0].count(source)) continue;
            // Each source in genitive_order was put into table 1, so this lookup never inserts an
            // empty entry.
            log_stream << "WARNING: language file line " << source << "====" << translation_tables[1][source]
                       << " is provided in genitive but not plural case.\n";
        }
    }
    translation_loaded = 1;
    if (cmdline_has("--missing_strings")) dump_untranslated = 1;
}

std::string translate(const std::string& text, int form)
{
    if (!translation_loaded) return text;
    // Any form other than 1 uses the plain table, and a genitive that is missing does not fall
    // back to it.
    const auto& table = translation_tables[form == 1 ? 1 : 0];
    auto found = table.find(text);
    if (found != table.end()) return found->second;
    // One set serves both forms, so a text missed in each is written once, as a STRING line.
    if (dump_untranslated && !reported_misses.count(text)) {
        if (!untranslated_opened) {
            // Opened once per run; when that fails the misses are lost.
            untranslated_opened = true;
            std::string path = root_folder + "Untranslated Strings.txt";
            // The file is opened for appending, so the one from an earlier run is removed first.
            plat::remove_file(path);
            untranslated_stream.open(path, std::ios::out | std::ios::app);
        }
        std::string t = text;
        escape_newlines(t);
        // The source stands on both sides of the splitter, which makes a well-formed line that
        // only needs its right side replaced.
        untranslated_stream << "STRING " << t << "====" << t << "\n";
        untranslated_stream.flush();
        reported_misses.insert(text);
    }
    return text;
}

void localisation_reset_for_tests()
{
    lang_list_read = false;
    // read_lang_list only appends while it reads, so the old entries must go together with the
    // flag.
    available_languages.clear();
    unload_language();
    if (untranslated_opened) untranslated_stream.close();
    untranslated_stream.clear();
    untranslated_opened = false;
    current_language = -1;
    dump_untranslated = 0;
}
