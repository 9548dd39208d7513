// Window 909, "Weapon Geo": the weapon in the edited weapon's slot of
// aircraft slot 0 (acf_edited_weapon_slot), saved to and loaded from weapon
// files of its own (edited_weapon_file).
#pragma once

#include <string>

#include "base/file_ops.h"

// Empties weapon slot n of aircraft slot 0 and, for the edited weapon's
// slot, forgets its path and its own file.  The application sets it at
// start-up to its own reset, which also gives the weapon its default fins
// and body; until then the slot is only emptied.
extern void (*weapon_slot_reset_hook)(int n);
// Empties weapon slot n of aircraft slot 0; for the edited weapon's slot
// it also forgets the weapon's file (edited_weapon_file).  The one reset of
// a weapon slot: the application's own adds the default fins and body.
void weapon_slot_empty(int n);

// The question the weapon's file buttons ask, set by the application at
// start-up: weapon_save_question_hook asks "Save changes to <weapon>
// first?" when the weapon holds unsaved changes (saving it on Save) and
// gives 1 when the command may go on, 0 when it stops; while null nothing is
// asked.  (The Save dialog asks before it replaces a file.)
extern int (*weapon_save_question_hook)();


// Each press in window 909 marks the edited weapon changed; the mark as it
// was before the last press.  A press on a file button is no edit of the
// weapon: the button puts this mark back.
extern int weapon_mark_before_press;

// "Save Weapon As" on the edited weapon: the Save dialog with its question
// before it replaces a file, the write.
// 1 when the weapon was written.
int save_edited_weapon_as();

// What a save of the weapon came to.
enum { weapon_save_failed = 0, weapon_save_written = 1, weapon_save_kept = 2 };
// "Save Weapon": writes the edited weapon to its file (edited_weapon_file).
// A file changed on the disk since it was read or written here is replaced
// only after the question (changed_file_replace_hook); weapon_save_kept
// when the user keeps it (nothing written, the changed mark stays).
int save_edited_weapon();

// The mirror of a fin's dihedral: the same angle, except that a fin within
// 0.5 degrees of vertical is mirrored downward (one fin up, one down).
float weapon_fin_mirror_dihedral(float dihedral);
