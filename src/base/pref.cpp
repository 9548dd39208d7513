/*
 * Moves the program's settings between global variables (pref_values, window_record, the language)
 * and text files of "tag value" lines. prefs_exchange builds a pref_store, which in mode 0 reads
 * the whole file into a map by tag and in mode 1 opens it for writing; exchange_screen or
 * exchange_program then makes the same list of calls for both directions, so one list defines what
 * is read and what is written. While reading, a command-line option goes before the file's value,
 * and a tag found in neither leaves its variable alone, so defaults have to be set first. Writing
 * is completed by the store's destructor. The names found on disk while reading are remembered, so
 * that a later write goes to the same file.
 */
#include "base/pref.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <map>
#include <cstdio>
#include <cstdlib>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/constants.h"
#include "base/localisation.h"
#include "base/log.h"
#include "platform/plat.h"

pref_values_t pref_values;
// Becomes 1 when the screen file is read with a crash mark in it, and nothing here sets it back,
// so later reads in the same run also get the safe window.
int pref_safe_window = 0;

namespace {

// ------------------------------------------------------------ numbers
// Numbers are written and read in the C locale whatever the system's locale
// is: "%d", and "%f" / "%lf" with six decimals.

std::string format_int(int v) { return std::to_string(v); }

std::string format_fixed6(double v)
{
    // The longest result is that of the largest negative double: a sign, 309 digits, the point and
    // six decimals make 317 characters, so 400 is enough.
    char buffer[400];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
    if (r.ec != std::errc()) return "0.000000";
    return std::string(buffer, r.ptr);
}

// Leading blanks skipped, an optional sign, then as much as fits; an empty
// or non-numeric value reads as 0.
const char* skip_space(const std::string& s)
{
    // The result points into s, so s must outlive it; do not pass a temporary and keep the
    // pointer.
    const char* p = s.c_str();
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    return p;
}

// Reads digits up to the first other character, so "12.7" gives 12 and "abc" gives 0. Values
// outside int are held at its limits instead of wrapping.
int parse_int(const std::string& s)
{
    const char* p = skip_space(s);
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p++ - '0');
        // The cap is one above INT_MAX because the negative range reaches one further:
        // "-2147483648" is held at 2147483648 and negated to INT_MIN, while the same digits
        // without a sign are cut to INT_MAX below. Capping at every digit also keeps v from
        // overflowing on a long run of digits.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    return static_cast<int>(v);
}

// The sign is taken off by hand because from_chars accepts no leading '+'. It would accept a '-',
// though, so without the check for a second sign "+-5" would read as -5. Text after the number is
// ignored.
double parse_double(const std::string& s)
{
    const char* p = skip_space(s);
    const char* end = s.c_str() + s.size();
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    if (*p == '+' || *p == '-') return 0;  // a second sign: no number
    double v = 0;
    auto r = std::from_chars(p, end, v, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return 0;
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars leaves v alone here; take the direction from the text.
        v = std::strtod(p, nullptr);
    }
    return negative ? -v : v;
}

// ------------------------------------------------------------ files

const char* const pref_file_names[3] = {"Aviona Screen Res.prf", "Frambeck.prf", "Aviona Calibration.prf"};

// One value of the file or of the command line for a tag; true when found.
bool lookup(pref_store& store, const char* tag, std::string& out)
{
    // The tag keeps its underscore in the option's name, as in "--pref:_lang". This check comes
    // first, so an option wins over the file and also works when the file has no such tag. When
    // nothing is found, out is left untouched, and callers rely on that.
    std::string option = std::string("--pref:") + tag;
    if (cmdline_has(option)) {
        out = cmdline_get(option);
        return true;
    }
    auto it = store.values.find(tag);
    if (it == store.values.end()) return false;
    out = it->second;
    return true;
}

void write_line(pref_store& store, const char* tag, const std::string& value)
{
    // The first blank ends the tag and the rest of the line is the value when the file is read
    // back, so a tag must not contain blanks and a value must not contain a line end.
    store.output << tag << ' ' << value << '\n';
}

