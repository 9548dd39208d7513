// The aircraft file: writing version 1004, reading versions 1002 and 1004
// (and handing old binary files to the old-aircraft import), then the steps
// common to every read and the design checks.
#include "acf/veh_planes_read.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "acf/acf_describe.h"
#include "acf/prop_set.h"
#include "base/alert.h"
#include "base/file_ops.h"
#include "base/graphemes.h"
#include "base/localisation.h"
#include "base/log.h"
#include "acf/acf_v9.h"
#include "acf/airfoil.h"
#include "acf/wepn.h"
#include "obj/obj_registry.h"
#include "base/resource_search.h"
#include "base/xmap.h"
#include "panel/panel_text.h"

const char* const veh_planes_read_source = "veh_planes_read";

namespace {

// Whether a damaged file read brings up its alert (acf_damage_alert_scope).
bool tell_damage = true;

// ---------------------------------------------------------------- writing

int acf_write(acf_struct& acf)
{
    acf.version = acf_file_version;

    // A path that came from outside (a stored or typed path) may name a place
    // this program does not write; the edits stay and the user can Save As.
    std::string why;
    if (!outside_path_usable(acf.acf_path, &why)) {
        const std::string message =
            fill_params1(translate("The path %1:reason%, so I cannot write the file there."), why);
        alert_box(alert_return_here(), translate("I could not save the file!").c_str(), acf.acf_path.c_str(),
                  message.c_str(),
                  translate("Your changes are not saved. Use Save As to choose a file inside the Skyroot folder.").c_str(),
                  1, veh_planes_read_source, 1180);
        return 0;
    }

    // The aircraft's own file, kept elsewhere and linked here, is saved
    // where it is, when it was read (or last saved) through that very link.
    // Any other link under the name (one the user picked in the Save
    // dialog, or one put in the own file's place since, and was asked
    // about) is replaced by the file: nothing is written where it leads.
    x_ofstream stream;
    if (acf.acf_own_file.reads_through_link(acf.acf_path)) stream.write_through_links();
    if (!ouf_open(stream, acf.acf_path, header_text, acf_file_version, no_copyright_string)) return 0;

    stream << "ACF\n\nPROPERTIES_BEGIN\n";
    // The file counts the 2-D instruments its panel text holds: free slots
    // are not written, and a reader sets the count from what it reads.
    const int32_t panel_2d = acf._panel_inst_3d;
    const size_t split = static_cast<size_t>(std::clamp<long long>(panel_2d, 0, (long long)acf.panel_insts.size()));
    acf._panel_inst_3d = panel_records_written(acf.panel_insts, 0, split);
    {
        prop_set set(prop_set_write);
        set.to_file = true;
        acf_describe(acf, set);
        prop_set_write_lines(set, stream);
    }
    acf._panel_inst_3d = panel_2d;
    stream << "PROPERTIES_END\n";

    // The panel sections carry the dataref indices as "[n]" suffixes; they
    // are joined on copies, so the record keeps its split form.
    write_panel_sections(stream, acf.panel_insts, acf._panel_inst_3d);

    // The temporary file replaces the old one only when every write and the
    // close succeeded; otherwise the old file stays and the user is told.
    stream.close();
    if (stream.fail()) {
        alert_box(alert_return_here(), "I could not save the file!", stream.target().c_str(),
                  written_what_failed(stream).c_str(),
                  "Your changes are not saved. Check the free space and the folder, then save again.", 1,
                  veh_planes_read_source, 1190);
        return 0;
    }

    acf.acf_design_checks();
    return 1;
}

// ---------------------------------------------------------------- reading

// The steps after reading, for text and old binary files alike.
void acf_after_read(acf_struct& acf)
{
    acf.acf_cockpit_obj_names();
    if (!acf_slots.empty()) reload_part_airfoils(acf_slots[0], 1);

    const int attachments = std::min<int>({24, (int)acf._wpna.size(), (int)acf.wpn_slots.size()});
    for (int i = 0; i < attachments; ++i) {
        const std::string& path = acf._wpna[i]._v10_att_file_stl;
        if (!path.empty())
            wepn_read_write(acf.wpn_slots[i], 0, acf.acf_slot, i, path, 0);
        else
            wepn_mark_absent(acf.wpn_slots[i]);
    }

    std::string folder;
    path_dir_part(folder, acf.acf_path);
    for (acf_obja& entry : acf._obja) {
        const std::string& name = entry._v10_att_file_stl;
        if (name.empty()) {
            entry.obj.reset();
            continue;
        }
        const std::string full = folder + "objects/" + name;
        // A name that would leave the aircraft's objects folder counts as
        // a missing file.
        OBJ_obj* obj = nullptr;
        if (file_name_is_safe(name))
            obj = obj_load(full, (entry._obj_flags & 0x4) ? 0x200000 : 0x40000, 2, 2,
                           0x203 + ((entry._obj_flags & 0x40) ? 0 : 0x40));
        entry.obj.adopt(obj);
        if (!obj)
            acf.acf_error_message(veh_planes_read_source, 1307,
                                  "I was unable to load the object file \"%s\" that should be attached to this "
                                  "airplane. The file could be missing or unreadable.\n",
                                  full.c_str());
    }

    acf.acf_update_derived();
    if (acf.version <= 1001) acf.acf_migrate_old_lights();
}

// A section keyword: the word at the cursor (after blanks), followed by the
// end of the data, a blank or a line end.  The cursor moves past it.
bool section_word(text_reader& reader, const char* word) { return reader.text_reader_match_word(word, true, '\0'); }

// The reset keeps a few texts of the previous aircraft (so that New keeps
// them).  A file that is read must not inherit them: its empty texts are not
// stored, and a kept text would be saved into this aircraft's file later.
void clear_kept_texts(acf_struct& acf)
{
    acf._callsign.clear();
    for (std::string& s : acf._part_descrip) s.clear();
    for (std::string& s : acf._ann_wav_file) s.clear();
    for (std::string& s : acf._spot_name_3d) s.clear();
}

// A property section read into `section` joins the file's properties: its
// lines replace earlier lines of their keys.  The 2-D panel's instrument
// count is the one property that panel sections set too; it takes its value
// in file order, held to the instruments read before it.  Gives the count
// as the section states it, before that hold.
int32_t take_property_section(acf_struct& acf, prop_set& section, prop_set& properties)
{
    prop_set_bind_int(section, acf._panel_inst_3d, "_panel_inst_3d");
    const int32_t stated = acf._panel_inst_3d;
    acf._panel_inst_3d = std::clamp<int32_t>(acf._panel_inst_3d, 0, (int32_t)acf.panel_insts.size());
    if (&section != &properties)
        for (const prop_table::entry e : section.entries) properties.entries.set(e.first, e.second);
    return stated;
}

// What a list's key names, for the user.
std::string list_title(const std::string& key)
{
    if (key == "_lite") return "lights";
    if (key == "_obja") return "attached objects";
    return "entries of " + key;
}

// What a read could not take from a damaged file: each place in the log as
// it is found, the user told once at the end of the read.
class read_damage {
public:
    void note(text_reader& reader, const std::string& warning, std::string place)
    {
        reader.text_reader_warning(warning);
        places_.push_back(std::move(place));
    }
    void note(const std::string& warning, std::string place)
    {
        log_stream << warning;
        log_stream.flush();
        places_.push_back(std::move(place));
    }
    bool any() const { return !places_.empty(); }
    void tell(const std::string& path) const
    {
        if (!tell_damage) return;
        std::string shown = path;
        full_path(shown);
        std::string what = places_.front();
        if (places_.size() > 1) what += " The log lists more damage.";
        alert_box(alert_return_here(), "This aircraft file is damaged!", shown.c_str(), what.c_str(),
                  "What was read is open without a file of its own: Save asks for a name, and asks before it "
                  "replaces the damaged file.",
                  1, veh_planes_read_source, 1250);
    }

private:
    std::vector<std::string> places_;
};

// A count that disagrees with the entries of its list or array.  Where
// the entries were read whatever the count (the lists of a fixed size),
// the file still is not what this program writes.
void note_count_fault(read_damage& damage, const prop_count_fault& fault)
{
    const std::string& key = fault.count_key;
    const std::string list = key.substr(0, key.rfind('/'));
    const std::string held = std::to_string(fault.held);
    const std::string count = fault.stated.empty() ? "no line " + key + " (it holds " + held + ")"
                                                   : key + " " + fault.stated;
    std::string logged, why;
    switch (fault.kind) {
    case prop_count_entry_past:
        logged = "the line of " + fault.entry + " names an entry past its count (" + count + ")";
        why = "Its line of " + fault.entry + " names an entry past its count (" + count + ")";
        break;
    case prop_count_negative:
        logged = "the count " + key + " is " + fault.stated + ", below 0";
        why = "Its count " + key + " is " + fault.stated + ", below 0";
        break;
    case prop_count_not_a_number:
        logged = "the count " + key + " is \"" + fault.stated + "\", not a whole number";
        why = "Its count " + key + " is \"" + fault.stated + "\", not a whole number";
        break;
    }
    const std::string what = list_title(list);
    if (fault.entries_read) {
        damage.note("WARNING: " + logged + "; the " + what + " were read whole.\n",
                    why + ", which does not agree with the " + what + " it lists.");
    } else if (fault.kind == prop_count_entry_past) {
        damage.note("WARNING: " + logged + "; it was not read.\n",
                    why + ", so the " + what + " past that count were not read.");
    } else {
        damage.note("WARNING: " + logged + "; its " + what + " were read up to " + held + ".\n",
                    why + ", so its " + what + " were not read as listed.");
    }
}

// A number its field could not keep as written: told with the value's
// text (its start, when it is long).
void note_value_fault(read_damage& damage, const prop_value_fault& fault)
{
    const std::string text = quoted_start(fault.stated, 40);
    std::string why;
    switch (fault.kind) {
    case prop_value_not_a_number: why = "not a number"; break;
    case prop_value_not_finite: why = "no finite number"; break;
    case prop_value_out_of_range: why = std::string("beyond the range of its field, ") + fault.range; break;
    case prop_value_not_whole: why = "not a whole number, which its field needs"; break;
    }
    const std::string said = fault.key + " is \"" + text + "\", " + why;
    damage.note("WARNING: the value of " + said + "; it was not read.\n",
                "Its " + said + ", so it was not read and keeps the value of a new aircraft.");
}

// The file's properties read into the aircraft in one pass.  A list longer
// than the aircraft holds is read in part.
void describe_properties(acf_struct& acf, prop_set& properties, read_damage& damage)
{
    const int32_t panel_2d_count = acf._panel_inst_3d;
    acf_describe(acf, properties);
    acf._panel_inst_3d = panel_2d_count;
    prop_set_check_counts(properties);
    for (const prop_count_fault& fault : properties.count_faults) note_count_fault(damage, fault);
    for (const prop_value_fault& fault : properties.value_faults) note_value_fault(damage, fault);
    for (const prop_list_cut& cut : properties.lists_cut) {
        const std::string stored = std::to_string(cut.stored), read = std::to_string(cut.read);
        const std::string what = list_title(cut.name);
        damage.note("WARNING: the aircraft file holds " + stored + " " + what + " (" + cut.name + "/count), more "
                        "than the " + read + " this program holds; only the first " + read + " were read.\n",
                    "It holds " + stored + " " + what + ", more than the " + read + " this program can hold, so "
                    "only the first " + read + " were read.");
    }
}

// The line of the data's last byte: the reader at the end of the data
// counts the empty line after a final line end.
int last_line(const text_reader& reader)
{
    const int line = reader.text_reader_line_number();
    const bool ends_line = reader.end > reader.start && (reader.end[-1] == '\n' || reader.end[-1] == '\r');
    return ends_line && line > 1 ? line - 1 : line;
}

// A section whose end word the data never reached: the file was cut short
// inside it.
void note_cut_section(read_damage& damage, text_reader& reader, const char* section, const char* end_word,
                      const char* lost)
{
    const std::string line = std::to_string(last_line(reader));
    damage.note(reader,
                std::string("WARNING: the aircraft file ends inside its ") + section + " without \"" + end_word +
                    "\"; it was cut short.\n",
                "It ends at line " + line + ", inside its " + section + " without \"" + end_word + "\": it was cut "
                "short, so " + lost + " not read.");
}

// A panel section that passed over a line it could not read.  In a
// section cut short, the line the data ends on is the cut one, told already.
void note_unread_panel_line(read_damage& damage, const text_reader& reader, bool whole, const char* section,
                            int line)
{
    if (line <= 0 || (!whole && line >= last_line(reader))) return;
    const std::string at = std::to_string(line);
    damage.note("WARNING: line " + at + " of the aircraft file, in its " + section +
                    ", is damaged and was passed over unread.\n",
                "Line " + at + " of its " + section + " is damaged, so the instrument or setting it held was not "
                "read.");
}

// The writer puts nothing after a section word on its line; text there
// is passed over unread.
void note_text_after_word(read_damage& damage, int line, const char* word)
{
    const std::string at = std::to_string(line);
    damage.note("WARNING: line " + at + " of the aircraft file holds text after \"" + word + "\"; it was not "
                "read.\n",
                "Line " + at + " holds text after \"" + word + "\", where the file holds nothing, so that text "
                "was not read.");
}

// Right after a section's begin word: whether text follows it on its line.
bool text_follows(text_reader& reader)
{
    const char* back = reader.cursor;
    reader.text_reader_skip_blanks();
    const bool text = !reader.text_reader_at_eol();
    reader.cursor = back;
    return text;
}

// After a section's end word, which the section's reader passed with the
// rest of its line and the blank lines after it: the number of that line
// when text followed the word there, else 0.  The line is the last one
// before the cursor that holds more than blanks.  Its number is counted
// back from the cursor's, over the few line ends between (the reader
// counts lines forward only, and a file may hold many sections).
int line_of_text_after_end_word(text_reader& reader, const char* word)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; };
    const char* end = reader.cursor;
    while (end > reader.start && space(end[-1])) --end;
    const char* start = end;
    while (start > reader.start && start[-1] != '\n' && start[-1] != '\r' && start[-1] != '\0') --start;
    const char* first = start;
    while (first < end && space(*first)) ++first;
    if (static_cast<size_t>(end - first) <= std::strlen(word)) return 0;
    int lf = 0, cr = 0;
    for (const char* c = end; c < reader.cursor && c < reader.end; ++c) {
        lf += *c == '\n';
        cr += *c == '\r';
    }
    return reader.text_reader_line_number() - std::max(lf, cr);
}

