// Mipmap levels of a texture loaded with the mipmap flag: where the driver
// would compile code to make them (a software rasterizer) our box filter
// makes them at load, and they show the same pictures as the driver's own
// generation within the rounding of the box filter.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "ogl/OGL_extensions.h"
#include "ogl/TEX_obj.h"
#include "ogl_fixture.h"

namespace {

constexpr int side = 32;

// A picture with detail at every scale: four coloured quadrants, a
// diagonal gradient, a checker of single texels and a half-transparent band.
std::vector<unsigned char> picture()
{
    std::vector<unsigned char> p(side * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            unsigned char* t = &p[(y * side + x) * 4];
            const bool right = x >= side / 2, top = y >= side / 2;
            t[0] = static_cast<unsigned char>(right ? 230 : 20 + 5 * x);
            t[1] = static_cast<unsigned char>(top ? 200 : 7 * y);
            t[2] = static_cast<unsigned char>(((x + y) & 1) ? 255 : 3 * (x + y));
            t[3] = static_cast<unsigned char>(y >= 10 && y < 14 ? 128 : 255);
        }
    return p;
}

std::vector<unsigned char> level_pixels(unsigned name, int level)
{
    glBindTexture(GL_TEXTURE_2D, name);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    std::vector<unsigned char> out(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!out.empty()) glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

class tex_mipmaps : public ogl_test {};

}  // namespace

TEST(TexMipmapRenderer, SoftwareRasterizersAreToldByTheirRendererString)
{
    const struct {
        const char* renderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OGL_renderer_is_software(c.renderer), c.software) << (c.renderer ? c.renderer : "(null)");
}

TEST_F(tex_mipmaps, LevelsMadeAtLoadMatchTheDriversWithinRounding)
{
    const std::vector<unsigned char> source = picture();
    auto* buffer = static_cast<unsigned char*>(std::malloc(source.size()));
    std::memcpy(buffer, source.data(), source.size());
    // Colour choice 2: RGBA bytes.
    TEX_obj* ours = TEX_obj::TEX_obj_ctor_buffer(0, 0, tex_flag_mipmap | 2, buffer, side, side, "mipmap test");
    ASSERT_EQ(ours->tex_load(), 1);

    // On this machine's renderer the choice follows the renderer string:
    // the levels were made by us exactly when the driver would compile.
    glBindTexture(GL_TEXTURE_2D, ours->gl_name.load());
    GLint generate = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, &generate);
    EXPECT_EQ(generate != 0, !OGL_mipmaps_cost_a_compile() && OGL_caps.automini_avail != 0);
    GLint min_filter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min_filter);
    EXPECT_EQ(min_filter, GL_LINEAR_MIPMAP_LINEAR);

    // The driver's own levels of the same picture.
    GLuint driver = 0;
    glGenTextures(1, &driver);
    glBindTexture(GL_TEXTURE_2D, driver);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, source.data());

    // Every level exists down to 1 x 1 and is within the rounding of its
    // depth: each box step may round down by less than one.
    int level = 0;
    for (int size = side; size >= 1; size /= 2, ++level) {
        const std::vector<unsigned char> a = level_pixels(ours->gl_name.load(), level);
        const std::vector<unsigned char> b = level_pixels(driver, level);
        ASSERT_EQ(a.size(), static_cast<size_t>(size * size * 4)) << "level " << level;
        ASSERT_EQ(a.size(), b.size()) << "level " << level;
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        EXPECT_LE(worst, level) << "level " << level;
    }
    EXPECT_EQ(level, 6);
    // The smallest level is the mean of the picture, not one corner of it.
    const std::vector<unsigned char> last = level_pixels(ours->gl_name.load(), 5);
    EXPECT_GT(last[0], 60);
    EXPECT_LT(last[0], 200);

    glDeleteTextures(1, &driver);
    GLuint name = ours->gl_name.load();
    glDeleteTextures(1, &name);
    delete ours;
}
