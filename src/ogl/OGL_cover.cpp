#include "ogl/OGL_cover.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/app_state.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"

namespace {
// The standing promise: open and not set aside.  Null when none stands.
OGL_cover_promise* g_current = nullptr;
// The innermost nested frame running, whose outer frames' promises it set
// aside; null outside every nested frame.
OGL_nested_frame* g_aside = nullptr;

float origin_x() { return window_record.content_x; }
float origin_y() { return window_record.content_y; }

struct view_t {
    float projection[16], modelview[16];
    int viewport[4];
};
view_t view_now()
{
    view_t v;
    glGetFloatv(GL_PROJECTION_MATRIX, v.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, v.modelview);
    glGetIntegerv(GL_VIEWPORT, v.viewport);
    return v;
}

// Whether the view in force is p's (that of its first add): only there do a
// quad's vertices (client points) land where the promise's rectangles do.
bool made_in_this_view(const OGL_cover_promise& p)
{
    const view_t v = view_now();
    return std::memcmp(v.projection, p.projection, sizeof v.projection) == 0 &&
           std::memcmp(v.modelview, p.modelview, sizeof v.modelview) == 0 &&
           std::memcmp(v.viewport, p.viewport, sizeof v.viewport) == 0;
}

bool inside(const OGL_cover_rect& c, float x0, float y0, float x1, float y1)
{
    return x0 >= c.x0 && x1 <= c.x1 && y0 >= c.y0 && y1 <= c.y1;
}

// Ends p: it no longer stands, and each of its rectangles lying inside none
// of painted (client points) gets the flat fill, drawn in p's view.
void close_promise(OGL_cover_promise& p, const std::vector<OGL_cover_rect>& painted)
{
    if (!p.open) return;
    p.open = false;
    if (g_current == &p) g_current = nullptr;
    std::vector<OGL_cover_rect> fill;
    for (const OGL_cover_rect& c : p.rects)
        if (std::none_of(painted.begin(), painted.end(),
                         [&](const OGL_cover_rect& r) { return inside(r, c.x0, c.y0, c.x1, c.y1); }))
            fill.push_back(c);
    if (fill.empty()) return;
    const bool other_view = !made_in_this_view(p);
    GLint viewport[4] = {0, 0, 0, 0};
    if (other_view) {
        glGetIntegerv(GL_VIEWPORT, viewport);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadMatrixf(p.projection);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadMatrixf(p.modelview);
        glViewport(p.viewport[0], p.viewport[1], p.viewport[2], p.viewport[3]);
    }
    for (const OGL_cover_rect& c : fill)
        OGL_draw_rect(43, 1, c.x0 - origin_x(), c.y0 - origin_y(), c.x1 - c.x0, c.y1 - c.y0);
    if (other_view) {
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
    }
}
}  // namespace

OGL_cover_promise::OGL_cover_promise() : before(g_current) { g_current = this; }

OGL_cover_promise::~OGL_cover_promise()
{
    // A promise its drawer never closed: what it held back is filled flat.
    close_promise(*this, {});
    if (g_current == nullptr && before && before->open) g_current = before;
}

void OGL_cover_promise::add(float x0, float y0, float x1, float y1)
{
    if (!open || !(x1 > x0 && y1 > y0)) return;
    if (rects.empty()) {
        const view_t v = view_now();
        std::memcpy(projection, v.projection, sizeof projection);
        std::memcpy(modelview, v.modelview, sizeof modelview);
        std::memcpy(viewport, v.viewport, sizeof viewport);
    }
    rects.push_back({origin_x() + x0, origin_y() + y0, origin_x() + x1, origin_y() + y1});
}

void OGL_cover_close(const std::vector<OGL_cover_rect>& painted)
{
    if (!g_current) return;
    std::vector<OGL_cover_rect> client;
    if (OGL_blend_keeps_opaque_source())
        for (const OGL_cover_rect& r : painted)
            client.push_back({origin_x() + r.x0, origin_y() + r.y0, origin_x() + r.x1, origin_y() + r.y1});
    close_promise(*g_current, client);
}

void OGL_cover_end_all()
{
    for (OGL_cover_promise* p = g_current; p; p = p->before) close_promise(*p, {});
    g_current = nullptr;
    // Those of the frames a nested frame runs inside were made for the
    // window being left too.
    for (OGL_nested_frame* n = g_aside; n; n = n->outer)
        for (OGL_cover_promise* p = n->kept; p; p = p->before) close_promise(*p, {});
}

OGL_nested_frame::OGL_nested_frame() : kept(g_current), outer(g_aside)
{
    g_current = nullptr;
    g_aside = this;
    scissor_stack = OGL_scissor_set_aside();
    // Inside glBegin/glEnd (an alert raised mid-primitive) these reads fail
    // and leave the width negative: then nothing is put back after.
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetIntegerv(GL_MATRIX_MODE, &matrix_mode);
}

