// The panel editor's handling of the built-in commands while window 602 or
// 603 is current, and its undo snapshots.
#pragma once

struct undo_entry;

void pnl_cmnd_press_hook(int command);
void pnl_cmnd_held_hook(int command);
void pnl_cmnd_release_hook(int command);
// Fills the snapshot members of an entry from the current state / puts that
// state back.
void undo_capture_hook(undo_entry& entry);
void undo_restore_hook(const undo_entry& entry);
