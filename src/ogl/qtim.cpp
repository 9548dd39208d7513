/*
 * Ends a frame: a requested screenshot is saved as a PNG, the smoothed frame time is added to a
 * running total, and the buffers are swapped. The read-back has to come before the swap, since the
 * back buffer's contents are undefined after it.
 */
#include "ogl/qtim.h"

#include <GL/gl.h>

#include <cstdlib>

#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/frame_clock.h"
#include "base/memory.h"
#include "ogl/OGL_view.h"
#include "ogl/TEX_png.h"
#include "ogl/tman.h"

qtim_movie_t qtim_movie;
float qtim_accumulated_time = 0;

namespace {
int clamp_side(int v, int most) { return v < 0 ? 0 : (v > most ? most : v); }
}  // namespace

std::string qtim_unique_name(const std::string& extension)
{
    const std::string root_name = std::string("Skyroot").substr(0, 23);
    for (int n = 1;; ++n) {
        std::string name = root_name + "_" + std::to_string(n) + extension;
        if (!file_exists(name)) return name;
    }
}

void qtim_screenshot()
{
    qtim_movie.screenshot_requested = 0;
    const int cw = window_record.client_w, ch = window_record.client_h;
    int w = clamp_side(cw, qtim_max_screenshot_side), h = clamp_side(ch, qtim_max_screenshot_side);
    // An empty client area drops the request: the flag is already cleared, so the next frame does
    // not try again.
    if (w == 0 || h == 0) return;

    unsigned char* buffer = scratch_image.pixels;
    unsigned char* allocated = nullptr;
    const size_t bytes = static_cast<size_t>(w) * h * 3;
    if (bytes > scratch_image_bytes) {
        allocated = static_cast<unsigned char*>(malloc_flagged(bytes));
        if (allocated) {
            buffer = allocated;
        } else {
            // If the allocation fails, the picture shrinks to at most 2048 x 2048 x 3 = 12,582,912
            // bytes, which the scratch image has to hold.
            w = clamp_side(w, 2048);
            h = clamp_side(h, 2048);
        }
    }
    // Rows of an odd width are not a multiple of four bytes: read them tight.
    GLint pack_alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack_alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A clamped picture comes from the middle: a client 5000 wide gives w = 4096 and x = 452.
    glReadPixels((cw - w) / 2, (ch - h) / 2, w, h, GL_RGB, GL_UNSIGNED_BYTE, buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, pack_alignment);

    TEX_png_save(qtim_unique_name(".png"), w, h, 3, buffer);
    std::free(allocated);
}

void qtim_end_frame(qtim_movie_t& movie)
{
    if (movie.screenshot_requested) qtim_screenshot();
    qtim_accumulated_time += frame_clock.smoothed_dt;
    OGL_swap_buffers();
}
