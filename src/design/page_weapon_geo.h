// Window 909, "Weapon Geo": the weapon in weapon slot 24 of aircraft slot
// 0, saved to and loaded from weapon files of its own (edited_weapon_path).
#pragma once

// Empties weapon slot n of aircraft slot 0 and, for slot 24, forgets the
// edited weapon's path.  The application sets it at start-up to its own
// reset, which also gives the weapon its default fins and body; until then
// the slot is only emptied.
extern void (*weapon_slot_reset_hook)(int n);

// The mirror of a fin's dihedral: the same angle, except that a fin within
// 0.5 degrees of vertical is mirrored downward (one fin up, one down).
float weapon_fin_mirror_dihedral(float dihedral);
