// Times the per-frame geometry of the aircraft: one rebuild of the grids of
// parts 0 to 55 (positions and normals, as the motion step does) and one
// pass-through drawing pass, on a fixture of two 10-element wings, two
// 10-element stabilisers, a fuselage of 20 stations, two propellers and
// three gear legs, in an offscreen OpenGL context.  Prints the median and
// the mean of each over many rounds.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/app_state.h"
#include "base/log.h"
#include "obj/obj_draw.h"
#include "ogl/OGL_extensions.h"
#include "plane/aircraft_draw.h"
#include "plane/part.h"
#include "platform/plat.h"

namespace {

// Fills one part as a straight tapered wing of `els` elements, whose ribs 0 to `els` step outwards
// by 2 in x and 0.3 in z. With side -1 and 10 elements, rib 10 lies at x = -22, z = 3. `els` must
// be at least 1, since the last element is indexed as `els - 1`.
void wing(acf_struct& a, int part, float side, int els)
{
    acf_wing& w = a._wing[part];
    acf_part& p = a._part[part];
    p._part_specs_eq = 1;
    p._s_dim = 2 * els;
    p._r_dim = 14;
    w._is_right_mult = side;
    w._els = els;
    w._Croot = 6;
    w._Ctip = 3;
    w._semilen_SEG = 20;
    for (int i = 0; i <= els; ++i) {
        w._c_rat_for_RIB[i] = 1;
        w._crib_x_arm[i] = side * (2 + 2.0f * i);
        w._crib_z_arm[i] = 0.3f * i;
    }
    for (int e = 0; e < els; ++e) w._dihed_el[e] = 3;
    w._ailn1[els - 1] = w._flap1[0] = 1;
}

// Shapes the part as a tube of radius 3 with 18 points round each station. `stations` must be at
// least 2, because the spacing divides by `stations - 1`.
void body(acf_part& p, int stations)
{
    p._part_specs_eq = 1;
    p._s_dim = stations;
    p._r_dim = 18;
    for (int i = 0; i < stations; ++i)
        for (int j = 0; j < 18; ++j) {
            // The ring is two half circles: j 0 to 8 runs k from 0 to 1, and j 9 to 17 runs it
            // back to 0 with x negated. So j = 4 gives (3, 0) and j = 13 gives (-3, 0), while
            // points 8 and 9 meet at the bottom and 17 and 0 at the top.
            const float k = j < 9 ? j / 8.0f : 1 - (j - 9) / 8.0f;
            const float a = static_cast<float>(M_PI) * k;
            p._geo_xyz[i][j][0] = (j < 9 ? 1 : -1) * 3 * std::sin(a);
            p._geo_xyz[i][j][1] = 3 * std::cos(a);
            p._geo_xyz[i][j][2] = -20 + 40.0f * i / (stations - 1);
        }
}

// Runs `fn` `rounds` times and sorts the times to take the middle one; 300 rounds pick index 150.
// `rounds` must be at least 1, or the median would index an empty vector.
template <class F>
void measure(const char* what, int rounds, F fn)
{
    std::vector<double> us;
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        fn();
        // The clock is read before `push_back` runs, so growth of the vector is not counted.
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(us.begin(), us.end());
    double sum = 0;
    for (double u : us) sum += u;
    std::printf("%-48s median %9.1f us   mean %9.1f us   (%d rounds)\n", what, us[us.size() / 2], sum / rounds,
                rounds);
}

}  // namespace

int main(int, char** argv)
{
    namespace fs = std::filesystem;
    // The root folder of the build (the shaders live there).
    root_folder = (fs::absolute(argv[0]).parent_path().parent_path() / "root").string() + "/";
    log_stream.open((fs::temp_directory_path() / "frambeck_bench_aircraft_draw.log").string());

    bool gl = false;
    if (plat::video_init()) {
        plat::window_params p;
        p.title = "aircraft drawing bench";
        p.width = 256;
        p.height = 256;
        p.hidden = true;
        plat::window_id window = plat::window_create(p);
        plat::gl_context context = window ? plat::gl_create_context(window, nullptr) : nullptr;
        gl = context && plat::gl_make_current(window, context);
        if (gl) OGL_caps_init();
    }
    // Ends with status 0, so a machine without a display does not count as a failure.
    if (!gl) {
        std::printf("no OpenGL context: nothing measured\n");
        return 0;
    }
    obj_state_template_init();

    acf_slots.resize(20);
    flt_slots.resize(20);
    for (int i = 0; i < 20; ++i) {
        acf_slots[i].acf_reset_new(i);
        flt_slots[i].flt_reset(i);
    }
    acf_struct& a = acf_slots[0];
    // Clears the flag on all parts first, so that only those filled by `wing` and `body` below
    // have it set to 1.
    for (acf_part& p : a._part) p._part_specs_eq = 0;
    a._num_prop = 2;
    for (int prop = 0; prop < 2; ++prop) {
        wing(a, prop, 1, 4);
        a._prop[prop]._num_blades = 3;
        a._prop[prop]._prop_dir = 1;
    }
    wing(a, 8, -1, 10);
    wing(a, 9, 1, 10);
    wing(a, 10, -1, 10);
    wing(a, 11, 1, 10);
    // Part 56 is outside the timed range 0 to 55: it is built once during set-up, then only drawn.
    body(a._part[56], 20);
    for (int g = 0; g < 3; ++g) {
        acf_gear& l = a._gear[g];
        l._gear_type = g == 0 ? 2 : 6;
        l._gear_x = g == 0 ? 0.0f : (g == 1 ? -5.0f : 5.0f);
        l._gear_y = -3;
        l._gear_z = g == 0 ? -15.0f : 2.0f;
        l._leg_len = 3;
        l._dep_rat = 1;
        l._tire_radius = 1;
        l._tire_swidth = 0.4f;
    }
    a._truck_lat_sep = a._truck_lon_sep = 3;
    for (int part = 0; part < 95; ++part)
        if (a.has_this_part(part)) part_build_geometry(a._part[part], &a, part, 1);

    glViewport(0, 0, 256, 256);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-30, 30, -30, 30, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // Shaders and textures are made by the first passes.
    for (int i = 0; i < 20; ++i) draw_aircraft_model(a, 0, 4, 7);
    // Waits for the warm-up draws, so that their queued work does not spill into the timed rounds.
    glFinish();
    const int rounds = 300;
    measure("grid rebuild, parts 0-55 (flag 0)", rounds, [&] {
        for (int part = 0; part <= 55; ++part)
            if (a.has_this_part(part)) part_build_geometry(a._part[part], &a, part, 0);
    });
    measure("draw_aircraft_model, pass-through, flags 7", rounds, [&] {
        draw_aircraft_model(a, 0, 4, 7);
        // Without this wait the round could end once the commands were queued, before they were
        // carried out.
        glFinish();
    });
    measure("rebuild + drawing pass (one preview frame's share)", rounds, [&] {
        for (int part = 0; part <= 55; ++part)
            if (a.has_this_part(part)) part_build_geometry(a._part[part], &a, part, 0);
        draw_aircraft_model(a, 0, 4, 7);
        glFinish();
    });
    log_stream.close();
    return 0;
}
