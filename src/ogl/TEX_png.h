// PNG reading and writing on libpng.
#pragma once

#include <cstddef>
#include <string>

#include "ogl/TEX_utils.h"

// Reads the PNG in the reader into *pixels, bottom-up.  mode 0 keeps the
// asked format; mode 1 switches GL_RGB/GL_RGBA by the file's alpha; mode 2
// picks GL_RGBA, GL_RGB or GL_ALPHA from the file.  gamma_on corrects the
// file's gamma to the display's.  normal_kind (may be null) gets 2, or 3/4
// from the "comment" text, or 1 for GL_ALPHA.  A caller-supplied buffer
// (*pixels not null) must be buffer_bytes long.  1 on success, 0 on failure.
int TEX_png_read(const std::string& path, TEX_file_reader& reader, unsigned char** pixels, int format,
                 int row_width, int pow2, int mode, int gamma_on, TEX_image_info* rec, int* normal_kind,
                 size_t buffer_bytes = 0);

// Writes a bottom-up GL_ALPHA, GL_RGB or GL_RGBA buffer as a PNG file.
// The file is written under a temporary name and renamed when complete, so
// a failed write keeps any older file.  1 when written, 0 on failure.
int TEX_png_write(const std::string& path, const TEX_image_info& rec, const unsigned char* pixels);
// The same for a tight buffer: channels 4 give GL_RGBA, any other GL_RGB.
int TEX_png_save(const std::string& path, int width, int height, int channels, const unsigned char* pixels);
