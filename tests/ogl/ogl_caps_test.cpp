/*
 * Checks how the capability probe turns a driver's strings, limits and entry points into OGL_caps
 * and a log. Most tests describe a driver in a fake_driver, whose answers reach OGL_caps_init()
 * through replaced entries of the OGL_core table; they then compare the resulting fields, the log
 * text or what went to standard error. Two further tests run the probe on the real context.
 * OGL_caps, OGL_core, cmdline_map and log_stream are global, so a test that probes repeatedly has
 * to clear the capabilities before each new probe, and the options and log where the old ones
 * would interfere.
 */
#include <GL/gl.h>

#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "base/cmdline.h"
#include "base/log.h"
#include "ogl/OGL_extensions.h"
#include "support/test_support.h"

namespace {

// A driver described by its strings, integer limits and missing entry
// points; the probe reads it through the entry-point table.
struct fake_driver {
    // The defaults let the probe finish without --force_run, so a test need only change the fields
    // it is about.
    std::string vendor = "Fake Vendor";
    std::string renderer = "Fake Renderer";
    std::string version = "4.5 Fake";
    std::string extensions =
        "GL_ARB_vertex_program GL_ARB_fragment_program GL_EXT_gpu_shader4 GL_EXT_texture_filter_anisotropic";
    std::string glsl = "4.50";
    // A std::string cannot hold a null pointer, so this flag makes fake_get_string() return one
    // for the GLSL version, whatever glsl contains.
    bool glsl_null = false;
    // A limit that is not listed here reads as 0.
    std::map<GLenum, int> ints = {{GL_MAX_TEXTURE_UNITS, 8},        {GL_MAX_TEXTURE_IMAGE_UNITS, 16},
                                  {GL_MAX_TEXTURE_COORDS, 8},       {GL_MAX_TEXTURE_SIZE, 8192},
                                  {GL_MAX_VERTEX_ATTRIBS, 16},      {GL_MAX_VERTEX_UNIFORM_COMPONENTS, 1024},
                                  {GL_MAX_VARYING_FLOATS, 60},      {GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, 32},
                                  {GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, 16},
                                  {GL_MAX_FRAGMENT_UNIFORM_COMPONENTS, 2048}};
    // Answers GL_SAMPLES ahead of the ints table, so an entry for it there would have no effect; 0
    // stands for a context without multisampling.
    int samples = 0;
    int fp_instructions = 4096;
    int vp_instructions = 4096;
    // Names are matched exactly, so a feature is only missing when each spelling the lookup tries
    // is listed, as with the three glBlitFramebuffer names below.
    std::set<std::string> missing;
    std::vector<std::string> lookups;
};
// The table holds plain C function pointers, which carry no state, so the fakes find their driver
// here. It is null outside a CapsProbe test, and the query functions dereference it unchecked.
fake_driver* g_fake = nullptr;

// The result points into the fake driver's own string, so it may dangle once a test assigns that
// field again. Names not handled here give null.
const GLubyte* fake_get_string(GLenum name)
{
    const std::string* s = nullptr;
    switch (name) {
    case GL_VENDOR: s = &g_fake->vendor; break;
    case GL_RENDERER: s = &g_fake->renderer; break;
    case GL_VERSION: s = &g_fake->version; break;
    case GL_EXTENSIONS: s = &g_fake->extensions; break;
    case GL_SHADING_LANGUAGE_VERSION:
        if (g_fake->glsl_null) return nullptr;
        s = &g_fake->glsl;
        break;
    default: return nullptr;
    }
    return reinterpret_cast<const GLubyte*>(s->c_str());
}

// Writes one value only, so a query that returns several would leave the others as the caller had
// them.
void fake_get_integerv(GLenum name, GLint* v)
{
    if (name == GL_SAMPLES) {
        v[0] = g_fake->samples;
        return;
    }
    auto it = g_fake->ints.find(name);
    v[0] = it == g_fake->ints.end() ? 0 : it->second;
}

// Other names leave the caller's memory untouched. The point size range needs room for two floats.
void fake_get_floatv(GLenum name, GLfloat* v)
{
    if (name == GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT) v[0] = 16;
    if (name == GL_POINT_SIZE_RANGE) {
        v[0] = 1;
        v[1] = 63.5f;
    }
}

// The second parameter, which selects the limit, is ignored: each limit asked of one target gets
// the same number.
void fake_get_program_iv(GLenum target, GLenum, GLint* v)
{
    v[0] = target == GL_FRAGMENT_PROGRAM_ARB ? g_fake->fp_instructions : g_fake->vp_instructions;
}

// Only the address counts, as a non-null result that tests can compare with. Calling it through a
// pointer of another function type is undefined behaviour.
void fake_entry() {}

// The name is recorded before the missing set is consulted, so refused lookups are listed too.
// glGetProgramivARB gets a working function because the program limits are read through it; other
// names get the empty one.
void* fake_proc(const char* name)
{
    g_fake->lookups.push_back(name);
    if (g_fake->missing.count(name)) return nullptr;
    if (std::strcmp(name, "glGetProgramivARB") == 0) return reinterpret_cast<void*>(&fake_get_program_iv);
    return reinterpret_cast<void*>(&fake_entry);
}

// The probe against a fake driver, with the log in a temporary file.
class CapsProbe : public ::testing::Test {
protected:
    // The table is copied before its entries are replaced, so TearDown() can put the real driver
    // back. OGL_caps and the options are emptied because they outlive the test that last filled
    // them.
    void SetUp() override
    {
        saved_ = OGL_core;
        g_fake = &driver;
        OGL_core.glGetString = fake_get_string;
        OGL_core.glGetIntegerv = fake_get_integerv;
        OGL_core.glGetFloatv = fake_get_floatv;
        OGL_core.get_proc_address = fake_proc;
        cmdline_map.clear();
        OGL_caps_clear();
        plat::set_message_box_silent(true);
        // Binary mode writes line ends untranslated, so the tests can look for a bare "\n".
        log_stream.open(dir.path() + "Log.txt", std::ios::binary | std::ios::trunc);
    }
    void TearDown() override
    {
        // The real table goes back before g_fake becomes null, so no fake can be reached through
        // the table without its driver. The log is closed while the temporary folder still exists.
        OGL_core = saved_;
        g_fake = nullptr;
        cmdline_map.clear();
        log_stream.close();
        OGL_caps_clear();
    }
    // Adds the words of the text to cmdline_map without removing earlier ones. "--num_units=4" is
    // stored as key "--num_units" with value "4", and "--no_vbos" with an empty value.
    void options(const std::string& text)
    {
        // The stream is tested before the read, so the last pass can read nothing. With
        // "--no_vbos" the first pass takes the word, the second fails and leaves the word empty,
        // and the check below skips it.
        for (std::istringstream in(text); in;) {
            std::string word;
            in >> word;
            if (word.empty()) continue;
            size_t eq = word.find('=');
            // Without "=" eq is npos, and substr(0, npos) takes the whole word as the key.
            cmdline_map[word.substr(0, eq)] = eq == std::string::npos ? "" : word.substr(eq + 1);
        }
    }
    // Runs the probe and returns the log it wrote.
    std::string probe()
    {
        OGL_caps_init();
        // The stream stays open, so its buffer has to reach the file before the file is read. The
        // log is not emptied either: a second probe in one test returns both reports unless the
        // test reopens the file.
        log_stream.flush();
        return dir.read("Log.txt");
    }

