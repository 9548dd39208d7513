/*
 * Parses two text lists into sorted global maps, gathers picture names from disk into a global
 * set, and answers lookups, one-level listings and word searches over them. The dataref and
 * command functions read their maps as they stand, so the two loaders must run first. The picture
 * search refreshes its set itself, rescanning once the last scan is five seconds old or has been
 * forgotten. The three searches share one template and differ in the container and in how a name
 * is taken from an item.
 */
#include "paneledit/pnl_lists.h"

#include <cstdlib>
#include <cstring>

#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/frame_clock.h"
#include "base/log.h"
#include "base/xmap.h"
#include "gui/command_registry.h"

// list_dataref_children relies on the byte order of this map's keys: names with a common prefix
// lie next to each other.
std::map<std::string, dataref_info> dataref_db;
std::map<std::string, std::string> command_db;
std::set<std::string> panel_image_names;

namespace {
const char* const datarefs_path = "plugins/DataRefs.txt";
const char* const commands_path = "plugins/Commands.txt";

// Folders nest at most this deep below a "generic/" folder; deeper ones
// (a link back up the tree) are not entered.
constexpr int max_image_folder_depth = 16;

// While this is false the time below is ignored and the next refresh scans.
bool image_names_built = false;
float image_names_time = 0.0f;

// False at the end of the buffer, at a NUL and at a line end, so a load loop also stops when the
// cursor rests on an empty line.
bool at_entry(const text_reader& r)
{
    if (r.cursor == nullptr || r.cursor >= r.end) return false;
    char c = *r.cursor;
    return c != '\0' && c != '\n' && c != '\r';
}

// Runs of blanks never yield empty words: " fuel  pump " gives "fuel" and "pump", and a query of
// blanks gives an empty list.
std::vector<std::string> query_words(const std::string& query)
{
    std::vector<std::string> words;
    std::string w;
    for (char c : query) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            if (!w.empty()) words.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    // The last word has no blank after it to push it.
    if (!w.empty()) words.push_back(w);
    return words;
}

// All words must occur, in any order and possibly overlapping; an empty list accepts the name.
bool matches(const std::vector<std::string>& words, const std::string& name)
{
    for (const std::string& w : words)
        if (!text_contains_nocase(w, name)) return false;
    return true;
}

template <typename Container, typename KeyOf>
void search(const Container& c, const std::string& query, std::vector<std::string>& out, KeyOf key_of)
{
    // Split before out is cleared, so the query may even be a string held in out.
    const std::vector<std::string> words = query_words(query);
    out.clear();
    for (const auto& item : c) {
        const std::string& name = key_of(item);
        if (matches(words, name)) out.push_back(name);
    }
}

// Walks the tree depth first. Folder must end in "/" because names are appended to it directly;
// base is passed down unchanged so that names from subfolders keep their relative path.
void scan_folder(const std::string& folder, const std::string& base, int depth)
{
    if (depth > max_image_folder_depth) return;
    std::vector<std::string> names;
    std::vector<int> kinds;
    list_directory(folder, ftype_any, names, kinds);
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        if (kinds[i] == 1) {
            scan_folder(folder + name + "/", base, depth + 1);
            continue;
        }
        // Pictures numbered 1 to 4 just before a dot are left out: "knob-2.png" is skipped, while
        // "knob-12.png" stays, as it holds "-12." and not "-2.".
        if (name.find("-1.") != std::string::npos || name.find("-2.") != std::string::npos ||
            name.find("-3.") != std::string::npos || name.find("-4.") != std::string::npos)
            continue;
        std::string full = folder + name;
        // Keeps the unsigned length below from wrapping around on very short names.
        if (full.size() < base.size() + 4) continue;
        // Cuts the base in front and four characters behind, whatever the extension is:
        // "knobs/round.png" below the base becomes "knobs/round".
        panel_image_names.insert(full.substr(base.size(), full.size() - base.size() - 4));
    }
}
}  // namespace

