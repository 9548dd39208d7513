// Window 622, "Weight & Balance": weights and CG limits, tanks, the CG SET
// station table and the CG CHECK loading cloud.
#include "design/page_weight_balance.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "gui/butn_text.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_state.h"
#include "ogl/OGL_view.h"
#include "ogl/ui_palette.h"

// Lightest and heaviest weight and foremost and aftmost CG of the loadings evaluated since the
// last reset. draw_cg_set resets it, widen_envelope stretches it, and plot_point scales the plot
// by it, so the limits grow while the cloud is being worked out.
wb_envelope_t wb_envelope;
// 0 until CG CHECK is first drawn. draw_cg_check then runs draw_cg_set once, so that stations 0 to
// 9 are filled and the envelope is reset before any loading is evaluated.
int wb_envelope_ready = 0;
// Written at the end of loading_cloud: how many loadings that one call evaluated, not how many the
// stations allow.
long long cg_check_last_frame_loadings = 0;

namespace {
// Station 0 is the empty aircraft, 1 to 9 are the fuel tanks, and 10 to 19 are left to the user.
// The arrays below have this size and acf._cgpt is indexed up to 19, which is why
// draw_weight_balance_window checks its size first.
constexpr int stations = 20;

// ------------------------------------------------------------------ tab 0
void weights_tab(acf_struct& acf)
{
    // The panels are chained through these: a call writes an edge through its pointers and a later
    // call takes it as its position. The calls must therefore keep their order; the lower panels
    // of the right column each start from the b the one before has written.
    float a = 0, b = 0, r = 0;
    BTN_panel(layout_top, 16, -1, -1, 450, 520, translate("WEIGHTS"), nullptr, &a);
    BTN_panel(layout_top, 16, -1, a, 450, -1, translate("CENTER OF GRAVITY"), &r, &b);
    BTN_panel(layout_top, 16, r, -1, -1, 100, translate("AIRSHIP DISPLACEMENT"), nullptr, &b);
    BTN_panel(layout_top, 16, r, b, -1, 150, translate("WEIGHT-SHIFT"), nullptr, &b);
    BTN_panel(layout_top, 16, r, b, -1, 200, translate("RADII OF GYRATION"), nullptr, &b);
    BTN_panel(layout_top, 16, r, b, -1, -1, translate("SLUNG LOAD / WATER / RETARDANT / OTHER AIRCRAFT LOCATION"),
              nullptr, nullptr);

    // Worked out anew on every call from the JATO thrust, duration and consumption. Thrust 1000
    // for 30 seconds at 12 gives 1000 * 30 * 12 / 3600 = 100.
    float jato_weight = acf._jato_thrust * acf._jato_dur * acf._jato_sfc / 3600.0f;
    // Keeps forward <= default <= aft by moving the limits, never the default CG: with 12, 10, 9
    // entered, both limits become 10. It runs before the fields are drawn, so a value typed below
    // is brought into order on the next call.
    if (acf._cgZ_fwd > acf._cgZ) acf._cgZ_fwd = acf._cgZ;
    if (acf._cgZ > acf._cgZ_aft) acf._cgZ_aft = acf._cgZ;

    BTN_arm_digits(90, 615, &acf._cgZ_fwd, 1, translate("long CG { center of gravity forward limit"), 'z', 5, 2,
                   nullptr);
    BTN_arm_digits(160, 615, &acf._cgZ, 1, translate("{ center of gravity when opening the craft in Aviona"), 'z', 5, 2,
                   nullptr);
    BTN_arm_digits(230, 615, &acf._cgZ_aft, 1,
                   translate("|(forward, default, aft limit) { center of gravity aft limit"), 'z', 5, 2, nullptr);
    BTN_arm_digits(160, 565, &acf._cgY, 1, translate("vert CG|(--) { center of gravity (or balance point)"), 'y', 5, 2,
                   nullptr);
    BTN_weight_field(120, 465, &acf._m_empty, 9, 1,
                     translate("empty weight|(--) { This is the weight of the aircraft when empty of fuel or payload, "
                               "but with oil and other fixed weight on board."));
    BTN_weight_field(120, 415, &acf._m_fuel_max_tot, 9, 1,
                     translate("fuel load|(--) { This is the total weight of fuel that the aircraft can carry."));
    // This field works on the local jato_weight, which is not copied back to the aircraft. A
    // change has to be made in the JATO values it is derived from.
    BTN_weight_field(120, 365, &jato_weight, 9, 1,
                     translate("JATO weight|(--), from 'Special Controls' screen { This is the weight of the JATO "
                               "FUEL."));
    BTN_weight_field(120, 315, &acf._m_jett, 9, 1,
                     translate("jettisonable load|(--) { This is the maximum weight that can be jettisoned from the "
                               "aircraft. It can include bombs, water for forest fires, Jeeps pushed out the back of "
                               "cargo planes, sling loads for helos, or anything else."));
    BTN_weight_field(120, 265, &acf._m_max, 9, 1,
                     translate("maximum weight|(--) { This is the maximum allowable weight (MTOW) for the aircraft to "
                               "take off."));
    BTN_weight_field(120, 215, &acf._m_shift, 9, 1,
                     translate("weight-shift weight|(--) { This is the weight you want to shift around with control "
                               "input, as done in hang-gliders. This much of your total weight from the weight and "
                               "balance screen will be shifted."));
    BTN_weight_field(120, 165, &acf._m_displaced, 9, 1,
                     translate("displaced weight|(--), for blimps and dirigibles { This is weight of air displaced by "
                               "the craft... enter zero for planes, the weight of the craft for blimps, zeppelins, "
                               "dirigibles, or other such machines."));

    // The jettison kinds are exclusive: a box that changes clears the others.
    if (BTN_check(280, 315, &acf._jett_is_slung,
                  translate("|-jett load is SLUNG { Use this to indicate if the jettisonable load is slung on a cable "
                            "beneath the craft. This will be an extra challenge to fly, with the resulting torques "
                            "pulling on the craft!"),
                  0))
        acf._jett_is_acft = acf._jett_is_ret = acf._jett_is_water = 0;
    if (BTN_check(280, 300, &acf._jett_is_water,
                  translate("|-jett load is WATER { Use this to indicate if the jettisonable load is really water that "
                            "can be scooped up by skimming a lake or ocean. Then fly over a forest fire and hit the "
                            "'r' key to release the water and put it out!"),
                  0))
        acf._jett_is_acft = acf._jett_is_ret = acf._jett_is_slung = 0;
    if (BTN_check(280, 285, &acf._jett_is_ret, translate("|-jett load is FIRE-RET"), 0))
        acf._jett_is_acft = acf._jett_is_water = acf._jett_is_slung = 0;
    if (BTN_check(280, 270, &acf._jett_is_acft,
                  translate("|-jett load is OTHER AIRCRAFT { Use this to indicate if the jettisonable load is really "
                            "another aircraft! This would be the attach point under the wing of the B-52 for the X-15 "
                            "to hook up, for example. If this is the plane that GETS CARRIED, then this is the attach "
                            "point to the mothership. Bottom line: This will be the point on the craft that attaches "
                            "to whatever plane is attached to it."),
                  0))
        acf._jett_is_ret = acf._jett_is_water = acf._jett_is_slung = 0;

    // The attach point is shared by all four jettison kinds, so changing the kind keeps the
    // position. Hiding the fields does not clear the stored values either.
    if (acf._jett_is_slung || acf._jett_is_water || acf._jett_is_ret || acf._jett_is_acft) {
        // The position arrays are ordered lateral, vertical, longitudinal (x, y, z), while the
        // fields run longitudinal, lateral, vertical from the top; hence the indices 2, 0, 1 here
        // and in tanks_tab.
        BTN_arm_digits(650, 615, &acf._jett_xyz[2], 1,
                       translate("long slung load / water / retardant / other aircraft attach|(--) { slung load attach "
                                 "point"),
                       'z', 5, 2, nullptr);
        BTN_arm_digits(650, 565, &acf._jett_xyz[0], 1,
                       translate("lat  slung load / water / retardant / other aircraft attach|(--) { slung load attach "
                                 "point"),
                       'x', 5, 2, nullptr);
        BTN_arm_digits(650, 515, &acf._jett_xyz[1], 1,
                       translate("vert slung load / water / retardant / other aircraft attach|(--) { slung load attach "
                                 "point"),
                       'y', 5, 2, nullptr);
    }
    if (acf._jett_is_acft)
        BTN_float_digits(900, 615, &acf._jett_the, 4, 2, 0,
                         translate("carried aircraft pitch|(deg) { This is the pitch of any carried aircraft."));
    if (acf._jett_is_slung)
        BTN_arm_digits(900, 565, &acf._slung_len, 1,
                       translate("slung load cable length|(--) { This is the slung load cable length."), '-', 5, 2,
                       nullptr);

    BTN_check(600, 365, &acf._manual_rad_gyr,
              translate("|use your own radii of gyration { If you check this, then Aviona will use your radii of "
                        "gyration (for everything except fuel) for its flight model. Otherwise, it will predict the "
                        "radius of gyration itself. In either case, the radius of gyration of the fuel load is "
                        "continuously updated during flight, based on the tank locations. See the file 'Data.txt' "
                        "after flying the plane with this option turned OFF to see what radii of gyration Aviona "
                        "guesses for your aircraft."),
              0);
    // The three radii are shown only while the box is ticked; unticking it leaves the entered
    // numbers in place for the next time.
    if (acf._manual_rad_gyr) {
        BTN_arm_digits(900, 415, &acf._Jxx_unitmass, 1, translate("radius of gyration in pitch|(--)"), '-', 5, 2,
                       nullptr);
        BTN_arm_digits(900, 365, &acf._Jyy_unitmass, 1, translate("radius of gyration in yaw|(--)"), '-', 5, 2,
                       nullptr);
        BTN_arm_digits(900, 315, &acf._Jzz_unitmass, 1, translate("radius of gyration in roll|(--)"), '-', 5, 2,
                       nullptr);
    }
    if (acf._m_shift > 0) {
        BTN_arm_digits(900, 215, &acf._m_shift_dx, 1,
                       translate("weight-shift each direction lateral|(--) { This is how much you shift left and right "
                                 "from center, in feet. This is the distance you can move the weight from center. "
                                 "Useful for Hang-Gliders."),
                       '-', 5, 2, nullptr);
        BTN_arm_digits(900, 165, &acf._m_shift_dz, 1,
                       translate("weight-shift each dir longitudinal|(--) { This is how much you shift fore and aft "
                                 "from center, in feet. This is the distance you can move the weight from center. "
                                 "Useful for Hang-Gliders."),
                       '-', 5, 2, nullptr);
    }
    if (acf._m_displaced > 0) {
        BTN_float_digits(600, 65, &acf._disp_rat, 3, 2, 0,
                         translate("|displacement adjust ratio { This is the fraction of the total displaced weight "
                                   "that the buoyancy of the craft can scale across. For example, if the buoyancy "
                                   "control can scale from 80% to 120% of the value entered at left, then enter 0.20 "
                                   "here."));
        BTN_arm_digits(900, 65, &acf._m_displaced_Y, 1,
                       translate("vertical center of displaced air|(--) { center of buoyancy"), 'y', 5, 2, nullptr);
    }
}

// ------------------------------------------------------------------ tab 1
void tanks_tab(acf_struct& acf)
{
    static float panel_top = 0;
    // Tanks fill a 3 by 3 grid from the top left, while y counts upward, so the row number is
    // turned round. Tank index 4 has c = 1 and row = 1 and lands at x = 438, y = 362; index 0 is
    // in the top row at y = 589.
    for (int i = 0; i < 9; ++i) {
        const int c = i % 3, row = 2 - i / 3;
        const float x = 100.0f + 338.0f * static_cast<float>(c);
        const float y = static_cast<float>(static_cast<int>(135 + 227 * row));
        BTN_panel(layout_top, 16, x - 90, y - 125, 328, 217, "", nullptr, &panel_top);
        const std::string caption = translate("-tank #") + std::to_string(i + 1) +
                                    translate("ratio| { This is the fraction of the total fuel that goes in this tank.");
        // draw_cg_set multiplies this ratio by the total fuel to get the tank's station weight:
        // 0.25 of 1000 gives 250.
        BTN_float_field(x, y, &acf._tank_rat[i], 4, 3, 0, 1, caption, nullptr);
        // Written as a negated comparison so that a NaN ratio is skipped like a zero one. The
        // hidden location keeps its value, and draw_cg_set still copies its arm to the station.
        if (!(acf._tank_rat[i] > 0)) continue;
        BTN_arm_digits(x + 135, y + 50, &acf._tank_xyz[i][2], 1,
                       translate("long tank CG location|(--) { fuel tank center"), 'z', 5, 2, nullptr);
        BTN_arm_digits(x + 135, y, &acf._tank_xyz[i][0], 1, translate("lat  tank CG location|(--) { fuel tank center"),
                       'x', 5, 2, nullptr);
        BTN_arm_digits(x + 135, y - 50, &acf._tank_xyz[i][1], 1,
                       translate("vert tank CG location|(--) { fuel tank center"), 'y', 5, 2, nullptr);
        BTN_float_digits(x + 145, y - 100, &acf._tank_psi[i], 2, 0, 0,
                         translate("fuel pump pressure|(psi) { Set different fuel pressures on different tanks, if "
                                   "you want. If you do enter different fuel pressures, then the higher-pressure "
                                   "tanks will empty FIRST, if they are available through the fuel selector."));
    }
}

// ------------------------------------------------------------------ CG CHECK
// The plot rectangle of this frame.
struct plot_rect {
    // In the window's content coordinates with y counting upward, so bottom is less than top. dot
    // adds the window's own offset when it draws.
    float left, right, bottom, top;
};

// Where a loading lands in the plot with the envelope as it stands.
void plot_point(const plot_rect& p, float W, float CG, float& px, float& py)
{
    // Scales linearly from the envelope to the rectangle and clamps the result. With forward 10,
    // aft 20, left 100 and right 300, a CG of 12.5 lands at 150. The clamp matters because
    // loading_cloud plots a loading before it widens the envelope with it: a new extreme falls on
    // the edge instead of outside the plot.
    const wb_envelope_t& e = wb_envelope;
    // With equal limits, as when only one CG has been seen, the division would be by zero; the
    // point goes to the middle instead. The weight axis below follows the same rule.
    if (e.forward != e.aft)
        px = std::min(std::max(p.left + (CG - e.forward) / (e.aft - e.forward) * (p.right - p.left), p.left), p.right);
    else
        px = (p.left + p.right) / 2;
    if (e.lightest != e.heaviest)
        py = std::min(std::max(p.bottom + (W - e.lightest) / (e.heaviest - e.lightest) * (p.top - p.bottom), p.bottom),
                      p.top);
    else
        py = (p.bottom + p.top) / 2;
}

void widen_envelope(float W, float CG)
{
    // Four separate tests rather than else branches, because a single loading may set both the
    // lower and the upper limit. A NaN fails all the comparisons and leaves the envelope as it
    // was.
    wb_envelope_t& e = wb_envelope;
    if (W <= e.lightest) e.lightest = W;
    if (W >= e.heaviest) e.heaviest = W;
    if (CG <= e.forward) e.forward = CG;
    if (CG >= e.aft) e.aft = CG;
}

// Bumped by every drawing of CG SET (which resets the envelope).
unsigned envelope_generation = 0;

// The loadings of stations 1 to 19, as lists of loads and an odometer over
// them (station 19 turns fastest).
struct loading_set {
    // Only the first counts[k] entries of a row are filled. The 12 columns match the cap in
    // cg_station_loads, which writes straight into the row.
    float loads[stations][12];
    // At least 1 for each station, since cg_station_loads always gives the load 0. An odometer of
    // zeros is therefore always a valid loading and total is never 0.
    int counts[stations];
    // z_ref and w_max are a snapshot that same_as compares with the aircraft. evaluate takes its
    // arms from the aircraft itself, so a stored set may be used only after same_as has agreed.
    float z_ref[stations];
    float w_max[stations];
    double total;  // the number of loadings (as a double: up to 11^19)

