// What a test reads of the cover's standing promise (src/ogl/OGL_cover.h).
#pragma once

#include <vector>

#include "ogl/OGL_cover.h"

// Whether a promise stands (open, not set aside) with a rectangle, and its
// first rectangle (content points).
bool OGL_cover_active(float* x0 = nullptr, float* y0 = nullptr, float* x1 = nullptr, float* y1 = nullptr);
// The rectangles of the standing promise (content points); none without one.
std::vector<OGL_cover_rect> OGL_cover_rects();
