// The panel canvas: coordinates, the picture refresh and problem checks of
// each instrument, the frame drawing and dropping catalogue instruments.
#include "paneledit/pnl_canvas.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "acf/acf_struct.h"
#include "acf/inst_draw_ctx.h"
#include "acf/inst_generic.h"
#include "acf/inst_images.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/localisation.h"
#include "base/pref.h"
#include "gui/gui_skin.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_matrix.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/TEX_alpha.h"
#include "ogl/TEX_obj.h"
#include "ogl/tman.h"
#include "ogl/ui_palette.h"
#include "panel/undo.h"
#include "paneledit/pnl_document.h"
#include "paneledit/pnl_picker.h"
#include "platform/plat_numbers.h"

// The live canvas, set by the constructor and cleared by the destructor. The free functions that
// scroll, zoom or set panel dragging do nothing while it is null.
pnl_panel_editor* pnl_canvas = nullptr;
// Counts the picture loads that pnl_refresh_inst asks for: one when a background is reloaded and
// one when a generic instrument's images are loaded, so a single refresh adds at most 2.
long pnl_canvas_texture_requests = 0;

namespace {
// A drag from the catalogue: the new instrument's name and the catalogue's
// selected type.
bool catalogue_payload(gui_drag_data* data, std::string* name, int* type)
{
    // The cast gives null for a drag of another kind, which is how the canvas turns away whatever
    // did not come from the catalogue.
    const auto* payload = dynamic_cast<const pnl_drag_new_inst*>(data);
    if (!payload) return false;
    *name = payload->name;
    *type = picker_selected_type;
    return true;
}
}  // namespace

// drag_enter and drop both ask through this pointer, so replacing it changes what the canvas
// accepts; while it is null, no drag is accepted.
bool (*pnl_catalogue_payload_hook)(gui_drag_data*, std::string*, int*) = catalogue_payload;

namespace {
// Needs a loaded aircraft. slot_count gives 0 without one, so a loop bounded by it never gets
// here.
std::vector<pnl_inst>& insts() { return acf_slots[0].panel_insts; }
int slot_count() { return acf_slots.empty() ? 0 : static_cast<int>(acf_slots[0].panel_insts.size()); }
int current_panel() { return window_record.win_enum == 603 ? 1 : 0; }
bool in_current_panel(int i) { return inst_in_panel(i, current_panel()); }

// Whether each slot's own background paths were both missing at its last
// refresh (parallel to inst_tex_cache).
std::vector<char> background_missing;

// Nulls the caller's pointer as well, so that the cache keeps no stale pointer and a second call
// does nothing.
void drop(TEX_obj*& t)
{
    if (t) t->TEX_obj_release();
    t = nullptr;
}

// Answers from the pixel format alone, without looking at the texels: a picture in one of these
// formats counts as having alpha even when it is fully opaque. A null picture has none.
bool has_alpha(const TEX_obj* t)
{
    if (!t) return false;
    switch (t->pixel_format) {
    case 0x1908: case 0x80E1: case 0x1906: case 0x83F1: case 0x83F2: case 0x83F3: return true;
    default: return false;
    }
}

// Uses floor rather than truncation, so that a negative position also gives a non-negative
// fraction: -0.25 gives 0.75.
float frac(float v) { return v - std::floor(v); }

// The common filter of the refresh, picture, overlay and outline passes. The labels use a looser
// test of their own, which lets hidden instruments through.
bool shown(int i)
{
    const pnl_inst& r = insts()[static_cast<size_t>(i)];
    return in_current_panel(i) && r.type != -1 && !(r.flags & inst_flag_hide) && r.type != inst_type_group;
}

// Only grows the two vectors, so after a removal they can be longer than the instrument vector;
// code that indexes them checks against both sizes. Growing may move the entries, so call this
// before taking a reference to one.
void ensure_cache()
{
    const size_t n = insts().size();
    if (inst_tex_cache.size() < n) inst_tex_cache.resize(n);
    if (background_missing.size() < inst_tex_cache.size()) background_missing.resize(inst_tex_cache.size(), 0);
}

// Multiplies the model-view matrix by the map of the unskewed rectangle
// onto its four corners (the content origin kept where it is).
void multiply_skew(float l, float b, float r, float t, const float* corners)
{
    // Vertices are sent with the content origin added, but the homography works in canvas
    // coordinates. OpenGL applies the last multiplied matrix to a vertex first, so the three calls
    // below read backwards: take the origin off, warp, put the origin back.
    double h[16];
    mat_homography(corners, l, b, r, t, h);
    const float ox = window_record.content_x, oy = window_record.content_y;
    glTranslatef(ox, oy, 0);
    glMultMatrixd(h);
    glTranslatef(-ox, -oy, 0);
}

bool all_finite(const float* v, int n)
{
    for (int k = 0; k < n; ++k)
        if (!std::isfinite(v[k])) return false;
    return true;
}

// Whether every pixel of the panel background's picture (texture slot 1073)
// is opaque.
bool panel_background_opaque()
{
    // A picture that is not there or has no size counts as not opaque, so that opaque_rect makes
    // no claim for it.
    const TEX_obj* t = tman_get(tman_slot_panel_bg);
    return t && t->image_width > 0 && t->image_height > 0 &&
           TEX_region_opaque(t, 0, 0, t->image_width, t->image_height);
}

}  // namespace

