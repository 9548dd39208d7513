/*
 * Reads texture keywords from the current line of a text reader and fills a texture_set with the
 * textures and numbers they name. REN_parse_texture_keyword packs its arguments into one
 * keyword_call and hands it to the decal, texture, control and tile parsers in turn until one
 * takes the line. Each parser resolves the file name against the base path, loads the image
 * through the texture manager, tells the listener, and puts the result in the set with store,
 * which keeps the reference counts right. A decal library opens a second reader and runs the decal
 * parser again on the same set.
 */
#include "ogl/REN_graphstate_terrain.h"

#include <vector>

#include "base/file_ops.h"
#include "base/resource_search.h"
#include "base/xmap.h"
#include "ogl/OGL_extensions.h"
#include "ogl/TEX_obj.h"
#include "ogl/tman.h"

// Clearing first makes a repeated call give the same rows instead of appending a second set. The
// row with a null name closes the list, so a new variable belongs above it.
void REN_condition_vars_init(std::vector<condition_var_t>& table)
{
    table.clear();
    table.push_back({"GLOBAL_LIGHTING", 0});
    table.push_back({"GLOBAL_SHADOWS", 0});
    table.push_back({"VERSION10", 1});
    table.push_back({nullptr, 0});
}

namespace {

const char* const source_name = "REN_graphstate_terrain";

// Everything one keyword needs to know about the call.
struct keyword_call {
    int a, b, search_kind;
    // A reference, so the parsers share one cursor: what one of them consumes is gone for the
    // next.
    text_reader& reader;
    int forms;
    std::string base_path;
    texture_set* set;
    texture_load_listener* listener;
};

int load_time(const keyword_call& c) { return (c.forms & tex_form_load_time) ? 1 : 0; }

float read_float(text_reader& r) { return static_cast<float>(r.text_reader_read_float()); }

// The file name argument: the next word, in UTF-8.
std::string read_name(text_reader& r)
{
    std::string name;
    r.text_reader_token(&name);
    ansi_to_utf8_if_needed(name);
    return name;
}

// Finds a texture named relative to the base path; "" when there is none.
std::string find_texture(const keyword_call& c, const std::string& name)
{
    // An empty name skips the search and gives the same empty result as a file that is not found,
    // so callers test only the path.
    std::string found;
    if (!name.empty()) find_resource_file(resource_texture, c.search_kind, c.base_path, name, true, found);
    return found;
}

// Loads a found texture (one reference for the set) and tells the listener.
TEX_obj* load_texture(const keyword_call& c, const std::string& path, int flags)
{
    // The listener hears only of a texture the manager really returned; the null of a failed load
    // is passed on to the caller and ends up in the field.
    TEX_obj* t = tman_get_by_path(1, flags, load_time(c), path);
    if (t && c.listener) c.listener->texture_loaded(t);
    return t;
}

// Puts a texture into a field of the set, giving back what the field held.
void store(TEX_obj*& field, TEX_obj* texture)
{
    // The grey placeholder was put in the field without taking a reference, so releasing it here
    // would take away one that belongs to somebody else. Callers load the new texture before this
    // runs: when a line names the texture the field already holds, its count goes from 2 to 1 and
    // not through 0, which would delete it.
    if (field && field != tman_get(tman_slot_blank_gray)) TEX_obj_release(field);
    field = texture;
}

// The decal keywords that fill one decal record; false when the line holds
// none of them.
bool parse_decal(keyword_call& c, REN_decal& d)
{
    text_reader& r = c.reader;
    // The line is read into a fresh record, and d is overwritten only once the image is found.
    // Factors that the keyword does not mention are therefore 0 and not left over from before.
    REN_decal n;
    bool detail = false;
    if (r.text_reader_match_word("DECAL", false, '\0')) {
        n.scale_s = n.scale_t = read_float(r);
        n.a_k = 1;
    } else if (r.text_reader_match_word("DECAL_RGBA", false, '\0')) {
        n.scale_s = n.scale_t = read_float(r);
        n.rgb_k = 1;
    } else if (r.text_reader_match_word("DECAL_KEYED", false, '\0')) {
        n.scale_s = n.scale_t = read_float(r);
        // The declarators of one declaration are evaluated from left to right, so the five numbers
        // are taken in file order. As arguments of one call their order would not be fixed.
        float rr = read_float(r), g = read_float(r), b = read_float(r), a = read_float(r), k = read_float(r);
        n.rgb_r = rr;
        n.rgb_g = g;
        n.rgb_b = b;
        n.rgb_a = a;
        // The alpha factors are the key colour times -k, and a_k is k itself. A line with the
        // colour 1 0.5 0.25 1 and k = 2 gives -2, -1, -0.5, -2 and a_k = 2.
        n.a_r = -rr * k;
        n.a_g = -g * k;
        n.a_b = -b * k;
        n.a_a = -a * k;
        n.a_k = k;
    } else if (r.text_reader_match_word("DECAL_PARAMS", false, '\0') ||
               r.text_reader_match_word("DECAL_PARAMS_PROJ", false, '\0')) {
        // This has to be looked at before the next read moves the cursor away from the word.
        bool projected = r.cursor[-1] == 'J';  // the word just matched ends "_PROJ"
        if (projected) {
            float s = read_float(r), t = read_float(r);
            // The file gives a size and the record keeps its inverse, so 4 becomes 0.25. A size of
            // 0 stays 0 instead of dividing by zero.
            n.scale_s = s != 0 ? 1.0f / s : 0.0f;
            n.scale_t = t != 0 ? 1.0f / t : 0.0f;
            n.projected = 1;
        } else {
            n.scale_s = n.scale_t = read_float(r);
        }
        n.dither = read_float(r);
        // The order of these pointers is the order of the numbers on the line: six factors for the
        // colour, then six for the alpha. Reordering them changes how existing files are read.
        float* factors[12] = {&n.rgb_r, &n.rgb_g, &n.rgb_b, &n.rgb_a, &n.rgb_m, &n.rgb_k,
                              &n.a_r,   &n.a_g,   &n.a_b,   &n.a_a,   &n.a_m,   &n.a_k};
        for (float* f : factors) *f = read_float(r);
    } else if (r.text_reader_match_word("TEXTURE_DETAIL", false, '\0')) {
        n.scale_s = n.scale_t = read_float(r);
        read_float(r);  // read and not used
        n.rgb_m = 1;
        n.a_m = 1;
        detail = true;
    } else {
        return false;
    }
    std::string name = read_name(r);
    std::string path = find_texture(c, name);
    if (path.empty()) {
        // A detail texture is optional; a missing decal is reported and
        // the record stays empty, as it was.
        if (!detail)
            report_load_error_in(source_name, __LINE__, r, 1, "Error, could not locate image file for decal: %s%s\n",
                                 c.base_path.c_str(), name.c_str());
        // The line counts as handled although nothing was stored; with false the caller would go
        // on to try the other keywords on a line whose words are already consumed.
        return true;
    }
    n.texture = load_texture(c, path, detail ? 0x25 : 0x224);
    // Gives back the old texture before the assignment below overwrites the whole record, pointer
    // included.
    store(d.texture, nullptr);
    d = n;
    return true;
}

// Declared ahead because the two call each other: the group parser opens a library, and the
// library's lines go through the group parser.
bool parse_decal_group(keyword_call& c, REN_alpha_record* alpha, REN_decal* target);

// "DECAL_LIB": every decal keyword of the library file fills the next free
// decal record, while one is free.
void parse_decal_lib(keyword_call& c, const std::string& name)
{
    std::vector<std::string> found;
    collect_resource(c.a, c.b, 14, 0, c.base_path, name, true, found);
    if (found.empty()) return;
    // Only the first file found is read, even when the search returns several.
    text_reader lib(found.front());
    if (!lib.is_open() || !lib.check_file(header_text, {1000}, "DECAL")) return;
    // Names inside the library are resolved against the library's own folder, not against that of
    // the file that refers to it.
    std::string folder;
    path_dir_part(folder, found.front());
    keyword_call inner{c.a, c.b, c.search_kind, lib, c.forms, folder, c.set, c.listener};
    // Finds the first free record; with both taken, next is 2 and the loop below reads nothing.
    int next = 0;
    while (next < 2 && c.set->decal[next].texture) ++next;
    while (next < 2 && lib.cursor < lib.end) {
        // Alpha keywords inside a library reach the set only while its alpha mode is 1. With null
        // they are still read and consumed, but change nothing.
        REN_alpha_record* alpha = c.set->alpha.mode == 1 ? &c.set->alpha : nullptr;
        if (parse_decal_group(inner, alpha, &c.set->decal[next])) ++next;
        // Moves on whether or not the line held a known keyword, so the loop reaches the end of
        // the file.
        lib.text_reader_rest_of_line(nullptr);
    }
}

// The decal group: the decal keywords while a record is free, and the alpha
// and library keywords in any case.  target is the record to fill, or null
// for the first free one.
bool parse_decal_group(keyword_call& c, REN_alpha_record* alpha, REN_decal* target)
{
    text_reader& r = c.reader;
    // With both records in use target stays null, and the decal keywords are not even tried: such
    // a line is then reported as unhandled.
    if (!target) {
        for (REN_decal& d : c.set->decal)
            if (!d.texture) {
                target = &d;
                break;
            }
    }
    if (target && parse_decal(c, *target)) return true;
    if (r.text_reader_match_word("NO_ALPHA", true, '\0')) {
        if (alpha) alpha->mode = 0;
        return true;
    }
    if (r.text_reader_match_word("DITHER_ALPHA", false, '\0')) {
        // Both numbers are read even when there is no record to fill, so that the line is consumed
        // either way.
        float first = read_float(r), second = read_float(r);
        if (alpha) {
            alpha->mode = 2;
            // A first width of 0 is replaced by 0.2; the second is kept as it stands, 0 included.
            alpha->width[0] = first == 0 ? 0.2f : first;
            alpha->width[1] = second;
        }
        return true;
    }
    if (r.text_reader_match_word("DECAL_LIB", false, '\0')) {
        parse_decal_lib(c, read_name(r));
        return true;
    }
    return false;
}

// The albedo, lit and normal-map keywords.
bool parse_texture(keyword_call& c)
{
    // Each group of keywords sets flags when one of its words matched, so a non-zero value means
    // both that the keyword was seen and how its texture is to be loaded. The "_NOWRAP" words are
    // tried only if the caller accepts them.
    text_reader& r = c.reader;
    texture_set& s = *c.set;
    const bool nowrap = (c.forms & tex_form_nowrap) != 0;
    int flags = 0;
    if (r.text_reader_match_word("TEXTURE", false, '\0') || r.text_reader_match_word("TEXTURE_DRAPED", false, '\0') ||
        r.text_reader_match_word("BASE_TEX", false, '\0'))
        flags = 0x26;
    else if (nowrap && r.text_reader_match_word("TEXTURE_NOWRAP", false, '\0'))
        flags = 0x426;
    if (flags) {
        std::string name = read_name(r);
        std::string path = find_texture(c, name);
        if (path.empty()) {
            report_load_error_in(source_name, __LINE__, r, 1, "Unable to locate albedo texture: %s\n",
                                 (c.base_path + name).c_str());
            // Two steps on purpose: store gives back the old texture and leaves null, then the
            // placeholder goes in directly, since it carries no reference of its own.
            store(s.albedo, nullptr);
            s.albedo = tman_get(tman_slot_blank_gray);  // no reference taken
        } else {
            store(s.albedo, load_texture(c, path, flags));
        }
        return true;
    }
    if (r.text_reader_match_word("TEXTURE_LIT", false, '\0'))
        flags = 0x25;
    else if (nowrap && r.text_reader_match_word("TEXTURE_LIT_NOWRAP", false, '\0'))
        flags = 0x425;
    if (flags) {
        std::string name = read_name(r);
        // A name holding "//" is taken as the start of a remark after a keyword without a file
        // name: the line is consumed, nothing is reported, and the lit texture stays as it was.
        if (name.find("//") != std::string::npos) return true;
        std::string path = find_texture(c, name);
        if (path.empty())
            report_load_error_in(source_name, __LINE__, r, 1, "Unable to locate lit texture: %s\n",
                                 (c.base_path + name).c_str());
        else
            store(s.lit, load_texture(c, path, flags));
        return true;
    }
    if (r.text_reader_match_word("TEXTURE_NORMAL", false, '\0') ||
        r.text_reader_match_word("TEXTURE_DRAPED_NORMAL", false, '\0'))
        flags = 0x140224;
    else if (nowrap && r.text_reader_match_word("TEXTURE_NORMAL_NOWRAP", false, '\0'))
        flags = 0x140624;
    if (flags) {
        float scale = read_float(r);
        std::string name = read_name(r);
        std::string path = find_texture(c, name);
        if (path.empty()) {
            report_load_error_in(source_name, __LINE__, r, 1, "Unable to locate normal map texture: %s\n",
                                 (c.base_path + name).c_str());
        } else {
            // The record changes only when the file was found. A "BUMP_LEVEL" line takes effect
            // only after the normal map's line, because this sets the level back to 1.
            s.normal.scale = scale;
            s.normal.bump_level = 1;
            store(s.normal.texture, load_texture(c, path, flags));
        }
        return true;
    }
    if (r.text_reader_match_word("NO_BLEND", false, '\0')) {
        s.blend_mode = 2;
        s.blend_cutoff = read_float(r);
        return true;
    }
    if (r.text_reader_match_word("TWO_SIDED", false, '\0')) {
        s.two_sided = r.text_reader_read_int();
        return true;
    }
    if (r.text_reader_match_word("SPECULAR", false, '\0')) {
        s.normal.specular = read_float(r);
        return true;
    }
    if (r.text_reader_match_word("BUMP_LEVEL", false, '\0')) {
        s.normal.bump_level = read_float(r);
        return true;
    }
    if (r.text_reader_match_word("NO_SHADOW", true, '\0')) {
        s.normal.no_shadow = 1;
        return true;
    }
    return false;
}

// The control keywords; a file that cannot be found leaves the line
// unhandled, the cursor where it was.
bool parse_control(keyword_call& c)
{
    text_reader& r = c.reader;
    // Kept so that a missing file can undo the reading of the keyword, its numbers and its name.
    // The other parsers report the missing file and consume the line instead.
    const char* back = r.cursor;
    REN_control_record& k = c.set->control;
    int flags = 0;
    if (r.text_reader_match_word("TEXTURE_CONTROL", false, '\0'))
        flags = 0x25;
    else if (r.text_reader_match_word("TEXTURE_CONTROL_NOWRAP", false, '\0'))
        flags = 0x425;
    if (flags) {
        std::string path = find_texture(c, read_name(r));
        if (path.empty()) {
            r.cursor = back;
            return false;
        }
        store(k.control, load_texture(c, path, flags));
        return true;
    }
    if (r.text_reader_match_word("TEXTURE_TERRAIN", false, '\0')) {
        float s = read_float(r), t = read_float(r);
        std::string path = find_texture(c, read_name(r));
        if (path.empty()) {
            r.cursor = back;
            return false;
        }
        // Set after the search, so that a missing file leaves the old scales together with the old
        // texture. A size of 200 is kept as 0.005, and 0 stays 0.
        k.inv_s = s != 0 ? 1.0f / s : 0.0f;
        k.inv_t = t != 0 ? 1.0f / t : 0.0f;
        store(k.terrain, load_texture(c, path, 0x25));
        return true;
    }
    return false;
}

// Takes four counts and then the image name. The counts are stored as they are read, so they stay
// in the set even when the name is empty or its file is missing.
bool parse_tile(keyword_call& c)
{
    text_reader& r = c.reader;
    if (!r.text_reader_match_word("TEXTURE_TILE", false, '\0')) return false;
    REN_tile_record& t = c.set->tile;
    for (int& n : t.counts) {
        n = r.text_reader_read_int();
        // A count of 0, a negative one, or one that reads as 0 becomes 1, so the record never
        // holds a count below 1 once the keyword was seen.
        if (n < 1) n = 1;
    }
    std::string name = read_name(r);
    if (name.empty()) return true;
    std::string path = find_texture(c, name);
    if (path.empty()) {
        report_load_error_in(source_name, __LINE__, r, 1, "Error, could not locate image file for tiling page: %s%s\n",
                             c.base_path.c_str(), name.c_str());
        return true;
    }
    // The flags depend on whether the driver offers two-channel red-green textures; the two values
    // differ only in their lowest four bits.
    store(t.texture, load_texture(c, path, OGL_caps.texture_rg ? 0x30024A : 0x300241));
    return true;
}

}  // namespace

bool REN_parse_texture_keyword(int a, int b, int search_kind, text_reader& reader, int accepted_forms,
                               const std::string& base_path, texture_set* set, texture_load_listener* listener)
{
    // Without a set to fill or an open file nothing is read, and the line counts as unhandled.
    if (!set || !reader.is_open()) return false;
    keyword_call c{a, b, search_kind, reader, accepted_forms, base_path, set, listener};
    if (parse_decal_group(c, &set->alpha, nullptr)) return true;
    if (parse_texture(c)) return true;
    // The control and tile words are tried only for callers that ask for them; for others such a
    // line gives false with the cursor unmoved.
    if ((accepted_forms & tex_form_control) && parse_control(c)) return true;
    if ((accepted_forms & tex_form_tile) && parse_tile(c)) return true;
    return false;
}
