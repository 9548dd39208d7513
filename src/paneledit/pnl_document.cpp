/*
 * Keeps the instrument tree of aircraft slot 0 as a flat vector in which a record links to its
 * parent, and edits that vector in place. The hierarchy queries climb those links. Adding,
 * duplicating, gathering and compacting are built on add_instrument_in_panel and pnl_move_block,
 * which broadcast kind 1 before they touch the vector; the latter also repairs the links. The
 * functions that change the selection end in pnl_sync_edited_inst, which picks the edited
 * instrument. Selected and edited instruments are held as plain slot numbers, so moving slots can
 * make them stale.
 */
#include "paneledit/pnl_document.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "base/graphemes.h"

std::set<int> pnl_selection;
// Links in here count positions within the clipboard plus one, not slots, so the records do not
// depend on where their sources stand later.
std::vector<pnl_inst> pnl_clipboard;

namespace {
int edited_inst = -1;
// Being a set, it holds a callback and value pair once, however often the pair is added.
std::set<std::pair<pnl_callback, intptr_t>> observers;
// Observers kept for the whole run; declared after the list they are in, so
// that they are destroyed (and leave it) before it is.
std::vector<std::unique_ptr<pnl_notify>> kept_observers;

// With no aircraft loaded, callers get an empty vector, so index checks against slot_count fail
// without a separate test.
std::vector<pnl_inst>& insts()
{
    static std::vector<pnl_inst> none;
    if (acf_slots.empty()) {
        none.clear();
        return none;
    }
    return acf_slots[0].panel_insts;
}

int slot_count() { return static_cast<int>(insts().size()); }

int32_t& panel_2d_count()
{
    static int32_t none = 0;
    return acf_slots.empty() ? none : acf_slots[0].panel_2d_count;
}

// The parent slot of i by its link, or -1 at top level or for a link that
// points outside the vector.
int link_parent(int i)
{
    const int link = insts()[static_cast<size_t>(i)].parent;
    if (link == 0 || link > slot_count()) return -1;
    return link - 1;
}

// Calls visit(ancestor) for each ancestor of i, innermost first, until it
// returns false.  A damaged vector whose links run in a circle is walked at
// most once round.
template <typename Visit>
void for_ancestors(int i, Visit visit)
{
    const int n = slot_count();
    if (i < 0 || i >= n) return;
    int p = link_parent(i);
    for (int steps = 0; p >= 0 && steps < n; ++steps) {
        if (!visit(p)) return;
        p = link_parent(p);
    }
}

// The broadcast comes before the assignment, so an observer that asks for pnl_edited_inst during
// kind 2 still gets the instrument being left.
void set_edited(int i)
{
    if (i != edited_inst) pnl_broadcast(2);
    edited_inst = i;
}

int current_panel() { return window_record.win_enum == 602 ? 0 : 1; }
}  // namespace

// ---------------------------------------------------------------- hierarchy

int inst_parent(int i)
{
    // The unsigned comparison also turns away negative slots. The link is returned without the
    // upper bound check that link_parent makes.
    if (static_cast<unsigned>(i) >= static_cast<unsigned>(slot_count())) return -1;
    const int link = insts()[static_cast<size_t>(i)].parent;
    return link - 1;
}

// This is a child only when inst_subtree_end(g) is greater than g + 1; for a group without members
// it is the slot after the group. Passing -1 gives slot 0, the first one at top level.
int inst_first_child(int g) { return g + 1; }

// Relies on descendants following their group without a gap: the scan stops at the first slot that
// does not have g among its ancestors. An instrument without members gives g + 1.
int inst_subtree_end(int g)
{
    const int n = slot_count();
    int i = g + 1;
    while (i < n) {
        bool inside = false;
        for_ancestors(i, [&](int p) {
            if (p == g) inside = true;
            return !inside;
        });
        if (!inside) break;
        ++i;
    }
    return i;
}

