// The Speedbrakes tab of window 618: one panel per body-mounted speed brake
// with its type, position, hinge, texture ratios and a plan view in which
// the four corners of its outline are dragged; the inner and edge points
// always follow the corners.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "acf/acf_struct.h"
#include "acf/veh_planes_veh.h"
#include "base/app_state.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/page_control_geometry.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_view.h"
#include "platform/plat_numbers.h"

// Shows one speed brake panel per call and lets the user drag the corners of its outline on a
// scaled plan view. The doors live in acf; what lasts between calls here is this one drag state,
// shared by the panels, which names the panel, row and column being dragged. In each call the
// points are clamped to the view and drawn, a press picks the nearest corner and a held button
// moves it. At the end the outline is rebuilt from its corners.
speedbrake_drag_t speedbrake_drag;

bool single_float_format(const std::string& format)
{
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        if (i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::strchr("-+ #0", format[i])) ++i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        }
        // After optional flags, width and precision the next character has to be a floating-point
        // letter: "%1.1f" gets through, while "%d", "%*f", "%lf" and a lone percent sign at the
        // end are refused.
        if (i >= format.size() || !std::strchr("fFeEgG", format[i])) return false;
        ++conversions;
    }
    // Exactly one, because the caller passes a single double: with none the area would not show,
    // and a second would read an argument that was not passed.
    return conversions == 1;
}

namespace {
std::string tr(const std::string& s) { return translate(s); }

bool inside(float v, float lo, float hi) { return v >= lo && v <= hi; }

// The outline's 16 points from its four corners; the corners keep their
// exact values.
void rebuild_outline(acf_door& d)
{
    float c00[3], c03[3], c33[3], c30[3];
    std::memcpy(c00, d._geo[0][0], sizeof c00);
    std::memcpy(c03, d._geo[0][3], sizeof c03);
    std::memcpy(c33, d._geo[3][3], sizeof c33);
    std::memcpy(c30, d._geo[3][0], sizeof c30);
    acf_bezier_patch(d, c00, c03, c33, c30);
    // Puts the saved corners back bit for bit. This runs on each call, so even a tiny rounding in
    // the patch could otherwise add up and make the corners creep.
    std::memcpy(d._geo[0][0], c00, sizeof c00);
    std::memcpy(d._geo[0][3], c03, sizeof c03);
    std::memcpy(d._geo[3][3], c33, sizeof c33);
    std::memcpy(d._geo[3][0], c30, sizeof c30);
}
}  // namespace