    void build(const acf_struct& acf)
    {
        for (int k = 0; k < stations; ++k) {
            const acf_cgpt& s = acf._cgpt[static_cast<size_t>(k)];
            w_max[k] = s._w_max;
            z_ref[k] = s._z_ref;
            if (k == 0) {
                counts[0] = 1;
                loads[0][0] = s._w_max;  // the empty aircraft is always on board
            } else {
                counts[k] = cg_station_loads(s._w_max, loads[k]);
            }
        }
        // Multiplied as a double because 11^19 is about 6.1e19, more than a 64-bit integer can
        // hold. The value only decides whether one frame can evaluate everything, so rounding does
        // no harm.
        total = 1;
        for (int k = 1; k < stations; ++k) total *= counts[k];
    }
    // Tells whether a pass under way still fits the stations. If a NaN counted as a change, the
    // pass would restart every frame and never get beyond its first share of loadings.
    bool same_as(const acf_struct& acf) const
    {
        for (int k = 0; k < stations; ++k) {
            const acf_cgpt& s = acf._cgpt[static_cast<size_t>(k)];
            // Compared as bits so that a NaN still counts as unchanged.
            if (std::memcmp(&w_max[k], &s._w_max, sizeof(float)) != 0 ||
                std::memcmp(&z_ref[k], &s._z_ref, sizeof(float)) != 0)
                return false;
        }
        return true;
    }
};

// The loading at odometer position idx: weight and CG, written back into
// the stations' _w_now.
void evaluate(acf_struct& acf, const loading_set& set, const int idx[stations], float& W, float& CG)
{
    // CG is the sum of weight times arm divided by the total weight: 1000 at arm 10 and 200 at arm
    // 16 give 13200 / 1200 = 11. Afterwards the stations' _w_now hold whichever loading was
    // evaluated last.
    float w = 0, m = 0;
    for (int k = 0; k < stations; ++k) {
        acf_cgpt& s = acf._cgpt[static_cast<size_t>(k)];
        s._w_now = set.loads[k][idx[k]];
        w += s._w_now;
        m += s._w_now * s._z_ref;
    }
    W = w;
    // The divisor is held at 1 or more, so an aircraft with no weight at all gives a CG of 0
    // instead of a division by zero.
    CG = m / std::max(w, 1.0f);
}

// Steps the odometer; false once it has wrapped (the pass is complete).
bool advance(const loading_set& set, int idx[stations])
{
    // Works like carrying in a sum: if station 19 has 3 loads and stands at 2, it goes back to 0
    // and station 18 steps. The loop stops at 1 because station 0 has a single load. After a wrap
    // all positions are 0 again, so the next pass can begin without a reset.
    for (int k = stations - 1; k >= 1; --k) {
        if (++idx[k] < set.counts[k]) return true;
        idx[k] = 0;
    }
    return false;
}

// A pass spread over frames: where it stands, and the plot points reached
// by the last complete pass and by the pass under way.
struct spread_pass {
    // The pass keeps its own copy of the loads, so that idx always refers to the lists it was
    // started with, whatever is entered meanwhile.
    loading_set set{};
    // Cleared when the loadings fit into one frame, so that a later change to a larger set starts
    // afresh instead of taking up an old pass.
    bool active = false;
    unsigned generation = 0;
    int idx[stations] = {};
    int width = 0, height = 0;
    std::vector<unsigned char> done, current;  // one byte per plot point

