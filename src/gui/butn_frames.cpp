// Captions, bars, panels, window frames, sprites and close boxes, cut from
// the interface atlas (texture slot 1021, 512 x 512, rows counted from the
// bottom; slot 1022 is addressed at 1/1024 per pixel).
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdlib>
#include <vector>

#include "base/alert.h"
#include "base/app_state.h"
#include "gui/butn.h"
#include "base/panel_strings.h"
#include "ogl/ui_palette.h"
#include "ogl/OGL_cover.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_state.h"
#include "ogl/TEX_alpha.h"
#include "ogl/TEX_obj.h"
#include "ogl/OGL_view.h"
#include "ogl/tman.h"

namespace {
void misuse(const char* message) { alert_box(0, message, "", "", "", 3, "butn", 0); }

// One begin/end pair of textured quads from an atlas, positions offset by
// the current window's content origin.  A quad wholly inside a promised
// cover (a later opaque draw of this frame paints over it) is left out; one
// that reaches into the cover is drawn only around it, under the scissor.
// Such quads are drawn in runs, in order, so every pixel still gets its
// quads in the order they were given.
struct atlas_quads {
    struct piece {
        float x0, y0, x1, y1, s0, t0, s1, t1;
    };
    float scale;
    float ox, oy;
    bool ok;
    std::vector<piece> run;  // quads reaching into the cover, not drawn yet
    float run_box[4] = {0, 0, 0, 0};
    const std::vector<OGL_cover_rect>* cover = nullptr;  // the cover in force, asked before the batch

    explicit atlas_quads(int slot)
    {
        scale = slot == BTN_atlas2_slot ? 1.0f / 1024.0f : 1.0f / 512.0f;
        ox = window_record.content_x;
        oy = window_record.content_y;
        // Nothing can be cut from an atlas that was never loaded (no code
        // loads slot 1022): such pieces are left out rather than ending the
        // program in the texture manager's "Null texture" alert.
        ok = tman_get(slot) != nullptr;
        if (!ok) return;
        cover = OGL_cover_in_force();
        set_gl_state(1, 1, 1, 1, 1, 1);
        tman_bind(slot, 0, 0);
    }
    void begin() const
    {
        if (ok) glBegin(GL_QUADS);
    }
    void end()
    {
        if (!ok) return;
        if (run.empty()) glEnd();
        else draw_run();
    }
    // Screen rectangle (x0, y0)-(x1, y1) from atlas pixels (u0, v0)-(u1, v1).
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1)
    {
        if (!ok) return;
        const piece p{ox + x0, oy + y0, ox + x1, oy + y1, u0 * scale, v0 * scale, u1 * scale, v1 * scale};
        const int meets = OGL_cover_overlap(cover, p.x0, p.y0, p.x1, p.y1);
        if (meets == 2) return;
        if (meets == 1) {
            if (run.empty()) {
                glEnd();
                run_box[0] = run_box[2] = p.x0;
                run_box[1] = run_box[3] = p.y0;
            }
            run_box[0] = std::min({run_box[0], p.x0, p.x1}), run_box[2] = std::max({run_box[2], p.x0, p.x1});
            run_box[1] = std::min({run_box[1], p.y0, p.y1}), run_box[3] = std::max({run_box[3], p.y0, p.y1});
            run.push_back(p);
            return;
        }
        if (!run.empty()) {
            draw_run();
            glBegin(GL_QUADS);
        }
        emit(p);
    }
    static void emit(const piece& p)
    {
        glTexCoord2f(p.s0, p.t0);
        glVertex2f(p.x0, p.y0);
        glTexCoord2f(p.s0, p.t1);
        glVertex2f(p.x0, p.y1);
        glTexCoord2f(p.s1, p.t1);
        glVertex2f(p.x1, p.y1);
        glTexCoord2f(p.s1, p.t0);
        glVertex2f(p.x1, p.y0);
    }
    // The run, around the cover; the batch is ended.
    void draw_run()
    {
        // Each box gets only the pieces that reach into it.
        OGL_cover_draw_around(run_box[0], run_box[1], run_box[2], run_box[3], [&](float l, float b, float r, float t) {
            glBegin(GL_QUADS);
            for (const piece& p : run)
                if (std::max(p.x0, p.x1) > l && std::min(p.x0, p.x1) < r && std::max(p.y0, p.y1) > b &&
                    std::min(p.y0, p.y1) < t)
                    emit(p);
            glEnd();
        });
        run.clear();
    }
};

