// The aircraft drawing pass (declarations the aircraft view uses).
#pragma once

struct acf_struct;
struct flt_struct;

// Draws the whole aircraft with the drawing flags; path names an export
// file (null to draw to OpenGL), mode the view index.
void draw_aircraft_model(acf_struct& acf, const char* path, int mode, int flags);
// Writes the preview attitude (store set) and refreshes its sines, cosines
// and quaternion.
void set_preview_attitude(flt_struct& flt, float heading, float pitch, float roll, int store);

class gl_capture;
// Adds a named light at (x, y, z) feet to the recorder (it records only
// while exporting).
void capture_named_light(gl_capture* capture, float x, float y, float z, const char* name);
