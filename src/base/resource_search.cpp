/*
 * Turns a name found in a scenery or aircraft file into paths on disk, and reports what went wrong
 * while loading. collect_resource joins the two searches: library_lookup takes paths from
 * library_index, then find_resource_file tests candidate files in the referring folder and in its
 * scenery package. report_load_error finds the package that holds the path, uses its reported mark
 * to hold back repeated alerts, and writes to the log whatever the mark says. Reporting and
 * registering share the package lists and take load_error_lock around them.
 */
#include "base/resource_search.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/constants.h"
#include "base/file_ops.h"
#include "base/log.h"
#include "base/xmap.h"
#include "platform/plat_numbers.h"

load_error_lock_t load_error_lock;
std::vector<package_entry> aircraft_packages;
std::vector<package_entry> scenery_packages;
std::map<std::string, std::vector<library_entry>> library_index;
const std::string scenery_roots[3] = {"Custom Scenery/", "Global Scenery/", resources_folder + "default scenery/"};

namespace {
const char* const see_the_log = "Please see the log.txt file for detailed error information.";

// The lock is made at start-up; before that (and in crash-report mode,
// where it is never made) the lists are used without it.
struct load_error_guard {
    load_error_guard()
    {
        if (load_error_lock.initialised) UTL_cs_enter(&load_error_lock.cs);
    }
    ~load_error_guard() { release(); }
    void release()
    {
        // Makes release repeatable: report_load_error lets go early, and the destructor then finds
        // held false and does not leave the lock a second time.
        if (held && load_error_lock.initialised) UTL_cs_leave(&load_error_lock.cs);
        held = false;
    }
    bool held = true;
};

// A package holds the path when the path begins with the package's folder.
package_entry* package_holding(std::vector<package_entry>& list, const std::string& path)
{
    // First match wins. The folder's closing "/" takes part in the comparison, so "Aircraft/Jet/"
    // does not hold "Aircraft/Jet2/a.obj". The pointer leads into the vector and is good until the
    // list changes.
    for (auto& p : list)
        if (path.size() >= p.folder.size() && path.compare(0, p.folder.size(), p.folder) == 0) return &p;
    return nullptr;
}

}  // namespace

void load_error_lock_init()
{
    // A second initialisation would build a new mutex over one that may be held, so later calls do
    // nothing.
    if (load_error_lock.initialised) return;
    UTL_cs_init(&load_error_lock.cs);
    load_error_lock.initialised = 1;
}

void register_aircraft_package(const std::string& folder)
{
    load_error_guard guard;
    // A folder already listed keeps its entry, and with it the reported mark.
    for (auto& p : aircraft_packages)
        if (p.folder == folder) return;
    aircraft_packages.push_back(package_entry{folder, 0});
}

std::string scenery_package_of(const std::string& path)
{
    for (const std::string& root : scenery_roots) {
        if (path.compare(0, root.size(), root) != 0) continue;
        // For "Custom Scenery/KSEA/objects/a.obj" the root takes 15 characters, the next separator
        // is at index 19, and the result is "Custom Scenery/KSEA/". A file lying directly in a
        // root has no such separator and belongs to no package.
        size_t sep = path.find_first_of("\\/:", root.size());
        if (sep != std::string::npos) return path.substr(0, sep + 1);
    }
    return "";
}

void report_load_error(const char* source_file, int source_line, const std::string& path, int path_line,
                       int is_error, const char* format, ...)
{
    const char* tag = "SCN";
    load_error_guard guard;
    // Scenery is looked up first, so a path that both lists hold counts as scenery. Without a
    // package there is no mark to set, and an error then raises an alert at every report.
    package_entry* scenery = package_holding(scenery_packages, path);
    package_entry* aircraft = scenery ? nullptr : package_holding(aircraft_packages, path);
    if (!scenery && !aircraft) {
        guard.release();
        if (is_error)
            alert_box(window_record.win_enum, "Error loading the scenery file:", path.c_str(),
                      "The scenery may not look correct.", see_the_log, 1, source_file, source_line);
    } else if (scenery) {
        if (scenery->reported) {
            guard.release();
        } else {
            // A warning stores 0 here, so the first error after it still reaches the user.
            scenery->reported = is_error;
            // Copied while the lock is held: after the release a growing list could move the entry
            // and leave the pointer dangling.
            std::string folder = scenery->folder;
            guard.release();
            if (is_error)
                alert_box(window_record.win_enum, "Error loading the scenery package:", folder.c_str(),
                          "The scenery may not look correct.", see_the_log, 1, source_file, source_line);
        }
    } else {
        if (aircraft->reported) {
            guard.release();
        } else {
            tag = "ACF";
            aircraft->reported = is_error;
            std::string folder = aircraft->folder;
            guard.release();
            // Always queued for the main thread, whatever thread reports it.
            if (is_error)
                forward_alert(exce_class("Error loading the aircraft package:", folder,
                                         "The aircraft may not look correct.", see_the_log, source_file, source_line,
                                         1));
        }
    }

    int level = is_error ? log_error : log_warning;
    if (path_line >= 0)
        log_printf(level, tag, "%s:%d:", path.c_str(), path_line);
    else
        log_printf(level, tag, "%s:", path.c_str());
    va_list args;
    va_start(args, format);
    log_line(level, tag, format, args);
    va_end(args);
    log_flush();
}

