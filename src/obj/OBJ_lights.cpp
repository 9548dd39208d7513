// The lights table: reading "lights.txt" and looking lights up by name.
#include "obj/obj_lights.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "base/alert.h"
#include "base/file_ops.h"
#include "base/log.h"
#include "base/sys_services.h"
#include "base/xmap.h"
#include "obj/light_shader.h"
#include "ogl/TEX_obj.h"
#include "ogl/tman.h"

// Reads the text table of light definitions into the shared light_table and answers lookups by
// name with ready-made light records. load_lights_txt empties the table, then hands each light
// line to a lights_reader, which fills a record's words and marks in slots the words that await a
// parameter. Lines depend on those above them: divisions must come before the pictures checked
// against them, textures before the software billboards that copy them, and a parameter
// declaration before the lights that use its names. The find functions copy records out,
// find_param_light putting the caller's values into the marked words.
light_table_t light_table;

// Packs three values into one float: the whole part is the rounded depth, the fraction is the
// phase wrapped into 0 to 1, and a minus sign means day is below 0.5. Phase 1.25, depth 3 and day
// 0 give -3.25. find_param_light unpacks the word, so the two must change together.
float light_flash_pack(float phase, float depth, float day)
{
    float word = std::floor(depth + 0.5f) + (phase - std::floor(phase));
    // Zero could not carry the sign, since -0 is not below 0 and light_is_night_only tests for
    // that.
    if (word == 0.0f) word = 0.5f;
    if (day < 0.5f) word = -word;
    return word;
}

// The picture's first cell, counted along the atlas rows, plus size times 1024: size 2, column 3,
// row 1 in 16 columns gives 32 + 6 + 2048 = 2086.
float light_cell_code(int size, int c, int r, float columns)
{
    float code = static_cast<float>(size * r) * columns + static_cast<float>(size * c) + static_cast<float>(size * 1024);
    return std::floor(code);
}

namespace {
// The last parameter word that two records of a kind must share to be the
// same light, or -1 when records of the kind are never the same.
int last_compared_word(int32_t kind)
{
    switch (kind) {
    case light_billboard:
    case light_spill: return 14;
    case light_ground_spill: return 9;
    case 4: return -1;
    default: return 21;
    }
}
}  // namespace

// Words 1 to 3 are compared by value, the words from 4 on by their bits, where 0 and -0 differ and
// a NaN matches an identical NaN. A change here must be made in light_rec_hash too, or equal
// records may hash apart.
bool light_rec_equal(const light_rec& a, const light_rec& b)
{
    if (a.kind != b.kind) return false;
    for (int i = 1; i <= 3; ++i)
        if (!(a.word[i] == b.word[i])) return false;
    const int last = last_compared_word(a.kind);
    if (last < 0) return false;
    for (int i = 4; i <= last; ++i) {
        uint32_t x, y;
        std::memcpy(&x, &a.word[i], 4);
        std::memcpy(&y, &b.word[i], 4);
        if (x != y) return false;
    }
    if (a.kind == light_sw_billboard || a.kind == light_custom)
        for (int i = 0; i < 4; ++i)
            if (a.tex[i] != b.tex[i]) return false;
    return true;
}

// Mixes what light_rec_equal compares, in the same form, so that equal records hash alike.
// Textures go in by address, so a hash holds for this run of the program alone.
size_t light_rec_hash(const light_rec& rec)
{
    uint64_t h = 14695981039346656037ull;
    const auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(static_cast<uint32_t>(rec.kind));
    for (int i = 1; i <= 3; ++i) {
        // The position is compared by value: 0 and -0 are the same place.
        const float v = rec.word[i] == 0.0f ? 0.0f : rec.word[i];
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        mix(bits);
    }
    const int last = last_compared_word(rec.kind);
    for (int i = 4; i <= last; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &rec.word[i], 4);
        mix(bits);
    }
    if (rec.kind == light_sw_billboard || rec.kind == light_custom)
        for (TEX_obj* t : rec.tex) mix(reinterpret_cast<uintptr_t>(t));
    return static_cast<size_t>(h ^ (h >> 32));
}

// Looks for the minus sign that the reader puts on one word. A billboard has it on its flash word,
// 12; a spill with 1 in word 9 has its flash word at 11; other spills carry the sign on word 8.
bool light_is_night_only(const light_rec& rec)
{
    if (rec.kind == light_billboard) return rec.word[12] < 0.0f;
    if (rec.kind == light_spill) return rec.word[9] == 1.0f ? rec.word[11] < 0.0f : rec.word[8] < 0.0f;
    return false;
}

