// The 3-D preview of the edited aircraft.
#pragma once

struct acf_struct;

// Shows the cockpit object and the lights in the preview again.
void preview_show_cockpit_and_lights();
// Starts a turn of the preview up to end degrees.
void preview_spin_start(float end);
// Draws the aircraft into the canvas rectangle (x1, y1) .. (x2, y2) with
// the drawing flags, at the pose (x, y, z, psi, the, phi) and the zoom.
void draw_aircraft_view(acf_struct& acf, int draw_flags, float x1, float y1, float x2, float y2, double x, double y,
                        double z, float psi, float the, float phi, double zoom);
// In wire-frame mode, the overlay markers over the aircraft.
void draw_overlay_markers(acf_struct& acf);
// Whether the preview's show/hide tree hides the cockpit object.
bool preview_cockpit_hidden();
