// Surface grids: positions of the wing-like parts from their wing records
// and airfoils, normals, and the paint coordinates of every part.
#include "plane/part.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "acf/acf_angles.h"
#include "acf/acf_struct.h"
#include "acf/aifl.h"
#include "acf/airfoil.h"
#include "acf/flt_struct.h"
#include "base/alert.h"
#include "base/log.h"
#include "base/program_run.h"

namespace {

const float deg_to_rad = static_cast<float>(M_PI / 180.0);

// The upper limit is applied last, so it wins when hi is below lo: clampv(0, 1, -1) gives -1.
// Callers with a range that can be empty clamp a second time. A NaN passes through.
template <class T>
T clampv(T v, T lo, T hi)
{
    return std::min(std::max(v, lo), hi);
}

// a + (b - a) f, kept within the range spanned by a and b.
float interp_clamped(float a, float b, float f)
{
    // Rounding can carry the sum slightly past b at f = 1, hence the clamp.
    const float v = a + (b - a) * f;
    return clampv(v, std::min(a, b), std::max(a, b));
}

// Airfoil files found missing this run: reported once each, after the frame.
struct missing_airfoils {
    // Names stay here after they are reported, which is what stops a second report; only pending
    // is emptied.
    std::set<std::string> seen;
    std::vector<std::string> pending;  // not reported yet
};
per_run<missing_airfoils> missing;

void note_missing_airfoil(const std::string& name)
{
    // insert tells whether the name is new; a known one is neither logged nor queued again,
    // however often its wing is rebuilt.
    if (!missing.get().seen.insert(name).second) return;
    log_stream << "WARNING: the airfoil \"" << name << "\" is not loaded; the wing is drawn with the default outline.\n";
    missing.get().pending.push_back(name);
}

// The outline and thickness of an airfoil slot, the default outline of
// thickness 0.1 when nothing is loaded.
struct outline {
    // Borrowed from the loaded airfoil or the fixed table, so an outline must not outlive the
    // airfoil it was taken from.
    const float* x;
    const float* y;
    // Multiplies the heights in y when wing_positions scales them to the chord.
    float thickness;
};

outline airfoil_outline(const aifl_ref& ref)
{
    if (ref.afl) return {ref.afl->afl_outline_x, ref.afl->afl_outline_y, ref.afl->thickness()};
    note_missing_airfoil(ref.name);
    return {aifl_fixed_outline_x, aifl_fixed_outline_y, 0.1f};
}

// The surfaces that place the hinge points, in the order of precedence (a
// later one wins), and their surface kinds.
bool surface_marks(const acf_wing& w, int surface, int e)
{
    // The order must match hinge_kinds, since hinge_point uses the same index for both.
    const int32_t* arrays[8] = {w._ailn1, w._ailn2, w._elev1, w._elev2, w._rudd1, w._rudd2, w._flap1, w._flap2};
    return arrays[surface][e] != 0;
}
const int hinge_kinds[8] = {11, 12, 16, 17, 18, 19, 20, 21};

// Chord position and height of hinge point j (5 or 8) of boundary i for
// element e.
void hinge_point(const acf_struct& acf, const acf_wing& w, int part, bool propeller, int i, int e, int j,
                 const outline& root, const outline& tip, float f, float& xc, float& yc)
{
    // Propellers and elements without a control surface keep the hinge at 0.5. The chord scale has
    // its origin at the quarter chord, so it ends at 0.75.
    xc = 0.5f;
    if (!propeller)
        for (int k = 0; k < 8; ++k)
            if (surface_marks(w, k, e)) xc = 0.75f - acf.acf_control_deflection(part, static_cast<float>(i), hinge_kinds[k]);
    // The outline point next to the hinge point on the side away from the trailing edge: 4 for
    // point 5, 9 for point 8.
    const int o = j == 5 ? 4 : 9;
    const float xa = interp_clamped(root.x[o], tip.x[o], f);
    const float ya = interp_clamped(root.y[o], tip.y[o], f);
    // The hinge point lies on the straight line from (xa, ya) to height 0 at 0.75. With xa = 0.25,
    // ya = 0.4 and xc = 0.5 the height is 0.4 - 0.8 * 0.25 = 0.2. A neighbour already at 0.75
    // would divide by 0, so it gives half its height instead.
    if (xa == 0.75f) {
        yc = ya / 2;
    } else {
        yc = ya + (0 - ya) / (0.75f - xa) * (xc - xa);
        // A deflection can put xc outside the span from xa to 0.75; the height then stops at ya or
        // 0 rather than being extrapolated.
        yc = clampv(yc, std::min(ya, 0.0f), std::max(ya, 0.0f));
    }
}

// Walks the els + 1 rib boundaries from root to tip and writes each one twice, as the last row of
// the element before it and the first row of the element after it. Element e thus owns rows 2e and
// 2e + 1. The caller guarantees that els is at least 1 and that R does not exceed the outline's
// points.
void wing_positions(acf_part& g, acf_struct& acf, int part, bool propeller, int els, int R)
{
    acf_wing& w = acf._wing[part];
    // The outlines below hold pointers into the airfoils, so they are taken after this call.
    reload_part_airfoils(acf, 0);
    const outline root = airfoil_outline(w._afl_file_R0);
    const outline tip = airfoil_outline(w._afl_file_T0);
    // Enters both the sweep angle and the sideways offset, so opposite signs give outlines
    // mirrored in x with the same y and z.
    const float r = w._is_right_mult;
    const float sig = w._sweep_root_inc * r * deg_to_rad;
    const float cs = std::cos(sig), ss = std::sin(sig);
    for (int i = 0; i <= els; ++i) {
        const float f = els ? static_cast<float>(i) / els : 0.5f;
        // The elements on either side of the boundary. Their angles are averaged so that both rows
        // meet: incidences of 2 and 4 degrees give 3 there. At root and tip both indices name the
        // same end element.
        const int prev = clampv(i - 1, 0, els - 1), cur = clampv(i, 0, els - 1);
        float iota = (w._incidence[cur] + w._incidence[prev]) / 2;
        if (propeller) iota *= acf._prop[part]._prop_dir;
        const float delta = (w._dihed_el[cur] + w._dihed_el[prev]) / 2;
        const float ci = std::cos(iota * deg_to_rad), si = std::sin(iota * deg_to_rad);
        const float cd = std::cos(delta * deg_to_rad), sd = std::sin(delta * deg_to_rad);
        for (int j = 0; j < R; ++j) {
            const float xc0 = interp_clamped(root.x[j], tip.x[j], f);
            const float yc0 = interp_clamped(root.y[j], tip.y[j], f);
            for (int s = 0; s < 2; ++s) {
                float xc = xc0, yc = yc0;
                // Only the hinge points depend on the element, so the two rows of one boundary can
                // differ here, for instance where a flap ends.
                if (j == 5 || j == 8) hinge_point(acf, w, part, propeller, i, s ? cur : prev, j, root, tip, f, xc, yc);
                // Linear taper between the root and tip chords, then the rib's own factor. Chords
                // of 4 and 2 with xc = 0.5 and f = 0.5 give 2 + (1 - 2) * 0.5 = 1.5 before that
                // factor.
                const float X = w._c_rat_for_RIB[i] * (w._Croot * xc + (w._Ctip * xc - w._Croot * xc) * f);
                const float y0 = w._Croot * yc * root.thickness, y1 = w._Ctip * yc * tip.thickness;
                const float Y = w._c_rat_for_RIB[i] * (y0 + (y1 - y0) * f);
                // Incidence turns the section about the rib's arm point: X = 1, Y = 0 at 30
                // degrees gives lon = 0.866 and v = -0.5, so positive incidence lowers the
                // trailing edge.
                const float lon = X * ci + Y * si;
                const float v = Y * ci - X * si;
                const float lat = -v * sd * r;
                const float up = v * cd;
                // With els = 3 the boundaries fill rows 0, 1 and 2, 3 and 4, and 5. The clamp
                // folds the missing partner at root and tip onto the end row, which is then
                // written twice with the same values.
                const int row = clampv(2 * i - 1 + s, 0, 2 * els - 1);
                g._geo_xyz[row][j][0] = w._crib_x_arm[i] + lat * cs - lon * ss;
                g._geo_xyz[row][j][1] = w._crib_y_arm[i] + up;
                g._geo_xyz[row][j][2] = w._crib_z_arm[i] + lon * cs + lat * ss;
            }
        }
    }
    // The hinges are built from points 5 and 8, which need at least nine points per row.
    if (R <= 8) return;
    // Hinge points and axes of the control surfaces, per element.
    for (int e = 0; e < els; ++e) {
        float* co[2] = {w._co_xyz[2 * e], w._co_xyz[2 * e + 1]};
        // These flap types move the hinge off the section: with point 5 at height 1 and point 8 at
        // 0, it goes from the midpoint 0.5 to -1.5.
        const bool slotted = (w._flap1[e] && acf._flap1_type != 0 && acf._flap1_type != 5) ||
                             (w._flap2[e] && acf._flap2_type != 0 && acf._flap2_type != 5);
        for (int k = 0; k < 2; ++k) {
            const float* p5 = g._geo_xyz[2 * e + k][5];
            const float* p8 = g._geo_xyz[2 * e + k][8];
            for (int c = 0; c < 3; ++c) {
                co[k][c] = (p5[c] + p8[c]) / 2;
                if (slotted) co[k][c] += -2 * (p5[c] - p8[c]);
            }
        }
        // The axis over one element's span length; unscaled when the wing
        // has no length, so that nothing divides by 0.
        const float scale = w._semilen_SEG != 0 ? els / w._semilen_SEG : 1.0f;
        for (int c = 0; c < 3; ++c) w._ca_xyz[2 * e][c] = (co[1][c] - co[0][c]) * scale;
    }
}

// Each normal is the cross product of a difference along the stations (A) and one around the
// section (B). The sign of m picks the side it points to; its size drops out when the length is
// divided away. Positions must be final before this runs.
void normals(acf_part& g, bool wing_like, float m, int S, int R)
{
    const int H = R / 2;
    for (int i = 0; i < S; ++i) {
        int a, b, a2, b2;
        if (wing_like) {
            // Wing rows come in pairs at each boundary, so a step of two reaches the same side of
            // the neighbouring element instead of the coincident twin row.
            a = a2 = clampv(i - 2, 0, S - 1);
            b = b2 = clampv(i + 2, 0, S - 1);
        } else {
            a2 = clampv(i - 1, 0, S - 1);
            b2 = clampv(i + 1, 0, S - 1);
            // x and y avoid the end stations while z uses the true neighbours. With S = 10,
            // station 0 has a = b = 1, so A points purely along z and the normal has no z
            // component. The outer clamp keeps the index valid when fewer than three stations
            // leave 1 to S - 2 empty.
            a = clampv(clampv(a2, 1, S - 2), 0, S - 1);
            b = clampv(clampv(b2, 1, S - 2), 0, S - 1);
        }
        for (int j = 0; j < R; ++j) {
            int p = clampv(j - 1, 0, R - 1), n = clampv(j + 1, 0, R - 1);
            if (wing_like) {
                // One-sided differences at points 6 and 7 keep the segment between them out of
                // both normals, so the edge stays sharp.
                if (j == 6) p = 5, n = 6;
                if (j == 7) p = 7, n = 8;
            } else {
                // Closes the ring across its two seams. With R = 18, points 8 and 9 both use
                // neighbours 7 and 10, and points 0 and 17 both use 16 and 1. A and B depend on
                // the neighbours alone, so each pair gets one normal and no crease shows.
                if (j == H - 1) n = n + 1;
                if (j == H) p = p - 1;
                if (j == 0) p = R - 2;
                if (j == R - 1) n = 1;
                p = clampv(p, 0, R - 1);
                n = clampv(n, 0, R - 1);
            }
            float (*geo)[18][3] = g._geo_xyz;
            const float A[3] = {geo[b][p][0] - geo[a][p][0], geo[b][p][1] - geo[a][p][1],
                                geo[b2][p][2] - geo[a2][p][2]};
            const float B[3] = {m * (geo[a][n][0] - geo[a][p][0]), m * (geo[a][n][1] - geo[a][p][1]),
                                m * (geo[a2][n][2] - geo[a2][p][2])};
            float N[3] = {A[1] * B[2] - A[2] * B[1], A[2] * B[0] - A[0] * B[2], A[0] * B[1] - A[1] * B[0]};
            const float len = std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]);
            float* out = g._nrm_xyz[i][j];
            // Coincident points give length 0 and bad positions a non-finite one; both fall back
            // to straight up so that no NaN is stored.
            if (len > 0 && std::isfinite(len)) {
                out[0] = N[0] / len, out[1] = N[1] / len, out[2] = N[2] / len;
            } else {
                out[0] = 0, out[1] = 1, out[2] = 0;
            }
        }
    }
}