// The stored interface language: a language number, or -1 for none chosen
// yet.  Anything else is damage: the log says so and the language picked
// before stays.
void exchange_language(pref_store& s)
{
    std::string text;
    // Writing needs no check. When reading without a stored value, the call finds nothing either
    // and current_language keeps its value.
    if (s.mode == 1 || !lookup(s, "_lang", text)) {
        pref_exchange_int(s, current_language, "_lang");
        return;
    }
    const char* p = skip_space(text);
    const char* end = text.c_str() + text.size();
    while (end > p && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    int value = 0;
    // Stricter than parse_int, which would take "3x" as 3 and "abc" as language 0: the number must
    // reach the end of the trimmed text and lie from -1 to language_count - 1. A leading '+' is
    // refused too.
    const auto r = std::from_chars(p, end, value);
    if (r.ec == std::errc() && r.ptr == end && value >= -1 && value < language_count) {
        current_language = value;
        return;
    }
    log_printf(2, "LANG", "The stored interface language \"%s\" is damaged (not a language number); it is chosen "
               "again.", text.c_str());
}

void exchange_screen(pref_store& s)
{
    pref_values_t& v = pref_values;
    window_record_t& w = window_record;
    // The window values go through copies; a tag missing from the file
    // stores 0 in window_record.
    int x_res_wind = 0, y_res_wind = 0, x_res_full = 0, y_res_full = 0, is_full = 0, bpp_full = 0, hz_full = 0;
    if (s.mode == 1) {
        x_res_wind = w.windowed_w;
        y_res_wind = w.windowed_h;
        x_res_full = w.full_w;
        y_res_full = w.full_h;
        is_full = w.full_screen;
        bpp_full = w.full_bits;
        hz_full = w.full_refresh;
        // Set before the exchange below, so that every screen file written holds 1 under
        // _prefs_found.
        v.prefs_found = 1;
    } else if (s.unsafe == 1 && !is_test_mode()) {
        // The mark seen here comes from an earlier run: the store finishes reading the file before
        // it appends the mark of this run.
        pref_safe_window = 1;
    }

    pref_exchange_int(s, x_res_wind, "_x_res_wind_FBK");
    pref_exchange_int(s, y_res_wind, "_y_res_wind_FBK");
    pref_exchange_int(s, x_res_full, "_x_res_full_FBK");
    pref_exchange_int(s, y_res_full, "_y_res_full_FBK");
    pref_exchange_int(s, v.x_res_wind_VRX, "_x_res_wind_VRX");
    pref_exchange_int(s, v.y_res_wind_VRX, "_y_res_wind_VRX");
    pref_exchange_int(s, v.x_res_full_VRX, "_x_res_full_VRX");
    pref_exchange_int(s, v.y_res_full_VRX, "_y_res_full_VRX");
    pref_exchange_int(s, v.x_res_wind_ALL, "_x_res_wind_ALL");
    pref_exchange_int(s, v.y_res_wind_ALL, "_y_res_wind_ALL");
    pref_exchange_int(s, v.x_res_full_ALL, "_x_res_full_ALL");
    pref_exchange_int(s, v.y_res_full_ALL, "_y_res_full_ALL");
    pref_exchange_int(s, is_full, "_is_full_FBK");
    pref_exchange_int(s, bpp_full, "_bpp_full_FBK");
    pref_exchange_int(s, hz_full, "_hz_full_FBK");
    pref_exchange_int(s, v.is_full_VRX, "_is_full_VRX");
    pref_exchange_int(s, v.bpp_full_VRX, "_bpp_full_VRX");
    pref_exchange_int(s, v.hz_full_VRX, "_hz_full_VRX");
    pref_exchange_int(s, v.is_full_ALL, "_is_full_ALL");
    pref_exchange_int(s, v.bpp_full_ALL, "_bpp_full_ALL");
    pref_exchange_int(s, v.hz_full_ALL, "_hz_full_ALL");
    pref_exchange_int(s, v.use_vsync1, "_use_vsync1");
    pref_exchange_int(s, v.alias_req, "_alias_req");
    exchange_language(s);
    pref_exchange_int(s, v.keylist_up, "_keylist_up");
    pref_exchange_int(s, v.prefs_found, "_prefs_found");
    pref_exchange_int(s, dump_untranslated, "_dump_untran_strings");
    // Start-up always asks for one window: the stored value has no effect.
    v.sec_mon_inuse = main_window_state() == 2 ? 1 : 0;
    pref_exchange_int(s, v.sec_mon_inuse, "_sec_mon_inuse");
    v.sec_mon_inuse = 0;

    // The copies go back only after a read. All seven are stored, so a file without these tags, or
    // no file at all, gives zeros; the range check below then turns a zero window size into 1024
    // by 768, while the full-screen values stay 0.
    if (s.mode == 0) {
        w.windowed_w = x_res_wind;
        w.windowed_h = y_res_wind;
        w.full_w = x_res_full;
        w.full_h = y_res_full;
        w.full_screen = is_full;
        w.full_bits = bpp_full;
        w.full_refresh = hz_full;
    }
    // Sizes from 600 to 9999 are kept; anything else, such as 599 or the 0 of a missing tag,
    // becomes the default. Width and height are judged separately, so one can be replaced while
    // the other stays.
    if (w.windowed_w < 600 || w.windowed_w > 9999) w.windowed_w = 1024;
    if (w.windowed_h < 600 || w.windowed_h > 9999) w.windowed_h = 768;
    // Applies after a read only, so that writing the preferences does not undo a window size
    // chosen since start-up.
    if (s.mode == 0 && pref_safe_window) {
        w.windowed_w = 1024;
        w.windowed_h = 768;
        w.full_screen = 0;
    }
}

// Strings are written only when not empty.
void exchange_string(pref_store& s, std::string& variable, const char* tag)
{
    // An empty string leaves no line in the file, so a later read finds no tag and the variable
    // keeps what it held before that read.
    if (s.mode == 1 && variable.empty()) return;
    pref_exchange_string(s, variable, variable, tag);
}

// Values are looked up by tag, so the order of these calls decides only the order of lines in the
// file. A tag's spelling is what ties a setting to files already written: change it and the stored
// value is no longer found.
void exchange_program(pref_store& s)
{
    pref_values_t& v = pref_values;
    exchange_string(s, v.message[0], "_message_1");
    exchange_string(s, v.message[1], "_message_2");
    exchange_string(s, v.message[2], "_message_3");
    exchange_string(s, v.message[3], "_message_4");
    exchange_string(s, v.acf_path_rel, "_acf_path_rel");
    pref_exchange_double(s, v.dob_x, "_dob_x");
    pref_exchange_double(s, v.dob_y, "_dob_y");
    pref_exchange_double(s, v.dob_z, "_dob_z");
    pref_exchange_float(s, v.the, "_the");
    pref_exchange_float(s, v.psi, "_psi");
    pref_exchange_float(s, v.phi, "_phi");
    pref_exchange_int(s, v.move_cons, "_move_cons");
    pref_exchange_int(s, v.draw_type, "_draw_type");
    pref_exchange_int(s, v.show_panel, "_show_panel");
    pref_exchange_int(s, v.show_pick_inst, "_show_pick_inst");
    pref_exchange_int(s, v.show_inst_prop, "_show_inst_prop");
    pref_exchange_int(s, v.show_inst_list, "_show_inst_list");
    pref_exchange_int(s, v.show_generics, "_show_generics");
    pref_exchange_int(s, v.animate_insts, "_animate_insts");
    pref_exchange_int(s, v.show_inst_overlays, "_show_inst_overlays");
    pref_exchange_float(s, v.opacity, "_opacity");
    pref_exchange_int(s, v.show_errors, "_show_errors");
    pref_exchange_int(s, v.show_hotspots, "_show_hotspots");
    pref_exchange_int(s, v.is_metric, "_is_metric");
    pref_exchange_float(s, v.split_left, "_split_left");
    pref_exchange_float(s, v.split_right, "_split_right");
    pref_exchange_float(s, v.split_rv, "_split_rv");
    pref_exchange_float(s, v.split_lv, "_split_lv");
    pref_exchange_int(s, v.show_inst_desc, "_show_inst_desc");
    pref_exchange_int(s, v.show_inst_prev, "_show_inst_prev");
}

// The name on disk each preferences file was read from this run, by the
// path asked for: a file found without regard to case is written back over
// the file read, never over a name-alike.  A file not read this run is
// written under its name as the program spells it.
std::map<std::string, std::string>& names_read()
{
    static std::map<std::string, std::string> names;
    return names;
}

void note_read(const std::string& path)
{
    // The root folder is part of the key, since the same relative path under another root is
    // another file; the line feed keeps the two parts from running together. When the file does
    // not exist no entry is made, and name_to_write then returns the path as given.
    if (file_exists(path)) names_read()[root_folder + '\n' + path] = find_path_case(path);
}

std::string name_to_write(const std::string& path)
{
    const auto found = names_read().find(root_folder + '\n' + path);
    return found == names_read().end() ? path : found->second;
}

}  // namespace

