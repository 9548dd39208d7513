// The per-frame design step of every window outside the modal range, and
// the frame every design window is drawn in: background, title, tab rows.
#pragma once

#include <string>
#include <vector>

struct acf_struct;
struct OGL_cover_rect;

// Draws the current design window, then keeps the edited aircraft's derived
// data current.
void design_frame();
// The second half of the design step (design_update.h): slot 0 brought into
// a consistent state after the frame's edits, and its preview posed.
void update_aircraft_and_main_view();

// Draws the current design window once a frame: a press in an open window
// marks the aircraft (in window 909 the edited weapon) changed; the canvas
// is cleared and the window background with its title drawn; the tab rows
// of the window are drawn and a tab press empties the undo history; then
// the body of the window, and last draw_design_window2.  acf is slot 0.
void draw_design_window(acf_struct& acf);
// A control of the window being drawn applied an edit (BTN_value_edited_hook):
// marks the aircraft, in window 909 the edited weapon, changed as a press
// does.  Outside draw_design_window, or while another window is current,
// it marks nothing.
void design_value_edited();
// The bodies of the windows the first drawer does not draw itself (614,
// 618, 620, 622, 900, 902 to 904, 906, 908, 909, 911, 912, 1528); any other
// id draws nothing.  Called at the end of every draw_design_window.
void draw_design_window2(acf_struct& acf);
// Puts the views of the design windows back to their start state: the
// zoom of the 2-D part and texture views 1, the two background images of
// the body editor and the one of the main view hidden at zoom 1.
void design_view_state_reset();

// The selected tab of each design window, indexed by window id; 0 at start
// and kept across window switches.
extern int window_tab[1600];
// The height the tab rows of the current window take at the top of the
// canvas this frame: 0 without tabs, 32 with one row, 64 with two.  Pages
// pass it to BTN_panel as the height to keep free.
extern float layout_top;

// The tab labels of a window (untranslated), in tab order; none for a
// window without tabs.
std::vector<std::string> design_tabs_of(int window_id);
// The windows whose tabs stand in one row (606 and 911).
bool single_row_window(int window_id);
// The part a tab of 609, 613, 615 or 616 edits (-1 for other windows); its
// label turns blank while that part does not exist.
int design_tab_part(int window_id, int tab);

// Draws the panel editor (windows 602 and 603); set by the application at
// start-up.  The default draws nothing and logs once.
extern void (*draw_panel_editor_hook)();
// The rectangles (content points) that the body of the current window will
// paint opaque this frame, asked before the window background is drawn:
// design_frame promises them (OGL_cover_promise), so that what the window
// draws wholly under one of them is left out, and the body closes that
// promise before it draws (OGL_cover_close).  Null, or false, for none.
extern bool (*design_cover_hook)(std::vector<OGL_cover_rect>* rects);
// Whether design_frame promises a cover at all: on in the program; a test
// turns it off to draw the same frame without one.
extern bool design_cover_on;