void edit_speedbrakes(acf_struct& acf, int index, int record)
{
    if (record < 0 || record >= static_cast<int>(acf._sbrk.size())) return;
    acf_door& d = acf._sbrk[static_cast<size_t>(record)];
    const float x0 = 10.0f + 505.0f * static_cast<float>(index % 2);
    // Four panels fill the page, two across and two down: index 3 gives x0 = 515 and y0 = 10, and
    // index 4 lands where index 0 does.
    const float y0 = 362.0f - 352.0f * static_cast<float>((index % 4) / 2);
    design_panel(0, 16, x0, y0, 495, 342, "", nullptr, nullptr);

    design_popup(x0 + 50, y0 + 315, &d._type, tr("none-body mounted"), tr("{ This is the speedbrake type."));
    if (d._type != 0) {
        const float left = x0 + 10, right = left + 240, bottom = y0 + 10, top = bottom + 138;
        const float cx = (left + right) / 2;
        // The size belongs to the aircraft, not to the door, so changing it in one panel rescales
        // the others too. It is read before its field is drawn, so an edit shows in this panel
        // from the next call.
        const float size = acf._speedbrake_size;
        // The plan view is scaled by the size: a size that is not a positive
        // number gives no scale, and the view then shows its grid only.
        const bool scaled = std::isfinite(size) && size > 0;
        // Points per unit of length: a size of 10 gives 13.8, so the full size spans the view's
        // height of 138.
        const float S = scaled ? 138.0f / size : 0.0f;
        BTN_frame2(18, left - 6, bottom - 6, 252, 150, "", 1);

        BTN_arm_digits(x0 + 50, y0 + 275, &d._xyz[2], 1, tr("arms { center of the top of the speedbrake"), 'z', 5, 2,
                       nullptr);
        BTN_arm_digits(x0 + 120, y0 + 275, &d._xyz[0], 1, tr("{ center of the top of the speedbrake"), 'x', 5, 2,
                       nullptr);
        BTN_arm_digits(x0 + 190, y0 + 275, &d._xyz[1], 1, tr("|(--) { center of the top of the speedbrake"), 'y', 5,
                       2, nullptr);
        BTN_float_digits(x0 + 90, y0 + 175, &acf._speedbrake_size, 4, 1, 1,
                         tr("speedbrake max size { This is the max allowable speedbrake size for these screens."));
        BTN_float_digits(x0 + 160, y0 + 225, &d._axi_rot, 3, 0, 1,
                         tr("axis of rotation|(degrees roll of the hinge) { This is the HEADING of the axis about "
                            "which the door rotates, and the ROLL of the axis about which the speedbrakes rotate."));
        BTN_float_digits(x0 + 170, y0 + 175, &d._ext_ang, 2, 0, 0,
                         tr("|(max extension, degrees) { This is the angle of the speedbrake when extended."));

        auto ratio = [](float x, float y, float* v, const char* caption) {
            BTN_float_field(x, y, v, 4, 3, 0, 1, tr(caption), nullptr);
        };
        ratio(x0 + 365, y0 + 300, &d._out_t2, "texture top|(ratio, outside of door)");
        ratio(x0 + 335, y0 + 250, &d._out_s1, "left");
        ratio(x0 + 395, y0 + 250, &d._out_s2, "|right (ratio)");
        ratio(x0 + 365, y0 + 200, &d._out_t1, "texture bot|(ratio, outside of door)");
        ratio(x0 + 365, y0 + 125, &d._inn_t2, "texture top|(ratio, inside of door)");
        ratio(x0 + 335, y0 + 75, &d._inn_s1, "left");
        ratio(x0 + 395, y0 + 75, &d._inn_s2, "|right (ratio)");
        ratio(x0 + 365, y0 + 25, &d._inn_t1, "texture bot|(ratio, inside of door)");

        const ui_mouse_t& m = ui_mouse;
        if (m.released[0]) speedbrake_drag = speedbrake_drag_t();

        for (int i = 0; i <= 10; ++i)
            OGL_draw_line(73, 0.5f, left + 24.0f * i, bottom, left + 24.0f * i, top);
        for (int i = 0; i <= 10; ++i)
            OGL_draw_line(73, 0.5f, left, bottom + 13.8f * i, right, bottom + 13.8f * i);

        if (scaled) {
            // The clamping range in outline units, with y = 0 at the top edge and the brake
            // extending downwards. For a size of 10, x runs from about -8.7 to 8.7 and y from -10
            // to 0.
            const float x_lo = (left - cx) / S, x_hi = (right - cx) / S;
            const float y_lo = (bottom - top) / S, y_hi = 0;
            auto screen = [&](const float* p, float* sx, float* sy) {
                *sx = p[0] * S + cx;
                *sy = p[1] * S + top;
            };
            float best = 9.9e9f;
            for (int r = 0; r < 4; ++r) {
                for (int c = 0; c < 4; ++c) {
                    float* p = d._geo[r][c];
                    // The clamp writes to the record, not just to the screen: a smaller size pulls
                    // corners in, and a larger size later does not bring them back.
                    if (p[0] < x_lo)
                        p[0] = x_lo;
                    else if (p[0] > x_hi)
                        p[0] = x_hi;
                    if (p[1] < y_lo)
                        p[1] = y_lo;
                    else if (p[1] > y_hi)
                        p[1] = y_hi;
                    float sx = 0, sy = 0;
                    screen(p, &sx, &sy);
                    const bool corner = (c == 0 || c == 3) && (r == 0 || r == 3);
                    if (corner) OGL_draw_frame(56, 1, sx - 2, sy - 2, 5, 5);
                    float nx = 0, ny = 0;
                    // min keeps the neighbour inside the 4 by 4 grid; a point of the last row gets
                    // a line of no length to itself.
                    screen(d._geo[std::min(r + 1, 3)][c], &nx, &ny);
                    OGL_draw_line(56, (c == 0 || c == 3) ? 1.0f : 0.2f, sx, sy, nx, ny);
                    screen(d._geo[r][std::min(c + 1, 3)], &nx, &ny);
                    OGL_draw_line(56, (r == 0 || r == 3) ? 1.0f : 0.2f, sx, sy, nx, ny);
                    if (corner && m.pressed[0] && inside(m.x, left, right) && inside(m.y, bottom, top)) {
                        const float dist = std::hypot(m.x - sx, m.y - sy);
                        // There is no distance limit, so a press anywhere in the view takes the
                        // nearest corner; on a tie the one met first wins.
                        if (dist < best) {
                            best = dist;
                            speedbrake_drag = speedbrake_drag_t{index, r, c};
                        }
                    }
                }
            }
            // The 10-point margin lets a drag run slightly past the frame; the clamp in the next
            // call brings the corner back to the edge. The index test keeps the other panels from
            // moving their own corners.
            if (m.held[0] && inside(m.x, left - 10, right + 10) && inside(m.y, bottom - 10, top + 10) &&
                speedbrake_drag.index == index && speedbrake_drag.row >= 0 && speedbrake_drag.column >= 0 &&
                speedbrake_drag.row < 4 && speedbrake_drag.column < 4) {
                float* p = d._geo[speedbrake_drag.row][speedbrake_drag.column];
                p[0] = (m.x - cx) / S;
                // The inverse of screen(): with a size of 10, a mouse 69 points below the top
                // gives y = -69 / 13.8 = -5.
                p[1] = (m.y - top) / S;
            }
        }

        // The read-out uses a translated format: one that does not take
        // exactly one number falls back to the program's own.
        std::string format = tr("area=%1.1f square feet");
        if (!single_float_format(format)) format = "area=%1.1f square feet";
        char text[256];
        plat::snprintf_c(text, sizeof text, format.c_str(), static_cast<double>(d._area));
        if (BTN_trace.on) BTN_trace_add("label", left + 5, bottom + 5, 99999, 0, 0, 0, 0, 0, text, nullptr);
        // On a dark box, as the chart labels of the engine curves: the grid
        // lines run through the read-out's row.
        OGL_draw_rect('6', 1, left + 2, bottom + 2, OGL_string_width(text) + 6, 12);
        OGL_draw_string(61, left + 5, bottom + 5, text, 99999, 0, 0, 1);
    }
    // Stands after the drag, so the inner points follow a moved corner in the same call, and
    // outside the type test, so a door of type none is rebuilt as well.
    rebuild_outline(d);
}
