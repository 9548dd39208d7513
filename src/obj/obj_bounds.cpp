// The cull sphere of an object: one sphere around every triangle, line and
// light of every LOD, grown through the translations and rotations that
// enclose each draw command so that it holds every animated pose.
#include "obj/obj_bounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/hl_math.h"
#include "obj/OBJ_obj.h"
#include "ogl/OGL_matrix.h"

namespace {

// One entry of the animation stack: an "animate: translate" or "animate:
// rotate" command and the record it names.
struct stack_entry {
    int type;
    const obj_anim* anim;
};

struct anim_stack {
    std::vector<stack_entry> entries;
    std::vector<int> level_counts;  // entries each open push level added
};

float dist2(const float* a, const float* b)
{
    double dx = static_cast<double>(b[0]) - a[0], dy = static_cast<double>(b[1]) - a[1],
           dz = static_cast<double>(b[2]) - a[2];
    return static_cast<float>(dx * dx + dy * dy + dz * dz);
}

// Grows sphere a so that it also holds sphere b (a negative radius is empty).
void merge_sphere(float* a, const float* b)
{
    if (b[3] < 0.0f) return;
    if (a[3] < 0.0f) {
        std::copy(b, b + 4, a);
        return;
    }
    float d2 = dist2(a, b);
    double dr = static_cast<double>(a[3]) - b[3];
    if (static_cast<float>(dr * dr) >= d2) {
        if (b[3] > a[3]) std::copy(b, b + 4, a);
        return;
    }
    float d = static_cast<float>(std::sqrt(static_cast<double>(d2)));
    float u[3] = {(b[0] - a[0]) / d, (b[1] - a[1]) / d, (b[2] - a[2]) / d};
    float p[3], q[3];
    for (int c = 0; c < 3; ++c) {
        p[c] = a[c] - a[3] * u[c];
        q[c] = b[c] + b[3] * u[c];
    }
    for (int c = 0; c < 3; ++c) a[c] = (p[c] + q[c]) * 0.5f;
    a[3] = static_cast<float>(std::sqrt(static_cast<double>(dist2(p, q)))) * 0.5f;
}

// Grows s so that it also holds the point.
void grow_to_point(float* s, const float* pt)
{
    if (s[3] < 0.0f) {
        s[0] = pt[0], s[1] = pt[1], s[2] = pt[2], s[3] = 0.0f;
        return;
    }
    float d2 = dist2(s, pt);
    if (static_cast<float>(static_cast<double>(s[3]) * s[3]) >= d2) return;
    float d = static_cast<float>(std::sqrt(static_cast<double>(d2)));
    float q[3];
    for (int c = 0; c < 3; ++c) q[c] = s[c] - s[3] * (pt[c] - s[c]) / d;
    for (int c = 0; c < 3; ++c) s[c] = (q[c] + pt[c]) * 0.5f;
    s[3] = static_cast<float>(std::sqrt(static_cast<double>(dist2(q, pt)))) * 0.5f;
}

void key_range(const std::vector<std::pair<double, double>>& keys, float& lo, float& hi)
{
    lo = hi = static_cast<float>(keys.front().second);
    for (const auto& k : keys) {
        lo = std::min(lo, static_cast<float>(k.second));
        hi = std::max(hi, static_cast<float>(k.second));
    }
}

}  // namespace

int obj_bounds_rotation_samples(float lo, float hi, bool fast)
{
    float span = hi - lo;
    // A damaged file may give any angles: the count is limited before it is
    // turned into an integer.
    int n = 0;
    if (span >= 1.0f) n = span >= 1.0e6f ? 1000000 : static_cast<int>(span);
    if (n > 0)
        n = std::min(n, fast ? 18 : 180);
    else
        n = 1;
    return n + 1;
}