// ---------------------------------------------------------------- free functions

float pnl_background_offset()
{
    // The amount, in panel units, by which instruments are raised over a tall background: 0 up to
    // a height of 768, 132 at 900, and 256 from 1024 upwards. inst_rect and draw_labels add it to
    // pos_y and drop subtracts it, so these must change together.
    const float h = tman_image_height(tman_slot_panel_bg);
    return std::clamp(h - 768.0f, 0.0f, 256.0f);
}

bool pnl_inst_background_missing(int index)
{
    return index >= 0 && index < static_cast<int>(background_missing.size()) &&
           background_missing[static_cast<size_t>(index)];
}

void pnl_align_inst_to_pixels(int index)
{
    if (index < 0 || index >= static_cast<int>(inst_tex_cache.size()) || index >= slot_count()) return;
    const TEX_obj* bg = inst_tex_cache[static_cast<size_t>(index)].background;
    if (!bg) return;
    pnl_inst& r = insts()[static_cast<size_t>(index)];
    const float w = static_cast<float>(bg->image_width), h = static_cast<float>(bg->image_height);
    // Puts the edges on pixel boundaries: an even size needs its centre on a whole number, an odd
    // one on a half. The whole part of the position stays, so with width 65 a pos_x of 10.2
    // becomes 10.5, and with width 64 a pos_x of 10.9 becomes 10, not 11. The bounds move by the
    // same amount to stay in step with the position.
    const float dx = frac(w / 2) - frac(r.pos_x), dy = frac(h / 2) - frac(r.pos_y);
    r.pos_x += dx;
    r.bounds_left += dx;
    r.bounds_right += dx;
    r.pos_y += dy;
    r.bounds_bottom += dy;
    r.bounds_top += dy;
}

