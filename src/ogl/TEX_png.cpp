/*
 * Decodes PNG images from memory into bottom-up 8-bit pixel rows and writes such rows back out as
 * PNG files. A read checks the signature, sets an error return point and then hands over to the
 * decoder, which picks the output format, sizes the buffer and flips the rows. A write goes to a
 * temporary file that replaces the target only once it is complete. Both directions share the
 * libpng callbacks: an error shows an alert and jumps back to the caller's setjmp, where buffers
 * are released and 0 is returned. Both also use the palette gamma, so a picture survives a round
 * trip.
 */
#include "ogl/TEX_png.h"

#include <cerrno>
#include <GL/gl.h>
#include <GL/glext.h>
#include <png.h>

#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/alert.h"
#include "base/file_ops.h"
#include "base/app_state.h"
#include "base/log.h"
#include "base/memory.h"
#include "ogl/ui_palette.h"
#include "platform/plat.h"

namespace {
// What the read callback and the error functions need.
struct png_io {
    // Null while writing; only the read callback uses it, and that is installed for reads alone.
    TEX_file_reader* reader;
    const char* file_name;
};

// libpng requires that an error handler never returns, so this one ends in a jump to the setjmp of
// the read or write in progress. Code after a png_error call is therefore not reached.
void png_error_fn(png_structp png, png_const_charp message)
{
    auto* io = static_cast<png_io*>(png_get_error_ptr(png));
    alert_box(0, "PNG error!", message, io ? io->file_name : "", "", 1, "TEX_png", __LINE__);
    png_longjmp(png, 1);
}

// Unlike an error, a warning returns to libpng and the work goes on.
void png_warning_fn(png_structp png, png_const_charp message)
{
    auto* io = static_cast<png_io*>(png_get_error_ptr(png));
    log_stream << "PNG warning! " << message << ", " << (io ? io->file_name : "") << "\n";
}

png_voidp png_malloc_fn(png_structp, png_alloc_size_t bytes) { return malloc_flagged(bytes); }
void png_free_fn(png_structp, png_voidp p) { std::free(p); }

void png_read_fn(png_structp png, png_bytep out, png_size_t bytes)
{
    auto* io = static_cast<png_io*>(png_get_io_ptr(png));
    TEX_file_reader* r = io->reader;
    // Compares with the bytes left rather than advancing first, so a truncated file raises an
    // error before anything is copied and the cursor stays inside the data.
    if (bytes > static_cast<size_t>(r->end - r->cursor)) png_error(png, "PNG Read Error, overran end of buffer!");
    std::memcpy(out, r->cursor, bytes);
    r->cursor += bytes;
}

bool contains(const char* text, const char* word) { return std::strstr(text, word) != nullptr; }

bool equal_no_case(const char* a, const char* b)
{
    // The casts matter: tolower is undefined for negative char values, which bytes above 127 can
    // be.
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b))) return false;
    // Equal only when both strings ended together, so "comment" does not match "comments".
    return *a == *b;
}

}  // namespace

