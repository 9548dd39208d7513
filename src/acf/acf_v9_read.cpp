// The old binary aircraft reader: the file's blocks into the staging
// record, then the repairs that bring every older version to the form of
// the last one.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "acf/acf_v9.h"
#include "acf/fail.h"
#include "base/log.h"
#include "base/panel_strings.h"
#include "base/xmap.h"
#include "gui/mbar.h"
#include "panel/pnl_inst.h"

acf_v9_struct acf_v9_staging;

std::string acf_v9_bytes::text(size_t off, size_t len) const
{
    if (off >= b.size()) return std::string();
    len = std::min(len, b.size() - off);
    const char* p = reinterpret_cast<const char*>(b.data() + off);
    size_t n = 0;
    while (n < len && p[n]) ++n;
    return std::string(p, n);
}

namespace {
// The fields of the fixed block by name: the offset of the first value.
// Special fields are found without their "=".
const std::unordered_map<std::string, int>& fixed_names()
{
    static const std::unordered_map<std::string, int> names = [] {
        std::unordered_map<std::string, int> m;
        for (int r = 0; r < acf_v9_fixed_layout_rows; ++r)
            for (const acf_v9_layout_field& f : acf_v9_layout_fields(acf_v9_fixed_layout[r]))
                m.emplace(f.name[0] == '=' ? f.name.substr(1) : f.name, f.offset);
        return m;
    }();
    return names;
}

// Typed access to named fields of the fixed block.
struct fixed_view {
    acf_v9_bytes& f;
    float get(const char* name, int i = 0) const { return f.f(off(name) + 4 * i); }
    int32_t geti(const char* name, int i = 0) const { return f.i(off(name) + 4 * i); }
    void set(const char* name, float v, int i = 0) { f.set_f(off(name) + 4 * i, v); }
    void seti(const char* name, int32_t v, int i = 0) { f.set_i(off(name) + 4 * i, v); }
    static size_t off(const char* name)
    {
        int o = acf_v9_field_offset(name);
        return o < 0 ? static_cast<size_t>(acf_v9_fixed_size) : static_cast<size_t>(o);  // an unknown name reads 0, writes nothing
    }
};

void reverse_groups(acf_v9_bytes& block, size_t from, size_t to_inclusive)
{
    for (size_t i = from; i + 3 <= to_inclusive && i + 3 < block.b.size(); i += 4) {
        std::swap(block.b[i], block.b[i + 3]);
        std::swap(block.b[i + 1], block.b[i + 2]);
    }
}

// Texts and byte fields are stored in plain order in both byte orders; the
// reader turned their groups round, so they are turned back here.
void restore_instrument_texts(acf_v9_inst& inst)
{
    reverse_groups(inst.raw, 0, 899);
    reverse_groups(inst.raw, 1184, 1203);
    reverse_groups(inst.raw, 1040, 1043);
    std::swap(inst.raw.b[v9i_parent], inst.raw.b[v9i_parent + 1]);  // the parent number is stored high byte first
}

void restore_slider_text(acf_v9_bytes& slider) { reverse_groups(slider, 8, 155); }

bool read_records(text_reader& reader, std::vector<acf_v9_bytes>& list, int count, int size, bool present)
{
    list.assign(static_cast<size_t>(count), acf_v9_bytes(static_cast<size_t>(size)));
    if (!present) return true;
    for (acf_v9_bytes& r : list)
        if (!reader.read_n_rev(r.at(0), r.b.size())) return false;
    return true;
}

bool is_generic(int type) { return is_generic_inst_type(type); }
}  // namespace

int acf_v9_field_offset(const std::string& name)
{
    auto it = fixed_names().find(name);
    return it == fixed_names().end() ? -1 : it->second;
}

std::string acf_v9_prop_lookup(const std::map<std::string, std::string>& props, const char* format, int index)
{
    char key[256];
    std::snprintf(key, sizeof key, format, index);
    auto it = props.find(key);
    return it == props.end() ? std::string() : it->second;
}

