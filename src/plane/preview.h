// The 3-D preview of the edited aircraft.
#pragma once

// Shows the cockpit object and the lights in the preview again.
void preview_show_cockpit_and_lights();
// Starts a turn of the preview up to end degrees.
void preview_spin_start(float end);
