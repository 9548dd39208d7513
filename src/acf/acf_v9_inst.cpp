// Instruments of old binary aircraft files: the fresh record, the repair of
// versions 902 and below, and the conversion into current instruments.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "acf/acf_v9.h"
#include "base/graphemes.h"
#include "panel/pnl_inst.h"

namespace {
// raw(v) of an old instrument with value scale s and offset o.
float raw_value(const acf_v9_bytes& r, float v)
{
    const float s = r.f(v9i_scale), o = r.f(v9i_offset);
    if (s == 0) return 0.0f;
    return static_cast<float>((static_cast<double>(v) - o) / s);
}

// An old record's text (up to its first zero or the end of its field) into
// a field of len bytes: what fits before the terminating zero, cut between
// two characters a user sees (an old name may fill its field to the last
// byte, and the current field keeps one byte less).
void copy_name(char* out, const acf_v9_bytes& r, size_t off, size_t len)
{
    const std::string t = grapheme_cut(r.text(off, len), len - 1);
    std::memset(out, 0, len);
    std::memcpy(out, t.data(), t.size());
}

void set_kf(acf_v9_bytes& r, int k, const float* a, const float* b, const float* c)
{
    if (a) r.set_f(static_cast<size_t>(v9i_kf_a + 4 * k), *a);
    if (b) r.set_f(static_cast<size_t>(v9i_kf_b + 4 * k), *b);
    if (c) r.set_f(static_cast<size_t>(v9i_kf_c + 4 * k), *c);
}
}  // namespace

void acf_v9_inst_init(acf_v9_inst& record)
{
    record.raw = acf_v9_bytes(acf_v9_inst_file_size);
    record.comment.clear();
    record.tooltip.clear();
    record.raw.set_f(v9i_click_radius, 10.0f);
    record.raw.set_i(v9i_digits, 3);
    record.raw.set_f(v9i_step1, 1.0f);
    record.raw.set_f(v9i_step2, 1.0f);
    record.raw.set_i(v9i_type, -1);
    record.raw.set_f(v9i_size, 1.0f);
}

void acf_v9_inst_fixup(acf_v9_struct& staging, int index)
{
    if (index < 0 || index >= static_cast<int>(staging.instruments.size())) return;
    acf_v9_bytes& r = staging.instruments[static_cast<size_t>(index)].raw;

    // 1. A slot of size 0 is free.
    if (r.f(v9i_size) == 0) r.set_i(v9i_type, -1);
    const int type = r.i(v9i_type);

    // 2. A group name from the type's short name.
    if (r.u8(v9i_group) == 0 && type != -1) {
        std::string name = inst_type_name(type).substr(0, 19);
        std::memset(r.at(v9i_group), 0, 20);
        std::memcpy(r.at(v9i_group), name.data(), name.size());
    }
    if (!is_generic_inst_type(type)) return;

    // 3. Lighting and bus set.
    if (!(r.i(v9i_light_mode) == 0 && r.i(v9i_bus) == 0)) {
        const int32_t old_bus = r.i(v9i_bus);
        r.set_i(v9i_light_mode, 2);
        r.set_i(v9i_bus, (old_bus != 0 ? 0x40000000 : 0) | (r.u8(v9i_side) >= 2 ? 2 : 1));
    }

    // 4. Key frames from the old type-specific parameters.
    const float g = r.f(956), f = r.f(960);
    const int32_t d = r.i(v9i_digits);
    const float s = r.f(v9i_scale), o = r.f(v9i_offset);
    const float one = 1.0f;
    auto rv = [&](float v) { return raw_value(r, v); };
    auto P = [&](size_t off) { return r.f(off); };
    switch (type) {
    case 796: {
        r.set_i(v9i_kf_count, 2);
        float a0 = rv(0), b0 = 0, a1 = rv(static_cast<float>(d - 1)), b1 = static_cast<float>(d - 1);
        set_kf(r, 0, &a0, &b0, &one);
        set_kf(r, 1, &a1, &b1, nullptr);
        r.set_i(v9i_mode, d <= 2 ? 3 : 0);
        break;
    }
    case 797:
    case 875: {
        r.set_i(v9i_kf_count, 2);
        float a0 = rv(g), a1 = rv(f);
        set_kf(r, 0, &a0, &g, &one);
        set_kf(r, 1, &a1, &f, nullptr);
        break;
    }
    case 799: {
        r.set_i(v9i_kf_count, 2);
        float b0 = P(944), b1 = P(952);
        set_kf(r, 0, &g, &b0, &one);
        set_kf(r, 1, &f, &b1, nullptr);
        break;
    }
    case 800:
    case 801: {
        r.set_i(v9i_kf_count, 2);
        float a0 = rv(o), b0 = o, b1 = s + o, a1 = rv(b1);
        set_kf(r, 0, &a0, &b0, &one);
        set_kf(r, 1, &a1, &b1, nullptr);
        r.set_i(v9i_digits, 6);
        break;
    }
    case 802: {
        r.set_i(v9i_kf_count, 6);
        float a[6] = {rv(g - 1), rv(g), rv(f), rv(P(964)), rv(P(968)), rv(P(968) + 1)};
        float b[6] = {P(972), P(972), P(976), P(980), P(984), P(984)};
        float c[5] = {1, P(988), P(992), P(996), 1};
        for (int k = 0; k < 6; ++k) set_kf(r, k, &a[k], &b[k], k < 5 ? &c[k] : nullptr);
        break;
    }
    case 803:
    case 804: {
        r.set_i(v9i_kf_count, 4);
        float a[4] = {rv(g - 1), rv(g), rv(f), rv(f + 1)};
        float b[4] = {P(972), P(972), P(976), P(976)};
        for (int k = 0; k < 4; ++k) set_kf(r, k, &a[k], &b[k], k < 3 ? &one : nullptr);
        if (type == 803)
            for (size_t off : {v9i_lo_yellow, v9i_lo_red, v9i_hi_yellow, v9i_hi_red}) r.set_f(off, rv(r.f(off)));
        break;
    }
    default: break;
    }
}

