/*
 * Keeps one texture from its source, a file or a pixel buffer, through its upload to OpenGL and
 * its deletion. The constructors only record what to load; tex_load picks and decodes the file,
 * scales it, chooses the formats and uploads the levels, and load_failed leaves a state that draws
 * as the grey texture. Binding goes through the cached graph state, so deleting a name must also
 * clear that cache. References decide the lifetime: the last TEX_obj_release removes the object
 * from the texture manager and deletes it.
 */
#include "ogl/TEX_obj.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

#include "base/alert.h"
#include "base/file_ops.h"
#include "base/hl_string.h"
#include "base/log.h"
#include "base/memory.h"
#include "ogl/ui_palette.h"
#include "ogl/TEX_bmp.h"
#include "ogl/TEX_png.h"
#include "ogl/TEX_utils.h"
#include "ogl/OGL_extensions.h"
#include "ogl/REN_graphstate.h"
#include "ogl/tman.h"
#include "platform/plat.h"
#include "platform/plat_numbers.h"

namespace {
// Every texture load in this program runs on the main thread: no code
// hands texture tasks to worker threads.
bool on_main_thread() { return true; }

std::string value_text(const char* format, double v)
{
    char buffer[500];
    plat::snprintf_c(buffer, sizeof buffer, format, v);
    return buffer;
}

// The scratch image is shared and not owned by a texture, so its pixels must never be freed here.
bool is_scratch(const unsigned char* p) { return p && p == scratch_image.pixels; }

// Taking away 1 flips the lowest set bit and those below it, so only a single set bit leaves 0: 64
// & 63 is 0, but 96 & 95 is 64.
bool is_pow2(int n) { return n > 0 && (n & (n - 1)) == 0; }

bool is_s3tc(int format)
{
    return format == GL_COMPRESSED_RGB_S3TC_DXT1_EXT || format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ||
           format == GL_COMPRESSED_RGBA_S3TC_DXT3_EXT || format == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
}

// Client format and PNG mode of each colour enum.
struct colour_choice {
    int format;
    int png_mode;
};
// The value is the colour part of the load flags. The client format tells how the decoded bytes
// are laid out, and png_mode goes only to the PNG reader; an unknown value is treated as plain
// RGB.
colour_choice colour_enum(int e)
{
    switch (e) {
    case 1: return {GL_RGB, 0};
    case 2: return {GL_RGBA, 0};
    case 3: return {GL_ALPHA, 0};
    case 4: return {GL_RGB, 2};
    case 5: return {GL_RGB, 1};
    case 6: return {GL_RGBA, 1};
    case 7: return {GL_DEPTH_COMPONENT, 0};
    case 8: return {GL_BGRA, 0};
    case 9: return {GL_RED, 0};
    case 10: return {GL_RG, 0};
    default: return {GL_RGB, 0};
    }
}

std::mutex g_delete_lock;
std::deque<unsigned>* g_delete_queue = nullptr;

void delete_gl_name(unsigned name)
{
    if (on_main_thread()) {
        glDeleteTextures(1, &name);
        // OpenGL may hand out the deleted name again. A cache that still showed it as bound would
        // then skip the bind of the new texture.
        REN_reset_texture_cache();
    } else {
        TEX_delete_queue_post(name);
    }
}
}  // namespace

// ------------------------------------------------------------------ construction

TEX_obj* TEX_obj::TEX_obj_ctor_file(int manual_ref, unsigned gl_name, const std::string& path, int load_flags,
                                    int missing_policy)
{
    // Nothing is read here; the file is opened by tex_load. Until then the pixel format is
    // GL_RGBA, so the object reports that it has alpha.
    auto* t = new TEX_obj;
    t->path = path;
    t->source_kind = 1;
    t->manual_ref = manual_ref;
    t->gl_name = gl_name;
    t->pixel_format = GL_RGBA;
    t->load_flags = load_flags;
    t->missing_policy = missing_policy;
    t->target = (load_flags & tex_flag_3d) ? GL_TEXTURE_3D : GL_TEXTURE_2D;
    return t;
}

