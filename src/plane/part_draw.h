// Drawing of one part of the aircraft from its surface grid into the
// drawing recorder: propellers, wings with their moving surfaces, bodies,
// landing gear with wheels.
#pragma once

class gl_capture;
struct acf_struct;

void draw_part(acf_struct& acf, int part, int night, int view_index, int draw_flags, gl_capture& capture);
// One hinged strip of element station `station` of a wing part.
void draw_control_surface(acf_struct& acf, int part, int station, float hinge, int step, float deflection,
                          gl_capture& capture, const char* dataref);
// One wheel of gear `gear` at (x, y, z).
void draw_tire(acf_struct& acf, int gear, float x, float y, float z, gl_capture& capture);
