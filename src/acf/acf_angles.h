// Angle helpers of the aircraft records and the preview.
#pragma once

// Composes two heading-pitch-roll rotations (degrees).  Until the geometry
// unit exists the first rotation comes back unchanged.
void combine_euler_angles(float heading1, float heading2, float* heading, float pitch1, float pitch2, float* pitch,
                          float roll1, float roll2, float* roll);
