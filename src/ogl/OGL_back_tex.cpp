/*
 * Decodes the start-screen picture into the shared scratch image, run-length encodes it, and
 * uploads it piece by piece as square tiles that are later drawn as a grid of quads. Loading and
 * drawing share back_tex_state and hold its lock from start to end, so neither sees the other half
 * done. Both find a tile's texture slot from its row, its column and the current column count, so
 * that count must be the same when a tile is uploaded and when it is drawn. The clock at the top
 * is independent of the picture.
 */
#include "ogl/OGL_back_tex.h"

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/memory.h"
#include "base/threads.h"
#include "ogl/ui_palette.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/TEX_obj.h"
#include "ogl/TEX_utils.h"
#include "ogl/tman.h"
#include "platform/plat.h"

back_tex_state_t back_tex_state;

int64_t usec_clock()
{
    // A local static is initialised once even when several threads arrive together, so all callers
    // share one zero point.
    static const int64_t t0 = plat::usec_clock();
    return plat::usec_clock() - t0;
}

namespace {
const char* const intro_folder = "Resources/bitmaps/";
const char* const intro_name = "intro.png";

// With 2 columns, row 1, column 1 is 1026 + 2 + 1 = 1029; with 4 columns the same tile would be
// 1031.
int tile_ref(int row, int column, int columns) { return back_tex_first_ref + row * columns + column; }

// Loads the picture into the scratch image.  A picture that does not fit
// the 2048 x 2048 grid counts as missing.
bool load_intro(TEX_image_info* rec)
{
    // Cleared first, so that nothing of an earlier image remains where the decoder does not write.
    plat::zero_memory(scratch_image.pixels, scratch_image_bytes);
    unsigned char* pixels = scratch_image.pixels;
    if (!TEX_load_image(std::string(intro_folder) + intro_name, &pixels, GL_RGBA, 0, 0, 0, rec,
                        scratch_image_bytes))
        return false;
    return rec->width > 0 && rec->height > 0 && rec->width <= back_tex_grid && rec->height <= back_tex_grid;
}
}  // namespace

void OGL_back_tex_load()
{
    std::lock_guard<std::mutex> guard(back_tex_state.lock);
    // A return before the picture is loaded leaves this 4 x 4 numbering in place, which spans
    // slots 1026 to 1041.
    back_tex_state.tile_columns = 4;
    back_tex_state.tile_rows = 4;
    if (window_record.win_enum != -1) return;

    TEX_image_info rec;
    if (load_intro(&rec)) {
        back_tex_state.image_width = rec.width;
        back_tex_state.image_height = rec.height;
        back_tex_state.colour = 0;
    } else {
        alert_box(0, "Trying to load a texture that you do not have!", "This smacks of a mis-installed copy of Aviona!",
                  "Please get a fresh download of Aviona from the Corvel web site.  The missing file is:", intro_name,
                  2, "OGL_back_tex", __LINE__);
        return;
    }

    back_tex_state.tile_columns = 2;
    back_tex_state.tile_rows = 2;
    int32_t* stream = nullptr;
    TEX_rle_encode(rec, reinterpret_cast<const uint32_t*>(scratch_image.pixels), back_tex_grid, back_tex_grid,
                   back_tex_tile, &stream);
    if (!stream) return;
    stopwatch_start(&back_tex_state.upload_watch);
    // On the main thread (or before any worker runs) tiles are bound through
    // the texture manager's cache; a worker binds the GL name directly.
    const bool cached_binding = !threads_running() || is_main_thread();
    if (cached_binding) set_gl_state(1, 1, 1, 1, 1, 1);
    auto* tile = static_cast<uint32_t*>(malloc_with_reserve(sizeof(uint32_t) * back_tex_tile * back_tex_tile));
    for (int i = 0; i < back_tex_state.tile_rows; ++i) {
        for (int j = 0; j < back_tex_state.tile_columns; ++j) {
            const int ref = tile_ref(i, j, back_tex_state.tile_columns);
            // A slot is created once, and later loads only replace its pixels. Changing the
            // scratch image's size here does not disturb the picture, which is read from stream by
            // now.
            if (!tman_is_loaded(ref)) {
                scratch_image.width = back_tex_tile;
                scratch_image.height = back_tex_tile;
                tman_load(4, ref, 1538, 2, "scratch_array-t_tex_back (tile)");
            }
            if (cached_binding) tman_bind(ref, 0, 0);
            else glBindTexture(GL_TEXTURE_2D, tman_get(ref)->gl_name.load());
            // The start is a pixel offset in the 2048-wide grid: tile (1, 1) begins at 512 * 2048
            // + 512 = 1049088. After each tile row of 512 pixels, 1536 are skipped to reach the
            // next one.
            TEX_rle_decode_rect(stream, back_tex_tile * i * back_tex_grid + back_tex_tile * j,
                                back_tex_grid - back_tex_tile, back_tex_tile, back_tex_tile, tile);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, back_tex_tile, back_tex_tile, GL_RGBA, GL_UNSIGNED_BYTE, tile);
        }
    }
    std::free(tile);
    std::free(stream);
}

