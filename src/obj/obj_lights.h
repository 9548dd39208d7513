// The lights table: every named light that objects and the aircraft use,
// read once at start-up from "lights.txt", with the atlas textures the light
// drawing samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TEX_obj;

enum light_kind {
    light_billboard = 1,
    light_ground_spill = 2,
    light_spill = 3,
    light_sw_billboard = 5,
    light_sw_spill = 6,
    light_custom = 7
};

// One light: a kind and 21 parameter words.  word[1..3] is the position in
// the owner's coordinates, word[4..21] the kind's parameters; word[0] is not
// used (the kind stands in its place).  Kinds 5 and 7 keep their four
// texture references in tex[] (words 18 to 21 of the block), since a pointer
// does not fit in a 32-bit word.  Plain data: copied by value.
struct light_rec {
    int32_t kind = 0;
    float word[22] = {};
    TEX_obj* tex[4] = {nullptr, nullptr, nullptr, nullptr};
};

// One definition from the file: the name, its record and, per field slot of
// its kind, the index of the parameter that fills it (-1 for a literal).
struct light_spec {
    std::string name;
    light_rec rec;
    std::vector<int> slots;
};

struct light_table_t {
    TEX_obj* textures[4] = {nullptr, nullptr, nullptr, nullptr};
    // The references the table holds on its textures (one per TEXTURE
    // line; the slots above may share one).
    std::vector<TEX_obj*> held;
    float columns = 0.0f, rows = 0.0f;
    float columns_recip = 0.0f, rows_recip = 0.0f;
    std::map<std::string, int> param_lights;
    std::multimap<std::string, light_spec> named_lights;
};
extern light_table_t light_table;

// Reads the table; a table read before lets go of its textures first.
void load_lights_txt(const std::string& path);
// Empties the table and lets go of its textures (program exit).
void light_table_free();
bool find_named_light(const std::string& name, std::vector<light_rec>& out, bool include_spill);
bool find_param_light(const std::string& name, const std::vector<float>& params, std::vector<light_rec>& out,
                      bool include_spill);
int param_light_count(const std::string& name);
float light_flash_pack(float phase, float depth, float day);
// Whether two records are the same light: the same kind, the same position
// by value and the same parameter words bit for bit (textures too where the
// kind has them).  Kind 4 and a position that is not a number are never the
// same as anything.
bool light_rec_equal(const light_rec& a, const light_rec& b);
// A hash that gives records light_rec_equal calls the same the same value.
size_t light_rec_hash(const light_rec& rec);
bool light_is_night_only(const light_rec& rec);
// The atlas cell code of a picture of size x size cells at column c, row r
// (counted in units of size) of an atlas with the given column count.
float light_cell_code(int size, int c, int r, float columns);