    // GoogleTest builds a new fixture for each test, so changes to the driver do not carry over to
    // the next one.
    fake_driver driver;
    temp_folder dir;

private:
    OGL_core_procs_t saved_;
};

bool has_line(const std::string& log, const std::string& line)
{
    // The newline put in front lets the first line match too. Both ends are fixed, so "a : 1" does
    // not match "a : 10", and a last line without its newline is not found.
    return ("\n" + log).find("\n" + line + "\n") != std::string::npos;
}

}  // namespace

TEST(CapsVersion, ParsesTheVersionTable)
{
    // The version is the major number times 100 plus the minor times 10, and a third number
    // becomes the release: "3.3.11931" gives 330 and 11931. Text that does not begin with a
    // version, such as "OpenGL ES 2.0", falls back to 100 and 0.
    struct {
        const char* text;
        int version, release;
    } cases[] = {
        {"2.1.2 NVIDIA 169.12", 210, 2},
        {"1.5", 150, 0},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", 450, 0},
        {"3.3.11931 Compatibility", 330, 11931},
        {"1.4a", 140, 0},  // one number: the prefixes decide
        {"2.1a", 210, 0},
        {"OpenGL ES 2.0", 100, 0},
        {"", 100, 0},
    };
    for (auto& c : cases) {
        // Starts at a value no row expects, so a 0 afterwards shows that the parser wrote it.
        int release = -1;
        EXPECT_EQ(OGL_parse_version(c.text, &release), c.version) << c.text;
        EXPECT_EQ(release, c.release) << c.text;
    }
    // A null string, as a driver may return, reads like an empty one.
    int release = -1;
    EXPECT_EQ(OGL_parse_version(nullptr, &release), 100);
    EXPECT_EQ(release, 0);
}