TEX_obj* TEX_obj::TEX_obj_ctor_buffer(int manual_ref, unsigned gl_name, int load_flags, unsigned char* pixels,
                                      int width, int height, const std::string& tag)
{
    auto* t = new TEX_obj;
    t->path = tag;
    t->source_kind = 0;
    t->manual_ref = manual_ref;
    t->gl_name = gl_name;
    t->pixel_format = GL_RGBA;
    t->load_flags = load_flags;
    t->missing_policy = 4;
    t->target = (load_flags & tex_flag_3d) ? GL_TEXTURE_3D : GL_TEXTURE_2D;
    // Comes last because refill_buffer looks at load_flags and, in its alert, at the path.
    t->refill_buffer(pixels, width, height);
    return t;
}

void TEX_obj::refill_file(const std::string& new_path, int policy)
{
    path = new_path;
    missing_policy = policy;
}

// Takes over the buffer, which is later released with std::free and so must come from malloc,
// unless it is the scratch image. Passing the buffer already held is allowed and only updates the
// sizes. The GL texture keeps its old picture until the next tex_load.
void TEX_obj::refill_buffer(unsigned char* new_pixels, int width, int height)
{
    if (pixel_buffer && pixel_buffer != new_pixels && !is_scratch(pixel_buffer)) std::free(pixel_buffer);
    pixel_buffer = new_pixels;
    image_width = width;
    image_height = height;
    missing_policy = 4;
    if (load_flags == 0 && (!is_pow2(width) || !is_pow2(height)))
        alert_box(0, "Error: texture buffer has non-power-of-2 dims", path.c_str(), "", "", 2, "TEX_obj", __LINE__);
}

TEX_obj::~TEX_obj()
{
    unsigned name = gl_name.load();
    // Name 0 means that none was ever created, and 3 is the shared grey texture that stands in for
    // others, which must outlive this object.
    if (name != 0 && name != 3) delete_gl_name(name);
    if (pixel_buffer && !is_scratch(pixel_buffer)) std::free(pixel_buffer);
}

// The body of a load task: loads, clears the loading mark and gives back one reference, which
// whoever starts the task must have taken. The plain decrement does not delete the object even if
// the count reaches 0.
int TEX_obj::run(int)
{
    tex_load();
    int one = 1;
    loading.compare_exchange_strong(one, 0);
    --ref_count;
    return 0;
}

// ------------------------------------------------------------------ references

int TEX_obj::TEX_obj_add_ref()
{
    int n = ++ref_count;
    if (n < 1) alert_box(0, "Ref count never went positive", path.c_str(), "", "", 3, "TEX_obj", __LINE__);
    return n;
}

void TEX_obj::TEX_obj_release()
{
    // The value before the decrement decides, so just one caller sees the 1 and deletes. The
    // manager has to forget the pointer first, or it could hand out a deleted texture. The caller
    // must not touch the object afterwards.
    int old = ref_count--;
    if (old == 1) {
        tman_forget(this);
        delete this;
    }
}

void TEX_obj::TEX_obj_unref()
{
    // Unlike TEX_obj_release, this leaves an object with a count of 0 alive; only a count below 0
    // is reported.
    int n = --ref_count;
    if (n < 0) alert_box(0, "Ref count went negative", path.c_str(), "", "", 3, "TEX_obj", __LINE__);
}

void TEX_obj::TEX_obj_bind(int unit, int env_mode) const
{
    // A failed load is marked as loaded but has vram_bytes 0, so both conditions are needed to
    // fall back to the grey texture 3.
    unsigned name = (loaded.load() == 1 && vram_bytes > 0) ? gl_name.load() : 3u;
    REN_bind_texture(name, unit, env_mode, target);
}

