// The cover: a frame's promise that a draw later in the same frame paints
// some rectangles opaque, so that the 2-D fills and skin pieces drawn
// wholly under them before then can be left out (none of their pixels
// would show).  It only saves work: the frame's pixels are the same with
// the promise as without, as long as
//   - the covering draw paints opaque what it names when it closes the
//     promise (OGL_cover_close), and
//   - nothing drawn after the promise is made and before it closes is
//     meant to show through that draw.
//
// How it reads, in order:
//   1. The frame that owns the promise makes it (an OGL_cover_promise on its
//      stack) and adds the rectangles its covering draw will paint.  The
//      promise holds under the view (projection, model-view, viewport) in
//      force at its first add.
//   2. Meanwhile the drawers ask OGL_cover_in_force (or OGL_covered,
//      OGL_cover_draw_around) what they may leave out: nothing under any
//      view other than the promise's.
//   3. Just before the covering draw, the drawer closes it with
//      OGL_cover_close(painted): what was promised but does not lie inside
//      a rectangle that draw paints opaque gets the window's flat fill now,
//      under the draws still to come.  A promise its drawer never closed is
//      closed when its owner's scope ends, every rectangle filled.
//   4. A frame run from inside another (an alert, a question, the about
//      box, a file dialog, the frames Update All runs for each aircraft it
//      saves again) runs under an OGL_nested_frame: no promise of the outer
//      frame stands while it draws, and the outer frame's clipping and view
//      come back after it.
//   5. A window switched or opened in the middle of a frame ends every
//      promise made so far (OGL_cover_end_all, every rectangle filled under
//      the new window's drawing), whether it stands or a nested frame set it
//      aside: a promise made for one window never stands in another.  The
//      frame left behind goes on drawing with nothing left out.
//   6. So a frame begins with no promise standing (the frame loop checks
//      this: the tests stop, the program a user runs ends the promise).
#pragma once

#include <functional>
#include <vector>

#include "ogl/OGL_state.h"

// A rectangle x0..x1, y0..y1.
struct OGL_cover_rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One frame's promise.  Made, it is the current promise until it is closed
// (or set aside); its scope's end closes it when nobody did.  Promises nest
// as their owners do: the one made before stands again after, unless it
// was closed meanwhile.
class OGL_cover_promise {
public:
    // A promise of nothing yet.
    OGL_cover_promise();
    ~OGL_cover_promise();
    OGL_cover_promise(const OGL_cover_promise&) = delete;
    OGL_cover_promise& operator=(const OGL_cover_promise&) = delete;
    // Promises one more rectangle (content points); an empty one promises
    // nothing.  The first rectangle takes the view in force.
    void add(float x0, float y0, float x1, float y1);
    void add(const OGL_cover_rect& r) { add(r.x0, r.y0, r.x1, r.y1); }

    // Rectangles in client points (the content origin added), in the
    // order promised.
    std::vector<OGL_cover_rect> rects;
    // The view in force at the first add: projection, model-view, viewport.
    float projection[16] = {}, modelview[16] = {};
    int viewport[4] = {};
    bool open = true;
    OGL_cover_promise* before = nullptr;  // the promise current before this one
};

// The closing step of the current promise, taken just before the draws
// that paint the rectangles painted (content points) opaque, with the
// blending in force for them: the promise ends, and every promised
// rectangle that lies inside none of them gets the window's flat fill
// (palette colour 43) now.  When the blending would not keep an opaque
// source as it is, nothing counts as painted.  Nothing without a promise.
void OGL_cover_close(const std::vector<OGL_cover_rect>& painted);
// Closes every promise of the frame as if nothing were painted (every
// rectangle gets the flat fill), those set aside by nested frames too: a
// window is switched or opened in the middle of a frame, before it draws.
void OGL_cover_end_all();

// For a frame run from inside another, for its whole life: while it lives,
// no promise stands, the clipping (the scissor stack) is off and the view
// is the nested frame's own.  After it, the outer frame's clipping and view
// (projection, model-view, viewport) are back, and so is its promise unless
// a window switch ended it.
class OGL_nested_frame {
public:
    OGL_nested_frame();
    ~OGL_nested_frame();
    OGL_nested_frame(const OGL_nested_frame&) = delete;
    OGL_nested_frame& operator=(const OGL_nested_frame&) = delete;

private:
    friend void OGL_cover_end_all();
    OGL_cover_promise* kept;
    OGL_nested_frame* outer;
    std::vector<OGL_scissor_rect> scissor_stack;
    int viewport[4] = {0, 0, -1, -1};
    float projection[16] = {}, modelview[16] = {};
    int matrix_mode = 0;
};

// The promise standing (open, not set aside), or null.
const OGL_cover_promise* OGL_cover_standing();

// The rectangles (client points) a 2-D draw made now may leave out what it
// draws wholly under: those of the standing promise when the view in force
// is the promise's (that of its first add); null otherwise.  Asked outside
// glBegin/glEnd.
const std::vector<OGL_cover_rect>* OGL_cover_in_force();
// How a quad spanning x0..x1, y0..y1 (client points, as its vertices are
// given) meets the cover: 0 not at all (or cover is null), 1 in part (it
// meets a rectangle but lies inside none), 2 wholly inside one.
int OGL_cover_overlap(const std::vector<OGL_cover_rect>* cover, float x0, float y0, float x1, float y1);
// Whether such a quad drawn now lies wholly inside the cover in force.
bool OGL_covered(float x0, float y0, float x1, float y1);
// Calls draw once for each box of the frame around the pixels the cover in
// force paints that meets the box x0..x1, y0..y1 (client points), with the
// scissor test keeping it to that box and to any scissor box already in
// force; the scissor state is put back after.  draw is told the box (client
// points): what lies wholly outside it fills nothing there and may be left
// out.  The boxes do not overlap, so a quad drawn this way, from its own
// vertices, gives every pixel outside the cover exactly what it gave before
// and fills none inside (none at all when the cover holds the whole box).
// Without a cover in force draw is called once with the whole box.
void OGL_cover_draw_around(float x0, float y0, float x1, float y1,
                           const std::function<void(float x0, float y0, float x1, float y1)>& draw);