TEST_F(CapsProbe, VersionLineCarriesNumberAndRelease)
{
    driver.version = "2.1.2 NVIDIA";
    driver.extensions += " GL_ARB_vertex_buffer_object";
    std::string log = probe();
    EXPECT_TRUE(has_line(log, "OpenGL Version   : 2.1.2 NVIDIA (210/2)")) << log;
    driver.version = "1.5";  // no GLSL: the requirement alert, made an error
    options("--force_run");
    OGL_caps_clear();
    // This log still holds the first report, but only the second probe can have written the 1.5
    // line.
    log = probe();
    EXPECT_TRUE(has_line(log, "OpenGL Version   : 1.5 (150/0)")) << log;
}

TEST(CapsClear, PresetsThreeFlagsAndClearsTheRest)
{
    // These four fields are first set to the opposite of what they must hold afterwards, so a
    // clear that passed one over would show.
    OGL_caps.vbo_avail = 1;
    OGL_caps.glBindBufferARB = reinterpret_cast<PFNGLBINDBUFFERARBPROC>(&fake_entry);
    OGL_multitex_procs.glActiveTextureARB = reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(&fake_entry);
    OGL_caps.threaded_avail = 0;
    OGL_caps_clear();
    EXPECT_EQ(OGL_caps.vbo_avail, 0);
    EXPECT_EQ(OGL_caps.glBindBufferARB, nullptr);
    EXPECT_EQ(OGL_multitex_procs.glActiveTextureARB, nullptr);
    EXPECT_EQ(OGL_caps.threaded_avail, 1);
    EXPECT_EQ(OGL_caps.idx_in_vram, 1);
    EXPECT_EQ(OGL_caps.subtex_avail, 1);
    // The window code's name for the anti-aliasing level is the same field.
    OGL_caps.multisample_level = 3;
    EXPECT_EQ(OGL_caps.fsaa_level, 3);
    // Takes back the level 3 written above, since OGL_caps outlives this test.
    OGL_caps_clear();
}

TEST(CapsLookup, TriesSuffixVariantsInOrder)
{
    std::vector<std::string> asked;
    // Only a lambda without captures converts to a plain function pointer, so it reaches the
    // vector through a static. The pointer is set anew on each run because the vector is local.
    static std::vector<std::string>* s_asked;
    s_asked = &asked;
    // No fixture restores the table here; the last line does. The checks between are EXPECTs
    // because a failed ASSERT would return early and leave the fake lookup installed.
    OGL_core_procs_t saved = OGL_core;
    OGL_core.get_proc_address = [](const char* name) -> void* {
        s_asked->push_back(name);
        return nullptr;
    };
    // An EXT name is tried as ARB, then EXT, then bare; an ARB name as ARB, then bare, with no EXT
    // attempt; a name without a suffix just once.
    struct {
        const char* name;
        std::vector<std::string> tries;
    } cases[] = {
        {"glBlitFramebufferEXT", {"glBlitFramebufferARB", "glBlitFramebufferEXT", "glBlitFramebuffer"}},
        {"glBindBufferARB", {"glBindBufferARB", "glBindBuffer"}},
        {"glFenceSync", {"glFenceSync"}},
    };
    for (auto& c : cases) {
        asked.clear();
        EXPECT_EQ(OGL_get_proc(c.name), nullptr);
        EXPECT_EQ(asked, c.tries) << c.name;
    }
    // The first name that answers wins.
    OGL_core.get_proc_address = [](const char* name) -> void* {
        s_asked->push_back(name);
        return std::strcmp(name, "glBlitFramebufferEXT") == 0 ? reinterpret_cast<void*>(&fake_entry) : nullptr;
    };
    asked.clear();
    EXPECT_EQ(OGL_get_proc("glBlitFramebufferEXT"), reinterpret_cast<void*>(&fake_entry));
    // The ARB spelling is refused and the EXT one answers, so the bare name is not asked for.
    EXPECT_EQ(asked.size(), 2u);
    OGL_core = saved;
}

TEST_F(CapsProbe, MissingEntryPointSwitchesItsFeatureOffWithOneWarning)
{
    driver.version = "3.0";
    // All three spellings have to be refused; any one left out would answer and keep the feature
    // on.
    driver.missing = {"glBlitFramebufferARB", "glBlitFramebufferEXT", "glBlitFramebuffer"};
    std::string log = probe();
    EXPECT_EQ(OGL_caps.frameblit_avail, 0);
    EXPECT_EQ(OGL_caps.framebuf_avail, 1);
    const std::string warning =
        "WARNING: extension missing proc glBlitFramebufferEXT.  This is a problem with your video driver.\n";
    size_t at = log.find(warning);
    // Stops the test when nothing was found: npos + 1 wraps to 0, so the next search would cover
    // the log from its start.
    ASSERT_NE(at, std::string::npos) << log;
    // The warning itself begins at this position, so searching one character later finds any other
    // warning, whatever it names.
    EXPECT_EQ(log.find("WARNING:", at + 1), std::string::npos) << log;
}

