#include "gui/gui_pending_edit.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<gui_pending_edit*>& editors()
{
    static std::vector<gui_pending_edit*> list;
    return list;
}
}  // namespace

gui_pending_edit::gui_pending_edit() { editors().push_back(this); }

gui_pending_edit::~gui_pending_edit()
{
    std::vector<gui_pending_edit*>& list = editors();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void gui_commit_pending_edits()
{
    // A write-back that itself leaves the window (an alert it raises) asks
    // again: the edits are being written back already.
    static bool writing = false;
    if (writing) return;
    writing = true;
    // A write-back may make or end editors (a rename that rebuilds a list):
    // the list is read afresh at each step.
    for (size_t i = 0; i < editors().size(); ++i) editors()[i]->commit_pending_edit();
    writing = false;
}
