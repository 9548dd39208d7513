// Window 622, "Weight & Balance" (its body is draw_weight_balance_window):
// the CG SET station table and the CG CHECK loading cloud.
#pragma once

struct acf_struct;

// The loading cloud's extremes: lightest and heaviest weight, most forward
// and most aft CG.  Widened by every loading CG CHECK evaluates; put back
// to the start values by every drawing of CG SET.
struct wb_envelope_t {
    float lightest = 999999, heaviest = -999999, forward = 999999, aft = -999999;
};
extern wb_envelope_t wb_envelope;
extern int wb_envelope_ready;  // 1 once CG CHECK has been drawn

// The most loadings CG CHECK evaluates in one frame.  A larger set of
// loadings is spread over frames, going on where the last frame stopped.
constexpr long long cg_check_loadings_per_frame = 200000;
// Loadings evaluated by the last CG CHECK frame (for tests and benches).
extern long long cg_check_last_frame_loadings;

// The loads a station contributes, in order: 0, then steps of
// max(0.1 w_max, 1) summed in single precision while they do not exceed
// w_max.  A w_max below 0 or not finite counts as 0.  Returns the count
// (at most 12), filling out when it is not null.
int cg_station_loads(float w_max, float* out);

void draw_cg_set(acf_struct& acf);
void draw_cg_check(acf_struct& acf);
