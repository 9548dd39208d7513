// Angle helpers of the aircraft records and the preview.
#pragma once

// Composes two heading-pitch-roll orientations (degrees): the first taken
// inside the frame of the second.  Heading comes back in 0..360, pitch in
// -90..90, roll in -180..180.
void combine_euler_angles(float heading1, float heading2, float* heading, float pitch1, float pitch2, float* pitch,
                          float roll1, float roll2, float* roll);
