// The body (cross-section) editor page of one body part.
#pragma once

struct acf_part;

// Draws the editor of the body held in part: the fuselage (index 56), a
// misc body (57 to 76), a nacelle (77 to 84), a wheel fairing (85 to 94),
// or with index 24 the body of the edited weapon; its page lies below
// layout_top.
void draw_body_editor(acf_part& part, int index, float layout_top);