// Palette entry 61 through the palette's display adjustment.
void white_adjusted(float alpha)
{
    const float* c = ui_palette.colours[61];
    float r = c[0], g = c[1], b = c[2], a = alpha;
    ui_palette.adjust(&r, &g, &b, &a, 0);
    if (a > 0.99f) glColor4f(r, g, b, 1.0f);
    else glColor4f(r, g, b, a);
}

bool whole(float v) { return v == std::floor(v); }

// The middle of a three-slice run from p0 to p1 in tiles of tile points
// taken from texture range [t0, t0 + tile); calls emit(a, b, ta, tb) per tile.
// cut_ratio scales the texture of the last, cut tile (1 = exact proportion).
template <typename F>
void tiles(float p0, float p1, float tile, float t0, float cut_ratio, F emit)
{
    if (tile <= 0) return;
    for (float a = p0; a < p1; a += tile) {
        float b = a + tile;
        if (b > p1) {
            float d = p1 - a;
            float tex = d * cut_ratio;
            if (tex > tile) tex = tile;
            emit(a, p1, t0, t0 + tex);
        } else {
            emit(a, b, t0, t0 + tile);
        }
    }
}

struct bar_geometry {
    int cap, len, t, sx, sy, slot;
};
// Push buttons (3, 4) are 18 points high, within their 20-point hot zone, so
// that buttons stacked 20 points apart stay apart; fields (9) are 16 points
// high around their 11-point text, so that a caption 11 points above the
// anchor or a row 25 points away stays clear of the box; pop-up list buttons
// (10) are 18 points high, so that two of them stacked 20 points apart stay
// apart.
const bar_geometry bar_styles[13] = {
    {10, 100, 26, 1, 487, 1021},   {20, 100, 26, 102, 487, 1021}, {10, 52, 18, 304, 490, 1021},
    {10, 52, 18, 304, 463, 1021},  {10, 28, 16, 112, 161, 1021},  {10, 28, 16, 83, 161, 1021},
    {10, 65, 24, 240, 242, 1021},  {7, 16, 16, 289, 219, 1021},   {10, 51, 16, 262, 138, 1021},
    {26, 68, 18, 357, 488, 1021},  {16, 48, 31, 926, 768, 1022},  {16, 48, 31, 975, 768, 1022},
    {16, 48, 31, 877, 768, 1022},
};

struct panel_geometry {
    int s, sx, sy, o, m, l, slot, title_colour;
};
const panel_geometry panel_styles[10] = {
    {100, 1, 358, 9, 14, 4, 1021, 49},   {100, 102, 358, 9, 14, 4, 1021, 52}, {100, 203, 358, 9, 14, 4, 1021, 52},
    {100, 304, 358, 9, 14, 4, 1021, 52}, {100, 405, 358, 9, 14, 4, 1021, 56}, {68, 1, 289, 2, 2, 2, 1021, 52},
    {42, 70, 315, 8, 13, 2, 1021, 52},   {42, 113, 315, 15, 15, 15, 1021, 52}, {44, 440, 12, 6, 9, 4, 1021, 52},
    {41, 982, 16, 1, 1, 1, 1022, 52},
};

// Texels of the atlas per atlas pixel of its addressing (512 or 1024 to
// the texture's width); 0 without the atlas.
float atlas_texels(int slot)
{
    const TEX_obj* t = tman_get(slot);
    if (!t || t->gl_width <= 0) return 0;
    return static_cast<float>(t->gl_width) / (slot == BTN_atlas2_slot ? 1024.0f : 512.0f);
}

