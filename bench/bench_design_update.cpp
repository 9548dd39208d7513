// The mean time of one per-frame update of the edited aircraft (everything
// up to the main view): for a new aircraft, and for one with every body
// (fuselage, 20 misc bodies, 8 nacelles, each a full 20 x 18 grid) and no
// gear, where the resting height scans every body point each frame.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/frame_clock.h"
#include "base/log.h"
#include "base/pref.h"
#include "design/design_update.h"

namespace {

using clock_type = std::chrono::steady_clock;

void fresh_slots()
{
    acf_slots.clear();
    flt_slots.clear();
    acf_slots.resize(acf_num_slots);
    flt_slots.resize(acf_num_slots);
    for (int i = 0; i < acf_num_slots; ++i) {
        acf_slots[static_cast<size_t>(i)].acf_reset_new(i);
        flt_slots[static_cast<size_t>(i)].flt_reset(i);
    }
}

void every_body_no_gear(acf_struct& a)
{
    a._num_engn = a._num_prop = 8;
    for (int i = 0; i < 8; ++i) a._engn[i]._type = RCP_INJ;
    for (int p = 56; p <= 84; ++p) {
        acf_part& part = a._part[p];
        part._part_specs_eq = 1;
        part._s_dim = 20;
        part._r_dim = 18;
        for (int s = 0; s < 20; ++s)
            for (int k = 0; k < 18; ++k) {
                const float ang = 6.2831853f * k / 18.0f;
                part._geo_xyz[s][k][0] = 2.0f * std::sin(ang);
                part._geo_xyz[s][k][1] = 2.0f * std::cos(ang) + 0.01f * p;
                part._geo_xyz[s][k][2] = 1.5f * s - 15.0f;
            }
    }
    for (acf_gear& g : a._gear) g._gear_type = 0;
    a._gear_EQ = 0;
    a._m_empty = 3000;
    a._m_max = 5000;
    a._cgY = 0.5f;
    a._cgZ = 1.0f;
}

// Mean microseconds per update over runs frames, after a warm-up.
double time_updates(int runs)
{
    for (int i = 0; i < 50; ++i) update_aircraft_and_main_view();
    const auto t0 = clock_type::now();
    for (int i = 0; i < runs; ++i) {
        frame_clock.seconds_since_start += 0.02f;
        update_aircraft_and_main_view();
    }
    const auto t1 = clock_type::now();
    return std::chrono::duration<double, std::micro>(t1 - t0).count() / runs;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    // The built root folder (its airfoils), test mode: alerts are logged,
    // never shown, into a log of our own.
    root_folder = std::string(FRAMBECK_ROOT_DIR) + "/";
    const std::string log_path =
        (std::filesystem::temp_directory_path() /
         ("frambeck_bench_design_update_" + std::to_string(clock_type::now().time_since_epoch().count()) + ".txt"))
            .string();
    log_stream.open(log_path, std::ios::binary | std::ios::trunc);
    cmdline_parse("--fps_test=1");
    pref_values.move_cons = 1;
    frame_clock.scaled_dt = 0.02f;

    fresh_slots();
    const double fresh = time_updates(runs);
    fresh_slots();
    every_body_no_gear(acf_slots[0]);
    const double bodies = time_updates(runs);

    std::printf("update_aircraft_and_main_view (no main view), mean of %d frames:\n", runs);
    std::printf("  new aircraft:              %8.2f us\n", fresh);
    std::printf("  every body, no gear:       %8.2f us\n", bodies);
    log_stream.close();
    std::filesystem::remove(log_path);
    return 0;
}