    // Begins again from the first loading and empties both point maps, because marks made for
    // other stations, another envelope or another plot size no longer stand for anything in the
    // plot.
    void start(const acf_struct& acf, int w, int h)
    {
        set.build(acf);
        active = true;
        generation = envelope_generation;
        std::fill(idx, idx + stations, 0);
        width = w;
        height = h;
        done.assign(static_cast<size_t>(w) * h, 0);
        current.assign(static_cast<size_t>(w) * h, 0);
    }
    void mark(const plot_rect& p, float px, float py)
    {
        // The position is rounded to the nearest point and stored row by row from the bottom left.
        // The range check keeps the write inside the map: a plot 400.6 wide has 401 columns, and a
        // point on its right edge rounds to column 401 and is not marked.
        const int ix = static_cast<int>(std::lround(px - p.left)), iy = static_cast<int>(std::lround(py - p.bottom));
        if (ix < 0 || iy < 0 || ix >= width || iy >= height) return;
        current[static_cast<size_t>(iy) * width + ix] = 1;
    }
};
// Kept outside the drawing function because it has to survive from frame to frame.
spread_pass pass;

// Emits the four corners of one quad, so it may be called only between glBegin(GL_QUADS) and
// glEnd, as loading_cloud does.
void dot(float px, float py)
{
    const float x = px + window_record.content_x - 1, y = py + window_record.content_y - 1;
    // Wound clockwise, as the main window's front faces are.
    glVertex2f(x, y);
    glVertex2f(x, y + 3);
    glVertex2f(x + 3, y + 3);
    glVertex2f(x + 3, y);
}

// Evaluates loadings and draws a dot for each point reached. If all of them fit into one frame's
// budget they are evaluated and drawn anew each time; otherwise the work is spread over frames and
// the marked points are drawn. Either way the envelope is widened on the go, so draw_cg_check
// reads the limits only after this call.
void loading_cloud(acf_struct& acf, const plot_rect& p)
{
    set_gl_state(1, 0, 1, 1, 1, 1);
    ui_palette.set_gl_colour(63, 1);
    glBegin(GL_QUADS);
    acf._cgpt[0]._w_now = acf._cgpt[0]._w_max;

    loading_set set;
    set.build(acf);
    long long evaluated = 0;
    float W, CG, px, py;
    if (set.total <= static_cast<double>(cg_check_loadings_per_frame)) {
        pass.active = false;
        int idx[stations] = {};
        // After an envelope reset the first dots are scaled to limits that are still growing. The
        // next frame repeats the whole set with the limits already found, so the picture settles
        // by itself.
        do {
            evaluate(acf, set, idx, W, CG);
            plot_point(p, W, CG, px, py);
            dot(px, py);
            widen_envelope(W, CG);
            ++evaluated;
        } while (advance(set, idx));
    } else {
        // At least one point each way, however small the canvas.
        const int w = std::max(static_cast<int>(p.right - p.left) + 1, 1);
        // The added 1 makes room for both edges: a height of 400 has the positions 0 to 400, which
        // is 401 rows.
        const int h = std::max(static_cast<int>(p.top - p.bottom) + 1, 1);
        // A restart is needed after any change that would mix old and new marks: a reset envelope,
        // edited stations, or a resized plot, where the maps would also have the wrong size.
        if (!pass.active || pass.generation != envelope_generation || !pass.set.same_as(acf) || pass.width != w ||
            pass.height != h)
            pass.start(acf, w, h);
        // Uses exactly the frame's budget, running on into the next pass if one ends midway. With
        // 2500 loadings and a budget of 1000, the third frame finishes the pass with 500 and
        // spends the other 500 on the next. As total exceeds the budget, a frame completes at most
        // one pass.
        while (evaluated < cg_check_loadings_per_frame) {
            evaluate(acf, pass.set, pass.idx, W, CG);
            plot_point(p, W, CG, px, py);
            pass.mark(p, px, py);
            widen_envelope(W, CG);
            ++evaluated;
            // The finished map becomes the one shown and the older one is emptied for the next
            // pass. This also removes points marked while the envelope was still growing: they go
            // once a later pass, run with the settled limits, has completed.
            if (!advance(pass.set, pass.idx)) {
                pass.done.swap(pass.current);
                std::fill(pass.current.begin(), pass.current.end(), 0);
            }
        }
        // The finished and the growing map are drawn together, so the cloud does not vanish when a
        // new pass begins. The number of quads is bounded by the plot's points, however many
        // loadings there are.
        for (int iy = 0; iy < pass.height; ++iy)
            for (int ix = 0; ix < pass.width; ++ix) {
                const size_t i = static_cast<size_t>(iy) * pass.width + ix;
                if (pass.done[i] || pass.current[i]) dot(p.left + ix, p.bottom + iy);
            }
    }
    glEnd();
    cg_check_last_frame_loadings = evaluated;
}
}  // namespace

