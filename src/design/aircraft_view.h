// The aircraft drawn in a rectangle of a design window, seen from a pose.
#pragma once

// Draws the aircraft of slot 0 with the drawing flags `draw_type` inside the
// rectangle x1..x2, y1..y2 of the window, placed at (dob_x, dob_y, dob_z)
// and turned by psi, the, phi (degrees), at magnification zoom.
void draw_aircraft_view(int draw_type, float x1, float y1, float x2, float y2, double dob_x, double dob_y,
                        double dob_z, float psi, float the, float phi, double zoom);
