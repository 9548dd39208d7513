#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "acf/acf_describe.h"
#include "acf/acf_struct.h"
#include "acf/fail.h"
#include "acf/flt_struct.h"
#include "acf/prop_set.h"
#include "support/test_support.h"

namespace {

using props = std::map<std::string, std::string>;

// One line of the property list in tests/acf/data: where the property sits
// (acf/, no prefix, or below the elements of a record list), its kind and
// its name.
struct prop_entry {
    std::string scope, kind, name;
};

std::vector<prop_entry> load_property_list()
{
    std::vector<prop_entry> list;
    std::ifstream in(std::string(FRAMBECK_TEST_DATA) + "/acf_properties.txt");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        prop_entry e;
        words >> e.scope >> e.kind >> e.name;
        list.push_back(e);
    }
    return list;
}

// The extents of a kind such as "float[20][18][3]", and its base word.
std::string kind_base(const std::string& kind, std::vector<int>& extents)
{
    extents.clear();
    size_t b = kind.find('[');
    for (size_t at = b; at != std::string::npos; at = kind.find('[', at + 1))
        extents.push_back(std::atoi(kind.c_str() + at + 1));
    return kind.substr(0, b);
}

std::string float_text(float f) { return prop_set_float_text(f); }

// Makes a distinct canonical value of each kind.
struct value_maker {
    int n = 0;
    std::string of(const std::string& base)
    {
        ++n;
        if (base == "int") return std::to_string(n);
        if (base == "byte") return std::to_string(n % 255 + 1);
        if (base == "float") return float_text(n % 2 ? n + 0.25f : float(n));
        return "t" + std::to_string(n);  // texts
    }
};

// Fields whose values must stay in a range for the record to hold them.
const std::map<std::string, std::string> fixed_values = {
    {"_num_engn", "8"}, {"_num_prop", "8"}, {"_els", "10"}, {"_s_dim", "20"}, {"_r_dim", "18"},
    {"_v10_att_part", "3"}, {"_panel_inst_3d", "1"},
};

const std::map<std::string, std::string> enum_values = {
    {"_type", "TRB_FIX"}, {"_gear_attach_mode", "wheel_v9"}, {"_lite_type", "beacon_strobe"}};

// Adds the keys (and values) of one property below prefix.
void add_keys(const prop_entry& e, const std::string& prefix, value_maker& v, props& out)
{
    std::vector<int> ext;
    std::string base = kind_base(e.kind, ext);
    const std::string key = prefix + e.name;
    if (base == "enum") {
        out[key] = enum_values.at(e.name);
    } else if (base == "named_byte" || base == "named_float") {
        std::string b = base == "named_byte" ? "byte" : "float";
        std::vector<std::string> values(fail_count);
        for (int i = 0; i < fail_count; ++i)
            if (fail_is_elec_item(i)) out[key + "/" + fail_key_table[i]] = values[i] = v.of(b);
        for (const fail_old_id* a = fail_old_id_table; a->old_id; ++a)
            for (int i = 0; i < fail_count; ++i)
                if (std::strcmp(fail_key_table[i], a->key) == 0) {
                    if (fail_is_elec_item(i)) out[key + "/" + a->old_id] = values[i];
                    break;
                }
    } else if (base == "chars" || ext.empty()) {
        auto f = fixed_values.find(e.name);
        out[key] = f != fixed_values.end() ? f->second : v.of(base);
    } else if (ext.size() == 1) {
        out[key + "/count"] = std::to_string(ext[0]);
        for (int i = 0; i < ext[0]; ++i) out[key + "/" + std::to_string(i)] = v.of(base);
    } else {
        static const char* const count_names[3] = {"/i_count", "/j_count", "/k_count"};
        for (size_t d = 0; d < ext.size(); ++d) out[key + count_names[d]] = std::to_string(ext[d]);
        int k = ext.size() == 3 ? ext[2] : 1;
        for (int a = 0; a < ext[0]; ++a)
            for (int b = 0; b < ext[1]; ++b)
                for (int c = 0; c < k; ++c) {
                    std::string idx = std::to_string(a) + "," + std::to_string(b);
                    if (ext.size() == 3) idx += "," + std::to_string(c);
                    out[key + "/" + idx] = v.of(base);
                }
    }
}