// A text aircraft never holds a zero byte: the writer writes text only, and
// the reader takes a zero byte for a line end, so a zeroed stretch would
// drop the lines it covers without a word.
void note_zero_bytes(read_damage& damage, text_reader& reader)
{
    const char* zero = static_cast<const char*>(
        std::memchr(reader.start, 0, static_cast<size_t>(reader.end - reader.start)));
    if (!zero) return;
    const char* back = reader.cursor;
    reader.cursor = zero;
    const std::string line = std::to_string(reader.text_reader_line_number());
    reader.cursor = back;
    const std::string at = std::to_string(zero - reader.start);
    damage.note("WARNING: the aircraft file holds a zero byte at byte " + at + " (line " + line +
                    "); the text there is damaged.\n",
                "Line " + line + " holds zero bytes (from byte " + at + "), which an aircraft file never holds: "
                "the text there is damaged, so what it held was not read.");
}

// Where the property lines at the end of an old binary file stopped early:
// cut inside a line, or at one that is not a property line.
void note_old_property_stops(read_damage& damage, const acf_struct& acf)
{
    const struct {
        long long at;
        const char* logged;  // "@" stands for the byte
        const char* told;
    } stops[] = {
        {acf_v9_staging.cut_line_at, "the old aircraft file ends inside the property line at byte @; it was cut short.",
         "It ends inside its property line at byte @: it was cut short, so that line (a tooltip, comment or "
         "electrical load) was not read whole."},
        {acf_v9_staging.unread_at,
         "the property lines at the end of the old aircraft file stop at byte @, which does not begin a property "
         "line; the rest is not read.",
         "Its property lines stop at byte @ at one that is not a property line, so the lines from there on "
         "(tooltips, comments, electrical loads) were not read."},
    };
    const auto with_byte = [](std::string text, long long at) {
        return text.replace(text.find('@'), 1, std::to_string(at));
    };
    for (const auto& stop : stops)
        if (stop.at >= 0)
            damage.note("WARNING: " + acf.acf_path + ": " + with_byte(stop.logged, stop.at) + "\n",
                        with_byte(stop.told, stop.at));
}

