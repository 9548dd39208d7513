// The readers of the older object files: version 2 (numeric element codes)
// and version 700 (keyword elements).  Every element writes its own
// vertices into the geometry pool and hands their indices to the builder;
// each triangle gets its face normal.
//
// An element whose data runs past the end of the file ends the reading
// with the triangles it completed; counts are never used to size anything
// ahead of the data, so a huge count in a damaged file costs nothing.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/file_ops.h"
#include "obj/OBJ_obj.h"
#include "obj/obj_builder.h"
#include "obj/obj_readers.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\n' || c == '\r' || c == '\0'; }

void skip_blanks_and_line_ends(text_reader& in)
{
    while (in.cursor < in.end && (is_blank(*in.cursor) || is_line_end(*in.cursor))) ++in.cursor;
}

// Scales a colour of the file (10 = full intensity).
float colour(float v) { return static_cast<float>(v * 0.1); }

// Collects the vertices of one element and turns them into triangles as
// they arrive, so that only complete shapes reach the builder.
class shape_reader {
public:
    shape_reader(text_reader& r, obj_builder& b, OBJ_obj* o) : in(r), builder(b), obj(o) {}
    // The line vertices join the pool behind the triangle vertices once the
    // reading ends: added one by one they would each move every line vertex
    // read so far behind the new triangle vertex.
    ~shape_reader()
    {
        if (!lines.empty()) geo_pool_add_line_vertices(&obj->geo, lines.data(), static_cast<int>(lines.size() / 6));
    }
    shape_reader(const shape_reader&) = delete;
    shape_reader& operator=(const shape_reader&) = delete;

    // x y z s t; false when the data ended first.
    bool vertex(int& index)
    {
        float v[5];
        if (!text_reader_read_floats(in, 5, v)) return false;
        index = add(v[0], v[1], v[2], v[3], v[4]);
        return true;
    }
    int add(float x, float y, float z, float s, float t)
    {
        const float v[8] = {x, y, z, 0, 0, 0, s, t};
        return geo_pool_add_vertex(&obj->geo, v);
    }
    void tri(int a, int b, int c) { builder.add_tri(a, b, c, true); }
    void quad(const int* q)
    {
        tri(q[0], q[1], q[2]);
        tri(q[0], q[2], q[3]);
    }
    // A version-700 quad of four x y z s t vertices.
    bool quad7()
    {
        float v[20];
        if (!text_reader_read_floats(in, 20, v)) return false;
        int q[4];
        for (int k = 0; k < 4; ++k) q[k] = add(v[5 * k], v[5 * k + 1], v[5 * k + 2], v[5 * k + 3], v[5 * k + 4]);
        quad(q);
        return true;
    }
    // n vertices as a fan (polygon); false when the data ended first.
    bool fan(int64_t n)
    {
        int first = 0, prev = 0;
        for (int64_t k = 0; k < n; ++k) {
            int v;
            if (!vertex(v)) return false;
            if (k == 0) first = v;
            else if (k >= 2) tri(first, prev, v);
            prev = v;
        }
        return true;
    }
    // n vertices as a triangle strip.
    bool tri_strip(int64_t n)
    {
        int a = 0, b = 0;
        for (int64_t k = 0; k < n; ++k) {
            int v;
            if (!vertex(v)) return false;
            if (k >= 2) {
                if ((k - 2) % 2 == 0) tri(a, b, v);
                else tri(a, v, b);
            }
            a = b;
            b = v;
        }
        return true;
    }
    // pairs of two vertices each (A, B) as a strip.
    bool pair_strip(int64_t pairs, bool v2_layout)
    {
        int pa = 0, pb = 0;
        for (int64_t k = 0; k < pairs; ++k) {
            int a, b;
            if (v2_layout) {
                float v[10];
                if (!text_reader_read_floats(in, 10, v)) return false;
                a = add(v[0], v[1], v[2], v[6], v[8]);
                b = add(v[3], v[4], v[5], v[7], v[9]);
            } else if (!vertex(a) || !vertex(b)) {
                return false;
            }
            if (k > 0) {
                tri(pa, pb, a);
                tri(pb, b, a);
            }
            pa = a;
            pb = b;
        }
        return true;
    }
    // Reads and drops n vertices of a shape too small to draw.
    bool drop(int64_t n, int floats_each)
    {
        float v[5];
        for (int64_t k = 0; k < n; ++k)
            if (!text_reader_read_floats(in, floats_each, v)) return false;
        return true;
    }
    bool line(bool v7)
    {
        float v[12];
        float rgb[3] = {0, 0, 0};
        if (v7) {
            if (!text_reader_read_floats(in, 12, v)) return false;
        } else {
            if (!text_reader_read_floats(in, 9, v)) return false;
            for (int k = 0; k < 3; ++k) rgb[k] = colour(v[k]);
        }
        int idx[2];
        for (int e = 0; e < 2; ++e) {
            float lv[6];
            if (v7) {
                for (int k = 0; k < 3; ++k) lv[k] = v[6 * e + k];
                for (int k = 0; k < 3; ++k) lv[3 + k] = colour(v[6 * e + 3 + k]);
            } else {
                for (int k = 0; k < 3; ++k) lv[k] = v[3 + 3 * e + k];
                for (int k = 0; k < 3; ++k) lv[3 + k] = rgb[k];
            }
            idx[e] = obj->geo.line_vert_count + static_cast<int>(lines.size() / 6);
            lines.insert(lines.end(), lv, lv + 6);
        }
        builder.add_line(idx[0], idx[1]);
        return true;
    }