// Brings one slot's pictures, bounds and problem text up to date. The record is compared with the
// snapshot taken at the last refresh, so that draw can call this for each shown slot in every
// frame and an unchanged instrument costs little more than working out its paths. A changed type
// or image reloads the background; a mere move or resize keeps it and redoes the rest. The problem
// text is rebuilt from nothing each time, so a cured problem disappears.
void pnl_refresh_inst(int i)
{
    ensure_cache();
    if (i < 0 || i >= slot_count()) return;
    acf_struct& acf = acf_slots[0];
    pnl_inst& r = insts()[static_cast<size_t>(i)];
    inst_tex_entry& e = inst_tex_cache[static_cast<size_t>(i)];
    std::string p1, p2, p3;
    inst_image_paths(acf, i, p1, p2, p3);
    std::string night = p2;
    // Cuts a three-letter extension before adding the suffix: "dial.png" becomes "dial_LIT.png". A
    // path without a dot in that place keeps its whole text.
    if (night.size() > 4 && night[night.size() - 4] == '.') night.resize(night.size() - 4);
    night += "_LIT.png";

    const pnl_inst& s = e.snapshot;
    if (s.type == r.type && s.light_mode == r.light_mode && std::strcmp(s.image, r.image) == 0 &&
        s.pos_x == r.pos_x && s.pos_y == r.pos_y && s.size == r.size)
        return;
    // Worked out before the snapshot is overwritten, because s refers to that same snapshot.
    const bool reload = s.type != r.type || std::strcmp(s.image, r.image) != 0;
    e.snapshot = r;
    e.problem_text.clear();

    if (reload) {
        ++pnl_canvas_texture_requests;
        drop(e.background);
        // Tries p3, then p2, then p1 as a last resort. The missing mark is set before p1 is tried,
        // so an instrument showing the p1 picture is still reported. If all three fail, the
        // background stays null and inst_rect then refuses the slot, which is therefore not drawn.
        TEX_obj* t = inst_fetch_picture(0, 0x220446, p3);
        if (!t) t = inst_fetch_picture(0, 0x220446, p2);
        background_missing[static_cast<size_t>(i)] = t ? 0 : 1;
        if (!t) t = inst_fetch_picture(4, 0x220446, p1);
        e.background = t;
    }
    int w = 0, h = 0;
    if (e.background) {
        w = e.background->image_width;
        h = e.background->image_height;
        // Realigns only when a new picture changes the parity of a side: going from 64 to 65 wide
        // needs a centre on a half pixel, while going from 64 to 66 needs no move. A last size of
        // 0 means that there was no earlier picture to compare with, and the position is left as
        // stored.
        if (e.last_width && e.last_height && ((w & 1) != (e.last_width & 1) || (h & 1) != (e.last_height & 1)))
            pnl_align_inst_to_pixels(i);
    }
    e.last_width = w;
    e.last_height = h;
    // The snapshot follows an alignment, so that it does not count as an
    // edit next frame.
    e.snapshot.pos_x = r.pos_x;
    e.snapshot.pos_y = r.pos_y;

    const bool generic = is_generic_inst_type(r.type);
    // An instrument whose image name is empty is not reported, since it asks for no picture of its
    // own.
    if (generic && r.image[0] && background_missing[static_cast<size_t>(i)])
        e.problem_text += translate("This instrument is missing its background image.\n");
    // The file check stands last so that the disk is asked only when the panel has no LIT picture
    // and p2 is not empty.
    if (!panel_bg_has_lit && !p2.empty() && file_exists(night))
        e.problem_text += translate("This instrument has a LIT background, but it will not be used in this panel!\n");

    // These bounds are in panel coordinates, without the zoom and background offset that inst_rect
    // adds. With pos_x 100.5, size 1 and width 65 they run from 68 to 133. Without a picture the
    // earlier bounds stay.
    if (e.background) {
        r.bounds_left = std::trunc(r.pos_x - r.size * w / 2.0f);
        r.bounds_right = std::trunc(r.pos_x + r.size * w / 2.0f);
        r.bounds_bottom = std::trunc(r.pos_y - r.size * h / 2.0f);
        r.bounds_top = std::trunc(r.pos_y + r.size * h / 2.0f);
    }
    tman_purge();
    if (generic) {
        ++pnl_canvas_texture_requests;
        inst_load_images(i);
    }

    const bool back_lit = r.light_mode == 1 || r.light_mode == 4;  // BACK_LIT_MANUAL, BACK_LIT_AUTO
    // The rule for alpha depends on the light mode. Without back-lighting the LIT overlay replaces
    // the day one, so a pair must agree; an overlay without a partner is not judged here. With
    // back-lighting the LIT overlay must have no alpha at all. Each loop stops at its first hit,
    // so the message appears once and not for each overlay.
    if (!back_lit) {
        for (int n = 0; n < 4; ++n) {
            const TEX_obj *day = e.overlays[n], *lit = e.lit_overlays[n];
            if (day && lit && has_alpha(day) != has_alpha(lit)) {
                e.problem_text += translate(
                    "This instrument is will swap in the LIT textures at night, but the LIT texture does not have the "
                    "same alpha as the day texture.  These LIT textures will REPLACE the daytime ones, so they need "
                    "the same kind of alpha mask.\n");
                break;
            }
        }
    } else {
        for (int n = 0; n < 4; ++n)
            if (has_alpha(e.lit_overlays[n])) {
                e.problem_text += translate(
                    "This instrument is back-lit or has additive lighting, but the LIT texture has an alpha channel.  "
                    "Use an image over black without alpha for back-lit or additive LIT textures.\n");
                break;
            }
    }
    if (r.light_mode == 0 && panel_bg_has_2 && generic) {
        bool any_lit = false;
        for (int n = 0; n < 4; ++n) any_lit = any_lit || e.lit_overlays[n];
        if (any_lit)
            e.problem_text += translate(
                "This instrument is mechanical, but you have a _LIT texture.  The _LIT texture will REPLACE the "
                "daytime one.  This is probably a mistake.\n");
    }
    if (back_lit) {
        // Catches both directions: a day overlay without a LIT partner and a LIT overlay without a
        // day one.
        for (int n = 0; n < 4; ++n)
            if ((e.overlays[n] != nullptr) != (e.lit_overlays[n] != nullptr)) {
                e.problem_text +=
                    translate("This instrument is back-lit or has additive lighting but is missing _LIT overlay textures.\n");
                break;
            }
    }
    // The same parity rule as in pnl_align_inst_to_pixels, tested only at size 1, where a picture
    // pixel covers exactly one panel pixel. Comparing floats exactly works here because 0 and 0.5
    // have exact binary values.
    if (r.size == 1 && e.background) {
        const float fx = frac(r.pos_x), fy = frac(r.pos_y);
        const bool bad_x = (w & 1) ? fx != 0.5f : fx != 0;
        const bool bad_y = (h & 1) ? fy != 0.5f : fy != 0;
        if (bad_x || bad_y) e.problem_text += translate("This instrument is not correctly aligned.\n");
    }
    // Clamped so that a count outside 0 to 10 cannot lead the checks below past the ends of the
    // arrays. One curve value fewer than keys is checked, so 4 keys use 3 curves.
    const int c = std::clamp(r.key_frame_count, 0, inst_max_key_frames);
    if (!all_finite(r.key_frame_input, c) || !all_finite(r.key_frame_output, c) ||
        !all_finite(r.key_frame_curve, std::max(0, c - 1)))
        e.problem_text +=
            translate("This instrument has invalid key frames.  Please re-enter the key frame values.");
    // Compares just the first and last outputs, so a dip in the middle goes unreported and a
    // single key never triggers it. The test of c keeps the index c - 1 from going below 0.
    if (r.type == 799 && c >= 1 && r.key_frame_output[0] > r.key_frame_output[c - 1])
        e.problem_text += translate(
            "The key frames of your handles go in the wrong direction.  Reverse the key frame table to fix this!\n");
}