// The lengths of the record lists after a reset, plus a few attached
// objects and lights.
const std::map<std::string, int> list_lengths = {
    {"_cgpt", 20}, {"_engn", 8}, {"_prop", 8}, {"_wing", 56}, {"_part", 95}, {"_gear", 10},
    {"_door", 20}, {"_sbrk", 4}, {"_slid", 24}, {"_wpna", 24}, {"_obja", 3}, {"_lite", 2}};

// Every key of an aircraft whose every field holds a value and every list
// element passes the write filters, with distinct values.
props full_aircraft_properties()
{
    props out;
    value_maker v;
    std::vector<prop_entry> list = load_property_list();
    for (const auto& e : list) {
        if (e.scope == "acf") add_keys(e, "acf/", v, out);
        if (e.scope == "top") add_keys(e, "", v, out);
        if (e.scope == "_lite_equip") add_keys(e, "_lite_equip/", v, out);
    }
    for (const auto& l : list_lengths) {
        out[l.first + "/count"] = std::to_string(l.second);
        for (int i = 0; i < l.second; ++i)
            for (const auto& e : list)
                if (e.scope == l.first) add_keys(e, l.first + "/" + std::to_string(i) + "/", v, out);
    }
    return out;
}

class AcfDescribe : public ::testing::Test {
protected:
    void SetUp() override { fresh_aircraft_slots(); }

    acf_struct& acf() { return acf_slots[0]; }

    props write(acf_struct& a)
    {
        prop_set s(prop_set_write);
        acf_describe(a, s);
        EXPECT_EQ(s.prefix, "");
        return s.entries;
    }

    void read(acf_struct& a, const props& p, int version = 1004)
    {
        a.version = version;
        prop_set s(prop_set_read);
        s.entries = p;
        acf_describe(a, s);
        EXPECT_EQ(s.prefix, "");
    }

    // The written keys that begin with prefix.
    static props below(const props& p, const std::string& prefix)
    {
        props r;
        for (const auto& e : p)
            if (e.first.compare(0, prefix.size(), prefix) == 0) r.insert(e);
        return r;
    }
};

}  // namespace

// Every property of the list, read with a distinct value, comes back under
// the same key with the same text, and nothing else is written.
TEST_F(AcfDescribe, EveryPropertyReadsAndWritesUnderItsKey)
{
    acf()._num_engn = 8;  // the electrical items of all engines count
    props in = full_aircraft_properties();
    read(acf(), in);
    props out = write(acf());

    EXPECT_EQ(out.size(), in.size());
    int shown = 0;
    for (const auto& e : in) {
        auto it = out.find(e.first);
        if (it == out.end()) {
            if (shown++ < 20) ADD_FAILURE() << "not written: " << e.first;
        } else if (it->second != e.second && shown++ < 20) {
            ADD_FAILURE() << e.first << " wrote " << it->second << ", read " << e.second;
        }
    }
    for (const auto& e : out)
        if (!in.count(e.first) && shown++ < 20) ADD_FAILURE() << "extra key: " << e.first;
}

