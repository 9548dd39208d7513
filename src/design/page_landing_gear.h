// Window 620, "Landing Gear" (its body is draw_landing_gear_window).
#pragma once

struct acf_struct;

// The highest gear slot with gear (0 when none), recomputed on tabs 0 and 2.
extern int gear_last_used;

// "set to default skids": slots 0 to 3 become skids, the other slots and
// their fairings go, and fairings 85 and 86 become two closed eight-station
// tubes from 0.6 d ahead to 1.2 d behind, d the longitudinal distance from
// the tire of slot 0 (1) to that of slot 2 (3).
void build_default_skids(acf_struct& acf);
