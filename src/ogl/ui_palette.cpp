/*
 * Builds the colour table once, by static construction and without needing OpenGL, and turns its
 * entries into the current OpenGL colour. set_gl_colour copies an entry, lets adjust change the
 * copy and sends it, so tint, desaturation and monochrome never alter the table. make_ramp and
 * ui_palette_set_pulse do rewrite entries, which shows the next time those colours are set.
 */
#include "ogl/ui_palette.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

struct ui_palette ui_palette;

namespace {
// The number may be written as a character, so '!' fills entry 33 and 'p' entry 112.
struct named_colour {
    int n;
    float r, g, b;
};

// The colours the palette starts with; everything not listed is black.
const named_colour start_colours[] = {
    {0, 1, 1, 1},          {1, 1, 0.2f, 0.2f},      {2, 1, 1, 0.2f},         {3, 0.7f, 0.7f, 0.7f},
    {4, 0.8f, 0, 0},       {5, 1, 1, 0},            {6, 0.3f, 0.3f, 0.3f},   {7, 0.2f, 0, 0},
    {8, 1, 0.8f, 0.2f},    {9, 0.1f, 0.1f, 0.1f},   {10, 0, 0.8f, 0},        {13, 0, 0.4f, 0},
    {15, 0.4f, 0.4f, 1},   {17, 0, 0, 0.6f},        {18, 0.5f, 0.55f, 0.6f}, {19, 0.2f, 0.2f, 0.25f},
    {20, 0.9f, 0.9f, 0.9f}, {21, 0.8f, 0.1f, 0.1f}, {22, 0.88f, 0.88f, 1},   {23, 0.84f, 0.75f, 0.63f},
    {24, 0.9f, 0.9f, 0.9f}, {25, 0.1f, 0.1f, 0.1f}, {27, 0.9f, 0.9f, 0.9f},  {29, 1, 1, 1},
    {30, 1, 1, 1},         {31, 0.9f, 0.9f, 1},     {32, 0.9f, 0.9f, 1},     {'!', 0.84f, 0.75f, 0.63f},
    {'"', 0.84f, 0.75f, 0.63f}, {'$', 1, 1, 1},     {'%', 1, 1, 1},          {'&', 1, 1, 1},
    {'\'', 1, 1, 1},       {'(', 0.84f, 0.75f, 0.63f}, {')', 0.84f, 0.75f, 0.63f}, {'*', 1, 1, 1},
    {'=', 1, 1, 1},        {'>', 0.4f, 1, 0.4f},    {'?', 1, 0.4f, 0.4f},    {'@', 1, 1, 0.6f},
    {'A', 0.7f, 0.7f, 1},  {'B', 1, 0.5f, 0},       {'C', 0.8f, 0.8f, 0.8f}, {'D', 0, 1, 0},
    {'E', 1, 0.2f, 0.2f},  {'F', 1, 1, 0.2f},       {'G', 0.4f, 0.4f, 1},    {'H', 0.5f, 0.3f, 0},
    {'I', 0.5f, 0.5f, 0.5f}, {'J', 0, 0.6f, 0},     {'K', 0.6f, 0.2f, 0},    {'L', 1, 1, 0},
    {'M', 0.2f, 0.2f, 0.8f}, {'N', 1, 0.4f, 0},     {'O', 0.2f, 0.2f, 0.2f}, {'P', 0, 0.2f, 0},
    {'Q', 1, 0, 0},        {'R', 0.6f, 0.6f, 0},    {'S', 0.15f, 0.15f, 0.6f}, {'T', 0.49f, 0.43f, 0.24f},
    {'V', 0, 0.1f, 0},     {'W', 1, 0.2f, 1},       {'X', 0.5f, 0, 0.5f},    {'Y', 1, 0, 1},
    {'Z', 0, 1, 1},        {'[', 1, 1, 0},          {'\\', 0.44f, 0.53f, 0.54f}, {'k', 0.5f, 0.5f, 0.4f},
    {'l', 1, 0.3f, 0},     {'m', 0.5f, 0.5f, 0.4f}, {'n', 0.8f, 0.8f, 0.7f}, {'o', 0, 0.6f, 0.2f},
    {'p', 1, 1, 0.9f},
};

// The six stops of the kind-0 ramp, one fifth of the range between each.
const float ramp_stops[6][3] = {
    {1, 0, 0}, {1, 0.32f, 0.08f}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0.8f, 0, 0.8f},
};

// Works on the sum of the channels, not their average: a grey of 0.5 sums to 1.5 and gives 1.
// Black gives 0.01 rather than 0.
float clamp_sum(float s)
{
    if (s < 0.01f) return 0.01f;
    if (s > 1.0f) return 1.0f;
    return s;
}

