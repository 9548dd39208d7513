// The built-in commands while a panel editor window (602 2-D panel, 603
// 3-D panel) is current.
#include "paneledit/pnl_cmnd.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/inst_images.h"
#include "acf/veh_planes_read.h"
#include "base/alert.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/graphemes.h"
#include "base/localisation.h"
#include "base/pref.h"
#include "base/xmap.h"
#include "gui/butn.h"
#include "gui/command_registry.h"
#include "gui/opensave.h"
#include "ogl/tman.h"
#include "panel/panel_text.h"
#include "panel/undo.h"
#include "paneledit/pnl_canvas.h"
#include "paneledit/pnl_document.h"
#include "paneledit/pnl_transfer.h"

// Turns command numbers into edits of the instruments in aircraft slot 0. A press first narrows
// the selection to the panel shown, then runs the command, and marks the aircraft changed if an
// editing command committed an undo step. The instruments lie in one flat list, the 2-D panel's
// before the 3-D panel's, with a group directly in front of its members; a parent link is the
// group's slot plus one, and 0 means none. The selection holds slot numbers, so code that moves or
// compacts slots has to empty or rebuild it.
void (*pnl_switch_window_hook)(int window) = nullptr;

namespace {
const char* const source_name = "fbk_panel_cmnds";

acf_struct& edited() { return acf_slots[0]; }
std::vector<pnl_inst>& insts() { return acf_slots[0].panel_insts; }
pnl_inst& slot(int i) { return insts()[static_cast<size_t>(i)]; }
int slot_count() { return static_cast<int>(insts().size()); }
// Any window other than 602 counts as the 3-D panel.
int current_panel() { return window_record.win_enum == 602 ? 0 : 1; }

bool is_generic(int type)
{
    return (type >= 795 && type <= 804) || type == 875 || type == 876 || type == 890 || type == 893 ||
           (type >= 895 && type <= 897);
}

// Position and stored bounds shift together, so the rectangle stays in place around its centre.
void move_walked(float dx, float dy)
{
    for (pnl_selection_walk w; w.valid(); w.next()) {
        pnl_inst& r = slot(*w);
        r.pos_x += dx;
        r.bounds_left += dx;
        r.bounds_right += dx;
        r.pos_y += dy;
        r.bounds_bottom += dy;
        r.bounds_top += dy;
    }
}

// Frees every slot of the selected subtrees (ends taken before the first
// deletion), then selects nothing and compacts.
void delete_selected_subtrees()
{
    std::set<int> tops;
    pnl_selection_tops(tops);
    std::vector<std::pair<int, int>> ranges;
    // The range runs from the top up to, but not including, its end. It is noted now because
    // deleting a group hands its members to the outer parent, and the links then no longer show
    // what belonged to it.
    for (int t : tops) ranges.push_back({t, inst_subtree_end(t)});
    for (const auto& r : ranges)
        for (int k = r.first; k < r.second; ++k) pnl_delete_instrument(k);
    // Compacting renumbers slots, so the selection is dropped first.
    pnl_select_none();
    pnl_compact_slots();
}

// Offers a clipboard key to a focused text field; true when it took it.
bool key_to_text_field(int lower, int upper)
{
    if (!BTN_key_to_focus(lower, upper, 12)) return false;
    BTN_key_to_focus(lower, upper, 20);
    return true;
}

// Gathers the selected subtrees into one block, f up to r, and puts a new group right in front of
// it. The selection must not be empty, since the first top is read unchecked; run_press sees to
// that.
void group_selection()
{
    undo_record("group");
    std::set<int> tops;
    pnl_selection_tops(tops);
    int r = pnl_move_selection(tops);
    const int f = *tops.begin();
    int g = pnl_add_instrument(inst_type_group, "New Group");
    slot(g).parent = slot(f).parent;
    // The new group can land on either side of the block. With members in 5 to 7, a group made at
    // 2 moves to 4 and the members stay. One made at 11 moves to 5, the members become 6 to 8, and
    // r grows from 8 to 9.
    if (g < f - 1) {
        pnl_move_block(g, g + 1, f);
        g = f - 1;
    } else if (g > f - 1) {
        pnl_move_block(g, g + 1, f);
        g = f;
        ++r;
    }
    const uint16_t outer = slot(g).parent;
    for (int k = g + 1; k < r; ++k)
        if (slot(k).parent == outer) slot(k).parent = static_cast<uint16_t>(g + 1);
    inst_set_flag(g, inst_flag_group_open, true);
    pnl_select_none();
    pnl_select_add(g);
    undo_commit();
}

// Steps through the selection in slot order and wraps at both ends. With {3, 7, 9} selected and 7
// edited, back gives 3 and on gives 9; from 9, on gives 3. An edited slot outside the selection
// works too: from 5, on gives 7.
void edit_neighbour(int step)
{
    if (pnl_selection.empty()) return;
    const int e = pnl_edited_inst();
    int target;
    if (step < 0) {
        auto it = pnl_selection.lower_bound(e);
        target = it == pnl_selection.begin() ? *pnl_selection.rbegin() : *std::prev(it);
    } else {
        auto it = pnl_selection.upper_bound(e);
        target = it == pnl_selection.end() ? *pnl_selection.begin() : *it;
    }
    pnl_set_edited_inst(target);
}

void find_problem(int step)
{
    const int n = slot_count();
    if (n == 0) return;
    const int e = pnl_edited_inst();
    // With no edited instrument the search starts just outside the list, so the first slot tried
    // is 0 going forward and n - 1 going back.
    const int start = e >= 0 && e < n ? e : (step > 0 ? -1 : n);
    const int panel = current_panel();
    for (int k = 1; k <= n; ++k) {
        // The second remainder brings negative values into range: from 1 going back with n = 5, k
        // = 3 gives -2, then 3, then 3. At k = n a search from an edited instrument is back at
        // that instrument, so a lone problem is found again.
        const int i = ((start + step * k) % n + n) % n;
        if (!inst_in_panel(i, panel) || !inst_has_problem(i)) continue;
        undo_record(step < 0 ? "Select previous error" : "Select next error");
        pnl_select_none();
        pnl_select_add(i);
        undo_commit();
        return;
    }
}

// Adds to the selection instead of replacing it. The edited instrument may be of any type, but
// only generic ones with the same dataref are added.
void select_by_dataref()
{
    const int e = pnl_edited_inst();
    if (e < 0 || e >= slot_count()) return;
    undo_record("Select By Dataref");
    const std::string dataref = slot(e).dataref;
    const int panel = current_panel();
    for (int i = 0; i < slot_count(); ++i)
        if (inst_in_panel(i, panel) && is_generic(slot(i).type) && dataref == slot(i).dataref) pnl_select_add(i);
    undo_commit();
}

void reveal_selected()
{
    undo_record("Reveal selected");
    std::vector<int> visited;
    for (pnl_selection_walk w; w.valid(); w.next()) visited.push_back(*w);
    // Opens the groups above each visited instrument, up to the top level, where inst_parent is
    // negative.
    for (int i : visited)
        for (int p = inst_parent(i); p >= 0; p = inst_parent(p)) inst_set_flag(p, inst_flag_group_open, true);
    undo_commit();
}

// Works on both panels, not just the one shown. Since every parent link is cleared, the groups can
// be freed without handing their members on.
void flatten()
{
    undo_record("Flatten");
    for (pnl_inst& r : insts()) {
        if (r.type == inst_type_group) r.type = -1;
        r.parent = 0;
    }
    pnl_compact_slots();
    pnl_select_none();
    undo_commit();
}

void reload_textures()
{
    tman_unload(tman_slot_panel_bg);
    load_panel_background();
    // The type of a free slot matches no instrument in use, so no entry passes for current any
    // more.
    for (inst_tex_entry& e : inst_tex_cache) e.snapshot.type = -1;
}
}  // namespace

