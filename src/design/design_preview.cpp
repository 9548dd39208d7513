// The preview's inputs: what the flight-model record of the edited aircraft
// is handed every frame before its motion step, and the pose of an export.
#include <algorithm>
#include <cmath>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "design/design_update.h"
#include "plane/fm_fcon_stages.h"

namespace {

// A ratio swinging between 0 and 1 at rate w (radians per second).
float swing(float w, float t) { return 0.5f + 0.5f * (float)std::sin((double)w * t); }
// Runs from -1 to 1 for controls that move both ways about neutral, where swing stays within 0 to
// 1.
float wave(float w, float t) { return (float)std::sin((double)w * t); }

}  // namespace

// Control positions follow from t alone, while the blade and tire angles accumulate by dt, so
// repeating a call with the same t still turns them further.
void design_preview_inputs(acf_struct& acf, flt_struct& flt, float t, float dt, int animate)
{
    // The lights that the preview shows lit: the first landing light, taxi,
    // navigation and beacon.
    flt.landing_switch[0] = 1.0f;
    flt.taxi_switch = 1;
    flt.nav_switch = 1;
    flt.beacon_switch = 1;

    // The rates differ from 2.0 to 3.1, so the controls drift out of step with one another; with
    // animate 0 they all go to 0.
    const bool on = animate != 0;
    flt.yoke_roll_ratio = on ? wave(2.0f, t) : 0.0f;
    flt.yoke_heading_ratio = on ? wave(2.1f, t) : 0.0f;
    flt.yoke_pitch_ratio = on ? wave(2.2f, t) : 0.0f;
    flt.flap1_ratio = on ? swing(2.3f, t) : 0.0f;
    flt.flap2_ratio = on ? swing(2.4f, t) : 0.0f;
    flt.slat1_ratio = flt.slat2_ratio = on ? swing(2.5f, t) : 0.0f;
    flt.sbrk_ratio = on ? swing(2.6f, t) : 0.0f;
    flt.sweep_ratio = on ? swing(2.7f, t) : 0.0f;
    flt.dihed_ratio = on ? swing(2.8f, t) : 0.0f;
    flt.incid_ratio = on ? swing(2.9f, t) : 0.0f;
    flt.retract_ratio = on ? swing(3.0f, t) : 0.0f;
    flt.vect_ratio = on ? swing(3.1f, t) : 0.0f;

    // 90 degrees per second: a dt of 0.02 turns 1.8 degrees, and without animation the step is 0.
    const float turn = dt * 90.0f * (on ? 1.0f : 0.0f);
    const int props = std::min({(int)flt.flt_eng_state.size(), (int)acf._prop.size(), (int)acf_num_prop});
    for (int i = 0; i < props; ++i) {
        flt_prop_state& p = flt.flt_eng_state[i];
        p.blade_angle = fm_wrap_360(p.blade_angle - acf._prop[i]._prop_dir * turn);
    }

    const int legs = std::min({(int)flt.flt_gear_state.size(), (int)acf._gear.size(), (int)acf_num_gear});
    for (int i = 0; i < legs; ++i) {
        flt_gear_rec& r = flt.flt_gear_state[i];
        r.tire_rot_angle = fm_wrap_360(r.tire_rot_angle + turn);
    }
    for (int i = 0; i < legs; ++i) {
        acf_gear& g = acf._gear[i];
        // Fixed gear stays at 1 even while animating. settle_on_gear sets the ratio back to 1
        // before it measures the legs, so this swing does not disturb the ground attitude.
        g._dep_rat = acf._gear_retract && on ? swing(1.0f, t) : 1.0f;
        const float full = std::max(g._stat_def, 0.0f);
        // Compression shrinks with deployment: a deflection of 0.4 at ratio 0.5 gives 0.2. A
        // negative deflection gives 0.
        flt.flt_gear_state[i].gear_compression = std::min(std::max(g._stat_def * g._dep_rat, 0.0f), full);
    }
}

void design_export_pose(acf_struct& acf, flt_struct& flt)
{
    flt.sbrk_ratio = 1.0f;
    flt.slat1_ratio = flt.slat2_ratio = 0.0f;
    // The sizes are cast to int before the subtraction, so an empty list gives -1 and the loop is
    // skipped.
    const int last = std::min({39, (int)flt.flt_wing_state.size() - 1, (int)acf._wing.size() - 1});
    for (int w = 8; w <= last; ++w) {
        flt_wing_rec& d = flt.flt_wing_state[w];
        for (float* v : {&d.defl_ailn1, &d.defl_ailn2, &d.defl_spoi1, &d.defl_spoi2, &d.defl_sbrk1, &d.defl_sbrk2,
                         &d.defl_yawbr, &d.defl_elev1, &d.defl_elev2, &d.defl_rudd1, &d.defl_rudd2, &d.defl_flap1,
                         &d.defl_flap2})
            *v = 10.0f;
        acf_wing& wing = acf._wing[w];
        // Keeps the element index within 0 to 9 whatever count is stored.
        const int els = std::min(std::max(wing._els, 0), 10);
        // This writes to the aircraft itself, not the flight record, and nothing here puts the old
        // values back.
        for (int e = 0; e < els; ++e)
            if (wing._inc_ailn1[e] || wing._inc_ailn2[e] || wing._inc_elev1[e] || wing._inc_elev2[e] ||
                wing._inc_rudd1[e] || wing._inc_rudd2[e] || wing._inc_vect[e] || wing._inc_trim[e])
                wing._inc_incid[e] = 10.0f;
    }
}