// The part's paint bounds of point j: top for the first half, bottom else.
void paint_bounds(const acf_part& g, bool top, float& s1, float& s2, float& t1, float& t2)
{
    s1 = top ? g._top_s1 : g._bot_s1;
    s2 = top ? g._top_s2 : g._bot_s2;
    t1 = top ? g._top_t1 : g._bot_t1;
    t2 = top ? g._top_t2 : g._bot_t2;
}

// s follows z across the box around the root and tip chords, and t follows the boundary number
// from root to tip. It reads the finished z positions, so it comes after wing_positions.
void wing_tex(acf_part& g, const acf_wing& w, int els, int S, int R)
{
    const int H = R / 2;
    // The arms sit at the quarter chord. A root at z 10 with chord 4 and a tip at 12 with chord 2
    // span 9 to 13.5.
    const float z_root = w._crib_z_arm[0], z_tip = w._crib_z_arm[els];
    const float z_lo = std::min(z_root - 0.25f * w._Croot, z_tip - 0.25f * w._Ctip);
    const float z_hi = std::max(z_root + 0.75f * w._Croot, z_tip + 0.75f * w._Ctip);
    for (int r = 0; r < S; ++r)
        for (int j = 0; j < R; ++j) {
            float s1, s2, t1, t2;
            paint_bounds(g, j < H, s1, s2, t1, t2);
            g._st[r][j][0] = z_hi == z_lo ? (s1 + s2) / 2 : s1 + (s2 - s1) * (g._geo_xyz[r][j][2] - z_lo) / (z_hi - z_lo);
            // The integer division gives both rows of a boundary the same t: for S = 6, rows 0 to
            // 5 get 0, 1/3, 1/3, 2/3, 2/3 and 1 of the range.
            g._st[r][j][1] = w._semilen_SEG == 0 ? (t1 + t2) / 2
                                                 : t1 + (t2 - t1) * (2.0f * ((r + 1) / 2) / static_cast<float>(S));
        }
}