void report_load_error_in(const char* source_file, int source_line, const text_reader& reader, int is_error,
                          const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    plat::vsnprintf_c(text, sizeof text, format, args);
    va_end(args);
    // The text is already formatted; passed as the format itself, a "%" in it would be read as a
    // directive.
    report_load_error(source_file, source_line, reader.name, reader.text_reader_line_number(), is_error, "%s", text);
}

void find_resource_file(int kind, int sub_kind, const std::string& folder, const std::string& name, bool log_misses,
                        std::string& out)
{
    out.clear();
    // A name read from a file may not leave the folder it is put behind.
    if (!file_name_is_safe(name)) return;
    std::string dds = name, bmp = name, png = name;
    // The last four characters are taken as the extension: "brick.png" gives brick.dds, brick.bmp
    // and brick.png. Shorter names stay as they are, and only textures use the three variants.
    if (name.size() > 4) {
        std::string base = name.substr(0, name.size() - 4);
        dds = base + ".dds";
        bmp = base + ".bmp";
        png = base + ".png";
    }
    std::vector<std::string> candidates;
    if (!folder.empty()) {
        if (kind == resource_texture) {
            candidates.push_back(folder + dds);
            candidates.push_back(folder + png);
            candidates.push_back(folder + bmp);
        } else {
            candidates.push_back(folder + name);
        }
    }
    // Empty when the folder lies outside the scenery roots; the referring folder is then the only
    // place tried.
    std::string package = scenery_package_of(folder);
    if (!package.empty() && kind >= resource_texture && kind <= resource_object_last) {
        if (kind == resource_texture) {
            std::string sub = package + (sub_kind == texture_sub_terrain ? "custom terrain textures/"
                                                                         : "custom object textures/");
            candidates.push_back(sub + dds);
            candidates.push_back(sub + png);
            candidates.push_back(sub + bmp);
        } else if (kind == resource_terrain) {
            candidates.push_back(package + "custom terrain textures/" + name);
        } else {
            candidates.push_back(package + "custom objects/" + name);
        }
    }
    // The first file that exists wins, so the order of the list is the order of preference: the
    // referring folder before the package's, and .dds before .png before .bmp.
    for (auto& c : candidates) {
        if (file_exists(c)) {
            out = c;
            return;
        }
    }
    if (!log_misses) return;
    for (auto& c : candidates)
        log_printf(log_info, "SCN", "Failed to find resource '%s' (parent = '%s' at '%s'\n", name.c_str(),
                   folder.c_str(), c.c_str());
    log_flush();
}

bool library_lookup(int a, int b, const std::string& name, std::vector<std::string>& out)
{
    out.clear();
    auto it = library_index.find(name);
    if (it == library_index.end()) return false;
    const auto& chain = it->second;
    for (size_t i = 0; i < chain.size(); ++i) {
        const library_entry& e = chain[i];
        // One step of a moves the index by 180 and one step of b by 1; a = -180, b = -90 gives 28.
        // The index is not checked, so callers must keep it inside the table. A skipped entry's
        // stop bits have no effect.
        if (e.region_table && e.region_table[a * 180 + b + 32518] == 0) continue;
        std::string folder = e.package >= 0 && e.package < static_cast<int>(scenery_packages.size())
                                 ? scenery_packages[e.package].folder
                                 : std::string();
        // The repeat count puts the same path in the list several times: flags 0x1000003 adds it
        // three times, and bit 24 then ends the search. A count of 0 adds nothing, but the stop
        // bits still apply.
        for (int k = 0; k < (e.flags & 0xFFFFFF); ++k) out.push_back(folder + e.path);
        if (e.flags & (1 << 24)) break;
        if ((e.flags & (1 << 25)) && i + 1 < chain.size() && chain[i + 1].package != e.package) break;
    }
    return !out.empty();
}

void collect_resource(int a, int b, int kind, int sub_kind, const std::string& folder, const std::string& name,
                      bool log_misses, std::vector<std::string>& out)
{
    library_lookup(a, b, name, out);
    std::string found;
    // A file missing on disk is worth logging only when the library gave nothing either. A file
    // that is found goes behind the library's paths.
    find_resource_file(kind, sub_kind, folder, name, log_misses && out.empty(), found);
    if (!found.empty()) out.push_back(found);
}
