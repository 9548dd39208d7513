// The generated twin of the benchmarks and the pictures of every window: a
// twin that passes every design check with every list filled (bodies,
// wings, engines, propellers, gear, doors, speed brakes, sliders, weapons,
// lights, objects, both panels with a few hundred instruments).  The same
// every time: its numbers come from a fixed-seed generator.
#pragma once

struct acf_struct;

// Fills a freshly reset aircraft with the twin.
void make_big_twin(acf_struct& a);