// For the draw record: the part of an atlas rectangle (u0, v0)-(u1, v1) that
// its picture paints (alpha above 1/8), as insets from each side; false
// (and the insets left alone) without the atlas.
bool painted_insets(int slot, float u0, float v0, float u1, float v1, float inset[4])
{
    const float scale = atlas_texels(slot);
    if (scale <= 0) return false;
    const int x0 = static_cast<int>(std::floor(u0 * scale)), x1 = static_cast<int>(std::ceil(u1 * scale));
    const int y0 = static_cast<int>(std::floor(v0 * scale)), y1 = static_cast<int>(std::ceil(v1 * scale));
    int box[4];
    if (!TEX_region_painted(tman_get(slot), x0, y0, x1, y1, 32, box)) return false;
    inset[0] = (box[0] - x0) / scale;
    inset[1] = (box[1] - y0) / scale;
    inset[2] = (x1 - box[2]) / scale;
    inset[3] = (y1 - box[3]) / scale;
    return true;
}

bool closes_boxes_shown(int id) { return id != 0 && !(id >= 994 && id <= 997) && !(id >= 999 && id <= 1003); }
}  // namespace

// ---------------------------------------------------------------- captions
std::vector<std::string> BTN_caption_lines(const std::string& text, int mode)
{
    if (text.empty()) return {};
    int L = static_cast<int>(text.size());
    bool dash = text[0] == '-';
    std::string s = dash ? text.substr(1) : text;
    int limit = dash ? 9999 : 12;
    if (mode != 1 && L > limit) {
        int half = L / 2;
        int chosen = -1, after = 0;
        for (int i = 0; i < L; ++i) {
            char c = text[static_cast<size_t>(i)];
            if (c != ' ' && c != '-' && c != '/') continue;
            if (std::abs(i - half) < std::abs(after - half)) {
                chosen = i;
                after = i + 1;
            }
        }
        if (chosen >= 0) {
            int end = text[static_cast<size_t>(chosen)] == ' ' ? chosen : chosen + 1;
            int start = chosen + 1;
            if (end > 0 && end < L - 1 && start > 0 && start < L - 1)
                return {text.substr(0, static_cast<size_t>(end)), text.substr(static_cast<size_t>(start))};
        }
    }
    return {s};
}

void BTN_draw_caption(float x, float y, int mode, const std::string& text, int highlighted)
{
    if (text.empty() || mode < 0 || mode > 2) return;
    int justification = mode == 0 ? 2 : mode == 1 ? 1 : 0;
    int colour = highlighted ? 95 : 52;
    std::vector<std::string> lines = BTN_caption_lines(text, mode);
    if (lines.size() == 2) {
        OGL_draw_string(colour, x, y + 4, lines[0], 0, 0, justification, 1);
        OGL_draw_string(colour, x, y - 6, lines[1], 0, 0, justification, 1);
    } else if (!lines.empty()) {
        OGL_draw_string(colour, x, y - 1, lines[0], 0, 0, justification, 1);
    }
}

// ---------------------------------------------------------------- long texts in fixed boxes
namespace {
// The most of n forms of a shortened text (shown(1) to shown(most), each
// keeping more of it than the one before) that is no wider than `width`
// drawn: the text is measured as it is drawn, shaped whole, since letters
// that join across the cut (Arabic) change their widths once they stand
// beside the mark, so the pieces measured apart can add up to less than
// the whole.  0 when none is.  The wider the box, the more forms are tried
// and the more of them fit: never less of the text in a wider box.
size_t most_that_fits(size_t most, float width, const std::function<std::string(size_t)>& shown)
{
    for (size_t n = most; n > 0; --n)
        if (OGL_string_width(shown(n)) <= width) return n;
    return 0;
}
}  // namespace