void pnl_canvas_scroll_by(float dx, float dy)
{
    if (pnl_canvas) pnl_canvas->scroll_by(dx, dy);
}
void pnl_canvas_zoom_step(int notches)
{
    if (pnl_canvas) pnl_canvas->zoom_step(notches);
}
void pnl_canvas_set_drag_panel(int on)
{
    if (pnl_canvas) pnl_canvas->set_drag_panel(on);
}

// ---------------------------------------------------------------- the widget

pnl_panel_editor::pnl_panel_editor(gui_scroller* parent) : gui_child_widget(parent), scroller(parent)
{
    pnl_canvas = this;
}

pnl_panel_editor::~pnl_panel_editor()
{
    // When a new canvas is built before the old one is destroyed, the pointer already names the
    // new one and must stay.
    if (pnl_canvas == this) pnl_canvas = nullptr;
}

// Remembers where the canvas lies for code that is handed no rectangle, such as inst_rect and
// draw_labels. Drawing and the drag callbacks call it first; otherwise positions would be worked
// out from an earlier scroll state.
void pnl_panel_editor::store_bounds(const gui_rect& b)
{
    bounds_left = static_cast<float>(b.left);
    bounds_bottom = static_cast<float>(b.bottom);
    bounds_right = static_cast<float>(b.right);
    bounds_top = static_cast<float>(b.top);
}

float pnl_panel_editor::zoom() const { return scroller ? scroller->zoom_factor() : 1.0f; }

void pnl_panel_editor::scroll_by(float dx, float dy)
{
    if (scroller) scroller->scroll_by(dx, dy);
}

void pnl_panel_editor::zoom_step(int notches)
{
    if (scroller) scroller->wheel_at_mouse(notches);
}

int pnl_panel_editor::mouse_wheel(const gui_rect& b, int, int, int)
{
    store_bounds(b);
    return 0;
}

void pnl_panel_editor::desired_size(int* width, int* height)
{
    const float z = zoom();
    *width = static_cast<int>(tman_image_width(tman_slot_panel_bg) * z);
    *height = static_cast<int>(tman_image_height(tman_slot_panel_bg) * z);
}

