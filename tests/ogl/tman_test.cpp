// Texture objects and the texture manager in a real Mesa context: textures
// are loaded from fixture files, drawn, and their pixels read back.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <vector>

#include "base/log.h"
#include "base/memory.h"
#include "ogl/OGL_extensions.h"
#include "ogl/REN_graphstate.h"
#include "ogl/TEX_obj.h"
#include "ogl/TEX_png.h"
#include "ogl/TEX_utils.h"
#include "ogl/tman.h"
#include "platform/plat.h"
#include "support/test_support.h"

namespace {
// Each test runs in a fresh root folder with a log file of its own.
class texture_test : public gl_test {
protected:
    void SetUp() override
    {
        gl_test::SetUp();
        plat::set_message_box_silent(true);
        saved_dir = plat::current_dir();
        plat::set_current_dir(root.path());
        log_stream.open(root.path() + "Log.txt", std::ios::binary | std::ios::trunc);
        // A new context each test: probe it and forget earlier bindings.
        OGL_caps_clear();
        OGL_caps_init();
        REN_reset_texture_cache();
        render_options.texture_res = 5;
        render_options.comp_texes = 1;
        tman_make_blank_gray();
    }
    void TearDown() override
    {
        for (int ref : used_fixed) tman_unload(ref);
        tman_unload(3);
        log_stream.close();
        plat::set_current_dir(saved_dir);
        gl_test::TearDown();
    }
    std::string log_text()
    {
        log_stream.flush();
        return root.read("Log.txt");
    }
    // A PNG of one colour per quadrant-free fill: every pixel rgb.
    void write_png(const std::string& name, int w, int h, unsigned char r, unsigned char g, unsigned char b)
    {
        std::vector<unsigned char> p(static_cast<size_t>(w) * h * 3);
        for (size_t i = 0; i < p.size(); i += 3) p[i] = r, p[i + 1] = g, p[i + 2] = b;
        ASSERT_EQ(TEX_png_save(root.path() + name, w, h, 3, p.data()), 1);
    }
    // Draws the texture of a slot over the whole window and reads a pixel.
    void draw_slot(int ref)
    {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        tman_bind(ref, 0, 0);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0), glVertex2f(0, 0);
        glTexCoord2f(1, 0), glVertex2f(1, 0);
        glTexCoord2f(1, 1), glVertex2f(1, 1);
        glTexCoord2f(0, 1), glVertex2f(0, 1);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glFinish();
    }
    void expect_pixel(int x, int y, int r, int g, int b, int tolerance = 1)
    {
        unsigned char px[4];
        read_pixel(x, y, px);
        EXPECT_NEAR(px[0], r, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(px[1], g, tolerance) << "at " << x << "," << y;
        EXPECT_NEAR(px[2], b, tolerance) << "at " << x << "," << y;
    }

    temp_folder root;
    std::string saved_dir;
    std::vector<int> used_fixed;
};

// A DXT1 DDS of 4 x 4 with its whole chain (three one-block levels) of one colour.
std::string make_dds(uint16_t colour)
{
    std::string s(128, '\0');
    std::memcpy(&s[0], "DDS ", 4);
    auto put = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
    };
    put(8, 0x20000);
    put(12, 4);
    put(16, 4);
    put(80, 0x4);
    std::memcpy(&s[84], "DXT1", 4);
    put(108, 0x400000);
    for (int level = 0; level < 3; ++level) {
        const char block[8] = {static_cast<char>(colour & 0xFF), static_cast<char>(colour >> 8), 0, 0, 0, 0, 0, 0};
        s.append(block, 8);
    }
    return s;
}
}  // namespace

TEST_F(texture_test, NonPowerOfTwoPngIsPaddedAndWarned)
{
    write_png("wide.png", 300, 200, 40, 80, 120);
    used_fixed.push_back(1070);
    ASSERT_EQ(tman_load(0, 1070, 0x2, 2, "wide.png"), 1070);
    EXPECT_EQ(tman_tex_width(1070), 512);
    EXPECT_EQ(tman_tex_height(1070), 256);
    EXPECT_EQ(tman_image_width(1070), 300);
    EXPECT_EQ(tman_image_height(1070), 200);
    GLint w = 0, h = 0;
    tman_bind(1070, 0, 0);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 256);
    EXPECT_NE(log_text().find("WARNING: texture wide.png has a size that is not a power of 2; it may not render "
                              "correctly.\n"),
              std::string::npos);
    // The picture sits bottom left; the padding is black.
    draw_slot(1070);
    expect_pixel(10, 10, 40, 80, 120);
    expect_pixel(250, 250, 0, 0, 0);

    // Either 0x10000 or 0x20000 silences the warning.
    write_png("wide2.png", 300, 200, 1, 2, 3);
    used_fixed.push_back(1071);
    ASSERT_EQ(tman_load(0, 1071, 0x10002, 2, "wide2.png"), 1071);
    EXPECT_EQ(log_text().find("wide2.png has a size"), std::string::npos);
}