std::string BTN_fit_text_end(const std::string& text, float width, const std::string& lead)
{
    if (OGL_string_width(text) <= width) return text;
    const float room = width - OGL_string_width(lead);
    if (room < 0) return {};
    // The characters of the end, the last first, while their widths fit
    // (and one at least is left out).
    const std::vector<std::pair<int, float>> c = OGL_text_cluster_advances(text.data(), text.data() + text.size());
    const size_t n = c.size();
    size_t most = 0;
    for (float used = 0; most + 1 < n; ++most) {
        used += c[n - 1 - most].second;
        if (used > room) break;
    }
    const auto shown = [&](size_t m) { return lead + text.substr(static_cast<size_t>(c[n - m].first)); };
    const size_t kept = most_that_fits(most, width, shown);
    return kept ? shown(kept) : lead;
}

const char* const BTN_ellipsis = "...";

std::string BTN_fit_text_middle(const std::string& text, float width, const std::string& mark)
{
    if (OGL_string_width(text) <= width) return text;
    const float room = width - OGL_string_width(mark);
    if (room < 0) return {};
    const std::vector<std::pair<int, float>> c = OGL_text_cluster_advances(text.data(), text.data() + text.size());
    const size_t n = c.size();
    // The order the characters are kept in as the room grows: from the
    // start, and from the end while the end keeps less than half as much
    // as the start (a third of the whole: an extension, a number), so that
    // a wider room keeps all that a narrower one does.  kept[i]: how many
    // of the start and of the end the first i of that order are.
    std::vector<std::pair<size_t, size_t>> kept{{0, 0}};
    float head = 0, tail = 0, used = 0;
    for (size_t h = 0, t = n; h < t && kept.size() < n;) {
        const bool from_end = h > 0 && 2 * (tail + c[t - 1].second) <= head;
        const float w = from_end ? c[t - 1].second : c[h].second;
        if (used + w > room) break;
        used += w;
        if (from_end) {
            tail += w;
            --t;
        } else {
            head += w;
            ++h;
        }
        kept.emplace_back(h, n - t);
    }
    const auto shown = [&](size_t i) {
        const size_t h = kept[i].first, t = n - kept[i].second;
        const size_t head_end = h < n ? static_cast<size_t>(c[h].first) : text.size();
        const size_t tail_start = t < n ? static_cast<size_t>(c[t].first) : text.size();
        return text.substr(0, head_end) + mark + text.substr(tail_start);
    };
    const size_t i = most_that_fits(kept.size() - 1, width, shown);
    return i ? shown(i) : mark;
}

std::string BTN_shorten_middle(const std::string& text, const std::function<bool(const std::string&)>& fits)
{
    if (fits(text)) return text;
    // The widest room whose fitted text fits() still takes (a wider room
    // never keeps less of the text), found to a hundredth of a point.
    float fitting = OGL_string_width(BTN_ellipsis), too_wide = OGL_string_width(text);
    std::string best = BTN_fit_text_middle(text, fitting);
    while (too_wide - fitting > 0.01f) {
        const float room = (fitting + too_wide) / 2;
        std::string shown = BTN_fit_text_middle(text, room);
        if (fits(shown)) {
            fitting = room;
            best = std::move(shown);
        } else {
            too_wide = room;
        }
    }
    return best;
}

namespace {

bool draw_fitted(int colour, float x, float y, const std::string& text, const std::string& shown, float width,
                 int align)
{
    const size_t recorded = OGL_draw_record.items.size();
    OGL_draw_string(colour, x, y, shown, 9999, 0, align, 1);
    if (shown == text) return false;
    if (OGL_draw_record.on && OGL_draw_record.items.size() > recorded) OGL_draw_record.items.back().whole = text;
    const float left = align == 1 ? x - width / 2 : (align == 2 ? x - width : x);
    const ui_mouse_t& m = ui_mouse;
    if (m.x >= left && m.x <= left + width && m.y >= y - 5 && m.y <= y + 15) {
        ui_tooltip_text = text;
        // The box with the whole text leaves the line it names in sight.
        hover_help_line = {left, y - 5, left + width, y + 15};
    }
    return true;
}

}  // namespace

