/*
 * Gives aircraft records their starting values and answers a few questions about the aircraft in
 * slot 0. The constructor leaves the sub-record vectors empty, so code that indexes them needs
 * acf_reset_new first: it zeroes the fixed block, remakes the vectors at their set sizes, then
 * writes the defaults that are not zero. The acf_default_ methods overwrite further groups of
 * fields and are not called by the reset. The free functions read entry 0 of the shared acf_slots
 * and give false or an empty text while it has no entries.
 */
#include "acf/acf_struct.h"

#include <algorithm>
#include <cmath>

#include "acf/flt_struct.h"
#include "platform/plat.h"

std::vector<acf_struct> acf_slots;

void (*acf_rebuild_display_hook)(int reload, int outline, int touch_up) = nullptr;
void (*acf_panel_background_hook)() = nullptr;

bool inst_in_panel(int slot, int panel)
{
    if (acf_slots.empty()) return false;
    const acf_struct& acf = acf_slots[0];
    // Hands over to the four-argument overload, with the 2-D count as the boundary between the
    // panels and the vector size as the upper end.
    return inst_in_panel(slot, panel, acf.panel_2d_count, static_cast<int>(acf.panel_insts.size()));
}

std::string acf_edited_path() { return acf_slots.empty() ? std::string() : acf_slots[0].acf_path; }

// Returns the slot itself, so a caller can write its name or airfoil through the reference. Any k
// outside 0..2 gives T1.
aifl_ref& acf_wing::afl_slot(int k)
{
    switch (k) {
    case 0: return _afl_file_R0;
    case 1: return _afl_file_R1;
    case 2: return _afl_file_T0;
    default: return _afl_file_T1;
    }
}

// The constructor relies on this to set every plain member: since acf_attach has a constructor of
// its own, a vector's resize does not zero it first. A plain member added to the struct needs a
// line here too.
void acf_attach::acf_attach_init()
{
    _v10_att_file_stl.clear();
    _v10_att_part = -1;
    _v10_steers_with_gear = 0;
    _gear_attach_mode = attach_strut;
    _v10_is_internal = 0;
    _v10_att_x_acf_prt_ref = _v10_att_psi_ref = placed_x = placed_psi = 0;
    _v10_att_y_acf_prt_ref = _v10_att_the_ref = placed_y = placed_the = 0;
    _v10_att_z_acf_prt_ref = _v10_att_phi_ref = placed_z = placed_phi = 0;
    preview_hidden = 0;
}

void acf_lite::acf_lite_init(int type, float x, float y, float z, int index, float dist, float width)
{
    _hide = 0;
    // Must come before the position is stored, because it zeroes the reference values. The parent
    // stays -1 and the angles 0.
    attach.acf_attach_init();
    attach._v10_att_x_acf_prt_ref = x;
    attach._v10_att_y_acf_prt_ref = y;
    attach._v10_att_z_acf_prt_ref = z;
    _lite_type = type;
    _index = index;
    _dist = dist;
    _width = width;
    _rgb[0] = _rgb[1] = _rgb[2] = 1;
}

acf_struct::acf_struct()
    : acf_fixed(),
      _panel_inst_3d(0),
      _lite_equip(),
      is_modified(0),
      acf_slot(0),
      is_edited_slot(0),
      acf_flt(nullptr),
      bounding_sphere()
{
}

namespace {

// Empties a vector and gives it n fresh entries.  New storage (the first
// reset of a slot: some megabytes for all the slots) is brought in at once
// rather than one page fault at a time as the entries are written.
template <class T>
void remake(std::vector<T>& v, size_t n)
{
    // Without the clear, resize would keep the old entries and their values. Destroying them also
    // gives back any counted references they hold.
    v.clear();
    if (v.capacity() < n) {
        v.reserve(n);
        plat::prefault(v.data(), n * sizeof(T));
    }
    // Value-initialises each entry, so a record without a constructor of its own, such as
    // acf_wing, starts with its numbers at zero and its strings empty. Later resets reuse the
    // storage and skip the prefault.
    v.resize(n);
}

}  // namespace