// An old binary file, handed to the old-aircraft import.
int read_old_binary(acf_struct& acf, text_reader& reader, int version, read_damage& damage)
{
    acf.version = version;
    const int result = acf_import_legacy(acf, reader, version);
    if (result == 0) acf.acf_refused_why = acf_v9_staging.refused_why;
    if (result == 1) note_old_property_stops(damage, acf);
    if (result == 1)
        for (const prop_value_fault& fault : acf_v9_staging.values_not_kept) note_value_fault(damage, fault);
    // An instrument's size that is no finite number frees its slot when
    // the derived data is made: the file holds an instrument the aircraft
    // cannot keep.
    for (size_t i = 0; result == 1 && i < acf.panel_insts.size(); ++i) {
        const pnl_inst& inst = acf.panel_insts[i];
        if (inst.type == -1 || std::isfinite(inst.size)) continue;
        const std::string at = std::to_string(i);
        damage.note("WARNING: " + acf.acf_path + ": panel instrument " + at +
                        " has a size that is not a finite number; it cannot be kept.\n",
                    "Its panel instrument " + at + " has a size that is not a finite number, so that instrument "
                    "was not read.");
        break;
    }
    return result;
}

// The sections of a text aircraft as the reader meets them.
enum section_kind { properties_section, panel_2d_section, panel_3d_section };

