// The undo history: one for the whole program.  Before an edit the editing
// code begins a record; the capture hook copies the editable state (the
// panel's instruments in the panel editors, the edited body's grid in the
// body windows) into a snapshot; after the edit the record is committed, or
// cancelled, which puts the snapshot back.  Undo and redo swap snapshots
// between the two stacks through the capture and restore hooks.  The
// history lives in memory only.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "panel/pnl_inst.h"

// One step of history; a plain value.
struct undo_entry {
    std::string description;
    std::vector<pnl_inst> instruments;  // the aircraft's whole instrument vector
    std::set<int> selection;            // indices selected in the panel editor
    int panel_2d_count = 0;
    std::vector<float> body_x, body_y, body_z;  // every grid point, station by station
    std::vector<uint8_t> body_flags;            // one byte per grid point
    int stations = 0;
    int points = 0;
    // Which state the entry holds: has_panel is set when the instruments
    // were captured; body is the body whose grid was captured (the part
    // index, or 24 for the edited weapon), -1 for none.
    uint8_t has_panel = 0;
    int body = -1;
};

constexpr size_t undo_limit = 40;

struct undo_history_t {
    undo_entry pending;
    uint8_t pending_flag = 0;
    std::vector<undo_entry> undo_stack;  // oldest first
    std::vector<undo_entry> redo_stack;  // oldest first
    // The hooks the history calls: the application sets the panel editor's
    // undo_capture_hook and undo_restore_hook at start-up
    // (app_install_hooks), a test may put its own in; while null an entry
    // holds its description only.
    void (*capture)(undo_entry&) = nullptr;
    void (*restore)(const undo_entry&) = nullptr;
    // The body the capture hook is to take, -1 for the current window's
    // (set for one record by undo_record_body).
    int body_request = -1;
    // Steps committed so far: an editing command that sees it grow knows
    // that it changed what it edits.
    uint64_t commits = 0;
};
extern undo_history_t undo_history;

void undo_record(const char* description);
// undo_record for an edit of one body whatever the current window: body is
// the part index, or 24 for the edited weapon's body (body smoothing).
void undo_record_body(const char* description, int body);
void undo_commit();
void undo_cancel();
int undo_pending();
void undo_step();
void redo_step();
// 1 when the stack is not empty; the newest description goes to buffer when
// one is given.
int undo_top_name(char* buffer);
int redo_top_name(char* buffer);
void undo_clear();

// An edit scope: commits at its end when done is set, cancels otherwise
// (also when the scope is left by an exception).
struct undo_scope {
    uint8_t done = 0;
    undo_scope() = default;
    undo_scope(const undo_scope&) = delete;
    undo_scope& operator=(const undo_scope&) = delete;
    ~undo_scope();
};
void undo_scope_end(undo_scope& scope);