void acf_struct::acf_reset_new(int slot)
{
    // Assigns only the base part; the strings, vectors and references of acf_struct are untouched.
    // It has to run first, or it would wipe the ratios and other defaults written into the block
    // below.
    static_cast<acf_fixed&>(*this) = acf_fixed();

    remake(acf_aux_points, acf_num_aux_points);

    remake(_cgpt, acf_num_cgpt);
    remake(_engn, acf_num_engn);
    remake(_prop, acf_num_prop);
    remake(_wing, acf_num_wing);
    remake(_part, acf_num_part);
    remake(_gear, acf_num_gear);
    remake(_door, acf_num_door);
    remake(_sbrk, acf_num_sbrk);
    remake(_slid, acf_num_slid);
    remake(_wpna, acf_num_wpna);
    remake(wpn_slots, acf_num_wpn_slots);

    _obja.clear();
    _lite.clear();
    _lite_equip = acf_lite_equip();

    for (int w = 0; w < acf_num_wing; ++w) {
        acf_wing& wing = _wing[w];
        // Wings 20-39 match no branch and keep the 0 elements that remake gave them.
        if (w < 8)
            wing._els = 10;
        else if (w < 16)
            wing._els = 6;
        else if (w < 20)
            wing._els = 4;
        else if (w >= 40)
            wing._els = 2;
        // The vertical stabilisers (18, 19) and the pylons (40-55) stand upright, hence 90 degrees
        // of dihedral.
        if (w == 18 || w == 19 || w >= 40) wing._dihed_design = 90.0f;
    }

    // Ratios start at 1 because the cleared value 0 would cancel whatever is multiplied by them.
    _ailn1_rat1 = _ailn1_rat2 = _ailn2_rat1 = _ailn2_rat2 = 1.0f;
    _elev1_rat1 = _elev1_rat2 = _elev2_rat1 = _elev2_rat2 = 1.0f;
    _rudd1_rat1 = _rudd1_rat2 = _rudd2_rat1 = _rudd2_rat2 = 1.0f;
    _spoi1_rat1 = _spoi1_rat2 = _spoi2_rat1 = _spoi2_rat2 = 1.0f;
    _yawbr_rat1 = _yawbr_rat2 = 1.0f;
    for (acf_wing& wing : _wing)
        for (float& r : wing._c_rat_for_RIB) r = 1.0f;

    for (acf_prop& p : _prop) {
        p._prop_gear_rat = 1.0f;
        p._num_blades = 2.0f;
    }

    for (int w = 0; w < acf_num_wing; ++w) {
        const char* afl = w < 8    ? "Clark-Y (good propeller).afl"
                          : w < 16 ? "NACA 2412 (popular).afl"
                                   : "NACA 0009 (symmetrical).afl";
        // Sets the name only; the airfoil link is null, as the wing was just made afresh.
        for (int k = 0; k < 4; ++k) _wing[w].afl_slot(k).name = afl;
    }

    _otto_ah_source_type = 10;
    _otto_dg_source_type = 10;

    // Points into flt_slots, so it holds only while those entries stay where they are. A slot
    // number outside flt_slots gives null.
    acf_flt = slot >= 0 && slot < (int)flt_slots.size() ? &flt_slots[slot] : nullptr;
    acf_slot = slot;
    is_edited_slot = slot == 0 ? 1 : 0;

    // These references lie outside both the fixed block and the vectors, so nothing above has
    // released them.
    for (tex_ref& t : paint_tex) t.reset();
    display_tex.reset();
    for (obj_ref& o : cockpit_objs) o.reset();
    for (acf_flex_arc& a : flex_arcs) a = acf_flex_arc();

    panel_insts.clear();
    panel_insts.resize(1);
    pnl_inst_init(panel_insts[0]);
    _panel_inst_3d = 0;

    _has_TCAS = 1;
}

// Scales the responses with _m_max: h falls from 1 to 0.1 and l rises from 1 to 10 as it goes from
// 0 to 1000000, and both are clamped beyond. At 500000, h is 0.55 and l is 5.5, so m is 1.65 and
// full roll deflection comes at 11 degrees off. _m_max must be set beforehand; a freshly reset
// record has 0 and gets the lightest figures.
void acf_struct::acf_default_autopilot()
{
    const double w = _m_max;
    const double h = std::min(1.0, std::max(0.1, 1.0 - 0.9 * w / 1000000.0));
    const double l = std::min(10.0, std::max(1.0, 1.0 + 9.0 * w / 1000000.0));
    const double m = 0.3 * l;

    _ott_asi_thro_per_sec = 0.1f;
    _ott_asi_sec_into_future = 10;
    _ott_asi_kts_off_for_full_def = 20;
    _ott_gls_sec_into_future = (float)(8.0 * std::pow(l, 0.25));
    _ott_phi_sec_into_future = (float)m;
    _ott_phi_deg_off_for_full_def = (float)(20.0 * h);
    _ott_phi_sec_to_tune = 4;
    // The cap of 8 holds until l passes about 3.5; at l = 10 the rate is about 4.7.
    _ott_roll_rate = (float)std::min(15.0 / std::sqrt(l), 8.0);
    _ott_roll_response = (float)(4.0 * std::sqrt(l));
    _ott_loc_sec_into_future = (float)(2.0 * std::pow(l, 0.25));
    _deg_psi_per_deg_def = 12;
    _deg_the_per_deg_def = 6;
    _ott_the_sec_into_future = (float)m;
    _ott_the_deg_off_for_full_def = (float)(40.0 * h);
    _ott_the_sec_to_tune = 4;
    // The cap of 2 holds up to l = 6.25; at l = 10 the rate is about 1.6.
    _ott_pitch_rate = (float)std::min(5.0 / std::sqrt(l), 2.0);
    _ott_pitch_response = (float)std::sqrt(l);
    _ott_the_deg_per_kt = 0.2f;
}

