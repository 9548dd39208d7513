// The panel canvas: the widget in the middle of the panel editor screen on
// which the current panel (the 2-D one in window 602, the 3-D one in 603)
// is drawn and edited.  It sits in a zooming scroller; panel pixels (y up,
// an instrument's pos_x/pos_y its centre) become screen points by the
// scroller's zoom factor and the canvas bounds.  Each frame it draws the
// background, every shown instrument with its live preview, the selection,
// the snap guides of a drag and the problem report, keeping each
// instrument's picture cache entry current on the way.  Its mouse gestures
// select, drag with snapping, skew and pan.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gui/gui_layout.h"
#include "gui/gui_widget.h"

// What the panel commands ask of the canvas: scrolling, zooming and the
// panel-drag mode.  Nothing happens while no canvas exists.
void pnl_canvas_scroll_by(float dx, float dy);
void pnl_canvas_zoom_step(int notches);
void pnl_canvas_set_drag_panel(int on);

// One snap source: the extent of the source instrument across the edge and
// the kind of edge (1 low, 2 centre, 3 high).
struct pnl_snap_source {
    float low, high;
    int kind;
};
// Keyed by the floored edge coordinate in screen points.
using pnl_snap_map = std::multimap<float, pnl_snap_source>;
extern pnl_snap_map pnl_snap_vertical, pnl_snap_horizontal;

// One guide drawn while dragging.
struct pnl_snap_guide {
    float low, high;  // the matched source's extent along the guide
    float from;       // the moving rectangle's floored centre along the guide
    float at;         // the guide's position (the matched key)
    int kind;
};

// Adds the three vertical and three horizontal sources of one screen
// rectangle.
void pnl_snap_guides(float l, float b, float r, float t);
// Finds the nearest sources of one moving rectangle; keeps the best over
// several calls through the in/out adjustments, distances and guide lists.
void snap_rect(float l, float b, float r, float t, float& x_adjust, float& y_adjust,
               std::vector<pnl_snap_guide>& vertical, std::vector<pnl_snap_guide>& horizontal, float& best_x,
               float& best_y);

// The modifier keys the gestures read: mod bits of the platform (1 Shift,
// 2 Ctrl, 4 Alt) and pnl_caps_lock for Caps Lock toggled on.  Set by tests;
// the default takes the modifiers held as the input being handled was made
// (ui_mouse.mods) and the Caps Lock state.
constexpr int pnl_caps_lock = 8;
extern int (*pnl_key_state_hook)();
inline int pnl_keys() { return pnl_key_state_hook ? pnl_key_state_hook() : 0; }

// Recognises a catalogue instrument being dragged (a pnl_drag_new_inst):
// its name and the type to add.  Tests put their own in its place.
extern bool (*pnl_catalogue_payload_hook)(gui_drag_data* data, std::string* name, int* type);

// The background offset of the panel background image (slot 1073): its
// height above 768, clamped to 0..256.
float pnl_background_offset();
// Moves an instrument by less than a pixel so that its image lands on whole
// pixels.
void pnl_align_inst_to_pixels(int index);
// The refresh and problem checks of one shown instrument (its picture cache
// entry follows the record).
void pnl_refresh_inst(int index);
// Texture manager requests the refresh made (for the benchmark).
extern long pnl_canvas_texture_requests;
// Whether the aircraft's own background paths of a slot were both missing
// at its last refresh.
bool pnl_inst_background_missing(int index);
// The labels shown while Alt is held: for each instrument of the current
// panel (hidden ones included, groups not) its slot and its ordinal among
// the instruments of its type, with the dataref index of a generic one in
// brackets.
std::vector<std::pair<int, std::string>> pnl_canvas_labels();

class pnl_panel_editor : public gui_child_widget {
public:
    explicit pnl_panel_editor(gui_scroller* parent);
    ~pnl_panel_editor() override;

    void draw(const gui_rect& bounds, const gui_rect& clip) override;
    // The panel background's rectangle when it is shown and its picture is
    // opaque (the scroller then leaves out its own background).
    bool opaque_rect(const gui_rect& bounds, gui_rect* out) override;
    int mouse_down(const gui_rect& bounds, int x, int y, int button) override;
    void mouse_drag(const gui_rect& bounds, int x, int y, int button) override;
    void mouse_up(const gui_rect& bounds, int x, int y, int button) override;
    int mouse_wheel(const gui_rect& bounds, int x, int y, int notches) override;
    void desired_size(int* width, int* height) override;
    int drag_enter(const gui_rect& bounds, int x, int y, gui_drag_data* data) override;
    int drag_over(const gui_rect& bounds, int x, int y, gui_drag_data* data) override;
    int drop(const gui_rect& bounds, int x, int y, gui_drag_data* data) override;

    // Screen rectangle of an instrument and, with corners (16 floats), its
    // eight handle points; false for a free slot or one without a picture.
    bool inst_rect(int index, float* left, float* bottom, float* right, float* top, float* corners = nullptr) const;
    void scroll_by(float dx, float dy);
    void zoom_step(int notches);
    void set_drag_panel(int on) { drag_panel = on; }
    float zoom() const;
    void rubber_band();

    float bounds_left = 0, bounds_bottom = 0, bounds_right = 0, bounds_top = 0;
    gui_scroller* scroller;
    std::set<int> base_selection;
    float anchor_x = 0, anchor_y = 0;
    float current_x = 0, current_y = 0;
    float start_x = 0, start_y = 0;
    float applied_dx = 0, applied_dy = 0;
    int selecting = 0;
    int dragging = 0;
    int panning = 0;
    int skew_handle = 0;
    int skew_inst = 0;
    int drag_panel = 0;
    std::vector<pnl_snap_guide> guides_vertical, guides_horizontal;

private:
    void store_bounds(const gui_rect& b);
    void draw_outlines();
    void draw_labels();
    void draw_guides();
};

// The screen's canvas (set by its constructor), or null.
extern pnl_panel_editor* pnl_canvas;
