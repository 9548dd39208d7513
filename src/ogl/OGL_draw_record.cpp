/*
 * Builds the record of what a frame drew. The public calls all end in add_item, which cuts the box
 * to the clips in force, moves it from the content origin to the canvas, and ties it to the open
 * owner or to a new one. Owners are named by their index in the list, so the record may only be
 * emptied as a whole, with current set back to -1.
 */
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

namespace {
void add_item(char what, float x0, float y0, float x1, float y1, const std::string& text,
              const std::vector<float>& glyphs, const std::vector<int>* glyph_at, const float* colour)
{
    OGL_draw_record_t& r = OGL_draw_record;
    if (!r.on) return;
    float clip[4] = {0, 0, -1, -1};
    // The first rectangle is taken whole and a second is intersected with it: x 0..10, then 5..20,
    // gives 5..10.
    const auto narrow = [&](float l, float b, float rt, float t) {
        if (clip[2] < clip[0]) {
            clip[0] = l, clip[1] = b, clip[2] = rt, clip[3] = t;
        } else {
            clip[0] = std::max(clip[0], l), clip[1] = std::max(clip[1], b);
            clip[2] = std::min(clip[2], rt), clip[3] = std::min(clip[3], t);
        }
    };
    // A scissor set directly (a table cell's) is the one in force, else the
    // stack's.
    if (r.scissor[2] >= r.scissor[0]) {
        narrow(r.scissor[0], r.scissor[1], r.scissor[2], r.scissor[3]);
    } else if (!OGL_scissor_stack.empty()) {
        const OGL_scissor_rect& s = OGL_scissor_stack.back();
        narrow(static_cast<float>(s.left), static_cast<float>(s.bottom), static_cast<float>(s.right),
               static_cast<float>(s.top));
    }
    if (r.clip[2] >= r.clip[0]) narrow(r.clip[0], r.clip[1], r.clip[2], r.clip[3]);
    if (clip[2] >= clip[0]) {
        x0 = std::max(x0, clip[0]);
        y0 = std::max(y0, clip[1]);
        x1 = std::min(x1, clip[2]);
        y1 = std::min(y1, clip[3]);
    }
    // This return comes before an owner is made, so a text clipped away leaves no empty owner
    // behind.
    if (x1 <= x0 || y1 <= y0) return;
    // Kept on the window's canvas: a page that moves the content origin
    // (to shift itself) stays comparable with the frame around it.
    const float ox = window_record.content_x, oy = window_record.content_y;
    x0 += ox, x1 += ox, y0 += oy, y1 += oy;
    int owner = r.current;
    // The new owner is not made current, so the next item drawn outside every owner gets its own.
    if (owner < 0) {
        owner = static_cast<int>(r.owners.size());
        r.owners.push_back({what == draw_text ? "label" : "drawing", x0, y0, text});
    }
    r.items.emplace_back();
    OGL_draw_item& item = r.items.back();
    item.what = what;
    item.x0 = x0, item.y0 = y0, item.x1 = x1, item.y1 = y1;
    item.owner = owner;
    item.text = text;
    item.glyphs = glyphs;
    if (clip[2] >= clip[0]) {
        item.clip[0] = clip[0] + ox, item.clip[1] = clip[1] + oy;
        item.clip[2] = clip[2] + ox, item.clip[3] = clip[3] + oy;
    }
    item.part = r.part ? r.part : "";
    // ink is moved to the canvas and keeps its full size, while glyphs is also cut to the visible
    // box further down.
    item.ink = glyphs;
    for (size_t k = 0; k + 3 < item.ink.size(); k += 4) {
        item.ink[k] += ox, item.ink[k + 2] += ox;
        item.ink[k + 1] += oy, item.ink[k + 3] += oy;
    }
    if (glyph_at) item.glyph_at = *glyph_at;
    if (colour) std::copy(colour, colour + 4, item.colour);
    // The box already has the origin added, so it is taken off for the comparison and added back.
    // With ox 10 and x0 20, a glyph that starts at 4 becomes max(4, 10) + 10 = 20.
    for (size_t k = 0; k + 3 < item.glyphs.size(); k += 4) {
        float* g = &item.glyphs[k];
        g[0] = std::max(g[0], x0 - ox) + ox;
        g[1] = std::max(g[1], y0 - oy) + oy;
        g[2] = std::min(g[2], x1 - ox) + ox;
        g[3] = std::min(g[3], y1 - oy) + oy;
    }
}
}  // namespace

void OGL_draw_record_add(char what, float x0, float y0, float x1, float y1, const std::string& text,
                         const std::vector<float>& glyphs)
{
    add_item(what, x0, y0, x1, y1, text, glyphs, nullptr, nullptr);
}

void OGL_draw_record_text(float x0, float y0, float x1, float y1, const std::string& text,
                          const std::vector<float>& glyphs, const std::vector<int>& glyph_at, const float colour[4])
{
    add_item(draw_text, x0, y0, x1, y1, text, glyphs, &glyph_at, colour);
}

void OGL_draw_record_line(float x1, float y1, float x2, float y2, float alpha)
{
    if (!OGL_draw_record.on) return;
    const size_t before = OGL_draw_record.items.size();
    // Half a point either side of the line: its drawn width.
    const float colour[4] = {0, 0, 0, alpha};
    // The half point also gives a level line some height: y 5 to 5 becomes 4.5 to 5.5, which
    // passes the test for an empty box.
    add_item(draw_line, std::min(x1, x2) - 0.5f, std::min(y1, y2) - 0.5f, std::max(x1, x2) + 0.5f,
             std::max(y1, y2) + 0.5f, "", {}, nullptr, colour);
    // When the line was clipped away, back() would be an earlier item or an empty list, so the
    // ends are written only after the list has grown.
    if (OGL_draw_record.items.size() == before) return;
    OGL_draw_item& item = OGL_draw_record.items.back();
    const float ox = window_record.content_x, oy = window_record.content_y;
    item.line[0] = x1 + ox, item.line[1] = y1 + oy, item.line[2] = x2 + ox, item.line[3] = y2 + oy;
}

OGL_draw_owner_scope::OGL_draw_owner_scope(const char* kind, float x, float y, const std::string& caption)
{
    OGL_draw_record_t& r = OGL_draw_record;
    // An inner scope leaves opened_ false, so its destructor does not close the outer owner.
    if (!r.on || r.current >= 0) return;
    opened_ = true;
    r.current = static_cast<int>(r.owners.size());
    r.owners.push_back({kind, x, y, caption});
}

OGL_draw_owner_scope::~OGL_draw_owner_scope()
{
    if (opened_) OGL_draw_record.current = -1;
}