TEST_F(CapsProbe, MissingBufferEntryPointAlsoDropsPixelBuffers)
{
    driver.version = "2.1";
    driver.missing = {"glMapBufferARB", "glMapBuffer"};
    // Losing the vertex buffers fails a hardware requirement, and without this option the probe
    // would end the process, as NoVbosIsFatal shows.
    options("--force_run");
    std::string log = probe();
    EXPECT_EQ(OGL_caps.vbo_avail, 0);
    EXPECT_EQ(OGL_caps.pbo_avail, 0);
    EXPECT_NE(log.find("Disabling PBOs because VBOs are not available.  This probably means that VBOs are disabled "
                       "for compatibility reasons.\n"),
              std::string::npos);
    // The rest of the group is still fetched.
    EXPECT_NE(OGL_caps.glGetBufferPointervARB, nullptr);
}

TEST_F(CapsProbe, OldAtiDriversLoseSrgb)
{
    // Release 11931 is the last that loses sRGB and 11932 the first that keeps it. A version
    // without a third number has release 0 yet keeps sRGB, so 0 must not be taken for an old
    // release. --use_srgb overrides the rule.
    struct {
        const char* version;
        const char* option;
        int srgb;
    } cases[] = {
        {"3.3.11931 Compatibility Profile", "", 0},
        {"3.3.11932 Compatibility Profile", "", 1},
        {"3.3 Compatibility Profile", "", 1},
        {"3.3.11931 Compatibility Profile", "--use_srgb", 1},
    };
    driver.vendor = "ATI Technologies Inc.";
    for (auto& c : cases) {
        cmdline_map.clear();
        options(c.option);
        OGL_caps_clear();
        driver.version = c.version;
        // Reopening with trunc empties the file. Otherwise the message from the first row would
        // still be found in the rows that expect none.
        log_stream.close();
        log_stream.open(dir.path() + "Log.txt", std::ios::binary | std::ios::trunc);
        std::string log = probe();
        EXPECT_EQ(OGL_caps.framebuffer_srgb, c.srgb) << c.version << " " << c.option;
        // The message must be there exactly when sRGB was dropped, so both sides of the comparison
        // are booleans.
        EXPECT_EQ(log.find("Disabling sRGB for ATI Catalyst 12-10 and older drivers.\n") != std::string::npos,
                  c.srgb == 0)
            << c.version;
    }
}

TEST_F(CapsProbe, SwitchesAndDependencies)
{
    // The row with --num_units=4 also turns GLSL off, because with GLSL the 16 image units could
    // raise the count above 4. Missing GLSL fails a requirement, hence its --force_run.
    struct {
        const char* options;
        const char* extensions;
        // Lambdas without captures fit this pointer and read the global OGL_caps after the probe.
        // Their int(...) casts matter: a lambda returning bool would not convert to this type.
        int (*check)();
    } cases[] = {
        // "--no_vshaders" drops ARB vertex programs only; GLSL stays.
        {"--no_vshaders", "GL_ARB_vertex_program GL_EXT_gpu_shader4",
         [] { return int(OGL_caps.vprog_avail == 0 && OGL_caps.vshader_avail == 1 && OGL_caps.glsl_avail == 1); }},
        {"--no_fshaders", "GL_ARB_vertex_program GL_ARB_fragment_program",
         [] { return int(OGL_caps.fprog_avail == 0 && OGL_caps.fshader_avail == 1); }},
        // Both limits given: the later option wins.
        {"--limited_glsl --unlimited_glsl", "", [] { return int(OGL_caps.first_gen_shaders == 0); }},
        {"--limited_glsl", "", [] { return int(OGL_caps.first_gen_shaders == 1); }},
        {"--no_aniso_filtering", "GL_EXT_texture_filter_anisotropic",
         [] { return int(OGL_caps.aniso_avail == 0 && OGL_caps.max_aniso == 1.0f); }},
        {"", "GL_EXT_texture_filter_anisotropic", [] { return int(OGL_caps.max_aniso == 16.0f); }},
        {"--no_fence", "GL_APPLE_fence", [] { return int(OGL_caps.sync_avail == 0 && OGL_caps.apple_fence_avail == 0); }},
        {"--use_shader_lod", "", [] { return int(OGL_caps.shad_lod_avail == 1); }},
        {"--no_threaded_ogl --no_idx_vram --no_subtex", "",
         [] { return int(!OGL_caps.threaded_avail && !OGL_caps.idx_in_vram && !OGL_caps.subtex_avail); }},
        {"--no_pbos --no_sprites --no_pixel_counters --no_hw_mipmap", "",
         [] {
             // The last term shows that the dependency runs one way: pixel buffers can go while
             // vertex buffers stay, but not the reverse.
             return int(!OGL_caps.pbo_avail && !OGL_caps.sprites_avail && !OGL_caps.occlude_avail &&
                        !OGL_caps.automini_avail && OGL_caps.vbo_avail);
         }},
        {"--no_fbos --no_fbo_blit --no_sblendf --no_sblende --no_tex_rg --no_srgb --no_pinned", "GL_AMD_pinned_memory",
         [] {
             // The row lists GL_AMD_pinned_memory because pinned_avail could otherwise be 0 just
             // for want of the extension.
             return int(!OGL_caps.framebuf_avail && !OGL_caps.frameblit_avail && !OGL_caps.sblendf_avail &&
                        !OGL_caps.sblende_avail && !OGL_caps.texture_rg && !OGL_caps.framebuffer_srgb &&
                        !OGL_caps.pinned_avail);
         }},
        {"--num_units=4 --no_glsl --force_run", "", [] { return int(OGL_caps.max_tex_units == 4); }},
    };
    for (auto& c : cases) {
        cmdline_map.clear();
        options(c.options);
        OGL_caps_clear();
        // Replaces the whole list, so an empty string means no extensions at all, and what is
        // still found rests on version 4.5.
        driver.extensions = c.extensions;
        probe();
        EXPECT_EQ(c.check(), 1) << c.options;
    }
}

