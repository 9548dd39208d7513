/*
 * Fills an aircraft record with a two-engine model built from fixed values and pseudo-random
 * draws. make_big_twin owns the one generator and passes it by reference through the part, wing
 * and panel helpers, so a drawn number depends on how many draws came before it: adding, dropping
 * or moving a draw changes those that follow. The record must have been reset first, because
 * parts, wings and gear are written by index into vectors already sized. Derived members are not
 * worked out here, and acf_update_derived replaces some of the values set, such as the left wing's
 * shape.
 */
#include "big_twin.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "panel/pnl_inst.h"

namespace {
// A small deterministic generator, so every run writes the same aircraft.
struct lcg {
    // The whole state is this one number, so a copy of the generator would replay the same draws;
    // the helpers therefore take it by reference.
    uint32_t s = 12345;
    uint32_t next()
    {
        // Unsigned arithmetic wraps modulo 2^32. The low bits of such a sequence repeat after
        // short periods, so the lowest eight are dropped from the result.
        s = s * 1664525u + 1013904223u;
        return s >> 8;
    }
    // Both ends can be reached: for in(-5, 5) a draw of 0 gives -5 and one of 65535 gives 5.
    float in(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() & 0xFFFF) / 65535.0f; }
    // Gives 0 to n - 1; n must be positive, as 0 would divide by zero.
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
};

void set_text(char* field, size_t size, const std::string& text)
{
    // Text too long for the field is cut and still ends in a null. Passing it through "%s" keeps a
    // percent sign in it from being read as a format.
    std::snprintf(field, size, "%s", text.c_str());
}

void fill_part(acf_part& p, lcg& r, int index)
{
    // For nacelles (77 to 84) and gear fairings (85 to 94) acf_update_derived only keeps or clears
    // this flag, so they exist only if it is set here.
    p._part_specs_eq = 1;
    p._part_x = r.in(-20, 20);
    p._part_y = r.in(-5, 5);
    p._part_z = r.in(-30, 30);
    p._part_psi = r.in(-5, 5);
    p._part_the = r.in(-5, 5);
    p._part_phi = r.in(-5, 5);
    p._area_frnt = r.in(0, 10);
    p._area_side = r.in(0, 40);
    p._area_vert = r.in(0, 40);
    p._part_cd = r.in(0.01f, 0.5f);
    p._scon = r.in(0, 1000);
    p._damp = r.in(0, 100);
    p._part_tex = index & 1;
    p._top_s1 = r.in(0, 1), p._bot_s1 = r.in(0, 1), p._top_t1 = r.in(0, 1), p._bot_t1 = r.in(0, 1);
    p._top_s2 = r.in(0, 1), p._bot_s2 = r.in(0, 1), p._top_t2 = r.in(0, 1), p._bot_t2 = r.in(0, 1);
    p._part_rad = r.in(0.5f, 3);
    // These sizes must match the loops below. For wings acf_update_derived later replaces them
    // with twice the element count and 14.
    p._s_dim = 20;
    p._r_dim = 18;
    for (int s = 0; s < 20; ++s)
        for (int q = 0; q < 18; ++q) {
            for (int k = 0; k < 3; ++k) {
                p._geo_xyz[s][q][k] = r.in(-30, 30);
                p._nrm_xyz[s][q][k] = r.in(-1, 1);
            }
            p._st[s][q][0] = r.in(0, 1);
            p._st[s][q][1] = r.in(0, 1);
            p._locked[s][q] = static_cast<uint8_t>(r.below(2));
        }
}

void fill_wing(acf_wing& w, lcg& r, bool right)
{
    // Agrees with the sign acf_update_derived gives wings 8 to 17: even ones -1, odd ones 1. From
    // 18 on it keeps any sign that is not 0.
    w._is_right_mult = right ? 1.0f : -1.0f;
    w._Croot = r.in(3, 8);
    w._Ctip = r.in(1, 4);
    w._semilen_SEG = r.in(5, 20);
    w._semilen_JND = w._semilen_SEG + r.in(0, 3);
    w._oswalds_e = r.in(0.7f, 0.9f);
    w._dihed_design = r.in(0, 7);
    w._sweep_design = r.in(0, 30);
    for (int i = 0; i < 10; ++i) {
        w._dihed_el[i] = r.in(0, 7);
        w._incidence[i] = r.in(-2, 4);
        // Flaps take elements 0 to 4, spoilers 3 to 6 and ailerons 7 to 9, so flaps and spoilers
        // share elements 3 and 4.
        w._ailn1[i] = i > 6;
        w._flap1[i] = i < 5;
        w._spoi1[i] = i > 2 && i < 7;
    }
    // Ten elements are bounded by eleven ribs, hence one more pass than above.
    for (int i = 0; i < 11; ++i) {
        w._chord_for_RIB[i] = r.in(1, 8);
        w._c_off_for_RIB[i] = r.in(0, 1);
        w._c_rat_for_RIB[i] = r.in(0.2f, 0.3f);
    }
    for (int i = 0; i < 20; ++i)
        for (int k = 0; k < 3; ++k) {
            w._ca_xyz[i][k] = r.in(-20, 20);
            w._co_xyz[i][k] = r.in(-20, 20);
        }
}

