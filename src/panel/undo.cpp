/*
 * Holds whole snapshots on two stacks and moves between them by exchange: a step first captures
 * the present state for the opposite stack, then restores the entry it takes off. New entries come
 * from a pending record, made before the edit and then either pushed by a commit or restored by a
 * cancel. The capture and restore hooks do the copying, so this code never looks inside a snapshot
 * except for its description and body number.
 */
#include "panel/undo.h"

#include <cstring>


undo_history_t undo_history;

namespace {
void capture(undo_entry& e)
{
    if (undo_history.capture) undo_history.capture(e);
}

void restore(const undo_entry& e)
{
    if (undo_history.restore) undo_history.restore(e);
}

// The state now of what an entry holds: the body it names (whatever the
// current window), so that undo and redo swap that body's grids.
void capture_for(const undo_entry& model, undo_entry& now)
{
    if (model.body >= 0) undo_history.body_request = model.body;
    capture(now);
    // Reset so that a later plain undo_record takes the current window's body again.
    undo_history.body_request = -1;
}

int top_name(const std::vector<undo_entry>& stack, char* buffer)
{
    if (stack.empty()) return 0;
    // The buffer must have room for the whole description and its terminating zero.
    if (buffer) {
        const std::string& d = stack.back().description;
        std::memcpy(buffer, d.c_str(), d.size() + 1);
    }
    return 1;
}
}  // namespace

void undo_record(const char* description)
{
    undo_history.pending = undo_entry();
    undo_history.pending.description = description ? description : "";
    capture(undo_history.pending);
    undo_history.pending_flag = 1;
}

void undo_record_body(const char* description, int body)
{
    undo_history.body_request = body;
    undo_record(description);
    undo_history.body_request = -1;
}

void undo_commit()
{
    undo_history_t& h = undo_history;
    if (h.pending_flag) {
        h.undo_stack.push_back(h.pending);
        ++h.commits;
    }
    h.pending_flag = 0;
    h.redo_stack.clear();
    // Trims from the front, where the oldest entries are: with 41 on the stack, one is erased and
    // 40 stay.
    if (h.undo_stack.size() > undo_limit)
        h.undo_stack.erase(h.undo_stack.begin(), h.undo_stack.end() - undo_limit);
}

void undo_cancel()
{
    if (undo_history.pending_flag) restore(undo_history.pending);
    undo_history.pending_flag = 0;
}

int undo_pending() { return undo_history.pending_flag; }

void undo_step()
{
    undo_history_t& h = undo_history;
    if (h.undo_stack.empty()) return;
    undo_entry now;
    now.description = h.undo_stack.back().description;
    // Must come before the restore, which overwrites the state being saved. The entry is popped
    // only after restore has read it.
    capture_for(h.undo_stack.back(), now);
    h.redo_stack.push_back(std::move(now));
    restore(h.undo_stack.back());
    h.undo_stack.pop_back();
}

void redo_step()
{
    undo_history_t& h = undo_history;
    if (h.redo_stack.empty()) return;
    undo_entry now;
    now.description = h.redo_stack.back().description;
    capture_for(h.redo_stack.back(), now);
    h.undo_stack.push_back(std::move(now));
    restore(h.redo_stack.back());
    h.redo_stack.pop_back();
}

int undo_top_name(char* buffer) { return top_name(undo_history.undo_stack, buffer); }
int redo_top_name(char* buffer) { return top_name(undo_history.redo_stack, buffer); }

void undo_clear()
{
    undo_history.undo_stack.clear();
    undo_history.redo_stack.clear();
}

void undo_scope_end(undo_scope& scope)
{
    if (scope.done)
        undo_commit();
    else
        undo_cancel();
}

undo_scope::~undo_scope() { undo_scope_end(*this); }
