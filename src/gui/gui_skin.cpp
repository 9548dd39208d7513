// The interface images of the retained widgets: the image cache, cell,
// nine-slice, whole-image and strip drawing, and the skin colours.
#include "gui/gui_skin.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/constants.h"
#include "base/log.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/TEX_alpha.h"
#include "ogl/TEX_obj.h"
#include "ogl/TEX_utils.h"
#include "ogl/tman.h"
#include "ogl/ui_palette.h"

// Draws the interface images as cells, nine-slices, whole pictures or tiled strips, and supplies
// the skin colours. A drawing call takes its texture by name through bind_image, which also sets
// the GL state, and then sends its quads; layout_axis works out the slices of one axis at a time.
// The integer functions at the end only convert and pass on. Textures and colours are fetched at
// first use and kept until interface_images_forget, after which the next use fetches them again.
// Drawing and the opacity test need a current GL context.
const std::string interface_images_folder = bitmaps_folder + "interface/";

// Skin colours: 0 the selected-row fill, 1 a lighter fill for hovered rows,
// 2 the selected row's text, 3 ordinary text and titles, 4 dimmed text,
// 5 and 6 instrument outlines (plain and selected), 7 the text of fixed
// cells.  The generator of "palette.png" paints the same eight.
const unsigned char skin_colours_built_in[skin_colour_count][3] = {
    {47, 111, 176}, {170, 200, 235}, {255, 255, 255}, {16, 22, 30},
    {84, 92, 104},  {232, 132, 24},  {40, 168, 64},   {128, 36, 28}};