    text_reader& in;
    obj_builder& builder;
    OBJ_obj* obj;
    std::vector<float> lines;  // x y z r g b of each line vertex read
};

std::string first_line_texture(text_reader& in)
{
    std::string name;
    in.text_reader_token(&name);
    ansi_to_utf8_if_needed(name);
    in.text_reader_rest_of_line(nullptr);
    return name;
}

// Version-2 texture coordinates of the element line a b c d: (b, d),
// (b, c), (a, c) and, for a quad's fourth vertex, (a, d).
bool v2_shape(shape_reader& s, text_reader& in, int corners, int* out)
{
    float abcd[4];
    if (!text_reader_read_floats(in, 4, abcd)) return false;
    float xyz[12];
    if (!text_reader_read_floats(in, 3 * corners, xyz)) return false;
    const float st[4][2] = {{abcd[1], abcd[3]}, {abcd[1], abcd[2]}, {abcd[0], abcd[2]}, {abcd[0], abcd[3]}};
    for (int k = 0; k < corners; ++k) out[k] = s.add(xyz[3 * k], xyz[3 * k + 1], xyz[3 * k + 2], st[k][0], st[k][1]);
    if (corners == 3)
        s.tri(out[0], out[1], out[2]);
    else
        s.quad(out);
    return true;
}

// The numbers of an attribute, on its keyword line.
void same_line(text_reader& in, int n, float* out)
{
    for (int k = 0; k < n; ++k) out[k] = text_reader_read_float_exp(in);
}

bool code_is(text_reader& in, const char* code) { return in.text_reader_match_word(code, false, '\0'); }

}  // namespace

float text_reader_read_float_exp(text_reader& in)
{
    in.text_reader_skip_blanks();
    double mantissa = 0.0;
    float sign = 1.0f;
    int fraction = 0;
    bool in_fraction = false;
    int exponent = 0;
    while (in.cursor < in.end && !is_blank(*in.cursor) && !is_line_end(*in.cursor)) {
        char c = *in.cursor++;
        if (c == '+') {
            sign = 1.0f;
        } else if (c == '-') {
            sign = -1.0f;
        } else if (c == '.') {
            in_fraction = true;
        } else if (c == 'e' || c == 'E') {
            exponent = in.text_reader_read_int();
            break;
        } else {
            mantissa = mantissa * 10.0 + (static_cast<unsigned char>(c) - 48);
            if (in_fraction) ++fraction;
        }
    }
    // The exponent of a damaged file may be anything: keep the power in range.
    int64_t power = static_cast<int64_t>(fraction) - exponent;
    if (power > 400) power = 400;
    if (power < -400) power = -400;
    float scale = std::pow(10.0f, static_cast<float>(power));
    return static_cast<float>(mantissa / scale) * sign;
}