float acf_v9_parse_number(const std::string& text)
{
    float a = 0;
    bool point = false;
    int d = 0;
    float sign = 1;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            a = a * 10 + static_cast<float>(c - '0');
            if (point) ++d;
        } else if (c == '.') {
            point = true;
        } else if (c == '-') {
            sign = -1;
        } else if (c == '+') {
            sign = 1;
        }
    }
    return static_cast<float>(sign * a / std::pow(10.0f, static_cast<float>(d)));
}

int acf_v9_read(acf_v9_struct& s, text_reader& reader, int version)
{
    const bool big_endian = reader.order_flag == 1;
    s.version = version;
    fixed_view F{s.fixed};

    // 1. A fresh start: nothing of an earlier file survives.
    s.props.clear();
    s.unread_at = -1;
    s.cut_line_at = -1;
    s.values_not_kept.clear();
    s.refused_why.clear();
    for (std::string& n : s.spot_names) n.clear();
    // A block the data ends inside: the file was cut short.
    const auto cut_in = [&](const char* block) {
        s.refused_why = "It ends at byte " + std::to_string(reader.end - reader.start) + ", inside its " + block +
                        ": it was cut short, so it cannot be read.";
        return 0;
    };
    acf_v9_inst fresh;
    acf_v9_inst_init(fresh);

    // 2. The fixed block.
    s.fixed = acf_v9_bytes(acf_v9_fixed_size);
    if (!reader.read_n_rev(s.fixed.at(0), acf_v9_fixed_size)) return cut_in("first block of numbers and texts");

    // 3. The fixed-size records.
    if (!read_records(reader, s.engines, 8, acf_v9_engine_size, true)) return cut_in("engine records");
    if (!read_records(reader, s.wings, 56, acf_v9_wing_size, true)) return cut_in("wing records");
    if (!read_records(reader, s.parts, 95, acf_v9_part_size, true)) return cut_in("body part records");
    if (!read_records(reader, s.gear, 10, acf_v9_gear_size, true)) return cut_in("gear records");
    if (!read_records(reader, s.weapon_attachments, 24, acf_v9_attach_size, version < 1001))
        return cut_in("weapon attachments");
    if (!read_records(reader, s.doors, 20, acf_v9_door_size, true)) return cut_in("gear door records");
    if (!read_records(reader, s.speed_brakes, 4, acf_v9_door_size, true)) return cut_in("speed brake records");
    if (!read_records(reader, s.object_attachments, 24, acf_v9_attach_size, version < 1001))
        return cut_in("object attachments");
    if (!read_records(reader, s.sliders, 24, acf_v9_slider_size, version >= 902)) return cut_in("slider records");

    // 5. Instruments.  The count comes from the file: one that is negative
    // or asks for more records than the file holds makes the file unreadable
    // (checked before the list is sized).
    if (version < 903) {
        F.seti("_v9_inst_count", acf_v9_inst_slots);
        F.seti("_panel_inst_3d", 400);
    }
    const int32_t count = F.geti("_v9_inst_count");
    if (count < 0) {
        s.refused_why = "Its count of instruments (" + std::to_string(count) + ") is damaged, so it cannot be read.";
        return 0;
    }
    if (version >= 902 && static_cast<uint64_t>(count) * acf_v9_inst_file_size > reader.remaining())
        return cut_in("instrument records");
    s.instruments.assign(static_cast<size_t>(count), fresh);
    if (version >= 902)
        for (acf_v9_inst& inst : s.instruments)
            if (!reader.read_n_rev(inst.raw.at(0), acf_v9_inst_file_size)) return cut_in("instrument records");

    // 6. The property lines.
    if (version >= 920) {
        while (reader.cursor < reader.end) {
            const char* line = reader.cursor;
            if (!reader.text_reader_match_word("PROP", false, '\0')) break;
            std::string key, value;
            reader.text_reader_token(&key);
            reader.text_reader_rest_of_line(&value);
            unescape_newlines(value);
            s.props[key] = value;
            // A line that runs into the end of the data, with no line end
            // after it, was cut: its value may have gone on.
            if (reader.cursor >= reader.end) {
                const char* p = reader.end;
                while (p > line && (p[-1] == ' ' || p[-1] == '\t')) --p;
                if (p == line || (p[-1] != '\n' && p[-1] != '\r' && p[-1] != '\0'))
                    s.cut_line_at = static_cast<long long>(line - reader.start);
            }
        }
        // Line ends, blanks and NUL bytes may close the file; anything else
        // is a line the tail could not read, and what follows it is lost.
        for (const char* c = reader.cursor; c && c < reader.end; ++c) {
            if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n' && *c != '\0') {
                s.unread_at = static_cast<long long>(c - reader.start);
                break;
            }
        }
        for (size_t i = 0; i < s.instruments.size(); ++i) {
            s.instruments[i].tooltip = acf_v9_prop_lookup(s.props, "inst/%d/tooltip", static_cast<int>(i));
            s.instruments[i].comment = acf_v9_prop_lookup(s.props, "inst/%d/comment", static_cast<int>(i));
        }
    }

    // 7. Big-endian files: texts and bytes back in plain order.  Beyond the
    // regions every reader restores, the notes, the part descriptions and
    // the last part-visibility bytes are restored too, so that both byte
    // orders give the same aircraft.
    if (big_endian) {
        static const int fixed_regions[][2] = {
            {1012, 1051},     {1052, 1551},     {1552, 1811},     {1812, 2051},     {2052, 2091},
            {142368, 142407}, {147344, 151099}, {153912, 154007}, {138564, 142363},
        };
        for (const auto& r : fixed_regions) reverse_groups(s.fixed, static_cast<size_t>(r[0]), static_cast<size_t>(r[1]));
        for (acf_v9_bytes& w : s.wings) reverse_groups(w, 12, 171);
        for (acf_v9_bytes& a : s.weapon_attachments) reverse_groups(a, 0, 39);
        for (acf_v9_bytes& a : s.object_attachments) reverse_groups(a, 0, 39);
        if (version >= 902) {
            for (acf_v9_bytes& sl : s.sliders) restore_slider_text(sl);
            for (acf_v9_inst& inst : s.instruments) restore_instrument_texts(inst);
        }
    }

    // 8. Electrical items.
    if (version >= 1000) {
        const int amp = acf_v9_field_offset("_esys_amperage");
        const int bus = acf_v9_field_offset("_esys_bus_bit_add");
        for (int i = 0; i < 533; ++i) {
            // The block has room for all 533 items; the aircraft takes the
            // first 498.
            float a = 0;
            int b = 0;
            if (fail_is_elec_item(i)) {
                auto ai = s.props.find("esys_amp/" + fail_key_name(i));
                a = ai == s.props.end() ? 0.0f : acf_v9_parse_number(ai->second);
                auto bi = s.props.find("esys_bus/" + fail_key_name(i));
                b = bi == s.props.end() ? 1 : (parse_signed_int(bi->second) & 0xFF);
            }
            s.fixed.set_f(static_cast<size_t>(amp + 4 * i), a);
            s.fixed.b[static_cast<size_t>(bus + i)] = static_cast<uint8_t>(b);
        }
    } else {
        acf_v9_elec_defaults(s);
    }

    // 9. Versions 900 and 901: the instruments (and for 901 the sliders)
    // stand where the later versions keep the instruments; their type, size
    // and position come from the fixed block's arrays.
    if (version == 900 || version == 901) {
        for (int j = 0; j < acf_v9_old_inst_count && j < static_cast<int>(s.instruments.size()); ++j) {
            acf_v9_inst& inst = s.instruments[static_cast<size_t>(j)];
            if (!reader.read_n_rev(inst.raw.at(0), acf_v9_inst_file_size)) return cut_in("instrument records");
            if (big_endian) restore_instrument_texts(inst);
        }
        if (version == 901) {
            for (acf_v9_bytes& sl : s.sliders) {
                if (!reader.read_n_rev(sl.at(0), acf_v9_slider_size)) return cut_in("slider records");
                if (big_endian) restore_slider_text(sl);
            }
        }
        for (int j = 0; j < acf_v9_old_inst_count && j < static_cast<int>(s.instruments.size()); ++j) {
            acf_v9_bytes& r = s.instruments[static_cast<size_t>(j)].raw;
            r.set_i(v9i_type, F.geti("_v9_inst_type", j));
            r.set_f(v9i_size, F.get("_v9_inst_size", j));
            r.set_f(v9i_x, F.get("_v9_inst_x", j));
            r.set_f(v9i_y, F.get("_v9_inst_y", j));
            r.b[v9i_side] = s.fixed.u8(static_cast<size_t>(acf_v9_field_offset("_v9_inst_byte") + j));
        }
    }

    // 10. Instruments of versions 902 and below.
    if (version <= 902)
        for (int i = 0; i < static_cast<int>(s.instruments.size()); ++i) acf_v9_inst_fixup(s, i);

    // 11. Bus sets of the instruments.
    const int32_t num_buses = F.geti("_num_buses");
    const int32_t mask = static_cast<int32_t>((1u << (num_buses & 31)) - 1u);
    for (acf_v9_inst& inst : s.instruments) {
        int32_t b = inst.raw.i(v9i_bus);
        if ((b & 0xF) && !(b & mask))
            b = (b & 0x40000000) | 1;
        else
            b = b & (mask | 0x40000000);
        if (!is_generic(inst.raw.i(v9i_type)) && b == 0) b = 1;
        inst.raw.set_i(v9i_bus, b);
    }

    // 12. Types inside -1..911.
    for (acf_v9_inst& inst : s.instruments) {
        int32_t t = inst.raw.i(v9i_type);
        inst.raw.set_i(v9i_type, std::clamp<int32_t>(t, -1, 911));
    }

    // 13. Dataref indices: a "[n]" suffix cut off each of the four names.
    for (acf_v9_inst& inst : s.instruments) {
        static const int names[4][2] = {{v9i_dataref, v9i_scale},
                                        {v9i_show_less, v9i_offset},
                                        {v9i_show_equal, v9i_show_equal_index},
                                        {v9i_show_greater, v9i_show_greater_index}};
        for (const auto& n : names) {
            char text[inst_name_len + 1] = {};
            std::memcpy(text, inst.raw.at(static_cast<size_t>(n[0])), inst_name_len);
            int32_t index = -1;
            inst_split_index(text, &index);
            std::memcpy(inst.raw.at(static_cast<size_t>(n[0])), text, inst_name_len);
            inst.raw.set_i(static_cast<size_t>(n[1]), index);
        }
    }

    // 14. The panel background is loaded by the conversion's caller, with
    // the aircraft it belongs to.

    // 15. The cockpit spot lights.
    for (int k = 0; k < 3; ++k) {
        std::string& v = s.props["cockpit/lights/spotlight_ref_" + std::to_string(k)];
        s.spot_names[k] = v.substr(0, v.find('\0'));
    }

    // 16. Fuel tanks of the old two-and-a-half tank layout.
    {
        const int32_t n = F.geti("_v9_num_tanks");
        bool old_full = false, new_full = false;
        for (int i = 0; i < n && i < 3; ++i) old_full = old_full || F.get("_v9_tank_rat", i) > 0;
        for (int i = 0; i < 9; ++i) new_full = new_full || F.get("_tank_rat", i) > 0;
        if (old_full && !new_full)
            for (int k = 0; k < 3 && k < n; ++k) {
                F.set("_tank_rat", F.get("_v9_tank_rat", k), k);
                for (int c = 0; c < 3; ++c) F.set("_tank_xyz", F.get("_v9_tank_xyz", 3 * k + c), 3 * k + c);
            }
    }

    // 17. Trim, steering and starter of versions below 1000.
    if (version < 1000) {
        F.set("_cyclic_dn_trim_rat", F.get("_elev_dn_trim"));
        F.set("_cyclic_up_trim_rat", F.get("_elev_up_trim"));
        F.set("_cyclic_lf_trim_rat", F.get("_ailn_dn_trim"));
        F.set("_cyclic_rt_trim_rat", F.get("_ailn_up_trim"));
        auto scale = [&](const char* trim, const char* by) {
            F.set(trim, static_cast<float>(static_cast<double>(F.get(trim)) * static_cast<double>(F.get(by))));
        };
        scale("_elev_dn_trim", "_elev1_dn");
        scale("_elev_up_trim", "_elev1_up");
        scale("_ailn_dn_trim", "_ailn1_dn");
        scale("_ailn_up_trim", "_ailn1_up");
        scale("_rudd_lf_trim", "_rudd1_lf");
        scale("_rudd_rt_trim", "_rudd1_rt");

        // The left horizontal stabiliser (part 16) trims with its elements.
        const acf_v9_bytes& stab = s.wings[16];
        const int32_t els = stab.i(172);
        bool trims = false;
        for (int e = 0; e < els && e < 10; ++e) trims = trims || stab.i(static_cast<size_t>(412 + 6 * 40 + 4 * e)) != 0;
        if (els >= 1 && trims) {
            F.set("_stab_trim_dn", F.get("_v9_stab_trim_dn"));
            F.set("_stab_trim_up", F.get("_v9_stab_trim_up"));
            F.set("_elev_dn_trim", 0);
            F.set("_elev_up_trim", 0);
        }

        const float lo = F.get("_v9_steer_deg_lo"), hi = F.get("_v9_steer_deg_hi");
        for (int g = 0; g < 10; ++g) {
            const bool steers = s.gear[static_cast<size_t>(g)].i(4) != 0;
            F.set("gear._steerdeg_lospeed", steers ? lo : 0.0f, g);
            F.set("gear._steerdeg_hispeed", steers ? hi : 0.0f, g);
            F.seti("gear._gear_castors", steers && lo < 0.01f ? 1 : 0, g);
            F.seti("gear._gear_brakes", steers ? 0 : 1, g);
        }
        F.seti("_starter_engages_fuel", 1);
        F.seti("_starter_engages_ignition", 1);
        F.seti("_starter_engages_igniter_arm", 1);
        F.seti("_starter_engages_igniter_on", 0);
        if (F.get("_rrpm_trim_time") < 0.01f) F.set("_rrpm_trim_time", 5.0f);
    }

    // 18. Side multipliers of the wings.
    if (version <= 1000) {
        for (int w = 0; w < 56; ++w) {
            acf_v9_bytes& rec = s.wings[static_cast<size_t>(w)];
            float side;
            if (w == 8 || w == 10 || w == 12 || w == 14 || w == 16)
                side = -1.0f;
            else if (w < 20)
                side = 1.0f;
            else
                side = rec.i(0) != 0 ? -1.0f : 1.0f;
            rec.set_f(8, side);
        }
    }

    // 19. Buses.
    {
        int32_t buses = F.geti("_num_buses");
        if (buses == 0 || version < 940 || buses >= 7) {
            buses = std::clamp<int32_t>(std::min(F.geti("_num_batteries"), F.geti("_num_generators")), 1, 6);
            F.seti("_num_buses", buses);
        }
        for (int i = 0; i < 8; ++i) {
            F.seti("_bus_bat_is_on", std::min(i, F.geti("_num_buses") - 1), i);
            F.seti("_bus_gen_is_on", std::min(i, F.geti("_num_buses") - 1), i);
        }
    }

    // 20. The old single drag chute.
    if (F.get("_v9_chute_s") > 0) {
        for (const char* n : {"_chute_x", "_chute_y", "_chute_z", "_chute_s", "_chute_psi", "_chute_the"})
            for (int i = 0; i < 3; ++i) F.set(n, 0.0f, i);
        F.set("_chute_s", F.get("_v9_chute_s"));
        F.set("_chute_y", F.get("_v9_chute_y"));
        F.set("_chute_z", F.get("_v9_chute_z"));
        F.set("_v9_chute_s", 0);
        F.set("_v9_chute_y", 0);
        F.set("_v9_chute_z", 0);
    }

    // 21. Trim times and inverters of versions below 941.
    if (version < 941) {
        // The old files held trim rates.  A rate of 0 (or one so small that
        // its time passes a float) has no finite time: the trim takes the
        // longest time its field shows (three cells with one decimal,
        // 99.9 s), so that the converted aircraft opens with the number its
        // field shows, and the log says so.
        for (const char* n : {"_rudd_trim_time", "_ailn_trim_time", "_elev_trim_time"}) {
            const float rate = F.get(n);
            float time = 20.0f / rate;
            if (std::isfinite(rate) && !std::isfinite(time)) {
                time = 99.9f;
                log_stream << "WARNING: the old aircraft's " << n << ", a trim rate of 0 or nearly, gives no "
                           << "finite time; it was converted to 99.9 seconds.\n";
            }
            F.set(n, time);
        }
        for (const char* n : {"_inverter_for_radar", "_inverter_for_otto", "_inverter_for_elec_gyros", "_inverter_for_ind_trq"})
            F.seti(n, 0);
    }

    // 22. Emergency throttle at least the normal maximum.
    if (F.get("_throt_max_fwd_emr") < F.get("_throt_max_fwd_nrm")) F.set("_throt_max_fwd_emr", F.get("_throt_max_fwd_nrm"));

    // 23. Battery, generator and inverter counts from the instruments.
    {
        int batteries = 0, generators = 0, inverters = 0;
        for (const acf_v9_inst& inst : s.instruments) {
            const int32_t t = inst.raw.i(v9i_type);
            if (t == -1) continue;
            if (t == 25) ++batteries;
            if (t == 71) ++generators;
            if (t == 27) ++inverters;
        }
        batteries = std::min(batteries, 8);
        generators = std::min(generators, 8);
        inverters = std::min(inverters, 2);
        if (F.geti("_v9_sys_counts_set") == 0) {
            F.seti("_v9_sys_counts_set", 1);
            if (F.geti("_num_batteries") == 0 && batteries) F.seti("_num_batteries", batteries);
            if (F.geti("_num_generators") == 0 && generators) F.seti("_num_generators", generators);
            if (F.geti("_num_inverters") == 0 && inverters) F.seti("_num_inverters", inverters);
            if (F.geti("_num_batteries") == 0) F.seti("_num_batteries", F.geti("_num_engn"));
            if (F.geti("_num_generators") == 0) F.seti("_num_generators", F.geti("_num_engn"));
            if (F.geti("_num_inverters") == 0) F.seti("_num_inverters", 2);
        }
    }

    // 24. Tank angles of versions below 920.
    if (version < 920)
        for (int i = 0; i < 9; ++i) F.set("_tank_psi", 10.0f, i);

    // 25. Instrument bus sets of versions below 940.
    if (version < 940) {
        for (acf_v9_inst& inst : s.instruments) {
            int32_t b = inst.raw.i(v9i_bus);
            if (is_generic(inst.raw.i(v9i_type))) {
                static const int32_t map[7] = {0, 0x4000000F, 0x40000001, 0x40000002, 0xF, 1, 2};
                if (b >= 0 && b <= 6) b = map[b];
            } else {
                b = (inst.raw.u8(v9i_side) & 2) ? 2 : 1;
            }
            inst.raw.set_i(v9i_bus, b);
        }
        F.seti("_load_alt_presel_on_alt_hit", 1);
    }

    // 26. Gauge ranges of files that had none.
    {
        static const char* const greens[] = {
            "_green_lo_N1",      "_green_hi_N1",      "_green_lo_N2",      "_green_hi_N2",      "_green_lo_MP",
            "_green_hi_MP",      "_green_lo_FF",      "_green_hi_FF",      "_green_lo_ITT",     "_green_hi_ITT",
            "_green_lo_EGT",     "_green_hi_EGT",     "_green_lo_CHT",     "_green_hi_CHT",     "_green_lo_oilT",
            "_green_hi_oilT",    "_green_lo_oilP",    "_green_hi_oilP",    "_green_lo_fuelP",   "_green_hi_fuelP",
            "_green_lo_gen_amp", "_green_hi_gen_amp", "_green_lo_bat_amp", "_green_hi_bat_amp", "_green_lo_bat_volt",
            "_green_hi_bat_volt", "_green_lo_vac",    "_green_hi_vac"};
        bool all_zero = true;
        for (const char* g : greens) all_zero = all_zero && F.get(g) == 0;
        if (all_zero) {
            auto times = [&](const char* base, double k) {
                return static_cast<float>(static_cast<double>(F.get(base)) * k);
            };
            struct gauge {
                const char* suffix;
                float lo, hi, red;
            };
            const gauge gauges[] = {
                {"MP", times("_max_MP_limit", 0.5), F.get("_max_MP_limit"), F.get("_max_MP_limit")},
                {"ITT", times("_max_ITT", 0.4), times("_max_ITT", 0.8), F.get("_max_ITT")},
                {"EGT", 0, 0, F.get("_max_EGT")},
                {"CHT", times("_max_CHT", 0.4), times("_max_CHT", 0.8), F.get("_max_CHT")},
                {"oilT", times("_max_oilT", 0.4), F.get("_max_oilT"), F.get("_max_oilT")},
                {"oilP", times("_nom_oilP", 0.4), times("_nom_oilP", 0.8), F.get("_nom_oilP")},
                {"fuelP", times("_nom_fuelP", 0.4), times("_nom_fuelP", 0.8), F.get("_nom_fuelP")},
                {"gen_amp", 0, 0, F.get("_max_gen_amp0")},
                {"bat_amp", 0, 0, F.get("_max_bat_amp")},
                {"bat_volt", times("_nom_bat_volt", 0.8), F.get("_nom_bat_volt"), F.get("_nom_bat_volt")},
                {"vac", times("_max_vac", 0.4), times("_max_vac", 0.6), F.get("_max_vac")},
                {"FF", 0.15f, 0.75f, 1.0f},
            };
            for (const gauge& g : gauges) {
                const std::string s1 = g.suffix;
                F.set(("_green_lo_" + s1).c_str(), g.lo);
                F.set(("_green_hi_" + s1).c_str(), g.hi);
                F.set(("_red_hi_" + s1).c_str(), g.red);
            }
            F.set("_red_hi_N1", 100.0f);
            F.set("_red_hi_N2", 100.0f);
        }
    }

    // 27. Arc colours.
    {
        bool all_zero = true;
        for (const char* n : {"_rgb_green_arc", "_rgb_yellow_arc", "_rgb_red_arc"})
            for (int i = 0; i < 3; ++i) all_zero = all_zero && F.get(n, i) == 0;
        if (all_zero) {
            const float rgb[3][3] = {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
            const char* names[3] = {"_rgb_green_arc", "_rgb_yellow_arc", "_rgb_red_arc"};
            for (int a = 0; a < 3; ++a)
                for (int i = 0; i < 3; ++i) F.set(names[a], rgb[a][i], i);
        }
    }

    // 28. Generator volts copied from the battery's when the file has none.
    if (F.get("_nom_gen_volt") < 2 && F.get("_red_lo_gen_volt") == 0 && F.get("_green_lo_gen_volt") == 0 &&
        F.get("_green_hi_gen_volt") == 0 && F.get("_red_hi_gen_volt") == 0 && F.geti("_yel_lo_gen_volt") == 0 &&
        F.geti("_yel_hi_gen_volt") == 0) {
        F.set("_nom_gen_volt", F.get("_nom_bat_volt"));
        for (const char* n : {"_red_lo_", "_green_lo_", "_green_hi_", "_red_hi_"})
            F.set((std::string(n) + "gen_volt").c_str(), F.get((std::string(n) + "bat_volt").c_str()));
        for (const char* n : {"_yel_lo_", "_yel_hi_"})
            F.seti((std::string(n) + "gen_volt").c_str(), F.geti((std::string(n) + "bat_volt").c_str()));
    }
    return 1;
}