// In mode 0 all reading is done here and the file is closed again, so the exchange calls work from
// the map alone. A file whose header or version does not match leaves the map empty, and each
// variable then keeps its value unless the command line sets it. In mode 1 the output stays open
// until the destructor.
pref_store::pref_store(const std::string& path, int mode_, int mark_unsafe) : mode(mode_)
{
    if (mode == 0) {
        // Must come before name_to_write below, so that the crash mark is appended to the very
        // file that was read, even if its name differs in case.
        note_read(path);
        text_reader r(path);
        if (r.check_file(header_text, {pref_version}) == pref_version) {
            while (r.remaining()) {
                std::string tag;
                r.text_reader_token(&tag);
                if (tag == "UNSAFE" || tag == "AUTO_UPDATE") {
                    // Each of these two tags overrides the one before: UNSAFE followed by
                    // AUTO_UPDATE leaves the flag off, the other order leaves it on. Neither goes
                    // into the map.
                    unsafe = tag == "UNSAFE";
                    r.text_reader_rest_of_line(nullptr);
                    continue;
                }
                std::string value;
                r.text_reader_rest_of_line(&value);
                // A tag that occurs twice keeps its last value. A tag with nothing after it is
                // stored as empty text, which counts as found and reads as 0 for a number.
                if (!tag.empty()) values[tag] = value;
            }
        }
        r.text_reader_close();
        if (mark_unsafe) {
            // The crash guard: a clean exit rewrites the file without it.
            // A link planted under the file's name is never written
            // through (the run then goes without the mark).
            plat::append_to_file(path_to_write(name_to_write(path)), "UNSAFE\n");
        }
    } else if (mode == 1) {
        ouf_open(output, name_to_write(path), header_text, pref_version, no_copyright_string);
    }
}

