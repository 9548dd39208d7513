// Image files and pixel utilities: the record every image reader fills, the
// in-memory file the readers decode from, level sizes, in-place box
// reduction, alpha bleed, slope maps, vertical flips of whole mip chains
// (S3TC blocks included) and a run-length code of 32-bit words.
//
// Every pixel buffer is bottom-up (the first row is the bottom of the
// picture) and tightly packed unless the record's row padding says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What a reader found: the GL client format of the pixels, the size, the
// bytes added after every row, and whether the data is a whole mip chain.
struct TEX_image_info {
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t row_padding = 0;
    int32_t chain = 0;
};

// A whole file in memory with a read cursor.  Root-relative paths and the
// "RESOURCE:" names of files compiled into the program are both accepted;
// start is null when the file cannot be read.
struct TEX_file_reader {
    explicit TEX_file_reader(const std::string& path);
    ~TEX_file_reader();
    TEX_file_reader(const TEX_file_reader&) = delete;
    TEX_file_reader& operator=(const TEX_file_reader&) = delete;

    size_t size() const { return static_cast<size_t>(end - start); }

    std::string name;  // the path as opened
    const char* start = nullptr;
    const char* cursor = nullptr;
    const char* end = nullptr;

private:
    void* mapping_ = nullptr;
};

// Largest image side any reader accepts.
constexpr int TEX_max_image_side = 4096;

// Bytes of one level (or of the whole chain when its flag is set) for the
// formats the program uploads; 0 for a format it does not know.
int TEX_level_bytes(const TEX_image_info& rec);

// Reduces the picture in place by powers of two; the record takes the new size.
void TEX_downsample(TEX_image_info& rec, unsigned char* pixels, int x_factor, int y_factor);
// Fills every fully transparent RGBA texel with the mean colour of the
// opaque texels of the 5x5 window around it.
void TEX_bleed_alpha(const TEX_image_info& rec, unsigned char* pixels);
// Turns the height in the blue channel into a slope map in red and green.
void TEX_normal_from_height(unsigned char* pixels, const TEX_image_info& rec, float scale);

// Flips one level vertically and passes its colours through the gamma
// table (when one is given).  Returns 1 when a DXT1 level uses its
// transparent colour.
int TEX_convert_pixels(int format, const unsigned char* gamma_table, unsigned char* pixels, int width, int height,
                       int level_bytes);
// TEX_convert_pixels over every level of the record; the OR of the results.
int TEX_convert_mips(const TEX_image_info& rec, unsigned char* pixels, const unsigned char* gamma_table);

// The run-length code: a count n > 0 and n literal words; a count n < 0 and
// one word repeated -n times; 0 ends the stream.
void TEX_rle_encode(const TEX_image_info& rec, const uint32_t* pixels, int total_width, int total_height,
                    int tile_width, int32_t** out);
int TEX_rle_skip(const int32_t** position, int n);
const int32_t* TEX_rle_decode(const int32_t* position, uint32_t* destination, int n);
const int32_t* TEX_rle_decode_rect(const int32_t* stream, int skip, int row_skip, int width, int rows,
                                   uint32_t* destination);

// Reads the DDS header at the reader's start.  1 when it is usable.
int TEX_dds_header(const std::string& path, TEX_file_reader& reader, const char** data_start, TEX_image_info* rec,
                   float* gamma);

// Reads a BMP or PNG file by its first bytes (no power-of-two padding).
// A caller-supplied buffer (*pixels not null) must be buffer_bytes long.
int TEX_load_image(const std::string& path, unsigned char** pixels, int format, int row_width, int mode,
                   int gamma_on, TEX_image_info* rec, size_t buffer_bytes = 0);

// Next power of two at or above n (1 for n below 2).
int TEX_next_pow2(int n);
// Bytes per pixel of the client formats the readers produce: GL_ALPHA 1,
// GL_RGB 3, GL_RGBA 4; 0 for any other.
int TEX_reader_bytes_per_pixel(int format);