namespace {
// Everything of a read after the error return point; a libpng error
// jumps out of it.  Buffers it allocates are noted in owned for cleanup.
struct png_buffers {
    // Set only when the decoder allocated the pixels itself. A buffer supplied by the caller is
    // never noted here, so cleanup cannot free it.
    unsigned char* pixels = nullptr;
    png_bytep* rows = nullptr;
};

// Returns 1 with the rows decoded, 0 on a refusal. A libpng error leaves by longjmp, which runs no
// destructors, so keep objects that need one out of this frame while libpng is being called.
int png_decode(png_structp png, png_infop info, png_io& io, const std::string& path, TEX_file_reader& reader,
               unsigned char** pixels, int format, int row_width, int pow2, int mode, int gamma_on,
               TEX_image_info* rec, int* normal_kind, size_t buffer_bytes, png_buffers* owned)
{
    png_set_read_fn(png, &io, png_read_fn);
    // The caller has already checked these eight signature bytes; libpng must be told they are
    // consumed or it would look for them again.
    reader.cursor += 8;
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bit_depth = 0, colour_type = 0;
    png_get_IHDR(png, info, &width, &height, &bit_depth, &colour_type, nullptr, nullptr, nullptr);
    // Rejected before the sizes are narrowed to int or multiplied into a buffer size.
    if (width < 1 || height < 1 || width > TEX_max_image_side || height > TEX_max_image_side) {
        alert_box(0, "Too large a texture!", "I can't load this!", "", path.c_str(), 1, "TEX_png", __LINE__);
        return 0;
    }
    rec->format = format;
    rec->width = static_cast<int32_t>(width);
    rec->height = static_cast<int32_t>(height);
    rec->chain = 0;

    bool has_trns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // These requests, up to the gamma one, only register conversions, and must all come before
    // png_read_update_info. Together they bring palette, low-depth grey, tRNS and 16-bit files to
    // plain 8-bit channels.
    if (colour_type == PNG_COLOR_TYPE_PALETTE && bit_depth <= 8) png_set_expand(png);
    if (colour_type == PNG_COLOR_TYPE_GRAY && bit_depth < 8) png_set_expand(png);
    if (has_trns) png_set_expand(png);
    if (bit_depth == 16) png_set_strip_16(png);
    if (bit_depth < 8) png_set_packing(png);
    // A palette file's colour type includes the colour bit, so it does not count as grey; its
    // transparency shows up only through tRNS.
    bool has_alpha = (colour_type & PNG_COLOR_MASK_ALPHA) || has_trns;
    bool grey = !(colour_type & PNG_COLOR_MASK_COLOR);

    // Mode 1 only switches between RGB and RGBA to follow the file's alpha. Mode 2 ignores the
    // asked format: a grey file without alpha becomes GL_ALPHA, a grey one with alpha GL_RGBA.
    // With any other mode the asked format stands.
    if (mode == 1) {
        if (has_alpha && format == GL_RGB) format = GL_RGBA;
        if (!has_alpha && format == GL_RGBA) format = GL_RGB;
    } else if (mode == 2) {
        format = has_alpha ? GL_RGBA : grey ? GL_ALPHA : GL_RGB;
    }
    rec->format = format;

    // A missing alpha is filled with 255, fully opaque.
    if (format == GL_RGBA && !has_alpha) png_set_filler(png, 255, PNG_FILLER_AFTER);
    else if (format != GL_RGBA && has_alpha) png_set_strip_alpha(png);
    if (format != GL_ALPHA && grey) png_set_gray_to_rgb(png);
    // The single GL_ALPHA channel thus carries the picture's brightness, not its alpha, which was
    // stripped above. The 1 asks libpng to convert without complaint, and the negative weights
    // select its defaults.
    if (format == GL_ALPHA && !grey) png_set_rgb_to_gray_fixed(png, 1, -1, -1);
    if (format != GL_ALPHA && gamma_on) {
        double file_gamma = 0;
        // A file that states no gamma is taken as 1/1.8.
        if (!png_get_gAMA(png, info, &file_gamma)) file_gamma = 0.5555555555555556;
        png_set_gamma(png, ui_palette.gamma, file_gamma);
    }

    // The kind starts at 2 and the first non-empty "comment" text may change it to 3 or 4; later
    // comments are not looked at. A single-channel result is 1 whatever the text says. Only text
    // chunks stored ahead of the image data have been read by now.
    if (normal_kind) {
        *normal_kind = 2;
        png_textp texts = nullptr;
        int count = png_get_text(png, info, &texts, nullptr);
        for (int i = 0; i < count; ++i) {
            if (!texts[i].text || !texts[i].text[0]) continue;
            if (!equal_no_case(texts[i].key, "comment")) continue;
            if (contains(texts[i].text, "NORMAL_SEPARATE_ALPHA")) *normal_kind = 3;
            else if (contains(texts[i].text, "NORMAL_HIGH_PRECISION")) *normal_kind = 4;
            break;
        }
        if (format == GL_ALPHA) *normal_kind = 1;
    }

    int bpp;
    switch (format) {
    case GL_ALPHA: bpp = 1; break;
    // GL_RG is decoded as three-byte RGB and packed to two bytes after the read.
    case GL_RGB: case GL_RG: bpp = 3; break;
    case GL_RGBA: bpp = 4; break;
    default:
        alert_box(0, "Illegal bits per pixel", "", "", "", 3, "TEX_png", __LINE__);
        bpp = 3;
    }
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(bpp) * width) {
        // The decoded rows would not match the buffer's rows.
        log_stream << "WARNING: the PNG file " << path << " cannot be read in the asked format.\n";
        return 0;
    }

    // Padding is in bytes: an RGB picture 100 wide with a row_width of 128 gets 3 * 28 = 84, a
    // stride of 384. When pow2 is set it overrides row_width.
    int padding = 0;
    if (row_width > 0 && row_width > static_cast<int>(width)) padding = bpp * (row_width - static_cast<int>(width));
    if (pow2) padding = bpp * (TEX_next_pow2(static_cast<int>(width)) - static_cast<int>(width));
    rec->row_padding = padding;
    int out_rows = pow2 ? TEX_next_pow2(static_cast<int>(height)) : static_cast<int>(height);
    size_t stride = static_cast<size_t>(bpp) * width + padding;
    size_t needed = stride * out_rows;

