// Weapon files.
//
// A weapon file is binary: the byte-order letter ("i" little-endian, as
// written; "a" big-endian, also read), the version 800 as a 32-bit word,
// then the 13044-byte stored block of a weapon record (wpn_block) as it
// lies in memory.  In a big-endian file every 4-byte word of the block is
// swapped, except the four 40-byte fin airfoil names, which are text.
#pragma once

#include <cstddef>
#include <string>

struct acf_struct;
struct acf_part;
struct wpn_struct;

constexpr int wepn_file_version = 800;
constexpr size_t wepn_file_size = 5 + 13044;

// Reads (mode 0) or writes (mode 1) a weapon record; any other mode does
// nothing.  name is a file name looked for in the "Weapons/" folder beside
// aircraft acf_slot, then in the root folder's "Weapons/", or a
// root-relative path when name_is_path is set.  A read also loads the
// weapon's picture into texture slot 360 + 24 acf_slot + wpn_slot and its
// object.  1 when the file was read or written, else 0.
int wepn_read_write(wpn_struct& record, int mode, int acf_slot, int wpn_slot, const std::string& name,
                    int name_is_path);
// Writes the record to the weapon's own file, path (root-relative): the
// file it was read from or last written to.  With through_link (the file
// was read or saved through a link under that name, which still leads
// where it led: a weapon kept elsewhere and linked here) the file it leads
// to is written and the link stays, as the aircraft's own file is; else
// the file written takes the name's place.  1 when written.
int wepn_write_own_file(wpn_struct& record, const std::string& path, bool through_link);
// Sets the working fields after a read.
void wepn_update_derived(wpn_struct& record);
// The mark of a hard-point without a weapon file.
void wepn_mark_absent(wpn_struct& record);
// The failed-weapon lists A and B.  op 0 empties list B; 1 appends the path
// to list A, 2 to list B; 3 and 4 tell whether the path is empty or listed
// in A or B (1) or not (0).  0 in every other case.
int wepn_path_list(const std::string& path, int op);
// Reads the weapon of every attachment of aircraft slot 0 whose path equals
// the file name again (after the weapon editor, window 909, is left).
void reload_weapon_attachments(const std::string& file_name);

// A 40-byte text field of a weapon record as a string: up to its first NUL,
// or the whole field when it holds none.
std::string wepn_text(const char (&field)[40]);

// Hook set by the application at start-up: rebuilds a part's surface grid
// (the part record, the aircraft or null, its index, 1 to include texture
// coordinates).  A weapon's body is rebuilt from its cross-sections after a
// read.  Skipped while null.
extern void (*wepn_build_body_hook)(acf_part& grid, acf_struct* acf, int part, int flag);

// Places the weapon of hard-point wpn_slot of aircraft slot acf_slot from
// its attachment and the aircraft's pose.
void wepn_place(int acf_slot, int wpn_slot);
// Draws that weapon (its object, else its generated body); placed moves the
// drawing to the weapon's placement, solid and second are the view's
// drawing switches.
void wepn_draw(int acf_slot, int wpn_slot, int placed, int solid, int second);