struct section_met {
    section_kind kind;
    int line;  // of its begin word
};

// What the section scan of a text aircraft learns on the way.
struct text_read {
    text_read(acf_struct& a, text_reader& r, read_damage& d) : acf(a), reader(r), damage(d) {}
    acf_struct& acf;
    text_reader& reader;
    read_damage& damage;
    // Every property section of the file joins one set, read into the
    // aircraft once after the last section.
    prop_set properties{prop_set_read};
    prop_set later_section{prop_set_read};
    bool any_properties = false;
    bool stray_property_line = false;  // told once per file
    int32_t stated_2d_count = 0;       // the last 2-D count a property section states
    bool cut_short = false;            // a section ends with the data
    std::vector<section_met> sections;
    const char* last_end_word = nullptr;  // of the last section that ended whole; null inside one
    int line_after_end = 0;               // the first line after it that is in no section
};

const char* begin_word_of(section_kind kind)
{
    return kind == properties_section ? "PROPERTIES_BEGIN" : kind == panel_2d_section ? "PANEL_2D_BEGIN"
                                                                                      : "PANEL_3D_BEGIN";
}

const char* end_word_of(section_kind kind)
{
    return kind == properties_section ? "PROPERTIES_END" : kind == panel_2d_section ? "PANEL_2D_END" : "PANEL_3D_END";
}

