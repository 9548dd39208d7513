// The aircraft file (".acf"): reading and writing one aircraft record, and
// the design checks that run after every successful read or write.
//
// The file is text, version 1004 when written:
//   I
//   1004 version
//   ACF
//   (empty line)
//   PROPERTIES_BEGIN
//   P <key> <value>        one line per non-empty property, keys in byte order
//   PROPERTIES_END
//   PANEL_2D_BEGIN ... PANEL_2D_END   the 2-D panel in panel text
//   PANEL_3D_BEGIN ... PANEL_3D_END   the 3-D panel in panel text
// Text files of version 1002 are read too; old binary files (versions 900
// to 1001) go to the old-aircraft import.
#pragma once

#include <string>

#include "acf/acf_struct.h"

constexpr int acf_file_version = 1004;

// Source name of the reader's alerts and log entries.
extern const char* const veh_planes_read_source;

// Mode 1 writes the record to its acf_path, mode 0 reads it from there; 1 on
// success, 0 on failure; any other mode does nothing and gives 0.
//
// A write goes to a temporary file beside the target that replaces it only
// when every write succeeded: on failure the old file stays as it was, the
// changed mark is kept, a kind-1 alert names the file and the result is 0.
// A read starts from a reset record (acf_path kept); a file that is not an
// aircraft file of a known version leaves the record reset and gives 0,
// with acf_refused_why set when the reader can say why (an old binary file
// cut short inside its blocks).
// A damaged file that is read only in part gives 1 with
// acf_read_in_part set, after one "This aircraft file is damaged!" alert
// that names the place and what was not read; the design checks do not run
// on it and its changed mark is cleared.  Such damage is: a property line
// that is not one, a panel line passed over unread, a zero byte in a text
// file, a section cut short before its end word, a text file without a
// properties section, panel sections out of the order written (a 2-D,
// then a 3-D panel, once each), missing (a version-1004 file always has
// both; a version-1002 file has them when it holds either or its
// properties count 2-D instruments) or doubled, a line after the last
// section's end word, and the property lines of an old binary file
// stopping at one that is not or inside a line.  Property sections may
// stand anywhere and repeat: they read as one.
int acf_read_write(acf_struct& acf, int mode);

// While one lives with tell false, a damaged file read is named in the log
// only, without its alert: the caller tells the user (a walk over many
// files, once at its end).  The setting before it comes back at its end.
class acf_damage_alert_scope {
public:
    explicit acf_damage_alert_scope(bool tell);
    ~acf_damage_alert_scope();
    acf_damage_alert_scope(const acf_damage_alert_scope&) = delete;
    acf_damage_alert_scope& operator=(const acf_damage_alert_scope&) = delete;

private:
    bool before_;
};

// One failed design check: its number (1 to 25; 0 when every check passes),
// the first three alert lines and the source line of the alert.
struct acf_check_failure {
    int number = 0;
    std::string line1, line2, line3;
    int source_line = 0;
};

// The first design check that the record fails, without reporting it.
acf_check_failure acf_first_failed_check(const acf_struct& acf);

// The fourth line of every design-check alert, before the aircraft's path.
extern const char* const acf_check_last_line;

// The base of the cockpit object paths: the aircraft path without its
// extension (a "." four characters from the end), else the whole path.
std::string acf_cockpit_obj_base(const std::string& acf_path);
