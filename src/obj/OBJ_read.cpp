// The reader of version-800 object files: the vertex, line, light and index
// tables, attributes, animations, manipulators, lights and levels of detail,
// handed to the object's command-list builder.
//
// A damaged file is read as far as it is sound: counts and ranges are
// checked before anything touches the geometry pool, so no line of a file
// can reach outside the object's arrays.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/constants.h"
#include "base/file_ops.h"
#include "base/log.h"
#include "base/resource_search.h"
#include "gui/command_registry.h"
#include "obj/OBJ_obj.h"
#include "obj/obj_builder.h"
#include "obj/obj_lights.h"
#include "obj/obj_readers.h"
#include "ogl/REN_graphstate_terrain.h"

namespace {

const char* const source_name = "OBJ_read";

// Ids that link a file word to its case in handle(). A new keyword needs an id here, a row in
// keyword_table() and a case in handle(); without the case its line is skipped silently by the
// default branch.
enum keyword {
    kw_texture, kw_texture_lit, kw_texture_normal, kw_point_counts, kw_vt, kw_vline, kw_vlight, kw_idx, kw_idx10,
    kw_tris, kw_lines, kw_lights,
    kw_no_hard, kw_hard, kw_hard_deck, kw_no_cockpit, kw_cockpit, kw_cockpit_region, kw_cockpit_region_def,
    kw_cockpit_lit, kw_smoke_black, kw_smoke_white, kw_shade_flat, kw_shade_smooth, kw_ambient, kw_specular,
    kw_diffuse, kw_emission, kw_shiny, kw_no_depth, kw_depth, kw_poly_os, kw_no_cull, kw_cull, kw_reset, kw_blend,
    kw_no_blend, kw_shadow_blend, kw_global_no_blend, kw_global_shadow_blend, kw_global_specular, kw_global_tint,
    kw_draped, kw_no_draped, kw_shadow, kw_no_shadow, kw_global_no_shadow, kw_draw_enable, kw_draw_disable,
    kw_solid_camera, kw_no_solid_camera, kw_lod, kw_lod_draped, kw_layer_group, kw_layer_group_draped, kw_slung,
    kw_slope_limit, kw_tilted, kw_require_wet, kw_require_dry, kw_max_res, kw_debug,
    kw_anim_begin, kw_anim_end, kw_anim_rotate, kw_anim_trans, kw_anim_rotate_begin, kw_anim_trans_begin,
    kw_anim_rotate_key, kw_anim_trans_key, kw_anim_rotate_end, kw_anim_trans_end, kw_anim_loop, kw_anim_hide,
    kw_anim_show, kw_light_level, kw_light_level_reset,
    kw_manip_none, kw_manip_noop, kw_manip_drag_xy, kw_manip_drag_axis, kw_manip_drag_axis_pix, kw_manip_command,
    kw_manip_command_axis, kw_manip_push, kw_manip_radio, kw_manip_toggle, kw_manip_delta, kw_manip_wrap,
    kw_light_custom, kw_light_spill_custom, kw_light_named, kw_light_param
};

// What the table holds for a word. When alone_ok is false and nothing follows the word on its
// line, run() treats the line as if the word were unknown, so a bare "TRIS" draws nothing.
struct keyword_entry {
    int id;
    bool alone_ok;  // also matches at the end of its line or of the file
};

// Built once, on the first call, and shared by later reads. The match is exact and case-sensitive:
// "ATTR_hard" is found, "attr_hard" is not.
const std::unordered_map<std::string, keyword_entry>& keyword_table()
{
    static const std::unordered_map<std::string, keyword_entry> table = {
        {"TEXTURE", {kw_texture, true}}, {"TEXTURE_LIT", {kw_texture_lit, true}},
        {"TEXTURE_NORMAL", {kw_texture_normal, false}}, {"POINT_COUNTS", {kw_point_counts, false}},
        {"VT", {kw_vt, false}}, {"VLINE", {kw_vline, false}}, {"VLIGHT", {kw_vlight, false}},
        {"IDX", {kw_idx, false}}, {"IDX10", {kw_idx10, false}}, {"TRIS", {kw_tris, false}},
        {"LINES", {kw_lines, false}}, {"LIGHTS", {kw_lights, false}},
        {"ATTR_no_hard", {kw_no_hard, true}}, {"ATTR_hard", {kw_hard, true}}, {"ATTR_hard_deck", {kw_hard_deck, true}},
        {"ATTR_no_cockpit", {kw_no_cockpit, true}}, {"ATTR_cockpit", {kw_cockpit, true}},
        {"ATTR_cockpit_region", {kw_cockpit_region, false}}, {"COCKPIT_REGION", {kw_cockpit_region_def, false}},
        {"GLOBAL_cockpit_lit", {kw_cockpit_lit, true}}, {"smoke_black", {kw_smoke_black, false}},
        {"smoke_white", {kw_smoke_white, false}}, {"ATTR_shade_flat", {kw_shade_flat, true}},
        {"ATTR_shade_smooth", {kw_shade_smooth, true}}, {"ATTR_ambient_rgb", {kw_ambient, false}},
        {"ATTR_specular_rgb", {kw_specular, false}}, {"ATTR_diffuse_rgb", {kw_diffuse, false}},
        {"ATTR_emission_rgb", {kw_emission, false}}, {"ATTR_shiny_rat", {kw_shiny, false}},
        {"ATTR_no_depth", {kw_no_depth, true}}, {"ATTR_depth", {kw_depth, true}},
        {"ATTR_poly_os", {kw_poly_os, false}}, {"ATTR_no_cull", {kw_no_cull, true}}, {"ATTR_cull", {kw_cull, true}},
        {"ATTR_reset", {kw_reset, true}}, {"ATTR_blend", {kw_blend, true}}, {"ATTR_no_blend", {kw_no_blend, true}},
        {"ATTR_shadow_blend", {kw_shadow_blend, false}}, {"GLOBAL_no_blend", {kw_global_no_blend, false}},
        {"GLOBAL_shadow_blend", {kw_global_shadow_blend, false}}, {"GLOBAL_specular", {kw_global_specular, false}},
        {"GLOBAL_tint", {kw_global_tint, false}}, {"ATTR_draped", {kw_draped, true}},
        {"ATTR_no_draped", {kw_no_draped, true}}, {"ATTR_shadow", {kw_shadow, true}},
        {"ATTR_no_shadow", {kw_no_shadow, true}}, {"GLOBAL_no_shadow", {kw_global_no_shadow, true}},
        {"ATTR_draw_enable", {kw_draw_enable, true}}, {"ATTR_draw_disable", {kw_draw_disable, true}},
        {"ATTR_solid_camera", {kw_solid_camera, true}}, {"ATTR_no_solid_camera", {kw_no_solid_camera, true}},
        {"ATTR_LOD", {kw_lod, false}}, {"ATTR_LOD_draped", {kw_lod_draped, false}},
        {"ATTR_layer_group", {kw_layer_group, false}}, {"ATTR_layer_group_draped", {kw_layer_group_draped, false}},
        {"slung_load_weight", {kw_slung, false}}, {"SLOPE_LIMIT", {kw_slope_limit, false}},
        {"TILTED", {kw_tilted, true}}, {"REQUIRE_WET", {kw_require_wet, true}},
        {"REQUIRE_DRY", {kw_require_dry, true}}, {"HACK_MAX_RES", {kw_max_res, true}}, {"DEBUG", {kw_debug, true}},
        {"ANIM_begin", {kw_anim_begin, true}}, {"ANIM_end", {kw_anim_end, true}},
        {"ANIM_rotate", {kw_anim_rotate, false}}, {"ANIM_trans", {kw_anim_trans, false}},
        {"ANIM_rotate_begin", {kw_anim_rotate_begin, false}}, {"ANIM_trans_begin", {kw_anim_trans_begin, false}},
        {"ANIM_rotate_key", {kw_anim_rotate_key, false}}, {"ANIM_trans_key", {kw_anim_trans_key, false}},
        {"ANIM_rotate_end", {kw_anim_rotate_end, true}}, {"ANIM_trans_end", {kw_anim_trans_end, true}},
        {"ANIM_keyframe_loop", {kw_anim_loop, false}}, {"ANIM_hide", {kw_anim_hide, false}},
        {"ANIM_show", {kw_anim_show, false}}, {"ATTR_light_level", {kw_light_level, false}},
        {"ATTR_light_level_reset", {kw_light_level_reset, true}},
        {"ATTR_manip_none", {kw_manip_none, true}}, {"ATTR_manip_noop", {kw_manip_noop, true}},
        {"ATTR_manip_drag_xy", {kw_manip_drag_xy, false}}, {"ATTR_manip_drag_axis", {kw_manip_drag_axis, false}},
        {"ATTR_manip_drag_axis_pix", {kw_manip_drag_axis_pix, false}},
        {"ATTR_manip_command", {kw_manip_command, false}},
        {"ATTR_manip_command_axis", {kw_manip_command_axis, false}}, {"ATTR_manip_push", {kw_manip_push, false}},
        {"ATTR_manip_radio", {kw_manip_radio, false}}, {"ATTR_manip_toggle", {kw_manip_toggle, false}},
        {"ATTR_manip_delta", {kw_manip_delta, false}}, {"ATTR_manip_wrap", {kw_manip_wrap, false}},
        {"LIGHT_CUSTOM", {kw_light_custom, false}}, {"LIGHT_SPILL_CUSTOM", {kw_light_spill_custom, false}},
        {"LIGHT_NAMED", {kw_light_named, false}}, {"LIGHT_PARAM", {kw_light_param, false}},
    };
    return table;
}

// A named layer group has two base numbers because some groups span a range: a positive offset
// counts up from the top of the range, any other offset counts down from the bottom.
struct layer_group_row {
    const char* name;
    int base_low;   // offset 0 or below
    int base_high;  // offset above 0
};
const layer_group_row layer_groups[] = {
    {"terrain", 5, 5},         {"beaches", 25, 25},         {"shoulders", 70, 90},   {"taxiways", 100, 1000},
    {"runways", 1100, 1900},   {"markings", 1920, 1920},    {"airports", 60, 1930},  {"footprints", 1940, 1940},
    {"roads", 1950, 1950},     {"objects", 1960, 1960},     {"light_objects", 1965, 1965}, {"cars", 1970, 1970},
};

// Turns a group name and offset into one layer number. For "runways", offset 3 gives 1900 + 3 =
// 1903 and offset -2 gives 1100 - 2 = 1098; offset 0 gives the low base, 1100. The sum is made in
// 64 bits so that it cannot overflow before it is clamped.
int layer_group_number(const std::string& name, int offset)
{
    for (const layer_group_row& row : layer_groups)
        if (name == row.name) {
            // An offset near the end of int keeps the number at that end.
            const long long n = static_cast<long long>(offset > 0 ? row.base_high : row.base_low) + offset;
            return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
        }
    // An unknown name gets the number of "objects", and its offset is ignored.
    return 1960;
}

struct cursor_row {
    const char* name;
    int code;
};
const cursor_row cursor_names[] = {
    {"four_arrows", 22},       {"hand", 19},           {"button", 18},          {"rotate_small", 3},
    {"rotate_small_left", 4},  {"rotate_small_right", 5}, {"rotate_medium", 6}, {"rotate_medium_left", 7},
    {"rotate_medium_right", 8}, {"rotate_large", 9},   {"rotate_large_left", 10}, {"rotate_large_right", 11},
    {"up_down", 12},           {"down", 13},           {"up", 14},              {"left_right", 15},
    {"left", 16},              {"right", 17},
};

// The lines after the cursor's line: the most entries the rest of the file
// can hold.  A CR LF pair counts once.
int64_t lines_left(const text_reader& in)
{
    if (!in.cursor || in.cursor >= in.end) return 0;
    // Counts one character from the cursor to the end of the text with memchr, without moving the
    // reader's own cursor.
    auto count = [&in](char c) {
        int64_t n = 0;
        const char* p = in.cursor;
        while (p < in.end) {
            const void* hit = std::memchr(p, c, static_cast<size_t>(in.end - p));
            if (!hit) break;
            ++n;
            p = static_cast<const char*>(hit) + 1;
        }
        return n;
    };
    int64_t lf = count('\n');
    int64_t cr = count('\r');
    // In a CR LF file both counts are equal, and in a file with one kind of line end the other
    // count is 0, so the larger one is the number of line ends.
    int64_t ends = lf > cr ? lf : cr;
    char last = in.end[-1];
    bool ends_in_line_end = last == '\n' || last == '\r';
    // The cursor still stands on its own line, whose end was counted too. With "\nVT\nVT\n" ahead
    // there are 3 ends and 2 lines left. Without the final line end there are 2 ends, and the
    // unfinished last line makes up for the cursor's own, so the count stands as it is.
    return ends_in_line_end ? ends - 1 : ends;
}

// The text reader's decimal number (sign characters anywhere, one point, no
// exponent), with the powers of ten taken from a table: a file holds
// millions of them.
float read_number(text_reader& in)
{
    // Filled on the first call and kept, so that later numbers cost one lookup instead of a pow()
    // call.
    static const std::vector<float> powers = [] {
        std::vector<float> p;
        for (int n = 0; n < 40; ++n) p.push_back(static_cast<float>(std::pow(10.0, n)));
        return p;
    }();
    in.text_reader_skip_blanks();
    double sign = 1.0, sum = 0.0;
    bool decimals = false;
    int count = 0;
    const char* c = in.cursor;
    const char* end = in.end;
    // Gathers all digits into one whole number and counts those after the point, dividing once at
    // the end: "-1.25" gives sum 125, count 2 and sign -1, so 125 / 100 * -1 = -1.25. If a line
    // end comes first, no digit is read and the result is 0.
    for (; c < end; ++c) {
        char ch = *c;
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\0') break;
        if (ch == '-') {
            sign = -1.0;
        } else if (ch == '+') {
            sign = 1.0;
        } else if (ch == '.') {
            decimals = true;
        } else {
            sum = sum * 10.0 + static_cast<double>(static_cast<unsigned char>(ch) - 48);
            if (decimals) ++count;
        }
    }
    // Leaves the cursor on the character that ended the number, so a line end is still there for
    // the end-of-line tests and for text_reader_rest_of_line().
    in.cursor = c;
    // Counts past the table fall back to pow(), which keeps the index inside the 40 entries.
    float scale = count < 40 ? powers[static_cast<size_t>(count)] : static_cast<float>(std::pow(10.0, count));
    return static_cast<float>(sum / static_cast<double>(scale) * sign);
}

// Holds the state of one pass over one file. run() takes the keyword of each line and handle()
// reads its arguments, sending draw state and commands to the builder and vertices and indices to
// the object's geometry pool. Order matters: POINT_COUNTS must come before the entries it sizes,
// indices before the TRIS and LINES that use them, and light vertices before LIGHTS. The declared_
// and next_ counters enforce this.
class v8_reader {
public:
    v8_reader(text_reader& r, obj_builder& b, OBJ_obj* o, bool spill)
        : in(r), builder(b), obj(o), include_spill(spill)
    {
        // Taken from obj->path, so the path must be set before the reader is made. The texture
        // keyword parser gets this folder.
        path_dir_part(folder, obj->path);
    }