pref_store::~pref_store()
{
    if (mode != 1 || !output.is_open()) return;
    // Closed before the state is asked, because text still buffered is written out by the close
    // and a full disk may show only then.
    output.close();
    if (output.fail())
        alert_box(0, "I could not save the preferences file!", output.target().c_str(),
                  "The disk may be full or the file may be flagged as read-only.",
                  "The preferences of the last run are kept; the changes of this run are lost.", 1, "pref",
                  __LINE__);
}

// For files with a format of their own, which the caller reads or writes through file.reader or
// file.output. Writing puts versions[0] in the header, so the current version must stand first;
// reading hands over the whole list. A mode other than 0 and 1 opens nothing and returns 0.
int pref_file_open(pref_file& file, int mode, const std::string& path, int header_type, const int* versions)
{
    file.mode = mode;
    if (mode == 1) return ouf_open(file.output, name_to_write(path), header_type, versions[0], no_copyright_string);
    if (mode == 0) {
        note_read(path);
        file.reader.text_reader_open(path, 0, 0);
        return file.reader.check_file(header_type, versions, nullptr, nullptr);
    }
    return 0;
}

void pref_file_close(pref_file& file)
{
    // Goes by the mode stored at opening, so file.mode must not be changed in between.
    if (file.mode == 1) file.output.close();
    else if (file.mode == 0) file.reader.text_reader_close();
}

