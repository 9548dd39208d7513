// The 3-D preview of the edited aircraft.
#pragma once

struct acf_struct;

// Shows the cockpit object and the lights in the preview again.
void preview_show_cockpit_and_lights();

// The preview spin: while the angle is below the target, each frame turns
// the preview by 60 degrees per second (menu items 1227 and 1228).
extern float preview_spin_angle;
extern float preview_spin_target;
// Starts a turn of the preview from angle 0 up to end degrees.
void preview_spin_start(float end);

// Draws the aircraft into the canvas rectangle (x1, y1) .. (x2, y2) with
// the drawing flags, at the pose (x, y, z, psi, the, phi) and the zoom
// (0.5 to 100; any other zoom is a fatal alert).  The flight-model pose is
// borrowed for the drawing and restored.
void draw_aircraft_view(acf_struct& acf, int draw_flags, float x1, float y1, float x2, float y2, double x, double y,
                        double z, float psi, float the, float phi, double zoom);

// The orthographic camera of the aircraft view for an aircraft of overall
// size size_tot at a zoom, in a view of w by h: the box, and the eye
// position after the clamp of the lateral and vertical offsets.
struct aircraft_view_camera_t {
    float left, right, bottom, top, near_z, far_z;
    double x, y, z;  // the eye position: offsets clamped, z = -2 size / zoom
};
aircraft_view_camera_t aircraft_view_camera(float size_tot, float zoom, float w, float h, double x, double y);

// The markers of the wire-frame view: centre of gravity, special points,
// engines, tanks, hooks, interior spots and exterior lights with cones.
void draw_overlay_markers(acf_struct& acf);
// Twelve rays of a light cone of half-angle `angle` and length `length`
// from a position, pointing along heading and pitch (degrees).
void draw_light_cone(const float position[3], float heading, float pitch, float angle, float length);
// Whether the preview's show/hide tree hides the cockpit object.
bool preview_cockpit_hidden();