    bool run(const cond_var* conditions);

private:
    float num() { return read_number(in); }
    int integer() { return in.text_reader_read_int(); }
    std::string token()
    {
        std::string s;
        in.text_reader_token(&s);
        return s;
    }
    int line() const { return in.text_reader_line_number(); }

    // Each returns false when the rest of the file is not to be read.
    bool handle(int id);
    bool point_counts();
    bool beyond(const char* what);
    void vertex();
    void idx10();
    bool draw_range_ok(const char* what, int first, int count, int vertex_count);
    void cockpit();
    void cockpit_region();
    void manipulator(int id);
    void light_line(int id);
    // Key and loop lines edit whichever animation is last in the object's list, or are dropped
    // when it is empty. The pointer is into a vector, so do not keep it across a builder call that
    // may add an animation.
    obj_anim* last_anim() { return obj->anims.empty() ? nullptr : &obj->anims.back(); }

    // The reader, builder and object belong to the caller and must outlive this one.
    text_reader& in;
    obj_builder& builder;
    OBJ_obj* obj;
    bool include_spill;
    std::string folder;

    // The sizes from POINT_COUNTS. They stay 0 until that line is read, so a VT, VLINE, VLIGHT or
    // IDX line before it counts as one too many and ends the read.
    int64_t declared_tris = 0, declared_lines = 0, declared_lights = 0, declared_indices = 0;
    // Both the slot for the next entry and the number of entries read so far. They are 64 bits
    // wide so that range sums compared with them cannot overflow.
    int64_t next_tri = 0, next_line = 0, next_light = 0, next_index = 0;
    // These decide whether a texture keyword goes to handle() or to REN_parse_texture_keyword();
    // see run().
    bool texture_seen = false, lit_handled = false, normal_handled = false, graph_handled = false;
    bool counts_read = false;
    bool wrong_normal = false;
    bool debug = false;
};

// Loops over the lines until the text ends or handle() says to stop. The result tells whether a
// DEBUG line was met, not whether the read succeeded: a read cut short by bad counts returns it as
// well.
bool v8_reader::run(const cond_var* conditions)
{
    const auto& table = keyword_table();
    cond_reader cond(in, conditions);
    std::string word;
    while (in.cursor && in.cursor < in.end) {
        // Runs before each keyword and may move the cursor to the end of the text, hence the
        // second test of the loop condition.
        cond.cond_reader_skip();
        if (in.cursor >= in.end) break;
        in.text_reader_skip_blanks();
        const char* line_start = in.cursor;
        in.text_reader_token(&word);
        // Must be tested right after the keyword is taken, before a handler reads further along
        // the line.
        bool alone = in.text_reader_at_eol();
        auto it = word.empty() ? table.end() : table.find(word);
        if (it != table.end() && (!alone || it->second.alone_ok)) {
            int id = it->second.id;
            // The first TEXTURE line goes to handle() and any later one to the texture keyword
            // parser. TEXTURE_LIT and TEXTURE_NORMAL go to that parser when they repeat, and also
            // from their first use once the parser has accepted any line, so that handle() does
            // not set them the simple way after that.
            bool reached_parser = (id == kw_texture && texture_seen) ||
                                  ((id == kw_texture_lit || id == kw_texture_normal) && (graph_handled ||
                                   (id == kw_texture_lit ? lit_handled : normal_handled)));
            if (!reached_parser) {
                if (!handle(id)) break;
                // handle() has already moved to the next line, so skipping the rest of a line here
                // would lose that one.
                continue;
            }
        }
        // Goes back to the keyword itself, since the texture parser has to see the whole line.
        // Words missing from the table also come this way, and if the parser refuses them the line
        // is dropped.
        in.cursor = line_start;
        if (REN_parse_texture_keyword(0, 0, 3, in, tex_form_control, folder, &obj->draped_tex, nullptr))
            graph_handled = true;
        in.text_reader_rest_of_line(nullptr);
    }
    // Printed once for the whole object, however many normals are wrong.
    if (wrong_normal) log_stream << "WARNING: object " << obj->path << " has normals of the wrong length.\n";
    return debug;
}

// Returns false when reading stops; a handled line leaves the cursor at the
// next line.
bool v8_reader::handle(int id)
{
    // A fresh record for each line, so no axis, key or range carries over from an earlier
    // animation.
    obj_anim rec;
    switch (id) {
    case kw_texture: {
        texture_seen = true;
        // The keyword is accepted with nothing after it, so the name can be empty here and is
        // passed on like any other.
        std::string name = token();
        ansi_to_utf8_if_needed(name);
        builder.set_texture(name, false);
        break;
    }
    case kw_texture_lit: {
        lit_handled = true;
        std::string name = token();
        ansi_to_utf8_if_needed(name);
        builder.set_lit_texture(name);
        break;
    }
    case kw_texture_normal: {
        normal_handled = true;
        std::string name = token();
        ansi_to_utf8_if_needed(name);
        builder.set_normal_texture(name);
        break;
    }
    case kw_point_counts:
        if (!point_counts()) return false;
        break;
    case kw_vt:
        // Stops the read instead of skipping the line, as happens for VLINE, VLIGHT and IDX too:
        // once the counts are wrong, the entries that follow cannot be placed.
        if (next_tri >= declared_tris) return beyond("VT");
        vertex();
        break;
    case kw_vline: {
        if (next_line >= declared_lines) return beyond("VLINE");
        float v[6];
        for (float& f : v) f = num();
        // The cast cannot lose anything: the slot is below declared_lines, which was read as an
        // int.
        geo_pool_set_line_vertex(&obj->geo, static_cast<int>(next_line++), v);
        break;
    }
    case kw_vlight: {
        if (next_light >= declared_lights) return beyond("VLIGHT");
        float v[6];
        for (float& f : v) f = num();
        // Light vertices go to the builder and not to the geometry pool. The counter below is what
        // LIGHTS ranges are checked against.
        builder.add_vlight(v);
        ++next_light;
        break;
    }
    case kw_idx:
        if (next_index >= declared_indices) return beyond("IDX");
        // The value is stored unchecked, because draw_range_ok() tests it when a draw line uses
        // it. A negative index is caught there as well: -1 becomes 4294967295, which is beyond any
        // vertex table.
        obj->geo.indices[static_cast<size_t>(next_index++)] = static_cast<uint32_t>(integer());
        break;
    case kw_idx10:
        if (next_index >= declared_indices) return beyond("IDX10");
        idx10();
        break;
    case kw_tris: {
        int first = integer(), count = integer();
        if (draw_range_ok("TRIS", first, count, obj->geo.tri_vert_count)) builder.add_tris(first, count);
        break;
    }
    case kw_lines: {
        int first = integer(), count = integer();
        // Lines share the index table with triangles but refer to their own vertex table, hence
        // the different limit.
        if (draw_range_ok("LINES", first, count, obj->geo.line_vert_count)) builder.add_lines(first, count);
        break;
    }
    case kw_lights: {
        int first = integer(), count = integer();
        // LIGHTS names light vertices directly, without indices. The range "4 3" covers 4, 5 and
        // 6, so it needs at least 7 VLIGHT lines above it.
        if (first < 0 || count < 0 || static_cast<int64_t>(first) + count > next_light)
            log_stream << "ERROR: object " << obj->path << " has a LIGHTS range " << first << " " << count
                       << " outside its " << next_light << " light vertices (line " << line()
                       << "); the line is skipped.\n";
        else
            builder.add_vlight_lights(first, count);
        break;
    }

    case kw_no_hard: builder.set_surface(0); break;
    case kw_hard:
    case kw_hard_deck: token(); break;
    case kw_no_cockpit:
        builder.set_shader_object();
        // ATTR_cockpit and ATTR_cockpit_region set a manipulator along with the shader, so leaving
        // the cockpit has to clear both.
        builder.set_manip(obj_manip());
        break;
    case kw_cockpit: cockpit(); break;
    case kw_cockpit_region: cockpit_region(); break;
    case kw_cockpit_region_def: {
        panel_region r;
        r.left = integer();
        r.bottom = integer();
        r.right = integer();
        r.top = integer();
        obj->panel_regions.push_back(r);
        break;
    }
    case kw_cockpit_lit:
        // Adds an empty region so that region 0, which cockpit() uses once lit_cockpit is set,
        // exists even when the file defines none. ATTR_cockpit lines above this one have already
        // been handled without the flag.
        obj->panel_regions.push_back(panel_region());
        obj->flags |= lit_cockpit;
        break;
    case kw_smoke_black:
    case kw_smoke_white: {
        float x = num(), y = num(), z = num(), size = num();
        builder.add_smoke(id == kw_smoke_black ? 1 : 2, x, y, z, size);
        break;
    }
    case kw_shade_flat: builder.set_flat(true); break;
    case kw_shade_smooth: builder.set_flat(false); break;
    case kw_ambient:
    case kw_specular: num(), num(), num(); break;
    case kw_diffuse: {
        // Arguments are read into variables first because declarators are evaluated from left to
        // right, while the order of function arguments is unspecified. Writing the num() calls
        // inside the builder call could swap the colours.
        float r = num(), g = num(), b = num();
        builder.set_diffuse(r, g, b);
        break;
    }
    case kw_emission: {
        float r = num(), g = num(), b = num();
        builder.set_emission(r, g, b);
        break;
    }
    case kw_shiny: builder.set_shiny(num()); break;
    case kw_no_depth: builder.set_poly_offset(1.0f); break;
    case kw_depth: builder.set_poly_offset(0.0f); break;
    case kw_poly_os: builder.set_poly_offset(num()); break;
    case kw_no_cull: builder.set_two_sided(true); break;
    case kw_cull: builder.set_two_sided(false); break;
    // Restores these six states only. Blending, shadow, draping, draw enable, surface and
    // manipulator stay as they were.
    case kw_reset:
        builder.set_flat(false);
        builder.set_two_sided(false);
        builder.set_diffuse(1, 1, 1);
        builder.set_emission(0, 0, 0);
        builder.set_shiny(0);
        builder.set_poly_offset(0);
        break;
    case kw_blend: builder.set_blend(1, 0.0f); break;
    case kw_no_blend: {
        float v = num();
        // The keyword may stand alone, in which case num() gives 0 and the cutoff becomes 0.5. An
        // explicit 0 is therefore also read as 0.5. The GLOBAL_ form below has no such default.
        builder.set_blend(2, v == 0.0f ? 0.5f : v);
        break;
    }
    case kw_shadow_blend: builder.set_blend(3, num()); break;
    case kw_global_no_blend: builder.set_global_blend(2, num()); break;
    case kw_global_shadow_blend: builder.set_global_blend(3, num()); break;
    case kw_global_specular: builder.set_global_specular(num()); break;
    case kw_global_tint: {
        float a = num(), b = num();
        builder.set_tint(a, b);
        break;
    }
    case kw_draped: builder.set_draped(true); break;
    case kw_no_draped: builder.set_draped(false); break;
    case kw_shadow: builder.set_shadow(true); break;
    case kw_no_shadow: builder.set_shadow(false); break;
    case kw_global_no_shadow: obj->flags |= no_shadow; break;
    case kw_draw_enable: builder.set_draw_enable(0); break;
    case kw_draw_disable: builder.set_draw_enable(-1); break;
    case kw_solid_camera: builder.set_wall(0); break;
    case kw_no_solid_camera: builder.set_wall(-1); break;
    case kw_lod: {
        float near_dist = num(), far_dist = num();
        // finish() has to run before the next level starts. This is the reader's one call to it,
        // so commands after the last ATTR_LOD line, or those of a file without any, have had no
        // finish() when run() returns.
        builder.finish();
        builder.start_lod(near_dist, far_dist);
        break;
    }
    case kw_lod_draped: obj->draped_lod_dist = num(); break;
    case kw_layer_group:
    case kw_layer_group_draped: {
        std::string name = token();
        int offset = integer();
        (id == kw_layer_group ? obj->layer_group : obj->draped_layer_group) = layer_group_number(name, offset);
        break;
    }
    case kw_slung: obj->slung_weight = num(); break;
    case kw_slope_limit: {
        float a = num(), b = num(), c = num(), d = num();
        // The limits are kept as sines, so -30 degrees is stored as -0.5. The defaults of -1 and 1
        // in the object are the sines of -90 and 90 degrees.
        obj->slope_min_roll = std::sin(a * deg_to_rad);
        obj->slope_max_roll = std::sin(b * deg_to_rad);
        obj->slope_min_pitch = std::sin(c * deg_to_rad);
        obj->slope_max_pitch = std::sin(d * deg_to_rad);
        obj->flags |= slope_limited;
        break;
    }
    case kw_tilted: obj->flags |= tilted; break;
    // The flag names the ground that is ruled out and the keyword the ground that is needed, so
    // requiring wet sets no_dry and requiring dry sets no_wet.
    case kw_require_wet: obj->flags |= no_dry; break;
    case kw_require_dry: obj->flags |= no_wet; break;
    case kw_max_res: builder.set_tex_flags_max_res(); break;
    case kw_debug: debug = true; break;

    case kw_anim_begin: builder.anim(cmd_push, nullptr); break;
    case kw_anim_end: builder.anim(cmd_pop, nullptr); break;
    case kw_anim_rotate: {
        for (float& a : rec.axis) a = num();
        float angle_a = num(), angle_b = num(), in_a = num(), in_b = num();
        token();
        // The line gives both outputs before both inputs. After the axis, "0 90 0 1" makes the
        // keys (0, 0) and (1, 90). If the two inputs are equal, one key remains, with the second
        // angle.
        obj_anim_add_key(rec.keys[0], in_a, angle_a);
        obj_anim_add_key(rec.keys[0], in_b, angle_b);
        builder.anim(cmd_rotate, &rec);
        break;
    }
    case kw_anim_trans: {
        float a[3], b[3];
        for (float& v : a) v = num();
        for (float& v : b) v = num();
        float in_a = num(), in_b = num();
        token();
        for (int k = 0; k < 3; ++k) {
            // The three axes have separate key tables, which share the same inputs.
            obj_anim_add_key(rec.keys[k], in_a, a[k]);
            obj_anim_add_key(rec.keys[k], in_b, b[k]);
        }
        builder.anim(cmd_translate, &rec);
        break;
    }
    case kw_anim_rotate_begin:
        for (float& a : rec.axis) a = num();
        token();
        // Passes on a record whose key tables are still empty; the key lines that follow fill the
        // object's last animation through last_anim().
        builder.anim(cmd_rotate, &rec);
        break;
    case kw_anim_trans_begin:
        token();
        builder.anim(cmd_translate, &rec);
        break;
    case kw_anim_rotate_key: {
        float v = num(), angle = num();
        if (obj_anim* last = last_anim()) obj_anim_add_key(last->keys[0], v, angle);
        break;
    }
    case kw_anim_trans_key: {
        float v = num(), x = num(), y = num(), z = num();
        if (obj_anim* last = last_anim()) {
            obj_anim_add_key(last->keys[0], v, x);
            obj_anim_add_key(last->keys[1], v, y);
            obj_anim_add_key(last->keys[2], v, z);
        }
        break;
    }
    case kw_anim_rotate_end:
    // Nothing to close: the keys were added to the animation as their lines were read.
    case kw_anim_trans_end: break;
    case kw_anim_loop: {
        float v = num();
        if (obj_anim* last = last_anim()) last->loop = v;
        break;
    }
    case kw_anim_hide:
    case kw_anim_show:
    case kw_light_level:
        rec.range_lo = num();
        rec.range_hi = num();
        token();
        if (id == kw_light_level)
            builder.lit_level(rec);
        else
            builder.anim(id == kw_anim_hide ? cmd_hide : cmd_show, &rec);
        break;
    case kw_light_level_reset: builder.lit_level_reset(); break;

    case kw_manip_none:
    case kw_manip_noop:
    case kw_manip_drag_xy:
    case kw_manip_drag_axis:
    case kw_manip_drag_axis_pix:
    case kw_manip_command:
    case kw_manip_command_axis:
    case kw_manip_push:
    case kw_manip_radio:
    case kw_manip_toggle:
    case kw_manip_delta:
    case kw_manip_wrap:
        manipulator(id);
        return true;  // the tooltip took the rest of the line

    case kw_light_custom:
    case kw_light_spill_custom:
    case kw_light_named:
    case kw_light_param: light_line(id); break;
    default: break;
    }
    // Shared by the cases that break out of the switch. It drops unused text and also steps past
    // lines refused by a range check, so that the read goes on with the next line.
    in.text_reader_rest_of_line(nullptr);
    return true;
}

// Checks the declared sizes against what the rest of the file could hold, then sizes the tables.
// Returns false only for impossible counts; a repeated line is skipped and the read goes on.
bool v8_reader::point_counts()
{
    if (counts_read) {
        // Sizing the tables again would leave the draw commands read so far
        // pointing past them.
        log_stream << "ERROR: object " << obj->path << " has a second POINT_COUNTS line (line " << line()
                   << "); the line is skipped.\n";
        return true;
    }
    counts_read = true;
    int64_t tris = integer(), lines = integer(), lights = integer(), indices = integer();
    int64_t room = lines_left(in);
    // Each vertex takes a line of its own, and an IDX10 line holds at most ten indices. With 20
    // lines left, up to 20 vertices of all kinds and 200 indices pass. This bounds the memory by
    // the size of the file. The counts were read as ints, so their 64-bit sum cannot overflow.
    if (tris < 0 || lines < 0 || lights < 0 || indices < 0 || tris + lines + lights > room || indices > 10 * room) {
        log_stream << "ERROR: object " << obj->path << " has POINT_COUNTS " << tris << " " << lines << " " << lights
                   << " " << indices << " that its " << room << " remaining lines cannot hold (line " << line()
                   << "); the rest of the file is not read.\n";
        return false;
    }
    declared_tris = tris;
    declared_lines = lines;
    declared_lights = lights;
    declared_indices = indices;
    next_tri = next_line = next_light = next_index = 0;
    geo_pool_resize(&obj->geo, static_cast<int>(tris), static_cast<int>(lines));
    builder.reserve_vlights(static_cast<int>(lights));
    // Slots that no IDX line fills stay 0, but draws cannot reach them, since draw_range_ok()
    // stops at next_index.
    obj->geo.indices.assign(static_cast<size_t>(indices), 0u);
    return true;
}

// Returns false in all cases, so that a case of handle() can log and stop the read in one
// statement.
bool v8_reader::beyond(const char* what)
{
    log_stream << "WARNING: object " << obj->path << " has more " << what
               << " entries than its POINT_COUNTS declares (line " << line() << "); the rest of the file is not read.\n";
    return false;
}

// Stores the eight numbers as they are, even when the normal is wrong; the check affects only the
// log.
void v8_reader::vertex()
{
    float v[8];
    for (float& f : v) f = num();
    if (!wrong_normal) {
        float len2 = v[3] * v[3] + v[4] * v[4] + v[5] * v[5];
        // Compares the squared length, so lengths from about 0.995 to 1.005 pass. A normal of 0 0
        // 0.9 gives 0.81 and is reported. The line is logged for the first bad normal only.
        if (len2 < 0.99f || len2 > 1.01f) {
            in.text_reader_log_line();
            wrong_normal = true;
        }
    }
    geo_pool_set_vertex(&obj->geo, static_cast<int>(next_tri++), v);
}

void v8_reader::idx10()
{
    // All ten or none, since a partly stored line would write past the table or shift later
    // indices. With 25 declared, two IDX10 lines leave 5 slots: a third is skipped, but five IDX
    // lines still fit.
    if (declared_indices - next_index < 10) {
        log_stream << "ERROR: object " << obj->path << " has an IDX10 line with only " << declared_indices - next_index
                   << " free index slots (line " << line() << "); the line is skipped.\n";
        return;
    }
    for (int k = 0; k < 10; ++k) obj->geo.indices[static_cast<size_t>(next_index++)] = static_cast<uint32_t>(integer());
}

// A draw range must lie inside the indices read so far, and each of its
// indices must name a vertex of the declared table.
bool v8_reader::draw_range_ok(const char* what, int first, int count, int vertex_count)
{
    // The signs are tested first and the sum is made in 64 bits, so a huge first and count cannot
    // wrap round to a small end. A count of 0 passes, and the loop below then has nothing to test.
    if (first < 0 || count < 0 || static_cast<int64_t>(first) + count > next_index) {
        log_stream << "ERROR: object " << obj->path << " has a " << what << " range " << first << " " << count
                   << " outside its " << next_index << " indices (line " << line() << "); the line is skipped.\n";
        return false;
    }
    const uint32_t* idx = obj->geo.indices.data() + first;
    // Testing once is enough: later lines only fill slots from next_index on, and a second
    // POINT_COUNTS is refused, so indices that passed do not change during the read.
    for (int k = 0; k < count; ++k)
        if (idx[k] >= static_cast<uint32_t>(vertex_count)) {
            log_stream << "ERROR: object " << obj->path << " has a " << what << " range " << first << " " << count
                       << " holding the index " << idx[k] << ", beyond its " << vertex_count << " vertices (line "
                       << line() << "); the line is skipped.\n";
            return false;
        }
    return true;
}

void v8_reader::cockpit()
{
    obj_manip m;
    m.kind = 1;
    // With GLOBAL_cockpit_lit the panel is drawn through region 0. Otherwise the whole cockpit
    // shader is used, with region -1 for none, and mixing it with defined regions is reported but
    // still carried out.
    if (obj->flags & lit_cockpit) {
        builder.set_shader_region(0);
        m.region = 0;
    } else {
        builder.set_shader_cockpit();
        m.region = -1;
        if (!obj->panel_regions.empty())
            report_load_error_in(source_name, 1150, in, 0,
                                 "ATTR_cockpit is being used with COCKPIT_REGION.  Do not combine these two directives.");
    }
    builder.set_manip(m);
}

void v8_reader::cockpit_region()
{
    int i = integer();
    int n = static_cast<int>(obj->panel_regions.size());
    // Regions count from 0 in file order and must be defined above this line. A bad number leaves
    // the current shader and manipulator in force.
    if (i < 0 || i >= n) {
        report_load_error_in(source_name, 1502, in, 1, "ATTR_cockpit_region refers to region %d but you have only %d regions.",
                             i, n);
        return;
    }
    builder.set_shader_region(i);
    obj_manip m;
    m.kind = 1;
    m.region = i;
    builder.set_manip(m);
}

// Returns 0 for a name that is not in the table, the same code a manipulator starts with.
int cursor_from_name(const std::string& name)
{
    for (const cursor_row& row : cursor_names)
        if (name == row.name) return row.code;
    return 0;
}

// Reads the arguments in file order: the cursor name, the numbers, then the names. Whatever
// remains of the line is the tooltip, so each case must consume exactly its own arguments.
void v8_reader::manipulator(int id)
{
    obj_manip m;
    // Reads one number for each listed slot, in the order of the list. Slots left out stay 0.
    auto values = [&](std::initializer_list<int> slots) {
        for (int s : slots) m.values[s] = num();
    };
    switch (id) {
    case kw_manip_none: m.kind = 0; break;
    case kw_manip_noop: m.kind = 6; break;
    default: m.cursor = cursor_from_name(token()); break;
    }
    switch (id) {
    case kw_manip_drag_xy:
        m.kind = 3;
        // Slot 2 is skipped, so the third number goes to slot 3.
        values({0, 1, 3, 4, 5, 6});
        // Steps past the two names, so that the tooltip starts after them.
        token(), token();
        break;
    case kw_manip_drag_axis:
        m.kind = 2;
        values({0, 1, 2, 3, 4});
        token();
        break;
    case kw_manip_drag_axis_pix:
        m.kind = 13;
        values({0, 1, 2, 3, 4});
        token();
        break;
    case kw_manip_command:
        m.kind = 4;
        m.command = command_registry::find(token());
        break;
    case kw_manip_command_axis:
        m.kind = 5;
        values({0, 1, 2});
        // Two separate statements keep the two command names in file order.
        m.command = command_registry::find(token());
        m.second_command = command_registry::find(token());
        break;
    case kw_manip_push:
    case kw_manip_toggle:
        m.kind = id == kw_manip_push ? 8 : 10;
        // The first number goes to slot 4 and the second to slot 3: "1 0" sets values[4] to 1 and
        // values[3] to 0.
        values({4, 3});
        token();
        break;
    case kw_manip_radio:
        m.kind = 9;
        values({4});
        token();
        break;
    case kw_manip_delta:
    case kw_manip_wrap:
        m.kind = id == kw_manip_delta ? 11 : 12;
        values({3, 4, 5, 6});
        token();
        break;
    default: break;
    }
    // These two kinds take no cursor and no tooltip, so any text after the keyword is dropped.
    if (m.kind == 0 || m.kind == 6) {
        m.cursor = 0;
        in.text_reader_rest_of_line(nullptr);
    } else {
        in.text_reader_rest_of_line(&m.tooltip);
    }
    builder.set_manip(m);
}

// Turns one light line into records for the builder. The custom forms fill a record from the line
// itself; the named and parameter forms look their records up and put them at the given position.
void v8_reader::light_line(int id)
{
    if (id == kw_light_custom || id == kw_light_spill_custom) {
        float n[12];
        for (float& f : n) f = num();
        token();
        light_rec l;
        if (id == kw_light_custom) {
            l.kind = light_custom;
            for (int k = 0; k < 12; ++k) l.word[1 + k] = n[k];
            l.word[16] = 1.0f;
            // Copies the pointer as it is when this line is read, so a day texture set later is
            // not picked up here.
            for (TEX_obj*& t : l.tex) t = obj->tex_day;
        } else {
            l.kind = light_sw_spill;
            for (int k = 0; k < 8; ++k) l.word[1 + k] = n[k];
            // From here the words no longer follow the file order: numbers nine to eleven go to
            // words 10 to 12, and the twelfth goes to word 9.
            l.word[10] = n[8];
            l.word[11] = n[9];
            l.word[12] = n[10];
            l.word[9] = n[11];
        }
        builder.add_light(l);
        return;
    }
    std::string name = token();
    std::vector<light_rec> recs;
    if (id == kw_light_named) {
        float x = num(), y = num(), z = num();
        find_named_light(name, recs, include_spill);
        // Without spill lights an empty result can simply mean that the name has nothing else, so
        // it is reported only when they were asked for.
        if (recs.empty() && include_spill)
            log_stream << "ERROR: object " << obj->path << " has a bad light name: " << name << "\n";
        // One name can give several records, which all get the position from the line.
        for (light_rec& l : recs) {
            l.word[1] = x, l.word[2] = y, l.word[3] = z;
            builder.add_light(l);
        }
        return;
    }
    int n = param_light_count(name);
    // A negative count marks a name that cannot be used; 0 is valid and reads no parameters.
    if (n < 0) {
        log_stream << "ERROR: object " << obj->path << " has illegal param light " << name << "\n";
        return;
    }
    float x = num(), y = num(), z = num();
    std::vector<float> params;
    // Stops at the end of the line, so a short line passes fewer than n parameters and
    // find_param_light() decides whether they will do. Numbers beyond n are left for handle() to
    // drop.
    for (int k = 0; k < n && !in.text_reader_at_eol(); ++k) params.push_back(num());
    if (!find_param_light(name, params, recs, include_spill)) {
        log_stream << "ERROR: object " << obj->path << " has illegal param light " << name << "\n";
        return;
    }
    for (light_rec& l : recs) {
        l.word[1] = x, l.word[2] = y, l.word[3] = z;
        builder.add_light(l);
    }
}

}  // namespace

// Makes a new reader for each file, so counters and flags do not carry over. The result is true
// when the file holds a DEBUG line that was read, and says nothing about errors.
bool read_obj_v8(text_reader& in, obj_builder& builder, OBJ_obj* obj, const cond_var* conditions,
                 bool include_spill_lights)
{
    v8_reader reader(in, builder, obj, include_spill_lights);
    return reader.run(conditions);
}
