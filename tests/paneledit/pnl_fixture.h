// A small panel for the panel editor's tests: records of given types and
// parent links in the edited aircraft, a window current, the selection,
// clipboard and undo history empty.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "panel/undo.h"
#include "paneledit/pnl_document.h"
#include "support/test_support.h"

struct slot_spec {
    int type;
    int parent;  // the link: parent slot + 1, 0 at top level
    const char* name = "";
};

inline std::vector<pnl_inst>& panel() { return acf_slots[0].panel_insts; }

inline void set_panel(const std::vector<slot_spec>& slots, int count_2d)
{
    if (acf_slots.empty()) fresh_aircraft_slots();
    std::vector<pnl_inst>& v = panel();
    v.clear();
    for (const slot_spec& s : slots) {
        pnl_inst r;
        r.type = s.type;
        r.parent = static_cast<uint16_t>(s.parent);
        std::strncpy(r.name, s.name ? s.name : "", sizeof r.name - 1);
        v.push_back(r);
    }
    acf_slots[0].panel_2d_count = count_2d;
}

inline std::vector<int> types() 
{
    std::vector<int> t;
    for (const pnl_inst& r : panel()) t.push_back(r.type);
    return t;
}

inline std::vector<int> links()
{
    std::vector<int> t;
    for (const pnl_inst& r : panel()) t.push_back(r.parent);
    return t;
}

inline std::vector<std::string> slot_names()
{
    std::vector<std::string> t;
    for (const pnl_inst& r : panel()) t.push_back(r.name);
    return t;
}

// The three rules every operation keeps: a parent stands before its
// members, the descendants of a slot follow it contiguously, and no link
// crosses between the panels.  "" when they hold, else what broke.
inline std::string hierarchy_fault()
{
    const std::vector<pnl_inst>& v = panel();
    const int n = static_cast<int>(v.size());
    const int c2 = acf_slots[0].panel_2d_count;
    for (int i = 0; i < n; ++i) {
        const int link = v[static_cast<size_t>(i)].parent;
        if (link == 0) continue;
        const int p = link - 1;
        if (p >= i) return "slot " + std::to_string(i) + " stands before its parent " + std::to_string(p);
        if ((p < c2) != (i < c2)) return "slot " + std::to_string(i) + " links across the panels";
    }
    for (int g = 0; g < n; ++g) {
        const int end = inst_subtree_end(g);
        for (int k = 0; k < n; ++k) {
            bool below = false;
            for (int p = v[static_cast<size_t>(k)].parent - 1; p >= 0; p = v[static_cast<size_t>(p)].parent - 1)
                if (p == g) below = true;
            if (below != (k > g && k < end))
                return "the subtree of " + std::to_string(g) + " is not contiguous at " + std::to_string(k);
        }
    }
    return "";
}

class panel_test : public root_folder_test {
protected:
    void SetUp() override
    {
        root_folder_test::SetUp();
        fresh_aircraft_slots();
        window_record.win_enum = 602;
        pnl_select_none();
        pnl_clipboard.clear();
        undo_history.pending_flag = 0;
        undo_clear();
    }
    void TearDown() override
    {
        pnl_select_none();
        pnl_clipboard.clear();
        undo_clear();
        window_record.win_enum = -1;
        root_folder_test::TearDown();
    }
};
