// The application shell: what the File menu does with the edited aircraft
// (slot 0) and the edited weapon (weapon record acf_edited_weapon_slot of
// slot 0), the menu command dispatcher, the about screen and the question
// screen, and small services of the shell (menus and interface text of the
// language, handing a path or web address to the system, integers as text).
#pragma once

#include "base/hl_string.h"

#include <string>

struct acf_part;

// ---------------------------------------------------------------- aircraft file commands
// The file name of a new aircraft.
extern const char* const new_aircraft_name;  // "Untitled.acf"

// Makes slot 0 a new aircraft: reset, a fresh tail number, the new-aircraft
// values, default bodies, new weapons, and last its derived data, so a save
// before the first frame writes what a later one writes.  The changed mark
// is left alone.
void new_aircraft();
// Reads acf_path into slot 0.  On failure slot 0 becomes a new aircraft
// ("Untitled.acf"), so no later save writes over the file that failed; with
// alert_on_failure an alert then names that file.  A damaged file read only
// in part is opened without a file of its own (Save asks for a name).  Whatever slot 0 then
// holds has its derived data current.
// Returns 1 when the file was read (callers may ignore it).
int open_aircraft(int alert_on_failure);
// Start-up: reopens the aircraft of the preferences (or of "--pref:") in
// slot 0, or makes a new aircraft when that path cannot be used or read;
// then one "WARNING: " log line names the path and the reason, and the user
// is told: a file that could not be read with the alert of File > Open, a
// path passed over with why (an empty path says nothing).  Returns 1 when
// the aircraft was read.
int reopen_last_aircraft(const std::string& path);
// Writes slot 0 to acf_path with the ".acf" extension (its own file under
// the name it has); 1 when written (the file is then the aircraft's own).
// The aircraft's own file changed on the disk since it was read or last
// written is replaced only after changed_file_question; 0 when the user
// keeps it (nothing is written, the changed mark stays).  Its own name
// leading into a folder it was not read from is written only under a name
// chosen in the Save dialog (save_aircraft_as), when the user asks for it.
int save_aircraft();
// True when acf_path (with the ".acf" rule) is the file slot 0 was read
// whole from or last written to; false for New, after a failed Open, after
// a failed reopen at start-up and after reading a damaged file in part.
bool aircraft_has_own_file();
// True, after an alert that says which folder and where its name leads
// now, when the aircraft's own file is reached through a folder that has
// become a link or another folder since it was read or saved here: the
// commands that write beside the aircraft (paint outlines, touched-up
// paint) then write nothing, as Save writes nothing
// there unasked.
bool aircraft_folder_moved_told();
// File > Save: writes the aircraft's own file; an aircraft without one goes
// through Save As, so that no other file is replaced without a question.
int save_edited_aircraft();
// The open (window 999) or save (window 1000) dialog on the path of slot 0;
// 1 when a file was chosen (the path is then the chosen one).
int choose_aircraft_path(int window);
// Save As: the save dialog; a chosen file that exists and is not the
// aircraft's own is replaced only after the replace question, whose "no"
// brings the dialog back.  Then every missing folder of the chosen path is
// made and the steps of Save follow.  0 when cancelled or the write failed;
// a failed write leaves acf_path as it was.
int save_aircraft_as();
// The dialog the aircraft commands open (opensave_modal with file type 2
// while null); tests put in a scripted one.
extern int (*aircraft_path_dialog)(int window, std::string& path);

// The extension rule of written aircraft files: a "." fourth from the end
// marks an extension that goes; ".acf" is appended.  Paths of 500 characters
// or more end the program (check_str_len): save_aircraft and the aircraft
// dialogs refuse them first, with an alert.
void acf_force_extension(std::string& path);

// 1 when the caller may go on (nothing to save, saved, or the user chose not
// to save), 0 when the user cancelled or the save failed.
int ask_save_aircraft();
int ask_save_weapon();
// The name ask_save_weapon's question gives the edited weapon: its path, or
// "New Weapon" (translated) for a weapon without a file.
std::string weapon_question_name();
// Both questions, the weapon only after the aircraft answered 1.
int ask_save_both();
// True when the edited aircraft or weapon has changes that are not saved.
bool has_unsaved_changes();

// Answers of the question screen.
enum { save_answer_save = 1, save_answer_dont_save = 2, save_answer_cancel = 3 };
// The modal question "Save changes to <name> first?" (window 995).
int save_changes_dialog(const std::string& name);
// One pass of the question screen while window 995 is current: draws it and
// returns the answer given in this pass, or 0 when there is none yet.
int save_changes_pass(const std::string& name);
// The question the two ask_save functions put; tests replace it.
extern int (*save_changes_question)(const std::string& name);

// Answers of the replace question (and of the question about a file
// changed on the disk, whose folder question offers the Save dialog).
enum { replace_answer_replace = 1, replace_answer_keep = 2, replace_answer_choose_name = 3 };
// The modal question "<name> already exists. Do you want to replace it?"
// (window 995): Replace, or Don't Replace (also Escape).
int replace_file_dialog(const std::string& name);
// One pass of it while window 995 is current; 0 while there is no answer.
int replace_file_pass(const std::string& name);
// The replace question of Save As; tests replace it.
extern int (*replace_file_question)(const std::string& name);
// The modal question "<name> was changed on the disk since it was opened or
// saved here. Do you want to replace it?" (window 995), put before a save
// replaces the aircraft's or the weapon's own file when that file is no longer as the
// program read or last wrote it (its size, time or identity differ): another
// program, or another copy of this one, saved it meanwhile.  Replace, or
// Cancel (also Escape), which writes nothing.  When a folder on the way to
// the file has become a link or another folder since (the name leads into
// a folder it was not read from), the question says which folder and where
// its name leads now, and offers "Save As..." (the Save dialog:
// replace_answer_choose_name) or Cancel; never Replace.
int changed_file_dialog(const std::string& name);
// One pass of it while window 995 is current; 0 while there is no answer.
int changed_file_pass(const std::string& name);
// The question save_aircraft and the weapon saves put; tests replace it.
extern int (*changed_file_question)(const std::string& name);

// Makes weapon record n (0..acf_edited_weapon_slot) of slot 0 a new weapon;
// the edited weapon's record also forgets edited_weapon_file.path and its own
// file.
void reset_weapon_slot(int n);
// Fills a part record with the default body grid.
void default_body(int part_index, acf_part& part, int is_weapon);

// Opens and saves again every aircraft file under folder (ending in "/"),
// walking its sub-folders; callable from inside a frame (its frames run
// nested).  A file that cannot be read, is damaged and read only in part,
// has a path over 499 characters or fails to save is left byte for byte as
// it was and named in the log with the reason; one alert at the end names
// those files.  A folder reached again through a link is walked once.
void resave_aircraft_tree(const std::string& folder);
void resave_all_aircraft();

// ---------------------------------------------------------------- menu commands and screens
// What a menu item's number does; unknown numbers do nothing.  Beneath a
// modal screen nothing runs (command_registry::may_run), whoever calls.
void menu_command(int code);
// Whether menu_command runs something for this item number (a menu file
// naming no such number gives the user nothing to choose).
bool menu_command_known(int code);
// The modal about screen (window 993).
void about_box();
// One pass of the about screen while window 993 is current.
void about_pass();
// The maker's web address, opened by the about screen's button.
extern const char* const maker_web_address;

// Loads the menus and the translation of current_language.
void load_language_text();
// Opens a file path or web address with the system's handler; a missing
// handler is logged.
void shell_open(std::string text);

