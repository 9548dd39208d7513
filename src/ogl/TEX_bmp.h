// The BMP reader: uncompressed 24-bit files, rows kept bottom-up.
#pragma once

#include <cstddef>
#include <string>

#include "ogl/TEX_utils.h"

// Reads the BMP at the reader's cursor into *pixels as GL_ALPHA, GL_RGB or
// GL_RGBA.  row_width > 0 pads every row to that many pixels; pow2 pads
// both sides to powers of two (the padding is zero).  When *pixels is null
// a buffer is allocated; a caller-supplied one must be buffer_bytes long.
// 1 on success; 0 when the reader holds no data or the file cannot be used.
int TEX_bmp_read(const std::string& path, TEX_file_reader& reader, unsigned char** pixels, int format,
                 int row_width, int pow2, TEX_image_info* rec, size_t buffer_bytes = 0);