void fill_instrument(pnl_inst& in, lcg& r, int slot, int type)
{
    pnl_inst_init(in);
    in.type = type;
    // The table may hold a null pointer, from which no std::string can be built, so an empty text
    // stands in.
    set_text(in.image, sizeof in.image, inst_type_images[type] ? inst_type_images[type] : "");
    set_text(in.name, sizeof in.name, "inst" + std::to_string(slot));
    set_text(in.dataref, sizeof in.dataref, "sim/cockpit2/gauges/indicators/airspeed_kts_pilot");
    // Every third slot reads an engine value instead, alternating between the two engines: slot 3
    // takes index 1, slot 6 index 0.
    if (slot % 3 == 0) {
        set_text(in.dataref, sizeof in.dataref, "sim/cockpit2/engine/indicators/N1_percent");
        in.dataref_index = slot % 2;
    }
    if (slot % 5 == 0) {
        set_text(in.show_less_dataref, sizeof in.show_less_dataref, "sim/cockpit/electrical/avionics_on");
        in.show_less_value = 0.5f;
    }
    in.pos_x = r.in(0, 1024);
    in.pos_y = r.in(0, 768);
    // Must stay above 0: acf_update_derived frees any instrument of size 0 that is not a group.
    in.size = r.in(0.5f, 2);
    in.lo_red = r.in(0, 10);
    in.hi_red = r.in(90, 100);
    in.key_frame_count = 3;
    for (int k = 0; k < 3; ++k) {
        in.key_frame_input[k] = r.in(0, 100);
        in.key_frame_output[k] = r.in(-180, 180);
    }
    in.comment = "generated instrument " + std::to_string(slot);
}

// Instrument types that have a name and are not groups.
std::vector<int> plain_instrument_types()
{
    std::vector<int> types;
    // The null test has to come before the first character is read.
    for (int t = 0; t < inst_type_count; ++t)
        if (t != inst_type_group && inst_type_names[t] && inst_type_names[t][0]) types.push_back(t);
    return types;
}

void fill_panels(acf_struct& a, lcg& r)
{
    const std::vector<int> types = plain_instrument_types();
    a.panel_insts.clear();
    // Each panel: groups of five instruments after their group record.
    auto add_panel = [&](int count, int first_slot) {
        int group_slot = -1;
        for (int i = 0; i < count; ++i) {
            // Taken before the push, so it is the index the record is about to get, counted over
            // both panels.
            const int slot = static_cast<int>(a.panel_insts.size());
            pnl_inst in;
            if (i % 6 == 0) {
                // A group is filled like an ordinary instrument, then its type and image are
                // overwritten.
                fill_instrument(in, r, slot, types[static_cast<size_t>(r.below(static_cast<int>(types.size())))]);
                in.type = inst_type_group;
                set_text(in.image, sizeof in.image, "");
                group_slot = slot;
            } else {
                fill_instrument(in, r, slot, types[static_cast<size_t>(r.below(static_cast<int>(types.size())))]);
                // The parent is stored as index plus one: the group at slot 6 owns slots 7 to 11,
                // which all hold 7. The first record of a panel is a group, so group_slot is set
                // by now.
                in.parent = static_cast<uint16_t>(group_slot + 1);
            }
            (void)first_slot;
            a.panel_insts.push_back(in);
        }
    };
    add_panel(240, 0);
    // Has to stand between the two calls: it records 240, the index where the second panel starts.
    a._panel_inst_3d = static_cast<int32_t>(a.panel_insts.size());
    add_panel(120, a._panel_inst_3d);
}

}  // namespace