bool BTN_draw_fitted_text(int colour, float x, float y, const std::string& text, float width, int align)
{
    return draw_fitted(colour, x, y, text, BTN_fit_text_end(text, width), width, align);
}

bool BTN_draw_fitted_text_middle(int colour, float x, float y, const std::string& text, float width, int align)
{
    return draw_fitted(colour, x, y, text, BTN_fit_text_middle(text, width), width, align);
}

// ---------------------------------------------------------------- bars
void BTN_frame0(int type, float x_centre, float y_bottom, float y_top, int colour)
{
    if (type != 2 && type != 3) return misuse("Bad BTN_frame0 call!");
    if (!whole(x_centre)) return misuse("BTN_frame0 non-int x_center!");
    float sx = type == 2 ? 102 : 83, sy = type == 2 ? 248 : 239, w = type == 2 ? 20 : 18;
    float len = type == 2 ? 40 : 26, f = type == 2 ? 4 : 5, cap = type == 2 ? 14 : 10;
    float x0 = x_centre - w / 2, x1 = x_centre + w / 2, y0 = y_bottom - f, y1 = y_top + f;
    if (OGL_draw_record.on) OGL_draw_record_add(draw_box, x0, y0, x1, y1);
    atlas_quads q(BTN_atlas_slot);
    ui_palette.set_gl_colour(colour, 1);
    q.begin();
    q.quad(x0, y0, x1, y0 + cap, sx, sy, sx + w, sy + cap);
    q.quad(x0, y0 + cap, x1, y1 - cap, sx, sy + cap, sx + w, sy + len - cap);
    q.quad(x0, y1 - cap, x1, y1, sx, sy + len - cap, sx + w, sy + len);
    q.end();
}

void BTN_frame0_h(int type, float x_left, float x_right, float y_centre, int colour)
{
    if (type != 0 && type != 1) return misuse("Bad BTN_frame0 call!");
    if (!whole(y_centre)) return misuse("BTN_frame0 non-int y_center!");
    float sx = type == 0 ? 135 : 125, sy = type == 0 ? 235 : 216, t = type == 0 ? 20 : 18;
    float len = type == 0 ? 41 : 28, f = type == 0 ? 4 : 6, cap = type == 0 ? 8 : 10;
    float x0 = x_left - f, x1 = x_right + f, y0 = y_centre - t / 2, y1 = y_centre + t / 2;
    if (OGL_draw_record.on) OGL_draw_record_add(draw_box, x0, y0, x1, y1);
    atlas_quads q(BTN_atlas_slot);
    ui_palette.set_gl_colour(colour, 1);
    q.begin();
    q.quad(x0, y0, x0 + cap, y1, sx, sy, sx + cap, sy + t);
    q.quad(x0 + cap, y0, x1 - cap, y1, sx + cap, sy, sx + len - cap, sy + t);
    q.quad(x1 - cap, y0, x1, y1, sx + len - cap, sy, sx + len, sy + t);
    q.end();
}

void BTN_frame0_tiled(int type, float x_centre, float y_centre, float length)
{
    if (type != 0) return misuse("Bad BTN_frame0 call!");
    if (!whole(x_centre)) return misuse("BTN_frame0 non-int x_center!");
    if (!whole(y_centre)) return misuse("BTN_frame0 non-int y_center!");
    float total = 2 * std::round(length / 2) + 8;
    float y0 = y_centre - total / 2, y1 = y_centre + total / 2;
    float x0 = x_centre - 10, x1 = x_centre + 10;
    if (OGL_draw_record.on) OGL_draw_record_add(draw_box, x0, y0, x1, y1);
    atlas_quads q(BTN_atlas_slot);
    white_adjusted(1);
    q.begin();
    q.quad(x0, y0, x1, y0 + 10, 102, 248, 122, 258);
    q.quad(x0, y1 - 10, x1, y1, 102, 278, 122, 288);
    tiles(y0 + 10, y1 - 10, 20, 258, 2.0f / 3.0f,
          [&](float a, float b, float ta, float tb) { q.quad(x0, a, x1, b, 102, ta, 122, tb); });
    q.end();
}