// A fraction of a range, the middle when the range is empty.
float fraction(float v, float lo, float hi) { return hi > lo ? (v - lo) / (hi - lo) : 0.5f; }

// t comes from the distance along the section's outline to the waterline, positive above and
// negative below, scaled over the whole part; s comes from the position along the body.
void body_tex(acf_part& g, bool running_length, int S, int R)
{
    if (S <= 0 || R < 2) return;
    const int H = R / 2;
    float (*geo)[18][3] = g._geo_xyz;
    const float w = part_waterline(g);

    // Scratch space shared by all calls, so two must not run at once. The entries read later are
    // filled first.
    static float girth[20][18];
    float t_min = 999, t_max = -999;
    for (int i = 0; i < S; ++i) {
        for (int j = 0; j < H; ++j) {
            const bool above = geo[i][j][1] > w;
            float t = 0;
            // Points run from top to bottom: one above the waterline sums the segments after it,
            // one below sums those before it. For heights 3, 1, -1 on a vertical line and a
            // waterline of 0, the first point gets 2 + 1 = 3 and the last -1; the crossing segment
            // counts only up to the waterline.
            const int k0 = above ? j : 0, k1 = above ? H - 1 : j - 1;
            for (int k = k0; k <= k1 && k + 1 < R; ++k) {
                const float yk = geo[i][k][1], yk1 = geo[i][k + 1][1];
                const float L = std::hypot(geo[i][k + 1][0] - geo[i][k][0], yk1 - yk);
                if (above && yk > w && yk1 > w)
                    t += L;
                else if (!above && yk < w && yk1 < w)
                    t -= L;
                else if (above && yk != yk1 && yk >= w && w >= yk1)
                    t += (yk - w) * L / (yk - yk1);
                else if (!above && yk != yk1 && yk >= w && w >= yk1)
                    t -= (w - yk1) * L / (yk - yk1);
            }
            // A station wholly above or below the waterline has no crossing, so the vertical gap
            // to it is added to keep its points in step with the other stations.
            if (w <= geo[i][H][1]) t += geo[i][H][1] - w;
            if (geo[i][0][1] <= w) t += geo[i][0][1] - w;
            girth[i][j] = t;
            t_min = std::min(t_min, t);
            t_max = std::max(t_max, t);
        }
    }
    float z_min = 999, z_max = -999;
    for (int i = 0; i < S; ++i)
        for (int j = 0; j < H; ++j) {
            z_min = std::min(z_min, geo[i][j][2]);
            z_max = std::max(z_max, geo[i][j][2]);
        }
    float total = 0;
    for (int i = 1; i < S; ++i) total += std::hypot(geo[i][0][1] - geo[i - 1][0][1], geo[i][0][2] - geo[i - 1][0][2]);
    float run = 0;
    for (int i = 0; i < S; ++i) {
        if (i > 0) run += std::hypot(geo[i][0][1] - geo[i - 1][0][1], geo[i][0][2] - geo[i - 1][0][2]);
        for (int j = 0; j < R; ++j) {
            // The second half reuses the girth of its mirror point, for R = 18 point 10 that of
            // point 7, but with the bottom bounds. With an odd R the middle point mirrors to H,
            // which has no girth, so the clamp below takes H - 1.
            const int mirror = j < H ? j : R - 1 - j;
            const float t = fraction(girth[i][clampv(mirror, 0, H - 1)], t_min, t_max);
            // Running length never decreases from station to station, so a body whose z doubles
            // back does not get the same paint twice.
            const float s = running_length ? fraction(run, 0, total) : fraction(geo[i][j][2], z_min, z_max);
            float s1, s2, t1, t2;
            paint_bounds(g, j < H, s1, s2, t1, t2);
            g._st[i][j][0] = s1 + (s2 - s1) * s;
            g._st[i][j][1] = t1 + (t2 - t1) * t;
        }
    }
}

}  // namespace

