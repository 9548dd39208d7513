// Conversion of an old binary aircraft (read into the staging record) into
// the current aircraft record.  Fields are copied one to one under the name
// the layout gives them; the steps below handle every field that is not a
// plain copy.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "acf/acf_struct.h"
#include "acf/acf_describe.h"
#include "acf/acf_v9.h"
#include "acf/fail.h"
#include "base/xmap.h"

namespace {
// ---------------------------------------------------------------- aircraft fields by name
// The address and size of an aircraft field (or of a member of one element
// of an aircraft list).
struct field_ref {
    // The index picks the element of a list; the entries for plain fields ignore it.
    void* (*address)(acf_struct&, int index);
    size_t bytes;     // of one value (a whole array for plain fields)
    // A value of 1 makes copy_field move the whole field in one copy; a larger value makes it go
    // element by element, with this as the upper limit.
    int elements = 1; // list elements
};

// The lambda captures nothing, so it converts to a plain function pointer and the table holds no
// address of a particular aircraft; the caller passes the aircraft at each use.
#define ACF_V9_FIELD(T, name, a, b) \
    {#name, field_ref{[](acf_struct& x, int) -> void* { return &x.name; }, sizeof(acf_fixed::name)}},
// The key has no leading underscore but the member does: list gear with _strut_s1 gives the key
// "gear._strut_s1" and reads x._gear[i]._strut_s1. The layout must spell its names the same way or
// the field is not found. The size is that of one element's member, not of the whole column.
#define ACF_V9_LIST(list, member, n)                                                                         \
    {#list "." #member, field_ref{[](acf_struct& x, int i) -> void* { return &x._##list[static_cast<size_t>(i)].member; }, \
                                  sizeof(std::declval<acf_struct&>()._##list[0].member), n}},

// The table is built on the first call and shared by all later ones. A field that should be copied
// by name needs an entry here, because copy_field passes over names it cannot find.
const std::unordered_map<std::string, field_ref>& aircraft_fields()
{
    // clang-format off
    static const std::unordered_map<std::string, field_ref> fields = {
        ACF_TEXT_FIELDS(ACF_V9_FIELD) ACF_FIELDS_1(ACF_V9_FIELD) ACF_FIELDS_2(ACF_V9_FIELD)
        ACF_FIELDS_AP_CUSTOM(ACF_V9_FIELD) ACF_FIELDS_AP_PRESEL(ACF_V9_FIELD) ACF_FIELDS_3(ACF_V9_FIELD)
        ACF_FAIL_FIELDS(ACF_V9_FIELD) ACF_FIELDS_4(ACF_V9_FIELD) ACF_FIELDS_5(ACF_V9_FIELD)
        {"_starter_rat", field_ref{[](acf_struct& x, int) -> void* { return &x._starter_rat; }, sizeof(float)}},
        {"_starter_max_rpm_rat", field_ref{[](acf_struct& x, int) -> void* { return &x._starter_max_rpm_rat; }, sizeof(float)}},
        {"_panel_inst_3d", field_ref{[](acf_struct& x, int) -> void* { return &x._panel_inst_3d; }, sizeof(int32_t)}},
        ACF_V9_LIST(gear, _strut_s1, 10) ACF_V9_LIST(gear, _strut_t1, 10) ACF_V9_LIST(gear, _strut_s2, 10)
        ACF_V9_LIST(gear, _strut_t2, 10) ACF_V9_LIST(gear, _eagle_claw_deg, 10)
        ACF_V9_LIST(gear, _steerdeg_lospeed, 10) ACF_V9_LIST(gear, _steerdeg_hispeed, 10)
        ACF_V9_LIST(gear, _gear_castors, 10) ACF_V9_LIST(gear, _gear_brakes, 10)
        ACF_V9_LIST(gear, _gear_def_empty, 10) ACF_V9_LIST(gear, _gear_def_gross, 10)
        ACF_V9_LIST(gear, _gear_load_fraction, 10) ACF_V9_LIST(engn, _engn_freewheels, 8)
        ACF_V9_LIST(engn, _engn_clutch_EQ, 8) ACF_V9_LIST(wpna, _v10_is_internal, 24)
        ACF_V9_LIST(slid, _slider_power, 24) ACF_V9_LIST(part, _part_specs_invis, 95)
    };
    // clang-format on
    return fields;
}
#undef ACF_V9_FIELD
#undef ACF_V9_LIST

// Copies one layout field of the fixed block into the aircraft: plain
// fields and list members.  Old-only ("_v9_"), special ("=") and unused
// ("-") fields are left to the steps of the conversion.
void copy_field(acf_struct& acf, const acf_v9_bytes& fixed, const acf_v9_layout_field& f)
{
    if (f.name[0] == '=' || f.name[0] == '-' || f.name.compare(0, 4, "_v9_") == 0) return;
    auto it = aircraft_fields().find(f.name);
    // A layout name without an entry is skipped without an error, so a misspelt key shows up only
    // as a field that keeps its earlier value.
    if (it == aircraft_fields().end()) return;
    const field_ref& ref = it->second;
    const uint8_t* src = fixed.at(static_cast<size_t>(f.offset));
    if (ref.elements == 1) {
        // The smaller of the two sizes is taken so that the copy neither overruns the aircraft
        // field nor reads past the old one. If the old field is shorter, the rest of the aircraft
        // field keeps what it held.
        std::memcpy(ref.address(acf, 0), src, std::min(static_cast<size_t>(f.count * acf_v9_type_size(f.type)), ref.bytes));
        return;
    }
    // The old block packs the values of a list member side by side, while the aircraft spreads
    // them over its list elements, so each value is copied on its own. For a four-byte type,
    // element 3 is read 12 bytes after the start of the field.
    const size_t each = static_cast<size_t>(acf_v9_type_size(f.type));
    for (int i = 0; i < f.count && i < ref.elements; ++i)
        std::memcpy(ref.address(acf, i), src + each * static_cast<size_t>(i), std::min(each, ref.bytes));
}

// ---------------------------------------------------------------- record kinds
// A field of an old record copied raw into the member of list element k.
struct record_field {
    // Byte offset from the start of the old record, not from the fixed block.
    int offset;
    int bytes;
    void* (*address)(acf_struct&, int k);
    // Size of the member in the aircraft, which limits the copy when it is smaller than the old
    // bytes.
    size_t member_bytes;
};

// Here the list is given with its underscore, unlike in ACF_V9_LIST. One table may name several
// lists: the engine record fills _engn, _prop and _part, all at the same index k.
#define REC(list, off, n, member)                                                                          \
    record_field{off, n, [](acf_struct& x, int k) -> void* { return &x.list[static_cast<size_t>(k)].member; }, \
                 sizeof(std::declval<acf_struct&>().list[0].member)}

// Engine record, one per engine and propeller.
const record_field engine_fields[] = {
    REC(_engn, 0, 4, _type),           REC(_prop, 4, 4, _prop_type),       REC(_prop, 12, 4, _prop_dir),
    REC(_prop, 16, 4, _prop_ducted),   REC(_prop, 20, 4, _num_blades),     REC(_prop, 24, 4, _prop_clutch_EQ),
    REC(_prop, 28, 4, _prop_gear_rat), REC(_part, 32, 4, _part_the),       REC(_part, 36, 4, _part_psi),
    REC(_prop, 40, 4, _min_pitch),     REC(_prop, 44, 4, _max_pitch),      REC(_prop, 48, 4, _des_rpm_prp),
    REC(_prop, 56, 4, _des_kts_acf),   REC(_engn, 60, 4, _engn_mass),      REC(_prop, 64, 4, _prop_mass),
    REC(_prop, 68, 4, _prop_mi_rpm),   REC(_engn, 72, 4, _engn_mi_rpm),    REC(_prop, 76, 4, _discarea),
    REC(_prop, 80, 40, _ringarea),
};

// Wing record, one per part index 0 to 55.  A control surface is its ten
// element flags followed by its two floats: twelve words in both records.
const record_field wing_fields[] = {
    REC(_wing, 8, 4, _is_right_mult),
    REC(_wing, 172, 4, _els),
    REC(_wing, 176, 4, _Croot), REC(_wing, 180, 4, _Ctip), REC(_wing, 184, 4, _semilen_SEG),
    REC(_wing, 188, 4, _semilen_JND), REC(_wing, 192, 4, _average_mac),
    REC(_wing, 200, 4, _chord_piv), REC(_wing, 204, 4, _dihed_design), REC(_wing, 208, 4, _dihed_full_up),
    REC(_wing, 212, 4, _dihed_root_inc),
    REC(_wing, 216, 4, _var_dihed),
    REC(_wing, 220, 4, _sweep_design), REC(_wing, 224, 4, _sweep_full_aft), REC(_wing, 228, 4, _sweep_root_inc),
    REC(_wing, 232, 4, _var_sweep),
    REC(_wing, 236, 4, _incid_full_up), REC(_wing, 240, 4, _incid_chrd_inc),
    REC(_wing, 244, 4, _var_incid),
    REC(_wing, 248, 4, _oswalds_e), REC(_wing, 252, 4, _AR_geo), REC(_wing, 256, 4, _TR_geo),
    REC(_wing, 260, 4, _sla1_effect), REC(_wing, 264, 4, _sla2_effect), REC(_wing, 268, 4, _delta_fac),
    REC(_wing, 272, 4, _base_wash_subsonic), REC(_wing, 276, 4, _base_wash_supersonic),
    REC(_wing, 284, 40, _inc_incid),
    REC(_wing, 328, 44, _chord_for_RIB),
    REC(_wing, 372, 40, _incidence),
    REC(_wing, 412, 40, _inc_ailn1), REC(_wing, 452, 40, _inc_ailn2), REC(_wing, 492, 40, _inc_elev1),
    REC(_wing, 532, 40, _inc_rudd1), REC(_wing, 572, 40, _inc_rudd2), REC(_wing, 612, 40, _inc_vect),
    REC(_wing, 652, 40, _inc_trim),
    REC(_wing, 692, 40, _ailn1), REC(_wing, 732, 4, _ailn1_first), REC(_wing, 736, 4, _ailn1_end),
    REC(_wing, 740, 40, _ailn2), REC(_wing, 780, 4, _ailn2_first), REC(_wing, 784, 4, _ailn2_end),
    REC(_wing, 788, 40, _spoi1), REC(_wing, 828, 4, _spoi1_first), REC(_wing, 832, 4, _spoi1_end),
    REC(_wing, 836, 40, _spoi2), REC(_wing, 876, 4, _spoi2_first), REC(_wing, 880, 4, _spoi2_end),
    REC(_wing, 884, 40, _yawbr), REC(_wing, 924, 4, _yawbr_first), REC(_wing, 928, 4, _yawbr_end),
    REC(_wing, 932, 40, _elev1), REC(_wing, 972, 4, _elev1_first), REC(_wing, 976, 4, _elev1_end),
    REC(_wing, 980, 40, _rudd1), REC(_wing, 1020, 4, _rudd1_first), REC(_wing, 1024, 4, _rudd1_end),
    REC(_wing, 1028, 40, _rudd2), REC(_wing, 1068, 4, _rudd2_first), REC(_wing, 1072, 4, _rudd2_end),
    REC(_wing, 1076, 40, _flap1), REC(_wing, 1116, 4, _flap1_first), REC(_wing, 1120, 4, _flap1_end),
    REC(_wing, 1124, 40, _flap2), REC(_wing, 1164, 4, _flap2_first), REC(_wing, 1168, 4, _flap2_end),
    REC(_wing, 1172, 40, _slat1),
    REC(_wing, 1212, 40, _sbrk1), REC(_wing, 1252, 4, _sbrk1_first), REC(_wing, 1256, 4, _sbrk1_end),
    REC(_wing, 1260, 240, _ca_xyz),
    REC(_wing, 1740, 40, _inc_elev2),
    REC(_wing, 1780, 40, _elev2), REC(_wing, 1820, 4, _elev2_first), REC(_wing, 1824, 4, _elev2_end),
    REC(_wing, 1828, 4, _var_retract),
    REC(_wing, 1832, 4, _retract_max), REC(_wing, 1836, 4, _retract_now),
    REC(_wing, 1844, 40, _dihed_el), REC(_wing, 1884, 40, _sin_dihed_el), REC(_wing, 1924, 40, _cos_dihed_el),
    REC(_wing, 1964, 40, _sbrk2), REC(_wing, 2004, 4, _sbrk2_first), REC(_wing, 2008, 4, _sbrk2_end),
    REC(_wing, 2012, 40, _slat2),
    REC(_wing, 2052, 44, _crib_x_arm), REC(_wing, 2096, 44, _crib_y_arm), REC(_wing, 2140, 44, _crib_z_arm),
};

// Gear leg record.
const record_field gear_fields[] = {
    REC(_gear, 0, 4, _gear_type),
    REC(_gear, 8, 4, _scon),        REC(_gear, 12, 4, _damp),      REC(_gear, 16, 4, _leg_len),
    REC(_gear, 20, 4, _cyc_time),   REC(_gear, 24, 4, _dep_rat),   REC(_gear, 28, 4, _stat_def),
    REC(_gear, 32, 4, _strut_comp),
    REC(_gear, 36, 4, _tire_radius), REC(_gear, 40, 4, _tire_swidth), REC(_gear, 44, 4, _tire_mi),
    REC(_gear, 48, 4, _gear_x),     REC(_gear, 52, 4, _latE),      REC(_gear, 56, 4, _lonE),
    REC(_gear, 60, 4, _axiE),
    REC(_gear, 68, 4, _gear_y),     REC(_gear, 72, 4, _latR),      REC(_gear, 76, 4, _lonR),
    REC(_gear, 80, 4, _axiR),
    REC(_gear, 88, 4, _gear_z),     REC(_gear, 92, 4, _latN),      REC(_gear, 96, 4, _lonN),
    REC(_gear, 100, 4, _axiN),
};

// Slider record (its power is in the fixed block).
const record_field slider_fields[] = {
    REC(_slid, 0, 4, _slider_time),
    REC(_slid, 4, 4, _slider_has_dataref),
};
#undef REC

// The length of the table comes from the array type, so rows can be added without a count to
// maintain. Old bytes that no row names are not carried over by this function.
template <size_t N>
void copy_record(acf_struct& acf, int k, const acf_v9_bytes& rec, const record_field (&fields)[N])
{
    // Rows are applied in table order and touch only their own members; whatever else the list
    // element holds stays as it was.
    for (const record_field& f : fields)
        std::memcpy(f.address(acf, k), rec.at(static_cast<size_t>(f.offset)),
                    std::min(static_cast<size_t>(f.bytes), f.member_bytes));
}

// Reads the i-th four-byte word of a named fixed-block field. A name the layout does not know
// gives 0, so callers treat a missing field like one that is zero or switched off.
float fixed_f(const acf_v9_struct& s, const char* name, int i = 0)
{
    const int o = acf_v9_field_offset(name);
    return o < 0 ? 0.0f : s.fixed.f(static_cast<size_t>(o + 4 * i));
}
// The integer twin of fixed_f, with the same answer of 0 for an unknown name.
int32_t fixed_i(const acf_v9_struct& s, const char* name, int i = 0)
{
    const int o = acf_v9_field_offset(name);
    return o < 0 ? 0 : s.fixed.i(static_cast<size_t>(o + 4 * i));
}
}  // namespace

// ---------------------------------------------------------------- the conversion
float acf_v9_convert_value(float p)
{
    // Zero is answered first because the next line divides by p. The result grows with the square
    // root of p, so four times the input gives twice the output. For p = 0.015, t is 1, s is about
    // 23.95, d about 0.0417, and the result about 25.0. Negative input is not meant for this
    // formula, since the square root would be NaN.
    if (p == 0) return 0.0f;
    const float t = 0.015f / p;
    const float s = std::sqrt(573.7126509869945f / t);
    const float d = std::sqrt(0.0017399999778717756f);
    return s / (1.0f - d);
}

// Fills one attachment from its old record. The legs in gear must already hold their converted
// positions, as an attachment on a leg is stored relative to that leg. These first assignments
// describe an attachment without a leg and stay in force if the code below finds none.
void acf_v9_attach_import(const acf_v9_bytes& old, acf_attach& out, const std::vector<acf_gear>& gear)
{
    out._v10_att_file_stl = old.text(0, 40);
    out._v10_att_part = -1;
    out._v10_steers_with_gear = 0;
    out._gear_attach_mode = attach_strut;
    // The placed_ fields keep the old position and angles as read. The _v10_ fields start equal to
    // them, and only their x, y and z may be changed further down.
    out._v10_att_x_acf_prt_ref = out.placed_x = old.f(48);
    out._v10_att_psi_ref = out.placed_psi = old.f(52);
    out._v10_att_y_acf_prt_ref = out.placed_y = old.f(56);
    out._v10_att_the_ref = out.placed_the = old.f(60);
    out._v10_att_z_acf_prt_ref = out.placed_z = old.f(64);
    out._v10_att_phi_ref = out.placed_phi = old.f(68);

    // One old number holds both the leg and the way of attachment. 14 to 23 mean the strut of leg
    // 0 to 9, 25 to 34 the wheel of leg 0 to 9, and both ranges lead to parts 85 to 94. So 16 and
    // 27 both give leg 2 and part 87, with different modes. Other values, 24 included, leave the
    // part at -1.
    const int32_t c = old.i(44);
    int leg = -1;
    if (c >= 14 && c <= 23) {
        out._v10_att_part = c + 71;
        out._gear_attach_mode = attach_strut_v9;
        leg = c - 14;
    } else if (c >= 25 && c <= 34) {
        out._v10_att_part = c + 60;
        out._gear_attach_mode = attach_wheel_v9;
        leg = c - 25;
    }
    // If the list has no such leg, the part and mode set above remain and the position stays as
    // the old file gave it.
    if (leg >= 0 && leg < static_cast<int>(gear.size())) {
        const acf_gear& g = gear[static_cast<size_t>(leg)];
        // With an old x of 5 and the leg at 3, the stored offset is 2 while placed_x remains 5.
        // The angles are not changed.
        out._v10_att_x_acf_prt_ref = old.f(48) - g._gear_x;
        out._v10_att_y_acf_prt_ref = old.f(56) - g._gear_y;
        out._v10_att_z_acf_prt_ref = old.f(64) - g._gear_z;
    }
}

// Rewrites the electrical data inside the staging record, from 78 old items to 533 failure
// indices. It has to run before the fixed block is copied into the aircraft, or the aircraft would
// receive the old item order.
void acf_v9_elec_defaults(acf_v9_struct& s)
{
    const int bus_at = acf_v9_field_offset("_esys_bus_bit_add");
    const int amp_at = acf_v9_field_offset("_esys_amperage");
    const int old_amp_at = acf_v9_field_offset("_v9_item_amp");
    uint8_t item_bus[78];
    // The old item bytes lie at the start of the same array that the loop below fills, so they
    // must be saved before it runs.
    std::memcpy(item_bus, s.fixed.at(static_cast<size_t>(bus_at)), sizeof item_bus);
    uint8_t item_amp[78];
    std::memcpy(item_amp, s.fixed.at(static_cast<size_t>(old_amp_at)), sizeof item_amp);

    // Every index first gets a default: no current, and a bus byte of 1 or 0 depending on whether
    // fail_is_elec_item accepts it. Indices that no old item maps to keep these defaults.
    for (int i = 0; i < 533; ++i) {
        s.fixed.set_f(static_cast<size_t>(amp_at + 4 * i), 0.0f);
        // The bus field has one byte per index, the amperage one four-byte float, hence the
        // different steps.
        s.fixed.b[static_cast<size_t>(bus_at + i)] = fail_is_elec_item(i) ? 1 : 0;
    }
    // Old item k (1 to 77) and the failure index it became.
    static const int item_index[78] = {
        -1,                                                    // 0 unused
        30,  31,  32,  33,  36,  37,  51,  52,  53,  54,       // 1-10
        56,  57,  58,  60,  62,  66,  67,  80,  75,  76,       // 11-20
        74,  81,  88,  116, 110, 112, 115, 117, 120, 38,       // 21-30
        124, 125, 126, 127, 128, 130, 131, 151, 152, 153,      // 31-40
        154, 155, 156, 157, 158, 159, 160, 161, 162, 163,      // 41-50
        164, 167, 198, 199, 200, 205, 201, 202, 287, 288,      // 51-60
        289, 290, 291, 292, 293, 294, 327, 328, 329, 330,      // 61-70
        331, 332, 333, 334, 129, 525, 526,                     // 71-77
    };
    // Item 0 has no counterpart and is left out. Item 5 maps to index 36, so its bus byte goes to
    // bus_at + 36 and its current, widened from a byte to a float, to amp_at + 144.
    for (int k = 1; k <= 77; ++k) {
        const int n = item_index[k];
        if (n < 0) continue;
        s.fixed.b[static_cast<size_t>(bus_at + n)] = item_bus[k];
        s.fixed.set_f(static_cast<size_t>(amp_at + 4 * n), static_cast<float>(item_amp[k]));
    }
}

// Rebuilds the light list from the staging record, not from the converted aircraft, so it uses the
// old leg records even though acf._gear is filled by then. The entries are added in the order
// landing, taxi, beacons, tail.
void acf_v9_import_lights(acf_struct& acf)
{
    const acf_v9_struct& s = acf_v9_staging;
    // Starting from an empty list keeps lights already in the aircraft from mixing with the old
    // ones, and makes a second run give the same list.
    acf._lite.clear();
    const float power = fixed_f(s, "_v9_lite_power");
    const float width = fixed_f(s, "_v9_lite_width");
    const float pitch = fixed_f(s, "_v9_lite_pitch");
    // All landing and taxi lights share this one distance, width and pitch.
    const float dist = acf_v9_convert_value(power);
    auto xyz = [&](const char* name, int i) { return fixed_f(s, name, i); };

    // A landing or taxi light, carried by gear leg g (1 to 10) or by the
    // aircraft (g of 0 or less, or a leg number past the ten legs).
    auto lamp = [&](int type, const char* pos, const char* gear_name, bool landing) -> acf_lite& {
        acf._lite.emplace_back(type, xyz(pos, 0), xyz(pos, 1), xyz(pos, 2), 0, dist, width);
        // This reference, which the lambda also returns, is good only until the next light is
        // added, because the list may then move its elements. Callers must use it at once.
        acf_lite& l = acf._lite.back();
        const int32_t g = fixed_i(s, gear_name);
        if (g >= 1 && g <= 10) {
            const acf_v9_bytes& leg = s.gear[static_cast<size_t>(g - 1)];
            // Leg 1 is part 85 and leg 10 is part 94, the same part numbers that
            // acf_v9_attach_import assigns.
            l.attach._v10_att_part = g + 84;
            // Steering needs both the aircraft's own switch and a nonzero word at offset 4 of the
            // leg.
            if (fixed_i(s, "_v9_lite_steers_EQ") != 0 && leg.i(4) != 0) l.attach._v10_steers_with_gear = 1;
            // These are the words that gear_fields stores as _latE against _latR and _lonE against
            // _lonR. A difference in either pair counts as a leg that retracts. The flag is only
            // ever set here, so one light on such a leg is enough to switch it on for its whole
            // kind.
            const bool retracts = leg.f(52) != leg.f(72) || leg.f(56) != leg.f(76);
            if (retracts) {
                if (landing)
                    acf._lite_equip._land_lite_off_on_retract_EQ = 1;
                else
                    acf._lite_equip._taxi_lite_off_on_retract_EQ = 1;
            }
            // The leg's own _lonE angle is taken off, which makes the pitch relative to the leg: a
            // pitch of -5 on a leg at 10 is stored as -15.
            l.attach._v10_att_the_ref = pitch - leg.f(56);
        } else {
            l.attach._v10_att_the_ref = pitch;
        }
        return l;
    };

    // Zero power means no landing or taxi lights at all, not even the hidden one. The beacons and
    // the tail light do not depend on it.
    if (power != 0) {
        const bool one = fixed_i(s, "_v9_land_lite1_EQ") != 0, two = fixed_i(s, "_v9_land_lite2_EQ") != 0;
        if (one) lamp(lite_landing, "_v9_land_lite1_xyz", "_v9_land_lite1_gear", true);
        if (two) lamp(lite_landing, "_v9_land_lite2_xyz", "_v9_land_lite2_gear", true);
        // With neither landing light present, one is still added at the place of the first, but
        // hidden. It goes through lamp like the others, so it can also set the retract flag.
        if (!one && !two) lamp(lite_landing, "_v9_land_lite1_xyz", "_v9_land_lite1_gear", true)._hide = 1;
        if (fixed_i(s, "_v9_taxi_lite_EQ") != 0) lamp(lite_taxi, "_v9_taxi_lite_xyz", "_v9_taxi_lite_gear", false);
    }
    // One flag decides the kind for both beacons.
    const int beacon = fixed_i(s, "_beacon_is_strobe") != 0 ? lite_beacon_strobe : lite_beacon_rotate;
    if (fixed_i(s, "_v9_beacon1_EQ") != 0)
        acf._lite.emplace_back(beacon, xyz("_v9_beacon1_xyz", 0), xyz("_v9_beacon1_xyz", 1), xyz("_v9_beacon1_xyz", 2),
                               0, 0.0f, 0.0f);
    if (fixed_i(s, "_v9_beacon2_EQ") != 0)
        acf._lite.emplace_back(beacon, xyz("_v9_beacon2_xyz", 0), xyz("_v9_beacon2_xyz", 1), xyz("_v9_beacon2_xyz", 2),
                               0, 0.0f, 0.0f);
    if (fixed_i(s, "_v9_tail_lite_EQ") != 0)
        acf._lite.emplace_back(lite_nav_tail, xyz("_v9_tail_lite_xyz", 0), xyz("_v9_tail_lite_xyz", 1),
                               xyz("_v9_tail_lite_xyz", 2), 0, 0.0f, 0.0f);
}

// Runs steps 4 to 18 on a staging record that has already been read. The block copy comes first,
// since the statements after it correct or replace fields it may have written.
void acf_v9_import_systems(acf_struct& acf)
{
    const acf_v9_struct& s = acf_v9_staging;
    const acf_v9_bytes& fixed = s.fixed;

    // 4. The fixed block, field by field as the layout names them.
    for (int r = 0; r < acf_v9_fixed_layout_rows; ++r)
        for (const acf_v9_layout_field& f : acf_v9_layout_fields(acf_v9_fixed_layout[r])) copy_field(acf, fixed, f);

    // The fields that are not plain copies.
    const std::string callsign = fixed.text(static_cast<size_t>(acf_v9_field_offset("callsign")), 40);
    // An empty old callsign leaves the aircraft's present one in place.
    if (!callsign.empty()) acf._callsign = callsign;

    // Bit 0x8 is set for every old aircraft, and 0x10 as well if both lowest bits are clear. Old
    // flags of 0 become 0x18, and flags of 1 become 0x9.
    int32_t flags = fixed_i(s, "cockpit_obj_flags") | 0x8;
    if (!(flags & 0x3)) flags |= 0x10;
    acf._cockpit_obj_flags = flags;

    // Derives _min_n2 as the cube root of _min_n1, both in percent: 12.5 becomes 0.125, its root
    // 0.5, and the result 50. It has to follow the block copy so that _min_n1 is the imported
    // value.
    const double n1 = static_cast<double>(acf._min_n1) / 100.0;
    double root = 0;
    if (n1 > 0)
        root = std::pow(n1, 0.3333333432674408);
    else if (n1 < 0)
        root = -std::pow(-n1, 0.3333333432674408);
    acf._min_n2 = static_cast<float>(100.0 * root);

    acf._starter_max_rpm_rat = 1.0f;
    // The old file has a single exhaust position, which every engine receives.
    for (acf_engn& e : acf._engn)
        for (int i = 0; i < 3; ++i) e._exhaust_os_xyz[i] = fixed_f(s, "exhaust_os_xyz", i);

    const float jett = fixed_f(s, "m_jett");
    // Values above 9999999 become 0; others pass unchanged.
    acf._m_jett = jett > 9999999.0f ? 0.0f : jett;
    acf._wing_mid_dihed_per_g = 0;
    acf._wing_frac_mass = 0.25f;
    acf._wing_damp_rat = 1.0f;

    // The old number is held to 0 to 2 before the two bits are added, so that a stray value cannot
    // set other flags: 5 gives 0x1A and -1 gives 0x18. The list must already have its 24 entries,
    // since slots beyond its size are skipped.
    for (int i = 0; i < 24 && i < static_cast<int>(acf._obja.size()); ++i)
        acf._obja[static_cast<size_t>(i)]._obj_flags = std::clamp<int32_t>(fixed_i(s, "obj_flags", i), 0, 2) | 0x18;

    const int wav = acf_v9_field_offset("ann_wav_file");
    // The names stand 40 bytes apart, so the last one, number 182, begins 7280 bytes into the
    // field.
    for (int i = 0; i < 183; ++i) acf._ann_wav_file[i] = fixed.text(static_cast<size_t>(wav + 40 * i), 40);

    // This call carries on with all the remaining steps, not just the wings.
    acf_v9_import_wings(acf);
}

// Goes from the wings to the starter, and the order matters: part records before engine records,
// gear legs before attachments, and attachments before those without a file are removed.
void acf_v9_import_wings(acf_struct& acf)
{
    const acf_v9_struct& s = acf_v9_staging;
    const acf_v9_bytes& fixed = s.fixed;

    // 5. Wings.
    const int c_off = acf_v9_field_offset("c_off_for_RIB");
    const int c_rat = acf_v9_field_offset("c_rat_for_RIB");
    for (int w = 0; w < 56; ++w) {
        const acf_v9_bytes& rec = s.wings[static_cast<size_t>(w)];
        // The plain members come first, because the dihedral correction below works on the copied
        // values.
        copy_record(acf, w, rec, wing_fields);
        acf_wing& wing = acf._wing[static_cast<size_t>(w)];
        // The four airfoil names are fixed 40-byte texts in the old record and strings here, so
        // they cannot go through the raw copy table.
        wing._afl_file_R0.name = rec.text(12, 40);
        wing._afl_file_R1.name = rec.text(52, 40);
        wing._afl_file_T0.name = rec.text(92, 40);
        wing._afl_file_T1.name = rec.text(132, 40);
        wing._rev_con = rec.u8(280);
        // A dihedral beyond 90 degrees is turned into its mirror on the other side: 120 becomes
        // 60, and a positive _is_right_mult becomes -1. A multiplier of zero or less becomes 1.
        if (std::fabs(wing._dihed_design) > 90) {
            wing._dihed_design = 180 - wing._dihed_design;
            wing._is_right_mult = wing._is_right_mult > 0 ? -1.0f : 1.0f;
        }
        // Each wing has 11 floats, 44 bytes, in both arrays, so wing 2, rib 3 is read at offset 88
        // + 12 = 100. A ratio of 0 is replaced by 1.
        for (int r = 0; r < 11; ++r) {
            wing._c_off_for_RIB[r] = fixed.f(static_cast<size_t>(c_off + 44 * w + 4 * r));
            const float rat = fixed.f(static_cast<size_t>(c_rat + 44 * w + 4 * r));
            wing._c_rat_for_RIB[r] = rat == 0 ? 1.0f : rat;
        }
        acf_aux_point& aux = acf.acf_aux_points[static_cast<size_t>(std::min(w, 8))];
        for (int i = 0; i < 3; ++i) aux.v[i] = rec.f(static_cast<size_t>(2200 + 4 * i));
    }

    // 6. Parts: every word of the old record but the three attachment words.
    const int invis = acf_v9_field_offset("part._part_specs_invis");
    const int descrip = acf_v9_field_offset("part_descrip");
    for (int p = 0; p < 95; ++p) {
        acf_part& part = acf._part[static_cast<size_t>(p)];
        // The copy below overwrites the whole part, so these three values are held aside and put
        // back afterwards.
        const int32_t patt_prt = part._patt_prt, patt_con = part._patt_con;
        const float patt_rat = part._patt_rat;
        // This relies on acf_part having exactly the byte layout of the old part record. Adding,
        // removing or reordering a member of acf_part would shift everything read here.
        std::memcpy(&part, s.parts[static_cast<size_t>(p)].at(0), sizeof(acf_part));
        part._patt_prt = patt_prt;
        part._patt_con = patt_con;
        part._patt_rat = patt_rat;
        // The block copy had already set this value, but the copy of the whole record has just
        // replaced it, so it is taken from the fixed block again.
        part._part_specs_invis = fixed.u8(static_cast<size_t>(invis + p));
        // For the first eight parts the angles of the engine record replace those of the part
        // record. The engine table writes the same two words again further on, so a change to one
        // place needs the same change in the other.
        if (p < 8) {
            part._part_the = s.engines[static_cast<size_t>(p)].f(32);
            part._part_psi = s.engines[static_cast<size_t>(p)].f(36);
        }
        acf._part_descrip[p] = fixed.text(static_cast<size_t>(descrip + 40 * p), 40);
    }
    // Engines and propellers.
    for (int k = 0; k < 8; ++k) copy_record(acf, k, s.engines[static_cast<size_t>(k)], engine_fields);

    // 7. Gear legs (their fixed-block arrays were copied with the block).
    for (int g = 0; g < 10; ++g) copy_record(acf, g, s.gear[static_cast<size_t>(g)], gear_fields);

    // 8. Gear doors without their current angle, and speed brakes.
    for (int d = 0; d < 20; ++d) {
        acf_door& door = acf._door[static_cast<size_t>(d)];
        // As with the parts, the door is copied whole from the old bytes, so acf_door must match
        // the old layout, and the one value to be kept is saved around the copy.
        const float ang_now = door._ang_now;
        std::memcpy(&door, s.doors[static_cast<size_t>(d)].at(0), sizeof(acf_door));
        door._ang_now = ang_now;
    }
    for (int b = 0; b < 4; ++b)
        std::memcpy(&acf._sbrk[static_cast<size_t>(b)], s.speed_brakes[static_cast<size_t>(b)].at(0), sizeof(acf_door));

    // 9. Sliders (their power came with the fixed block).
    for (int i = 0; i < 24; ++i) {
        const acf_v9_bytes& rec = s.sliders[static_cast<size_t>(i)];
        copy_record(acf, i, rec, slider_fields);
        // The dataref is text of up to 148 bytes and becomes a string, so it is read apart from
        // the table.
        acf._slid[static_cast<size_t>(i)]._dataref_str = rec.text(8, 148);
    }

    // 10. The weapon slots keep the default records the reset made; their
    // weapons are read later from the attachment paths.

    // 11. Weapon attachments.
    const int internal = acf_v9_field_offset("wpna._v10_is_internal");
    for (int i = 0; i < 24; ++i) {
        acf_attach& a = acf._wpna[static_cast<size_t>(i)];
        // The offsets are measured from acf._gear, which step 7 has filled by now; run any
        // earlier, they would be taken from the wrong leg positions.
        acf_v9_attach_import(s.weapon_attachments[static_cast<size_t>(i)], a, acf._gear);
        a._v10_is_internal = fixed.i(static_cast<size_t>(internal + 4 * i));
    }
    // 12. Object attachments (their flags were set with the fixed block).
    for (int i = 0; i < 24 && i < static_cast<int>(acf._obja.size()); ++i)
        acf_v9_attach_import(s.object_attachments[static_cast<size_t>(i)], acf._obja[static_cast<size_t>(i)],
                             acf._gear);

    // 13. Instruments.
    // The old file keeps both panels in fixed slot ranges with free slots
    // between; the aircraft keeps only the instruments, as its file does,
    // so that a saved old aircraft reads back as it was converted.
    acf_v9_panels_import(s.instruments, fixed_i(s, "_panel_inst_3d"), acf.panel_insts, acf._panel_inst_3d);

    // 14. The cockpit spot lights.
    for (int k = 0; k < 3; ++k) acf._spot_name_3d[k] = s.spot_names[k];

    // 15, 16. Lights and the light equipment.
    acf_v9_import_lights(acf);
    // Two further members of _lite_equip, whose retract flags acf_v9_import_lights may have set
    // just before.
    acf._lite_equip.old_wing_tip_lites = fixed_i(s, "lite_equip_wing_tip");
    acf._lite_equip.old_tail_nav_lites = fixed_i(s, "lite_equip_tail");

    // 17. Attachments without a file are dropped.
    acf._obja.erase(std::remove_if(acf._obja.begin(), acf._obja.end(),
                                   [](const acf_obja& o) { return o._v10_att_file_stl.empty(); }),
                    acf._obja.end());

    // 18. The starter by the first engine's kind.
    const int32_t type = acf._engn[0]._type;
    // The ratio is scaled in place, so this step must run only once per import. With a ratio of 1
    // and a _trans_loss of 0.05, the RCP kinds get 0.3, TRB_FIX 0.15, TRB_FRE 0.05, the jets 0.5
    // and ELE 0. Other kinds keep the ratio as read.
    const double rat = acf._starter_rat;
    switch (type) {
    case RCP_CRB:
    case RCP_INJ: acf._starter_rat = static_cast<float>((static_cast<double>(acf._trans_loss) + 0.25) * rat); break;
    case TRB_FRE: acf._starter_rat = static_cast<float>(rat * 0.05); break;
    case ELE: acf._starter_rat = 0.0f; break;
    case JET_LOB:
    case JET_HIB: acf._starter_rat = static_cast<float>(rat * 0.5); break;
    case TRB_FIX: acf._starter_rat = static_cast<float>((static_cast<double>(acf._trans_loss) + 0.1) * rat); break;
    default: break;
    }
    acf._starter_max_rpm_rat = 1.0f;
}

// Returns 1 after a conversion and 0 if the old file could not be read. In that case acf has not
// been touched, because the reader fills only the staging record.
int acf_import_legacy(acf_struct& acf, text_reader& reader, int version)
{
    // 1.
    if (acf_v9_read(acf_v9_staging, reader, version) == 0) return 0;
    // 2.
    acf._obja.clear();
    // Clearing first makes all 24 entries new ones, with nothing left from an earlier aircraft.
    // The later steps fill them by slot number, and the unused ones are removed at step 17.
    acf._obja.resize(24);
    // 3. Every old aircraft gets the collision-avoidance equipment.
    acf._has_TCAS = 1;
    // 4 to 18.
    acf_v9_import_systems(acf);
    // The converted aircraft holds what its save reads back as: empty blade
    // airfoil names take the names a new aircraft has, part grids their
    // limits, and so on.  Otherwise the first save and the save after
    // reopening it would differ.
    acf_v9_staging.values_not_kept = acf_as_read_back(acf);
    return 1;
}