void acf_v9_inst_import(const acf_v9_inst& old, pnl_inst& out)
{
    acf_v9_bytes r = old.raw;  // the light mode may change on the way
    const int type = r.i(v9i_type);

    // 1.
    out.type = type;
    // 2. The instrument group keeps its show conditions.
    if (type == inst_type_group) {
        copy_name(out.show_less_dataref, r, v9i_show_less, inst_name_len);
        copy_name(out.show_equal_dataref, r, v9i_show_equal, inst_name_len);
        copy_name(out.show_greater_dataref, r, v9i_show_greater, inst_name_len);
        out.show_less_value = r.f(v9i_show_less_value);
        out.show_equal_value = r.f(v9i_show_equal_value);
        out.show_greater_value = r.f(v9i_show_greater_value);
        out.show_less_index = r.i(v9i_offset);
        out.show_equal_index = r.i(v9i_show_equal_index);
        out.show_greater_index = r.i(v9i_show_greater_index);
    }
    const bool generic = is_generic_inst_type(type);
    // 3.
    if (!generic) {
        const int32_t m = r.i(v9i_light_mode);
        if (m != 0 && m != 1 && m != 7) r.set_i(v9i_light_mode, 0);
    }
    // 4. Generic instruments keep their names, values and key frames.
    if (generic) {
        copy_name(out.image, r, v9i_image, inst_name_len);
        copy_name(out.show_less_dataref, r, v9i_show_less, inst_name_len);
        copy_name(out.show_equal_dataref, r, v9i_show_equal, inst_name_len);
        copy_name(out.show_greater_dataref, r, v9i_show_greater, inst_name_len);
        copy_name(out.dataref, r, v9i_dataref, inst_name_len);
        copy_name(out.command, r, v9i_command, inst_name_len);
        out.show_less_value = r.f(v9i_show_less_value);
        out.show_equal_value = r.f(v9i_show_equal_value);
        out.show_greater_value = r.f(v9i_show_greater_value);
        out.digits = r.i(v9i_digits);
        out.decimals = r.i(v9i_decimals);
        out.dataref_index = r.i(v9i_scale);
        out.show_less_index = r.i(v9i_offset);
        out.show_equal_index = r.i(v9i_show_equal_index);
        out.show_greater_index = r.i(v9i_show_greater_index);
        out.click_radius = r.f(v9i_click_radius);
        out.step1 = r.f(v9i_step1);
        out.step2 = r.f(v9i_step2);
        out.lo_yellow = r.f(v9i_lo_yellow);
        out.lo_red = r.f(v9i_lo_red);
        out.hi_yellow = r.f(v9i_hi_yellow);
        out.hi_red = r.f(v9i_hi_red);
        // A count from a damaged file is held to the ten entries a column has.
        const int count = std::clamp<int32_t>(r.i(v9i_kf_count), 0, inst_max_key_frames);
        out.key_frame_count = count;
        for (int k = 0; k < count; ++k) {
            out.key_frame_input[k] = r.f(static_cast<size_t>(v9i_kf_a + 4 * k));
            out.key_frame_output[k] = r.f(static_cast<size_t>(v9i_kf_b + 4 * k));
            out.key_frame_curve[k] = r.f(static_cast<size_t>(v9i_kf_c + 4 * k));
        }
        const int32_t m = r.i(v9i_mode);
        out.radio_type = m >= 0 && m <= 4 ? m : 0;
        out.has_detents = out.is_vertical = out.wrap = out.led_rows = out.map_layers = m;
        out.rotary_type = m == 8 ? 0 : (m < 0 || m > 8) ? 5 : m;
        out.deflect_src = 0;
        out.deflect_pix = 0;
        out.is_draggable = r.i(v9i_draggable);
        out.offset = r.f(v9i_offset_value);
        out.clip = r.i(v9i_clip);
        out.period_width = r.i(v9i_period_width);
        const int32_t orient = r.i(v9i_period_width);
        out.map_orientation = orient >= 0 && orient <= 3 ? orient : 0;
        const int32_t cursor = r.i(v9i_cursor);
        out.cursor = cursor >= 0 && cursor <= 17 ? cursor : 0;
        out.click_dx = r.i(v9i_click_dx);
        out.click_dy = r.i(v9i_click_dy);
        out.click_radius_dy = r.f(v9i_click_radius_dy);
        out.needle_offset_x = r.f(v9i_needle_x);
        out.needle_offset_y = r.f(v9i_needle_y);
    }
    // 5. Every instrument.
    out.light_rheostat = r.i(v9i_rheostat);
    static const int32_t light_map[8] = {0, 4, 2, 3, 1, 5, 6, 7};
    const int32_t lm = r.i(v9i_light_mode);
    out.light_mode = lm >= 0 && lm <= 7 ? light_map[lm] : 0;
    out.bus_src = r.i(v9i_bus);
    out.size = r.f(v9i_size);
    out.pos_x = r.f(v9i_x);
    out.pos_y = r.f(v9i_y);
    out.side_flags = r.u8(v9i_side);
    out.flags = r.u8(v9i_flags) & 0x3F;
    uint16_t parent = 0;
    std::memcpy(&parent, r.at(v9i_parent), 2);
    out.parent = parent;
    out.bounds_left = r.f(v9i_bounds);
    out.bounds_bottom = r.f(v9i_bounds + 4);
    out.bounds_right = r.f(v9i_bounds + 8);
    out.bounds_top = r.f(v9i_bounds + 12);
    copy_name(out.name, r, v9i_group, inst_short_name_len);
    for (int k = 0; k < 8; ++k) out.corner_offsets[k] = r.f(static_cast<size_t>(v9i_corners + 4 * k));
    out.comment = old.comment;
    out.tooltip = old.tooltip;
}