void OGL_back_tex_draw(int depth_only)
{
    std::lock_guard<std::mutex> guard(back_tex_state.lock);
    const back_tex_state_t& st = back_tex_state;
    const float cw = static_cast<float>(window_record.client_w), ch = static_cast<float>(window_record.client_h);
    float left = OGL_ui_view.canvas_x, right = left + st.image_width;
    float bottom = 0, top = static_cast<float>(st.image_height);
    if (window_record.win_enum == -1) {
        left = 0;
        right = static_cast<float>(st.image_width);
        if (right < cw || ch > OGL_canvas_height) {
            // OGL_draw_rect counts from the content origin, so the negative start puts the
            // backdrop at client 0, 0. The quads below use client points, so the picture's edges
            // get the origin added instead.
            OGL_draw_rect(12, 1, -window_record.content_x, -window_record.content_y, cw, ch);
            left += window_record.content_x;
            right += window_record.content_x;
            bottom += window_record.content_y;
            top += window_record.content_y;
        }
    }

    if (depth_only) set_gl_state(1, 1, 1, 2, 0, 0);
    else set_gl_state(1, 1, 1, 3, 1, 1);
    ui_palette.set_gl_colour(st.colour, 1);
    if (depth_only) {
        // Only texels with full alpha pass the test, so the transparent parts leave the depth
        // buffer alone; the 0, 0 range forces the nearest depth on the rest.
        glAlphaFunc(GL_GEQUAL, 1);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthRange(0, 0);
    }

    // Neighbouring tiles compute their common edge from the same k, so they meet without a gap: 0
    // to 1024 over 2 tiles gives 0, 512, 1024. The clamp keeps rounding from passing either end.
    auto edge = [](float a, float b, int k, int n) {
        float v = a + (b - a) * k / n;
        float lo = a < b ? a : b, hi = a < b ? b : a;
        return v < lo ? lo : (v > hi ? hi : v);
    };
    for (int row = 0; row < st.tile_rows; ++row) {
        for (int col = 0; col < st.tile_columns; ++col) {
            const float x0 = edge(left, right, col, st.tile_columns), x1 = edge(left, right, col + 1, st.tile_columns);
            const float y0 = edge(bottom, top, row, st.tile_rows), y1 = edge(bottom, top, row + 1, st.tile_rows);
            // Skips tiles wholly outside the client area, including those that merely touch its
            // border.
            if (!(x1 > 0 && x0 < cw && y1 > 0 && y0 < ch)) continue;
            const int ref = tile_ref(row, col, st.tile_columns);
            // A tile that was never uploaded (no picture loaded yet) is left
            // out rather than bound empty.
            if (!tman_is_loaded(ref)) continue;
            tman_bind(ref, 0, 0);
            glBegin(GL_QUADS);
            // Texture row 0 lands on the lower edge, in step with tile row 0 being the lowest.
            glTexCoord2f(0, 0);
            glVertex2f(x0, y0);
            glTexCoord2f(0, 1);
            glVertex2f(x0, y1);
            glTexCoord2f(1, 1);
            glVertex2f(x1, y1);
            glTexCoord2f(1, 0);
            glVertex2f(x1, y0);
            glEnd();
        }
    }

    // These three settings were made by direct OpenGL calls and would otherwise stay in force for
    // later drawing.
    if (depth_only) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthRange(0, 1);
        glAlphaFunc(GL_GREATER, 0);
    }
}