void BTN_frame1(int style, float x_centre, float y_centre, float width, int colour)
{
    if (style < 1 || style > 13) return misuse("Bad BTN_frame1 call!");
    const bar_geometry& g = bar_styles[style - 1];
    width = 2 * std::round(width / 2);
    if (style == 9 || style == 10) width += 4;
    float xc = std::round(x_centre);
    float yc = (style == 1 || style == 2) ? y_centre - 3 : y_centre;
    float x0 = xc - width / 2, x1 = xc + width / 2;
    float y0 = yc - g.t / 2.0f, y1 = yc + g.t / 2.0f;
    float cap = static_cast<float>(g.cap), len = static_cast<float>(g.len);
    float sx = static_cast<float>(g.sx), sy = static_cast<float>(g.sy), t = static_cast<float>(g.t);
    float middle = len - 2 * cap;
    if (OGL_draw_record.on) {
        // The painted part of the strip: its picture may leave rows clear.
        float in[4] = {0, 0, 0, 0};
        painted_insets(g.slot, sx, sy, sx + len, sy + t, in);
        OGL_draw_record_add(draw_box, x0 + in[0], y0 + in[1], x1 - in[2], y1 - in[3]);
    }
    atlas_quads q(g.slot);
    ui_palette.set_gl_colour(colour, 1);
    q.begin();
    q.quad(x0, y0, x0 + cap, y1, sx, sy, sx + cap, sy + t);
    q.quad(x1 - cap, y0, x1, y1, sx + len - cap, sy, sx + len, sy + t);
    tiles(x0 + cap, x1 - cap, middle, sx + cap, middle / (len - cap),
          [&](float a, float b, float ta, float tb) { q.quad(a, y0, b, y1, ta, sy, tb, sy + t); });
    q.end();
}