bool text_reader_read_floats(text_reader& in, int n, float* out)
{
    for (int k = 0; k < n; ++k) {
        skip_blanks_and_line_ends(in);
        if (in.cursor >= in.end) {
            for (; k < n; ++k) out[k] = 0.0f;
            return false;
        }
        out[k] = text_reader_read_float_exp(in);
    }
    return true;
}

bool read_obj_v2(text_reader& in, obj_builder& builder, OBJ_obj* obj)
{
    builder.set_texture(first_line_texture(in), true);
    builder.set_surface(0);
    shape_reader s(in, builder, obj);
    int q[4];
    while (in.cursor && in.cursor < in.end) {
        in.text_reader_skip_blanks();
        bool ok = true;
        if (code_is(in, "1")) {
            float v[6];
            ok = text_reader_read_floats(in, 6, v);
            if (ok) builder.add_v7_light(v[3], v[4], v[5], colour(v[0]), colour(v[1]), colour(v[2]));
        } else if (code_is(in, "2")) {
            ok = s.line(false);
        } else if (code_is(in, "3")) {
            ok = v2_shape(s, in, 3, q);
        } else if (code_is(in, "4")) {
            ok = v2_shape(s, in, 4, q);
        } else if (code_is(in, "5")) {
            builder.set_surface(12);
            ok = v2_shape(s, in, 4, q);
            builder.set_surface(0);
        } else if (code_is(in, "6") || code_is(in, "7")) {
            int type = in.cursor[-1] == '6' ? 1 : 2;
            ok = v2_shape(s, in, 4, q);
            if (ok) {
                float mean[3] = {0, 0, 0};
                for (int k = 0; k < 4; ++k) {
                    float xyz[3];
                    geo_pool_get_xyz(&obj->geo, q[k], xyz);
                    for (int c = 0; c < 3; ++c) mean[c] += xyz[c];
                }
                builder.add_smoke(type, mean[0] * 0.25f, mean[1] * 0.25f, mean[2] * 0.25f, 1.0f);
            }
        } else if (code_is(in, "8")) {
            builder.set_shader_movie();
            ok = v2_shape(s, in, 4, q);
            builder.set_shader_object();
        } else if (code_is(in, "99")) {
            return false;
        } else {
            char c = in.cursor < in.end ? *in.cursor : '\0';
            if (!(c >= '0' && c <= '9') && c != '-' && c != '+') return false;
            int64_t k = in.text_reader_read_int();
            if (k == 0) return false;
            if (k < 0) ok = s.pair_strip(-k, true);
        }
        if (!ok) return false;
        in.text_reader_rest_of_line(nullptr);
    }
    return false;
}