// The -1 case stands for the level above the top one, so that top-level instruments have depth 0.
int inst_depth(int i)
{
    if (i == -1) return -1;
    int depth = 0;
    for_ancestors(i, [&](int) {
        ++depth;
        return true;
    });
    return depth;
}

bool inst_has_flag(int i, int mask) { return (insts()[static_cast<size_t>(i)].flags & mask) != 0; }

void inst_set_flag(int i, int mask, bool on)
{
    // The range depends on the whole mask: if it holds either subtree bit, the other bits in the
    // same call reach the members too.
    const int end = (mask & (inst_flag_locked | inst_flag_hide)) ? inst_subtree_end(i) : i + 1;
    for (int k = i; k < end; ++k) {
        uint8_t& f = insts()[static_cast<size_t>(k)].flags;
        f = static_cast<uint8_t>((f & ~mask) | (on ? mask : 0));
    }
}

// The walk never stops early and goes outwards, so the last assignment wins: the result is the
// outermost chained ancestor, even past unchained groups, or i itself when there is none.
int inst_chain_root(int i)
{
    int root = i;
    for_ancestors(i, [&](int p) {
        if (insts()[static_cast<size_t>(p)].flags & inst_flag_chained) root = p;
        return true;
    });
    return root;
}

// One closed group at any level hides the answer of those further out, so the walk ends there. At
// top level the result is true.
bool inst_ancestors_open(int i)
{
    bool open = true;
    for_ancestors(i, [&](int p) {
        if (!(insts()[static_cast<size_t>(p)].flags & inst_flag_group_open)) open = false;
        return open;
    });
    return open;
}

bool inst_has_selected_ancestor(int i)
{
    bool found = false;
    for_ancestors(i, [&](int p) {
        found = pnl_selection.count(p) != 0;
        return !found;
    });
    return found;
}

// The image cache may be shorter than the slot vector; a slot beyond its end counts as having no
// problem.
bool inst_has_problem(int i)
{
    return i >= 0 && i < static_cast<int>(inst_tex_cache.size()) &&
           !inst_tex_cache[static_cast<size_t>(i)].problem_text.empty();
}

// ---------------------------------------------------------------- selection

int pnl_edited_inst() { return edited_inst; }

void pnl_set_edited_inst(int i)
{
    if (i == edited_inst) return;
    set_edited(i);
}

// An edited instrument that is still selected stays edited; otherwise the highest selected slot
// takes over, or -1 when nothing is selected.
void pnl_sync_edited_inst()
{
    if (pnl_selection.empty()) {
        set_edited(-1);
        return;
    }
    if (pnl_selection.count(edited_inst)) return;
    set_edited(*pnl_selection.rbegin());
}

void pnl_select_set(const std::set<int>& s)
{
    if (&s != &pnl_selection) pnl_selection = s;
    pnl_sync_edited_inst();
}

void pnl_select_add(int i)
{
    pnl_selection.insert(i);
    pnl_sync_edited_inst();
}

void pnl_select_remove(int i)
{
    pnl_selection.erase(i);
    pnl_sync_edited_inst();
}

void pnl_select_none()
{
    pnl_selection.clear();
    pnl_sync_edited_inst();
}

void pnl_select_in_current_panel()
{
    const int panel = current_panel();
    std::set<int> kept;
    for (int i : pnl_selection)
        if (i >= 0 && i < slot_count() && inst_in_panel(i, panel)) kept.insert(i);
    // The kept set is a subset, so an equal size means nothing was dropped and the selection can
    // stay as it is.
    if (kept.size() != pnl_selection.size()) pnl_select_set(kept);
}

// The output is cleared before the selection is read, so it must not be pnl_selection itself.
void pnl_selection_tops(std::set<int>& out)
{
    out.clear();
    for (int s : pnl_selection)
        if (!inst_has_selected_ancestor(s)) out.insert(s);
}

