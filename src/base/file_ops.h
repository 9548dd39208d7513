// FILE_ops: the layer between the program's own paths and the system's file
// calls.
//
// A program path is a UTF-8 string with "/" separators, relative to the root
// folder (`root_folder`, ending in "/").  A path is absolute when it begins
// with a drive letter, ":" and "\", or with "/" or "\"; absolute paths pass
// unchanged.  Only at a system call is a relative path put behind the root
// folder (`path_to_system`); when it does not exist as written, each of its
// components is matched without regard to case (`find_path_case`), so data
// that names "weapons/" finds "Weapons/" on a case-sensitive file system.
//
// Names that come out of a file's content (airfoil, weapon, object and
// texture names) are checked with `file_name_is_safe` before they are put
// behind a folder: they must not leave that folder.
//
// Files of the program's own formats are written through `x_ofstream`:
// opened by `ouf_open`, which writes the common header.  A stream opened to
// replace a file writes a temporary file beside it (a fresh name, created
// exclusively) and puts it in place only when every write succeeded, on
// `x_ofstream::close`; text-mode streams end their lines in CR LF.
#pragma once

#include <cstdio>
#include <ios>
#include <ostream>
#include <streambuf>
#include <fstream>
#include <string>
#include <vector>

#include "platform/plat.h"

namespace plat {
struct leftover_sweep;
}

// Header type codes of `ouf_open` and `check_file`.
constexpr int header_binary = 10000;
constexpr int header_text = 10001;

// The notice that writers of this program pass: nothing follows " version".
constexpr const char* no_copyright_string = "no-copyright-string";

// File types of a folder listing and of the open and save dialog, and the
// kind of each listed entry.
enum {
    ftype_any = 0,
    ftype_folders = 1,
    ftype_aircraft = 2,
    ftype_airfoil = 3,
    ftype_weapon = 4,
    ftype_object = 5,
    ftype_sound = 6,
    ftype_situation = 7,
    ftype_replay = 8,
    ftype_text = 9,
    ftype_flight_plan = 10,
    ftype_fdr = 11,
    ftype_image = 12,
    ftype_panel_image = 13,
    ftype_any_object = 14,
    ftype_instrument = 15,
    ftype_dataref = 16,
    ftype_command = 17
};
// The one folder files of a type are kept in, relative to the root folder
// and ending in "/": "Output/situations/", "Output/replays/",
// "Output/logbooks/" and "Output/FMS plans/"; "" for a type kept anywhere.
const char* file_type_folder(int file_type);

// ---------------------------------------------------------------- paths
bool is_absolute_path(const std::string& path);
// Puts `root_folder` in front unless the path is absolute.
void full_path(std::string& path);
// The program path as it is found on disk: a relative path that does not
// exist as written has each component that is missing replaced by the entry
// of its folder with the same name ignoring case (the first such in byte
// order); from the first component that matches nothing on, the rest stays
// as written.  Absolute paths come back unchanged.
std::string find_path_case(const std::string& path);
// While one of these is alive, the lookups of find_path_case and
// file_exists on this thread list each folder they look into once and
// answer every question about a name in it (is it there, is it a file or a
// folder, which entry matches it ignoring case) from that listing, and keep
// the paths they resolved: a read that looks for many parts in the same
// folders asks the disk once per folder.  The outermost scope forgets it all
// when it ends; the file operations here that create or replace files or
// folders forget it at once.  Changes made on the disk by others while a
// scope is open go unseen until it ends.
class path_lookup_scope {
public:
    path_lookup_scope();
    ~path_lookup_scope();
    path_lookup_scope(const path_lookup_scope&) = delete;
    path_lookup_scope& operator=(const path_lookup_scope&) = delete;
};
// Forgets what the open scopes of this thread learnt (after a change made
// to the disk by other means).
void path_lookups_changed();
// The path handed to the system for reading: `full_path` of
// `find_path_case`.
std::string path_to_system(const std::string& path);
// The path handed to the system for writing: `full_path` of the path
// exactly as written, never found without regard to case.  A write whose
// name is missing makes it under that name, never over a name-alike
// ("Jet.acf" gone and "JET.acf" beside it, the folder "Pair/" gone and
// "PAIR/" beside it).  A file the program read, found without regard to
// case, is written back under the name it was found as (find_path_case at
// the read).  Every writer of this unit takes its path through it.
std::string path_to_write(const std::string& path);
// Checks a name read from a file before it is put behind a folder.  False,
// with one "WARNING: " line in the log, when it would leave its folder (a
// ".." segment, a leading "/" or "\", the root folder inside it) or holds a
// "\" or ":"; such a name counts as a missing file.
bool file_name_is_safe(const std::string& name);
// Checks a path to a file under the root folder that comes from outside the
// program (the preferences, the command line, a stored path): false, with
// the reason in why ("lies outside the Skyroot folder", ...), when it is
// empty, absolute outside the root folder, leaves it with "..", holds a "\"
// or ":", holds the root folder or is too long for the program's strings
// (500 characters or more, root-relative); the program's own checks of such paths
// are fatal.  An absolute path inside the root folder is made root-relative
// in place.
bool outside_path_usable(std::string& path, std::string* why);

