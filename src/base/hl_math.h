// Small numeric helpers shared by the whole program.  All floating-point
// helpers take and return 32-bit floats.
#pragma once

#include <string>
#include <vector>

float fsign(float x);
float fhypot(float a, float b);
bool int_in_range(int v, int lo, int hi);
float interp_linear(float x1, float y1, float x2, float y2, float x);
float interp_clamped(float x1, float y1, float x2, float y2, float x);
float step_toward(float a, float b, float rate);
float signed_pow(float a, float x);
float deadband_ratio(float v, float w);
float* deadband_half(float* v);
float pulse_sine(float x);

struct xyz_term {
    float x, y, z;
};
float point_cos_term(const xyz_term& p, float a);
float point_sin_term(const xyz_term& p, float a);
int wrap_int(int v, int lo, int hi);

// The program's random numbers: 0 to hl_rand_max, whatever the C library's
// RAND_MAX is, from a generator seeded with hl_srand (1 until start-up seeds it).
constexpr int hl_rand_max = 32767;
void hl_srand(unsigned seed);
int hl_rand();
int rand_range(int lo, int hi);

std::string format_two_floats(const char* format, float a, float b);

// n xyz triples; swaps n/2 random pairs.
void shuffle_points(std::vector<float>& list);

// A sphere is {x, y, z, r}; r < 0 marks an empty sphere.
void bounds_of_points(const float* points, int count, int stride, float* min, float* max, float* sphere);
void merge_bounding_sphere(float* dst, const float* src, float margin);
void bounding_sphere_of_points(const std::vector<float>& points, int tries, float* sphere);

// Sine and cosine of every whole degree 0 to 360, filled at start-up.
extern float sin_deg_table[361];
extern float cos_deg_table[361];