// ---------------------------------------------------------------- operations

void pnl_nudge(float dx, float dy)
{
    // With nothing selected the arrows scroll ten times the distance: a step of -10 scrolls by
    // -100. No undo step is made then.
    if (pnl_selection.empty()) {
        pnl_canvas_scroll_by(10 * dx, 10 * dy);
        return;
    }
    undo_record("Nudge instruments.");
    move_walked(dx, dy);
    undo_commit();
}

// Gathers the selected subtrees into a block, c up to n, and moves it by one slot within its own
// panel. Slots below panel_2d_count are the 2-D panel and the rest the 3-D one, and the block may
// not cross between them.
void pnl_change_order(int step)
{
    if (pnl_selection.empty()) return;
    undo_record("Change instrument order.");
    std::set<int> tops;
    pnl_selection_tops(tops);
    const int n = pnl_move_selection(tops);
    const int c = *tops.begin();
    const int count2d = edited().panel_2d_count;
    const int lo = c < count2d ? 0 : count2d;
    const int hi = c < count2d ? count2d : slot_count();
    // The destination is the slot to insert in front of, counted before the move. A block in 4 to
    // 6 (c = 4, n = 7) goes back with d = 3 and forward with d = 8.
    const int d = step < 0 ? c - 1 : n + 1;
    if (d < lo || d > hi) {
        // Cancelled, not just left, because the subtrees may already have been gathered into a
        // block.
        undo_cancel();
        return;
    }
    // Going forward, the slots the block leaves no longer count: 8 + 4 - 7 = 5, so the block ends
    // in 5 to 7. Going back it starts at d.
    const int first = c < d ? d + c - n : d;
    pnl_move_block(c, n, d);
    pnl_select_none();
    for (int k = 0; k < n - c; ++k) pnl_select_add(first + k);
    undo_commit();
}

