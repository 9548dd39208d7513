// Edits in progress that an editor holds apart from what they edit: a table
// cell's text stays the editor's own until Return, Tab, a click elsewhere
// or the focus moving on writes it back.  Every command that reads, writes
// or leaves the document first writes such an edit back, as losing the
// focus does, so that nothing typed is lost or saved half: the command
// registry (every key, button and menu item that runs a command), the menu
// commands (the file commands, the exports, the window switches), the
// window's close button, a switch of window and a switch of tab call
// gui_commit_pending_edits before they act.
//
// A text field holds nothing apart: each key it takes is applied to its
// string as it draws, and while it still holds keys not taken, the input
// after them (a command's key, a click, the close button) waits its turn in
// the frame loop.
#pragma once

// An editor that can hold an edit apart stands in the list while it lives.
class gui_pending_edit {
public:
    gui_pending_edit();
    virtual ~gui_pending_edit();
    gui_pending_edit(const gui_pending_edit&) = delete;
    gui_pending_edit& operator=(const gui_pending_edit&) = delete;

    // Writes back the edit it holds, if any, and ends it.
    virtual void commit_pending_edit() = 0;
};

// Writes back every edit in progress, editors in the order they were made.
void gui_commit_pending_edits();
