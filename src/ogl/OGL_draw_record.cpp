#include "ogl/OGL_draw_record.h"

#include <algorithm>

#include "base/app_state.h"
#include "ogl/OGL_state.h"

OGL_draw_record_t OGL_draw_record;

void OGL_draw_record_clear()
{
    OGL_draw_record.owners.clear();
    OGL_draw_record.items.clear();
    OGL_draw_record.current = -1;
}

void OGL_draw_record_add(char what, float x0, float y0, float x1, float y1, const std::string& text,
                         const std::vector<float>& glyphs)
{
    OGL_draw_record_t& r = OGL_draw_record;
    if (!r.on) return;
    if (!OGL_scissor_stack.empty()) {
        const OGL_scissor_rect& s = OGL_scissor_stack.back();
        x0 = std::max(x0, static_cast<float>(s.left));
        y0 = std::max(y0, static_cast<float>(s.bottom));
        x1 = std::min(x1, static_cast<float>(s.right));
        y1 = std::min(y1, static_cast<float>(s.top));
    }
    if (r.clip[2] >= r.clip[0]) {
        x0 = std::max(x0, r.clip[0]);
        y0 = std::max(y0, r.clip[1]);
        x1 = std::min(x1, r.clip[2]);
        y1 = std::min(y1, r.clip[3]);
    }
    if (x1 <= x0 || y1 <= y0) return;
    // Kept on the window's canvas: a page that moves the content origin
    // (to shift itself) stays comparable with the frame around it.
    const float ox = window_record.content_x, oy = window_record.content_y;
    x0 += ox, x1 += ox, y0 += oy, y1 += oy;
    int owner = r.current;
    if (owner < 0) {
        owner = static_cast<int>(r.owners.size());
        r.owners.push_back({what == draw_text ? "label" : "drawing", x0, y0, text});
    }
    r.items.push_back({what, x0, y0, x1, y1, owner, text, glyphs});
    for (size_t k = 0; k + 3 < r.items.back().glyphs.size(); k += 4) {
        float* g = &r.items.back().glyphs[k];
        g[0] = std::max(g[0], x0 - ox) + ox;
        g[1] = std::max(g[1], y0 - oy) + oy;
        g[2] = std::min(g[2], x1 - ox) + ox;
        g[3] = std::min(g[3], y1 - oy) + oy;
    }
}

OGL_draw_owner_scope::OGL_draw_owner_scope(const char* kind, float x, float y, const std::string& caption)
{
    OGL_draw_record_t& r = OGL_draw_record;
    if (!r.on || r.current >= 0) return;
    opened_ = true;
    r.current = static_cast<int>(r.owners.size());
    r.owners.push_back({kind, x, y, caption});
}

OGL_draw_owner_scope::~OGL_draw_owner_scope()
{
    if (opened_) OGL_draw_record.current = -1;
}