namespace {

void anim_bounds(const float* in, float* running, const std::vector<stack_entry>& stack, bool fast)
{
    float s[4] = {in[0], in[1], in[2], in[3]};
    for (auto e = stack.rbegin(); e != stack.rend(); ++e) {
        const obj_anim& a = *e->anim;
        if (e->type == cmd_translate) {
            float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
            for (int k = 0; k < 3; ++k)
                if (!a.keys[k].empty()) key_range(a.keys[k], lo[k], hi[k]);
            double ext2 = 0.0;
            for (int k = 0; k < 3; ++k) {
                s[k] += (lo[k] + hi[k]) * 0.5f;
                double ext = static_cast<double>(hi[k]) - lo[k];
                ext2 += ext * ext;
            }
            if (s[3] >= 0.0f) s[3] += static_cast<float>(std::sqrt(ext2)) * 0.5f;
        } else {
            if (a.keys[0].empty()) continue;  // a rotation without keys moves nothing
            float lo, hi;
            key_range(a.keys[0], lo, hi);
            int samples = obj_bounds_rotation_samples(lo, hi, fast);
            int n = samples - 1;
            float result[4] = {0, 0, 0, -1};
            for (int k = 0; k <= n; ++k) {
                float angle = lo + (hi - lo) * static_cast<float>(k) / static_cast<float>(n);
                angle = std::min(hi, std::max(lo, angle));
                float m[16];
                mat_rotation(m, angle, a.axis[0], a.axis[1], a.axis[2]);
                float c[4] = {m[0] * s[0] + m[4] * s[1] + m[8] * s[2], m[1] * s[0] + m[5] * s[1] + m[9] * s[2],
                              m[2] * s[0] + m[6] * s[1] + m[10] * s[2], s[3]};
                if (s[3] >= 0.0f) merge_sphere(result, c);
            }
            std::copy(result, result + 4, s);
        }
    }
    if (s[3] >= 0.0f) merge_sphere(running, s);
}

// The sphere of the points of one draw command, grown through the stack and
// merged into running.  Indices that name no vertex are passed over.
void sphere_of_points(const float* vertices, int vertex_count, int first, int count, int stride,
                      const std::vector<uint32_t>* indices, float* running, const std::vector<stack_entry>& stack,
                      bool fast)
{
    if (!vertices || count <= 0 || first < 0) return;
    auto point = [&](int k, const float*& p) {
        int64_t at = static_cast<int64_t>(first) + k;
        int64_t v = at;
        if (indices) {
            if (at >= static_cast<int64_t>(indices->size())) return false;
            v = (*indices)[static_cast<size_t>(at)];
        }
        if (v >= vertex_count) return false;
        p = vertices + static_cast<size_t>(v) * stride;
        return true;
    };
    float s[4] = {0, 0, 0, -1};
    if (fast) {
        for (int k = 0; k < count; ++k) {
            const float* p;
            if (point(k, p)) grow_to_point(s, p);
        }
    } else {
        std::vector<float> list;
        list.reserve(static_cast<size_t>(count) * 3);
        for (int k = 0; k < count; ++k) {
            const float* p;
            if (point(k, p)) list.insert(list.end(), p, p + 3);
        }
        if (list.empty()) return;
        int n = static_cast<int>(list.size() / 3);
        int passes = std::min(256, std::max(3, 50000 / n));
        bounding_sphere_of_points(list, passes, s);
    }
    if (s[3] >= 0.0f) anim_bounds(s, running, stack, fast);
}

}  // namespace

void obj_bounds(OBJ_obj* obj, bool fast)
{
    float running[4] = {0, 0, 0, -1};
    geo_pool& g = obj->geo;
    const float* tri_verts = g.verts.empty() ? nullptr : g.verts.data();
    const float* line_verts = tri_verts ? tri_verts + static_cast<size_t>(8) * g.tri_vert_count : nullptr;
    // The memory copy must hold what the counts say; a pool that lost it has
    // no points to offer.
    if (g.verts.size() < static_cast<size_t>(8) * g.tri_vert_count + static_cast<size_t>(6) * g.line_vert_count)
        tri_verts = line_verts = nullptr;

    for (const obj_lod* lod = obj->lods; lod; lod = lod->next) {
        anim_stack st;
        for (const obj_cmd& c : lod->cmds) {
            switch (c.type) {
            case cmd_push: st.level_counts.push_back(0); break;
            case cmd_translate:
            case cmd_rotate: {
                int a = c.i(0);
                if (a < 0 || a >= static_cast<int>(obj->anims.size())) break;
                st.entries.push_back({c.type, &obj->anims[static_cast<size_t>(a)]});
                // Outside any push level the command counts in an implicit
                // outermost level that lasts to the end of the LOD.
                if (!st.level_counts.empty()) ++st.level_counts.back();
                break;
            }
            case cmd_pop:
                if (st.level_counts.empty()) break;
                st.entries.resize(st.entries.size() - std::min<size_t>(st.entries.size(), st.level_counts.back()));
                st.level_counts.pop_back();
                break;
            case cmd_draw_tris:
                sphere_of_points(tri_verts, g.tri_vert_count, c.i(0), c.i(1), 8, &g.indices, running, st.entries,
                                 fast);
                break;
            case cmd_draw_lines:
                sphere_of_points(line_verts, g.line_vert_count, c.i(0), c.i(1), 6, &g.indices, running, st.entries,
                                 fast);
                break;
            case cmd_draw_lights:
            case cmd_draw_custom_lights: {
                if (obj->flags & obj_load_no_light_bounds) break;
                int first = c.i(0), count = c.i(1);
                for (int k = 0; k < count; ++k) {
                    int64_t at = static_cast<int64_t>(first) + k;
                    if (at < 0 || at >= static_cast<int64_t>(obj->lights.size())) break;
                    const light_rec& l = obj->lights[static_cast<size_t>(at)];
                    float s[4] = {l.word[1], l.word[2], l.word[3], 0.5f};
                    if (l.kind == light_spill || l.kind == light_sw_spill) s[3] = std::fabs(l.word[8]);
                    anim_bounds(s, running, st.entries, fast);
                }
                break;
            }
            default: break;
            }
        }
    }
    std::copy(running, running + 4, obj->cull_sphere);
    if (!(obj->cull_sphere[3] >= 1.0f)) obj->cull_sphere[3] = 1.0f;
}