void acf_struct::acf_default_governor()
{
    _govnr_del = 0.005f;
    _govnr_dot = 0.01f;
    _govnr_jrk = 0.005f;
}

// Writes only the figures of the family the engine kind belongs to and leaves the others as they
// were. Both rocket kinds share _SFC_ROC, so the last call wins; an unknown kind changes nothing.
void acf_struct::acf_default_sfc(int engine_type)
{
    auto prop = [this](float sfc, float idle) {
        _SFC_half_lo_PRP = _SFC_full_lo_PRP = _SFC_half_hi_PRP = _SFC_full_hi_PRP = sfc;
        _ff_rat_idle_PRP = idle;
    };
    auto jet = [this](float sfc, float idle) {
        _SFC_half_lo_JET = _SFC_full_lo_JET = _SFC_half_hi_JET = _SFC_full_hi_JET = sfc;
        _ff_rat_idle_JET = idle;
    };
    switch (engine_type) {
    case RCP_CRB: prop(0.44f, 0.1f); break;
    case RCP_INJ: prop(0.4f, 0.1f); break;
    case TRB_FRE: prop(0.7f, 0.15f); break;
    case ELE: prop(0.0f, 0.0f); break;
    case JET_LOB: jet(0.85f, 0.1f); break;
    case JET_HIB: jet(0.55f, 0.1f); break;
    case ROC: _SFC_ROC = 9.97f; break;
    case TIP: _SFC_ROC = 13.5f; break;
    case TRB_FIX: prop(0.6f, 0.15f); break;
    default: break;
    }
}

namespace {

// Paint coordinates in pixels of a 1024-pixel image.
float px(float pixels) { return pixels / 1024.0f; }

// One row of the default part layout: s in pixels of 1024, t in pixels of
// 1024 on the first paint image and of 256 on the second.
struct paint_row {
    // Both ends are included.
    int first, last;
    int image;  // 0 first paint, 1 second paint
    int s1, s2, t1, t2;
    int s_step;  // per part index: s1 and s2 grow by this many pixels
};

// The rows cover each part index from 0 to 94 exactly once. A step of 128 with patches 127 wide
// keeps neighbours a pixel apart: part 26, the seventh of its row, gets s 768 to 895, just short
// of the column at 896 that parts 27-39 share.
const paint_row paint_rows[] = {
    {0, 7, 0, 0, 16, 262, 390, 0},       // propellers
    {8, 9, 0, 774, 1024, 0, 393, 0},     // wing 1
    {10, 11, 0, 522, 772, 0, 259, 0},    // wing 2
    {12, 13, 0, 522, 646, 305, 520, 0},  // wing 3
    {14, 15, 0, 648, 772, 305, 520, 0},  // wing 4
    {16, 17, 0, 774, 1024, 522, 772, 0}, // horizontal stabilisers
    {18, 18, 0, 18, 268, 0, 259, 0},     // vertical stabiliser 1
    {19, 19, 0, 18, 268, 261, 520, 0},   // vertical stabiliser 2
    {20, 26, 1, 0, 127, 129, 256, 128},  // miscellaneous wings 1-7
    {27, 39, 1, 896, 1024, 129, 256, 0}, // miscellaneous wings 8-20
    {40, 47, 0, 774, 1024, 458, 520, 0}, // pylons a
    {48, 55, 0, 774, 1024, 395, 456, 0}, // pylons b
    {56, 56, 0, 0, 772, 774, 1024, 0},   // fuselage
    {57, 63, 1, 0, 127, 0, 127, 128},    // miscellaneous bodies 1-7
    {64, 76, 1, 896, 1024, 0, 127, 0},   // miscellaneous bodies 8-20
    {77, 84, 0, 774, 1024, 900, 1024, 0},  // nacelles
    {85, 94, 0, 648, 772, 261, 303, 0},  // gear fairings
};

}  // namespace