// ---------------------------------------------------------------- panels
void BTN_frame2(int style, float x, float y, float w, float h, std::string title, float alpha)
{
    if (style < 14 || style > 23) return misuse("Bad BTN_frame2 call!");
    if (BTN_trace.on && BTN_trace.panels) BTN_trace_add("panel", x, y, w, h, style, 0, 0, 0, title, nullptr);
    const panel_geometry& g = panel_styles[style - 14];
    float s = static_cast<float>(g.s), sx = static_cast<float>(g.sx), sy = static_cast<float>(g.sy);
    float F = style == 20 ? 20 : 0.35f * s, B = style == 20 ? 26 : 0.3f * s, T = style == 20 ? 14 : 0.3f * s;
    float X0 = x - g.o, X1 = x + w + g.o, Y0 = y - g.m, Y1 = y + h + g.l;
    float mid_w = s - 2 * F, mid_h = s - B - T;
    // The panel and its title are one owner: the title belongs inside it.
    OGL_draw_owner_scope owner("panel", x, y, title);
    if (OGL_draw_record.on) {
        // The painted part of the panel: its tile may leave a clear margin
        // (the corners keep their size, so the tile's margins are the box's).
        float in[4] = {0, 0, 0, 0};
        painted_insets(g.slot, sx, sy, sx + s, sy + s, in);
        OGL_draw_record_add(draw_panel, X0 + in[0], Y0 + in[1], X1 - in[2], Y1 - in[3]);
    }

    atlas_quads q(g.slot);
    white_adjusted(alpha);
    q.begin();
    // Columns: left cap, tiled middle, right cap; rows likewise.
    struct span {
        float a, b, ta, tb;
    };
    std::vector<span> cols, rows;
    cols.push_back({X0, X0 + F, sx, sx + F});
    tiles(X0 + F, X1 - F, mid_w, sx + F, 1.0f,
          [&](float a, float b, float ta, float tb) { cols.push_back({a, b, ta, tb}); });
    cols.push_back({X1 - F, X1, sx + s - F, sx + s});
    rows.push_back({Y0, Y0 + B, sy, sy + B});
    tiles(Y0 + B, Y1 - T, mid_h, sy + B, 1.0f,
          [&](float a, float b, float ta, float tb) { rows.push_back({a, b, ta, tb}); });
    rows.push_back({Y1 - T, Y1, sy + s - T, sy + s});
    for (const span& r : rows)
        for (const span& c : cols) q.quad(c.a, r.a, c.b, r.b, c.ta, r.ta, c.tb, r.tb);
    q.end();

    float tx = style == 23 ? x + 10 : x + w / 2 - OGL_string_width(title) / 2;
    float ty = style == 14 ? y + h - 13 : y + h - 16;
    // The title's marks stay on its band: within the panel's box, clear of
    // the edge painted around it, and on the screen (the frame of a window
    // as high as the client lies beyond its top), set as closely as they go
    // and the title lowered where they still reach past; and no deeper
    // than a descender goes (under a subscript, the band ends), the title
    // raised as far as its top allows.
    const float visible_top = std::min(y + h, static_cast<float>(window_record.client_h) - window_record.content_y);
    OGL_stack_room room(static_cast<int>(std::floor(visible_top - ty)));
    if (!title.empty()) {
        int ink_bottom = 0, ink_top = 0;
        OGL_text_ink_rows(title.data(), title.data() + title.size(), &ink_bottom, &ink_top);
        const int top = OGL_stack_room::top(), descent = -2;
        if (ink_top > top) ty -= static_cast<float>(ink_top - top);
        else if (ink_bottom < descent) ty += static_cast<float>(std::min(descent - ink_bottom, top - ink_top));
    }
    OGL_draw_string(g.title_colour, tx, ty, title, 0, 0, 0, 1);

    if (style == 14 && closes_boxes_shown(window_record.win_enum)) BTN_close_boxes(0);
}

void BTN_window_frame(int active, int style)
{
    float W = window_record.content_w, H = window_record.content_h;
    OGL_draw_owner_scope owner("window", 0, 0, window_title);
    BTN_frame2(active ? 14 : 15, 0, 0, W, H, window_title, 1);
    if (style == 2) BTN_frame1(2, W / 2, H - 50, W, 61);
    else if (style != 24) BTN_frame2(style, 10, 10, W - 20, H - 40, "", 1);
}

float BTN_window_frame_margin()
{
    float most = 0;
    for (int active = 0; active < 2; ++active) {
        const panel_geometry& g = panel_styles[active ? 0 : 1];
        most = std::max({most, static_cast<float>(g.o), static_cast<float>(g.m), static_cast<float>(g.l)});
    }
    return most;
}

void BTN_clear_window(int active)
{
    // The background of BTN_window_frame, which every caller draws next, is
    // cut from the atlas square of its style at one texel a point: where
    // that square is opaque the background hides the flat fill, which is
    // then needed only outside it and under a band of 4 points along its
    // edges (its rounded corners).  The band's inner texels, one more on
    // each side for the filtering, must be opaque in the picture as loaded;
    // otherwise, and without the atlas, all is filled.
    const panel_geometry& g = panel_styles[active ? 0 : 1];
    const float W = window_record.content_w, H = window_record.content_h;
    constexpr int band = 4;
    const float scale = atlas_texels(g.slot);
    const int in = band - 1;
    if (scale <= 0 || !TEX_region_opaque(tman_get(g.slot), static_cast<int>(std::floor((g.sx + in) * scale)),
                                         static_cast<int>(std::floor((g.sy + in) * scale)),
                                         static_cast<int>(std::ceil((g.sx + g.s - in) * scale)),
                                         static_cast<int>(std::ceil((g.sy + g.s - in) * scale)))) {
        OGL_clear_window();
        return;
    }
    OGL_clear_window_around(-g.o + band, -g.m + band, W + g.o - band, H + g.l - band);
}