    // With a null *pixels the buffer is allocated here and belongs to the caller on success.
    // Otherwise the caller's buffer is used and buffer_bytes must cover the padded size.
    unsigned char* buffer = *pixels;
    if (!buffer) {
        buffer = static_cast<unsigned char*>(malloc_flagged(needed));
        if (!buffer) return 0;
        owned->pixels = buffer;
        *pixels = buffer;
    } else if (needed > buffer_bytes) {
        log_stream << "WARNING: the PNG file " << path << " does not fit the buffer it is read into.\n";
        return 0;
    }
    // Every byte of a large picture is about to be written: its pages come
    // in at once rather than one fault at a time.
    if (needed >= 64 * 1024) plat::prefault(buffer, needed);
    // libpng writes only the picture itself, so the padding and extra rows need clearing.
    if (pow2 && (padding || out_rows != static_cast<int>(height))) std::memset(buffer, 0, needed);

    // Noted in owned before the read starts, so that an error in the middle of it frees the table.
    owned->rows = static_cast<png_bytep*>(malloc_flagged(sizeof(png_bytep) * height));
    png_bytep* row_table = owned->rows;
    if (!row_table) {
        if (owned->pixels) {
            std::free(owned->pixels);
            owned->pixels = nullptr;
            *pixels = nullptr;
        }
        return 0;
    }
    // Flips the picture, as OpenGL expects the bottom row first: with height 4, the file's row 0
    // lands at 3 * stride. Extra pow2 rows follow after the picture.
    for (png_uint_32 i = 0; i < height; ++i) row_table[i] = buffer + (height - 1 - i) * stride;
    png_read_image(png, row_table);

    // Drops the blue byte in place. Going forward is safe for the data because the write position
    // 2i never overtakes the read position 3i: pixel 1 moves from bytes 3 and 4 to 2 and 3.
    if (format == GL_RG) {
        size_t n = static_cast<size_t>(width) * height;
        for (size_t i = 0; i < n; ++i) {
            buffer[i * 2] = buffer[i * 3];
            buffer[i * 2 + 1] = buffer[i * 3 + 1];
        }
    }
    std::free(row_table);
    owned->rows = nullptr;
    return 1;
}

}  // namespace

// Expects the reader's cursor on the PNG signature and returns 1 or 0. After a failure a buffer
// allocated here is gone and *pixels is null again, while a caller's own buffer stays theirs but
// may be partly overwritten.
int TEX_png_read(const std::string& path, TEX_file_reader& reader, unsigned char** pixels, int format,
                 int row_width, int pow2, int mode, int gamma_on, TEX_image_info* rec, int* normal_kind,
                 size_t buffer_bytes)
{
    png_io io{&reader, reader.name.c_str()};
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &io, png_error_fn, png_warning_fn, nullptr,
                                               png_malloc_fn, png_free_fn);
    if (!png) {
        alert_box(0, "PING-FILE ERROR!", "!png_ptr", path.c_str(), "", 3, "TEX_png", __LINE__);
        return 0;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        alert_box(0, "PING-FILE ERROR!", "!info_ptr", path.c_str(), "", 3, "TEX_png", __LINE__);
        return 0;
    }
    if (!reader.start || reader.size() - (reader.cursor - reader.start) < 8) {
        png_destroy_read_struct(&png, &info, nullptr);
        return 0;
    }
    if (png_sig_cmp(reinterpret_cast<png_const_bytep>(reader.cursor), 0, 8) != 0) {
        // Not a PNG after all: this load fails, the program goes on.
        png_destroy_read_struct(&png, &info, nullptr);
        log_stream << "WARNING: the file " << path << " is not a PNG file.\n";
        return 0;
    }

    // The decoding runs in its own function so that nothing of this frame
    // changes between setjmp and a libpng error's longjmp.
    png_buffers owned;
    // Returns 0 on the direct call and goes on to decode; a libpng error comes back here with a
    // non-zero value.
    if (setjmp(png_jmpbuf(png))) {
        if (owned.pixels) {
            std::free(owned.pixels);
            *pixels = nullptr;
        }
        if (owned.rows) std::free(owned.rows);
        png_destroy_read_struct(&png, &info, nullptr);
        // A damaged file fails this one load (libpng's error was shown).
        log_stream << "WARNING: the PNG file " << path << " could not be read.\n";
        return 0;
    }
    int result = png_decode(png, info, io, path, reader, pixels, format, row_width, pow2, mode, gamma_on, rec,
                            normal_kind, buffer_bytes, &owned);
    png_destroy_read_struct(&png, &info, nullptr);
    return result;
}

