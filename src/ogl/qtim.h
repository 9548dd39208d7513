// The end of every frame: a requested screenshot is read back and saved,
// then the buffers are swapped.  The movie record keeps the recorder's
// settings; no command of the program starts a recording.
#pragma once

#include <string>

struct qtim_movie_t {
    int available = 0;          // a movie toolkit could be started (none on this platform)
    int mode = 0;               // 0 not recording
    int width = 320;            // movie size in pixels
    int height = 0;
    int grabbed_width = 0;
    int grabbed_height = 0;
    float frames_per_second = 20.0f;
    int quality_index = 0;
    int time_divisor = 1;
    int read_back_buffer = 0;   // read back through a pixel-pack buffer
    int frames_done = 0;
    int screenshot_requested = 0;  // set by the screenshot command, cleared when taken
};
extern qtim_movie_t qtim_movie;
// Frame time accumulated since the last movie frame, seconds.
extern float qtim_accumulated_time;

constexpr int qtim_max_screenshot_side = 4096;

void qtim_end_frame(qtim_movie_t& movie);
void qtim_screenshot();
// The first free name "Skyroot_<n><extension>" in the root folder, n from 1.
std::string qtim_unique_name(const std::string& extension);
