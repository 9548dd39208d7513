// The aircraft's exterior and interior lights.
#include "plane/aircraft_lights.h"

#include <GL/gl.h>

#include <cmath>

#include "acf/acf_struct.h"
#include "obj/light_queue.h"
#include "obj/obj_lights.h"
#include "ogl/OGL_camera.h"
#include "obj/gl_capture.h"

namespace {

constexpr double deg = 57.29578;

// Indexed directly by _lite_type, so the order of these strings must follow the values of
// lite_landing, lite_taxi, lite_spot and lite_generic. The string becomes the middle of the table
// name, as in "airplane_taxi_glow".
const char* const beam_kind[4] = {"landing", "taxi", "spot", "generic"};

}  // namespace

// Walks the light list once and turns each visible light into calls by type: four for a beam, two
// for a strobe or beacon, one for a navigation light. Nothing is drawn here; aircraft_lights
// passes the calls on to queue_aircraft_light.
void aircraft_light_calls(const acf_struct& acf, std::vector<aircraft_light_call>& out)
{
    out.clear();
    // Counts visible landing and taxi lights only. Hidden lights are skipped before they are
    // counted, so an aircraft with nothing but hidden ones still reaches the fallback at the end.
    int beams = 0;
    // The angles are arguments, not read from the light, because spot lights arrive here already
    // turned by the aircraft's offsets.
    auto add = [&](const acf_lite& l, const char* name, const char* exp, float psi, float the,
                   std::vector<double> p) {
        out.push_back({name, exp, l.attach.placed_x, l.attach.placed_y, l.attach.placed_z, psi, the, std::move(p)});
    };
    for (const acf_lite& l : acf._lite) {
        if (l._hide) continue;
        float psi = l.attach.placed_psi, the = l.attach.placed_the;
        if (l._lite_type == lite_spot) {
            psi += acf._spot_lite_psi_off;
            the += acf._spot_lite_the_off;
        }
        const double i = l._index;
        const double r = l._rgb[0], g = l._rgb[1], b = l._rgb[2];
        // Cosine of half the beam width: a _width of 60 degrees gives cos(30), about 0.866.
        const double cone = std::cos(l._width / 2.0 / deg);
        switch (l._lite_type) {
            case lite_landing:
            case lite_taxi:
            case lite_spot:
            case lite_generic: {
                const std::string k = beam_kind[l._lite_type];
                // Of a beam's four calls only the landing core carries an export name, so a
                // landing light is exported once and the other beam types not at all.
                add(l, ("airplane_" + k + "_core").c_str(), l._lite_type == lite_landing ? "airplane_landing" : "",
                    psi, the, {0, 0, -0.8, i, 0.8});
                add(l, ("airplane_" + k + "_glow").c_str(), "", psi, the, {0, 0, -1.2, i, 2.0});
                add(l, ("airplane_" + k + "_flare").c_str(), "", psi, the, {0, 0, -18.0, i, 4.0});
                add(l, ("airplane_" + k + "_sp").c_str(), "", psi, the, {r, g, b, i, l._dist, cone});
                // Relies on lite_landing and lite_taxi being the lowest type values; spot and
                // generic beams do not hold back the fallback.
                if (l._lite_type <= lite_taxi) ++beams;
                break;
            }
            case lite_nav_left: add(l, "airplane_nav_left", "airplane_nav_left", psi, the, {}); break;
            case lite_nav_right: add(l, "airplane_nav_right", "airplane_nav_right", psi, the, {}); break;
            case lite_nav_tail: add(l, "airplane_nav_tail", "airplane_nav_tail", psi, the, {}); break;
            case lite_strobe:
                add(l, "airplane_strobe_omni", "airplane_strobe", psi, the, {r, g, b, i, 2.4});
                add(l, "airplane_strobe_sp", "", psi, the, {r, g, b, i, 6.0, 0, 0, 0, 1.0});
                break;
            case lite_beacon_rotate:
                add(l, "airplane_beacon_rotate", "airplane_beacon", psi, the, {1.0, 0});
                add(l, "airplane_beacon_rotate_sp", "", psi, the, {1.0, 0, 3.0, 0.02});
                break;
            case lite_beacon_strobe:
                add(l, "airplane_beacon_strobe", "airplane_beacon", psi, the, {2.4, 0});
                add(l, "airplane_beacon_strobe_sp", "", psi, the, {3.0, 0});
                break;
            default: break;
        }
    }
    // Old aircraft kept their landing lights hidden: they still light the
    // scene.
    if (beams == 0 && acf.version < 1000)
        for (const acf_lite& l : acf._lite)
            if (l._hide && l._lite_type == lite_landing && l._dist > 0)
                add(l, "airplane_landing_sp", "", l.attach.placed_psi, l.attach.placed_the,
                    {l._rgb[0], l._rgb[1], l._rgb[2], (double)l._index, l._dist, std::cos(l._width / 2.0 / deg)});
}