// Wing-like parts get positions and normals whatever the flag, and paint coordinates only when it
// is 1. Other parts keep the positions they came with and are left untouched unless the flag is 1.
// A null acf is allowed and makes the part a plain body.
void part_build_geometry(acf_part& grid, acf_struct* acf, int part, int flag)
{
    const bool propeller = acf && part >= 0 && part <= 7;
    const bool wing_like = acf && part >= 0 && part <= 55 && part < static_cast<int>(acf->_wing.size());
    const bool jet_nacelle = acf && part >= 77 && part <= 84 && part - 77 < static_cast<int>(acf->_engn.size()) &&
                             (acf->_engn[part - 77]._type == JET_LOB || acf->_engn[part - 77]._type == JET_HIB);
    const int S = clampv(grid._s_dim, 0, 20);
    int R = clampv(grid._r_dim, 0, 18);
    if (wing_like) {
        acf_wing& w = acf->_wing[part];
        const int els = clampv(w._els, 0, 10);
        // Without elements there is no valid element index, so the grid stays as it was.
        if (els == 0) return;
        R = std::min(R, aifl_outline_points);
        if (propeller && part >= static_cast<int>(acf->_prop.size())) return;
        wing_positions(grid, *acf, part, propeller, els, R);
        const float m = propeller ? -1.0f : -w._is_right_mult;
        // Only the 2 * els rows that wing_positions filled take part; rows beyond them would bring
        // stale points into the differences.
        normals(grid, true, m, std::min(S, 2 * els), R);
        if (flag == 1) wing_tex(grid, w, els, std::min(S, 2 * els), R);
        return;
    }
    if (flag != 1) return;
    normals(grid, false, 1.0f, S, R);
    body_tex(grid, !acf || jet_nacelle, S, R);
}