void acf_struct::acf_default_paint_coords(int variant)
{
    if (variant != 0) return;

    _wheel_tire_s1[0] = px(522);
    _wheel_tire_s1[1] = px(566);
    _wheel_tire_t1[0] = _wheel_tire_t1[1] = px(261);
    _wheel_tire_s2[0] = px(564);
    _wheel_tire_s2[1] = px(646);
    _wheel_tire_t2[0] = _wheel_tire_t2[1] = px(303);

    for (acf_gear& g : _gear) {
        g._strut_s1 = px(0);
        g._strut_t1 = px(132);
        g._strut_s2 = px(16);
        g._strut_t2 = px(259);
    }
    for (acf_door& d : _door) {
        d._inn_s1 = d._out_s1 = px(0);
        d._inn_t1 = d._out_t1 = px(393);
        d._inn_s2 = d._out_s2 = px(16);
        d._inn_t2 = d._out_t2 = px(520);
    }
    for (acf_door& d : _sbrk) {
        d._inn_s1 = d._out_s1 = px(0);
        d._inn_t1 = d._out_t1 = px(0);
        d._inn_s2 = d._out_s2 = px(16);
        d._inn_t2 = d._out_t2 = px(129);
    }
    // Stops at the 24 hard-points, so the edited weapon in slot 24 keeps its own coordinates.
    for (int w = 0; w < 24 && w < (int)wpn_slots.size(); ++w) {
        acf_part& b = wpn_slots[w].weapon_body;
        b._top_s1 = px(0);
        b._bot_s1 = px(0);
        b._top_t1 = px(512);
        b._bot_t1 = px(0);
        b._top_s2 = px(520);
        b._bot_s2 = px(520);
        b._top_t2 = px(1024);
        b._bot_t2 = px(512);
    }

    for (const paint_row& r : paint_rows) {
        for (int k = r.first; k <= r.last && k < (int)_part.size(); ++k) {
            acf_part& p = _part[k];
            const float shift = (float)(r.s_step * (k - r.first));
            // Only t depends on the image: 129 on the second one becomes 129/256, about 0.504,
            // while s is divided by 1024 on both.
            const float t_scale = r.image == 1 ? 256.0f : 1024.0f;
            p._part_tex = r.image;
            p._top_s1 = p._bot_s1 = (r.s1 + shift) / 1024.0f;
            p._top_s2 = p._bot_s2 = (r.s2 + shift) / 1024.0f;
            p._top_t1 = p._bot_t1 = r.t1 / t_scale;
            p._top_t2 = p._bot_t2 = r.t2 / t_scale;
        }
    }
    // The table gave top and bottom the same patch; from here on the bottom is moved to its own.
    // This must follow the loop, which would otherwise overwrite it, and because the loop sets the
    // values anew, repeated calls do not add up. For part 18 the bottom moves from s 18-268 to
    // 270-520.
    for (int k : {18, 19}) {
        if (k >= (int)_part.size()) continue;
        _part[k]._bot_s1 += px(252);
        _part[k]._bot_s2 += px(252);
    }
    if (_part.size() > 56) {
        // The fuselage bottom lies below its top in t: 774-1024 becomes 522-772.
        _part[56]._bot_t1 -= px(252);
        _part[56]._bot_t2 -= px(252);
    }
    for (int k = 77; k <= 84 && k < (int)_part.size(); ++k) {
        _part[k]._bot_t1 -= px(126);
        _part[k]._bot_t2 -= px(126);
    }
}

// The pointer goes into wpn_slots, so fetch it again after a reset remakes the slots.
wpn_struct* acf_struct::edited_weapon()
{
    return wpn_slots.size() > acf_edited_weapon_slot ? &wpn_slots[acf_edited_weapon_slot] : nullptr;
}

void acf_struct::mark_changed(bool the_weapon)
{
    if (!the_weapon) {
        // Only the aircraft's mark is set here; the weapon carries its own, and with no weapon
        // slots made a weapon edit marks nothing.
        is_modified = 1;
    } else if (wpn_struct* w = edited_weapon()) {
        w->weapon_is_modified = 1;
    }
}