void interior_lights_setup(const acf_struct& acf, interior_light out[3])
{
    const float* xyz[3] = {acf._spot1_3d_xyz, acf._spot2_3d_xyz, acf._spot3_3d_xyz};
    const float* rgb[3] = {acf._spot1_3d_rgb, acf._spot2_3d_rgb, acf._spot3_3d_rgb};
    for (int n = 0; n < 3; ++n) {
        interior_light& o = out[n];
        // Degrees to radians, as the sine and cosine below need.
        const double psi = acf._spot_psi[n] / deg, the = acf._spot_the[n] / deg;
        for (int c = 0; c < 3; ++c) {
            o.xyz[c] = xyz[n][c];
            // The rheostat is taken as 1, so its curves scale by 1.
            o.rgb[c] = rgb[n][c];
        }
        // Unit vector with -z ahead, +x right and +y up: heading 0 and pitch 0 give (0, 0, -1),
        // heading 90 gives (1, 0, 0), and pitch 90 gives (0, 1, 0).
        o.dir[0] = (float)(std::cos(the) * std::sin(psi));
        o.dir[1] = (float)std::sin(the);
        o.dir[2] = (float)(-std::cos(the) * std::cos(psi));
        // A zero angle is stored as 180, the value interior_light_records tests for.
        o.cone_deg = acf._spot_angle[n] == 0 ? 180.0f : acf._spot_angle[n];
        o.size = acf._spot_size[n];
    }
}

void interior_light_records(const acf_struct& acf, int draw_flags, std::vector<light_rec>& out)
{
    out.clear();
    if (!(draw_flags & 0x8)) return;
    interior_light lights[3];
    interior_lights_setup(acf, lights);
    for (const interior_light& l : lights) {
        // A light without a positive colour component is off and gets no record.
        if (!(l.rgb[0] > 0 || l.rgb[1] > 0 || l.rgb[2] > 0)) continue;
        light_rec r;
        r.kind = light_spill;
        for (int c = 0; c < 3; ++c) {
            r.word[1 + c] = l.xyz[c];
            r.word[4 + c] = l.rgb[c];
            r.word[10 + c] = l.dir[c];
        }
        r.word[7] = 1.0f;
        r.word[8] = l.size;
        // The angle is used whole here, unlike the halved _width of the exterior lights: 30 gives
        // 0.866. An angle of 180 is written as 1 instead of its cosine, -1.
        r.word[9] = l.cone_deg == 180.0f ? 1.0f : (float)std::cos(l.cone_deg / deg);
        out.push_back(r);
    }
    // Billboards (kinds 1 and 5) would need flag 0x4; spills (3 and 6) need 0x8.
    std::vector<light_rec> kept;
    for (const light_rec& r : out) {
        const bool bill = r.kind == light_billboard || r.kind == light_sw_billboard;
        const bool spill = r.kind == light_spill || r.kind == light_sw_spill;
        if ((bill && (draw_flags & 0x4)) || (spill && (draw_flags & 0x8))) kept.push_back(r);
    }
    out.swap(kept);
}

void queue_aircraft_light(const aircraft_light_call& call, const OGL_camera& camera, gl_capture* capture)
{
    std::vector<light_rec> recs;
    // A count below 1 means the name takes no parameters and is looked up by name alone.
    const int n = param_light_count(call.name);
    if (n < 1) {
        find_named_light(call.name, recs, true);
    } else {
        std::vector<float> values;
        // Fits the parameters to the count the table expects: missing ones become 0 and surplus
        // ones are dropped. With three expected, {2.4, 0} becomes 2.4, 0, 0.
        for (int i = 0; i < n; ++i) values.push_back(i < (int)call.params.size() ? (float)call.params[i] : 0.0f);
        find_param_light(call.name, values, recs, true);
    }
    OGL_camera cam;
    // Works on a copy, so one light's move and turn do not carry over to the next.
    OGL_camera_copy(&cam, &camera);
    OGL_camera_translate(&cam, call.x, call.y, call.z);
    // Heading before pitch, so the pitch turns about the axis the heading has already swung. The
    // signs agree with the direction formula in interior_lights_setup.
    OGL_camera_rotate(&cam, -call.heading, 0, 1, 0);
    OGL_camera_rotate(&cam, -call.pitch, -1, 0, 0);
    // The camera copy already stands at the light, so the records must sit at its origin; a
    // position left in them would shift the light a second time.
    for (light_rec& r : recs) r.word[1] = r.word[2] = r.word[3] = 0.0f;
    if (!recs.empty()) queue_lights((int)recs.size(), recs.data(), 0.0f, &cam);
    // The export does not depend on the lookup: a light that yielded no records is still named in
    // it.
    if (!call.export_name.empty() && capture)
        capture->add_named_light(call.x, call.y, call.z, call.export_name.c_str());
}

void aircraft_lights(acf_struct& acf, gl_capture& capture, int draw_flags)
{
    OGL_camera cam;
    OGL_camera_copy(&cam, &OGL_view_camera);
    // Takes the matrix the drawing pass has current, so the lights follow the aircraft's present
    // placement. The stale mark is cleared because the copy now holds that matrix.
    glGetFloatv(GL_MODELVIEW_MATRIX, cam.modelview);
    cam.modelview_stale = 0;
    std::vector<aircraft_light_call> calls;
    aircraft_light_calls(acf, calls);
    for (const aircraft_light_call& c : calls) queue_aircraft_light(c, cam, &capture);
    std::vector<light_rec> interior;
    interior_light_records(acf, draw_flags, interior);
    // One camera serves all interior lights, since their positions and directions are in the
    // records themselves.
    if (!interior.empty()) queue_lights((int)interior.size(), interior.data(), 0.0f, &cam);
}