// Returns -1 for an undeclared name. No parameter list has that length, so find_param_light
// refuses such a name by its count test.
int param_light_count(const std::string& name)
{
    auto it = light_table.param_lights.find(name);
    return it == light_table.param_lights.end() ? -1 : it->second;
}

static bool keep_kind(const light_rec& rec, bool include_spill)
{
    return include_spill || (rec.kind != light_spill && rec.kind != light_sw_spill);
}

// The result tells whether the name can be used, not whether out holds anything: a name made up of
// spills alone gives true and an empty list when include_spill is false.
bool find_named_light(const std::string& name, std::vector<light_rec>& out, bool include_spill)
{
    out.clear();
    if (light_table.param_lights.count(name)) {
        log_stream << "WARNING: the named light " << name << " is actually a parameterized light.\n";
        return false;
    }
    auto range = light_table.named_lights.equal_range(name);
    if (range.first == range.second) {
        log_stream << "WARNING: the named light " << name << " does not exist.\n";
        return false;
    }
    for (auto it = range.first; it != range.second; ++it)
        if (keep_kind(it->second.rec, include_spill)) out.push_back(it->second.rec);
    return true;
}

// Slot i stands for word 4 + i and holds the index of a parameter, or -1 for a word fixed in the
// file. The values go into copies, so the same name can be asked for again with others.
bool find_param_light(const std::string& name, const std::vector<float>& params, std::vector<light_rec>& out,
                      bool include_spill)
{
    out.clear();
    auto range = light_table.named_lights.equal_range(name);
    if (range.first == range.second) {
        log_stream << "WARNING: the param light " << name << " does not exist.\n";
        return false;
    }
    int n = param_light_count(name);
    if (n != static_cast<int>(params.size())) {
        log_stream << "WARNING: the param light " << name << " requires " << n << " parameters but the OBJ specifies "
                   << params.size() << " params.\n";
        return false;
    }
    for (auto it = range.first; it != range.second; ++it) {
        const light_spec& def = it->second;
        if (!keep_kind(def.rec, include_spill)) continue;
        light_rec rec = def.rec;
        for (size_t i = 0; i < def.slots.size(); ++i) {
            int k = def.slots[i];
            if (k < 0 || k >= n) continue;
            float p = params[static_cast<size_t>(k)];
            float& w = rec.word[4 + i];
            bool flash = (rec.kind == light_billboard && i == 8) ||
                         (rec.kind == light_spill && i == 7 && rec.word[9] == 1.0f);
            if (flash) {
                if (p != 0.0f) {
                    float a = std::fabs(w);
                    // The parameter is added to the phase, while depth and sign stay: -3.0 with a
                    // parameter of 0.25 becomes -3.25.
                    w = light_flash_pack(a - std::floor(a) + p, std::floor(a), w < 0.0f ? 0.0f : 1.0f);
                }
            } else {
                // The reader leaves -1 where a parameter must go in negated, as for a cone, so 0.5
                // becomes -0.5. Other parameterized words hold 0 and take the value as it is.
                w = (w == -1.0f) ? -p : p;
            }
        }
        out.push_back(rec);
    }
    return true;
}

// ---------------------------------------------------------------- reading

namespace {

// Keeps what must last from line to line: the parameter names in force and the atlas cells used so
// far. The methods read fields in the order of the line, so their calls cannot be rearranged, even
// where the words they fill are out of order.
struct lights_reader {
    text_reader& in;
    std::vector<std::string> param_names;
    std::set<std::pair<int, int>> used_cells;  // (column, row)

    explicit lights_reader(text_reader& r) : in(r) {}

    // The next field: a parameter name (its index goes into the slot, the
    // value is 0) or a number.
    float field(light_spec& def, int slot)
    {
        for (size_t k = 0; k < param_names.size(); ++k) {
            if (in.text_reader_match_word(param_names[k].c_str(), true, '\0')) {
                def.slots[static_cast<size_t>(slot)] = static_cast<int>(k);
                return 0.0f;
            }
        }
        return static_cast<float>(in.text_reader_read_float());
    }
    float number() { return static_cast<float>(in.text_reader_read_float()); }