// Takes rows bottom-up, as the reader delivers them, and returns 1 once the new picture is in
// place. On failure the temporary file is removed and an existing picture is left as it was.
int TEX_png_write(const std::string& path, const TEX_image_info& rec, const unsigned char* pixels)
{
    int bpp = TEX_reader_bytes_per_pixel(rec.format);
    if (!bpp) {
        alert_box(0, "Illegal pixel format for png-write.", path.c_str(), "", "", 3, "TEX_png", __LINE__);
        bpp = 1;
    }
    const std::string full = path_to_write(path);
    // A folder, a pipe or a device under the name is never written over,
    // nor a picture the user flagged read-only; the picture written keeps
    // the permission bits of the one it replaces.
    int mode = -1;
    // The reason for the refusal is passed on through errno.
    if (const int refused = replacing_write_refusal(full, &mode)) {
        errno = refused;
        return 0;
    }
    // A fresh temporary name, created exclusively: an entry planted beside
    // the picture is never written through.
    std::string temp;
    FILE* volatile file = temp_file_maker(full, &temp);
    if (!file) return 0;

    png_io io{nullptr, path.c_str()};
    png_structp png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &io, png_error_fn, png_warning_fn, nullptr,
                                                png_malloc_fn, png_free_fn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Volatile because it is assigned after setjmp; otherwise its value would be indeterminate in
    // the cleanup after a longjmp.
    png_bytep* volatile row_table = nullptr;
    // The short circuit keeps setjmp from touching a null png, and lets failed creation and later
    // libpng errors share one cleanup.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (row_table) std::free(row_table);
        std::fclose(file);
        plat::remove_file(temp);
        return 0;
    }
    png_init_io(png, file);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_set_compression_mem_level(png, 8);
    png_set_compression_strategy(png, 0);  // Z_DEFAULT_STRATEGY
    png_set_compression_window_bits(png, 15);
    png_set_compression_method(png, 8);
    png_set_compression_buffer_size(png, 8192);
    // The inverse of what the reader applies: a palette gamma of 2.0 stores 0.5, and their product
    // of 1 leaves the values unchanged when read back under the same setting.
    png_set_gAMA(png, info, 1.0 / ui_palette.gamma);
    int colour_type = bpp == 4 ? PNG_COLOR_TYPE_RGBA : bpp == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY;
    png_set_IHDR(png, info, rec.width, rec.height, 8, colour_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    row_table = static_cast<png_bytep*>(malloc_flagged(sizeof(png_bytep) * (rec.height > 0 ? rec.height : 1)));
    // Jumps to the cleanup above, so the null table is never used.
    if (!row_table) png_error(png, "out of memory");
    size_t stride = static_cast<size_t>(rec.width) * bpp + rec.row_padding;
    // Undoes the bottom-up order, since PNG stores the top row first. The const_cast is only for
    // libpng's signature; writing does not modify the rows.
    for (int i = 0; i < rec.height; ++i)
        row_table[i] = const_cast<png_bytep>(pixels + (rec.height - 1 - i) * stride);
    png_write_info(png, info);
    png_write_image(png, row_table);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::free(row_table);
    row_table = nullptr;
    // The picture reaches the disk before it replaces the old one, and the
    // folder after, so that a power loss leaves one or the other whole.
    bool ok = std::fflush(file) == 0 && !std::ferror(file) && plat::sync_file(file);
    // fclose stands first so that the file is closed even when an earlier step failed; its own
    // failure counts too, as it may report a late write error.
    ok = std::fclose(file) == 0 && ok;
    if (ok && mode >= 0) ok = plat::set_file_mode(temp, mode);
    if (!ok || !plat::rename_file(temp, full)) {
        plat::remove_file(temp);
        return 0;
    }
    sync_folder_of(full);
    // What writes of this picture cut off earlier left: a PNG's signature first.
    remove_leftovers_of(full, std::string("\x89PNG\r\n\x1a\n", 8));
    path_lookups_changed();
    return 1;
}

// Any channel count other than 4 is treated as RGB, so pixels must then hold three bytes each,
// with the bottom row first.
int TEX_png_save(const std::string& path, int width, int height, int channels, const unsigned char* pixels)
{
    TEX_image_info rec;
    rec.format = channels == 4 ? GL_RGBA : GL_RGB;
    rec.width = width;
    rec.height = height;
    return TEX_png_write(path, rec, pixels);
}