// The map is emptied first, so a file that can't be opened or has another version leaves no
// datarefs at all.
void load_datarefs_txt()
{
    dataref_db.clear();
    text_reader r;
    if (!r.text_reader_open(datarefs_path)) return;
    const int version = r.text_reader_read_int();
    if (version != 2) {
        log_stream << "WARNING: version of datarefs.txt is " << version
                   << " but I can only use datarefs.txt of version 2!  I will ignore datarefs.txt.  You may not be "
                      "able to edit generic instruments.\n";
        log_stream.flush();
        return;
    }
    // Leaves the version line, so that the loop starts at the first entry.
    r.text_reader_rest_of_line(nullptr);
    std::string name, type, writable, units, description;
    while (at_entry(r)) {
        r.text_reader_token(&name);
        r.text_reader_token(&type);
        r.text_reader_token(&writable);
        r.text_reader_token(&units);
        r.text_reader_rest_of_line(&description);
        int dimension = 0;
        const size_t bracket = type.find('[');
        // atoi stops at the closing bracket: "float[8]" gives 8. A type without a bracket keeps 0,
        // the mark of a scalar.
        if (bracket != std::string::npos) dimension = std::atoi(type.c_str() + bracket + 1);
        // A duplicate is only reported; the later entry then overwrites the earlier one.
        if (dataref_db.count(name)) {
            log_stream << "WARNING: two datarefs in datarefs.txt have the same name: " << name
                       << ".  Please remove the duplicate datare from datarefs.txt.\n";
            log_stream.flush();
        }
        if (!name.empty()) {
            dataref_info& info = dataref_db[name];
            info.dimension = dimension;
            info.units = units;
            info.description = description;
        }
    }
}

// Unlike the dataref list, this one has no version line: entries start after any leading blanks.
// Of two equal names the later description stays.
void load_commands_txt()
{
    command_db.clear();
    text_reader r;
    if (!r.text_reader_open(commands_path)) return;
    r.text_reader_skip_blanks();
    std::string name, description;
    while (at_entry(r)) {
        r.text_reader_token(&name);
        r.text_reader_rest_of_line(&description);
        if (command_db.count(name)) {
            log_stream << "WARNING: command " << name << " in Commands.txt twice.\n";
            log_stream.flush();
        }
        command_db[name] = description;
    }
}

int find_dataref(const std::string& name, std::string& units, std::string& description, int& dimension)
{
    auto it = dataref_db.find(name);
    if (it == dataref_db.end()) return 0;
    units = it->second.units;
    description = it->second.description;
    dimension = it->second.dimension;
    return 1;
}

void list_dataref_children(const std::string& prefix, std::vector<std::string>& out)
{
    std::set<std::string> children;
    // Starts at the first name not below the prefix; the first name without the prefix ends the
    // walk, since none can follow it.
    for (auto it = dataref_db.lower_bound(prefix); it != dataref_db.end(); ++it) {
        const std::string& name = it->first;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) break;
        // With prefix "sim/", the name "sim/time/zulu" has its next slash at 8 and yields "time/"
        // (5 characters from 4). The set folds all names of that folder into one child.
        const size_t slash = name.find('/', prefix.size());
        if (slash == std::string::npos)
            children.insert(name.substr(prefix.size()));
        else
            children.insert(name.substr(prefix.size(), slash + 1 - prefix.size()));
    }
    out.assign(children.begin(), children.end());
}

std::vector<std::string> list_dataref_children(const std::string& path)
{
    std::vector<std::string> out;
    list_dataref_children(path, out);
    return out;
}

void search_datarefs(const std::string& query, std::vector<std::string>& out)
{
    // The parameter must be the map's exact pair type, const key included; otherwise a converted
    // temporary would be bound and the returned reference would dangle.
    search(dataref_db, query, out, [](const std::pair<const std::string, dataref_info>& e) -> const std::string& {
        return e.first;
    });
}

void search_commands(const std::string& query, std::vector<std::string>& out)
{
    search(command_db, query, out,
           [](const std::pair<const std::string, std::string>& e) -> const std::string& { return e.first; });
}

void search_image_names(const std::string& query, std::vector<std::string>& out)
{
    refresh_panel_image_names();
    search(panel_image_names, query, out, [](const std::string& s) -> const std::string& { return s; });
}

void refresh_panel_image_names()
{
    const float now = frame_clock.seconds_since_start;
    if (image_names_built && now - image_names_time < 5.0f) return;
    panel_image_names.clear();
    std::string folder;
    if (!acf_slots.empty()) path_dir_part(folder, acf_slots[0].acf_path);
    // Without a saved aircraft there is no folder to look in.
    if (!folder.empty()) {
        if (window_record.win_enum == 603) {
            const std::string f = folder + "cockpit_3d/generic/";
            // The folder serves as its own base, so a picture present in both trees under the same
            // relative name makes one entry.
            scan_image_folder(f, f);
        }
        const std::string f = folder + "cockpit/generic/";
        scan_image_folder(f, f);
    }
    // Set even when no folder was searched, so an empty result also holds for five seconds.
    image_names_built = true;
    image_names_time = now;
}

void reset_panel_image_names() { image_names_built = false; }

// Adds to the set without clearing it. The base must be the leading part of folder, since only its
// length is used to cut the names.
void scan_image_folder(const std::string& folder, const std::string& base) { scan_folder(folder, base, 0); }