float part_waterline(const acf_part& g)
{
    const int S = clampv(g._s_dim, 0, 20), R = clampv(g._r_dim, 0, 18);
    // An empty grid would divide by 0 below.
    if (S * R == 0) return 0;
    float sum = 0;
    for (int i = 0; i < std::min(S, 12); ++i)
        for (int j = 0; j < R; ++j) sum += g._geo_xyz[i][j][1];
    return sum / static_cast<float>(S * R);
}

void part_report_missing_airfoils()
{
    std::vector<std::string> names;
    // The queue is emptied before the first alert, so a name noted while alerts are shown waits
    // for the next call and cannot disturb this loop.
    names.swap(missing.get().pending);
    for (const std::string& name : names) {
        const std::string line = "The airfoil \"" + name + "\" could not be found.";
        alert_box(0, line.c_str(), "The wing is drawn with a default section until the file is there.", "", "", 1,
                  "part", 172);
    }
}

float part_mean_radius(const acf_part& g)
{
    const int S = clampv(g._s_dim, 0, 20), R = clampv(g._r_dim, 0, 18);
    // The end stations are left out of the mean, so at least three are needed for one to remain.
    if (S < 3 || R <= 0) return 0.01f;
    double sum = 0;
    int count = 0;
    for (int i = 1; i <= S - 2; ++i) {
        const float c = part_station_center(g, i);
        for (int j = 0; j < R; ++j) {
            const float dy = g._geo_xyz[i][j][1] - c, dx = g._geo_xyz[i][j][0];
            sum += std::sqrt(dy * dy + dx * dx);
            ++count;
        }
    }
    const float mean = static_cast<float>(sum / count);
    // Written as a negation so that a NaN mean also ends at the minimum.
    if (!(mean >= 0.01f)) return 0.01f;
    return std::min(mean, 9.9e9f);
}