void read_property_section(text_read& t)
{
    t.later_section.entries.clear();
    prop_set& set = t.any_properties ? t.later_section : t.properties;
    const int lines = prop_set_read_lines(set, t.reader, "PROPERTIES_END");
    if (lines == 0 && !t.stray_property_line) {
        // The properties stop at a line that is not one; those after it
        // keep their new-aircraft values.
        t.stray_property_line = true;
        const std::string line = std::to_string(t.reader.text_reader_line_number());
        t.damage.note(t.reader,
                      "WARNING: line " + line + " of the aircraft properties is not a property line; the "
                      "properties after it are not read.\n",
                      "Line " + line + " of its properties is damaged, so the properties after it were not read "
                      "and have their new-aircraft values.");
    } else if (lines == prop_lines_cut) {
        t.cut_short = true;
        note_cut_section(t.damage, t.reader, "properties", "PROPERTIES_END",
                         "the properties after that line and its panels were");
    } else if (const int line = lines == 1 ? line_of_text_after_end_word(t.reader, "PROPERTIES_END") : 0;
               line > 0) {
        note_text_after_word(t.damage, line, "PROPERTIES_END");
    }
    t.stated_2d_count = take_property_section(t.acf, set, t.properties);
    t.any_properties = true;
    if (lines == 1) t.last_end_word = "PROPERTIES_END";
}