// A new aircraft writes every property under acf/ (its empty texts aside)
// and nothing else there; its lists keep their lengths.
TEST_F(AcfDescribe, NewAircraftWritesEveryAircraftWideProperty)
{
    props expected;
    value_maker v;
    for (const auto& e : load_property_list())
        if (e.scope == "acf") add_keys(e, "acf/", v, expected);
    props out = write(acf());
    props written;  // what reaches the file: values that are not empty
    for (const auto& e : below(out, "acf/"))
        if (!e.second.empty()) written.insert(e);

    std::set<std::string> text_keys;  // texts that are empty in a new aircraft
    for (const auto& e : load_property_list()) {
        std::vector<int> ext;
        std::string base = kind_base(e.kind, ext);
        if (e.scope == "acf" && (base == "chars" || base == "string")) text_keys.insert("acf/" + e.name);
    }
    for (const auto& e : expected) {
        std::string field = e.first.substr(0, e.first.find('/', 4));
        bool is_text = text_keys.count(field) && e.first.find("/count") == std::string::npos;
        EXPECT_EQ(written.count(e.first), is_text ? 0u : 1u) << e.first;
    }
    for (const auto& e : written) EXPECT_EQ(expected.count(e.first), 1u) << "extra key " << e.first;
    EXPECT_EQ(written.count("acf/_cockpit_obj_lit") + written.count("acf/_starter_rat") +
                  written.count("acf/_att_obj_flags/count"),
              0u);

    for (const auto& l : list_lengths)
        if (l.first != "_obja" && l.first != "_lite") {
            EXPECT_EQ(out[l.first + "/count"], std::to_string(l.second));
        }
    EXPECT_EQ(out["_obja/count"], "0");
    EXPECT_EQ(out["_lite/count"], "0");
    EXPECT_EQ(out["_panel_inst_3d"], "0");
    EXPECT_EQ(out["_lite_equip/_land_lite_off_on_retract_EQ"], "0");
}

// The write filters: elements that are not in use write nothing below
// their index, while the list's count stays its full length.
TEST_F(AcfDescribe, WriteFiltersOfTheLists)
{
    acf_struct& a = acf();
    a._num_engn = 2;
    a._num_prop = 1;
    a._gear[0]._gear_type = 2;
    a._door[5]._type = 1;
    a._part[56]._part_specs_eq = 1;  // the fuselage
    a._part[12]._part_specs_eq = 1;  // a wing: its part and its wing record
    a._part[88]._part_specs_eq = 1;  // a gear fairing by its exists byte
    a._wpna[7]._v10_att_file_stl = "gun.wpn";
    a._obja.resize(2);
    a._obja[1]._v10_att_file_stl = "lamp.obj";
    props out = write(a);

    auto indices = [&](const std::string& list) {
        std::set<int> r;
        for (const auto& e : below(out, list + "/"))
            if (e.first != list + "/count") r.insert(std::atoi(e.first.c_str() + list.size() + 1));
        return r;
    };
    EXPECT_EQ(out["_engn/count"], "8");
    EXPECT_EQ(indices("_engn"), (std::set<int>{0, 1}));
    EXPECT_EQ(indices("_prop"), (std::set<int>{0, 1}));
    EXPECT_EQ(indices("_wing"), (std::set<int>{0, 1, 12}));
    EXPECT_EQ(indices("_part"), (std::set<int>{0, 1, 12, 56, 85, 88}));
    EXPECT_EQ(indices("_wpna"), (std::set<int>{7}));
    EXPECT_EQ(out["_wpna/count"], "24");
    EXPECT_EQ(indices("_obja"), (std::set<int>{1}));
    EXPECT_EQ(out["_obja/count"], "2");
    EXPECT_EQ(indices("_gear").size(), 10u);

    // A gear leg or door of type 0 is its type alone.
    EXPECT_EQ(below(out, "_gear/3/"), (props{{"_gear/3/_gear_type", "0"}}));
    EXPECT_EQ(below(out, "_door/4/"), (props{{"_door/4/_type", "0"}}));
    EXPECT_EQ(below(out, "_gear/0/").size(), 35u);
    EXPECT_EQ(below(out, "_door/5/").size(), 1u + 1 + 4 + 2 * (3 + 48) + 12);
    EXPECT_EQ(out["_engn/0/_type"], "RCP_CRB");
}