TEST_F(texture_test, MissingFileDrawsTheGreyPlaceholder)
{
    used_fixed.push_back(1073);
    EXPECT_EQ(tman_load(0, 1073, 0x2, 2, "nowhere/missing.png"), 0);
    EXPECT_EQ(tman_is_loaded(1073), 1);
    EXPECT_EQ(tman_image_width(1073), 2);
    EXPECT_EQ(tman_tex_width(1073), 2);
    EXPECT_EQ(log_text().find("missing"), std::string::npos);  // policy 0 is silent
    draw_slot(1073);
    expect_pixel(128, 128, 130, 130, 130, 0);

    // Policy 1 raises missing flag 1 and logs the warning line.
    tman.missing_flag[0] = 0;
    used_fixed.push_back(1072);
    EXPECT_EQ(tman_load(1, 1072, 0x2, 2, "gone.png"), 0);
    EXPECT_EQ(tman.missing_flag[0], 1);
    EXPECT_NE(log_text().find("WARNING: we are missing the texture: gone.png.\n"), std::string::npos);
}

TEST_F(texture_test, DamagedFilesFailOnlyTheirLoad)
{
    write_png("good.png", 16, 16, 9, 9, 9);
    std::string bytes = root.read("good.png");
    root.write("cut.png", bytes.substr(0, bytes.size() - 20));
    root.write("junk.png", "this is not an image at all");
    root.write("deep.bmp", std::string("BM") + std::string(26, '\0') + std::string("\x10\x00", 2) +
                               std::string(40, '\0'));
    for (const char* name : {"cut.png", "junk.png", "deep.bmp"}) {
        used_fixed.push_back(1072);
        EXPECT_EQ(tman_load(0, 1072, 0x2, 2, name), 0) << name;
        EXPECT_EQ(tman_is_loaded(1072), 1) << name;
        draw_slot(1072);
        expect_pixel(5, 5, 130, 130, 130, 0);
    }
}

TEST_F(texture_test, PixelsKeepTheirPlaceAndAlpha)
{
    // 2 x 2 RGBA, written bottom-up: bottom red and green, top blue and white.
    const unsigned char px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    TEX_image_info rec;
    rec.format = GL_RGBA, rec.width = 2, rec.height = 2;
    ASSERT_EQ(TEX_png_write(root.path() + "quad.png", rec, px), 1);
    used_fixed.push_back(1070);
    ASSERT_EQ(tman_load(0, 1070, 0x42, 2, "quad.png"), 1070);  // RGBA, nearest
    EXPECT_TRUE(tman_get(1070)->TEX_obj_has_alpha());
    draw_slot(1070);
    expect_pixel(10, 10, 255, 0, 0, 0);
    expect_pixel(245, 10, 0, 255, 0, 0);
    expect_pixel(10, 245, 0, 0, 255, 0);
    expect_pixel(245, 245, 255, 255, 255, 0);
}

