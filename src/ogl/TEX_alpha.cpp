/*
 * Answers questions about the alpha of a loaded texture from a copy read back from the driver.
 * Both queries go through plane_of, which reads the first level once, keeps it in a map keyed by
 * the texture object, and reads it again when the GL name, upload stamp, size or format has
 * changed. The read-back binds the texture on unit 0, so a GL context must be current.
 */
#include "ogl/TEX_alpha.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "ogl/TEX_obj.h"

namespace {
// What was read back from one texture, and the upload it was read from.
struct alpha_plane {
    unsigned name = 0, upload = 0;
    int w = 0, h = 0, format = 0;
    bool has_alpha = true;
    std::vector<unsigned char> a;  // w x h, rows from the bottom; empty without alpha
    std::map<std::array<int, 4>, bool> opaque;  // the regions asked about, and the answers
};
std::map<const TEX_obj*, alpha_plane>& planes()
{
    static std::map<const TEX_obj*, alpha_plane> cache;
    return cache;
}

// The alpha of t's first level, or null when it cannot be had.
alpha_plane* plane_of(const TEX_obj* t)
{
    if (!t || !t->loaded.load() || t->loading.load()) return nullptr;
    const unsigned name = t->gl_name.load();
    const unsigned upload = t->upload_stamp.load();
    const int w = t->gl_width, h = t->gl_height;
    if (!name || !upload || t->target != GL_TEXTURE_2D || w <= 0 || h <= 0) return nullptr;
    // The key is an address, which a later texture object may get again. The comparison below
    // catches that, because TEX_obj gives each upload a new stamp.
    alpha_plane& p = planes()[t];
    if (p.name == name && p.upload == upload && p.w == w && p.h == h && p.format == t->pixel_format) return &p;
    p = alpha_plane{name, upload, w, h, t->pixel_format, t->TEX_obj_has_alpha(), {}, {}};
    if (!p.has_alpha) return &p;
    p.a.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    t->TEX_obj_bind(0, 0);
    GLint pack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    // The buffer holds rows of exactly w bytes. With the usual alignment of 4 a row 5 texels wide
    // would be written as 8 bytes, and the read would run past the end of the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, p.a.data());
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
    if (glGetError() != GL_NO_ERROR) {
        p = alpha_plane();  // asked again next time
        return nullptr;
    }
    return &p;
}
}  // namespace

bool TEX_region_opaque(const TEX_obj* t, int x0, int y0, int x1, int y1)
{
    alpha_plane* p = plane_of(t);
    if (!p || x0 < 0 || y0 < 0 || x1 > p->w || y1 > p->h) return false;
    if (!p->has_alpha) return true;
    // The same regions are asked about every frame: each is scanned once.
    const auto known = p->opaque.find({x0, y0, x1, y1});
    if (known != p->opaque.end()) return known->second;
    bool opaque = true;
    for (int y = y0; y < y1 && opaque; ++y) {
        const unsigned char* row = p->a.data() + static_cast<size_t>(y) * static_cast<size_t>(p->w);
        // The std::max keeps the range from running backwards when x1 is below x0; an empty region
        // counts as opaque.
        opaque = std::none_of(row + x0, row + std::max(x0, x1), [](unsigned char a) { return a != 255; });
    }
    p->opaque[{x0, y0, x1, y1}] = opaque;
    return opaque;
}

bool TEX_region_painted(const TEX_obj* t, int x0, int y0, int x1, int y1, int above, int box[4])
{
    alpha_plane* p = plane_of(t);
    if (!p) return false;
    x0 = std::max(0, x0), y0 = std::max(0, y0), x1 = std::min(p->w, x1), y1 = std::min(p->h, y1);
    if (x0 >= x1 || y0 >= y1) return false;
    // Without alpha the whole clipped region counts as painted, whatever the threshold.
    if (!p->has_alpha) {
        box[0] = x0, box[1] = y0, box[2] = x1, box[3] = y1;
        return true;
    }
    // The box starts inside out, so the first texel found sets all four sides. A single texel at
    // (5, 7) gives 5, 7, 6, 8, as the upper sides are excluded; if none is found, px1 stays below
    // px0.
    int px0 = x1, px1 = x0, py0 = y1, py1 = y0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (p->a[static_cast<size_t>(y) * static_cast<size_t>(p->w) + static_cast<size_t>(x)] > above) {
                px0 = std::min(px0, x);
                px1 = std::max(px1, x + 1);
                py0 = std::min(py0, y);
                py1 = std::max(py1, y + 1);
            }
    if (px1 <= px0) return false;
    box[0] = px0, box[1] = py0, box[2] = px1, box[3] = py1;
    return true;
}

void TEX_alpha_forget() { planes().clear(); }