// The lines of a written section are unique and in byte order.
TEST_F(AcfDescribe, WrittenLinesAreInByteOrder)
{
    std::strcpy(acf()._author, "A. Writer");
    acf()._Vne_kts = 3;
    prop_set s(prop_set_write);
    acf_describe(acf(), s);
    std::ostringstream text;
    prop_set_write_lines(s, text);

    std::istringstream lines(text.str());
    std::string line, last;
    size_t count = 0, vne = 0, author = 0;
    while (std::getline(lines, line)) {
        ASSERT_EQ(line.compare(0, 2, "P "), 0) << line;
        std::string key = line.substr(2, line.find(' ', 2) - 2);
        EXPECT_LT(last, key);
        if (key == "acf/_Vne_kts") vne = count;
        if (key == "acf/_author") author = count;
        last = key;
        ++count;
    }
    size_t with_value = 0;
    for (const auto& e : s.entries) with_value += e.second.empty() ? 0 : 1;
    EXPECT_EQ(count, with_value);
    EXPECT_LT(vne, author);
    EXPECT_NE(text.str().find("P acf/_Vne_kts 3.0\n"), std::string::npos);
    EXPECT_NE(text.str().find("P acf/_author A. Writer\n"), std::string::npos);
    EXPECT_LT(text.str().find("P _cgpt/10/"), text.str().find("P _cgpt/2/"));
}

// Keys that older files lack are made from what they hold instead.
TEST_F(AcfDescribe, FallbacksOfOlderKeys)
{
    struct {
        props file;
        int flags;
    } cockpit[] = {
        {{{"acf/_cockpit_obj_flags", "5"}, {"acf/_cockpit_obj_lit", "2"}}, 5},
        {{{"acf/_cockpit_obj_lit", "1"}}, 1 | 0x8},
        {{{"acf/_cockpit_obj_lit", "4"}}, 4 | 0x8 | 0x10},
        {{}, 0x8 | 0x10},
    };
    for (const auto& c : cockpit) {
        acf().acf_reset_new(0);
        read(acf(), c.file);
        EXPECT_EQ(acf()._cockpit_obj_flags, c.flags);
    }

    acf().acf_reset_new(0);
    read(acf(), {{"acf/_min_n1", "27.0"}});
    EXPECT_NEAR(acf()._min_n2, 64.63f, 0.01f);
    read(acf(), {{"acf/_min_n1", "-27.0"}});
    EXPECT_NEAR(acf()._min_n2, -64.63f, 0.01f);
    read(acf(), {{"acf/_min_n1", "27.0"}, {"acf/_min_n2", "50.0"}});
    EXPECT_EQ(acf()._min_n2, 50.0f);

    struct {
        const char* type;
        float loss;
        float torque;
    } starter[] = {
        {"JET_LOB", 0, 1.0f}, {"RCP_INJ", 0.5f, 1.5f}, {"TRB_FIX", 0.4f, 1.0f},
        {"TRB_FRE", 0, 0.1f}, {"ELE", 0, 0.0f},        {"TIP", 0, 2.0f},
    };
    for (const auto& c : starter) {
        acf().acf_reset_new(0);
        read(acf(), {{"acf/_starter_rat", "2.0"},
                     {"acf/_starter_max_rpm_rat", "0.5"},
                     {"acf/_trans_loss", float_text(c.loss)},
                     {"_engn/0/_type", c.type}});
        EXPECT_NEAR(acf()._starter_torque_rat, c.torque, 1e-6f) << c.type;
        EXPECT_EQ(acf()._starter_max_rpm_rat, 1.0f) << c.type;
    }
    acf().acf_reset_new(0);
    read(acf(), {{"acf/_starter_rat", "2.0"}, {"acf/_starter_torque_rat", "0.3"}, {"acf/_starter_max_rpm_rat", "0.5"}});
    EXPECT_EQ(acf()._starter_torque_rat, 0.3f);
    EXPECT_EQ(acf()._starter_max_rpm_rat, 0.5f);
}