// Members get the group's own parent, so they move up one level. The slot is freed but nothing
// shifts, which lets a caller go on using slot numbers until it compacts.
void pnl_ungroup_one(int group)
{
    const uint16_t link = static_cast<uint16_t>(group + 1);
    const uint16_t outer = slot(group).parent;
    for (pnl_inst& r : insts())
        if (r.parent == link) r.parent = outer;
    slot(group).type = -1;
}

// Frees the slot without closing the gap, so a loop over a range of slots stays valid. A group
// releases its members first, otherwise their links would point at a free slot.
void pnl_delete_instrument(int i)
{
    if (slot(i).type == inst_type_group) pnl_ungroup_one(i);
    pnl_inst& r = slot(i);
    r.type = -1;
    r.size = 1.0f;
    r.side_flags = 0;
}

void copy_image_file(const std::string& destination, const std::string& source)
{
    // A missing source is passed over in silence, which lets the caller try a whole list of names.
    // An existing destination is never overwritten.
    if (!file_exists(source) || file_exists(destination)) return;
    text_reader reader;
    if (!reader.text_reader_open(source)) {
        alert_box(0, translate("WARNING: I could not copy the instrument image:").c_str(), source.c_str(),
                  translate("(I was unable to read the contents of the file.)").c_str(), "", 1, source_name, 46);
        return;
    }
    // Makes the folders from the outermost in: "a/b/c.png" makes "a" and then "a/b". A separator
    // in first place has no name before it and is skipped.
    for (size_t k = 0; k < destination.size(); ++k) {
        const char ch = destination[k];
        if ((ch == ':' || ch == '\\' || ch == '/') && k > 0) make_dir(destination.substr(0, k));
    }
    x_ofstream out;
    out.open(destination, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!out.fail()) out.write(reader.start, static_cast<std::streamsize>(reader.end - reader.start));
    out.close();
    // Tested once, after closing, so a failed open and a failed write lead to the same alert.
    if (out.fail())
        alert_box(0, translate("WARNING: I could not copy the instrument image to the file:").c_str(),
                  destination.c_str(), translate("(I could not create the file.)").c_str(), "", 1, source_name, 64);
}

// Copies the default pictures to the aircraft's own place. A generic instrument without an image
// name is given the default picture's name first; the result is true then, because the record has
// changed outside an undo step.
bool pnl_copy_instrument_images(int i)
{
    std::string def, cockpit, panel;
    inst_image_paths(edited(), i, def, cockpit, panel);
    // Drops a four-character ending such as ".png", so the suffixes below can be added. A shorter
    // path gives an empty string, and then nothing is copied.
    auto strip = [](const std::string& s) { return s.size() >= 4 ? s.substr(0, s.size() - 4) : std::string(); };
    const std::string source = strip(def);
    std::string destination = strip(panel);
    pnl_inst& r = slot(i);
    const bool named = is_generic(r.type) && r.image[0] == '\0';
    if (named) {
        std::string name;
        path_file_name(name, source);
        std::memset(r.image, 0, sizeof r.image);
        const std::string kept = grapheme_cut(name, 19);
        std::memcpy(r.image, kept.data(), kept.size());
        // The paths are asked for again because the record now has a name.
        inst_image_paths(edited(), i, def, cockpit, panel);
        destination = strip(cockpit);
    }
    static const char* const suffixes[] = {
        ".png",     "-1.png",     "-2.png",     "-3.png",     "-4.png",     "_LIT.png",   "_LIT-1.png",
        "_LIT-2.png", "_LIT-3.png", "_LIT-4.png", ".bmp",      "-1.bmp",     "-2.bmp",     "-3.bmp",
        "-4.bmp",   "_LIT.bmp",   "_LIT-1.bmp", "_LIT-2.bmp", "_LIT-3.bmp", "_LIT-4.bmp", ".txt"};
    if (!source.empty() && !destination.empty())
        for (const char* s : suffixes) copy_image_file(destination + s, source + s);
    return named;
}

