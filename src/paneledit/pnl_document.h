// The editing model of the panel editor: the instrument hierarchy over the
// edited aircraft's panel_insts, the selection, the edited instrument, the
// observers told about changes, the clipboard and the slot operations.
//
// panel_insts holds both panels: slots 0 to panel_2d_count - 1 are the 2-D
// panel, the rest the 3-D panel; a slot of type -1 is free.  The current
// panel is the 3-D one while window 603 is current, else the 2-D one.  A
// record's parent is 0 at top level, else its group's slot plus one.  Every
// operation here keeps three rules: a parent stands before its members, the
// descendants of an instrument follow it contiguously, and no link crosses
// from one panel to the other.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "acf/inst_images.h"  // reload_panel_textures, load_panel_background
#include "panel/pnl_inst.h"

struct OGL_cover_rect;

// ---------------------------------------------------------------- hierarchy
int inst_parent(int i);
int inst_first_child(int g);
int inst_subtree_end(int g);
int inst_depth(int i);
bool inst_has_flag(int i, int mask);
// LOCKED and HIDE go to the whole subtree, the other bits to i alone.
void inst_set_flag(int i, int mask, bool on);
int inst_chain_root(int i);
bool inst_ancestors_open(int i);
bool inst_has_selected_ancestor(int i);
bool inst_has_problem(int i);

// ---------------------------------------------------------------- selection
extern std::set<int> pnl_selection;
extern std::vector<pnl_inst> pnl_clipboard;

int pnl_edited_inst();
void pnl_set_edited_inst(int i);
void pnl_sync_edited_inst();
void pnl_select_set(const std::set<int>& s);
void pnl_select_add(int i);
void pnl_select_remove(int i);
void pnl_select_none();
// Drops from the selection every instrument that is not in the panel shown
// (the 2-D panel in window 602, the 3-D panel otherwise): the editor of one
// panel never shows, nor edits, an instrument of the other.
void pnl_select_in_current_panel();
// The selected instruments that have no selected ancestor.
void pnl_selection_tops(std::set<int>& out);

// Visits, ascending and once each, every slot that is selected or lies in
// the subtree of a selected instrument.
struct pnl_selection_walk {
    std::set<int>::const_iterator position;
    int current = -1;
    int subtree_end = -1;

    pnl_selection_walk();
    bool valid() const;
    int operator*() const { return current; }
    void next();
};

// ---------------------------------------------------------------- observers
// Kinds: 1 the slots are about to change, 2 the edited instrument is about
// to change, 4 the catalogue switched tabs.
typedef void (*pnl_callback)(int kind, intptr_t value);
void pnl_add_callback(pnl_callback callback, intptr_t value);
void pnl_remove_callback(pnl_callback callback, intptr_t value);
void pnl_broadcast(int kind);

class pnl_notify {
public:
    pnl_notify();
    virtual ~pnl_notify();
    pnl_notify(const pnl_notify&) = delete;
    pnl_notify& operator=(const pnl_notify&) = delete;
    virtual void notify(int kind);
};
void pnl_notify_trampoline(int kind, intptr_t value);
// Takes an observer made with new that lives as long as the program: it is
// deleted at exit, while the list of observers it leaves still exists.
void pnl_keep_notify(pnl_notify* observer);

// ---------------------------------------------------------------- slots
void pnl_copy_to_clipboard();
int pnl_clipboard_count();
void pnl_paste(std::set<int>& out);
// Adds copies of records (links counting positions within records) to the
// current panel, as paste does with the clipboard.
void pnl_add_records(const std::vector<pnl_inst>& records, std::set<int>& out);
void pnl_inst_setup(const std::string& name, int slot, int type);
int pnl_add_instrument(int type, const std::string& name);
void pnl_move_block(int first, int last, int before);
int pnl_move_selection(const std::set<int>& tops);
void pnl_compact_slots();
void pnl_duplicate(std::set<int>& out);
// Copies of the subtrees of the given tops, ascending, their links rebased
// so that each top stands at top level.
void pnl_copy_subtrees(const std::set<int>& tops, std::vector<pnl_inst>& out);

// The instrument vector was replaced (an aircraft read, a new aircraft):
// nothing stays selected or edited, and each panel's free slots go behind
// its used ones.
void pnl_instruments_replaced();

// The whole per-frame screen of the panel editor windows 602 (2-D panel)
// and 603 (3-D panel); it reads the current window id itself.
void draw_panel_editor();
// The rectangles (content points) that the screen's widgets will paint
// opaque this frame (the opaque panel background of the canvas, the
// backgrounds of the bars and lists), each within what clips it, promised
// before the window background is drawn; false when the screen cannot tell
// them before its frame (no tree yet, another client size, the mouse
// pressed, held, released or wheeled) or none is opaque.  draw_panel_editor
// ends the promise before it draws and fills what its widgets do not cover
// after all.
bool pnl_screen_cover(std::vector<OGL_cover_rect>* rects);
