// The aircraft's own lights in the drawing pass.
#pragma once

class gl_capture;
struct acf_struct;

// Queues the aircraft's lights for the frame's light pass, and adds the
// exterior ones as named lights while an export is recorded.
void aircraft_lights(acf_struct& acf, gl_capture& capture, int draw_flags);
