// The body editor: the design page of every body of the aircraft (the
// fuselage in window 612, the misc bodies in 613, the nacelles in 615, the
// wheel fairings in 616) and of the weapon's body (tab 2 of window 909).
//
// A body is a grid of up to 20 stations along it, each a cross-section of
// up to 18 points that go once around the section: point 0 at the top,
// points 0 .. n/2 - 1 down the right side to the bottom, and the second half
// their mirror image (point n - 1 - k is point k with x negated).
//
// The page has three views, chosen by its own tab row: "Section" (the
// body's fields and one cell per station in which points are dragged),
// "Top/Bottom" and "Front/Back" (projections in which vertices are dragged,
// the first with background images).
#pragma once

#include <string>

struct acf_part;
struct ui_mouse_t;

// ------------------------------------------------------------------ editor state
// Kept for the whole program: the view, the first shown station, the
// per-station selected points, the remembered station and the background
// images stay as they were left, for whichever body is edited next.
extern int body_view_tab;          // 0 "Section", 1 "Top/Bottom", 2 "Front/Back"
extern int body_first_station;     // the station of the first column
extern int body_sel_point[20];     // the selected point of each station
extern int body_clip_station;      // the remembered station of copy and paste, -1 none
extern int body_point_drag;        // a point drag holds an open undo step
extern float body_grab_offset[2];  // the mouse minus the dragged point at the press, feet
extern int body_copy_choice[3];    // the copy lists of misc bodies, nacelles, fairings
extern int body_sel_vertex[3];     // the selected vertex: projection 1..3, point, station
extern int body_vertex_drag;       // a vertex drag holds an open undo step

// A background image of the Top/Bottom view: its texture slot (0 none), the
// zoom lock, the zoom the image is fitted at, and the file last chosen.
// The top image serves TOP and BOTTOM, the side image SIDE.
struct body_background {
    int texture = 0;
    int zoom_locked = 0;
    float zoom = 1;
    std::string path;
};
constexpr int body_top_bg_slot = 1070, body_side_bg_slot = 1071;
extern body_background body_top_bg, body_side_bg;

// The body editor's share of putting the design views back to their start
// state: the editing zoom 1 and no pan, both background images cleared with
// zoom 1.
void body_editor_view_reset();

// ------------------------------------------------------------------ the page
// Draws the page of one body and applies this frame's edits.  index is the
// part index (56 to 94) or 24 for the weapon's body; the current window id
// tells the weapon (909) from the aircraft's bodies.
void draw_body_editor(acf_part& part, int index, float layout_top);

// ------------------------------------------------------------------ operations
// Copies the shape of station `from` onto station `to`, which keeps its mean
// z ("Copy station", one undo step).
void body_copy_station(acf_part& part, int from, int to);
// Copies part from_index of the edited aircraft over `to` ("Copy part").
void body_copy_part(int from_index, acf_part& to);
// Asks for another aircraft file, reads it into aircraft slot 1 and copies
// its part `index` into the edited aircraft (wings 8 to 55 with their wing
// record).  Nothing is copied when the user cancels or the file cannot be
// read.  Makes no undo step.
void body_import_part(int index);
// The import from the aircraft file at path (root-relative): reads it into
// slot 1 and copies the part; a file that cannot be read is reported and
// nothing is copied.  Returns 1 when the part was copied.
int body_import_file(int index, const std::string& path);

// Puts the unlocked points of station s on an ellipse through the section's
// top, bottom and widest point (the button "ELLIPSE").
void body_ellipse(acf_part& part, int s);
// Inserts a copy of station s after it ("INSERT"): one more station, the
// later ones moved up by one.  Does nothing at 20 stations.
void body_insert_station(acf_part& part, int s);
// Makes the second half of station s the mirror of its first half (with its
// locks) and puts the top and bottom points on the centreline.
void body_mirror_station(acf_part& part, int s);
// Holds every point within the body radius: the first half at x 0..radius,
// the second at -radius..0, y within +-radius.
void body_limit_to_radius(acf_part& part);
// Gives every point of station s the z of its point 0.
void body_station_vertical(acf_part& part, int s);

// The mouse over the cell of station s whose left edge is xc, centred
// vertically on y0, at q points per foot: a press selects the nearest point
// of the first half and opens "Edit point.", holding drags it, a
// double-click toggles its lock, a release inside the cell commits.
// Returns 1 when the mouse was in the cell.
int body_cell_mouse(acf_part& part, int s, float xc, float y0, float q, const ui_mouse_t& mouse);

// The number of stations and points per station that may be indexed: the
// stored counts held to the grid's 20 x 18 (points rounded down to even).
int body_stations(const acf_part& part);
int body_points(const acf_part& part);