bool read_obj_v7(text_reader& in, obj_builder& builder, OBJ_obj* obj)
{
    builder.set_texture(first_line_texture(in), true);
    builder.set_surface(0);
    shape_reader s(in, builder, obj);
    bool debug = false;
    std::string word;
    while (in.cursor && in.cursor < in.end) {
        in.text_reader_skip_blanks();
        in.text_reader_token(&word);
        bool blank = in.text_reader_at_blank();
        if (!blank && word != "DEBUG") word.clear();  // every keyword needs a blank after it
        // After an element keyword the data starts on the next line.
        auto data = [&in] { in.text_reader_rest_of_line(nullptr); };
        bool ok = true;
        if (word == "light") {
            data();
            float v[6];
            ok = text_reader_read_floats(in, 6, v);
            if (ok) builder.add_v7_light(v[0], v[1], v[2], colour(v[3]), colour(v[4]), colour(v[5]));
        } else if (word == "line") {
            data();
            ok = s.line(true);
        } else if (word == "tri") {
            data();
            int a, b, c;
            ok = s.vertex(a) && s.vertex(b) && s.vertex(c);
            if (ok) s.tri(a, b, c);
        } else if (word == "quad") {
            data();
            ok = s.quad7();
        } else if (word == "quad_hard") {
            data();
            builder.set_surface(12);
            ok = s.quad7();
            builder.set_surface(0);
        } else if (word == "smoke_black" || word == "smoke_white") {
            float v[4];
            same_line(in, 4, v);
            builder.add_smoke(word == "smoke_black" ? 1 : 2, v[0], v[1], v[2], v[3]);
        } else if (word == "quad_movie") {
            data();
            builder.set_shader_movie();
            ok = s.quad7();
            builder.set_shader_object();
        } else if (word == "quad_cockpit") {
            data();
            builder.set_shader_cockpit();
            obj_manip panel;
            panel.kind = 1;
            panel.region = -1;
            builder.set_manip(panel);
            ok = s.quad7();
            builder.set_shader_object();
            builder.set_manip(obj_manip());
        } else if (word == "polygon" || word == "quad_strip" || word == "tri_strip" || word == "tri_fan") {
            int64_t n = in.text_reader_read_int();
            data();
            int64_t least = word == "quad_strip" ? 4 : 3;
            if (n <= 0) continue;  // no data lines follow; the cursor stands on the next line
            if (n < least)
                ok = s.drop(n, 5);
            else if (word == "quad_strip")
                ok = s.pair_strip(n / 2, false) && (n % 2 == 0 || s.drop(1, 5));
            else if (word == "tri_strip")
                ok = s.tri_strip(n);
            else
                ok = s.fan(n);
        } else if (word == "shade_flat" || word == "ATTR_shade_flat") {
            builder.set_flat(true);
        } else if (word == "shade_smooth" || word == "ATTR_shade_smooth") {
            builder.set_flat(false);
        } else if (word == "ATTR_ambient_rgb" || word == "ATTR_specular_rgb") {
            float v[3];
            same_line(in, 3, v);
        } else if (word == "ATTR_difuse_rgb" || word == "ATTR_diffuse_rgb") {
            float v[3];
            same_line(in, 3, v);
            builder.set_diffuse(v[0], v[1], v[2]);
        } else if (word == "ATTR_emission_rgb") {
            float v[3];
            same_line(in, 3, v);
            builder.set_emission(v[0], v[1], v[2]);
        } else if (word == "ATTR_shiny_rat") {
            builder.set_shiny(text_reader_read_float_exp(in));
        } else if (word == "ATTR_no_depth") {
            builder.set_poly_offset(1.0f);
        } else if (word == "ATTR_depth") {
            builder.set_poly_offset(0.0f);
        } else if (word == "ATTR_poly_os") {
            builder.set_poly_offset(text_reader_read_float_exp(in));
        } else if (word == "ATTR_no_cull") {
            builder.set_two_sided(true);
        } else if (word == "ATTR_cull") {
            builder.set_two_sided(false);
        } else if (word == "ATTR_LOD") {
            float near_dist = text_reader_read_float_exp(in);
            float far_dist = text_reader_read_float_exp(in);
            builder.finish();
            builder.start_lod(near_dist, far_dist);
        } else if (word == "ATTR_reset") {
            builder.set_flat(false);
            builder.set_two_sided(false);
            builder.set_diffuse(1, 1, 1);
            builder.set_emission(0, 0, 0);
            builder.set_shiny(0);
            builder.set_poly_offset(0);
        } else if (word == "slung_load_weight") {
            obj->slung_weight = text_reader_read_float_exp(in);
        } else if (word == "end") {
            break;
        } else if (word == "DEBUG") {
            debug = true;
        }
        if (!ok) break;
        in.text_reader_rest_of_line(nullptr);
    }
    return debug;
}