// Gives the rectangle of an instrument on the zoomed canvas, or false, with the outputs untouched,
// for a free slot or one without a background picture. When corners is given it must hold 16
// floats: the x and y of the four skewed corners, then of the four edge midpoints. The plain
// rectangle ignores the skew.
bool pnl_panel_editor::inst_rect(int index, float* left, float* bottom, float* right, float* top,
                                 float* corners) const
{
    if (index < 0 || index >= slot_count() || index >= static_cast<int>(inst_tex_cache.size())) return false;
    const pnl_inst& r = insts()[static_cast<size_t>(index)];
    const TEX_obj* bg = inst_tex_cache[static_cast<size_t>(index)].background;
    if (r.type == -1 || !bg) return false;
    const float w = static_cast<float>(bg->image_width), h = static_cast<float>(bg->image_height);
    const float s = r.size, o = pnl_background_offset();
    // Truncation comes before the zoom, so that edges stay on panel pixels at every zoom. With
    // pos_x 100.5, size 1 and width 65 the edges are 68 and 133; at zoom 2 with bounds_left 10
    // they become 146 and 276.
    const float l = std::trunc(r.pos_x - 0.5f * s * w);
    const float b = std::trunc(r.pos_y + o - 0.5f * s * h);
    const float rt = std::trunc(l + s * w);
    const float t = std::trunc(b + s * h);
    const float z = zoom();
    auto sx = [&](float x) { return x * z + bounds_left; };
    auto sy = [&](float y) { return y * z + bounds_bottom; };
    *left = sx(l);
    *bottom = sy(b);
    *right = sx(rt);
    *top = sy(t);
    if (corners) {
        const float* d = r.corner_offsets;  // bl, tl, br, tr
        // Goes round the rectangle (bottom left, top left, top right, bottom right), which is why
        // offsets 6 and 7 come before 4 and 5. The midpoint loop needs neighbouring points to
        // share an edge. The offsets are added before the zoom and so scale with it.
        const float pts[8] = {l + d[0], b + d[1], l + d[2], t + d[3], rt + d[6], t + d[7], rt + d[4], b + d[5]};
        for (int k = 0; k < 4; ++k) {
            corners[2 * k] = sx(pts[2 * k]);
            corners[2 * k + 1] = sy(pts[2 * k + 1]);
        }
        // Edge midpoints: left, top, right, bottom.
        for (int k = 0; k < 4; ++k) {
            // The last edge wraps round: k = 3 pairs the bottom right corner with corner 0, the
            // bottom left, and fills corners[14] and corners[15].
            const int a = k, c = (k + 1) % 4;
            corners[8 + 2 * k] = (corners[2 * a] + corners[2 * c]) / 2;
            corners[8 + 2 * k + 1] = (corners[2 * a + 1] + corners[2 * c + 1]) / 2;
        }
    }
    return true;
}

bool pnl_panel_editor::opaque_rect(const gui_rect& b, gui_rect* out)
{
    // The panel background, drawn first, covers the bounds in palette entry
    // 0 at opacity 1: opaque wherever its picture is.
    if (acf_slots.empty() || !pref_values.show_panel) return false;
    // These tests match the ones draw makes before it paints the background. Keep them in step, or
    // a rectangle would be reported as opaque that draw leaves unpainted.
    if (!(tman_image_width(tman_slot_panel_bg) > 0 && tman_tex_width(tman_slot_panel_bg) > 0 &&
          tman_tex_height(tman_slot_panel_bg) > 0))
        return false;
    if (!panel_background_opaque()) return false;
    // Filtering may mix texels beyond the picture into the outermost rows
    // and columns (a few points in, from the smaller mipmap levels).
    constexpr int band = 4;
    *out = {b.left + band, b.bottom + band, b.right - band, b.top - band};
    // A canvas at most 8 points wide or high has nothing left between the two bands, and the
    // answer is false.
    return out->left < out->right && out->bottom < out->top;
}