// Blends the point between two stations, then turns it by roll, pitch and heading and adds the
// part's offset. The combined angles are results too.
void part_point_position(const acf_part& g, int slot, int part, float station, int point, float* psi, float* the,
                         float* phi, float* x, float* y, float* z)
{
    float in_psi = 0, in_the = 0;
    if (part >= 77 && part <= 84 && slot >= 0 && slot < static_cast<int>(acf_slots.size())) {
        const int n = part - 77;
        const acf_struct& acf = acf_slots[slot];
        if (n < static_cast<int>(acf._part.size())) in_psi = acf._part[n]._part_psi;
        if (slot < static_cast<int>(flt_slots.size()) && n < static_cast<int>(flt_slots[slot].flt_eng_state.size()))
            in_the = flt_slots[slot].flt_eng_state[n].nacelle_the;
    }
    // Writes the angles through the output pointers; the sines and cosines below read them back,
    // so this must come first.
    combine_euler_angles(in_psi, g._part_psi, psi, in_the, g._part_the, the, 0, g._part_phi, phi);
    const int S = clampv(g._s_dim, 1, 20);
    const int pt = clampv(point, 0, 17);
    // Station 2.25 takes 0.75 of station 2 and 0.25 of station 3. Values before the first or past
    // the last station give that end station.
    const int d = clampv(static_cast<int>(station), 0, S - 1);
    const int d1 = std::min(d + 1, S - 1);
    const float w = clampv(1 - (station - d), 0.0f, 1.0f);
    float P[3];
    for (int c = 0; c < 3; ++c) P[c] = w * g._geo_xyz[d][pt][c] + (1 - w) * g._geo_xyz[d1][pt][c];
    const float cf = std::cos(*phi * deg_to_rad), sf = std::sin(*phi * deg_to_rad);
    const float ct = std::cos(*the * deg_to_rad), st = std::sin(*the * deg_to_rad);
    const float cp = std::cos(*psi * deg_to_rad), sp = std::sin(*psi * deg_to_rad);
    const float x1 = P[0] * cf + P[1] * sf, y1 = P[1] * cf - P[0] * sf;
    const float y2 = y1 * ct - P[2] * st, z2 = y1 * st + P[2] * ct;
    const float x3 = x1 * cp - z2 * sp, z3 = x1 * sp + z2 * cp;
    *x = x3 + g._part_x;
    *y = y2 + g._part_y;
    *z = z3 + g._part_z;
}