TEST_F(texture_test, ExtensionFallbackAndDdsPreference)
{
    root.write("t.dds", make_dds(0xF800));  // red
    used_fixed.push_back(1070);
    ASSERT_EQ(tman_load(0, 1070, 0x2, 2, "t.png"), 1070);
    EXPECT_EQ(tman_get(1070)->pixel_format, GL_COMPRESSED_RGB_S3TC_DXT1_EXT);
    EXPECT_GT(tman_get(1070)->vram_bytes, 0);
    draw_slot(1070);
    expect_pixel(128, 128, 255, 0, 0, 0);

    // With both files the DDS wins, unless 0x200 asks for PNG first.
    write_png("t.png", 4, 4, 0, 0, 255);
    used_fixed.push_back(1071);
    ASSERT_EQ(tman_load(0, 1071, 0x2, 2, "t.png"), 1071);
    EXPECT_EQ(tman_get(1071)->pixel_format, GL_COMPRESSED_RGB_S3TC_DXT1_EXT);
    used_fixed.push_back(1072);
    ASSERT_EQ(tman_load(0, 1072, 0x202, 2, "t.png"), 1072);
    EXPECT_EQ(tman_get(1072)->pixel_format, GL_RGBA);
    draw_slot(1072);
    expect_pixel(128, 128, 0, 0, 255, 0);

    // A DDS without its mip-map capability fails like a missing file.
    std::string flat = make_dds(0xF800);
    flat[108 + 2] = 0;
    root.write("flat.dds", flat);
    used_fixed.push_back(1073);
    EXPECT_EQ(tman_load(0, 1073, 0x2, 2, "flat.dds"), 0);
    EXPECT_EQ(tman_tex_width(1073), 2);
}

TEST_F(texture_test, DdsShorterThanItsHeaderFailsOnlyItsLoad)
{
    auto put = [](std::string& s, int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
    };
    // The chain one byte short; a header that claims 4096 x 4096 over three
    // blocks, read at a quarter of the resolution so that levels are skipped.
    std::string cut = make_dds(0xF800);
    cut.pop_back();
    std::string huge = make_dds(0xF800);
    put(huge, 12, 4096);
    put(huge, 16, 4096);
    root.write("cut.dds", cut);
    root.write("huge.dds", huge);
    render_options.texture_res = 3;
    used_fixed.push_back(1070);
    used_fixed.push_back(1071);
    EXPECT_EQ(tman_load(0, 1070, 0x2, 2, "cut.dds"), 0);
    EXPECT_EQ(tman_load(0, 1071, 0x2, 2, "huge.dds"), 0);
    EXPECT_NE(log_text().find("WARNING: the DDS file cut.dds is shorter than its header says."), std::string::npos);
    EXPECT_NE(log_text().find("WARNING: the DDS file huge.dds is shorter than its header says."), std::string::npos);

    // The same slot loads a whole file afterwards.
    root.write("whole.dds", make_dds(0xF800));
    EXPECT_EQ(tman_load(0, 1070, 0x2, 2, "whole.dds"), 1070);
}

TEST_F(texture_test, ResolutionSettingAndFlags)
{
    write_png("big.png", 1024, 1024, 200, 100, 50);
    render_options.texture_res = 3;  // a quarter
    struct {
        int flags, size;
    } cases[] = {{0x2, 256}, {0x40002, 512}, {0x200002, 1024}};
    int ref = 1070;
    for (auto& c : cases) {
        used_fixed.push_back(ref);
        ASSERT_EQ(tman_load(0, ref, c.flags, 2, "big.png"), ref);
        EXPECT_EQ(tman_tex_width(ref), c.size) << "flags " << c.flags;
        EXPECT_EQ(tman_image_height(ref), c.size) << "flags " << c.flags;
        ++ref;
    }
    draw_slot(1070);
    expect_pixel(100, 100, 200, 100, 50);

    // A 4 x 4096 image at 1/32 keeps one texel across: the scale is 1/4.
    render_options.texture_res = 0;
    TEX_obj* t = TEX_obj::TEX_obj_ctor_file(0, 0, "x", 0x2, 0);
    EXPECT_FLOAT_EQ(t->tex_gl_size(1.0f, 4, 4096), 0.25f);
    EXPECT_EQ(t->image_width, 1);
    EXPECT_EQ(t->image_height, 1024);
    delete t;
    render_options.texture_res = 5;
}

TEST_F(texture_test, ReloadUpdatesInPlaceUnderTheSameName)
{
    write_png("a.png", 8, 8, 10, 20, 30);
    used_fixed.push_back(1070);
    ASSERT_EQ(tman_load(0, 1070, 0x1, 2, "a.png"), 1070);
    unsigned name = tman_get(1070)->gl_name;
    write_png("b.png", 8, 8, 90, 80, 70);
    ASSERT_EQ(tman_load(0, 1070, 0x1, 2, "b.png"), 1070);
    EXPECT_EQ(tman_get(1070)->gl_name, name);
    draw_slot(1070);
    expect_pixel(64, 64, 90, 80, 70);
    write_png("c.png", 16, 4, 5, 6, 7);
    ASSERT_EQ(tman_load(0, 1070, 0x1, 2, "c.png"), 1070);
    EXPECT_EQ(tman_get(1070)->gl_name, name);
    EXPECT_EQ(tman_tex_width(1070), 16);
    draw_slot(1070);
    expect_pixel(64, 64, 5, 6, 7);
}