// Goes by the client format of the last load, not by the pixels: an RGBA picture that is opaque
// throughout still counts as having alpha. Formats not listed, the integer ones among them, count
// as having none.
bool TEX_obj::TEX_obj_has_alpha() const
{
    switch (pixel_format) {
    case GL_ALPHA: case GL_RGBA: case GL_BGRA: case GL_COMPRESSED_RGBA_S3TC_DXT1_EXT:
    case GL_COMPRESSED_RGBA_S3TC_DXT3_EXT: case GL_COMPRESSED_RGBA_S3TC_DXT5_EXT:
        return true;
    default:
        return false;
    }
}

void TEX_obj_add_ref(TEX_obj* texture)
{
    if (texture) texture->TEX_obj_add_ref();
}

void TEX_obj_release(TEX_obj* texture)
{
    if (texture) texture->TEX_obj_release();
}

float TEX_aspect(const TEX_obj* a, const TEX_obj* b)
{
    if (!a) return 1.0f;
    // The height-to-width ratio of a divided by that of b. With a 256 wide and 128 high and b
    // square, the result is 0.5. b may be null only when a is null, and both need sizes other than
    // 0.
    return (static_cast<float>(a->gl_height) / a->gl_width) * (static_cast<float>(b->gl_width) / b->gl_height);
}

// ------------------------------------------------------------------ deletion queue

void TEX_delete_queue_create()
{
    std::lock_guard<std::mutex> l(g_delete_lock);
    if (!g_delete_queue) g_delete_queue = new std::deque<unsigned>;
}

void TEX_delete_queue_post(unsigned gl_name)
{
    std::lock_guard<std::mutex> l(g_delete_lock);
    // Creates the queue on demand, so posting works even before TEX_delete_queue_create was
    // called.
    if (!g_delete_queue) g_delete_queue = new std::deque<unsigned>;
    g_delete_queue->push_back(gl_name);
}

// Deletes the queued names on the calling thread, which therefore needs the GL context. The lock
// is held only while a name is taken out, so a thread that posts does not wait for the driver.
void TEX_drain_delete_queue()
{
    for (;;) {
        unsigned name;
        {
            std::lock_guard<std::mutex> l(g_delete_lock);
            if (!g_delete_queue || g_delete_queue->empty()) return;
            name = g_delete_queue->front();
            g_delete_queue->pop_front();
        }
        glDeleteTextures(1, &name);
    }
}

// ------------------------------------------------------------------ sizes

float TEX_obj::tex_gl_size(float factor, int w, int h)
{
    // Starts from the general resolution factor, which the flags adjust in this order: doubled up
    // to at most 1, halved, or set to 1, which overrides the other two. The factor argument can
    // only lower the result.
    float d = tex_res_factor();
    if (load_flags & tex_flag_res_double) d = d * 2 > 1 ? 1 : d * 2;
    if (load_flags & tex_flag_res_half) d = d / 2;
    if (load_flags & tex_flag_full_res) d = 1;
    if (factor < d) d = factor;
    // Raises the scale so that a side does not shrink below one texel: a side of 2 allows no scale
    // under 0.5.
    if (w > 0 && 1.0f / w > d) d = 1.0f / w;
    if (h > 0 && 1.0f / h > d) d = 1.0f / h;
    // Halves until both sides fit the hardware: 2048 texels at scale 1 with a limit of 1024 end at
    // 0.5. Halving keeps the inverse of a power-of-two scale a power of two, which the stepping
    // through DDS levels relies on.
    int max_size = OGL_caps.max_tex_size;
    while (w * d > max_size || h * d > max_size) d /= 2;
    image_width = static_cast<int>(w * d);
    image_height = static_cast<int>(h * d);
    for (int v : {w, h, image_width, image_height}) {
        if (v < 1 || v > TEX_max_image_side)
            alert_box(0, "Trying to create a texture either less than 1 or greater than 2048!", path.c_str(),
                      "value:", value_text("%1.0f", v).c_str(), 3, "TEX_obj", __LINE__);
    }
    return d;
}

// ------------------------------------------------------------------ loading

namespace {
unsigned TEX_next_upload_stamp()
{
    // Stamps start at 1, which leaves 0 for a texture that was never uploaded. The counter is
    // shared by all textures, so two uploads do not get the same stamp.
    static std::atomic<unsigned> last{0};
    return last.fetch_add(1) + 1;
}
}  // namespace