TEST_F(CapsProbe, TierFollowsShaderFourTextureRgAndInstancing)
{
    // With GPU shader 4, version 4.5 reaches tier 3 and 3.0 tier 2; without it 3.0 gets tier 1, or
    // 0 once --limited_glsl is given. The last row shows that tier 3 also needs instancing:
    // turning it off takes 4.5 down to 2.
    struct {
        const char* version;
        const char* extensions;
        const char* options;
        int tier;
        int instance;
    } cases[] = {
        {"4.5", "GL_EXT_gpu_shader4", "", 3, 1},
        {"3.0", "GL_EXT_gpu_shader4", "", 2, 0},
        // Instancing without GPU shader 4 is dropped.
        {"3.0", "GL_ARB_instanced_arrays", "", 1, 0},
        {"3.0", "GL_ARB_instanced_arrays", "--limited_glsl", 0, 0},
        {"4.5", "GL_EXT_gpu_shader4", "--no_instancing", 2, 0},
    };
    for (auto& c : cases) {
        cmdline_map.clear();
        options(c.options);
        OGL_caps_clear();
        driver.version = c.version;
        driver.extensions = c.extensions;
        probe();
        EXPECT_EQ(OGL_caps.gpu_tier, c.tier) << c.version << " " << c.extensions << " " << c.options;
        EXPECT_EQ(OGL_caps.instance_avail, c.instance) << c.version << " " << c.extensions;
    }
}

TEST_F(CapsProbe, GlslVersionText)
{
    // Only the 1.10 and 1.20 rows keep their number; 1.30, 4.20 and a null string count as 100.
    // The log still shows the driver's own text, so "4.20" is reported as "4.20/100".
    struct {
        const char* text;
        bool null;
        int version;
        const char* shown;
    } cases[] = {
        {"1.10 NVIDIA", false, 110, "1.10 NVIDIA"}, {"1.20", false, 120, "1.20"}, {"1.30", false, 100, "1.30"},
        {"4.20", false, 100, "4.20"},             {"", true, 100, "<null string>"},
    };
    for (auto& c : cases) {
        OGL_caps_clear();
        driver.glsl = c.text;
        driver.glsl_null = c.null;
        log_stream.close();
        log_stream.open(dir.path() + "Log.txt", std::ios::binary | std::ios::trunc);
        std::string log = probe();
        EXPECT_EQ(OGL_caps.glsl_version, c.version) << c.text;
        EXPECT_TRUE(has_line(log, std::string("glsl_avail       : 1 (") + c.shown + "/" + std::to_string(c.version) +
                                      ")"))
            << log;
    }
    // Both the extensions and the version have to change, since either could bring GLSL in. The
    // version is then 0 and not the fallback 100, which tells "no GLSL" from "GLSL of an unlisted
    // version".
    OGL_caps_clear();
    driver.extensions = "";
    driver.version = "1.5";
    options("--force_run");
    std::string log = probe();
    EXPECT_EQ(OGL_caps.glsl_version, 0);
    EXPECT_TRUE(has_line(log, "glsl_avail       : 0 (n/a/0)")) << log;
}

