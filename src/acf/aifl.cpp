#include "acf/aifl.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "acf/acf_struct.h"
#include "base/alert.h"
#include "base/file_ops.h"
#include "base/xmap.h"

namespace {

const char* const source_name = "aifl";

// Paths (and names) of this length or more do not fit the program's path
// buffers; such an airfoil counts as missing.
constexpr size_t max_path_len = 500;

// The set, in load order.  It owns the records.
std::vector<std::unique_ptr<aifl_struct>>& airfoil_set()
{
    static std::vector<std::unique_ptr<aifl_struct>> set;
    return set;
}

void make_stand_in(aifl_struct& r)
{
    std::string path = std::move(r.afl_path);
    r = aifl_struct();
    r.afl_path = std::move(path);
    r.afl_header[1] = 0.1f;
    std::memcpy(r.afl_outline_x, aifl_fixed_outline_x, sizeof r.afl_outline_x);
    std::memcpy(r.afl_outline_y, aifl_fixed_outline_y, sizeof r.afl_outline_y);
}

bool usable(const std::string& path) { return path.size() < max_path_len && file_exists(path); }

// True when some wing of an existing part of an active aircraft names this
// record's path.
bool referenced_by_active_aircraft(const aifl_struct& r)
{
    for (int m = flt_next_active_slot(0); m < 1; m = flt_next_active_slot(m + 1)) {
        if (m >= static_cast<int>(acf_slots.size())) break;
        acf_struct& acf = acf_slots[m];
        for (int i = 0; i < acf_num_wing && i < static_cast<int>(acf._wing.size()); ++i) {
            bool exists = i < 8 ? i < acf._num_prop : acf._part[i]._part_specs_eq != 0;
            if (!exists) continue;
            for (int k = 0; k < 4; ++k)
                if (aifl_find(acf.acf_path, acf._wing[i].afl_slot(k).name) == r.afl_path) return true;
        }
    }
    return false;
}

// True when any wing record of any aircraft slot points at the record; such
// a record stays so that no wing is left pointing at freed memory.
bool pointed_at(const aifl_struct* r)
{
    for (acf_struct& acf : acf_slots)
        for (acf_wing& wing : acf._wing)
            for (int k = 0; k < 4; ++k)
                if (wing.afl_slot(k).afl == r) return true;
    return false;
}

void purge()
{
    auto& set = airfoil_set();
    for (size_t i = 0; i < set.size();) {
        if (referenced_by_active_aircraft(*set[i]) || pointed_at(set[i].get()))
            ++i;
        else
            set.erase(set.begin() + static_cast<long>(i));
    }
}

}  // namespace

const float aifl_fixed_outline_x[aifl_outline_points] = {-0.25f, -0.22f, -0.15f, 0.0f, 0.2f,  0.75f, 0.75f,
                                                         0.75f,  0.75f,  0.2f,   0.0f, -0.15f, -0.22f, -0.25f};
const float aifl_fixed_outline_y[aifl_outline_points] = {0.0f, 0.2f, 0.4f,  0.5f,  0.5f,  0.0f,  0.0f,
                                                         0.0f, 0.0f, -0.5f, -0.5f, -0.4f, -0.2f, -0.0f};

void aifl_candidates(const std::string& acf_path, const std::string& name, std::string& first, std::string& second)
{
    path_dir_part(first, acf_path);
    first += "airfoils/" + name;
    second = "Airfoils/" + name;
}

std::string aifl_find(const std::string& acf_path, const std::string& name, bool* found)
{
    std::string first, second;
    aifl_candidates(acf_path, name, first, second);
    bool ok = name.size() < max_path_len && file_name_is_safe(name);
    std::string path = second;
    if (ok && usable(first))
        path = first;
    else if (!ok || !usable(second))
        ok = false;
    if (found) *found = ok;
    return path;
}

