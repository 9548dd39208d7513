// Window 911, "Texture Region Select": the paint bitmap of the aircraft
// under the region of every part, speed brake, wheel, tire and strut, each
// region dragged by its nearest edge.  The selection and the drag live for
// the whole program; the pan and zoom of the view are the general move and
// zoom commands' (gui/command_registry.h).
#pragma once

struct acf_struct;

extern int texture_region_part;  // the item being edited
extern int texture_region_side;  // 0 top / right, 1 bottom / left
extern int texture_region_drag;  // the edge the last press chose: 1 left, 2 right, 3 bottom, 4 top

// The view's start state: zoom 1, no pan (start-up puts it back).
void texture_view_reset();

// Whether item n of an item kind exists on aircraft slot 0: 0 propellers,
// 1 wings (the left-hand mirrors 8, 10, 12, 14, 16 never), 2 bodies, 3
// speed brakes, 4 wheels (0), tires (1) and struts (2 to 11).  Any other
// kind is a fatal alert.
int part_slot_exists(int kind, int n);

// The fraction across the view at a mouse position: base and extent are
// the view's edges, the pan and zoom of the view apply; 0.5 for a view of
// no width.  Not clamped.
float slider_fraction_x(float base, float extent, float mouse_x);
float slider_fraction_y(float base, float extent, float mouse_y);

// The view's right and top edges for a bitmap of width w and height h:
// the longer side spans 675 points from (330, 20); a square bitmap or none
// gives 1005 and 695.
void texture_region_edges(int w, int h, float* right, float* top);

// One tab's items: the first and last index and the item kind.
struct texture_region_tab {
    int first, last, kind;
};
texture_region_tab texture_region_tab_items(int tab);

// The four edges of item i's region on side k of the tab's kind, null
// pointers when the aircraft has no such item record.
struct texture_region_rect {
    float *s1 = nullptr, *s2 = nullptr, *t1 = nullptr, *t2 = nullptr;
};
texture_region_rect texture_region_fields(acf_struct& acf, int kind, int i, int k);