void BTN_panel(float reserve, int style, float x, float y, float w, float h, std::string title, float* right,
               float* top)
{
    if (x < 0) x = 10;
    if (y < 0) y = 10;
    if (w < 0) w = window_record.content_w - 10 - x;
    if (h < 0) h = window_record.content_h - 28 - y - reserve;
    BTN_frame2(style, x, y, w, h, std::move(title), 1);
    if (right) *right = x + w + 10;
    if (top) *top = y + h + 10;
}

// ---------------------------------------------------------------- digit frame, sprites, close boxes
void BTN_digit_frame(int count, float width, float x_centre, float y_centre, float x_offset)
{
    BTN_frame1(9, x_centre, y_centre, width, 61);
    if (count <= 0) return;
    bool editor = window_record.win_enum == 602 || window_record.win_enum == 603;
    atlas_quads q(BTN_atlas_slot);
    ui_palette.set_gl_colour(61, 1);
    q.begin();
    for (int i = 0; i < count; ++i) {
        float cx = x_centre + x_offset + 5 + 10 * i - 5 * count;
        if (editor) {
            q.quad(cx - 7, y_centre - 12, cx + 7, y_centre - 8, 141, 134, 155, 138);
            q.quad(cx - 7, y_centre + 9, cx + 7, y_centre + 13, 141, 143, 155, 147);
        } else {
            q.quad(cx - 7, y_centre - 22, cx + 7, y_centre - 4, 83, 178, 97, 196);
            q.quad(cx - 7, y_centre + 6, cx + 7, y_centre + 24, 83, 197, 97, 215);
        }
    }
    q.end();
}

void BTN_sprite(float x, float y, float u, float v, float half_w, float half_h, int colour)
{
    if (OGL_draw_record.on) {
        // The painted part of the sprite: its picture may leave margins clear.
        float in[4] = {0, 0, 0, 0};
        painted_insets(BTN_atlas_slot, u - half_w, v - half_h, u + half_w, v + half_h, in);
        OGL_draw_record_add(draw_box, x - half_w + in[0], y - half_h + in[1], x + half_w - in[2],
                                y + half_h - in[3]);
    }
    atlas_quads q(BTN_atlas_slot);
    ui_palette.set_gl_colour(colour, 1);
    q.begin();
    q.quad(x - half_w, y - half_h, x + half_w, y + half_h, u - half_w, v - half_h, u + half_w, v + half_h);
    q.end();
}

int BTN_close_boxes(int highlighted)
{
    float W = window_record.content_w, H = window_record.content_h;
    float c = highlighted ? 206 : 187;
    const float centres[2][2] = {{16, H - 10}, {W - 16, H - 10}};
    if (OGL_draw_record.on)
        for (const auto& p : centres) OGL_draw_record_add(draw_box, p[0] - 9, p[1] - 9, p[0] + 9, p[1] + 9);
    atlas_quads q(BTN_atlas_slot);
    ui_palette.set_gl_colour(61, 1);
    q.begin();
    for (const auto& p : centres) q.quad(p[0] - 9, p[1] - 9, p[0] + 9, p[1] + 9, 120, c - 9, 138, c + 9);
    q.end();
    if (!ui_mouse.pressed[0]) return 0;
    for (const auto& p : centres)
        if (std::fabs(ui_mouse.x - p[0]) <= 9 && std::fabs(ui_mouse.y - p[1]) <= 9) return 1;
    return 0;
}

void BTN_normalise_rect(int out[4], const int in[4])
{
    float W = window_record.content_w, H = window_record.content_h;
    for (int i = 0; i < 4; ++i) {
        float size = (i % 2 == 0) ? W : H;
        out[i] = in[i] < 0 ? static_cast<int>(in[i] + size) : in[i];
    }
}