// Case-insensitive less-than of names: the lower-case form of each byte,
// compared in order; a proper prefix sorts first.
bool name_less(const std::string& a, const std::string& b);

void path_file_name(std::string& out, const std::string& path);
void path_dir_part(std::string& out, const std::string& path);

// ---------------------------------------------------------------- files
// True when the path names an existing entry that is not a folder (found
// without regard to case, as a read finds it).
bool file_exists(const std::string& path);
// True when a regular file stands under the path exactly as written: the
// file a write of the path replaces.
bool file_exists_exactly(const std::string& path);
// Creates one folder (one trailing "/" is dropped) under the path exactly
// as written; 0 or the system's error code (an existing folder is such a
// code).
int make_dir(const std::string& path);
// Opens a standard file: a mode that reads only ("r", "rb") finds the path
// as a read does, any other writes the path exactly as written.
FILE* fopen_utf8(const std::string& path, const char* mode);

// The buffer under `x_ofstream`: writes through to a file, turning "\n" into
// CR LF in text mode, and remembers every failed write.
class x_filebuf : public std::streambuf {
public:
    x_filebuf();
    ~x_filebuf() override;
    bool open(const std::string& system_path, const char* fopen_mode, bool text);
    // Takes over a file opened elsewhere (null fails like a failed open).
    bool adopt(FILE* file, bool text);
    bool is_open() const { return file_ != nullptr; }
    bool close();  // flushes; false when any write or the close failed
    bool sync_to_disk();  // flushes down to the disk; false on failure
    bool failed() const { return failed_; }
    // The bytes as this buffer puts them on the disk (CR LF line ends in
    // text mode).
    std::string on_disk(const std::string& bytes) const;
    // The system's error code of the first failure since the file was
    // opened (also of a failed open), 0 when none or unknown.
    int error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    bool flush_buffer();
    FILE* file_ = nullptr;
    bool text_ = false;
    bool failed_ = false;
    int error_ = 0;
    void note_failure(int error);
    // Large, so that a file goes out in few system calls.
    std::vector<char> buffer_;
    std::vector<char> converted_;  // the buffer with CR LF line ends, in text mode
};