namespace {
// Load flags of the interface images: RGBA, nearest filtering, no warning
// about sizes that are not powers of two, full resolution.
constexpr int interface_load_flags = 0x220042;
constexpr int interface_missing_policy = 4;
constexpr int interface_load_time = 2;

// A static inside the function is built at the first call, so use during another file's start-up
// finds a ready map.
std::map<std::string, TEX_obj*>& image_cache()
{
    static std::map<std::string, TEX_obj*> cache;
    return cache;
}

// loaded means that rgb is filled, from the picture or from the built-in table. loads counts the
// attempts and is not reset when the images are forgotten.
struct skin_colours_t {
    bool loaded = false;
    float rgb[skin_colour_count][3] = {};
    int loads = 0;
};
skin_colours_t skin_colours;

void load_skin_colours()
{
    // Set whatever the outcome, so a picture that cannot be read is tried and logged once and not
    // at every colour asked for.
    skin_colours.loaded = true;
    ++skin_colours.loads;
    unsigned char* pixels = nullptr;
    TEX_image_info rec;
    const std::string path = interface_images_folder + "palette.png";
    bool ok = TEX_load_image(path, &pixels, GL_RGB, 0, 0, 0, &rec) == 1 && pixels;
    int W = rec.width, H = rec.height;
    // Only pixels that were delivered are read: the sampled rows and column
    // must lie inside the decoded image.
    if (ok && (W < 2 || H < 1 || H / 16 + (skin_colour_count - 1) * (H / 8) >= H)) ok = false;
    if (ok) {
        // Rows may end in padding, so the step from row to row is more than three bytes a pixel.
        const int row_bytes = W * 3 + rec.row_padding;
        for (int k = 0; k < skin_colour_count; ++k) {
            // Samples the middle of each of eight equal bands, one pixel in from the right edge.
            // For a height of 128 the rows are 8, 24, 40 and so on to 120.
            const unsigned char* p = pixels + static_cast<size_t>(H / 16 + k * (H / 8)) * row_bytes + (W - 2) * 3;
            for (int c = 0; c < 3; ++c) skin_colours.rgb[k][c] = p[c] / 255.0f;
        }
    } else {
        log_stream << "WARNING: the skin colours could not be read from " << path
                   << "; the built-in colours are used.\n";
        for (int k = 0; k < skin_colour_count; ++k)
            for (int c = 0; c < 3; ++c) skin_colours.rgb[k][c] = skin_colours_built_in[k][c] / 255.0f;
    }
    // The buffer is freed here in both cases, also when it was decoded but found too small to
    // sample.
    if (pixels) std::free(pixels);
}

// Rounds to the nearest integer, halves upwards.
float round_half_up(float v) { return std::floor(v + 0.5f); }

// The 2-D textured state with the image bound on unit 0, drawing in white.
// Null when there is no texture to draw with.
TEX_obj* bind_image(const std::string& name)
{
    // Call it before glBegin: state changes and binding are not allowed between glBegin and glEnd.
    TEX_obj* t = interface_texture(name);
    if (!t) return nullptr;
    set_gl_state(1, 1, 1, 1, 1, 1);
    t->TEX_obj_bind(0, 0);
    glColor4f(1, 1, 1, 1);
    return t;
}

float image_w(const TEX_obj* t) { return static_cast<float>(t->image_width); }
float image_h(const TEX_obj* t) { return static_cast<float>(t->image_height); }
// The texture may be larger than the picture in it, so the texture size is the divisor for
// coordinates. A size not yet known counts as 1 to avoid dividing by zero.
float tex_w(const TEX_obj* t) { return static_cast<float>(t->gl_width > 0 ? t->gl_width : 1); }
float tex_h(const TEX_obj* t) { return static_cast<float>(t->gl_height > 0 ? t->gl_height : 1); }

// One axis of a cell: the texture thirds, the screen edges.
struct cell_axis {
    float t[4];  // texture coordinates of the thirds
    float p[4];  // screen positions of the columns (rows)
};

// Mode 0 places the cell at lo, 1 in the middle, 2 against hi, and 3 stretches it from lo to hi.
// In each mode the outer thirds keep their natural size and the middle takes the rest.
cell_axis layout_axis(float size, float gl_size, int cells, int index, int mode, float lo, float hi)
{
    cell_axis a;
    // The share of the texture that the picture fills: 48 pixels in a texture of 64 give 0.75, and
    // no coordinate goes past it.
    const float span = size / gl_size;
    float t0, t1;
    if (cells == 0) {
        // With no cells, both ends fall on the centre of the picture, so the whole area takes the
        // colour found there.
        t0 = t1 = span / 2;
    } else {
        // An index outside the cells is held to the picture's edge, which gives an area of no
        // width and not a neighbour's pixels.
        t0 = std::clamp(span / cells * index, 0.0f, span);
        t1 = std::clamp(span / cells * (index + 1), 0.0f, span);
    }
    a.t[0] = t0;
    a.t[1] = t0 + (t1 - t0) / 3;
    a.t[2] = t0 + 2 * (t1 - t0) / 3;
    a.t[3] = t1;

    const float natural = cells != 0 ? size / cells : size;
    const float cw = round_half_up(natural);
    // A 48-pixel cell stretched over 0 to 200 has b = 16 and a middle of 168, so its edges are 0,
    // 16, 184 and 200.
    const float b = round_half_up(cw / 3);
    const float extent = hi - lo;
    const float drawn = mode == 3 ? extent : cw;
    const float middle = drawn - 2 * b;
    const float free_space = extent - (mode == 3 ? extent : natural);
    float start = lo;
    // Rounded so that a centred cell starts on a whole point: 15 in an extent of 40 leaves 25, and
    // the start is 13 past lo.
    if (mode == 1) start += round_half_up(free_space / 2);
    else if (mode == 2) start += free_space;
    a.p[0] = start;
    a.p[1] = a.p[0] + b;
    a.p[2] = a.p[1] + middle;
    a.p[3] = a.p[2] + b;
    return a;
}
}  // namespace

// ---------------------------------------------------------------- the cache

TEX_obj* interface_texture(const std::string& name)
{
    auto& cache = image_cache();
    auto found = cache.find(name);
    // A null entry counts as found, so a name that gave no texture is not asked for again until
    // the cache is emptied.
    if (found != cache.end()) return found->second;
    TEX_obj* t = tman_get_by_path(interface_missing_policy, interface_load_flags, interface_load_time,
                                  interface_images_folder + name);
    cache[name] = t;
    return t;
}

int interface_texture_width(const std::string& name)
{
    TEX_obj* t = interface_texture(name);
    // The size of the picture, not of the texture around it; 0 without a texture, so callers can
    // calculate with it unchecked.
    return t ? t->image_width : 0;
}

int interface_texture_height(const std::string& name)
{
    TEX_obj* t = interface_texture(name);
    return t ? t->image_height : 0;
}

