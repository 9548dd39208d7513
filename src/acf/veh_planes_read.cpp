// The aircraft file: writing version 1004, reading versions 1002 and 1004
// (and handing old binary files to the old-aircraft import), then the steps
// common to every read and the design checks.
#include "acf/veh_planes_read.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "acf/acf_describe.h"
#include "acf/prop_set.h"
#include "base/alert.h"
#include "base/file_ops.h"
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
        const std::string message = "The path " + why + ", so I cannot write the file there.";
        alert_box(alert_return_here(), "I could not save the file!", acf.acf_path.c_str(), message.c_str(),
                  "Your changes are not saved. Use Save As to choose a file inside the Skyroot folder.", 1,
                  veh_planes_read_source, 1180);
        return 0;
    }

    x_ofstream stream;
    if (!ouf_open(stream, acf.acf_path, header_text, acf_file_version, no_copyright_string)) return 0;

    stream << "ACF\n\nPROPERTIES_BEGIN\n";
    // The file counts the 2-D instruments its panel text holds: free slots
    // are not written, and a reader sets the count from what it reads.
    const int32_t panel_2d = acf._panel_inst_3d;
    const size_t split = static_cast<size_t>(std::clamp<long long>(panel_2d, 0, (long long)acf.panel_insts.size()));
    acf._panel_inst_3d = panel_records_written(acf.panel_insts, 0, split);
    {
        prop_set set(prop_set_write);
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
    close_stream(stream);
    if (stream.fail()) {
        std::string shown = acf.acf_path;
        full_path(shown);
        alert_box(alert_return_here(), "I could not save the file!", shown.c_str(),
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
// in file order, held to the instruments read before it.
void take_property_section(acf_struct& acf, prop_set& section, prop_set& properties)
{
    prop_set_bind_int(section, acf._panel_inst_3d, "_panel_inst_3d");
    acf._panel_inst_3d = std::clamp<int32_t>(acf._panel_inst_3d, 0, (int32_t)acf.panel_insts.size());
    if (&section == &properties) return;
    for (const prop_table::entry e : section.entries) properties.entries.set(e.first, e.second);
}

// The file's properties read into the aircraft in one pass.
void describe_properties(acf_struct& acf, prop_set& properties)
{
    const int32_t panel_2d_count = acf._panel_inst_3d;
    acf_describe(acf, properties);
    acf._panel_inst_3d = panel_2d_count;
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
    int result = 0;
    const int old_version = reader.check_file(header_binary, {900, 901, 902, 920, 940, 941, 1000, 1001});
    if (old_version > 0) {
        acf.version = old_version;
        result = acf_import_legacy(acf, reader, old_version);
        if (result == 0) acf.acf_refused_why = acf_v9_staging.refused_why;
        if (result == 1 && acf_v9_staging.cut_line_at >= 0) {
            const std::string at = std::to_string(acf_v9_staging.cut_line_at);
            damage.note("WARNING: " + acf.acf_path + ": the old aircraft file ends inside the property line at "
                            "byte " + at + "; it was cut short.\n",
                        "It ends inside its property line at byte " + at + ": it was cut short, so that line "
                        "(a tooltip, comment or electrical load) was not read whole.");
        }
        if (result == 1 && acf_v9_staging.unread_at >= 0) {
            const std::string at = std::to_string(acf_v9_staging.unread_at);
            damage.note("WARNING: " + acf.acf_path + ": the property lines at the end of the old aircraft file stop "
                            "at byte " + at + ", which does not begin a property line; the rest is not read.\n",
                        "Its property lines stop at byte " + at + " at one that is not a property line, so the "
                        "lines from there on (tooltips, comments, electrical loads) were not read.");
        }
    } else {
        acf.version = reader.check_file(header_text, {1002, 1004}, "ACF");
        if (acf.version <= 0) {
            acf.version = 0;
            reader.text_reader_close();
            return 0;
        }

        note_zero_bytes(damage, reader);
        bool stray_line_found = false;
        bool cut_short = false;     // a section ends with the data
        bool any_panel_2d = false;
        bool any_panel_3d = false;
        // Every property section of the file joins one set, read into the
        // aircraft once after the last section.
        prop_set properties(prop_set_read), later_section(prop_set_read);
        bool any_properties = false;
        while (reader.cursor < reader.end) {
            if (section_word(reader, "PROPERTIES_BEGIN")) {
                reader.text_reader_rest_of_line(nullptr);
                later_section.entries.clear();
                prop_set& set = any_properties ? later_section : properties;
                const int lines = prop_set_read_lines(set, reader, "PROPERTIES_END");
                if (lines == 0 && !stray_line_found) {
                    // The properties stop at a line that is not one; those
                    // after it keep their new-aircraft values.
                    stray_line_found = true;
                    const std::string line = std::to_string(reader.text_reader_line_number());
                    damage.note(reader,
                                "WARNING: line " + line + " of the aircraft properties is not a property line; the "
                                "properties after it are not read.\n",
                                "Line " + line + " of its properties is damaged, so the properties after it were "
                                "not read and have their new-aircraft values.");
                } else if (lines == prop_lines_cut) {
                    cut_short = true;
                    note_cut_section(damage, reader, "properties", "PROPERTIES_END",
                                     "the properties after that line and its panels were");
                }
                take_property_section(acf, set, properties);
                any_properties = true;
            } else if (section_word(reader, "PANEL_2D_BEGIN")) {
                reader.text_reader_rest_of_line(nullptr);
                acf.panel_insts.clear();
                any_panel_2d = true;
                int unread_line = 0;
                const bool whole = read_panel_2d_section(reader, acf.panel_insts, acf._panel_inst_3d, &unread_line);
                if (!whole) {
                    cut_short = true;
                    note_cut_section(damage, reader, "2-D panel", "PANEL_2D_END",
                                     "the instruments after that line and the 3-D panel were");
                }
                note_unread_panel_line(damage, reader, whole, "2-D panel", unread_line);
            } else if (section_word(reader, "PANEL_3D_BEGIN")) {
                reader.text_reader_rest_of_line(nullptr);
                any_panel_3d = true;
                int unread_line = 0;
                const bool whole = read_panel_3d_section(reader, acf.panel_insts, &unread_line);
                if (!whole) {
                    cut_short = true;
                    note_cut_section(damage, reader, "3-D panel", "PANEL_3D_END",
                                     "the instruments after that line were");
                }
                note_unread_panel_line(damage, reader, whole, "3-D panel", unread_line);
            } else {
                reader.text_reader_rest_of_line(nullptr);
            }
        }

        // The writer of version 1004 always follows the properties with
        // both panel sections, the 3-D one last: a file of that version
        // whose properties are not followed by a 3-D panel ends early,
        // after "PROPERTIES_END" or "PANEL_2D_END".  (Files of version 1002
        // may hold no panels.)
        if (acf.version == acf_file_version && any_properties && !any_panel_3d && !cut_short) {
            const std::string line = std::to_string(last_line(reader));
            const char* after = any_panel_2d ? "PANEL_2D_END" : "PROPERTIES_END";
            const char* lost = any_panel_2d ? "its 3-D panel was" : "its 2-D and 3-D panels were";
            damage.note(std::string("WARNING: the aircraft file ends after \"") + after +
                            "\" without the panel sections that follow it; it was cut short.\n",
                        "It ends at line " + line + ", after \"" + after + "\": it was cut short, so " + lost +
                            " not read.");
        }

        if (any_properties) describe_properties(acf, properties);

        // The 2-D panel is the first _panel_inst_3d instruments: a count
        // taken from a file without a 2-D section is held to the list.
        acf._panel_inst_3d = std::clamp<int32_t>(acf._panel_inst_3d, 0, (int32_t)acf.panel_insts.size());
        for (pnl_inst& inst : acf.panel_insts) inst_split_indices(inst);
        if (acf_panel_background_hook) acf_panel_background_hook();
        result = 1;
    }

    acf_after_read(acf);
    reader.text_reader_close();
    if (result == 1 && damage.any()) {
        // Only part of the file is in the record: the user is told once,
        // and the design checks, which would speak of the values that were
        // not read, wait for a whole aircraft.  Nothing in the record is the
        // user's change.
        acf.acf_read_in_part = true;
        acf.is_modified = 0;
        damage.tell(acf.acf_path);
    } else if (result == 1) {
        acf.acf_design_checks();
    }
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