// The output file stream of the program's files, opened by UTF-8 path.
class x_ofstream : public std::ostream {
public:
    x_ofstream();
    ~x_ofstream() override;  // closes like close()
    // Opens the file at path (a UTF-8 path); the output flag is always
    // added.  A stream that replaces its file (neither std::ios::app nor
    // std::ios::in) writes a temporary file beside it, which then takes the
    // name (through a link as write_through_links says).  A file with a
    // second name (a hard link) gets a file of its own under the name
    // written; the other name keeps the old content.  A replacing stream
    // does not open over a file flagged read-only.  On failure the fail
    // state is set, on success the state is cleared.
    void open(const std::string& path, std::ios::openmode mode);
    // Closes the stream.  A replacing stream puts its temporary file,
    // flushed to the disk and given the permission bits of the file it
    // replaces, in place of the target only when every write succeeded, and
    // then flushes the target's folder so that the rename reaches the disk
    // too, and removes what earlier writes of the same target left when they
    // were cut off (remove_leftovers_of with the stream's head); otherwise
    // the old file stays, the temporary file goes and the fail state is set.
    void close();
    bool is_open() const { return buf_.is_open(); }
    // Asked before the stream is opened: a replacing write of a path that
    // names a symbolic link writes the file the link leads to (a user's
    // own link, as to an aircraft kept elsewhere), and the link stays.
    // Without it the file written takes the link's place.
    void write_through_links() { through_links_ = true; }
    // The system path of the file being written.
    const std::string& target() const { return target_; }
    // The system's error code of the failure that set the fail state (an
    // open, a write, the flush to the disk, the rename), 0 when unknown.
    int error() const { return error_; }
    // Writes the bytes every write of this kind begins with (ouf_open's
    // header): a temporary left by a cut-off write of the same target is
    // recognised by them, as they stand on the disk, and removed once this
    // one is in place.  Without them only empty leftovers are removed.
    void write_head(const std::string& head);

private:
    x_filebuf buf_;
    std::string target_;
    std::string temp_;       // the temporary file written in its place, or ""
    int target_mode_ = -1;   // the permission bits of the file replaced, or -1
    int error_ = 0;
    std::string head_;       // write_head's bytes as the disk gets them
    bool through_links_ = false;
};

// Makes the temporary file of every replacing write (plat::create_temp_file:
// a fresh name beside the target, created exclusively); tests put in one
// whose writes fail.
extern FILE* (*temp_file_maker)(const std::string& target, std::string* made);

