// The immediate-mode controls other than the numeric fields and the push
// buttons, check boxes and radios of the control frame: window tabs, pop-up
// list buttons, number displays, vertical sliders, scroll bars and the
// scrolling list.  Each call reads this frame's input, changes the value it
// was given, draws and returns.
#pragma once

#include <string>
#include <vector>

#include "gui/butn.h"

// ------------------------------------------------------------------ the controls
// Push buttons, check boxes and radios are declared with the control frame
// (gui/butn.h).  The check box over one byte (0 or 1 written back, and only
// when it toggles), always drawn as a check box:
int BTN_check_char(float x, float y, char* value, const std::string& caption);
// A check box over a copy `shown` that the caller derived from a stored
// value (the trace names `traced`): when `kept` is not empty the stored
// value is one the box cannot show, named so in its help, and the box is
// drawn in the held colour until it toggles.
int BTN_check_held(float x, float y, int* shown, const std::string& caption, const void* traced,
                   const std::string& kept);
// One tab of the window's tab rows.
int BTN_tab(int column, int row, int* current, int value, std::string label);
// A pop-up list button; items holds the entries joined by separator.  1 on
// the frame a new entry is taken from the open list; only then is *index
// written.  An index past the list is shown as the nearest entry, in the
// held colour, with a note in its help, and kept until an entry is picked.
int BTN_popup(float x, float y, int* index, std::string items, std::string caption, char separator);
// The same over an entry the caller derived from a stored value: when `kept`
// is not empty the stored value is one the list has no entry for, named so
// in the note, and *index is the entry shown for it.
int BTN_popup_held(float x, float y, int* index, std::string items, std::string caption, char separator,
                   const std::string& kept);
// A read-only number in digit cells.
void BTN_number_display(float x, float y, float value, int digits, int decimals, std::string caption,
                        int cell_mode);
// A vertical integer slider, min at the top; slots 0 to 3 keep the drags
// of up to four sliders apart.  1 while it is dragged.
int BTN_slider(int slot, float x, float y_bottom, float y_top, int min, int max, int* value);
// Scroll bars; position 0 at the bottom (the left).  1 when pos changed.
int BTN_scroll_v(float x, float y_bottom, float y_top, int range, int page, int* pos);
int BTN_scroll_h(float y, float x_left, float x_right, int range, int page, int* pos);

// A scrolling list of rows.  The caller keeps the record between frames,
// calls init once, begin every frame, and then draws row `row` with its top
// at y and its left at x for every next_row that returns true.  Only the
// rows that show in the view come up (in order), so that a list of
// thousands of rows costs a frame what a list of its visible rows does.
struct BTN_list {
    int x = 0;              // left of the current row, scrolled
    int y = 0;              // top of the current row
    int row = 0;            // index of the current row
    int content_width = 0;  // width of the rows, 0 = the view's width
    int row_height = 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the view; negative counts from the window's right or top
    int h_offset = 0;       // horizontal scroll in points
    int v_offset = 0;       // vertical scroll in points, 0 = the top row at the top
    int rows = 0;           // rows this frame
    int view[4] = {0, 0, 0, 0};  // the view resolved by begin
    int shown_first = 0, shown_end = 0;  // the rows [first, end) that show this frame

    void init(int content_width, int row_height, int x1, int y1, int x2, int y2);
    void begin(int rows);
    bool next_row();
};
// The rows of a list that show in a view of height view_h scrolled by
// v_offset points: those with any part inside it, [*first, *end).
void BTN_list_shown_rows(int rows, int row_height, int view_h, int v_offset, int* first, int* end);

// ------------------------------------------------------------------ their arithmetic
// The entries of a pop-up item string; always at least one.
std::vector<std::string> BTN_popup_entries(const std::string& items, char separator);
// The drawn width of a pop-up list whose widest entry is `widest` points wide
// in a language (narrower in the languages with long words).
float BTN_popup_shown_width(float widest, int language);

// The slider knob's centre: y_top - 15 at min to y_bottom + 13 at max, so
// that the knob never covers an arrow.
float BTN_slider_knob(float y_bottom, float y_top, int min, int max, int value);
// The value a drag at mouse y gives: y_top - 15 is min, y_bottom + 13 max.
int BTN_slider_drag_value(float y_bottom, float y_top, int min, int max, float mouse_y);

// The thumb of a scroll bar whose track runs from a0 to a1 (along the bar).
struct BTN_thumb {
    float length = 0;  // page / (range + page) of the track, at least 4 %
    float lower = 0;   // the lower end before rounding
    int lo = 0, hi = 0;  // both ends in whole points, inside the track
};
BTN_thumb BTN_scroll_thumb(float a0, float a1, int range, int page, int pos);
// The part t0..t1 of a scroll bar's track a0..a1 that the thumb's ends
// travel: the thumb, drawn a little beyond its ends, stays clear of the
// arrows drawn over the ends of the track.
void BTN_scroll_travel(bool vertical, float a0, float a1, float* t0, float* t1);
// The zone at position `along` (-1 none): 0 the lower arrow, 1 the track
// below the thumb, 2 the thumb, 3 the track above it, 4 the upper arrow;
// on a shared border the higher zone wins.
int BTN_scroll_zone(float a0, float a1, const BTN_thumb& thumb, float along);
// The position a thumb drag gives when the thumb's lower end is at `lower`.
int BTN_scroll_drag_pos(float a0, float a1, const BTN_thumb& thumb, int range, float lower);

// ------------------------------------------------------------------ shared state
// The scroll bar held by the mouse, one record per direction.
struct BTN_scroll_grab {
    int id = -1;        // the grabbed bar, -1 none
    int zone = 0;       // 0 to 4
    float offset = 0;   // mouse minus the thumb's lower end at the press
};
extern BTN_scroll_grab BTN_scroll_grab_v, BTN_scroll_grab_h;
// The drag flags of the four slider slots.
extern int BTN_slider_drag[4];