    // Reads size, col and row; false (with a warning) when the picture
    // covers no cell or cells outside the atlas.
    bool cells(const std::string& name, int& size, int& col, int& row)
    {
        size = in.text_reader_read_int();
        col = in.text_reader_read_int();
        row = in.text_reader_read_int();
        int columns = static_cast<int>(light_table.columns);
        int rows = static_cast<int>(light_table.rows);
        // Worked out in 64 bits: the largest column, row and size a line can
        // hold must not wrap round and pass.
        const long long size_w = size, col_w = col, row_w = row;
        // Column and row count in pictures of the given size, not in single cells. In 8 columns,
        // size 2 at column 3 ends at 8 and passes; column 4 would end at 10 and is refused.
        if (size < 1 || col < 0 || row < 0 || (col_w + 1) * size_w > columns || (row_w + 1) * size_w > rows) {
            log_stream << "WARNING: light " << name << " uses atlas cells (size " << size << ", column " << col
                       << ", row " << row << ") outside its " << columns << " x " << rows
                       << " atlas; the light is left out.\n";
            return false;
        }
        for (int i = 0; i < size; ++i)
            for (int j = 0; j < size; ++j) used_cells.insert({col * size + j, row * size + i});
        return true;
    }

    // Puts this line's names in force for the light lines below, until the next declaration. Words
    // beyond the declared count are dropped: a count of 2 with A B C keeps A and B.
    void param_def()
    {
        std::string name;
        in.text_reader_token(&name);
        int n = in.text_reader_read_int();
        std::vector<std::string> names;
        for (;;) {
            in.text_reader_skip_blanks();
            if (in.text_reader_at_eol()) break;
            std::string word;
            in.text_reader_token(&word);
            names.push_back(word);
        }
        if (n < 0 || n > static_cast<int>(names.size())) {
            log_stream << "WARNING: LIGHT_PARAM_DEF " << name << " declares " << n << " parameters but names "
                       << names.size() << "; the declaration is left out.\n";
            // Otherwise the lights below would be read by the names of the declaration before.
            param_names.clear();
            return;
        }
        names.resize(static_cast<size_t>(n));
        param_names = names;
        light_table.param_lights[name] = n;
    }

    void billboard_hw(const std::string& name, bool cone, light_spec& def)
    {
        light_rec& r = def.rec;
        r.word[4] = field(def, 0);
        r.word[5] = field(def, 1);
        r.word[6] = field(def, 2);
        bool rgb_param = def.slots[0] >= 0 || def.slots[1] >= 0 || def.slots[2] >= 0;
        float a = number();
        float s = field(def, 9);
        // The minus sign marks a cone. Zero cannot carry it, so -1 is stored; a parameterized
        // field also reads as 0, and find_param_light takes the -1 as the sign to negate.
        r.word[13] = cone ? (s == 0.0f ? -1.0f : -s) : s;
        int size, col, row;
        bool ok = cells(name, size, col, row);
        r.word[14] = ok ? light_cell_code(size, col, row, light_table.columns) : 0.0f;
        for (int i = 0; i < 5; ++i) r.word[7 + i] = field(def, 3 + i);
        float phase = field(def, 8);
        float depth = number();
        float day = number();
        r.word[12] = light_flash_pack(phase, depth, day);
        // Alpha is multiplied into a fixed colour: 1, 0.5, 0 at alpha 0.5 becomes 0.5, 0.25, 0. A
        // parameter put in later would overwrite the scaled word, so a colour with a parameter is
        // left unscaled.
        if (!rgb_param) {
            for (int i = 4; i <= 6; ++i) r.word[i] *= a;
            if (r.word[4] <= 0.0f && r.word[5] <= 0.0f && r.word[6] <= 0.0f)
                log_stream << "WARNING: light " << name << " has RGB level of 0 after applying alpha.\n";
        } else if (a != 1.0f) {
            log_stream << "WARNING: light " << name
                       << " has parameterized RGB.  You must set alpha to 1.0 but you have an alpha of " << a << "\n";
        }
        // This must come last: field() writes into slots by index, so a list emptied right after
        // cells() would have no room for the parameters that follow.
        if (!ok) def.slots.clear();
    }

    // The picture is kept as fractions of the atlas, its start in words 5 and 6 and its extent in
    // 7 and 8: size 2 at column 1 of 8 gives start 0.25 and width 0.25.
    void spill_gnd(const std::string& name, bool reverse, light_spec& def)
    {
        light_rec& r = def.rec;
        r.word[4] = field(def, 0);
        int size, col, row;
        if (!cells(name, size, col, row)) {
            def.slots.clear();
            return;
        }
        r.word[5] = static_cast<float>(col * size) * light_table.columns_recip;
        r.word[6] = static_cast<float>(row * size) * light_table.rows_recip;
        r.word[7] = static_cast<float>(size) * light_table.columns_recip;
        r.word[8] = static_cast<float>(size) * light_table.rows_recip;
        r.word[9] = reverse ? 1.0f : 0.0f;
    }

