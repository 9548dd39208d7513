// The body editor's projection views ("Top/Bottom" and "Front/Back").
#pragma once

struct acf_part;

// One projection's rectangle (left edge x0, width w, vertical centre cy,
// half height h) and its scale q in points per foot.
struct body_projection {
    const char* title;
    float x0, w, cy, h, q;
};

// The y of the two reset buttons of the projection views in a window whose
// content is content_h high, the view tabs in tab row r: in the tab row
// beside the tabs when it is the first row, else, there being no room
// between two tab bands, in a strip under the row.
float body_reset_buttons_y(float content_h, int r);
// The projections of view tab 1 (TOP, SIDE, BOTTOM) or 2 (FRONT, BACK) of
// a body in a window whose content is content_w x content_h with its tab
// rows `top` points high; returns their number.
int body_projections(const acf_part& part, int tab, float content_w, float content_h, float top,
                     body_projection out[3]);
// Screen position of point k of station s in projection `view` (1..3) of
// tab `tab`, with zmin the body's smallest z (0 at most).
void body_projection_point(const acf_part& part, int tab, int view, const body_projection& p, float zmin, int s,
                           int k, float* u, float* v);
// Whether point k of a station is drawn in projection `view` of `tab`, and
// whether station s is drawn at all (FRONT the front half, BACK the rest).
bool body_projection_shows(const acf_part& part, int tab, int view, int s, int k);

// Draws the projection views of `tab` = body_view_tab and applies their
// edits; top is the height of the window's tab rows plus 32.
void draw_body_projections(acf_part& part, float top, int r);
