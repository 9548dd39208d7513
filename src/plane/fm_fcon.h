// The motion step: once a frame it brings every moving thing of one aircraft
// (propellers, gear, doors, variable geometry, control surfaces, lights,
// attachments, bouncers, sliders, wipers) to the pose that the flight-model
// record's control inputs and the frame time call for.
#pragma once

struct flt_struct;

// The indicated airspeed (knots) that every speed-dependent control rule
// reads.  Nothing in the editor moves it from 0.
extern float ias_kts;

// Runs every stage on one reset flight-model record and the aircraft record
// it is linked to (a record with no aircraft is left alone).
void fm_fcon_step(flt_struct& flt);