void make_big_twin(acf_struct& a)
{
    lcg r;
    set_text(a._tailnum, sizeof a._tailnum, "N2024B");
    set_text(a._author, sizeof a._author, "Benchmark generator");
    set_text(a._descrip, sizeof a._descrip, "A generated twin with every list filled");
    set_text(a._notes, sizeof a._notes, "Line one\r\nline two");
    set_text(a._ICAO, sizeof a._ICAO, "BTWN");
    a._callsign = "Bench";

    a._Vne_kts = 230.5f;
    a._Vno_kts = 190.25f;
    a._Vs_kts = 61.3f;
    a._m_empty = 3900.7f;
    a._m_max = 6750.2f;
    a._m_fuel_max_tot = 1200;
    a._tank_rat[0] = 0.5f;
    a._tank_rat[1] = 0.5f;
    a._throt_max_fwd_nrm = 1;
    a._num_engn = 2;
    a._num_prop = 2;
    a._power_max_limit = 310;
    a._max_MP_limit = 29.92f;
    a._RSC_redline_ENGN = 2700;
    a._RSC_idlespeed_ENGN = 600;
    a._SFC_half_lo_PRP = a._SFC_full_lo_PRP = a._SFC_half_hi_PRP = a._SFC_full_hi_PRP = 0.45f;
    for (int e = 0; e < 2; ++e) {
        a._engn[e]._type = RCP_INJ;
        a._engn[e]._engn_mass = r.in(300, 500);
        for (float& v : a._engn[e]._exhaust_os_xyz) v = r.in(-2, 2);
        // Type 0 is none of the types 3, 5 and 6 that acf_update_derived takes for rotors or lift
        // fans, so the twin does not become a helicopter.
        a._prop[e]._prop_type = 0;
        a._prop[e]._min_pitch = a._prop[e]._max_pitch = 22.5f;
        a._prop[e]._num_blades = 3;
        a._prop[e]._prop_dir = e ? 1.0f : -1.0f;
        for (float& v : a._prop[e]._ringarea) v = r.in(0, 2);
    }
    // The ranges meet at 10, so a low end never lies above its high end.
    for (int i = 0; i < 50; ++i) {
        a._cus_rnd_lo_val[i] = r.in(0, 10);
        a._cus_rnd_hi_val[i] = r.in(10, 100);
    }

    // Bodies, wings, stabilisers, pylons, nacelles and the three gear legs.
    const int parts[] = {0, 1, 8, 9, 16, 17, 18, 56, 77, 78, 85, 86, 87};
    for (int p : parts) {
        fill_part(a._part[static_cast<size_t>(p)], r, p);
        a._part_descrip[p] = "part " + std::to_string(p);
        // Only parts below 56 have a wing record; the body, nacelles and gear fairings do not.
        if (p < 56) fill_wing(a._wing[static_cast<size_t>(p)], r, (p & 1) != 0);
    }
    for (int g = 0; g < 3; ++g) {
        acf_gear& leg = a._gear[static_cast<size_t>(g)];
        // Any type but 0 keeps the leg's fairing part alive; type 1 is also passed over in the
        // search for a steering leg.
        leg._gear_type = 1;
        leg._gear_brakes = g > 0;
        leg._leg_len = r.in(3, 6);
        leg._tire_radius = r.in(0.5f, 1.2f);
        leg._gear_x = r.in(-8, 8);
        leg._gear_y = r.in(-6, -3);
        leg._gear_z = r.in(-10, 10);
        leg._scon = r.in(1000, 3000);
        leg._damp = r.in(100, 300);
    }
    for (int d = 0; d < 8; ++d) {
        acf_door& door = a._door[static_cast<size_t>(d)];
        door._type = 1;
        door._area = r.in(1, 4);
        for (auto& row : door._geo)
            for (auto& pt : row)
                for (float& v : pt) v = r.in(-10, 10);
        door._ext_ang = r.in(60, 90);
    }
    for (int s = 0; s < 2; ++s) {
        a._sbrk[static_cast<size_t>(s)]._type = 1;
        a._sbrk[static_cast<size_t>(s)]._area = r.in(1, 3);
    }
    for (int c = 0; c < acf_num_cgpt; ++c) {
        acf_cgpt& st = a._cgpt[static_cast<size_t>(c)];
        st._name = "Station " + std::to_string(c);
        st._w_max = r.in(100, 400);
        st._z_ref = r.in(-10, 10);
    }
    for (int s = 0; s < acf_num_slid; ++s) {
        acf_slid& sl = a._slid[static_cast<size_t>(s)];
        sl._slider_time = r.in(1, 10);
        // The flag and the dataref go together: odd sliders have both, even ones neither.
        sl._slider_has_dataref = s & 1;
        if (s & 1) sl._dataref_str = "sim/flightmodel2/misc/slider_" + std::to_string(s);
    }
    for (int w = 0; w < 8; ++w) {
        acf_attach& att = a._wpna[static_cast<size_t>(w)];
        att._v10_att_file_stl = "store_" + std::to_string(w) + ".wpn";
        att._v10_att_part = 8 + w % 4;
        att._v10_att_x_acf_prt_ref = r.in(-10, 10);
        att._v10_att_z_acf_prt_ref = r.in(-10, 10);
    }
    for (int o = 0; o < 12; ++o) {
        acf_obja obj;
        obj._v10_att_file_stl = "detail_" + std::to_string(o) + ".obj";
        obj._v10_att_part = 56;
        obj._v10_att_y_acf_prt_ref = r.in(-3, 3);
        obj._obj_flags = o & 3;
        // Objects and lights are appended, so a second call on the same record would double them,
        // while the panels are cleared first.
        a._obja.push_back(obj);
    }
    for (int l = 0; l < 24; ++l) {
        acf_lite lite(l % 10, r.in(-20, 20), r.in(-3, 3), r.in(-30, 30), l % 4, r.in(100, 1000), r.in(0.5f, 2));
        a._lite.push_back(lite);
    }
    // Drawn last, so a change to the panels' draws leaves all the values above as they were.
    fill_panels(a, r);
    a.is_modified = 1;
}

