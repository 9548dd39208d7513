// The aircraft's display: the drawable form of the edited aircraft.
#pragma once

// Rebuilds the display of aircraft slot 0 (reload its textures, redo the
// paint outlines, touch up the geometry).
void rebuild_aircraft_display(int reload, int outline, int touch_up);
