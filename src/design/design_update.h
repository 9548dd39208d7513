// The second half of the per-frame design step: after the design windows
// have made the frame's edits, the edited aircraft is brought back into a
// consistent state and its preview is posed.
#pragma once

struct acf_struct;
struct flt_struct;

// The step on aircraft slot 0 (nothing without slots).
void update_aircraft_and_main_view();
// In this order: the paint of a newly chosen livery; the airfoils of wings
// that came into existence or of another aircraft; the spring constants and
// one relaxation step of the ground attitude; the propeller blade twist; the
// derived data; the preview inputs of flight-model record 0 and its motion
// step; the export pose while an export is waiting; the main view.
void update_aircraft_and_main_view(acf_struct& acf);
// The main 3-D view of the aircraft beside the design window (or alone in
// window 0), with its status bar and show/hide tree.
void draw_main_view(acf_struct& acf);

// Brings an aircraft just made or read to the rest that the frames would
// lead it to: blade twist, derived data, springs, and the ground attitude
// relaxed until it no longer moves (bounded).  A save before the first
// frame then writes what a save after many frames writes.
void design_settle_aircraft(acf_struct& acf);

// The steps one by one (design_ground.cpp, design_blade_twist.cpp,
// design_preview.cpp).
//
// With gear: derives the spring and damping constants of every part and
// leg from the weights and moves the ground attitude (_h_eqlbm, _the_eqlbm)
// one bounded step (0.1 ft, 0.1 degree) towards the pose in which the legs
// carry the maximum weight without a pitching moment; an aircraft that
// stands on its tail takes that pose at once.  Without gear: the height at
// which the lowest body point touches the ground.
void design_ground_attitude(acf_struct& acf);
// From now on the ground attitude steps leave the aircraft's attitude as
// it is (springs and deflections are still derived) until the attitude or
// anything it is computed from changes; then the steps go on from there.
void design_keep_rest(const acf_struct& acf);
// The incidence of each propeller's blade elements from its design speed
// and rpm, relative to the tip (unless set by hand).
void design_blade_twist(acf_struct& acf);
// Feeds the preview's control inputs, propeller and tire turns and gear
// positions into flt.  t is the time since start and dt the scaled frame
// time (seconds); with animate 0 everything stands still, gear down.
void design_preview_inputs(acf_struct& acf, flt_struct& flt, float t, float dt, int animate);
// The pose of the aircraft for an object export: speed brakes out, slats
// in, every control surface of wings 8..39 at 10 degrees and the elements
// that move with a control at 10 degrees of incidence.
void design_export_pose(acf_struct& acf, flt_struct& flt);
