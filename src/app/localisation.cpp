/*
 * Puts numbered arguments into interface texts, converts between UTF-8 and UTF-16, and looks up
 * each language's folder and label. Substitution and the listing of parameter numbers share one
 * left-to-right scanner for placeholders shaped like %1:name%; the caller moves the start position
 * on after each match. Both converters clear their output first and turn malformed input into some
 * character instead of rejecting it.
 */
#include "app/localisation.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <set>
#include <unordered_map>

#include "app/cmdline.h"
#include "app/log.h"
#include "platform/plat.h"

// A language's number is its row here, so the row order matters to lang_folder and lang_label. The
// French label is split into two literals because a hex escape takes in every hex digit after it
// and would swallow the "a" of "ais".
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

// -1 lies outside the table, so lang_folder and lang_label answer it with an empty string.
int current_language = -1;
int translation_loaded = 0;
int language_plural_kind = 1;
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
        // Capping after each digit keeps the next multiplication by ten within long long, however
        // long the run of digits.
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
    // The colon is sought anywhere after the percent sign, so a plain "%" can pair with a later
    // placeholder's marks. In "50% of %1:x%" the first match starts at 2 and reads number 0, which
    // callers step over by one character.
    size_t colon = text.find(':', i);
    if (colon == std::string::npos) return false;
    j = text.find('%', colon);
    if (j == std::string::npos) return false;
    number = read_param_number(text, i + 1);
    return true;
}

}  // namespace

std::string fill_params(const std::string& text, int count, const std::string* args)
{
    std::string out = text;
    size_t p = 0, i, j;
    int number;
    while (next_placeholder(out, p, i, j, number)) {
        if (number >= 1 && number <= count) {
            const std::string& arg = args[number - 1];
            // With "Save %1:name% now" and the argument "a.txt", i is 5 and j is 12: eight
            // characters are replaced and the scan resumes at 10.
            out.replace(i, j - i + 1, arg);
            p = i + arg.size();  // the argument itself is never scanned
        } else {
            // Stepping over just the opening percent sign leaves this text as written and still
            // finds a real placeholder inside the span.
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

// Appends without clearing the list; order and repeats are kept, and numbers have no upper limit
// as they do in fill_params.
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
        // Skips the whole run of continuation bytes, however many the lead byte asked for, so
        // surplus ones vanish. Any other byte folded in above is not skipped and is decoded again
        // as its own character.
        ++i;
        while (i < n && (b[i] & 0xC0) == 0x80) ++i;
        if (cp <= 0xFFFF) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // U+1F600 less 0x10000 is 0xF600, which gives 0xD83D and 0xDE00; the low half needs no
            // subtraction because 0x10000 has no bits in the lower ten.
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
            cp = 0x10000 + ((cp & 0x3FF) << 10) + (low & 0x3FF);
        }
        // An unpaired low half arrives here unchanged and is written as three bytes; a high half
        // that ends the text, such as 0xD83D, has become U+1F400.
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
std::string lang_label(int n) { return n >= 0 && n < language_count ? language_table[n].label : ""; }

// No translation file is loaded yet: every text stands as written.
std::string translate(const std::string& text, int) { return text; }
