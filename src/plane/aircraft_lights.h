// The aircraft's lights in the night preview: exterior lights turned into
// records of the lights table and queued for the frame's light pass (and
// named in an object export), and the three interior spot lights.
#pragma once

#include <string>
#include <vector>

struct acf_struct;
struct OGL_camera;
class gl_capture;

// One light to queue: a lights-table name with its parameters, placed at a
// position, heading and pitch (degrees); export_name is "" when the light
// is not written to an export.
struct aircraft_light_call {
    std::string name;
    std::string export_name;
    float x, y, z;
    float heading, pitch;
    std::vector<double> params;
};

// Interior spot light: position, colour, direction, size, cone angle.
struct interior_light {
    float xyz[3];
    float rgb[3];
    float dir[3];
    float size;
    float cone_deg;
};

// The exterior lights of the aircraft, in list order (old aircraft without
// a landing or taxi light get their hidden landing spill lights).
void aircraft_light_calls(const acf_struct& acf, std::vector<aircraft_light_call>& out);
// The three interior spot lights of the aircraft.
void interior_lights_setup(const acf_struct& acf, interior_light out[3]);
// The spill records of the interior lights kept by the draw flags (kinds 3
// and 6 need flag 0x8; none at all without it).
void interior_light_records(const acf_struct& acf, int draw_flags, std::vector<struct light_rec>& out);

// Queues one light of the lights table at the camera copy's origin moved to
// (x, y, z) and turned by heading and pitch; adds it to the export under
// export_name when one is given.
void queue_aircraft_light(const aircraft_light_call& call, const OGL_camera& camera, gl_capture* capture);
// All of the aircraft's lights for one frame (called by the drawing pass
// when a light flag and night are set).
void aircraft_lights(acf_struct& acf, gl_capture& capture, int draw_flags);