TEST_F(CapsProbe, FragmentProgramLimits)
{
    // The extension is still advertised; the limit of 0 instructions alone turns fragment programs
    // off and marks the shaders as first-generation.
    driver.fp_instructions = 0;
    probe();
    EXPECT_EQ(OGL_caps.fprog_avail, 0);
    EXPECT_EQ(OGL_caps.first_gen_shaders, 1);

    OGL_caps_clear();
    // The option outweighs the zero limit, which stays in force for this probe.
    options("--use_fprogs");
    driver.fp_instructions = 0;
    probe();
    EXPECT_EQ(OGL_caps.fprog_avail, 1);

    OGL_caps_clear();
    cmdline_map.clear();
    // A limit of 96 keeps fragment programs but still counts as first-generation. The zero vertex
    // limit drops vertex programs without touching the fragment side.
    driver.fp_instructions = 96;
    driver.vp_instructions = 0;
    probe();
    EXPECT_EQ(OGL_caps.fprog_avail, 1);
    EXPECT_EQ(OGL_caps.first_gen_shaders, 1);
    EXPECT_EQ(OGL_caps.vprog_avail, 0);
}

TEST_F(CapsProbe, AntiAliasingFollowsTheDriver)
{
    // Levels do not follow the sample count: 6 samples give level 1, 4 give 2, 8 give 3 and 16
    // give 4. The driver's state wins over the level set before, and a note appears only when one
    // is on and the other off, so 4 samples with level 2 stay silent.
    struct {
        int samples, level_before, level_after;
        const char* note;
    } cases[] = {
        {6, 0, 1, "disable"}, {4, 0, 2, "disable"}, {8, 0, 3, "disable"}, {16, 0, 4, "disable"},
        {0, 2, 0, "enable"},  {4, 2, 2, nullptr},   {0, 0, 0, nullptr},
    };
    for (auto& c : cases) {
        OGL_caps_clear();
        // Set after the clear and before the probe, which reads it as the user's preference.
        OGL_caps.fsaa_level = c.level_before;
        driver.samples = c.samples;
        log_stream.close();
        log_stream.open(dir.path() + "Log.txt", std::ios::binary | std::ios::trunc);
        std::string log = probe();
        EXPECT_EQ(OGL_caps.fsaa_level, c.level_after) << c.samples << " samples";
        // The note names the preference and the opposite state of the driver: "enable" goes with
        // "disabled". Rows without a note search for the bare "Note: ", so they fail on a note of
        // any wording.
        std::string note = c.note ? std::string("Note: Aviona preferences are set to ") + c.note +
                                        " FSAA, but it is " + (c.note[0] == 'e' ? "disabled" : "enabled") +
                                        " by the driver control panel.\n"
                                  : "Note: ";
        EXPECT_EQ(log.find(note) != std::string::npos, c.note != nullptr) << log;
    }
}

TEST_F(CapsProbe, NoVbosIsFatal)
{
    options("--no_vbos");
    // The statement runs in a child process, so its exit does not end the test run. The text is a
    // regular expression matched against standard error, which is why the dots are escaped.
    EXPECT_EXIT(probe(), ::testing::ExitedWithCode(0),
                "Your graphics hardware cannot support Aviona\\. Aviona requires a graphics card with 128 MB of VRAM "
                "and pixel shaders\\.");
}

TEST_F(CapsProbe, ForceRunTurnsTheRequirementAlertIntoAnError)
{
    options("--no_vbos --force_run");
    // Capturing has to start before the probe, since text written earlier would not be in the
    // result.
    testing::internal::CaptureStderr();
    probe();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Your graphics hardware cannot support Aviona. Aviona requires a graphics card with 128 MB of "
                       "VRAM and pixel shaders."),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("Your system does not meet Aviona's hardware requirements."), std::string::npos);
    EXPECT_NE(err.find("You have used the force-run command inline option to run Aviona anyway, but it may crash."),
              std::string::npos);
    // Reaching these lines shows that the probe returned; the option excuses the failed
    // requirement but does not bring the buffers back.
    EXPECT_EQ(OGL_caps.vbo_avail, 0);
    EXPECT_EQ(OGL_caps.pbo_avail, 0);
}

TEST_F(CapsProbe, TheLastFailedRequirementNamesTheAlert)
{
    // The renderer, the version and the empty extension list each fail a check. Only the version
    // alert may appear, so the two searches for the other texts must find nothing.
    driver.version = "1.1.0";
    driver.renderer = "GDI Generic";
    driver.extensions = "";
    options("--force_run");
    testing::internal::CaptureStderr();
    probe();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Your graphics hardware cannot support Aviona. Your card must at least support OpenGL 1.4 or "
                       "higher."),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("You do not have OpenGL drivers installed!"), std::string::npos);
    EXPECT_EQ(err.find("128 MB of VRAM"), std::string::npos);
}