void fill_gamma_table(unsigned char* table, double image_gamma, double display_gamma)
{
    // The exponent is the image gamma over the display gamma, and adding 0.5 rounds to the nearest
    // step. For 1.8 on 2.2 the exponent is about 0.82, so 128 becomes 145, while 0 and 255 stay as
    // they are.
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(
            static_cast<int>(255.0 * std::pow(i / 255.0, image_gamma / display_gamma) + 0.5));
}
}  // namespace

ui_palette::ui_palette()
{
    gamma = 0;
    std::memset(gamma_table_18, 0, sizeof gamma_table_18);
    std::memset(gamma_table_22, 0, sizeof gamma_table_22);
    std::memset(colours, 0, sizeof colours);
    monochrome = 0;
    desaturation = 0;
    pulse = 0;
    tint[0] = tint[1] = tint[2] = 1.0f;
    for (const named_colour& c : start_colours) set_rgb(c.n, c.r, c.g, c.b);
    make_ramp(0);
    // The tables divide by this value, so it has to be set before they are filled.
    gamma = 2.2f;
    fill_gamma_table(gamma_table_18, 1.8, gamma);
    fill_gamma_table(gamma_table_22, 2.2, gamma);
}

void ui_palette::set_rgb(int n, float r, float g, float b)
{
    if (n < 0 || n >= ui_palette_colours) return;
    colours[n][0] = r;
    colours[n][1] = g;
    colours[n][2] = b;
}

void ui_palette::make_ramp(int kind)
{
    for (int i = 0; i < ui_palette_ramp_steps; ++i) {
        // Runs from 0 to 0.999, so the last entry falls just short of the end colour.
        float a = i / 1000.0f;
        float* c = colours[ui_palette_ramp_first + i];
        switch (kind) {
        case 1: c[0] = a, c[1] = 0, c[2] = 0; break;
        case 2: c[0] = 0, c[1] = a, c[2] = 0; break;
        case 3: c[0] = 0, c[1] = 0, c[2] = a; break;
        default: {
            // Picks the stop below and blends towards the next. Step 300 has a = 0.3, which gives
            // segment 1 and weight 0.5, halfway between (1, 0.32, 0.08) and (1, 1, 0): (1, 0.66,
            // 0.04).
            int seg = static_cast<int>(a * 5.0f);
            // Keeps seg + 1 inside the six stops.
            if (seg > 4) seg = 4;
            float w = 5.0f * (a - 0.2f * seg);
            if (w < 0) w = 0;
            if (w > 1) w = 1;
            for (int k = 0; k < 3; ++k) c[k] = ramp_stops[seg][k] + (ramp_stops[seg + 1][k] - ramp_stops[seg][k]) * w;
        }
        }
    }
}

void ui_palette::adjust(float* r, float* g, float* b, float* alpha, int untinted) const
{
    (void)alpha;
    if (!untinted) {
        *r *= tint[0];
        *g *= tint[1];
        *b *= tint[2];
    }
    if (desaturation > 0) {
        // The sum is taken before red changes. At full strength red carries all of it, and green
        // and blue drop to 0. With desaturation 0.25, f is 0.5 and (0.2, 0.4, 0.2) becomes (0.5,
        // 0.2, 0.1). Monochrome applies only when desaturation is 0 or less.
        float s = clamp_sum(*r + *g + *b);
        float f = desaturation / 0.5f;
        if (f > 1) f = 1;
        *r = *r + (s - *r) * f;
        *g = *g - *g * f;
        *b = *b - *b * f;
    } else if (monochrome) {
        *g = clamp_sum(*r + *g + *b);
        *r = 0;
        *b = 0;
    }
}

void ui_palette::set_gl_colour(int n, float alpha) const
{
    // An unknown number falls back to entry 0, which starts out white.
    if (n < 0 || n >= ui_palette_colours) n = 0;
    float r = colours[n][0], g = colours[n][1], b = colours[n][2], a = alpha;
    // Only entries 0 to 42 are tinted; letters, digits and the ramp keep their own colour.
    adjust(&r, &g, &b, &a, n > 42);
    // The opaque call states alpha 1 explicitly: a three-component colour
    // call can leave an earlier alpha in the current colour on some drivers.
    if (a > 0.99f) glColor4f(r, g, b, 1.0f);
    else glColor4f(r, g, b, a);
}

void ui_palette_set_pulse(float p)
{
    // These six entries stay black until the first call. Each is a fixed hue scaled by p, so at
    // 0.6 entry 94 is (0.6, 0.3, 0).
    ui_palette.set_rgb(93, p, p, p);
    ui_palette.set_rgb(94, p, 0.5f * p, 0.0f);
    ui_palette.set_rgb(95, p, 0.3f * p, 0.3f * p);
    ui_palette.set_rgb(96, 0.3f * p, 0.3f * p, p);
    ui_palette.set_rgb(97, 0.2f * p, 0.8f * p, 0.2f * p);
    ui_palette.set_rgb(98, 0.7f * p, 0.7f * p, 0.2f * p);
    ui_palette.pulse = p;
}