    // Here the picture is kept by its two edges, not by start and extent: size 2 at column 1 of 8
    // runs from 0.25 to 0.5. Words 9 to 12 hold it, so slots 5 to 8 stay unused.
    void billboard_sw(const std::string& name, bool cone, light_spec& def)
    {
        light_rec& r = def.rec;
        for (int i = 0; i < 4; ++i) r.word[4 + i] = field(def, i);
        float s = field(def, 4);
        r.word[8] = cone ? (s == 0.0f ? -1.0f : -s) : s;
        int size, col, row;
        bool ok = cells(name, size, col, row);
        if (ok) {
            r.word[9] = static_cast<float>(col * size) * light_table.columns_recip;
            r.word[10] = static_cast<float>(row * size) * light_table.rows_recip;
            r.word[11] = r.word[9] + static_cast<float>(size) * light_table.columns_recip;
            r.word[12] = r.word[10] + static_cast<float>(size) * light_table.rows_recip;
        }
        for (int i = 0; i < 4; ++i) r.word[13 + i] = field(def, 9 + i);
        number();
        r.word[17] = 0.0f;
        // Copies the textures known so far, so a TEXTURE line further down does not reach this
        // light.
        for (int i = 0; i < 4; ++i) r.tex[i] = light_table.textures[i];
        if (!ok) def.slots.clear();
    }

    // "SPILL_HW_DIR" (day field) and "SPILL_SW" (an ignored word instead).
    void spill_dir(light_spec& def, bool software)
    {
        light_rec& r = def.rec;
        for (int i = 0; i < 5; ++i) r.word[4 + i] = field(def, i);
        for (int i = 0; i < 3; ++i) r.word[10 + i] = field(def, 6 + i);
        r.word[9] = field(def, 5);
        if (software) {
            number();
        } else if (in.text_reader_read_int() == 0) {
            // A day field of 0 becomes a minus sign on word 8, where light_is_night_only looks for
            // it; -1 again stands for a zero or a parameter.
            r.word[8] = r.word[8] == 0.0f ? -1.0f : -r.word[8];
        }
    }

    // Shares its kind with SPILL_HW_DIR. The 1 in word 9 tells the layouts apart and makes the
    // lookups treat word 11 as a flash word; slot 5, which would overwrite that mark, is left
    // unused.
    void spill_flare(light_spec& def)
    {
        light_rec& r = def.rec;
        for (int i = 0; i < 5; ++i) r.word[4 + i] = field(def, i);
        r.word[10] = field(def, 6);
        float phase = field(def, 7);
        float depth = number();
        float day = number();
        r.word[11] = light_flash_pack(phase, depth, day);
        r.word[9] = 1.0f;
        r.word[12] = 0.0f;
    }

    // One light line after its keyword; false when the line is refused.
    bool light_line(int which)
    {
        // Both tables and the switch go by the keyword's place in light_words of load_lights_txt,
        // so a keyword added or moved there must be added or moved here.
        static const int kinds[] = {1, 1, 2, 2, 5, 5, 3, 3, 6};
        static const int slot_counts[] = {11, 11, 6, 6, 13, 13, 11, 11, 13};
        light_spec def;
        in.text_reader_token(&def.name);
        def.rec.kind = kinds[which];
        def.slots.assign(static_cast<size_t>(slot_counts[which]), -1);
        switch (which) {
        case 0: billboard_hw(def.name, false, def); break;
        case 1: billboard_hw(def.name, true, def); break;
        case 2: spill_gnd(def.name, false, def); break;
        case 3: spill_gnd(def.name, true, def); break;
        case 4: billboard_sw(def.name, false, def); break;
        case 5: billboard_sw(def.name, true, def); break;
        case 6: spill_dir(def, false); break;
        case 7: spill_flare(def); break;
        default: spill_dir(def, true); break;
        }
        // A refused picture leaves the slot list empty: the line is dropped.
        if (def.slots.empty()) return false;
        light_table.named_lights.emplace(def.name, std::move(def));
        return true;
    }
};

}  // namespace

// The table's own pointers go first, then the references that held keeps, so nothing in the table
// points at a released texture.
void light_table_free()
{
    light_table.param_lights.clear();
    light_table.named_lights.clear();
    for (TEX_obj*& t : light_table.textures) t = nullptr;
    for (TEX_obj* t : light_table.held) TEX_obj_release(t);
    light_table.held.clear();
}