// The walk holds an iterator into pnl_selection, so the selection must not be replaced or lose
// that element until the walk is done.
pnl_selection_walk::pnl_selection_walk() : position(pnl_selection.begin())
{
    if (position == pnl_selection.end()) return;
    current = *position;
    subtree_end = inst_subtree_end(current);
}

bool pnl_selection_walk::valid() const { return position != pnl_selection.end(); }

// Selected slots inside the subtree just finished are skipped, since they were visited with it.
// With 2, 3 and 7 selected and the subtree of 2 ending at 5, the walk gives 2, 3, 4 and then 7.
void pnl_selection_walk::next()
{
    ++current;
    if (current < subtree_end) return;
    while (position != pnl_selection.end() && *position < subtree_end) ++position;
    if (position == pnl_selection.end()) return;
    current = *position;
    subtree_end = inst_subtree_end(current);
}

// ---------------------------------------------------------------- observers

void pnl_add_callback(pnl_callback callback, intptr_t value) { observers.insert({callback, value}); }

void pnl_remove_callback(pnl_callback callback, intptr_t value) { observers.erase({callback, value}); }

// Walks a copy because a callback may add or remove observers. The lookup skips one removed during
// the broadcast, which may already be destroyed; one added meanwhile waits for the next broadcast.
void pnl_broadcast(int kind)
{
    const auto copy = observers;
    for (const auto& o : copy)
        if (observers.count(o)) o.first(kind, o.second);
}

pnl_notify::pnl_notify() { pnl_add_callback(pnl_notify_trampoline, reinterpret_cast<intptr_t>(this)); }

pnl_notify::~pnl_notify() { pnl_remove_callback(pnl_notify_trampoline, reinterpret_cast<intptr_t>(this)); }

void pnl_notify::notify(int) {}

void pnl_keep_notify(pnl_notify* observer) { kept_observers.emplace_back(observer); }

void pnl_notify_trampoline(int kind, intptr_t value) { reinterpret_cast<pnl_notify*>(value)->notify(kind); }

// ---------------------------------------------------------------- slots

void pnl_copy_subtrees(const std::set<int>& tops, std::vector<pnl_inst>& out)
{
    out.clear();
    for (int s : tops) {
        const int base = static_cast<int>(out.size());
        const int end = inst_subtree_end(s);
        for (int k = s; k < end; ++k) {
            pnl_inst copy = insts()[static_cast<size_t>(k)];
            // Rebases the link from slots to output positions. With s = 4 and base = 2, a member
            // of slot 4 has link 5 and gets 5 - 4 + 2 = 3, which is record 2 plus one.
            copy.parent = k == s ? 0 : static_cast<uint16_t>(copy.parent - s + base);
            out.push_back(std::move(copy));
        }
    }
}

void pnl_copy_to_clipboard()
{
    std::set<int> tops;
    pnl_selection_tops(tops);
    pnl_copy_subtrees(tops, pnl_clipboard);
}

int pnl_clipboard_count() { return static_cast<int>(pnl_clipboard.size()); }

void pnl_add_records(const std::vector<pnl_inst>& records, std::set<int>& out)
{
    out.clear();
    // Maps each record's position to the slot it received, since reused free slots need not match
    // the order of new ones.
    std::vector<int> table(records.size(), -1);
    for (size_t k = 0; k < records.size(); ++k) {
        const int n = pnl_add_instrument(records[k].type, "paste");
        table[k] = n;
        // Taken only after the add, which may reallocate the vector. The assignment then replaces
        // everything the set-up wrote, including the name.
        pnl_inst& slot = insts()[static_cast<size_t>(n)];
        slot = records[k];
        // A link to a record that does not come before this one (damaged
        // input) puts the copy at top level.
        const int link = slot.parent;
        if (link != 0) slot.parent = link - 1 < static_cast<int>(k) ? static_cast<uint16_t>(table[link - 1] + 1) : 0;
        out.insert(n);
    }
}

void pnl_paste(std::set<int>& out)
{
    // Adding broadcasts to observers, so a local copy keeps the records fixed even if one of them
    // changes the clipboard.
    const std::vector<pnl_inst> records = pnl_clipboard;
    pnl_add_records(records, out);
}

