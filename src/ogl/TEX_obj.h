// One OpenGL texture with what it is made from: an image file (DDS, PNG,
// BMP or an embedded "RESOURCE:" file) or a pixel buffer the caller hands
// over.  A texture that cannot be loaded stays usable: it draws as the
// blank grey placeholder (GL name 3) and its missing policy decides how
// loudly the failure is reported.  Only the texture manager creates them.
#pragma once

#include <atomic>
#include <string>

// Load flags.
enum {
    tex_flag_colour_mask = 0xF,
    tex_flag_3d = 0x10,
    tex_flag_mipmap = 0x20,
    tex_flag_nearest = 0x40,
    tex_flag_png_first = 0x200,
    tex_flag_clamp = 0x400,
    tex_flag_clamp_s = 0x800,
    tex_flag_float = 0x1000,
    tex_flag_integer = 0x2000,
    tex_flag_srgb = 0x4000,
    tex_flag_sized8 = 0x8000,
    tex_flag_no_pot_warning = 0x30000,
    tex_flag_res_double = 0x40000,
    tex_flag_res_half = 0x80000,
    tex_flag_no_gamma = 0x100000,
    tex_flag_full_res = 0x200000,
    tex_flag_slope_map = 0x400000,
    tex_flag_valid_mask = 0x7FFFFF
};

class TEX_obj {
public:
    // A file texture (source kind 1); nothing is loaded yet.
    static TEX_obj* TEX_obj_ctor_file(int manual_ref, unsigned gl_name, const std::string& path, int load_flags,
                                      int missing_policy);
    // A buffer texture (source kind 0) over the caller's pixels, policy 4.
    static TEX_obj* TEX_obj_ctor_buffer(int manual_ref, unsigned gl_name, int load_flags, unsigned char* pixels,
                                        int width, int height, const std::string& tag);

    virtual ~TEX_obj();
    // The worker-pool body: loads, clears the loading flag, drops one reference.
    virtual int run(int worker);
    virtual const char* name() const { return path.c_str(); }

    // The manager's refill of an occupied slot (the load flags stay).
    void refill_file(const std::string& new_path, int missing_policy);
    void refill_buffer(unsigned char* new_pixels, int width, int height);

    // 1 when the texture was uploaded, 0 when the load failed.
    int tex_load();
    // The scale applied to a w x h image; stores the image size.
    float tex_gl_size(float factor, int w, int h);

    int TEX_obj_add_ref();
    void TEX_obj_release();
    void TEX_obj_unref();
    bool has_references() const { return ref_count.load() != 0; }
    void TEX_obj_bind(int unit, int env_mode) const;
    std::string TEX_obj_get_name() const { return path; }
    bool TEX_obj_has_alpha() const;

    std::string path;
    int source_kind = 1;                   // 1 file, 0 pixel buffer
    unsigned char* pixel_buffer = nullptr;  // buffer textures, until loaded
    int manual_ref = 0;
    std::atomic<unsigned> gl_name{0};
    int image_width = 0, image_height = 0;
    int gl_width = 0, gl_height = 0;
    int vram_bytes = 0;
    int pixel_format;  // GL_RGBA at construction
    int load_flags = 0;
    int missing_policy = 0;
    unsigned target;
    int normal_kind = 0;
    std::atomic<int> loaded{0};
    // Which upload of pixels the texture holds (a failed load's placeholder
    // too): a number no other upload of any texture had, so that what was
    // read back from another is never taken for it.  0 before the first.
    std::atomic<unsigned> upload_stamp{0};
    std::atomic<int> loading{0};
    std::atomic<int> ref_count{1};

private:
    TEX_obj() = default;
    int load_failed(unsigned char* decoded, bool free_decoded);
};

// The reference counting of texture holders, as free functions (a null
// texture is ignored).
void TEX_obj_add_ref(TEX_obj* texture);
void TEX_obj_release(TEX_obj* texture);

// 1 for a null a, else (a's GL height / width) x (b's GL width / height).
float TEX_aspect(const TEX_obj* a, const TEX_obj* b);

// The queue of GL texture names that threads other than the main one
// could not delete themselves; the main thread drains it once a frame.
void TEX_delete_queue_create();
void TEX_drain_delete_queue();
// Hands a GL name to the queue (any thread).
void TEX_delete_queue_post(unsigned gl_name);
