// The interface colour palette.  Drawing code names its colours by number,
// usually written as a printable character ('6' is 54, '=' is 61); the
// numbers index one global record that also holds the display gamma with
// its two pixel-conversion tables, a 1000-step false-colour ramp and the
// display adjustments every colour passes through on its way to OpenGL.
#pragma once

constexpr int ui_palette_colours = 1120;
constexpr int ui_palette_ramp_first = 120;
constexpr int ui_palette_ramp_steps = 1000;

struct ui_palette {
    ui_palette();

    void set_rgb(int n, float r, float g, float b);
    // Fills entries 120..1119: kind 0 red-orange-yellow-green-blue-purple,
    // kinds 1, 2, 3 plain red, green and blue ramps.
    void make_ramp(int kind);
    // Adjusts a colour for display in place (tint unless untinted, then
    // desaturation or monochrome).  The alpha passes unchanged.
    void adjust(float* r, float* g, float* b, float* alpha, int untinted) const;
    // Makes colour n the current OpenGL colour: opaque above alpha 0.99.
    void set_gl_colour(int n, float alpha) const;

    float gamma;                       // display gamma
    unsigned char gamma_table_18[256]; // pixels of images made for gamma 1.8
    unsigned char gamma_table_22[256]; // pixels of images made for gamma 2.2
    // Entries 0..114 named colours, 120..1119 the ramp; 115..119 are unused
    // (their room holds the display adjustments below).
    float colours[ui_palette_colours][3];
    float tint[3];      // r, g, b factors
    int monochrome;     // non-zero: green monochrome
    float desaturation; // 0 = none, 0.5 and above = full
    float pulse;        // the pulse value of the blinking colours (text caret)
};

// The one palette of the program, built by static construction.
extern struct ui_palette ui_palette;

// Sets the pulsing colours 93 to 98 and the pulse for this frame's pulse
// value (0.6 to 1.0).
void ui_palette_set_pulse(float pulse);