bool pnl_cmnd_enabled(int command)
{
    switch (command) {
    case cmnd_undo: return undo_top_name(nullptr) != 0;
    case cmnd_redo: return redo_top_name(nullptr) != 0;
    case cmnd_pan_delete:
    case cmnd_pan_move_bck:
    case cmnd_pan_move_fwd:
    case cmnd_copy_inst_png:
    case cmnd_duplicate:
    case cmnd_reset_skew:
    case cmnd_select_dref:
    case cmnd_reveal:
    case cmnd_group: return !pnl_selection.empty();
    case cmnd_ungroup:
        if (pnl_selection.empty()) return false;
        // One selected slot that is not a group disables the command. The command itself is looser
        // and skips such slots.
        for (int s : pnl_selection)
            if (s < 0 || s >= slot_count() || slot(s).type != inst_type_group) return false;
        return true;
    case cmnd_prev_props:
    case cmnd_next_props: return pnl_selection.size() >= 2;
    default: return true;
    }
}

namespace {
// The commands that change the instruments, and so the aircraft that holds
// them.  Each does its change as one undo step, or does nothing (a nudge
// with nothing selected scrolls the canvas, an order step at the panel's
// end stops); the selection, the clipboard, the hierarchy's open groups and
// the view are not the aircraft.
bool changes_instruments(int command)
{
    // A new editing command has to be listed here as well, or its undo step will not mark the
    // aircraft changed.
    switch (command) {
    case cmnd_gen_lft: case cmnd_gen_rgt: case cmnd_gen_up: case cmnd_gen_dn:
    case cmnd_gen_LFT: case cmnd_gen_RGT: case cmnd_gen_UP: case cmnd_gen_DN:
    case cmnd_pan_delete: case cmnd_pan_move_bck: case cmnd_pan_move_fwd:
    case cmnd_cut: case cmnd_paste: case cmnd_duplicate: case cmnd_import_panel:
    case cmnd_group: case cmnd_ungroup: case cmnd_reset_skew: case cmnd_panel_flatten:
        return true;
    default:
        return false;
    }
}

// Carries out one command; true when it changed the aircraft outside an
// undo step (Copy Images naming an instrument's images).
bool run_press(int command)
{
    switch (command) {
    case cmnd_gen_lft: pnl_nudge(-1, 0); break;
    case cmnd_gen_rgt: pnl_nudge(1, 0); break;
    case cmnd_gen_up: pnl_nudge(0, 1); break;
    case cmnd_gen_dn: pnl_nudge(0, -1); break;
    case cmnd_gen_LFT: pnl_nudge(-10, 0); break;
    case cmnd_gen_RGT: pnl_nudge(10, 0); break;
    case cmnd_gen_UP: pnl_nudge(0, 10); break;
    case cmnd_gen_DN: pnl_nudge(0, -10); break;
    case cmnd_gen_zoom_in: pnl_canvas_zoom_step(1); break;
    case cmnd_gen_zoom_out: pnl_canvas_zoom_step(-1); break;
    case cmnd_gen_ZOOM_IN: pnl_canvas_zoom_step(2); break;
    case cmnd_gen_ZOOM_OUT: pnl_canvas_zoom_step(-2); break;
    // Saving (32) is done by the command registry itself before this hook.
    case cmnd_loadtex: reload_textures(); break;
    case cmnd_pan_delete:
        if (pnl_selection.empty()) break;
        undo_record("Delete Instruments");
        delete_selected_subtrees();
        undo_commit();
        break;
    case cmnd_pan_selall: {
        undo_record("Selection All");
        pnl_select_none();
        const int panel = current_panel();
        for (int i = 0; i < slot_count(); ++i)
            if (inst_in_panel(i, panel) && slot(i).type != -1) pnl_select_add(i);
        undo_commit();
        break;
    }
    case cmnd_pan_selnone:
        undo_record("Select None");
        pnl_select_none();
        undo_commit();
        break;
    case cmnd_pan_move_bck: pnl_change_order(-1); break;
    case cmnd_pan_move_fwd: pnl_change_order(1); break;
    case cmnd_copy_inst_png: {
        std::vector<int> visited;
        for (pnl_selection_walk w; w.valid(); w.next()) visited.push_back(*w);
        bool named = false;
        // The call stands in front of the ||, so the remaining instruments are still copied once
        // one has been named.
        for (int i : visited) named = pnl_copy_instrument_images(i) || named;
        return named;
    }
    case cmnd_drag_mouse: pnl_canvas_set_drag_panel(1); break;
    case cmnd_cut:
        if (key_to_text_field('x', 'X')) break;
        if (pnl_selection.empty()) break;
        undo_record("Cut");
        // Copied before the deletion, which frees the slots and empties the selection.
        pnl_copy_to_clipboard();
        delete_selected_subtrees();
        undo_commit();
        break;
    case cmnd_copy:
        if (key_to_text_field('c', 'C')) break;
        if (!pnl_selection.empty()) pnl_copy_to_clipboard();
        break;
    case cmnd_paste: {
        if (key_to_text_field('v', 'V')) break;
        if (pnl_clipboard.empty()) break;
        undo_record("Paste");
        pnl_compact_slots();
        std::set<int> added;
        pnl_paste(added);
        pnl_select_set(added);
        undo_commit();
        break;
    }
    case cmnd_duplicate: {
        if (pnl_selection.empty()) break;
        undo_record("Duplicate");
        std::set<int> copies;
        pnl_duplicate(copies);
        pnl_select_set(copies);
        // The copies have to be selected first, since the move follows the selection. They land 10
        // pixels right and 10 down, clear of the originals' exact place.
        move_walked(10, -10);
        undo_commit();
        break;
    }
    case cmnd_import_panel: {
        std::string path = acf_slots.size() > 1 ? acf_slots[1].acf_path : std::string();
        if (opensave_modal(999, ftype_instrument, path, 1)) pnl_import_from(path);
        break;
    }
    case cmnd_toggle_bkgnd: pref_values.show_panel = !pref_values.show_panel; break;
    case cmnd_toggle_anim: pref_values.animate_insts = !pref_values.animate_insts; break;
    case cmnd_group:
        if (!pnl_selection.empty()) group_selection();
        break;
    case cmnd_ungroup: {
        if (pnl_selection.empty()) break;
        undo_record("ungroup");
        const std::set<int> selected = pnl_selection;
        for (int s : selected)
            if (s >= 0 && s < slot_count() && slot(s).type == inst_type_group) pnl_ungroup_one(s);
        pnl_select_none();
        // Waits until the loop is done, because the loop uses the old slot numbers.
        pnl_compact_slots();
        undo_commit();
        break;
    }
    case cmnd_prev_props: edit_neighbour(-1); break;
    case cmnd_next_props: edit_neighbour(1); break;
    case cmnd_prev_error: find_problem(-1); break;
    case cmnd_next_error: find_problem(1); break;
    case cmnd_reset_skew:
        if (pnl_selection.empty()) break;
        undo_record("Reset skew");
        // Only the selected slots themselves are reset; members of a selected group are not
        // walked.
        for (int s : pnl_selection)
            for (float& c : slot(s).corner_offsets) c = 0;
        undo_commit();
        break;
    case cmnd_select_dref: select_by_dataref(); break;
    case cmnd_reveal:
        if (!pnl_selection.empty()) reveal_selected();
        break;
    case cmnd_export_panel: {
        // The Save dialog gives the name the ".inst" ending Import lists,
        // and asks before it replaces a file already there.
        std::string path;
        if (opensave_save_modal(ftype_instrument, path)) pnl_export_to(path);
        break;
    }
    case cmnd_panel_flatten: flatten(); break;
    default: break;
    }
    return false;
}
}  // namespace

void pnl_cmnd_press(int command)
{
    // The helpers index slot 0 unchecked, so nothing below may run without an aircraft.
    if (acf_slots.empty()) return;
    // A command acts on the instruments of the panel shown only, even when
    // its key comes before this frame's screen has dropped the others from
    // the selection.
    pnl_select_in_current_panel();
    // Comparing the count before and after shows whether a step was really committed. An editing
    // command that found nothing to do leaves the aircraft unmarked.
    const uint64_t commits = undo_history.commits;
    const bool changed = run_press(command);
    // An edit of the instruments marks the aircraft changed, so that Quit,
    // New and Open ask before it is lost.
    if (changed || (changes_instruments(command) && undo_history.commits != commits)) edited().mark_changed(false);
}

void pnl_cmnd_release(int command)
{
    // Panel dragging lasts only while its key is held: the press turned it on, and the other
    // commands need nothing on release.
    if (command == cmnd_drag_mouse) pnl_canvas_set_drag_panel(0);
}

void pnl_cmnd_press_hook(int command) { pnl_cmnd_press(command); }
void pnl_cmnd_held_hook(int) {}
void pnl_cmnd_release_hook(int command) { pnl_cmnd_release(command); }
