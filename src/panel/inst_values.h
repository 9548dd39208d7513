// The values behind the generic instruments: the preview value of each
// dataref, key-frame mapping with its interpolation curve, and the radio
// frequency steppers.  Pure functions of an instrument record; the forms
// that take a panel slot live with the draw context (acf/inst_draw_ctx.h).
#pragma once

#include <map>
#include <string>

struct pnl_inst;

// Preview values by bare dataref name, for the whole run; nothing removes
// an entry.
extern std::map<std::string, float> preview_dataref_values;
// The stored value, 0 for a name without entry (nothing is inserted).
float preview_dataref_get(const std::string& name);
// Inserts the name when missing and stores the value.
void preview_dataref_set(const std::string& name, float value);
// The value of a name, inserting it with 0 when missing (what drawing an
// instrument does).
float preview_dataref_find_or_insert(const std::string& name);

// The segment from (x1, y1) to (x2, y2) at x, shaped by curve (1 linear,
// else y1 + (y2 - y1) t^curve); always within the two y values.
float inst_interp(float x1, float y1, float x2, float y2, float x, float curve);
// The instrument's output for input x through its key frames, wrapped and
// extrapolated as its flags ask; x unchanged when a key frame is not finite.
float key_frame_map(const pnl_inst& inst, float x);
// 1 when some key-frame input is not above the one before it.
int key_frames_unordered(const pnl_inst& inst);
// The key-frame input nearest x (the earlier on ties), x without key frames.
float key_frame_nearest_input(const pnl_inst& inst, float x);

// Radio frequencies as integers: nav and com in hundredths of a megahertz,
// ADF and transponder as their decimal digits.  kind chooses what to step.
void freq_step_nav(int& freq, int step, int kind);
void freq_step_com(int& freq, int step, int kind);
void freq_step_adf(int& freq, int step, int kind);
void freq_step_xpdr(int& freq, int step, int kind);