// Files before 1004 keep the attached objects' flags in one array, and
// their objects without a path are dropped.
TEST_F(AcfDescribe, OldAttachedObjectFlags)
{
    props file = {{"_obja/count", "3"},
                  {"_obja/0/_v10_att_file_stl", "a.obj"},
                  {"_obja/2/_v10_att_file_stl", "c.obj"},
                  {"_obja/2/_obj_flags", "64"},
                  {"acf/_att_obj_flags/0", "1"},
                  {"acf/_att_obj_flags/2", "4"}};
    read(acf(), file, 1002);
    ASSERT_EQ(acf()._obja.size(), 2u);
    EXPECT_EQ(acf()._obja[0]._v10_att_file_stl, "a.obj");
    EXPECT_EQ(acf()._obja[0]._obj_flags, 25);
    EXPECT_EQ(acf()._obja[1]._v10_att_file_stl, "c.obj");
    EXPECT_EQ(acf()._obja[1]._obj_flags, 4 | 0x18);

    acf().acf_reset_new(0);
    read(acf(), file, 1004);  // the current version reads the flags where they are
    ASSERT_EQ(acf()._obja.size(), 3u);
    EXPECT_EQ(acf()._obja[2]._obj_flags, 64);
    EXPECT_EQ(acf()._obja[0]._obj_flags, 0);
}

TEST_F(AcfDescribe, EnumerationsByWord)
{
    struct {
        const char* word;
        int type;
    } cases[] = {{"TRB_FIX", 8}, {"RCP_CRB", 0}, {"trb_fix", 5}, {"TRB_FIX ", 5}, {"", 5}, {"9", 5}};
    for (const auto& c : cases) {
        acf().acf_reset_new(0);
        acf()._engn[1]._type = 5;
        read(acf(), {{"_engn/1/_type", c.word}});
        EXPECT_EQ(acf()._engn[1]._type, c.type) << c.word;
    }
    read(acf(), {{"_lite/count", "1"}, {"_lite/0/_lite_type", "nav_tail"}, {"_lite/0/_gear_attach_mode", "strut_v9"}});
    ASSERT_EQ(acf()._lite.size(), 1u);
    EXPECT_EQ(acf()._lite[0]._lite_type, 6);
    EXPECT_EQ(acf()._lite[0].attach._gear_attach_mode, 1);

    // A kind outside the table has no word to write.
    acf()._num_engn = 1;
    acf()._engn[0]._type = 12;
    EXPECT_EQ(write(acf()).count("_engn/0/_type"), 0u);
}

// Array counts: missing ones bind the full extents, smaller ones leave the
// elements beyond them, larger ones are cut to the extent.
TEST_F(AcfDescribe, ArrayCountsWhenReading)
{
    acf_part& p = acf()._part[56];
    p._geo_xyz[19][17][2] = 7;
    p._geo_xyz[1][0][0] = 7;
    p._st[0][5][1] = 7;
    acf()._tank_xyz[8][2] = 7;
    acf()._wiper_ang1[3] = 7;
    read(acf(), {{"_part/56/_geo_xyz/19,17,2", "1.0"},
                 {"_part/56/_st/i_count", "1"},
                 {"_part/56/_st/j_count", "500"},
                 {"_part/56/_st/0,5,1", "2.0"},
                 {"_part/56/_nrm_xyz/k_count", "0"},
                 {"_part/56/_nrm_xyz/0,0,0", "3.0"},
                 {"acf/_tank_xyz/i_count", "8"},
                 {"acf/_tank_xyz/8,2", "4.0"},
                 {"acf/_wiper_ang1/count", "99"},
                 {"acf/_wiper_ang1/3", "5.0"},
                 {"acf/_wiper_ang1/4", "6.0"},
                 {"acf/_ann_triggers_caution/count", "-1"},
                 {"acf/_ann_triggers_caution/0", "1"}});
    EXPECT_EQ(p._geo_xyz[19][17][2], 1.0f);
    EXPECT_EQ(p._geo_xyz[1][0][0], 7.0f);  // missing element keys leave values
    EXPECT_EQ(p._st[0][5][1], 2.0f);
    EXPECT_EQ(p._nrm_xyz[0][0][0], 0.0f);
    EXPECT_EQ(acf()._tank_xyz[8][2], 7.0f);
    EXPECT_EQ(acf()._wiper_ang1[3], 5.0f);
    EXPECT_EQ(acf()._ann_triggers_caution[0], 0);
}

