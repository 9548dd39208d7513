// A stand-in for the panel editor screen in end-to-end tests of the panel
// commands: it starts like the program (hl_init), writes a fixture aircraft
// "Aircraft/Fixture/fixture.acf" whose 2-D panel holds three instruments
// (two needles and a group with one of them inside), keeps a copy of the
// written file as "Aircraft/Fixture/fixture_copy.acf", opens the fixture as
// the user would, makes the 2-D panel editor (window 602) current and runs
// the frame loop until the window is closed.  The keys reach the panel
// commands through the program's own key bindings.
// Usage: panel_editor_probe [options]
#include <cstdio>
#include <cstring>
#include <string>

#include "acf/acf_struct.h"
#include "acf/veh_planes_read.h"
#include "app/fbk_main.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/pref.h"
#include "paneledit/pnl_document.h"

namespace {
pnl_inst instrument(int type, const char* name, float x, float y, int parent)
{
    pnl_inst r;
    pnl_inst_init(r);
    r.type = type;
    std::snprintf(r.name, sizeof r.name, "%s", name);
    r.pos_x = x;
    r.pos_y = y;
    r.parent = static_cast<uint16_t>(parent);
    r.key_frame_count = 2;
    r.key_frame_input[1] = 1;
    r.key_frame_output[0] = 30;
    r.key_frame_output[1] = 290;
    std::snprintf(r.dataref, sizeof r.dataref, "sim/cockpit2/gauges/indicators/slip_deg");
    return r;
}

// Values that pass every design check of the aircraft writer and reader:
// one piston engine turning one fixed-pitch propeller.
void make_flyable(acf_struct& a)
{
    a._Vne_kts = 200;
    a._m_empty = 1000;
    a._m_max = 2000;
    a._throt_max_fwd_nrm = 1;
    a._num_engn = 1;
    a._num_prop = 1;
    a._engn[0]._type = RCP_CRB;
    a._power_max_limit = 180;
    a._max_MP_limit = 29.92f;
    a._RSC_redline_ENGN = 2700;
    a._RSC_idlespeed_ENGN = 600;
    a._prop[0]._prop_type = 0;
    a._prop[0]._min_pitch = a._prop[0]._max_pitch = 20;
    a._wing[0]._Croot = 0.5f;
    a._wing[0]._semilen_SEG = 3;
    a._SFC_half_lo_PRP = a._SFC_full_lo_PRP = a._SFC_half_hi_PRP = a._SFC_full_hi_PRP = 0.5f;
}

bool copy_file(const std::string& from, const std::string& to)
{
    FILE* in = std::fopen(path_to_system(from).c_str(), "rb");
    if (!in) return false;
    FILE* out = std::fopen(path_to_system(to).c_str(), "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    char buffer[4096];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) ok = ok && std::fwrite(buffer, 1, n, out) == n;
    std::fclose(in);
    return std::fclose(out) == 0 && ok;
}
}  // namespace

int main(int argc, char** argv)
{
    std::string options;
    for (int i = 1; i < argc; ++i) options += std::string(options.empty() ? "" : " ") + argv[i];
    const char* args[1] = {options.c_str()};
    hl_init(1, args);
    // The program's defaults of the screen settings, as start-up sets them.
    prefs_read_program_file(window_record.client_w, window_record.client_h);

    const std::string path = "Aircraft/Fixture/fixture.acf";
    make_dir("Aircraft");
    make_dir("Aircraft/Fixture");
    new_aircraft();
    acf_struct& acf = acf_slots[0];
    acf.acf_path = path;
    make_flyable(acf);
    acf.panel_insts = {instrument(802, "needle one", 100, 200, 0), instrument(inst_type_group, "group", 0, 0, 0),
                       instrument(803, "pie", 300, 120, 2)};
    acf.panel_2d_count = 3;
    if (!acf_read_write(acf, 1) || !copy_file(path, "Aircraft/Fixture/fixture_copy.acf")) {
        std::printf("fixture not written\n");
        return 1;
    }
    reopen_last_aircraft(path);
    menu_command(602);
    std::printf("ready %zu\n", acf_slots[0].panel_insts.size());
    std::fflush(stdout);
    while (!app_flags[flag_quit]) main_loop_step();
    hl_exit(1);
    return 0;
}