// Paints from back to front: background, instrument pictures, moving parts, labels, outlines,
// selection rectangle, guides and the problem text. The refresh pass runs over all shown slots
// before the first instrument is drawn, because inst_rect takes its sizes from the cached
// pictures.
void pnl_panel_editor::draw(const gui_rect& b, const gui_rect& clip)
{
    store_bounds(b);
    if (acf_slots.empty()) return;
    if (pref_values.show_panel) {
        const float iw = tman_image_width(tman_slot_panel_bg), ih = tman_image_height(tman_slot_panel_bg);
        const float tw = tman_tex_width(tman_slot_panel_bg), th = tman_tex_height(tman_slot_panel_bg);
        // The texture can be larger than the picture in it, so the coordinates stop at the
        // picture's share: a height of 768 in a texture of 1024 ends at 0.75.
        if (iw > 0 && tw > 0 && th > 0)
            OGL_draw_tex_quad(tman_slot_panel_bg, 0, 1, bounds_left, bounds_bottom, 0, 0, bounds_left, bounds_top, 0,
                              ih / th, bounds_right, bounds_top, iw / tw, ih / th, bounds_right, bounds_bottom, iw / tw,
                              0, 1, 3, 0);
    }
    ensure_cache();
    const int n = slot_count();
    {
        // One search of the pictures for the whole frame: a panel of many
        // instruments asks the disk about each folder once.
        inst_picture_search search;
        for (int i = 0; i < n; ++i)
            if (shown(i)) pnl_refresh_inst(i);
    }

    // Instrument pictures.
    const float alpha = std::clamp(0.5f + 0.5f * pref_values.opacity, 0.5f, 1.0f);
    for (int i = 0; i < n; ++i) {
        if (!shown(i)) continue;
        float l, bt, r, t;
        if (!inst_rect(i, &l, &bt, &r, &t)) continue;
        pnl_inst& rec = insts()[static_cast<size_t>(i)];
        // Changes the record itself during drawing. The rectangle has already been worked out, so
        // the new height shows from the next frame on.
        if (rec.type == 590 && rec.pos_x >= 0 && rec.pos_x <= window_record.client_w && rec.pos_y >= 0 &&
            rec.pos_y <= window_record.client_h)
            rec.pos_y = acf_slots[0]._cockpit_planned_vanish_y[0];  // the forward panel view
        int colour = 0;
        // Selection outranks the lock: an instrument that is both gets the selection tint.
        if (pnl_selection.count(i)) {
            ui_palette_color(5);
            colour = skin_palette_entry;
        } else if (rec.flags & inst_flag_locked) {
            colour = 6;
        }
        // A picture wholly outside the visible part of the canvas would be
        // cut away by the scissor: it is not sent.
        if (r <= clip.left || l >= clip.right || t <= clip.bottom || bt >= clip.top) continue;
        const TEX_obj* bg = inst_tex_cache[static_cast<size_t>(i)].background;
        set_gl_state(1, 1, 1, 1, 1, 1);
        bg->TEX_obj_bind(0, 0);
        ui_palette.set_gl_colour(colour, alpha);
        // The lower limit of 1 keeps the division defined for a texture whose size is 0.
        OGL_tex_rect(l, bt, r, t, static_cast<float>(bg->image_width) / std::max(1, bg->gl_width),
                 static_cast<float>(bg->image_height) / std::max(1, bg->gl_height));
    }

    // Moving parts of the generic instruments.
    if (pref_values.show_inst_overlays) {
        const float z = zoom();
        for (int i = 0; i < n; ++i) {
            if (!shown(i) || !is_generic_inst_type(insts()[static_cast<size_t>(i)].type)) continue;
            float l, bt, r, t, corners[16];
            if (!inst_rect(i, &l, &bt, &r, &t, corners)) continue;
            const float cx = (l + r) / 2, cy = (bt + t) / 2;
            const float ox = window_record.content_x, oy = window_record.content_y;
            glMatrixMode(GL_MODELVIEW);
            glPushMatrix();
            // Must run before content_x and content_y are moved below, since multiply_skew reads
            // them as the canvas origin.
            multiply_skew(l, bt, r, t, corners);
            glTranslatef(ox + cx, oy + cy, 0);
            // Scales about the instrument's centre, so that the parts grow with the zoom while the
            // centre stays on the zoomed rectangle.
            glScalef(z, z, z);
            glTranslatef(-(ox + cx), -(oy + cy), 0);
            // draw_generic_instrument takes no arguments: its position goes in through the content
            // origin, moved here to the instrument's centre, and its slot through inst_draw_begin.
            window_record.content_x += cx;
            window_record.content_y += cy;
            inst_draw_begin(i);
            ui_palette.set_rgb(57, 1, 1, 1);
            draw_generic_instrument();
            // The origin, the current instrument and the matrix are all put back before the next
            // slot, which would otherwise start from this one's centre and skew.
            window_record.content_x = ox;
            window_record.content_y = oy;
            inst_draw_begin(-1);
            glPopMatrix();
        }
        OGL_blend_normal();
    }

    if (pnl_keys() & 4) draw_labels();
    draw_outlines();

    // The drag can go in any direction, so the smaller coordinates give the corner and the
    // absolute differences the size: from 50 to 20 gives x 20 and width 30.
    if (selecting) {
        OGL_draw_rect(12, 0.5f, std::min(anchor_x, current_x), std::min(anchor_y, current_y),
                      std::fabs(current_x - anchor_x), std::fabs(current_y - anchor_y));
    }
    draw_guides();

    const int edited = pnl_edited_inst();
    if (pref_values.show_errors && edited >= 0 && edited < static_cast<int>(inst_tex_cache.size()) &&
        !inst_tex_cache[static_cast<size_t>(edited)].problem_text.empty()) {
        // Skin colour 2 (white, the selected-row text): the text colour 3 is
        // near-black and does not read on the dark canvas.
        ui_palette_color(2);
        OGL_draw_string(skin_palette_entry, static_cast<float>(clip.left + 5), static_cast<float>(clip.top - 15),
                        inst_tex_cache[static_cast<size_t>(edited)].problem_text,
                        static_cast<float>(clip.right - clip.left - 10), 0, 0, 1);
    }
}