// Ends a load that cannot be completed and returns 0 for tex_load to pass on. The sizes become 2 x
// 2 so that ratios such as TEX_aspect never divide by zero, and vram_bytes 0 makes TEX_obj_bind
// use the grey texture. Policies 1 to 3 set the manager's flag and write a log line; policy 4 logs
// and also shows an alert.
int TEX_obj::load_failed(unsigned char* decoded, bool free_decoded)
{
    image_width = image_height = 2;
    gl_width = gl_height = 2;
    vram_bytes = 0;
    pixel_format = GL_RGB;
    upload_stamp = TEX_next_upload_stamp();
    int zero = 0;
    loaded.compare_exchange_strong(zero, 1);
    if (missing_policy >= 1 && missing_policy <= 3) tman_set_missing_flag(missing_policy);
    if (missing_policy >= 1 && missing_policy <= 4)
        log_stream << "WARNING: we are missing the texture: " << path << ".\n";
    // Frees what a reader may have allocated before it failed, but only when the caller says that
    // it owns the pixels.
    if (decoded && free_decoded) std::free(decoded);
    if (missing_policy == 4)
        alert_box(0, "Trying to load a texture that you do not have!", "This smacks of a mis-installed copy of Aviona!",
                  "Please get a fresh download of Aviona from the Corvel web site.  The missing file is:",
                  path.c_str(), 2, "TEX_obj", __LINE__);
    return 0;
}