void pnl_inst_setup(const std::string& name, int slot, int type)
{
    pnl_inst& inst = insts()[static_cast<size_t>(slot)];
    pnl_inst_init(inst);
    inst.type = type;
    inst.flags = 0;
    std::memset(inst.name, 0, sizeof inst.name);
    // One byte less than the array is allowed, so the zeros written above leave the name
    // terminated.
    const std::string kept = grapheme_cut(name, sizeof inst.name - 1);
    std::memcpy(inst.name, kept.data(), kept.size());
    // Two key frames map the input range 0 to 1 onto lo to hi; types not listed below keep an
    // output of 0 to 1.
    inst.key_frame_count = 2;
    inst.key_frame_input[0] = 0;
    inst.key_frame_input[1] = 1;
    inst.key_frame_curve[0] = 1.0f;
    float lo = 0, hi = 1;
    switch (type) {
    case 796: hi = 6; inst.digits = 7; break;
    case 800:
    case 801: inst.digits = 6; break;
    case 802:
    case 803: lo = 30; hi = 290; break;
    case 799:
    case 804: lo = -50; hi = 50; break;
    case 890: lo = -50; hi = 50; inst.digits = 0; break;
    default: break;
    }
    inst.key_frame_output[0] = lo;
    inst.key_frame_output[1] = hi;
}

namespace {
// A fresh instrument in one panel (0 the 2-D panel, 1 the 3-D panel): the
// first free slot of that panel, or a new slot at the panel's end (the 3-D
// slots move up by one for a new 2-D slot).
int add_instrument_in_panel(int type, const std::string& name, int panel)
{
    pnl_broadcast(1);
    const int n = slot_count();
    for (int k = 0; k < n; ++k) {
        if (inst_in_panel(k, panel) && insts()[static_cast<size_t>(k)].type == -1) {
            pnl_inst_setup(name, k, type);
            return k;
        }
    }
    insts().push_back(pnl_inst());
    pnl_inst_setup(name, n, type);
    if (panel != 0) return n;
    int32_t& count2d = panel_2d_count();
    // The count goes up before the move so that the new record's place is inside the 2-D panel.
    // With five 2-D and three 3-D slots, the record is appended at 8, the count becomes 6 and the
    // record moves to slot 5.
    ++count2d;
    if (n != count2d - 1) pnl_move_block(n, n + 1, count2d - 1);
    return count2d - 1;
}
}  // namespace

int pnl_add_instrument(int type, const std::string& name)
{
    return add_instrument_in_panel(type, name, current_panel());
}

// Moves slots first to last - 1 in front of slot before, counted as the slots stand before the
// move; before must not lie strictly inside the block. The selection, the edited instrument and
// the 2-D count are left alone, so the caller has to update them where needed.
void pnl_move_block(int first, int last, int before)
{
    pnl_broadcast(1);
    std::vector<pnl_inst>& v = insts();
    const int n = slot_count();
    // The block joins the group of the record it is put in front of, or the top level when it goes
    // to the very end.
    const int p = before < n ? inst_parent(before) : -1;
    // A link up to first names a slot ahead of the block or the top level, so it is replaced.
    // Links from first + 1 to last stay, which keeps the block's inner tree.
    for (int k = first; k < last; ++k)
        if (v[static_cast<size_t>(k)].parent <= first) v[static_cast<size_t>(k)].parent = static_cast<uint16_t>(p + 1);

    const int len = last - first;
    std::vector<pnl_inst> block(v.begin() + first, v.begin() + last);
    v.erase(v.begin() + first, v.begin() + last);
    const int at = before < first ? before : before - len;
    v.insert(v.begin() + at, block.begin(), block.end());

    // Links still hold old slot numbers, so those to the block shift with it and those to the
    // slots it passed shift the other way by its length. Moving slots 1 and 2 before 5 turns a
    // link of 2 into 4, and a link of 4 into 2.
    const bool forward = first < before;
    const int shift = forward ? before - last : before - first;
    for (pnl_inst& r : v) {
        const int e = r.parent;
        if (e >= first + 1 && e <= last)
            r.parent = static_cast<uint16_t>(e + shift);
        else if (forward && e >= last + 1 && e <= before)
            r.parent = static_cast<uint16_t>(e - len);
        else if (!forward && e >= before + 1 && e <= first)
            r.parent = static_cast<uint16_t>(e + len);
    }
}

