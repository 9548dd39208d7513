// The panel editor's handling of the built-in commands while window 602 or
// 603 is current, and its undo snapshots.  Every command that changes the
// panel is one undo step.
#pragma once

#include <string>

#include "acf/acf_struct.h"

struct undo_entry;

void pnl_cmnd_press_hook(int command);
void pnl_cmnd_held_hook(int command);
void pnl_cmnd_release_hook(int command);
void pnl_cmnd_press(int command);
void pnl_cmnd_release(int command);
// Whether a command button is drawn available.
bool pnl_cmnd_enabled(int command);

void pnl_nudge(float dx, float dy);
void pnl_change_order(int step);
void pnl_ungroup_one(int group);
void pnl_delete_instrument(int slot);
// Copies the images of an instrument into the aircraft's folders; true
// when the instrument itself changed (a generic one without an image of its
// own takes the name of the images copied).
bool pnl_copy_instrument_images(int slot);
void copy_image_file(const std::string& destination, const std::string& source);

// Set by the application at start-up: makes a window current again (the
// import from an aircraft does); skipped while null.
extern void (*pnl_switch_window_hook)(int window);

// ---------------------------------------------------------------- undo
// The body index of the edited weapon in an undo entry.
constexpr int undo_weapon_body = acf_edited_weapon_slot;

// Fills the snapshot members of an entry from the current state / puts that
// state back.
void undo_capture_hook(undo_entry& entry);
void undo_restore_hook(const undo_entry& entry);
void undo_capture(undo_entry& entry);
void undo_restore(const undo_entry& entry);
// The body of the current window (56, 57 + n, 77 + n, 85 + n, or 24 for the
// weapon window) with its grid size; -1 in other windows.
int undo_body_target(int& sections, int& points);
// Sets the current window's body grid size; the same index, or -1.
int undo_set_body_target(int sections, int points);