TEST_F(texture_test, DynamicSlotsSharedByFoldedPath)
{
    write_png("t.png", 4, 4, 1, 2, 3);
    write_png("u.png", 4, 4, 1, 2, 3);
    write_png("v.png", 4, 4, 1, 2, 3);
    root.write("a/keep.txt", "");
    TEX_obj* first = tman_get_by_path(0, 0x2, 2, "a/../t.png");
    TEX_obj* second = tman_get_by_path(0, 0x2, 2, "t.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->ref_count.load(), 2);
    EXPECT_EQ(first->manual_ref, 1074);
    EXPECT_EQ(first->path, "t.png");
    TEX_obj* other = tman_get_by_path(0, 0x2, 2, "u.png");
    EXPECT_EQ(other->manual_ref, 1075);

    // After the last release the next new path takes the freed slot.
    first->TEX_obj_release();
    EXPECT_EQ(tman_get(1074), first);
    second->TEX_obj_release();
    EXPECT_EQ(tman_get(1074), nullptr);
    TEX_obj* next = tman_get_by_path(0, 0x2, 2, "v.png");
    EXPECT_EQ(next->manual_ref, 1074);
    // With none free the table grows by one.
    TEX_obj* again = tman_get_by_path(0, 0x2, 2, "t.png");
    EXPECT_EQ(again->manual_ref, 1076);

    // Left at count 0 by unref, a texture waits for the purge.
    other->TEX_obj_unref();
    EXPECT_EQ(tman_get(1075), other);
    tman_purge();
    EXPECT_EQ(tman_get(1075), nullptr);
    next->TEX_obj_release();
    again->TEX_obj_release();
    EXPECT_EQ(tman.path_map.size(), 0u);
}

TEST_F(texture_test, ScratchNamesAndLoadByName)
{
    EXPECT_TRUE(is_scratch_name("scratch_array"));
    EXPECT_FALSE(is_scratch_name("scratch_arra"));
    EXPECT_FALSE(is_scratch_name("my_scratch_array"));
    EXPECT_EQ(tman_load(0, 1070, 0x2, 2, ""), 0);
    // The grey placeholder lives under GL name 3 in slot 3.
    ASSERT_NE(tman.grey, nullptr);
    EXPECT_EQ(tman.grey->gl_name, 3u);
    EXPECT_EQ(tman.grey->gl_width, 2);
    EXPECT_FLOAT_EQ(TEX_aspect(nullptr, tman.grey), 1.0f);
    EXPECT_FLOAT_EQ(TEX_aspect(tman.grey, tman.grey), 1.0f);
    // A missing path by ref 0 still names its dynamic slot.
    int slot = tman_load(0, 0, 0x2, 2, "not_here.png");
    EXPECT_GE(slot, tman_first_dynamic);
    tman_get(slot)->TEX_obj_release();
}

using texture_death_test = texture_test;

TEST_F(texture_death_test, MisuseIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(tman_unload(1074), ::testing::ExitedWithCode(1), "dynamic textures should be released");
    EXPECT_EXIT(tman_check_manual_ref(1075, "x"), ::testing::ExitedWithCode(1), "too low or high a manual_ref");
    tman_check_manual_ref(1074, "x");  // 1074 itself passes
    EXPECT_EXIT(tman_check_load_time(3, "x"), ::testing::ExitedWithCode(1), "invalid texture load_time");
    EXPECT_EXIT(tman_bind(1068, 0, 0), ::testing::ExitedWithCode(1), "Null texture - how");
    EXPECT_EXIT(tman_create_from_buffer(1068, 0, scratch_image.pixels, 3, 2, "scratch_array-x"),
                ::testing::ExitedWithCode(0), "non-power-of-2 dims");
    EXPECT_EXIT(tman_load(0, 1068, 0x10, 2, "x.png"), ::testing::ExitedWithCode(1), "BAD color enum");
    EXPECT_EXIT(tman_load(4, 1068, 0x2, 2, "x.png"), ::testing::ExitedWithCode(0), "texture that you do not have");
}