// Numbers the current panel's instruments within their type, in slot order: slots of types 800,
// 795 and 800 get "1", "1" and "2". A generic instrument with a dataref index adds it, as in "2
// [5]". Hidden instruments are counted too, so hiding one does not renumber the others. Each text
// is paired with its slot so that draw_labels can find the position.
std::vector<std::pair<int, std::string>> pnl_canvas_labels()
{
    std::vector<std::pair<int, std::string>> out;
    std::map<int, int> seen;
    const int n = slot_count();
    for (int i = 0; i < n; ++i) {
        const pnl_inst& r = insts()[static_cast<size_t>(i)];
        if (!in_current_panel(i) || r.type == -1 || r.type == inst_type_group) continue;
        const int ordinal = ++seen[r.type];
        char text[64];
        if (is_generic_inst_type(r.type) && r.dataref_index != -1)
            plat::snprintf_c(text, sizeof text, "%1.0f [%1.0f]", static_cast<double>(ordinal),
                             static_cast<double>(r.dataref_index));
        else
            plat::snprintf_c(text, sizeof text, "%1.0f", static_cast<double>(ordinal));
        out.emplace_back(i, text);
    }
    return out;
}

void pnl_panel_editor::draw_labels()
{
    const float z = zoom(), o = pnl_background_offset();
    for (const auto& label : pnl_canvas_labels()) {
        const pnl_inst& r = insts()[static_cast<size_t>(label.first)];
        const float x = r.pos_x * z + bounds_left;
        // The same mapping as in inst_rect, but without truncation, as the label starts at the
        // instrument's centre.
        const float y = (r.pos_y + o) * z + bounds_bottom;
        const float w = OGL_string_width(label.second);
        OGL_draw_rect(12, 0.5f, x - 2, y - 3, w + 4, 14);
        OGL_draw_string(10, x, y, label.second, 0, 0, 0, 1);
    }
}