std::string pref_file_name(int file)
{
    // The names are indexed by distance from pref_screen_file, so their array must keep the order
    // of the constants. An unknown number gives an empty name, which prefs_exchange takes as
    // nothing to do.
    if (file < pref_screen_file || file > pref_calibration_file) return "";
    return pref_file_names[file - pref_screen_file];
}

// Returns 1 only when a value was read; writing and a missing tag both return 0. Text that is no
// number still counts as read and stores 0.
int pref_exchange_int(pref_store& store, int& variable, const char* tag)
{
    if (store.mode == 1) {
        write_line(store, tag, format_int(variable));
        return 0;
    }
    std::string text;
    if (!lookup(store, tag, text)) return 0;
    variable = parse_int(text);
    return 1;
}

// Six decimals are all that survive a write and a read: 0.1234567 comes back as 0.123457, and
// 0.0000001 as 0.
int pref_exchange_double(pref_store& store, double& variable, const char* tag)
{
    if (store.mode == 1) {
        write_line(store, tag, format_fixed6(variable));
        return 0;
    }
    std::string text;
    if (!lookup(store, tag, text)) return 0;
    variable = parse_double(text);
    return 1;
}

int pref_exchange_float(pref_store& store, float& variable, const char* tag)
{
    if (store.mode == 1) {
        write_line(store, tag, format_fixed6(variable));
        return 0;
    }
    std::string text;
    if (!lookup(store, tag, text)) return 0;
    variable = static_cast<float>(parse_double(text));
    return 1;
}

// value is used for writing and result for reading; both may be the same string, as in
// exchange_string. An empty value is written as a tag with nothing after it, and reads back as
// empty.
int pref_exchange_string(pref_store& store, const std::string& value, std::string& result, const char* tag)
{
    if (store.mode == 1) {
        // A value is one line: a line end inside it would turn the rest into
        // a tag of its own, so the value is cut there.
        write_line(store, tag, value.substr(0, value.find_first_of("\r\n")));
        return 0;
    }
    return lookup(store, tag, result) ? 1 : 0;
}

void prefs_exchange(int file, int mode)
{
    std::string name = pref_file_name(file);
    if (name.empty()) return;
    // Only start-up's file, the screen preferences, carries the crash mark, and only when read
    // outside a test. Writing the file again removes it, as the mark is not among the tags
    // written.
    int mark_unsafe = file == pref_screen_file && mode == 0 && !is_test_mode();
    // The store must live until the exchange below is done; when it goes out of scope at the end
    // of this function, a written file is closed and a failure reported.
    pref_store store(preferences_folder + name, mode, mark_unsafe);
    if (file == pref_screen_file) exchange_screen(store);
    else if (file == pref_program_file) exchange_program(store);
}

void prefs_read_program_file(int w, int h)
{
    // The defaults must come first: the read overwrites just the settings it finds, so calling
    // these the other way round would throw away the stored ones.
    pref_program_defaults(w, h);
    prefs_exchange(pref_program_file, 0);
}

// The split positions follow the window size: 1024 by 768 gives split_left 768, split_right 256,
// split_rv 384 and split_lv 192. Settings not assigned here keep their present values.
void pref_program_defaults(int w, int h)
{
    pref_values_t& v = pref_values;
    v.split_left = 0.75f * static_cast<float>(w);
    v.split_right = 0.25f * static_cast<float>(w);
    v.split_rv = 0.5f * static_cast<float>(h);
    v.split_lv = 0.25f * static_cast<float>(h);
    v.show_panel = v.show_pick_inst = v.show_inst_prop = v.show_inst_list = 1;
    v.show_inst_overlays = v.show_inst_desc = v.show_inst_prev = 1;
    v.draw_type = 7;
    v.opacity = 1.0f;
}

void prefs_exchange_all_write()
{
    prefs_exchange(pref_screen_file, 1);
    prefs_exchange(pref_program_file, 1);
}
