// The lights table: the shipped "lights.txt", the field rules of the light
// lines, parameter filling, the lookup and load warnings and the fatal
// alerts for a damaged file.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "base/cmdline.h"
#include "obj/obj_fixture.h"
#include "obj/obj_lights.h"

namespace {

const std::string header = "I\r\n850 version\r\nLIGHT_SPECS\r\n\r\n";

class lights_test : public obj_gl_test {
protected:
    // Writes lights.txt (with an atlas of 4 x 4 cells) into the root folder
    // and loads it.
    void load_body(const std::string& body, const std::string& divisions = "X_DIVISIONS 4\nY_DIVISIONS 4\n")
    {
        root.write("lites/atlas.png", read_file(std::string(FRAMBECK_ROOT_DIR) +
                                                "/Resources/bitmaps/world/lites/lights_atlas.png"));
        root.write("lites/lights.txt", header + "TEXTURE atlas.png\n" + divisions + body);
        load_lights_txt("lites/lights.txt");
    }
    static light_rec only(const std::string& name)
    {
        std::vector<light_rec> out;
        EXPECT_TRUE(find_named_light(name, out, true)) << name;
        EXPECT_EQ(out.size(), 1u) << name;
        return out.empty() ? light_rec() : out[0];
    }
    static float only_param_word(const std::string& name, float p) { return filled_word(name, {p}, 12); }
    static float filled_word(const std::string& name, std::vector<float> params, int word)
    {
        std::vector<light_rec> out;
        EXPECT_TRUE(find_param_light(name, params, out, true)) << name;
        return out.empty() ? NAN : out[0].word[word];
    }
};

TEST_F(lights_test, ShippedTableLoadsCleanlyWithEveryLightTheAircraftUses)
{
    load_lights_txt(std::string(FRAMBECK_ROOT_DIR) + "/Resources/bitmaps/world/lites/lights.txt");
    EXPECT_EQ(log_text().find("WARNING"), std::string::npos) << log_text();
    ASSERT_NE(light_table.textures[0], nullptr);
    EXPECT_EQ(light_table.textures[3], light_table.textures[0]);

    std::map<std::string, std::vector<float>> param_lights;
    for (const char* x : {"landing", "taxi", "spot", "generic"}) {
        std::string base = std::string("airplane_") + x;
        param_lights[base + "_core"] = {0, 0, -0.8f, 1, 0.8f};
        param_lights[base + "_glow"] = {0, 0, -1.2f, 1, 2.0f};
        param_lights[base + "_flare"] = {0, 0, -18.0f, 1, 4.0f};
        param_lights[base + "_sp"] = {1, 1, 1, 1, 300, 0.9f};
    }
    param_lights["airplane_strobe_omni"] = {1, 1, 1, 2, 2.4f};
    param_lights["airplane_strobe_sp"] = {1, 1, 1, 2, 6.0f, 0, 0, 0, 1.0f};
    param_lights["airplane_beacon_rotate"] = {1.0f, 0};
    param_lights["airplane_beacon_rotate_sp"] = {1.0f, 0, 3.0f, 0.02f};
    param_lights["airplane_beacon_strobe"] = {2.4f, 0};
    param_lights["airplane_beacon_strobe_sp"] = {3.0f, 0};
    for (const auto& p : param_lights) {
        EXPECT_EQ(param_light_count(p.first), static_cast<int>(p.second.size())) << p.first;
        std::vector<light_rec> out;
        EXPECT_TRUE(find_param_light(p.first, p.second, out, true)) << p.first;
        EXPECT_FALSE(out.empty()) << p.first;
        // A billboard shines with min(1, direction . to-eye + bias): seen
        // along its direction that is |direction| + bias, which must be
        // above 0 or the light never shows (an all-round light has no
        // direction and bias 1).
        for (const light_rec& r : out) {
            if (r.kind != light_billboard) continue;
            const float reach = std::sqrt(r.word[7] * r.word[7] + r.word[8] * r.word[8] + r.word[9] * r.word[9]);
            EXPECT_GT(reach + r.word[10], 0.0f) << p.first;
        }
    }
    for (const char* name : {"object_v7", "obs_red_night", "obs_strobe_night", "airplane_nav_left",
                             "airplane_nav_right", "airplane_nav_tail", "airplane_landing", "airplane_strobe",
                             "airplane_beacon"}) {
        EXPECT_EQ(param_light_count(name), -1) << name;
        std::vector<light_rec> out;
        EXPECT_TRUE(find_named_light(name, out, false)) << name;
        EXPECT_FALSE(out.empty()) << name;
    }
    // The first record of "object_v7" is a white billboard that shows by day.
    std::vector<light_rec> v7;
    find_named_light("object_v7", v7, true);
    EXPECT_EQ(v7[0].kind, light_billboard);
    EXPECT_EQ(v7[0].word[4], 1.0f);
    EXPECT_EQ(v7[0].word[5], 1.0f);
    EXPECT_EQ(v7[0].word[6], 1.0f);
    EXPECT_FALSE(light_is_night_only(v7[0]));
    // Filled sizes of the landing core and spill land where the drawing reads them.
    EXPECT_FLOAT_EQ(filled_word("airplane_landing_core", {0, 0, -0.8f, 1, 0.8f}, 13), 0.8f);
    EXPECT_FLOAT_EQ(filled_word("airplane_landing_core", {0, 0, -0.8f, 1, 0.8f}, 9), -0.8f);
    EXPECT_FLOAT_EQ(filled_word("airplane_landing_sp", {1, 1, 1, 1, 300, 0.9f}, 8), 300.0f);
    EXPECT_FLOAT_EQ(filled_word("airplane_landing_sp", {1, 1, 1, 1, 300, 0.9f}, 9), 0.9f);
    EXPECT_EQ(log_text().find("WARNING"), std::string::npos) << log_text();
}

TEST_F(lights_test, FieldRulesOfTheLightLines)
{
    load_body("CONE_HW cone0 1 1 1 1 0 1 0 0 0 0 0 0 0 0 0 1\n"
              "CONE_HW cone2 1 1 1 1 2 1 0 0 0 0 0 0 0 0 0 1\n"
              "SPILL_HW_DIR nightspill 1 1 1 1 0 0 0 -1 0.5 0\n"
              "SPILL_HW_DIR dayspill 1 1 1 1 5 0 0 -1 0.5 1\n"
              "BILLBOARD_HW halfalpha 1 0.5 0 0.5 1 1 1 2 0 0 0 0 0 0 0 1\n"
              "LIGHT_PARAM_DEF flash 1 PH\n"
              "BILLBOARD_HW flash 1 1 1 1 1 1 0 0 0 0 0 0 1 PH 1 1\n"
              "LIGHT_PARAM_DEF conep 1 SZ\n"
              "CONE_HW conep 1 1 1 1 SZ 1 0 0 0 0 0 0 0 0 0 1\n"
              "SPILL_GND ground 0.7 2 1 1\n");
    EXPECT_EQ(only("cone0").word[13], -1.0f);
    EXPECT_EQ(only("cone2").word[13], -2.0f);
    light_rec night = only("nightspill");
    EXPECT_EQ(night.kind, light_spill);
    EXPECT_EQ(night.word[8], -1.0f);
    EXPECT_TRUE(light_is_night_only(night));
    EXPECT_FALSE(light_is_night_only(only("dayspill")));
    // Alpha is applied to literal colours; the cell code is cell index + 1024 x size.
    light_rec half = only("halfalpha");
    EXPECT_FLOAT_EQ(half.word[4], 0.5f);
    EXPECT_FLOAT_EQ(half.word[5], 0.25f);
    EXPECT_EQ(half.word[14], 2.0f * 4 + 1 + 1024);
    EXPECT_EQ(half.word[12], 0.5f);  // a steady day light
    // A parameterised phase with depth 1, day 1 stores 1.0 and shifts by the parameter.
    EXPECT_EQ(only_param_word("flash", 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(only_param_word("flash", 0.25f), 1.25f);
    EXPECT_FLOAT_EQ(only_param_word("flash", 1.75f), 1.75f);
    // A parameterised cone size is stored as -1 and filled negated.
    EXPECT_EQ(filled_word("conep", {3.0f}, 13), -3.0f);
    // Ground spills: atlas u, v and cell extents.
    light_rec g = only("ground");
    EXPECT_EQ(g.kind, light_ground_spill);
    EXPECT_FLOAT_EQ(g.word[5], 0.5f);
    EXPECT_FLOAT_EQ(g.word[6], 0.5f);
    EXPECT_FLOAT_EQ(g.word[7], 0.5f);
    EXPECT_EQ(log_text().find("WARNING"), std::string::npos) << log_text();
}

TEST_F(lights_test, LookupAndLoadWarningsUseTheirExactTexts)
{
    load_body("BILLBOARD_HW dark 1 1 1 0 1 1 0 0 0 0 0 0 0 0 0 1\n"
              "LIGHT_PARAM_DEF prgb 3 R G B\n"
              "BILLBOARD_HW prgb R G B 0.5 1 1 0 0 0 0 0 0 0 0 0 1\n"
              "SPILL_HW_DIR spillonly 1 1 1 1 5 0 0 -1 0.5 1\n");
    std::string log = log_text();
    EXPECT_NE(log.find("WARNING: light dark has RGB level of 0 after applying alpha.\n"), std::string::npos) << log;
    EXPECT_NE(log.find("WARNING: light prgb has parameterized RGB.  You must set alpha to 1.0 but you have an "
                       "alpha of 0.5\n"),
              std::string::npos)
        << log;
    clear_log();
    std::vector<light_rec> out(3);
    EXPECT_FALSE(find_named_light("prgb", out, true));
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(find_named_light("nope", out, true));
    EXPECT_FALSE(find_param_light("nope", {1}, out, true));
    EXPECT_FALSE(find_param_light("prgb", {1, 2}, out, true));
    EXPECT_FALSE(find_param_light("dark", {1}, out, true));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(log_text(), "WARNING: the named light prgb is actually a parameterized light.\n"
                          "WARNING: the named light nope does not exist.\n"
                          "WARNING: the param light nope does not exist.\n"
                          "WARNING: the param light prgb requires 3 parameters but the OBJ specifies 2 params.\n"
                          "WARNING: the param light dark requires -1 parameters but the OBJ specifies 1 params.\n");
    // Spill records are left out unless asked for.
    EXPECT_TRUE(find_named_light("spillonly", out, false));
    EXPECT_TRUE(out.empty());
}

TEST_F(lights_test, BadDeclarationsAndCellsAreRefusedAndTheRestLoads)
{
    load_body("LIGHT_PARAM_DEF negative -1\n"
              "LIGHT_PARAM_DEF toomany 3 A B\n"
              "BILLBOARD_HW outside 1 1 1 1 1 2 2 0 0 0 0 0 0 0 0 1\n"
              "BILLBOARD_HW nocells 1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 1\n"
              "SPILL_GND offatlas 1 1 0 9\n"
              // The largest numbers a line can hold: none wraps round to pass.
              "BILLBOARD_HW hugecol 1 1 1 1 1 1 2147483647 0 0 0 0 0 0 0 0 1\n"
              "BILLBOARD_HW hugerow 1 1 1 1 1 2 0 2147483647 0 0 0 0 0 0 0 1\n"
              "BILLBOARD_HW hugeall 1 1 1 1 1 2147483647 2147483647 2147483647 0 0 0 0 0 0 0 1\n"
              "SPILL_GND hugespill 1 1 2147483647 2147483647\n"
              "BILLBOARD_HW good 1 1 1 1 1 1 3 3 0 0 0 0 0 0 0 1\n");
    std::string log = log_text();
    size_t warnings = 0;
    for (size_t at = log.find("WARNING: "); at != std::string::npos; at = log.find("WARNING: ", at + 1)) ++warnings;
    EXPECT_EQ(warnings, 9u) << log;
    for (const char* name : {"hugecol", "hugerow", "hugeall", "hugespill"}) {
        EXPECT_EQ(light_table.named_lights.count(name), 0u) << name;
        EXPECT_NE(log.find(std::string("WARNING: light ") + name + " uses atlas cells"), std::string::npos) << name;
    }
    EXPECT_NE(log.find("(size 2147483647, column 2147483647, row 2147483647) outside its 4 x 4 atlas"),
              std::string::npos)
        << log;
    EXPECT_EQ(param_light_count("negative"), -1);
    EXPECT_EQ(param_light_count("toomany"), -1);
    EXPECT_EQ(light_table.named_lights.count("outside"), 0u);
    EXPECT_EQ(light_table.named_lights.count("nocells"), 0u);
    EXPECT_EQ(light_table.named_lights.count("offatlas"), 0u);
    EXPECT_EQ(only("good").word[14], 3.0f * 4 + 3 + 1024);
}

TEST_F(lights_test, DamagedFilesRaiseTheFatalAlertsInTestMode)
{
    // The child, a fresh run of the test program, logs to its standard
    // error, which the parent reads.
    auto load_logging_to_stderr = [](const char* path) {
        log_stream.close();
        log_stream.open("/dev/stderr", std::ios::binary);
        load_lights_txt(path);
    };
    cmdline_parse("--fps_test");
    root.write("a/lights.txt", header + "X_DIVISIONS 4\nY_DIVISIONS 4\n");
    EXPECT_EXIT(load_logging_to_stderr("a/lights.txt"), ::testing::ExitedWithCode(1),
                "ERROR: no TEXTURE was specified in lights\\.txt\\.");
    // Names that would leave the folder count as missing, so no texture is touched here.
    std::string five;
    for (int i = 0; i < 5; ++i) five += "TEXTURE ../t" + std::to_string(i) + ".png\n";
    root.write("b/lights.txt", header + five);
    EXPECT_EXIT(load_logging_to_stderr("b/lights.txt"), ::testing::ExitedWithCode(1),
                "Too many TEXTURE specifications in lights\\.txt\\.");
    // A missing file or a wrong header loads nothing and says nothing.
    clear_log();
    root.write("c/lights.txt", "I\r\n850 version\r\nOBJ\r\nTEXTURE x.png\r\n");
    load_lights_txt("c/lights.txt");
    load_lights_txt("missing/lights.txt");
    EXPECT_TRUE(light_table.named_lights.empty());
    EXPECT_EQ(log_text(), "");
}

}  // namespace