// Removes what writes of target (a system path) left when they were cut
// off (plat::remove_leftover_temp_files, head their first bytes) and logs
// each file removed; where the file system grants no leases, such files
// stay, and the log says so once.
void remove_leftovers_of(const std::string& target, const std::string& head);
// The log lines of such a clean-up of target's leftovers: one for each file
// removed, and once in a run the word that leftovers stay where leases are
// not granted.
void log_leftover_sweep(const std::string& target, const plat::leftover_sweep& sweep);
// A sentence that tells a user why a file could not be written, from the
// system's error code (as x_ofstream::error_ holds it); "" for 0.
std::string save_failure_cause(int error);
// The line of a failed save's alert that says what went wrong with a
// replacing stream whose close failed, naming the cause where the system
// gave one.
std::string written_what_failed(const x_ofstream& stream);
// Flushes the folder holding a file (a system path) to the disk after a
// rename into it; false, with a warning in the log, when that fails.
bool sync_folder_of(const std::string& system_path);
// Seconds this thread has waited for saves to reach the disk (the flushes
// of a temporary file before it replaces its target and of the folder
// after); benchmarks read it to tell the disk's share of a save from the
// program's.
extern thread_local double disk_flush_seconds;
// The name a save of one kind of file writes for a path (a name chosen in
// the Save dialog, or a document's path): a file name that already ends in
// the kind's extension, in any case, keeps it as it stands ("W.WPN" stays
// "W.WPN"); otherwise its four-character extension (a "." and three
// characters a user sees, the "." fourth from the end, with a name before
// it) is replaced by the kind's extension in lower case, or that is
// appended ("Plane" and "Plane.txt" become "Plane.acf"), unless a file
// stands under that name with its extension alone in another case
// ("Plane.ACF"), which is then the name.  Dots a name ends in go before
// the extension is added ("Plane." becomes "Plane.acf").  An empty
// extension leaves the path as it is.  Every kind's save takes its name
// from here; the writers then write that name exactly.  The path is looked
// up on the disk as given (relative to the root folder unless absolute).
std::string with_saved_extension(const std::string& path, const std::string& extension);
// The same rule without looking at the disk: the name a save gives path
// when no file stands under it with its extension in another case.
std::string saved_name_rule(const std::string& path, const std::string& extension);
// What stands at the name a save writes: the name exactly as written, a
// symbolic link itself (not what it leads to).  Every writer of the program
// (the aircraft, the weapon, the panel export, the object exports, the
// paint pictures) keeps one rule for it:
// - nothing, or a regular file: the file is written (one picked in a Save
//   dialog is replaced only after the question);
// - a symbolic link, whether it leads anywhere or not: in a Save dialog it
//   is asked about as a file is, and the file written takes the link's
//   place; nothing is ever written where it leads.  Only a document's own
//   file that was read through a link is written where the link leads
//   (x_ofstream::write_through_links);
// - a folder, or anything else that is no file (a pipe, a device): nothing
//   is written, and the refusal says what has that name.
enum save_target_kind {
    save_at_none,
    save_at_file,
    save_at_link,
    save_at_folder,
    save_at_other
};
save_target_kind save_target_at(const std::string& path);
// Why nothing may be written under path, as a sentence for the user that
// names what has that name or why the file there is kept
// (replacing_write_refusal); "" when a save may write it.
std::string save_target_refusal(const std::string& path);
// What every replacing write (a temporary file renamed over the name) asks
// of its target, a system path (the name itself, or where a document's own
// link read through leads): 0 when it may replace what stands there, else
// the system's error code of the refusal: EISDIR for a folder, ENODEV for
// anything else that is no file, EACCES for a file the user flagged
// read-only (its owner may not write it: it is never replaced unasked), the
// system's code for one this process may not write.  *mode, when given,
// gets the permission bits the file written takes: those of the file it
// replaces, -1 (the system's default) where nothing or a link stands (a
// link is replaced itself, so what it leads to counts for nothing).
int replacing_write_refusal(const std::string& system_path, int* mode = nullptr);
// Opens an output file of type header_binary or header_text under the path
// exactly as given and writes the common header; 1 on success, 0 (after a kind-1 alert) when the file could
// not be made.  The alert names the file that was to be written (for a
// stream that writes through links, the file the link leads to) and the
// cause as the system gave it (save_failure_cause).
int ouf_open(x_ofstream& stream, const std::string& path, int type, int version, const char* notice);

// ---------------------------------------------------------------- listings
// Hooks set by the application at start-up (app_install_hooks):
// list_children_hook gives the names one level below a path of the dataref
// list (file type ftype_dataref) or of the built-in commands
// (ftype_command), folders ending in "/"; while it is null those listings
// are empty.  edited_aircraft_path_hook gives the path of the aircraft being
// edited, where the dialogs start; while it is null that path is "".
extern void (*list_children_hook)(int file_type, const std::string& folder, std::vector<std::string>& names);
extern std::string (*edited_aircraft_path_hook)();
// Lists a folder for the open and save dialog (folder ends in "/"); names and
// kinds are parallel lists, sorted in name order.  Returns the count.
int list_directory(const std::string& folder, int file_type, std::vector<std::string>& names,
                   std::vector<int>& kinds);
// False for the folders that listings of every file type but 0 leave out:
// "resources", "plugins", "liveries", "cockpit" (any case) and names that
// begin with "Global Scenery" or "custom scenery".
bool folder_name_is_browsed(const std::string& name);
// 0 leave the entry out, 1 list it, 2 the folder is not to be browsed.  kind
// comes in as 1 for a folder, 0 for a file, and may be changed.
int classify_browse_file(const std::string& folder, const std::string& name, int file_type, int& kind);

// ---------------------------------------------------------------- system
// 0 the root folder, 1 the program's full path, 2 and 3 the desktop, 4 the
// temporary folder, 5 the local application-data folder; "C:\" otherwise or
// when the system does not know.
void special_folder(int kind, std::string& out);
// mode 0: the program's folder with a trailing "/"; mode 1: the program's path.
void find_root_folder(std::string& out, int mode);
// Whether the bytes are UTF-8 as the program reads it (plat_utf8.h): an
// overlong form, a surrogate or a value past U+10FFFF is not.
bool is_valid_utf8(const char* begin, const char* end);
// Text that is not valid UTF-8 is taken as Windows-1252 and converted; then
// every "\" and ":" after a drive prefix becomes "/".
void ansi_to_utf8_if_needed(std::string& path);