// Lists the loads tried for a station, from 0 upward in steps of a tenth of the maximum but at
// least 1, and returns their number. A maximum of 5 gives 0, 1, 2, 3, 4, 5, so 6 loads; 0 gives
// the single load 0. With out null it only counts; otherwise out needs room for 12 floats.
int cg_station_loads(float w_max, float* out)
{
    // Negative, NaN and infinite maxima are treated as 0. The negated test is what catches NaN;
    // without it the loop would yield no load at all and the station's count would be 0.
    if (!(w_max >= 0) || !std::isfinite(w_max)) w_max = 0;
    // The lower bound of 1 keeps the step from becoming 0 for an empty station, which would repeat
    // the load 0 until the cap, and limits the number of loads for small maxima.
    const float step = std::max(0.1f * w_max, 1.0f);
    int n = 0;
    for (float w = 0; w <= w_max && n < 12; w += step) {
        if (out) out[n] = w;
        ++n;
    }
    return n;
}

// Fills stations 0 to 9 from the aircraft's weights and tanks, draws the table and resets the
// envelope. draw_cg_check relies on these side effects, so this is more than a drawing routine.
void draw_cg_set(acf_struct& acf)
{
    const float W = window_record.content_w, H = window_record.content_h;
    BTN_panel(32, 16, -1, -1, -1, -1, "", nullptr, nullptr);
    OGL_draw_string(52, W * 0.5f, H - 80,
                    translate("Enter the arm and maximum weight of the passengers and cargo that you expect to carry "
                              "here."),
                    9999, 0, 1, 1);
    OGL_draw_string(52, W * 0.5f, H - 90,
                    translate("Then go to the next tab over to see the range of weight and balance you could "
                              "encounter in flight!"),
                    9999, 0, 1, 1);
    OGL_draw_string(52, W * 0.5f, H - 110,
                    translate("NOTE: THIS IS ONLY FOR WEIGHT AND BALANCE INVESTIGATION FOR YOU, AND DOES NOT AFFECT "
                              "Aviona IN ANY WAY!"),
                    9999, 0, 1, 1);

    acf_cgpt& empty = acf._cgpt[0];
    empty._w_max = acf._m_empty;
    empty._z_ref = acf._cgZ;
    empty._name = translate("empty craft");
    // Overwritten on every call, so a value typed into one of these rows does not last; the
    // weights and tanks tabs are where it is changed. Station k belongs to tank index k - 1. Rows
    // 10 to 19 are not touched and keep what the user enters.
    for (int k = 1; k <= 9; ++k) {
        acf_cgpt& s = acf._cgpt[static_cast<size_t>(k)];
        s._w_max = acf._m_fuel_max_tot * acf._tank_rat[k - 1];
        s._z_ref = acf._tank_xyz[k - 1][2];
        s._name = translate("fuel tank #") + std::to_string(k);
    }
    for (int k = 0; k < stations; ++k) {
        acf_cgpt& s = acf._cgpt[static_cast<size_t>(k)];
        // Two columns of ten rows: station 13 is in column 1, row 3, at x = 595, y = 430.
        const float x = 50.0f + 545.0f * static_cast<float>(k / 10), y = 580.0f - 50.0f * static_cast<float>(k % 10);
        BTN_float_digits(x, y, &s._w_max, 9, 1, 0, translate("|(lb)"));
        BTN_float_digits(x + 135, y, &s._z_ref, 5, 2, 1, translate("|(ft)"));
        BTN_text_field(x + 230, y, &s._name, 40, "", 150, 0);
    }
    // Limits found for earlier station values must not linger, since widen_envelope can only
    // stretch them. The new generation number makes a spread pass start over at the next CG CHECK,
    // even when no value was changed.
    wb_envelope = wb_envelope_t();
    ++envelope_generation;
}