bool interface_image_opaque(const std::string& name)
{
    if (name.empty()) return false;
    TEX_obj* t = interface_texture(name);
    // While the picture is still loading the answer is false, and it may become true later. It
    // must be asked for at each use and not remembered.
    if (!t || !t->loaded.load() || t->loading.load()) return false;
    const int iw = t->image_width, ih = t->image_height, gw = t->gl_width, gh = t->gl_height;
    // A texture smaller than the picture does not hold it at full size, and the texel test below
    // relies on matching sizes.
    if (t->target != GL_TEXTURE_2D || iw <= 0 || ih <= 0 || gw < iw || gh < ih) return false;
    // The images are sampled nearest: a drawing of the image reads only its
    // own texels (the texture coordinates stop at its edges, and the pixels
    // along them sample half a pixel inside).  A texture filtered otherwise
    // may mix in any texel at the edges: all of them must be opaque, and
    // no border colour may come in.
    t->TEX_obj_bind(0, 0);
    // These queries read the texture bound at the moment, hence the bind before them. It stays
    // bound afterwards.
    GLint min_filter = 0, mag_filter = 0, wrap_s = 0, wrap_t = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag_filter);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap_s);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap_t);
    const bool nearest = min_filter == GL_NEAREST && mag_filter == GL_NEAREST;
    // The other wrap modes, such as GL_CLAMP, can mix the border colour into filtered edges.
    const auto no_border = [](GLint w) { return w == GL_REPEAT || w == GL_CLAMP_TO_EDGE; };
    if (!nearest && !(no_border(wrap_s) && no_border(wrap_t))) return false;
    // Nearest sampling stays within the picture, so only that part is tested; otherwise the
    // padding up to the full texture size must be opaque too.
    return nearest ? TEX_region_opaque(t, 0, 0, iw, ih) : TEX_region_opaque(t, 0, 0, gw, gh);
}

bool interface_image_mode_covers(const std::string& name, int mode)
{
    // Modes 0 and 1 centre the picture on one axis and may leave part of the bounds bare. The mode
    // is tested first, so the texture is not fetched for nothing.
    return mode == 2 && interface_image_opaque(name);
}

void interface_images_forget()
{
    TEX_alpha_forget();
    // Each texture is released before the map drops its pointer. A pointer got from
    // interface_texture must not be kept across this call.
    for (auto& entry : image_cache())
        if (entry.second) entry.second->TEX_obj_release();
    image_cache().clear();
    // Only the flag is cleared: the old values stay in place until the next skin_colour call reads
    // the picture again.
    skin_colours.loaded = false;
}

// A changed count tells a caller that the colours were read again since it last looked.
int skin_colour_loads() { return skin_colours.loads; }

// ---------------------------------------------------------------- drawing

void draw_pixel_quad(float v, float u, float x, float y, float w, float h, float GW, float GH)
{
    // Sends four corners only, so the caller holds glBegin(GL_QUADS) open. The same w and h
    // measure the texture area and the screen area, so one texel covers one point. With u 16, w 16
    // and GW 64 the coordinates run from 0.25 to 0.5.
    const float ox = window_record.content_x, oy = window_record.content_y;
    const float s0 = u / GW, s1 = (u + w) / GW, t0 = v / GH, t1 = (v + h) / GH;
    glTexCoord2f(s0, t0);
    glVertex2f(ox + x, oy + y);
    glTexCoord2f(s0, t1);
    glVertex2f(ox + x, oy + y + h);
    glTexCoord2f(s1, t1);
    glVertex2f(ox + x + w, oy + y + h);
    glTexCoord2f(s1, t0);
    glVertex2f(ox + x + w, oy + y);
}

void draw_interface_image(const std::string& name, float left, float bottom, float right, float top, int col,
                          int row, int cols, int rows, int x_mode, int y_mode)
{
    TEX_obj* t = bind_image(name);
    if (!t) return;
    // The axes are independent: a cell can be stretched across and centred upwards, as mode 0 of
    // draw_interface_image_mode does.
    const cell_axis ax = layout_axis(image_w(t), tex_w(t), cols, col, x_mode, left, right);
    const cell_axis ay = layout_axis(image_h(t), tex_h(t), rows, row, y_mode, bottom, top);
    const float ox = window_record.content_x, oy = window_record.content_y;
    // Three quad strips, bottom row first, each through the four columns.
    for (int r = 0; r < 3; ++r) {
        glBegin(GL_QUAD_STRIP);
        // Each column adds a lower and an upper corner, so four columns make three quads and the
        // three strips make nine slices.
        for (int c = 0; c < 4; ++c) {
            glTexCoord2f(ax.t[c], ay.t[r]);
            glVertex2f(ox + ax.p[c], oy + ay.p[r]);
            glTexCoord2f(ax.t[c], ay.t[r + 1]);
            glVertex2f(ox + ax.p[c], oy + ay.p[r + 1]);
        }
        glEnd();
    }
}