int aifl_read(aifl_struct& r, const std::string& path)
{
    r.afl_path = path;
    r.afl_header[1] = 0.1f;

    text_reader reader(path.size() < max_path_len ? path : std::string());
    const int version = reader.check_file(header_text, {900, 700});
    if (!version) {
        make_stand_in(r);
        return 0;
    }
    if (reader.text_reader_read_int() != 1234) {
        // The second line names the file, so that the user knows which one
        // to throw away or fix.
        alert_box(0, "This does not appear to be a valid Airfoil for Wingrove!", path.c_str(), "", "", 1,
                  source_name, 18);
        make_stand_in(r);
        return -1;
    }
    reader.text_reader_rest_of_line(nullptr);

    // The parameter line: a number missing at its end reads as 0, because
    // the reader stops at the line end.
    for (int n = 1; n <= 30; ++n) {
        const float v = static_cast<float>(reader.text_reader_read_float());
        if (n <= 7)
            r.afl_header[n - 1] = v;
        else if (n <= 14)
            r.afl_params1[n - 8] = v;
        else if (n >= 18)
            r.afl_params2[n - 18] = v;
    }
    reader.text_reader_rest_of_line(nullptr);
    reader.text_reader_rest_of_line(nullptr);  // the comment line

    for (int row = 0; row < aifl_rows; ++row) {
        reader.text_reader_read_float();  // the angle of attack: the row's position says it
        r.afl_coef1[row] = static_cast<float>(reader.text_reader_read_float());
        r.afl_coef2[row] = static_cast<float>(reader.text_reader_read_float());
        r.afl_coef3[row] = static_cast<float>(reader.text_reader_read_float());
        reader.text_reader_rest_of_line(nullptr);
    }
    if (version == 900) {
        for (int i = 0; i < aifl_outline_points; ++i) {
            r.afl_outline_x[i] = static_cast<float>(reader.text_reader_read_float());
            r.afl_outline_y[i] = static_cast<float>(reader.text_reader_read_float());
            reader.text_reader_rest_of_line(nullptr);
        }
    } else {
        std::memcpy(r.afl_outline_x, aifl_fixed_outline_x, sizeof r.afl_outline_x);
        std::memcpy(r.afl_outline_y, aifl_fixed_outline_y, sizeof r.afl_outline_y);
    }

    bool not_finite = false, negative_drag = false;
    for (int row = 0; row < aifl_rows; ++row) {
        if (!std::isfinite(r.afl_coef1[row]) || !std::isfinite(r.afl_coef2[row]) || !std::isfinite(r.afl_coef3[row]))
            not_finite = true;
        if (r.afl_coef2[row] < 0) negative_drag = true;
    }
    if (not_finite)
        alert_box(0, "I have found a NAN value for this aifoil:", r.afl_path.c_str(), "It is corrupt!",
                  "Throw it away or fix it in Wingrove!", 1, source_name, 94);
    if (negative_drag)
        alert_box(0, "I have found a NEGATIVE DRAG for this aifoil:", r.afl_path.c_str(), "It is corrupt!",
                  "Throw it away or fix it in Wingrove!", 1, source_name, 95);
    return 1;
}

aifl_struct* aifl_load_all(const std::string& acf_path, const std::string& name)
{
    if (acf_path == "clean") {
        purge();
        return nullptr;
    }
    bool found = false;
    const std::string path = aifl_find(acf_path, name, &found);
    auto& set = airfoil_set();
    for (auto& r : set)
        if (r->afl_path == path) return r.get();

    set.push_back(std::make_unique<aifl_struct>());
    aifl_struct& r = *set.back();
    r.afl_path = path;
    // A missing or unreadable airfoil is reported once: its stand-in stays in
    // the set under this path, and the program goes on.
    if (!found) {
        make_stand_in(r);
        std::string first, second;
        aifl_candidates(acf_path, name, first, second);
        alert_box(0, "An airfoil file could not be found! The airfoil paths I checked are listed below!",
                  first.c_str(), second.c_str(), "Get that foil in place if you want to fly!", 1, source_name, 112);
    } else if (aifl_read(r, path) == 0) {
        alert_box(0, "An airfoil file is too old or corrupted! The airfoil path I checked is listed below!",
                  path.c_str(), "Get that foil updated if you want to fly!", "", 1, source_name, 166);
    }
    return &r;
}

int flt_next_active_slot(int n)
{
    // One aircraft takes part: slot 0, which is always active.
    if (n >= 1) return n;
    return 0;
}

int aifl_set_size() { return static_cast<int>(airfoil_set().size()); }