TEST_F(CapsProbe, SoftwareRendererAndOutdatedDriverWarnAndGoOn)
{
    driver.renderer = "Generic";
    testing::internal::CaptureStderr();
    probe();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("I can not find a 3-D accelerator card that can handle OpenGL that has correctly installed "
                       "drivers."),
              std::string::npos)
        << err;
    // No --force_run is given, so getting here with GLSL on shows that this message is only a
    // warning.
    EXPECT_EQ(OGL_caps.glsl_avail, 1);

    OGL_caps_clear();
    driver.renderer = "GeForce";
    driver.vendor = "NVIDIA Corporation";
    // The GLSL extensions are all listed, yet GLSL ends up off, and the probe still returns
    // without --force_run. Here the outdated driver brings a warning, where plain missing GLSL
    // would be a failed requirement.
    driver.version = "1.5";
    driver.extensions = "GL_ARB_shader_objects GL_ARB_vertex_shader GL_ARB_fragment_shader "
                        "GL_ARB_shading_language_100 GL_NV_fragment_program2";
    testing::internal::CaptureStderr();
    probe();
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("You have a newer nVidia graphics card with pixel shaders, but you do not have new drivers."),
              std::string::npos)
        << err;
    EXPECT_EQ(OGL_caps.glsl_avail, 0);
    EXPECT_EQ(OGL_caps.vbo_avail, 1);
}

TEST_F(CapsProbe, ThreadFailureIsReportedOnce)
{
    testing::internal::CaptureStderr();
    OGL_report_thread_failure();
    OGL_report_thread_failure();
    std::string err = testing::internal::GetCapturedStderr();
    const std::string first = "There was a problem setting up OpenGL.";
    size_t at = err.find(first);
    ASSERT_NE(at, std::string::npos) << err;
    // The search starts just past the first message, so a second one from the repeated call would
    // be found.
    EXPECT_EQ(err.find(first, at + 1), std::string::npos);
    EXPECT_NE(err.find("(Please send your log.txt file to Corvel for debugging purposes.)"), std::string::npos);
    EXPECT_EQ(OGL_caps.threaded_avail, 0);

    // The clear sets threaded_avail back to 1, so the 0 below can only come from
    // OGL_caps_no_threads().
    OGL_caps_clear();
    OGL_caps_no_threads();
    EXPECT_EQ(OGL_caps.threaded_avail, 0);
}

// The real driver of this machine: the report's labels and layout.
class CapsReport : public gl_test {
protected:
    void SetUp() override
    {
        // The base class comes first because the probe then queries the real driver, which needs a
        // current context.
        gl_test::SetUp();
        cmdline_map.clear();
        OGL_caps_clear();
        log_stream.open(dir.path() + "Log.txt", std::ios::binary | std::ios::trunc);
        log_stream << std::fixed;  // the start-up log carries fixed notation
    }
    void TearDown() override
    {
        log_stream.close();
        gl_test::TearDown();
    }
    temp_folder dir;
};