void draw_interface_image_whole(const std::string& name, float left, float bottom, float right, float top)
{
    TEX_obj* t = bind_image(name);
    if (!t) return;
    // The coordinates end where the picture ends, so padding in a larger texture is not drawn. The
    // picture is scaled evenly, corners included.
    OGL_tex_rect(left, bottom, right, top, image_w(t) / tex_w(t), image_h(t) / tex_h(t));
}

void draw_interface_image_mode(const std::string& name, int mode, float left, float bottom, float right, float top)
{
    if (name.empty()) return;
    // Mode 0 stretches across and centres upwards, 1 the reverse, 2 stretches both ways with the
    // corners kept, and 3 scales the whole picture. Another mode draws nothing.
    switch (mode) {
    case 0: draw_interface_image(name, left, bottom, right, top, 0, 0, 1, 1, 3, 1); break;
    case 1: draw_interface_image(name, left, bottom, right, top, 0, 0, 1, 1, 1, 3); break;
    case 2: draw_interface_image(name, left, bottom, right, top, 0, 0, 1, 1, 3, 3); break;
    case 3: draw_interface_image_whole(name, left, bottom, right, top); break;
    default: break;
    }
}

void draw_interface_strip_v(const std::string& name, float left, float bottom, float right, float top, int col,
                            int row, int cols, int rows)
{
    TEX_obj* t = bind_image(name);
    if (!t) return;
    const int w = t->image_width, h = t->image_height;
    // The caps share what the middle tile leaves. A height of 34 gives a tile of 11, a lower cap
    // of 11 and, from the remainder, an upper cap of 12, so no row of pixels is lost.
    const int tile = h / 3, cap = (h - tile) / 2;
    const float u = cols != 0 ? static_cast<float>(col) / cols * w : 0;
    const float v = rows != 0 ? static_cast<float>(row) / rows * h : 0;
    const float width = right - left, GW = tex_w(t), GH = tex_h(t);
    glBegin(GL_QUADS);
    float y = bottom;
    draw_pixel_quad(v, u, left, y, width, static_cast<float>(cap), GW, GH);
    y += cap;
    // The whole tiles that fit between the caps. A length of 90 with h 45 and tile 15 gives 4, and
    // 15 + 60 + 15 fills it. A length of 100 gives 4 as well and leaves 10 points at the top
    // undrawn. Too short a length gives no tile but still both caps.
    const int n = tile > 0 ? static_cast<int>(top + tile - h - bottom) / tile : 0;
    for (int i = 0; i < n; ++i, y += tile)
        draw_pixel_quad(v + cap, u, left, y, width, static_cast<float>(tile), GW, GH);
    draw_pixel_quad(v + cap + tile, u, left, y, width, static_cast<float>(h - tile - cap), GW, GH);
    glEnd();
}

void draw_interface_strip_h(const std::string& name, float left, float bottom, float right, float top, int col,
                            int row, int cols, int rows)
{
    TEX_obj* t = bind_image(name);
    if (!t) return;
    const int w = t->image_width, h = t->image_height;
    // The same split along the width: 45 gives caps and a tile of 15 each.
    const int tile = w / 3, cap = (w - tile) / 2;
    const float u = cols != 0 ? static_cast<float>(col) / cols * w : 0;
    const float v = rows != 0 ? static_cast<float>(row) / rows * h : 0;
    const float height = top - bottom, GW = tex_w(t), GH = tex_h(t);
    glBegin(GL_QUADS);
    float x = left;
    draw_pixel_quad(v, u, x, bottom, static_cast<float>(cap), height, GW, GH);
    x += cap;
    // Counted as in the vertical strip, so a scroll bar thumb of the least length plus k steps
    // gets k + 1 tiles and is filled to its end.
    const int n = tile > 0 ? static_cast<int>(right + tile - w - left) / tile : 0;
    for (int i = 0; i < n; ++i, x += tile)
        draw_pixel_quad(v, u + cap, x, bottom, static_cast<float>(tile), height, GW, GH);
    draw_pixel_quad(v, u + cap + tile, x, bottom, static_cast<float>(w - tile - cap), height, GW, GH);
    glEnd();
}