// Counts and indices from a file never reach beyond the record's lists.
TEST_F(AcfDescribe, StoredCountsAndIndicesAreBounded)
{
    read(acf(), {{"_engn/count", "2"},
                 {"_part/count", "500"},
                 {"_part/94/_s_dim", "99"},
                 {"_part/94/_r_dim", "-4"},
                 {"_wing/3/_els", "11"},
                 {"_gear/count", "0"},
                 {"_lite/count", "-5"},
                 {"_obja/count", "20000"},
                 {"_obja/0/_v10_att_part", "300"},
                 {"_wpna/1/_v10_att_part", "-7"},
                 {"acf/_num_engn", "9"},
                 {"acf/_num_prop", "-1"},
                 {"_panel_inst_3d", "50"}});
    EXPECT_EQ(acf()._engn.size(), 8u);
    EXPECT_EQ(acf()._part.size(), 95u);
    EXPECT_EQ(acf()._gear.size(), 10u);
    EXPECT_EQ(acf()._lite.size(), 0u);
    EXPECT_EQ(acf()._obja.size(), size_t(acf_max_open_list));
    EXPECT_EQ(acf()._part[94]._s_dim, 20);
    EXPECT_EQ(acf()._part[94]._r_dim, 0);
    EXPECT_EQ(acf()._wing[3]._els, 10);
    EXPECT_EQ(acf()._obja[0]._v10_att_part, 94);
    EXPECT_EQ(acf()._wpna[1]._v10_att_part, -1);
    EXPECT_EQ(acf()._num_engn, 8);
    EXPECT_EQ(acf()._num_prop, 0);
    EXPECT_EQ(acf()._panel_inst_3d, 1);  // the one instrument of a new aircraft

    // A text longer than its buffer keeps what fits.
    read(acf(), {{"acf/_tailnum", std::string(60, 'N')}});
    EXPECT_EQ(std::string(acf()._tailnum), std::string(39, 'N'));

    acf().acf_reset_new(0);
    read(acf(), {{"_panel_inst_3d", "-3"}, {"_obja/count", "2"}, {"_obja/1/_v10_att_file_stl", "b.obj"}});
    EXPECT_EQ(acf()._panel_inst_3d, 0);
    ASSERT_EQ(acf()._obja.size(), 2u);
    EXPECT_EQ(acf()._obja[1]._v10_att_file_stl, "b.obj");
}

// The electrical items travel under their old numeric id and their key;
// the key, bound last, wins when the two differ.
TEST_F(AcfDescribe, FailureIndexedArrays)
{
    int item = -1;
    const fail_old_id* alias = nullptr;
    for (const fail_old_id* a = fail_old_id_table; a->old_id && !alias; ++a)
        for (int i = 0; i < fail_count; ++i)
            if (std::strcmp(fail_key_table[i], a->key) == 0 && fail_is_elec_item(i)) {
                item = i;
                alias = a;
                break;
            }
    ASSERT_NE(alias, nullptr);
    const std::string by_key = std::string("acf/_esys_amperage/") + fail_key_table[item];
    const std::string by_id = std::string("acf/_esys_amperage/") + alias->old_id;

    acf()._esys_amperage[item] = 2.5f;
    acf()._esys_amperage[0] = 9;  // not an electrical item: not stored
    props out = write(acf());
    EXPECT_EQ(out[by_key], "2.500000000");
    EXPECT_EQ(out[by_id], "2.500000000");
    EXPECT_FALSE(fail_is_elec_item(0));
    EXPECT_EQ(out.count(std::string("acf/_esys_amperage/") + fail_key_table[0]), 0u);

    acf().acf_reset_new(0);
    read(acf(), {{by_id, "1.0"}});
    EXPECT_EQ(acf()._esys_amperage[item], 1.0f);
    read(acf(), {{by_id, "1.0"}, {by_key, "3.0"}});
    EXPECT_EQ(acf()._esys_amperage[item], 3.0f);
}
