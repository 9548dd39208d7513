// What the driver did over a stretch of drawing, from its pipeline-statistics
// and occlusion queries: for finding where a frame's time goes (how many
// vertices and primitives were sent, how many fragments were shaded, how
// many samples passed the depth test).
#pragma once

#include <cstdint>

struct OGL_draw_counts {
    uint64_t vertices = 0;    // vertices submitted
    uint64_t primitives = 0;  // primitives submitted (points, lines, triangles)
    uint64_t fragments = 0;   // fragment shader invocations (a software rasteriser counts whole 2x2 or 4x4 blocks)
    uint64_t samples = 0;     // samples that passed the depth test
};

// Whether the current context has the queries (pipeline statistics and
// occlusion queries).
bool OGL_draw_counts_available();
// Starts counting.  False, and nothing started, without the queries or when
// counting is on already.
bool OGL_draw_counts_begin();
// Ends counting, waits for the driver's results and adds them to *sum.
// False when nothing was counting.  The context must be the one counting
// began in.
bool OGL_draw_counts_end(OGL_draw_counts* sum);