void read_panel_section(text_read& t, section_kind kind)
{
    const bool is_2d = kind == panel_2d_section;
    const char* section = is_2d ? "2-D panel" : "3-D panel";
    int unread_line = 0;
    bool whole;
    if (is_2d) {
        t.acf.panel_insts.clear();
        whole = read_panel_2d_section(t.reader, t.acf.panel_insts, t.acf._panel_inst_3d, &unread_line);
    } else {
        whole = read_panel_3d_section(t.reader, t.acf.panel_insts, &unread_line);
    }
    if (!whole) {
        t.cut_short = true;
        note_cut_section(t.damage, t.reader, section, end_word_of(kind),
                         is_2d ? "the instruments after that line and the 3-D panel were"
                               : "the instruments after that line were");
    }
    note_unread_panel_line(t.damage, t.reader, whole, section, unread_line);
    if (const int line = whole ? line_of_text_after_end_word(t.reader, end_word_of(kind)) : 0; line > 0)
        note_text_after_word(t.damage, line, end_word_of(kind));
    if (whole) t.last_end_word = end_word_of(kind);
}

// Reads the sections to the end of the data.  A line in no section is
// passed over; one after the last section's end word is remembered, as
// the writer ends the file there.
void read_sections(text_read& t)
{
    while (t.reader.cursor < t.reader.end) {
        const int line = t.reader.text_reader_line_number();
        section_kind kind;
        if (section_word(t.reader, "PROPERTIES_BEGIN")) {
            kind = properties_section;
        } else if (section_word(t.reader, "PANEL_2D_BEGIN")) {
            kind = panel_2d_section;
        } else if (section_word(t.reader, "PANEL_3D_BEGIN")) {
            kind = panel_3d_section;
        } else {
            if (t.last_end_word && t.line_after_end == 0) t.line_after_end = line;
            t.reader.text_reader_rest_of_line(nullptr);
            continue;
        }
        t.sections.push_back({kind, line});
        t.last_end_word = nullptr;
        t.line_after_end = 0;
        if (text_follows(t.reader)) note_text_after_word(t.damage, line, begin_word_of(kind));
        t.reader.text_reader_rest_of_line(nullptr);
        if (kind == properties_section)
            read_property_section(t);
        else
            read_panel_section(t, kind);
    }
}

// The writer of either version begins with the properties.
void note_missing_properties(text_read& t)
{
    if (t.any_properties) return;
    if (t.sections.empty()) {
        const std::string line = std::to_string(last_line(t.reader));
        t.damage.note("WARNING: the aircraft file ends before \"PROPERTIES_BEGIN\"; it was cut short.\n",
                      "It ends at line " + line + ", before \"PROPERTIES_BEGIN\": it was cut short, so its "
                      "properties and panels were not read.");
        return;
    }
    t.damage.note("WARNING: the aircraft file has no properties section.\n",
                  "It has no properties section, so its properties were not read and have their new-aircraft "
                  "values.");
}

// The writer follows the properties with a 2-D and then a 3-D panel
// section, once each.  A version-1004 file always has both.  A version-1002
// file may hold no panels; it has them when it holds either section, or
// when its properties count 2-D instruments.  The first panel section out
// of that order is told, with what the read lost by it.
void note_misplaced_panels(text_read& t)
{
    std::vector<const section_met*> panels;
    for (const section_met& s : t.sections)
        if (s.kind != properties_section) panels.push_back(&s);
    const bool has_panels = t.acf.version == acf_file_version || !panels.empty() || t.stated_2d_count > 0;
    // A file without any section is told as cut before its properties.
    if (!has_panels || t.sections.empty()) return;
    const section_kind order[2] = {panel_2d_section, panel_3d_section};
    size_t i = 0;
    while (i < panels.size() && i < 2 && panels[i]->kind == order[i]) ++i;
    if (i == panels.size() && i == 2) return;

    if (i == panels.size()) {
        // The data ends where the writer goes on.
        const std::string line = std::to_string(last_line(t.reader));
        const std::string after = end_word_of(t.sections.back().kind);
        const char* lost = panels.empty() ? "its 2-D and 3-D panels were" : "its 3-D panel was";
        t.damage.note("WARNING: the aircraft file ends after \"" + after +
                          "\" without the panel sections that follow it; it was cut short.\n",
                      "It ends at line " + line + ", after \"" + after + "\": it was cut short, so " + lost +
                          " not read.");
        return;
    }
    const section_met& s = *panels[i];
    const std::string at = std::to_string(s.line);
    std::string told;
    if (s.kind == panel_2d_section) {
        told = "Its 2-D panel section comes again at line " + at +
               ", so the panel instruments read before that line were not kept.";
    } else if (i == 0) {
        const bool later_2d = std::any_of(panels.begin(), panels.end(),
                                          [](const section_met* p) { return p->kind == panel_2d_section; });
        told = later_2d ? "Its 3-D panel section at line " + at +
                              " comes before its 2-D panel section, so its 3-D panel was not read."
                        : "Its 3-D panel section at line " + at +
                              " has no 2-D panel section before it, so its 2-D panel was not read.";
    } else {
        told = "Its 3-D panel section comes again at line " + at +
               ", so its 3-D panel holds the instruments of both sections.";
    }
    t.damage.note("WARNING: the panel section at line " + at +
                      " of the aircraft file is out of the order written (a 2-D, then a 3-D panel, once each).\n",
                  told);
}

