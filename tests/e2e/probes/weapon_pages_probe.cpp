// A stand-in for the program in end-to-end tests of the weapon windows and
// the texture region window: it starts like the program (hl_init), gives
// the new aircraft a fuselage and two right wings with their paint regions,
// puts a generated test bitmap in the first pair of paint textures, makes
// the edited weapon a heat-seeking missile with fins, and then runs the
// main loop until the program is quit.
// Usage: weapon_pages_probe [options]
#include <cstdlib>
#include <string>

#include "acf/acf_struct.h"
#include "acf/wpn_struct.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "base/app_state.h"
#include "ogl/TEX_obj.h"
#include "ogl/tman.h"

namespace {
constexpr int paint_slot = 900;

// 512 x 256: a checkerboard of 32-point squares, red rising to the right
// and blue rising upward, so orientation and stretch can be seen.
void give_test_paint(acf_struct& acf)
{
    const int w = 512, h = 256;
    unsigned char* px = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h * 4));
    if (!px) return;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 4;
            const bool dark = ((x / 32) + (y / 32)) % 2 == 1;
            p[0] = static_cast<unsigned char>(x * 255 / (w - 1));
            p[1] = dark ? 60 : 200;
            p[2] = static_cast<unsigned char>(y * 255 / (h - 1));
            p[3] = 255;
        }
    if (tman_create_from_buffer(paint_slot, 2, px, w, h, "test paint") != paint_slot) return;
    TEX_obj* t = tman_get(paint_slot);
    if (!t) return;
    TEX_obj_add_ref(t);
    acf.paint_tex[0].adopt(t);
}
}  // namespace

int main(int argc, char** argv)
{
    std::string options;
    for (int i = 1; i < argc; ++i) options += std::string(options.empty() ? "" : " ") + argv[i];
    const char* args[1] = {options.c_str()};
    hl_init(1, args);
    main_loop_step();

    acf_struct& acf = acf_slots[0];
    // Wings exist by their size; the fuselage by its box.
    for (int part : {9, 11}) {
        acf_wing& wing = acf._wing[part];
        wing._semilen_SEG = 20;
        wing._Croot = 6;
        wing._Ctip = part == 9 ? 3 : 2;
        wing._els = 4;
    }
    acf._part[56]._part_specs_eq = 1;
    acf_part& right_wing = acf._part[9];
    right_wing._top_s1 = 0.05f, right_wing._top_s2 = 0.45f, right_wing._top_t1 = 0.1f, right_wing._top_t2 = 0.6f;
    acf_part& wing2 = acf._part[11];
    wing2._top_s1 = 0.55f, wing2._top_s2 = 0.9f, wing2._top_t1 = 0.1f, wing2._top_t2 = 0.4f;
    give_test_paint(acf);

    wpn_struct& w = acf.wpn_slots[24];
    w.weapon_kind = 8;
    w.weapon_total_weight = 190;
    w.weapon_part_weight = 20;
    for (int f = 0; f < 4; ++f) {
        w.weapon_fin_root_chord[f] = 0.5f;
        w.weapon_fin_tip_chord[f] = 0.25f;
        w.weapon_fin_semilen[f] = 0.4f;
        w.weapon_fin_dihedral[f][0] = w.weapon_fin_dihedral[f][1] = 45.0f * f;
    }

    while (!app_flags[flag_quit]) main_loop_step();
    hl_exit(1);
    return 0;
}