void draw_cg_check(acf_struct& acf)
{
    // Stations 0 to 9 are refreshed only by draw_cg_set. After this first call, changed fuel or
    // tank values reach the cloud once the CG SET tab has been drawn again.
    if (!wb_envelope_ready) draw_cg_set(acf);
    wb_envelope_ready = 1;
    const float W = window_record.content_w, H = window_record.content_h;
    // The left 365 points are kept for the texts and test fields. Content of 1000 by 700 gives a
    // plot from 365 to 980 across and from 20 to 628 up.
    const plot_rect p{365, W - 20, 20, H - 72};

    BTN_panel(32, 16, -1, -1, p.left - 30, -1, "", nullptr, nullptr);
    BTN_frame2(18, p.left - 10, p.bottom - 10, p.right - p.left + 20, p.top - p.bottom + 20, "", 1);
    OGL_draw_frame(61, 1, p.left, p.bottom, p.right - p.left, p.top - p.bottom);
    OGL_draw_string(52, 20, H - 80,
                    translate("Each red dot is a possible loading configuration. See here what range of weight and CG "
                              "you could see in flight!"),
                    320, 0, 0, 1);
    OGL_draw_string(52, 20, H - 110, translate("Enter weights below to see the weight and CG for that load."), 320, 0,
                    0, 1);

    // The dots (3 x 3 from a point's lower left, one point down and left)
    // and the 5 x 5 test marker are placed 3 points inside the frame, so
    // that the extreme loadings stay inside the plot and off its frame line.
    const plot_rect inside{p.left + 3, p.right - 3, p.bottom + 3, p.top - 3};
    loading_cloud(acf, inside);

    // A reference, so the labels and displays below show the limits as the cloud has just widened
    // them.
    const wb_envelope_t& e = wb_envelope;
    // The forward limit 4 points right of the frame line, which would
    // otherwise hide the minus sign of a negative arm.
    OGL_draw_number(61, p.left + 4, (p.top + p.bottom) / 2, e.forward, 5, 2, 0, 0, 0);
    OGL_draw_number(61, p.right - 40, (p.top + p.bottom) / 2, e.aft, 5, 2, 0, 0, 0);
    OGL_draw_number(61, (p.left + p.right) / 2, p.bottom + 2, e.lightest, 7, 0, 0, 0, 0);
    OGL_draw_number(61, (p.left + p.right) / 2, p.top - 10, e.heaviest, 7, 0, 0, 0, 0);

    // The test load always includes the empty aircraft. Its weight is set here on each call and
    // shown as a plain display, while the other stations get fields that take the station's
    // maximum as a bound.
    acf._cgpt[0]._w_test = acf._m_empty;
    for (int k = 0; k < stations; ++k) {
        acf_cgpt& s = acf._cgpt[static_cast<size_t>(k)];
        const float x = 100.0f + 160.0f * static_cast<float>(k / 10);
        const float y = p.top - 70 - 50.0f * static_cast<float>(k % 10);
        if (k == 0)
            BTN_number_display(x, y, s._w_test, 7, 0, s._name, 3);
        else
            BTN_float_field(x, y, &s._w_test, 7, 0, 0, s._w_max, s._name, nullptr);
    }

    // Summed after the fields, so a weight entered in this call counts at once. The formula is
    // that of evaluate, including the divisor of at least 1, which makes the marker comparable
    // with the dots.
    float wt = 0, mt = 0;
    for (const acf_cgpt& s : acf._cgpt) {
        wt += s._w_test;
        mt += s._w_test * s._z_ref;
    }
    const float cgt = mt / std::max(wt, 1.0f);
    float px, py;
    // The test load does not widen the envelope. One beyond the limits is held at the edge of the
    // plot by the clamp, while the displays below still give its true figures.
    plot_point(inside, wt, cgt, px, py);
    OGL_draw_rect(68, 1, px - 2, py - 2, 5, 5);

    BTN_number_display(80, 110, cgt, 7, 2, translate("cg|-at current test"), 1);
    BTN_number_display(80, 90, wt, 7, 0, translate("weight|-at current test"), 1);
    BTN_number_display(80, 50, e.forward, 7, 2, translate("fwd limit"), 1);
    BTN_number_display(140, 50, e.aft, 7, 2, translate("|aft limit"), 1);
    BTN_number_display(80, 30, e.lightest, 7, 0, translate("wgt min"), 1);
    BTN_number_display(140, 30, e.heaviest, 7, 0, translate("|wgt max"), 1);
}

void draw_weight_balance_window(acf_struct& acf)
{
    // The tabs index stations 0 to 19 without checks of their own, so with a shorter list nothing
    // is drawn at all.
    if (acf._cgpt.size() < stations) return;
    // Only the chosen tab's function runs, and with it its side effects: the CG limits are put in
    // order on tab 0, the stations filled and the envelope reset on tab 2, and the spread pass
    // moves on only while tab 3 is shown.
    switch (window_tab[622]) {
    case 0: weights_tab(acf); break;
    case 1: tanks_tab(acf); break;
    case 2: draw_cg_set(acf); break;
    case 3: draw_cg_check(acf); break;
    default: break;
    }
}