// ---------------------------------------------------------------- skin colours

const float* skin_colour(int index)
{
    // A wrong index is reported and then replaced by 0, so the caller still gets three readable
    // values.
    if (index < 0 || index >= skin_colour_count) {
        alert_box(0, "Bad ui_palette_color call!", "", "", "", 3, "gui_skin", __LINE__);
        index = 0;
    }
    // Colours are read at the first request, not at start-up. The pointer returned stays valid,
    // but its values change when a later load refills the table.
    if (!skin_colours.loaded) load_skin_colours();
    return skin_colours.rgb[index];
}

void ui_palette_color(int index)
{
    const float* c = skin_colour(index);
    // Each call writes the same palette entry, so a colour set here lasts only until the next
    // call.
    ui_palette.set_rgb(skin_palette_entry, c[0], c[1], c[2]);
}

void draw_palette_swatch(int index, float left, float bottom, float right, float top)
{
    TEX_obj* t = bind_image("palette.png");
    if (!t) return;
    // Each index takes one eighth of the height in the right-hand quarter: index 2 runs from 0.25
    // to 0.375. An index outside 0 to 7 shrinks to an edge and raises no alert, unlike
    // skin_colour.
    const float v0 = std::clamp(index / 8.0f, 0.0f, 1.0f), v1 = std::clamp((index + 1) / 8.0f, 0.0f, 1.0f);
    const float ox = window_record.content_x, oy = window_record.content_y;
    glBegin(GL_QUADS);
    glTexCoord2f(0.75f, v0);
    glVertex2f(ox + left, oy + bottom);
    glTexCoord2f(0.75f, v1);
    glVertex2f(ox + left, oy + top);
    glTexCoord2f(1.0f, v1);
    glVertex2f(ox + right, oy + top);
    glTexCoord2f(1.0f, v0);
    glVertex2f(ox + right, oy + bottom);
    glEnd();
}

// ---------------------------------------------------------------- whole points

TEX_obj* skin_texture(const std::string& name) { return interface_texture(name); }
int skin_texture_width(const std::string& name) { return interface_texture_width(name); }
int skin_texture_height(const std::string& name) { return interface_texture_height(name); }

// Whole points keep shared edges equal: two pieces given the same integer edge meet exactly after
// the conversion.
void draw_skin_slices(const std::string& name, int left, int bottom, int right, int top, int col, int row, int cols,
                      int rows, int x_mode, int y_mode)
{
    draw_interface_image(name, static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right),
                         static_cast<float>(top), col, row, cols, rows, x_mode, y_mode);
}

void draw_skin_whole(const std::string& name, int left, int bottom, int right, int top)
{
    draw_interface_image_whole(name, static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right),
                               static_cast<float>(top));
}

void draw_skin_mode(const std::string& name, int mode, int left, int bottom, int right, int top)
{
    draw_interface_image_mode(name, mode, static_cast<float>(left), static_cast<float>(bottom),
                              static_cast<float>(right), static_cast<float>(top));
}

// The strip is not stretched across: right - left also measures the texture area, so it should
// equal the width of the cell.
void draw_skin_strip_v(const std::string& name, int left, int bottom, int right, int top, int col, int row, int cols,
                       int rows)
{
    draw_interface_strip_v(name, static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right),
                           static_cast<float>(top), col, row, cols, rows);
}

// Here top - bottom measures the texture area as well, so it should equal the height of the cell.
void draw_skin_strip_h(const std::string& name, int left, int bottom, int right, int top, int col, int row, int cols,
                       int rows)
{
    draw_interface_strip_h(name, static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right),
                           static_cast<float>(top), col, row, cols, rows);
}

// Goes through skin_colour, so the first call may load the colours and a wrong index raises its
// alert and sets colour 0.
void palette_color(int index) { ui_palette_color(index); }
