/*
 * Shifts the standing promise's rectangles by the window record's content origin to get content
 * points. The yes-or-no question is answered from that same list, so a promise without rectangles
 * counts as none.
 */
#include "support/cover_probe.h"

#include "base/app_state.h"

std::vector<OGL_cover_rect> OGL_cover_rects()
{
    std::vector<OGL_cover_rect> out;
    const OGL_cover_promise* p = OGL_cover_standing();
    if (!p) return out;
    const float ox = window_record.content_x, oy = window_record.content_y;
    for (const OGL_cover_rect& c : p->rects) out.push_back({c.x0 - ox, c.y0 - oy, c.x1 - ox, c.y1 - oy});
    return out;
}

bool OGL_cover_active(float* x0, float* y0, float* x1, float* y1)
{
    const std::vector<OGL_cover_rect> rects = OGL_cover_rects();
    if (rects.empty()) return false;
    if (x0) *x0 = rects.front().x0;
    if (y0) *y0 = rects.front().y0;
    if (x1) *x1 = rects.front().x1;
    if (y1) *y1 = rects.front().y1;
    return true;
}