// The writer ends the file with the last section's end word.
void note_line_after_last_section(text_read& t)
{
    if (t.line_after_end == 0) return;
    const std::string line = std::to_string(t.line_after_end);
    t.damage.note("WARNING: line " + line + " of the aircraft file comes after \"" + t.last_end_word +
                      "\", in no section; it was not read.\n",
                  "Line " + line + " comes after \"" + t.last_end_word + "\", the end of its last section, so what "
                  "it held was not read.");
}

// A text aircraft of version 1002 or 1004 whose header the reader passed.
void read_text_aircraft(acf_struct& acf, text_reader& reader, read_damage& damage)
{
    note_zero_bytes(damage, reader);
    text_read t(acf, reader, damage);
    read_sections(t);
    // A file cut short inside a section lacks what would follow: that is
    // told already.
    if (!t.cut_short) {
        note_missing_properties(t);
        note_misplaced_panels(t);
        note_line_after_last_section(t);
    }
    if (t.any_properties) describe_properties(acf, t.properties, damage);

    // The 2-D panel is the first _panel_inst_3d instruments: a count
    // taken from a file without a 2-D section is held to the list.
    acf._panel_inst_3d = std::clamp<int32_t>(acf._panel_inst_3d, 0, (int32_t)acf.panel_insts.size());
    for (pnl_inst& inst : acf.panel_insts) inst_split_indices(inst);
    if (acf_panel_background_hook) acf_panel_background_hook();
}

// After a successful read: a file read only in part is told once, and the
// design checks, which would speak of the values that were not read, wait
// for a whole aircraft.  Nothing in the record is the user's change.
void finish_read(acf_struct& acf, const read_damage& damage)
{
    if (damage.any()) {
        acf.acf_read_in_part = true;
        acf.is_modified = 0;
        damage.tell(acf.acf_path);
    } else {
        acf.acf_design_checks();
    }
}

int acf_read(acf_struct& acf)
{
    // The airfoils, weapons and objects of the aircraft are looked for in
    // the same few folders: each folder is asked about once.
    path_lookup_scope lookups;
    acf.acf_reset_new(acf.acf_slot);
    clear_kept_texts(acf);
    acf.acf_read_in_part = false;
    acf.acf_refused_why.clear();

    text_reader reader(acf.acf_path);
    acf.version = 0;

    std::string folder;
    path_dir_part(folder, acf.acf_path);
    register_aircraft_package(folder);

    read_damage damage;
    int result = 1;
    const int old_version = reader.check_file(header_binary, {900, 901, 902, 920, 940, 941, 1000, 1001});
    if (old_version > 0) {
        result = read_old_binary(acf, reader, old_version, damage);
    } else {
        acf.version = reader.check_file(header_text, {1002, 1004}, "ACF");
        if (acf.version <= 0) {
            acf.version = 0;
            reader.text_reader_close();
            return 0;
        }
        read_text_aircraft(acf, reader, damage);
    }

    acf_after_read(acf);
    reader.text_reader_close();
    if (result == 1) finish_read(acf, damage);
    return result;
}

}  // namespace

acf_damage_alert_scope::acf_damage_alert_scope(bool tell) : before_(tell_damage) { tell_damage = tell; }
acf_damage_alert_scope::~acf_damage_alert_scope() { tell_damage = before_; }

int acf_read_write(acf_struct& acf, int mode)
{
    if (mode == 1) return acf_write(acf);
    if (mode == 0) return acf_read(acf);
    return 0;
}