void load_lights_txt(const std::string& path)
{
    // Done before the file is opened, so a missing or refused file leaves no lights from the one
    // before.
    light_table_free();

    text_reader in(path);
    if (!in.is_open() || !in.check_file(header_text, {850}, "LIGHT_SPECS")) return;

    std::string folder;
    path_dir_part(folder, path);
    lights_reader reader(in);
    int texture_count = 0;
    static const char* const light_words[] = {"BILLBOARD_HW", "CONE_HW",      "SPILL_GND",    "SPILL_GND_REV", "BILLBOARD_SW",
                                              "CONE_SW",      "SPILL_HW_DIR", "SPILL_HW_FLA", "SPILL_SW"};

    while (in.cursor && in.cursor < in.end) {
        in.text_reader_skip_blanks();
        if (in.text_reader_match_word("TEXTURE", false, '\0')) {
            if (texture_count == 4)
                alert_box(0, "Too many TEXTURE specifications in lights.txt.", "The maximum number is 4.",
                          "Reinstall Aviona to restore lights.txt.", "", 2, "OBJ_lights", __LINE__);
            std::string name;
            in.text_reader_token(&name);
            TEX_obj* tex = nullptr;
            if (file_name_is_safe(name)) tex = tman_get_by_path(4, 0x204226, 2, folder + name);
            if (tex) light_table.held.push_back(tex);
            // The first texture fills the other places too, so a file with one TEXTURE line serves
            // all four; later lines replace their own place.
            if (texture_count == 0)
                for (int i = 1; i < 4; ++i) light_table.textures[i] = tex;
            if (texture_count < 4) light_table.textures[texture_count] = tex;
            ++texture_count;
        } else if (in.text_reader_match_word("LIGHT_PARAMS", false, '\0')) {
            float e = static_cast<float>(in.text_reader_read_float());
            float s = static_cast<float>(in.text_reader_read_float());
            lights_exponent_near.value = lights_exponent_far.value = e;
            lights_scale_near.value = lights_scale_far.value = s;
            lights_dist_near.value = 1000.0f;
            lights_dist_far.value = 2000.0f;
        } else if (in.text_reader_match_word("X_DIVISIONS", false, '\0')) {
            light_table.columns = static_cast<float>(in.text_reader_read_int());
            // With 0 columns the reciprocal is 0 instead of a division by zero, and cells() then
            // refuses each picture.
            light_table.columns_recip = light_table.columns != 0.0f ? 1.0f / light_table.columns : 0.0f;
        } else if (in.text_reader_match_word("Y_DIVISIONS", false, '\0')) {
            light_table.rows = static_cast<float>(in.text_reader_read_int());
            light_table.rows_recip = light_table.rows != 0.0f ? 1.0f / light_table.rows : 0.0f;
        } else {
            bool done = false;
            for (int i = 0; i < 4 && !done; ++i)
                if (in.text_reader_match_word(light_words[i], false, '\0')) {
                    reader.light_line(i);
                    done = true;
                }
            if (!done && in.text_reader_match_word("LIGHT_PARAM_DEF", false, '\0')) {
                reader.param_def();
                done = true;
            }
            for (int i = 4; i < 9 && !done; ++i)
                if (in.text_reader_match_word(light_words[i], false, '\0')) {
                    reader.light_line(i);
                    done = true;
                }
        }
        // Skips what the line still holds, such as the fields after a refused picture or an
        // unknown keyword, so that the next pass starts on a new line.
        in.text_reader_rest_of_line(nullptr);
    }

    if (texture_count == 0)
        alert_box(0, "ERROR: no TEXTURE was specified in lights.txt.",
                  "Reinstall Aviona to restore lights.txt to its correct format.", "", "", 2, "OBJ_lights", __LINE__);

    // Cuts the unused tail, so lookups stop at the last parameter: -1, 0, -1, -1 becomes -1, 0. A
    // light without parameters ends with an empty list, which means a refused line in light_line,
    // so this must wait until all lines are read.
    for (auto& entry : light_table.named_lights) {
        std::vector<int>& slots = entry.second.slots;
        while (!slots.empty() && slots.back() == -1) slots.pop_back();
    }
    for (int i = 0; i < static_cast<int>(light_table.rows); ++i)
        for (int j = 0; j < static_cast<int>(light_table.columns); ++j)
            if (!reader.used_cells.count({j, i})) std::printf("Lighting slot %d,%d is unused.\n", j, i);
}
