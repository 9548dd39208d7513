// Writes the aircraft that scripts/bench_frames opens in the panel editor: a
// new aircraft whose 2-D panel holds 500 generic and picture instruments,
// laid out as bench_panel_editor lays them out.
//
// Usage: bench_frames_panel_aircraft <root folder> <aircraft path relative to it>
#include <cstdio>
#include <filesystem>
#include <string>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_read.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "base/log.h"
#include "panel/pnl_inst.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <root folder> <aircraft path>\n", argv[0]);
        return 2;
    }
    root_folder = std::string(argv[1]) + "/";
    const std::string rel = argv[2];
    std::filesystem::create_directories(std::filesystem::path(root_folder + rel).parent_path());
    const std::string log_path = root_folder + "bench_frames_panel_log.txt";
    log_stream.open(log_path, std::ios::binary | std::ios::trunc);
    cmdline_parse("--fps_test=1");
    acf_slots.resize(acf_num_slots);
    flt_slots.resize(acf_num_slots);
    for (int i = 0; i < acf_num_slots; ++i) {
        acf_slots[static_cast<size_t>(i)].acf_reset_new(i);
        flt_slots[static_cast<size_t>(i)].flt_reset(i);
    }
    acf_struct& acf = acf_slots[0];
    acf.panel_insts.clear();
    const int types[5] = {802, 803, 799, 1, 2};
    for (int i = 0; i < 500; ++i) {
        pnl_inst r;
        pnl_inst_init(r);
        r.type = types[i % 5];
        r.pos_x = 40.5f + (i % 25) * 40;
        r.pos_y = 40.5f + (i / 25) * 35;
        r.key_frame_count = 2;
        r.key_frame_input[1] = 1;
        r.key_frame_output[1] = 90;
        acf.panel_insts.push_back(r);
    }
    acf.panel_2d_count = 500;
    acf.acf_update_derived();
    acf.acf_path = rel;
    const int ok = acf_read_write(acf, 1);
    log_stream.close();
    std::filesystem::remove(log_path);
    if (!ok) {
        std::fprintf(stderr, "the aircraft could not be written\n");
        return 1;
    }
    return 0;
}