void pnl_panel_editor::draw_outlines()
{
    set_gl_state(1, 0, 1, 1, 1, 1);
    const int n = slot_count();
    const int edited = pnl_edited_inst();
    const float ox = window_record.content_x, oy = window_record.content_y;
    for (int i = 0; i < n; ++i) {
        if (!in_current_panel(i)) continue;
        const bool selected = pnl_selection.count(i) != 0;
        const bool problem = pref_values.show_errors && i < static_cast<int>(inst_tex_cache.size()) &&
                             !inst_tex_cache[static_cast<size_t>(i)].problem_text.empty();
        if (!selected && !problem) continue;
        if (!shown(i)) continue;
        float l, b, r, t, corners[16];
        if (!inst_rect(i, &l, &b, &r, &t, corners)) continue;
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        multiply_skew(l, b, r, t, corners);
        ui_palette_color(i == edited ? 6 : 5);
        // A problem outranks the selection colour; the edited instrument can still be told by its
        // thicker line.
        if (problem) ui_palette.set_rgb(skin_palette_entry, 1, 0, 0);
        set_gl_state(1, 0, 1, 1, 1, 1);
        ui_palette.set_gl_colour(skin_palette_entry, 1);
        glLineWidth(i == edited ? 2.0f : 1.0f);
        glBegin(GL_LINE_LOOP);
        glVertex2f(ox + l, oy + b);
        glVertex2f(ox + l, oy + t);
        glVertex2f(ox + r, oy + t);
        glVertex2f(ox + r, oy + b);
        glEnd();
        glLineWidth(1);
        glPopMatrix();
        // Drawn after the matrix is popped, because corners already holds skewed positions and
        // would otherwise be skewed twice.
        if (selected && is_generic_inst_type(insts()[static_cast<size_t>(i)].type)) {
            for (int k = 0; k < 8; ++k) {
                // skew_handle is one more than the handle's place in corners: 1 to 4 are corners,
                // 5 to 8 edge midpoints, and 0 matches none.
                glPointSize((skew_handle == k + 1 && skew_inst == i) ? 6.0f : 5.0f);
                glBegin(GL_POINTS);
                glVertex2f(ox + corners[2 * k], oy + corners[2 * k + 1]);
                glEnd();
            }
            glPointSize(1);
        }
    }
}

void pnl_panel_editor::draw_guides()
{
    auto colour = [](int kind) { return kind == 1 ? 10 : kind == 2 ? 15 : 1; };
    for (const pnl_snap_guide& g : guides_vertical) {
        // Runs the line to the far side of the range: from 10 with a range of 20 to 40 it ends at
        // 40, from 50 with the same range at 20.
        const float far_end = g.low > g.from ? g.high : g.low;
        OGL_draw_line(colour(g.kind), 0.7f, g.at, g.from, g.at, far_end);
    }
    for (const pnl_snap_guide& g : guides_horizontal) {
        const float far_end = g.low > g.from ? g.high : g.low;
        OGL_draw_line(colour(g.kind), 0.7f, g.from, g.at, far_end, g.at);
    }
}

// ---------------------------------------------------------------- drag and drop

int pnl_panel_editor::drag_enter(const gui_rect& b, int, int, gui_drag_data* data)
{
    store_bounds(b);
    // The hook needs somewhere to write, but only its yes or no counts here; drop asks again for
    // the values.
    std::string name;
    int type = 0;
    // The router takes any non-zero answer as acceptance; the kit's answer
    // is whole, so acceptance is 1 at every zoom.
    return pnl_catalogue_payload_hook && pnl_catalogue_payload_hook(data, &name, &type) ? 1 : 0;
}

int pnl_panel_editor::drag_over(const gui_rect& b, int x, int y, gui_drag_data* data)
{
    return drag_enter(b, x, y, data);
}

int pnl_panel_editor::drop(const gui_rect& b, int x, int y, gui_drag_data* data)
{
    store_bounds(b);
    std::string name;
    int type = 0;
    if (!pnl_catalogue_payload_hook || !pnl_catalogue_payload_hook(data, &name, &type)) return 0;
    if (acf_slots.empty()) return 0;
    // Recorded before the instrument is added, so that the snapshot lacks it. Everything up to the
    // commit then forms one undo step, and a failed addition is rolled back by the cancel.
    undo_record("Add Instrument");
    const int slot = pnl_add_instrument(type, name);
    if (slot < 0 || slot >= slot_count()) {
        undo_cancel();
        return 0;
    }
    // Taken only after the addition, which may move the vector's elements as it grows.
    pnl_inst& r = insts()[static_cast<size_t>(slot)];
    const float z = zoom();
    r.size = 1;
    // The inverse of the mapping in inst_rect: x 210 with bounds_left 10 at zoom 2 gives 100. The
    // background offset is in panel units, so it is subtracted after the division by the zoom.
    r.pos_x = (static_cast<float>(x) - bounds_left) / z;
    r.pos_y = (static_cast<float>(y) - bounds_bottom) / z - pnl_background_offset();
    pnl_align_inst_to_pixels(slot);
    pnl_select_none();
    pnl_select_add(slot);
    undo_commit();
    return 1;
}