void acf_v9_panels_import(const std::vector<acf_v9_inst>& old, int old_2d_count, std::vector<pnl_inst>& out,
                          int32_t& panel_2d_count)
{
    const int n = static_cast<int>(old.size());
    const int split = std::clamp(old_2d_count, 0, n);
    out.clear();
    panel_2d_count = 0;
    // The new slot of each old one that is kept.
    std::vector<int> new_slot(static_cast<size_t>(n), -1);
    for (int panel = 0; panel < 2; ++panel) {
        const int first = panel == 0 ? 0 : split;
        const int end = panel == 0 ? split : n;
        // The old slots of the groups that enclose the next instrument, as
        // the panel text nests them; each panel begins at the top level.
        std::vector<int> open;
        for (int i = first; i < end; ++i) {
            pnl_inst r;
            pnl_inst_init(r);
            acf_v9_inst_import(old[static_cast<size_t>(i)], r);
            // Free slots, and types the panel text has no name for, are
            // not kept.
            if (r.type < 0 || r.type >= inst_type_count) continue;
            const int p = static_cast<int>(r.parent) - 1;
            while (!open.empty() && open.back() != p) open.pop_back();
            r.parent = open.empty() ? 0 : static_cast<uint16_t>(new_slot[static_cast<size_t>(p)] + 1);
            new_slot[static_cast<size_t>(i)] = static_cast<int>(out.size());
            // A group beyond what a parent number can name holds nothing.
            if (r.type == inst_type_group && out.size() + 1 < UINT16_MAX) open.push_back(i);
            out.push_back(r);
        }
        if (panel == 0) panel_2d_count = static_cast<int32_t>(out.size());
    }
}