int TEX_obj::tex_load()
{
    if (load_flags < 0 || load_flags > tex_flag_valid_mask)
        alert_box(0, "Trying to bind an invalid filter type!", path.c_str(), "value:",
                  value_text("%1.0f", static_cast<double>(static_cast<unsigned>(load_flags))).c_str(), 3, "TEX_obj",
                  __LINE__);
    int colour = load_flags & tex_flag_colour_mask;
    if (colour == 0)
        alert_box(0, "BAD color enum for tman - see tman.h for valid colors!  We cannot pass 0.", "", "", "", 3,
                  "TEX_obj", __LINE__);
    colour_choice choice = colour_enum(colour);

    unsigned char* pixels = nullptr;  // what is uploaded
    bool own_pixels = false;          // freed after the upload
    TEX_image_info rec;
    rec.format = choice.format;
    bool from_file = false;

    // Once the memory reserve has been drawn on, loads are given up at once, except under policy
    // 4, where a missing texture is an error to be shown.
    if (reserve_was_used() && missing_policy != 4) return load_failed(nullptr, false);

    if (source_kind == 0) {
        int max_size = OGL_caps.max_tex_size;
        // Collected over both sides, so that a bad width and a bad height are each reported before
        // the load fails.
        bool bad = false;
        for (int v : {image_width, image_height}) {
            if (v < 1 || v > max_size) {
                alert_box(0, "Trying to create a texture either less than 1 or greater than the hw size!",
                          path.c_str(), "value:", value_text("%1.0f", v).c_str(), 3, "TEX_obj", __LINE__);
                bad = true;
            }
        }
        if (bad) return load_failed(nullptr, false);
        pixels = pixel_buffer;
        // The buffer passes from the object to this call, and clearing the member keeps the
        // destructor from freeing it a second time. Another load without refill_buffer then has no
        // pixels to upload. The scratch image stays where it is and is not freed.
        if (!is_scratch(pixel_buffer)) {
            pixel_buffer = nullptr;
            own_pixels = pixels != nullptr;
        }
        rec.width = image_width;
        rec.height = image_height;
    } else if (source_kind == 1) {
        from_file = true;
        // 1. The file: a "RESOURCE:" name as it is, else the extensions in turn.
        std::string chosen = path;
        // A longer path would not fit the fixed array below, so it is used as given, with no other
        // extensions tried.
        if (path.compare(0, 9, "RESOURCE:") != 0 && path.size() < hl_max_string) {
            char base[hl_max_string];
            std::memcpy(base, path.c_str(), path.size() + 1);
            strip_extension(base);
            // DDS comes first only if the driver can take compressed textures, the user's option
            // allows them and the flags do not ask for PNG first. DDS stays in the list otherwise,
            // in second place.
            bool prefer_dds = OGL_caps.tex_comp_avail && render_options.comp_texes &&
                              !(load_flags & tex_flag_png_first);
            const char* order_dds[] = {".dds", ".png", ".bmp"};
            const char* order_png[] = {".png", ".dds", ".bmp"};
            const char** order = prefer_dds ? order_dds : order_png;
            // The first name that exists wins. If none does, chosen is still the path as given,
            // and the reader below decides.
            for (int i = 0; i < 3; ++i) {
                std::string candidate = std::string(base) + order[i];
                if (file_exists(candidate)) {
                    chosen = candidate;
                    break;
                }
            }
        }
        // 2. The whole file in memory.
        TEX_file_reader reader(chosen);
        // Eight bytes are the least that the PNG signature test below may read. The format is told
        // from these first bytes, not from the extension.
        if (!reader.start || reader.size() < 8) return load_failed(nullptr, false);
        normal_kind = 2;
        static const unsigned char png_signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        const char* dds_data = nullptr;
        float dds_gamma = 2.2f;
        bool is_dds = false;
        if (std::memcmp(reader.start, "DDS ", 4) == 0) {
            // A DDS file without its chain of smaller levels is refused, because scaling works by
            // skipping levels and the upload walks the chain.
            if (!TEX_dds_header(chosen, reader, &dds_data, &rec, &dds_gamma) || !rec.chain)
                return load_failed(nullptr, false);
            is_dds = true;
        } else if (reader.start[0] == 'B' && reader.start[1] == 'M') {
            // Asks for both sides padded to powers of two. On failure the buffer may already be
            // allocated, so it is handed to load_failed to be freed.
            if (!TEX_bmp_read(chosen, reader, &pixels, choice.format, 0, 1, &rec)) return load_failed(pixels, true);
            own_pixels = true;
        } else if (std::memcmp(reader.start, png_signature, 8) == 0) {
            if (!TEX_png_read(chosen, reader, &pixels, choice.format, 0, 1, choice.png_mode,
                              !(load_flags & tex_flag_no_gamma), &rec, &normal_kind))
                return load_failed(pixels, true);
            own_pixels = true;
        } else {
            return load_failed(nullptr, false);
        }

        // 4. Size limit: the load fails here rather than at the size check below.
        if (rec.width > TEX_max_image_side || rec.height > TEX_max_image_side) {
            alert_box(0, "Too large a texture!", "I can't load this!", "", path.c_str(), 1, "TEX_obj", __LINE__);
            return load_failed(pixels, own_pixels);
        }
        // 5. Scale.
        float s = tex_gl_size(1.0f, rec.width, rec.height);
        // The reduction factor: a scale of 0.25 gives 4, one texel for each 4 x 4 block.
        float k = 1.0f / s;

        if (is_dds) {
            // A DDS file that is not a power of two in size is the file's
            // fault, not the program's: this load fails.
            if (!is_pow2(rec.width) || !is_pow2(rec.height)) {
                alert_box(0, "Error: the texture", path.c_str(), "is DDS but its size is not power of 2.", "", 1,
                          "TEX_obj", __LINE__);
                return load_failed(nullptr, false);
            }
            // The levels skipped are counted, not stepped over, so that a
            // short file never moves the data pointer past its end.
            size_t skipped = 0;
            // Each round drops the largest remaining level. A 256 x 256 file with k = 4 skips the
            // levels of 256 and 128, and the upload starts with the one of 64. Clearing chain in
            // the copy makes the size that of one level alone.
            while (k > 1) {
                TEX_image_info level = rec;
                level.chain = 0;
                skipped += static_cast<size_t>(TEX_level_bytes(level));
                if (rec.width > 1) rec.width /= 2;
                if (rec.height > 1) rec.height /= 2;
                k /= 2;
            }
            int bytes = TEX_level_bytes(rec);
            const size_t available = static_cast<size_t>(reader.end - dds_data);
            // The order matters: only after skipped is known to fit can it be subtracted without
            // wrapping round.
            if (bytes <= 0 || skipped > available || static_cast<size_t>(bytes) > available - skipped) {
                log_stream << "WARNING: the DDS file " << chosen << " is shorter than its header says.\n";
                return load_failed(nullptr, false);
            }
            dds_data += skipped;
            // Copied because the reader goes out of scope before the upload, and because the
            // conversion below writes into the pixels.
            pixels = static_cast<unsigned char*>(malloc_flagged(bytes));
            if (!pixels) return load_failed(nullptr, false);
            own_pixels = true;
            std::memcpy(pixels, dds_data, bytes);
            // Stays null, for no correction, if the file's gamma already equals the one in use or
            // the flags forbid correction.
            const unsigned char* table = nullptr;
            if (!(load_flags & tex_flag_no_gamma)) {
                if (dds_gamma == 1.8f && ui_palette.gamma != 1.8f) table = ui_palette.gamma_table_18;
                if (dds_gamma == 2.2f && ui_palette.gamma != 2.2f) table = ui_palette.gamma_table_22;
            }
            // Both DXT1 formats share one block layout, but only the RGBA one shows transparent
            // texels, so a true result switches the upload to it.
            if (TEX_convert_mips(rec, pixels, table) && rec.format == GL_COMPRESSED_RGB_S3TC_DXT1_EXT)
                rec.format = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
            rec.width = image_width;
            rec.height = image_height;
        } else {
            if ((!is_pow2(rec.width) || !is_pow2(rec.height)) && !(load_flags & tex_flag_no_pot_warning))
                log_stream << "WARNING: texture " << path
                           << " has a size that is not a power of 2; it may not render correctly.\n";
            // The readers have already padded the pixels to these sizes: a picture of 100 x 60
            // lies in a buffer of 128 x 64. With the padding counted as part of the width,
            // row_padding must be 0.
            rec.width = TEX_next_pow2(rec.width);
            rec.height = TEX_next_pow2(rec.height);
            rec.row_padding = 0;
            if (k != 1.0f) {
                // Neither factor may be larger than its side, or the reduced side would come out
                // as 0.
                int fx = static_cast<int>(k) < rec.width ? static_cast<int>(k) : rec.width;
                int fy = static_cast<int>(k) < rec.height ? static_cast<int>(k) : rec.height;
                TEX_downsample(rec, pixels, fx, fy);
            }
        }
    } else {
        return load_failed(nullptr, false);
    }

    // 6. Preparation.
    if (from_file && rec.format == GL_RGBA && !rec.chain && pixels) TEX_bleed_alpha(rec, pixels);
    if ((load_flags & tex_flag_slope_map) && pixels) TEX_normal_from_height(pixels, rec, 1.0f);

    // 7. Upload.
    int client = rec.format;
    // client describes the bytes in memory, internal what the driver stores. BGR orders exist only
    // for memory, so they are mapped to the RGB formats for storage.
    int internal = client;
    if (internal == GL_BGRA) internal = GL_RGBA;
    else if (internal == GL_BGR) internal = GL_RGB;
    else if (internal == GL_DEPTH_COMPONENT) internal = GL_DEPTH_COMPONENT24;
    // The adjustments below run in sequence, each testing what the one before left. A float
    // texture has become GL_RGB16F here, so the sRGB, integer and 8-bit steps no longer match it.
    if (load_flags & tex_flag_float) {
        switch (internal) {
        case GL_RED: internal = GL_R16F; break;
        case GL_ALPHA: internal = GL_ALPHA16F_ARB; break;
        case GL_RGB: internal = GL_RGB16F; break;
        case GL_RGBA: internal = GL_RGBA16F; break;
        case GL_RG: internal = GL_RG16F; break;
        }
    }
    if ((load_flags & tex_flag_srgb) && OGL_caps.framebuffer_srgb) {
        if (internal == GL_RGB) internal = GL_SRGB;
        else if (internal == GL_RGBA) internal = GL_SRGB_ALPHA;
    }
    bool integer_applied = false;
    if (load_flags & tex_flag_integer) {
        integer_applied = true;
        switch (internal) {
        case GL_RED: client = GL_RED_INTEGER, internal = GL_R16I; break;
        case GL_ALPHA: client = GL_ALPHA_INTEGER, internal = GL_ALPHA16I_EXT; break;
        case GL_RGB: client = GL_RGB_INTEGER, internal = GL_RGB16I; break;
        case GL_RGBA: client = GL_RGBA_INTEGER, internal = GL_RGBA16I; break;
        case GL_RG: client = GL_RG_INTEGER, internal = GL_RG16I; break;
        // A format without an integer counterpart is uploaded as if the flag were not set.
        default: integer_applied = false;
        }
    }
    if (load_flags & tex_flag_sized8) {
        if (internal == GL_RGB) internal = GL_RGB8;
        else if (internal == GL_RGBA) internal = GL_RGBA8;
    }
    bool compressed = is_s3tc(client) && !integer_applied;
    bool main_thread = on_main_thread();
    bool mipmaps = (load_flags & tex_flag_mipmap) != 0;
    // Where the driver would compile code to make the levels, our own box
    // filter makes them below (software mipmaps), the same pictures within
    // rounding, for the byte formats that filter knows.
    const bool box_filter_fits =
        !(load_flags & tex_flag_float) && !integer_applied &&
        (client == GL_RGB || client == GL_RGBA || client == GL_ALPHA || client == GL_LUMINANCE || client == GL_RED);
    bool hw_mips = mipmaps && OGL_caps.automini_avail && !compressed && !(load_flags & tex_flag_sized8) &&
                   !(box_filter_fits && OGL_mipmaps_cost_a_compile());
    int w = rec.width, h = rec.height;
    // The existing storage can be refilled if size and format are the same and there are no
    // smaller levels to write from here. This must be worked out before gl_width, gl_height and
    // pixel_format are overwritten below, since it compares them with the new values.
    bool in_place = loaded.load() == 1 && main_thread && pixel_format == client && gl_width == w &&
                    gl_height == h && (!mipmaps || hw_mips) && OGL_caps.subtex_avail;
    // A chain from the file already holds its smaller levels, so neither the driver's nor our own
    // filter is needed for it.
    bool sw_mips = mipmaps && !rec.chain && !hw_mips;

    gl_width = w;
    gl_height = h;
    pixel_format = client;
    TEX_image_info vram = rec;
    vram.format = internal;
    vram_bytes = TEX_level_bytes(vram);

    unsigned name = gl_name.load();
    // The name is made at the first upload and kept for later ones, so a reload changes the
    // picture under the same name.
    if (name == 0) {
        glGenTextures(1, &name);
        gl_name = name;
    }
    // Binding through the cache keeps it in step with the driver; a direct bind here would leave
    // it showing the texture bound before.
    if (main_thread) REN_bind_texture(name, 0, 0, target);
    else glBindTexture(target, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // every buffer here is tightly packed

    // Decoded file pixels are bytes; only a caller's buffer may hold floats.
    GLenum type = ((load_flags & tex_flag_float) && !from_file) ? GL_FLOAT : GL_UNSIGNED_BYTE;
    // A 3-D texture has the fixed size 64 x 32 x 8 and a single level, whatever the sizes in rec
    // say. Its buffer must therefore hold 16384 texels.
    if (target == GL_TEXTURE_3D) {
        if (OGL_multitex_procs.glTexImage3D)
            OGL_multitex_procs.glTexImage3D(target, 0, internal, 64, 32, 8, 0, client, type, pixels);
    } else {
        unsigned char* p = pixels;
        // Goes on to the next level in one of two ways, by stepping through the file's chain or by
        // shrinking the pixels, and stops after the first level otherwise. A side that has reached
        // 1 stays there: 8 x 2 is followed by 4 x 1, 2 x 1 and 1 x 1.
        for (int level = 0;; ++level) {
            // Must be set before the image is given, as the driver builds the smaller levels when
            // the first one is specified.
            if (hw_mips) glTexParameteri(target, GL_GENERATE_MIPMAP, 1);
            TEX_image_info lvl;
            lvl.format = client, lvl.width = w, lvl.height = h;
            if (compressed) {
                if (OGL_caps.glCompressedTexImage2DARB)
                    OGL_caps.glCompressedTexImage2DARB(target, level, client, w, h, 0, TEX_level_bytes(lvl), p);
            } else if (!in_place) {
                glTexImage2D(target, level, internal, w, h, 0, client, type, p);
            } else if (p) {
                glTexSubImage2D(target, level, 0, 0, w, h, client, type, p);
            }
            if (w <= 1 && h <= 1) break;
            if (rec.chain && mipmaps) {
                // Steps over the level just sent, so it has to come before w and h are halved.
                if (p) p += TEX_level_bytes(lvl);
                if (w > 1) w /= 2;
                if (h > 1) h /= 2;
            } else if (!sw_mips) {
                break;
            } else if (p) {
                // Shrinks the pixels in place and reads the new size back from lvl. The larger
                // level is lost, which is fine because it has already been uploaded, but a
                // caller's scratch image is changed as well.
                TEX_downsample(lvl, p, w > 1 ? 2 : 1, h > 1 ? 2 : 1);
                w = lvl.width;
                h = lvl.height;
            } else {
                // Without pixels the smaller levels are still declared, empty, so that the texture
                // is complete for a mipmap filter.
                if (w > 1) w /= 2;
                if (h > 1) h /= 2;
            }
        }
    }
    if (compressed) {
        GLint is_compressed = 0, size = 0;
        glGetTexLevelParameteriv(target, 0, GL_TEXTURE_COMPRESSED, &is_compressed);
        // The driver's own figure replaces the estimate. The smaller levels add 1/4 + 1/16 and so
        // on, about a third, hence the factor 1.33.
        if (is_compressed) {
            glGetTexLevelParameteriv(target, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE, &size);
            vram_bytes = static_cast<int>(size * (mipmaps ? 1.33 : 1.0));
        }
    }
    bool clamp_edge = OGL_caps.tex_clamp_avail;
    GLint clamp = clamp_edge ? GL_CLAMP_TO_EDGE : GL_CLAMP;
    // tex_flag_clamp_s stops the repeat in S only, while tex_flag_clamp does so in each direction.
    glTexParameteri(target, GL_TEXTURE_WRAP_S,
                    (load_flags & (tex_flag_clamp | tex_flag_clamp_s)) ? clamp : GL_REPEAT);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, (load_flags & tex_flag_clamp) ? clamp : GL_REPEAT);
    if (target == GL_TEXTURE_3D)
        glTexParameteri(target, GL_TEXTURE_WRAP_R, (load_flags & tex_flag_clamp) ? clamp : GL_REPEAT);
    if (OGL_caps.aniso_avail) glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
    if (load_flags & tex_flag_nearest) {
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else if (mipmaps) {
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    if (client == GL_DEPTH_COMPONENT) {
        // Makes a lookup in a depth texture return the result of comparing the R coordinate with
        // the stored depth, as shadow maps need, instead of the depth itself.
        glTexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_R_TO_TEXTURE);
        glTexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    if (!main_thread) {
        glBindTexture(target, 0);
        OGL_finish();
    }
    // A new stamp tells holders of copies, such as the alpha cache in TEX_alpha.cpp, that theirs
    // are out of date.
    upload_stamp = TEX_next_upload_stamp();
    int zero = 0;
    // Set only after the texture is complete, since TEX_obj_bind uses the real name from this
    // moment on. On a reload the value is already 1 and stays so.
    loaded.compare_exchange_strong(zero, 1);
    // OpenGL has copied the pixels by the time the upload calls return, so the buffer can go. The
    // scratch image is never marked as owned and is left alone.
    if (own_pixels && pixels) std::free(pixels);
    return 1;
}