// Gathers the subtrees directly behind the first one and returns the end of the run. Blocks only
// move towards the front, so later tops keep their numbers. If slot 2's subtree ends at 4 and slot
// 6 stands alone, 6 moves to 4 and the result is 5.
int pnl_move_selection(const std::set<int>& tops)
{
    if (tops.empty()) return 0;
    auto it = tops.begin();
    int run = inst_subtree_end(*it);
    for (++it; it != tops.end(); ++it) {
        const int a = *it;
        if (run < a) pnl_move_block(a, inst_subtree_end(a), run);
        run = inst_subtree_end(run);
    }
    return run;
}

namespace {
void compact_panel(int panel)
{
    auto panel_first = [&]() { return panel == 0 ? 0 : std::max(0, static_cast<int>(panel_2d_count())); };
    auto panel_end = [&]() { return panel == 0 ? std::min(static_cast<int>(panel_2d_count()), slot_count()) : slot_count(); };
    int j = -1;
    for (int k = panel_first(); k < panel_end(); ++k)
        if (insts()[static_cast<size_t>(k)].type != -1) j = k;
    if (j < 0) return;
    for (int k = panel_first(); k < panel_end();) {
        if (insts()[static_cast<size_t>(k)].type == -1 && k < j) {
            // The free slot lands just behind the last used one, which thereby drops to j - 1. The
            // next record slides into k, so k is tested again. Used records keep their order.
            pnl_move_block(k, k + 1, j + 1);
            --j;
        } else {
            ++k;
        }
    }
}
}  // namespace

void pnl_compact_slots()
{
    compact_panel(0);
    compact_panel(1);
}

void pnl_duplicate(std::set<int>& out)
{
    out.clear();
    std::set<int> tops;
    pnl_selection_tops(tops);
    int inserted = 0;
    for (int top : tops) {
        // Within a panel, the copies made so far stand before this top and have pushed it up by
        // that many slots.
        const int i = top + inserted;
        const int end = inst_subtree_end(i);
        // The copies join the panel of their source, whichever panel is
        // shown: a subtree never spans the two panels.
        const int panel = i < panel_2d_count() ? 0 : 1;
        int ins = end;
        for (int j = i; j < end; ++j) {
            const int n = add_instrument_in_panel(insts()[static_cast<size_t>(j)].type, "dupe", panel);
            insts()[static_cast<size_t>(n)] = insts()[static_cast<size_t>(j)];
            char* name = insts()[static_cast<size_t>(n)].name;
            if (std::strlen(name) < 18) std::strcat(name, " 2");
            // Adding may return a slot further back, and the move brings the copy right behind
            // those already made. A moved copy takes the parent of the record it lands before.
            if (n != ins) pnl_move_block(n, n + 1, ins);
            // Set after the move, which would overwrite it. With i = 4 and end = 7, a member's
            // link 5 becomes 5 - 4 + 7 = 8, the copied top in slot 7.
            if (j != i)
                insts()[static_cast<size_t>(ins)].parent =
                    static_cast<uint16_t>(insts()[static_cast<size_t>(j)].parent - i + end);
            out.insert(ins);
            ++ins;
            ++inserted;
        }
    }
}

void pnl_instruments_replaced()
{
    // Cleared before compacting, because the old slot numbers belong to the previous vector and
    // compacting renumbers slots again.
    pnl_select_none();
    pnl_compact_slots();
}
