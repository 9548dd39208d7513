// The display rebuild of an aircraft: grids, paint outline images, texture
// reload with the default pictures, bounding sphere and sizes.
#include "plane/plane_display.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/alert.h"
#include "base/file_ops.h"
#include "base/hl_math.h"
#include "base/hl_string.h"
#include "base/log.h"
#include "obj/OBJ_obj.h"
#include "ogl/OGL_state.h"
#include "ogl/TEX_png.h"
#include "ogl/TEX_utils.h"
#include "ogl/tman.h"
#include "plane/fm_fcon.h"
#include "plane/part.h"
#include "plane/plane_paint.h"

namespace {

const char* const bitmap_folder = "Resources/bitmaps/";

int clampi(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Whether element e of a wing carries any of the listed surfaces.
bool carries(const acf_wing& w, int e, bool hinged_only)
{
    // Elements outside 0 to 9 carry nothing, which keeps the mark arrays in range. With
    // hinged_only false, spoilers and yaw brakes count too; speed brakes and slats do not.
    if (e < 0 || e > 9) return false;
    if (w._ailn1[e] || w._ailn2[e] || w._elev1[e] || w._elev2[e] || w._rudd1[e] || w._rudd2[e] || w._flap1[e] ||
        w._flap2[e])
        return true;
    return !hinged_only && (w._spoi1[e] || w._spoi2[e] || w._yawbr[e]);
}

// Where a surface of one of the eight hinged kinds ends along the span
// between element e and its neighbour n.
bool surface_ends(const acf_wing& w, int e, int lo, int hi)
{
    // Each kind is compared with itself, so an aileron meeting a flap ends there although both
    // elements carry something. At the root and tip the caller's clamped neighbour is e itself,
    // which does not count as an end.
    const int32_t* kinds[] = {w._ailn1, w._ailn2, w._elev1, w._elev2, w._rudd1, w._rudd2, w._flap1, w._flap2};
    for (const int32_t* k : kinds)
        if (k[e] && (!k[lo] || !k[hi])) return true;
    return false;
}

// A view of an RGB image, three bytes a pixel, that does not own its memory. set writes a grey and
// checks no bounds, so callers must clamp x and y first.
struct canvas {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    void set(int x, int y, int v)
    {
        unsigned char* p = px + ((size_t)y * w + x) * 3;
        p[0] = p[1] = p[2] = (unsigned char)v;
    }
};

struct face_rect {
    int s1, s2, t1, t2;
};

// Turns a face's texture corners into pixels. The clamp matters at the far edge: 1.0 of 1024 would
// be column 1024 and becomes 1023. Users treat s2 and t2 as exclusive, so reversed corners give an
// empty face.
face_rect rect_of(const acf_part& p, bool top, int W, int H)
{
    face_rect r;
    r.s1 = clampi((int)(W * (top ? p._top_s1 : p._bot_s1)), 0, W - 1);
    r.s2 = clampi((int)(W * (top ? p._top_s2 : p._bot_s2)), 0, W - 1);
    r.t1 = clampi((int)(H * (top ? p._top_t1 : p._bot_t1)), 0, H - 1);
    r.t2 = clampi((int)(H * (top ? p._top_t2 : p._bot_t2)), 0, H - 1);
    return r;
}

void paint_wing_face(canvas& c, const acf_part& p, const acf_wing& w, bool top, bool outline)
{
    // Damaged files may hold any count; the grid has ten elements at most.
    const int n = clampi(w._els, 0, 10);
    // Without elements the clamp in element would have an upper limit of -1.
    if (n == 0) return;
    const face_rect r = rect_of(p, top, c.w, c.h);
    // Grid points of the leading edge, hinge and trailing edge: the upper side counts up from 0,
    // the lower side back from 13.
    const int lead = top ? 0 : 13, hinge = top ? 5 : 8, trail = top ? 6 : 7;
    auto element = [&](int row) {
        // With 4 elements over rows 100 to 300, row 160 gives 1.2 and so element 1. The clamp
        // serves the rows just outside the face that are asked for as neighbours.
        const int e = r.t2 == r.t1 ? n / 2 : (int)((float)n * (row - r.t1) / (float)(r.t2 - r.t1));
        return clampi(e, 0, n - 1);
    };
    for (int y = r.t1; y < r.t2; ++y) {
        const int e = element(y), em = element(y - 1), ep = element(y + 1);
        const int ra = (int)(c.h * p._st[2 * e][lead][1]);
        const int rb = (int)(c.h * p._st[2 * e + 1][lead][1]);
        auto column = [&](int q) {
            const float sa = p._st[2 * e][q][0], sb = p._st[2 * e + 1][q][0];
            // Where the line through a grid point crosses row y, between the element's two
            // stations. When both stations fall on one row the mean is used to avoid dividing by
            // zero.
            const float s = ra == rb ? 0.5f * (sa + sb) : sa + (sb - sa) * (float)(y - ra) / (float)(rb - ra);
            return (int)(c.w * s);
        };
        const int a = column(lead), b = column(hinge), cc = column(trail);
        const bool surf = carries(w, e, false);
        const bool ends = (e != em || e != ep) && surface_ends(w, e, em, ep);
        for (int x = r.s1; x < r.s2; ++x) {
            // -1 leaves the pixel as it is, which is how a touch-up keeps the paint. The rules run
            // in order and later ones win. With edges at 100, hinge at 160 and trailing edge at
            // 200, an outline gives 255 at 150, 50 at 160, 200 at 170 and 0 at 210.
            int v = -1;
            if (outline && x >= a - 1 && x <= cc + 1) v = 255;
            if (x < a - 1 || x > cc + 1) v = 0;
            if (outline && x >= b + 1 && x <= cc + 1 && surf) v = 200;
            if (x == b && surf) v = 50;
            if (ends && x >= b && x <= cc + 1) v = 50;
            if (v >= 0) c.set(x, y, v);
        }
    }
}

// Marks the strips between neighbouring stations and points first and colours afterwards, so
// overlapping strips cannot overwrite each other's edges. Without outline, just the pixels outside
// the body are blackened.
void paint_body_face(canvas& c, const acf_part& p, bool top, bool outline)
{
    const face_rect r = rect_of(p, top, c.w, c.h);
    const int rw = r.s2 - r.s1, rh = r.t2 - r.t1;
    if (rw <= 0 || rh <= 0) return;
    // 0 outside every strip, 1 inside one, 2 on an edge of one.
    std::vector<unsigned char> mark((size_t)rw * rh, 0);
    const int sdim = clampi(p._s_dim, 0, 20), rdim = clampi(p._r_dim, 0, 18);
    // The first half of the points is the upper face, the second the lower. With 18 points the
    // strips start at 0 to 7 on top and 9 to 16 below.
    const int half = rdim / 2;
    const int q0 = top ? 0 : half;
    const float W = (float)c.w, H = (float)c.h;
    for (int k = 0; k + 1 < sdim; ++k)
        for (int q = q0; q <= q0 + half - 2; ++q) {
            const float xa_f = W * p._st[k][q][0], xb_f = W * p._st[k + 1][q][0];
            const int xa = (int)xa_f, xb = (int)xb_f;
            auto row_at = [&](int qq, float x) {
                const float x0 = W * p._st[k][qq][0], x1 = W * p._st[k + 1][qq][0];
                const float y0 = H * p._st[k][qq][1], y1 = H * p._st[k + 1][qq][1];
                // Stations in the same pixel column would divide by almost nothing, so the mean
                // height is used.
                if ((int)x0 == (int)x1) return (int)(0.5f * (y0 + y1));
                return (int)(y0 + (y1 - y0) * (x - x0) / (x1 - x0));
            };
            (void)xb_f;
            // The limits are held to the face, which keeps the index into mark in range.
            for (int x = std::max(xa, r.s1); x <= std::min(xb, r.s2 - 1); ++x) {
                int y1 = row_at(q, (float)x), y2 = row_at(q + 1, (float)x);
                if (y1 > y2) std::swap(y1, y2);
                for (int y = std::max(y1, r.t1); y <= std::min(y2, r.t2 - 1); ++y) {
                    const bool edge = y == y1 || y == y2 || x == xa || x == xb;
                    unsigned char& m = mark[(size_t)(y - r.t1) * rw + (x - r.s1)];
                    // Taking the larger mark lets an edge survive a neighbouring strip's interior,
                    // whichever is painted first.
                    m = std::max<unsigned char>(m, edge ? 2 : 1);
                }
            }
        }
    for (int y = r.t1; y < r.t2; ++y)
        for (int x = r.s1; x < r.s2; ++x) {
            const unsigned char m = mark[(size_t)(y - r.t1) * rw + (x - r.s1)];
            if (m == 0)
                c.set(x, y, 0);
            else if (outline)
                c.set(x, y, m == 2 ? 200 : 255);
        }
}

// Loads path into *pixels as RGB at its own size; 1 when it loaded.
int load_rgb(const std::string& path, unsigned char** pixels, int* w, int* h)
{
    // A failed load leaves the pixels and sizes untouched. A successful one frees the earlier
    // buffer, so a second call replaces the first picture; the caller frees the last one.
    TEX_image_info rec;
    unsigned char* buf = nullptr;
    if (!TEX_load_image(path, &buf, GL_RGB, 0, 0, 0, &rec) || !buf) return 0;
    std::free(*pixels);
    *pixels = buf;
    *w = rec.width;
    *h = rec.height;
    return 1;
}

// Replaces the record's propeller-disc texture by a new reference.
void replace_disc(acf_struct& acf, TEX_obj* t)
{
    // This reference is for display_tex. The caller keeps its own and releases it, as
    // reload_textures does straight after.
    if (t) TEX_obj_add_ref(t);
    acf.display_tex.adopt(t);
}

// A texture still being loaded does not count, so the default picture is not put in its place too
// early.
bool finished_without_image(const TEX_obj* t) { return t && t->loaded.load() && t->vram_bytes == 0; }

void reload_textures(acf_struct& acf, const std::string& base)
{
    load_aircraft_paint(acf);
    const std::string bitmaps = bitmap_folder;
    TEX_obj* disc = tman_get_by_path(0, 0x40022, 2, base + "_prop.png");
    replace_disc(acf, disc);
    TEX_obj_release(disc);
    if (finished_without_image(acf.display_tex.get())) {
        TEX_obj* def = tman_get_by_path(0, 0x40022, 2, bitmaps + "world/overlays/prop_disc.png");
        replace_disc(acf, def);
        TEX_obj_release(def);
    }
    // The chute and flame pictures go into fixed texture slots rather than into the aircraft's
    // record, so only the edited aircraft loads them.
    if (!acf.is_edited_slot) return;
    set_gl_state(1, 1, 1, 0, 1, 1);
    if (!tman_load(0, tman_slot_chute, 0x22, 2, base + "_chute.png"))
        tman_load(4, tman_slot_chute, 0x22, 2, bitmaps + "world/chute.png");
    const char* flames[4] = {"world/fire/flame_burner_fast.png", "world/fire/flame_burner_slow.png",
                             "world/fire/flame_rocket_liq.png", "world/fire/flame_rocket_sol.png"};
    // All four slots try the same _flame.png, so one custom picture fills them all; otherwise each
    // falls back to its own default.
    for (int i = 0; i < 4; ++i)
        if (!tman_load(0, tman_slot_flames + i, 0x422, 2, base + "_flame.png"))
            tman_load(4, tman_slot_flames + i, 0x422, 2, bitmaps + flames[i]);
}

}  // namespace

// Removes an extension of exactly three letters: "Plane.acf" becomes "Plane". Other names, and a
// bare ".acf", come back whole.
std::string aircraft_base_name(const std::string& path)
{
    check_str_len(path.c_str());
    const size_t n = path.size();
    if (n > 4 && path[n - 4] == '.') return path.substr(0, n - 4);
    return path;
}

// Returns the path written, or an empty string on failure. A touch-up draws over the existing
// paint; an outline keeps nothing of it but its size.
std::string paint_sheet_write(acf_struct& acf, const std::string& base, int sheet, int outline)
{
    const std::string suffix = sheet == 0 ? "_paint" : "_paint2";
    unsigned char* pixels = nullptr;
    int W = 0, H = 0;
    // Each paint decodes into a buffer of its own size: a 4096 x 2048 paint
    // does not fit the shared scratch image.
    // The paint read (the ".png" over the ".bmp") is found as a read finds
    // it, without regard to case: the touched-up paint is written back
    // under the name it was read ("T_PAINT.png"), and the outlines are
    // named after it ("T_PAINT_new.png"), never beside it under a
    // name-alike.  A paint read from a ".bmp" is written as a ".png" of its
    // name.
    const std::string bmp = find_path_case(base + suffix + ".bmp");
    const std::string png = find_path_case(base + suffix + ".png");
    // The order gives the .png precedence: when both load, it replaces the .bmp's pixels and size.
    const int from_bmp = load_rgb(bmp, &pixels, &W, &H);
    const int from_png = load_rgb(png, &pixels, &W, &H);
    const int loaded = from_png || from_bmp;
    std::string out = base + suffix + ".png";
    // With no paint to read, a blank sheet is made under the standard name, 1024 square for the
    // first sheet and 1024 by 256 for the second.
    if (!loaded) {
        W = 1024;
        H = sheet == 0 ? 1024 : 256;
        pixels = (unsigned char*)std::malloc((size_t)W * H * 3);
        if (!pixels) return "";
    } else {
        const std::string& read = from_png ? png : bmp;
        const std::string stem = read.substr(0, read.size() - 4);
        out = outline ? stem + "_new.png" : from_png ? read : stem + ".png";
    }
    canvas c{W, H, pixels};
    // Red shows the areas that no part covers. A loaded paint being touched up must skip this, or
    // it would be lost.
    if (outline || !loaded)
        for (size_t i = 0; i < (size_t)W * H; ++i) {
            pixels[i * 3] = 255;
            pixels[i * 3 + 1] = pixels[i * 3 + 2] = 0;
        }
    const int parts = std::min((int)acf._part.size(), 95);
    // Propellers, parts 0 to 7, are left out. From 56 on everything is painted as a body, landing
    // gear parts included.
    for (int i = 8; i < parts; ++i) {
        if (!acf.has_this_part(i) || acf._part[i]._part_tex != sheet) continue;
        for (int face = 0; face < 2; ++face) {
            if (i <= 55 && i < (int)acf._wing.size())
                paint_wing_face(c, acf._part[i], acf._wing[i], face == 0, outline != 0);
            else if (i >= 56)
                paint_body_face(c, acf._part[i], face == 0, outline != 0);
        }
    }
    const int ok = TEX_png_save(out, W, H, 3, pixels);
    // Freed before the result is tested, so the failure path does not leak it.
    std::free(pixels);
    if (!ok) {
        log_stream << "ERROR: could not write the paint image " << out << ".\n";
        // What has the picture's name, or a picture flagged read-only, when
        // that is what stopped it.
        const std::string why = save_target_refusal(out);
        alert_box(alert_return_here(), "I could not write the paint image:", out.c_str(),
                  why.empty() ? "The old file, if any, is unchanged." : why.c_str(),
                  why.empty() ? "" : "The old file is unchanged.", 1, "plane_display", __LINE__);
        return "";
    }
    return out;
}

// Gathers points from wings and bodies, fits a sphere, then widens it by the attached objects. It
// reads the finished body grids, so they must be built first.
void aircraft_bounding_sphere(acf_struct& acf)
{
    std::vector<float> pts;
    auto add = [&](float x, float y, float z) {
        pts.push_back(x);
        pts.push_back(y);
        pts.push_back(z);
    };
    const int wings = std::min((int)acf._wing.size(), 56);
    for (int i = 8; i < wings && i < (int)acf._part.size(); ++i) {
        if (!acf._part[i]._part_specs_eq) continue;
        const acf_wing& w = acf._wing[i];
        // A damaged file may hold any count; the ribs stop at the tip (10).
        const int els = clampi(w._els, 0, 10);
        // There is one more rib than there are elements. Each adds its leading and trailing edge:
        // a chord of 4 reaches from 1 ahead of the rib's reference point to 3 behind.
        for (int j = 0; j <= els; ++j) {
            add(w._crib_x_arm[j], w._crib_y_arm[j], w._crib_z_arm[j] - 0.25f * w._chord_for_RIB[j]);
            add(w._crib_x_arm[j], w._crib_y_arm[j], w._crib_z_arm[j] + 0.75f * w._chord_for_RIB[j]);
        }
    }
    const int parts = std::min((int)acf._part.size(), 95);
    for (int i = 56; i < parts; ++i) {
        const acf_part& p = acf._part[i];
        if (!p._part_specs_eq || p._s_dim < 2) continue;
        const int sdim = std::min(p._s_dim, 20), rdim = clampi(p._r_dim, 0, 18);
        // A nacelle's grid is turned by the heading of its propeller, 77 going with 0; other
        // bodies are taken unturned.
        const float psi =
            (i >= 77 && i <= 84 && i - 77 < (int)acf._part.size()) ? acf._part[i - 77]._part_psi / 57.29578f : 0.0f;
        const float cp = std::cos(psi), sp = std::sin(psi);
        for (int k = 0; k + 1 < sdim; ++k)
            for (int q = 0; q < rdim; ++q) {
                // Wraps from the last point to the first to close the ring. Corners shared by
                // neighbouring quads are added repeatedly, which does not alter the largest
                // extents below.
                const int q2 = (q + 1) % rdim;
                const int corners[4][2] = {{k, q}, {k + 1, q}, {k + 1, q2}, {k, q2}};
                for (const auto& c : corners) {
                    const float* g = p._geo_xyz[c[0]][c[1]];
                    add(cp * g[0] - sp * g[2] + p._part_x, g[1] + p._part_y, cp * g[2] + sp * g[0] + p._part_z);
                }
            }
    }
    float* s = acf.bounding_sphere;
    s[0] = s[1] = s[2] = 0.0f;
    // Stays at -1 when there are no points; the floor of 0.01 further down makes the final radius
    // positive.
    s[3] = -1.0f;
    if (!pts.empty()) bounding_sphere_of_points(pts, 0, s);
    for (acf_obja& a : acf._obja) {
        const OBJ_obj* o = a.obj.get();
        if (!o) continue;
        // Must come before the placed angles and offsets are read below.
        a.acf_attach_place(acf.acf_slot);
        const float d = 1.0f / 57.29578f;
        const float phi = a.placed_phi * d, the = a.placed_the * d, psi = a.placed_psi * d;
        const float x = o->cull_sphere[0], y = o->cull_sphere[1], z = o->cull_sphere[2];
        // Turns the object's sphere centre by roll, pitch and heading in that order, then shifts
        // it into place. Turning does not change the radius.
        const float x1 = x * std::cos(phi) + y * std::sin(phi), y1 = y * std::cos(phi) - x * std::sin(phi);
        const float z1 = z * std::cos(the) + y1 * std::sin(the), y2 = y1 * std::cos(the) - z * std::sin(the);
        const float x2 = x1 * std::cos(psi) - z1 * std::sin(psi), z2 = x1 * std::sin(psi) + z1 * std::cos(psi);
        const float src[4] = {x2 + a.placed_x, y2 + a.placed_y, z2 + a.placed_z, o->cull_sphere[3]};
        merge_bounding_sphere(s, src, 0.0f);
    }
    s[3] = std::max(s[3], 0.01f);
    // Sizes are the largest distances from the origin along each axis, not full widths: points at
    // x = -12 and 10 give 12. Attached objects do not count, and 0.01 is the least value.
    acf._size_x = acf._size_y = acf._size_z = 0.01f;
    for (size_t i = 0; i + 2 < pts.size(); i += 3) {
        acf._size_x = std::max(acf._size_x, std::fabs(pts[i]));
        acf._size_y = std::max(acf._size_y, std::fabs(pts[i + 1]));
        acf._size_z = std::max(acf._size_z, std::fabs(pts[i + 2]));
    }
    // The sizes are stored in the aircraft file: a body far out (a point
    // at 1e38) must not make them overflow a float, so they are reckoned in
    // double and held at the largest float.
    const double most = std::numeric_limits<float>::max();
    const auto held = [most](double v) { return static_cast<float>(std::min(v, most)); };
    acf._size_x = held(acf._size_x);
    acf._size_y = held(acf._size_y);
    acf._size_z = held(acf._size_z);
    const double x = acf._size_x, y = acf._size_y, z = acf._size_z;
    // Sizes of 3, 4 and 12 give a total of 13.
    acf._size_tot = held(std::sqrt(x * x + y * y + z * z));
}

// The order matters: grids first, since the paint outlines and the sphere read them, then the
// paint files, then the reload, so textures are loaded after the files are written.
void rebuild_aircraft_display(acf_struct& acf, int reload, int outline, int touch_up)
{
    if (flt_struct* flt = acf.acf_flt) {
        // Zeroed and stepped before the grids are built, so that no sweep, tilt or retraction is
        // left in these ratios.
        flt->sweep_ratio = flt->dihed_ratio = flt->incid_ratio = flt->retract_ratio = flt->vect_ratio = 0.0f;
        fm_fcon_step(*flt);
    }
    const int parts = std::min((int)acf._part.size(), 95);
    for (int i = 0; i < parts; ++i)
        if (acf.has_this_part(i)) part_build_geometry(acf._part[i], &acf, i, 1);
    const std::string base = aircraft_base_name(acf.acf_path);
    // Both sheets are written even when no part uses the second; a nonzero outline takes
    // precedence over a touch-up.
    if (outline || touch_up)
        for (int sheet = 0; sheet < 2; ++sheet) paint_sheet_write(acf, base, sheet, outline);
    if (reload) reload_textures(acf, base);
    aircraft_bounding_sphere(acf);
}

// Works on the first aircraft slot and does nothing when there are no slots.
void rebuild_aircraft_display(int reload, int outline, int touch_up)
{
    if (acf_slots.empty()) return;
    rebuild_aircraft_display(acf_slots[0], reload, outline, touch_up);
}