TEST_F(CapsReport, ReportOfThisMachine)
{
    OGL_caps_init();
    log_stream.flush();
    std::string log = dir.read("Log.txt");
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int release = 0;
    // The expected number comes from the same parser the report uses, so this checks the layout of
    // the line; the CapsVersion test covers the parsing.
    int number = OGL_parse_version(version.c_str(), &release);
    EXPECT_TRUE(has_line(log, "OpenGL Version   : " + version + " (" + std::to_string(number) + "/" +
                                  std::to_string(release) + ")"))
        << log;
    // The 20 characters are the whole label with its leading newline, so the log must open with an
    // empty line and then the vendor.
    EXPECT_EQ(log.compare(0, 20, "\nOpenGL Vendor    : "), 0) << log;
    EXPECT_TRUE(has_line(log, std::string("OpenGL Render    : ") +
                                  reinterpret_cast<const char*>(glGetString(GL_RENDERER))));

    // Every label in its place, in order.
    const char* labels[] = {"OpenGL Extensions: ", "\n\nthreaded_avail   : ", "\ttex_clamp_avail  : ",
                            "\tadd_env_avail    : ", "\ncombine_avail    : ", "\tdis_fog_avail    : ",
                            "\tinstance_avail   : ", "\ntwo-sided stencil: ", "\tseparate stencil : ",
                            "\ttex_comp_avail   : ", "\nvbo_avail        : ", "\tpbo_avail        : ",
                            "\tautomini_avail   : ", "\naniso_avail      : ", "\tfsaa_avail       : ",
                            "\tocclude_avail    : ", "\nsprites_avail    : ", "\nsblend_avail     : ",
                            "\nvprog_avail      : ", "\nfprog_avail      : ", "\ndepth_tex_avail  : ",
                            "\nshad_objs_avail  : ", "\nvshader_avail    : ", "\nfshader_avail    : ",
                            "\nglsl_avail       : ", "\nfirst-gen shaders: ", "\ngshader_avail    : ",
                            "\tbuniform_avail   : ", "\tshad_lod_avail   : ", "\ngpu_shad4_avail  : ",
                            "\tframebuf_avail   : ", "\tframeblit_avail  : ", "\ndrawbuf_avail    : ",
                            "\tdrawbuf2_avail   : ", "\ttex_float_avail  : ", "\nnon_pots_avail   : ",
                            "\tpacked_stencil   : ", "\ttexture_rg       : ", "\nframebuffer_srgb : ",
                            "\tcopy_buf_avail   : ", "\tpinned_avail     : ", "\tsync/fence       : ",
                            "\nmax tex units    : ", "\nmax iso filtering: ", "\nmax texture size : ",
                            "\nmax point size   : ", "\nidx in vram      : ", "\nThis video card is: "};
    size_t at = 0;
    for (const char* label : labels) {
        // Each search begins after the start of the label before it, so a label in the wrong place
        // is not found. The leading tab or newline also fixes whether a label continues a row or
        // starts one.
        size_t found = log.find(label, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << label << "\n" << log;
        at = found + 1;
    }

    // Mesa's compatibility profile: everything the interface needs is there.
    EXPECT_EQ(OGL_caps.vbo_avail, 1);
    EXPECT_EQ(OGL_caps.glsl_avail, 1);
    // GLSL text other than 1.10 or 1.20 counts as 100, as in GlslVersionText.
    EXPECT_EQ(OGL_caps.glsl_version, 100);
    EXPECT_EQ(OGL_caps.combine_avail, 1);
    EXPECT_EQ(OGL_caps.multitexture_avail, 1);
    EXPECT_NE(OGL_multitex_procs.glActiveTextureARB, nullptr);
    EXPECT_NE(OGL_caps.glUseProgramObjectARB, nullptr);
    EXPECT_NE(log.find("\tsync/fence       : 1\n"), std::string::npos);
    EXPECT_TRUE(has_line(log, "glsl_avail       : 1 (" +
                                  std::string(reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION))) +
                                  "/100)"))
        << log;

    // Numbers as plain decimals even though the stream carries fixed notation.
    GLint units = 0, image_units = 0, size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &image_units);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    GLfloat aniso = 0;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &aniso);
    // A new stream has default notation and prints 16 as "16", where the fixed notation of the log
    // stream would give "16.000000".
    std::ostringstream aniso_text;
    aniso_text << aniso;
    // The report shows the driver's raw numbers: 8 units and 16 image units read "8 (16/",
    // although max_tex_units ends up as 16. The text after the slash is not checked here.
    EXPECT_NE(log.find("\nmax tex units    : " + std::to_string(units) + " (" + std::to_string(image_units) + "/"),
              std::string::npos)
        << log;
    EXPECT_TRUE(has_line(log, "max iso filtering: " + aniso_text.str())) << log;
    EXPECT_TRUE(has_line(log, "max texture size : " + std::to_string(size) + " (hardware limit)")) << log;
    // With GLSL the image units count as texture units after the report.
    EXPECT_EQ(OGL_caps.max_tex_units, std::max(units, image_units));
    EXPECT_TRUE(has_line(log, std::string("This video card is: ") + OGL_tier_names[OGL_caps.gpu_tier] +
                                  " (found glMapBufferRange)"))
        << log;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CapsReport, FinishWaitsOnAFence)
{
    OGL_caps_init();
    // Without sync support there may be no fence function to wrap, and the count below would mean
    // nothing.
    ASSERT_EQ(OGL_caps.sync_avail, 1);
    static int fences;
    fences = 0;  // also when the test runs again in one process
    // Static for the same reason as in CapsLookup: the wrapper may not capture. It passes the call
    // on, so OGL_finish() gets a genuine fence to wait on.
    static PFNGLFENCESYNCPROC real_fence;
    real_fence = OGL_caps.glFenceSync;
    OGL_caps.glFenceSync = [](GLenum condition, GLbitfield flags) {
        ++fences;
        return real_fence(condition, flags);
    };
    OGL_finish();
    // Exactly one: none would mean the wait took another path, and more would mean extra fences in
    // a single call.
    EXPECT_EQ(fences, 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