OGL_nested_frame::~OGL_nested_frame()
{
    g_aside = outer;
    // Unless a window switch ended it meanwhile, the outer frame's promise
    // stands again.
    if (kept && kept->open) g_current = kept;
    OGL_scissor_restore(std::move(scissor_stack));
    if (viewport[2] < 0) return;
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelview);
    glMatrixMode(static_cast<GLenum>(matrix_mode));
}

const OGL_cover_promise* OGL_cover_standing() { return g_current; }

const std::vector<OGL_cover_rect>* OGL_cover_in_force()
{
    if (!g_current || g_current->rects.empty() || !made_in_this_view(*g_current)) return nullptr;
    return &g_current->rects;
}

int OGL_cover_overlap(const std::vector<OGL_cover_rect>* cover, float x0, float y0, float x1, float y1)
{
    if (!cover) return 0;
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    int meets = 0;
    for (const OGL_cover_rect& c : *cover) {
        if (inside(c, x0, y0, x1, y1)) return 2;
        if (x1 > c.x0 && x0 < c.x1 && y1 > c.y0 && y0 < c.y1) meets = 1;
    }
    return meets;
}

bool OGL_covered(float x0, float y0, float x1, float y1)
{
    if (!g_current) return false;  // the usual case, asked of every flat rectangle
    return OGL_cover_overlap(OGL_cover_in_force(), x0, y0, x1, y1) == 2;
}

void OGL_cover_draw_around(float x0, float y0, float x1, float y1,
                           const std::function<void(float x0, float y0, float x1, float y1)>& draw)
{
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    const std::vector<OGL_cover_rect>* in_force = OGL_cover_in_force();
    if (!in_force) {
        draw(x0, y0, x1, y1);
        return;
    }
    // In window pixels (the scale OGL_scissor_on uses).  A rectangle's own
    // pixels are those whose whole square lies inside it: its drawer paints
    // them whatever the rasterizer does on its edges.  The box is widened to
    // every pixel it touches.
    const float s = window_record.canvas_scale;
    int box[4] = {static_cast<int>(std::floor(s * x0)), static_cast<int>(std::floor(s * y0)),
                  static_cast<int>(std::ceil(s * x1)), static_cast<int>(std::ceil(s * y1))};
    const bool scissor_on = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    GLint old[4] = {0, 0, 0, 0};
    if (scissor_on) {
        glGetIntegerv(GL_SCISSOR_BOX, old);
        box[0] = std::max(box[0], static_cast<int>(old[0]));
        box[1] = std::max(box[1], static_cast<int>(old[1]));
        box[2] = std::min(box[2], static_cast<int>(old[0] + old[2]));
        box[3] = std::min(box[3], static_cast<int>(old[1] + old[3]));
    }
    if (box[0] >= box[2] || box[1] >= box[3]) return;  // the scissor keeps nothing of it
    // The cover's pixels inside the box, as pixel rectangles.
    struct pixels {
        int l, b, r, t;
    };
    std::vector<pixels> cover;
    for (const OGL_cover_rect& c : *in_force) {
        const pixels p{std::max(box[0], static_cast<int>(std::ceil(s * c.x0))),
                       std::max(box[1], static_cast<int>(std::ceil(s * c.y0))),
                       std::min(box[2], static_cast<int>(std::floor(s * c.x1))),
                       std::min(box[3], static_cast<int>(std::floor(s * c.y1)))};
        if (p.l < p.r && p.b < p.t) cover.push_back(p);
    }
    if (cover.empty()) {  // no whole pixel of the box is the cover's: all is drawn
        draw(x0, y0, x1, y1);
        return;
    }
    // The box cut at every edge of the cover into a grid; its cells outside
    // every rectangle, joined into runs along each band and the runs into
    // boxes of the same columns over consecutive bands.
    std::vector<int> xs{box[0], box[2]}, ys{box[1], box[3]};
    for (const pixels& p : cover) {
        xs.push_back(p.l), xs.push_back(p.r);
        ys.push_back(p.b), ys.push_back(p.t);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<pixels> around;
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        const int b = ys[j], t = ys[j + 1];
        size_t i = 0;
        while (i + 1 < xs.size()) {
            const auto covered = [&](size_t k) {
                return std::any_of(cover.begin(), cover.end(), [&](const pixels& p) {
                    return p.l <= xs[k] && xs[k + 1] <= p.r && p.b <= b && t <= p.t;
                });
            };
            if (covered(i)) {
                ++i;
                continue;
            }
            size_t k = i;
            while (k + 1 < xs.size() && !covered(k)) ++k;
            const int l = xs[i], r = xs[k];
            auto same = std::find_if(around.begin(), around.end(),
                                     [&](const pixels& p) { return p.l == l && p.r == r && p.t == b; });
            if (same != around.end()) same->t = t;
            else around.push_back({l, b, r, t});
            i = k;
        }
    }
    if (around.empty()) return;
    glEnable(GL_SCISSOR_TEST);
    for (const pixels& p : around) {
        glScissor(p.l, p.b, p.r - p.l, p.t - p.b);
        draw(p.l / s, p.b / s, p.r / s, p.t / s);
    }
    if (scissor_on) glScissor(old[0], old[1], old[2], old[3]);
    else glDisable(GL_SCISSOR_TEST);
}