// ---------------------------------------------------------------- own files
// The file a document (the aircraft, the weapon) was last read whole from or
// written to, with its stamp as it stood on the disk then: the document's
// own file, held here once.  A save over that file that finds it otherwise
// (another program, or a second copy of this one, saved it meanwhile) asks
// before it replaces it.
struct own_file_record {
    std::string path;       // program path; empty: none
    plat::file_stamp stamp;  // as read or written
    // Remembers path with the stamp it has now (after a write), or with a
    // stamp taken before it was read (so that a change while reading shows).
    void remember(const std::string& own);
    void remember(const std::string& own, const plat::file_stamp& taken);
    // The document has no file of its own any more (a new one, a failed
    // read).
    void forget();
    // True when a write of target goes to this file: the same names
    // exactly (a name-alike is another file).  Never for an empty record.
    bool is(const std::string& target) const;
    // Asks the user (changed_file_replace_hook) whether a save of the
    // document named what (for the log) may replace target, when target is
    // this file and it changed on the disk since it was read or written
    // here (a link it was not read through included, which the question
    // names as a link; a folder on the way moved, which the question names
    // with where its name leads now).  own_file_write when the save may
    // write (a file as it was, or one that is gone, is replaced unasked),
    // own_file_keep when the user keeps what is there (nothing is to be
    // written), own_file_choose_name when the user asked for the Save
    // dialog instead (nothing is to be written under target unless chosen
    // there).  A save through a folder moved is never written on this
    // question's word: Replace counts as keep there.
    int ask_user_about_change(const std::string& target, const char* what) const;
    // ask_user_about_change(...) != own_file_write.
    bool asked_user_keeps_changed(const std::string& target, const char* what) const;
    // True when target is this file and it changed on the disk since it
    // was read or written here (it is still there), or its name is now a
    // link it was not read through (link_not_read_through), or a folder on
    // the way to it moved (folder_moved).
    bool changed_on_disk(const std::string& target) const;
    // True when target is this file and a folder on the way to its name
    // (every folder from the file system's root down) has become a
    // symbolic link, or another folder, since the file was read or written
    // here: the name now leads into a folder that is not the one read
    // from, and a save under it would write there.  A folder read through
    // a link that still leads to the same folder is the folder read from.
    // moved, when given, says which folder and where its name leads now.
    struct moved_folder {
        std::string folder;    // the folder, as the user knows it (root-relative under the root folder)
        std::string leads_to;  // where its name leads now, all links followed (likewise); "" when nowhere
        bool is_link = false;  // its name is now a symbolic link (else another folder stands there)
    };
    bool folder_moved(const std::string& target, moved_folder* moved = nullptr) const;
    // True when target is this file, read or written here through a link
    // under its name, and that link still leads where it led then: only
    // then is a save written where the link leads (write_through_links).
    bool reads_through_link(const std::string& target) const;
    // True when target is this file and its name is now a symbolic link
    // (to a file, a folder or nothing) that it was not read or written
    // through: one put in the place of the file read, or a link read
    // through that now leads elsewhere.  A save asks about it as a link and
    // replaces the link itself, never what it leads to.
    bool link_not_read_through(const std::string& target) const;
};
// What ask_user_about_change gives.
enum { own_file_write = 0, own_file_keep = 1, own_file_choose_name = 2 };
// Asks whether to replace a file changed on the disk (naming it); 1 for
// Replace, 2 for the Save dialog instead, 0 to keep it.  Set by the
// application at start-up; while null, it is replaced (a file reached
// through a folder moved is kept).
extern int (*changed_file_replace_hook)(const std::string& path);
