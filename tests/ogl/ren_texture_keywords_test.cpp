// The texture keywords of object and terrain files, read from small object
// file fragments against real texture files, and the condition variables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "base/log.h"
#include "base/resource_search.h"
#include "base/xmap.h"
#include "ogl/OGL_extensions.h"
#include "ogl/REN_graphstate.h"
#include "ogl/REN_graphstate_terrain.h"
#include "ogl/TEX_obj.h"
#include "ogl/TEX_png.h"
#include "ogl/terrain_state.h"
#include "ogl/tman.h"
#include "platform/plat.h"
#include "support/test_support.h"

namespace {

// The size of 4 includes the closing entry, whose null name marks the end of the table.
TEST(condition_vars, the_table_holds_three_variables_and_an_end)
{
    std::vector<condition_var_t> table;
    REN_condition_vars_init(table);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_STREQ(table[0].name, "GLOBAL_LIGHTING");
    EXPECT_EQ(table[0].value, 0);
    EXPECT_STREQ(table[1].name, "GLOBAL_SHADOWS");
    EXPECT_EQ(table[1].value, 0);
    EXPECT_STREQ(table[2].name, "VERSION10");
    EXPECT_EQ(table[2].value, 1);
    EXPECT_EQ(table[3].name, nullptr);
}

// Keeps the textures in the order they were reported, without owning them.
struct counting_listener : texture_load_listener {
    std::vector<TEX_obj*> loaded;
    void texture_loaded(TEX_obj* t) override { loaded.push_back(t); }
};

// An object folder "objects/" under a fresh root with a few PNG files.
class keyword_test : public gl_test {
protected:
    void SetUp() override
    {
        gl_test::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested before GL is used.
        if (HasFatalFailure()) return;
        plat::set_message_box_silent(true);
        saved_root = root_folder;
        // File names in the tests are relative to root_folder, so it points to the temporary
        // folder until TearDown puts the old value back.
        root_folder = dir.path();
        log_stream.open(dir.path() + "Log.txt", std::ios::binary | std::ios::trunc);
        OGL_caps_clear();
        OGL_caps_init();
        REN_reset_texture_cache();
        // Makes shared texture 3, which the set receives when its albedo file is missing.
        tman_make_blank_gray();
        for (const char* name : {"day.png", "lit.png", "normal.png", "d1.png", "d2.png", "tile.png", "ctl.png"})
            write_png(std::string("objects/") + name);
        write_png("objects/decals/lib1.png");
    }
    void TearDown() override
    {
        // The set goes first because its albedo may be texture 3, dropped next; both need the GL
        // context that the base TearDown ends.
        terrain_state_release_all(&set);
        tman_unload(3);
        log_stream.close();
        root_folder = saved_root;
        gl_test::TearDown();
    }
    void write_png(const std::string& name)
    {
        unsigned char p[4 * 4 * 3];
        for (unsigned char& c : p) c = 200;
        dir.write(name, "");
        ASSERT_EQ(TEX_png_save(dir.path() + name, 4, 4, 3, p), 1);
    }
    // Parses the first line of text; returns the result, the rest of the
    // line left after the cursor in *rest.
    bool parse(const std::string& text, int forms = 2, std::string* rest = nullptr)
    {
        dir.write("objects/test.obj", text);
        text_reader r("objects/test.obj");
        // The forms argument is a bit mask: 1 admits TEXTURE_TILE, 2 the control keywords and 4
        // the _NOWRAP forms. The set and the listener are kept between calls, so several parses in
        // one test build up one set.
        bool handled = REN_parse_texture_keyword(0, 0, 3, r, forms, "objects/", &set, &listener);
        // Read after the parse, so for a refused keyword it shows whether the cursor was left at
        // the start of the line.
        if (rest) r.text_reader_rest_of_line(rest);
        return handled;
    }
    // The log is still open while it is read, so buffered text has to be written out first.
    std::string log_text()
    {
        log_stream.flush();
        log_flush();
        return dir.read("Log.txt");
    }

    temp_folder dir;
    std::string saved_root;
    texture_set set;
    counting_listener listener;
};

TEST_F(keyword_test, texture_lit_and_normal_keywords_load_their_textures)
{
    EXPECT_TRUE(parse("TEXTURE day.png\n"));
    ASSERT_NE(set.albedo, nullptr);
    EXPECT_EQ(set.albedo->TEX_obj_get_name(), "objects/day.png");
    EXPECT_EQ(set.albedo->load_flags, 0x26);
    // The leading tab is skipped before the keyword is matched.
    EXPECT_TRUE(parse("\tTEXTURE_LIT lit.png\n"));
    ASSERT_NE(set.lit, nullptr);
    EXPECT_EQ(set.lit->load_flags, 0x25);
    // The scale comes before the file name; bump_level stays at 1 because no BUMP_LEVEL line was
    // read.
    EXPECT_TRUE(parse("TEXTURE_NORMAL 0.5 normal.png\n"));
    ASSERT_NE(set.normal.texture, nullptr);
    EXPECT_FLOAT_EQ(set.normal.scale, 0.5f);
    EXPECT_FLOAT_EQ(set.normal.bump_level, 1.0f);
    EXPECT_EQ(set.normal.texture->load_flags, 0x140224);
    EXPECT_EQ(listener.loaded, (std::vector<TEX_obj*>{set.albedo, set.lit, set.normal.texture}));

    std::string described;
    terrain_state_describe(described, &set);
    EXPECT_EQ(described, "objects/day.png/objects/lit.png/objects/normal.png");
}

// Keywords must match as a whole: NO_SHADOWS and TEXTURES are refused although they begin with
// valid ones. All lines go into the same set, which is checked after the loop.
TEST_F(keyword_test, plain_value_keywords)
{
    struct {
        const char* line;
        bool handled;
    } cases[] = {{"NO_BLEND 0.25\n", true}, {"TWO_SIDED 1\n", true},   {"SPECULAR 0.7\n", true},
                 {"BUMP_LEVEL 0.3\n", true}, {"NO_SHADOW\n", true},    {"NO_SHADOWS\n", false},
                 {"TEXTURES day.png\n", false}, {"TEXTURE_NOWRAP day.png\n", false}, {"VT 1 2 3\n", false}};
    for (auto& k : cases) EXPECT_EQ(parse(k.line), k.handled) << k.line;
    EXPECT_EQ(set.blend_mode, 2);
    EXPECT_FLOAT_EQ(set.blend_cutoff, 0.25f);
    EXPECT_EQ(set.two_sided, 1);
    EXPECT_FLOAT_EQ(set.normal.specular, 0.7f);
    EXPECT_FLOAT_EQ(set.normal.bump_level, 0.3f);
    EXPECT_EQ(set.normal.no_shadow, 1);
    EXPECT_EQ(set.albedo, nullptr);

    // The _NOWRAP forms need their form bit.
    EXPECT_TRUE(parse("TEXTURE_NOWRAP day.png\n", 4));
    ASSERT_NE(set.albedo, nullptr);
    // This is the 0x26 of a plain TEXTURE with 0x400 added.
    EXPECT_EQ(set.albedo->load_flags, 0x426);
}

// Two slashes in place of a name mean no texture, so the line is consumed without a load.
TEST_F(keyword_test, a_lit_name_with_two_slashes_is_handled_and_sets_nothing)
{
    std::string rest;
    EXPECT_TRUE(parse("TEXTURE_LIT //\nTEXTURE day.png\n", 2, &rest));
    EXPECT_EQ(set.lit, nullptr);
    EXPECT_TRUE(listener.loaded.empty());
}

// Both lines still count as handled. Only the albedo gets a substitute; a missing lit texture
// leaves its pointer null.
TEST_F(keyword_test, missing_textures_are_reported_and_the_albedo_draws_grey)
{
    EXPECT_TRUE(parse("TEXTURE nothing.png\n"));
    EXPECT_EQ(set.albedo, tman_get(3));
    EXPECT_TRUE(parse("TEXTURE_LIT nothing.png\n"));
    EXPECT_EQ(set.lit, nullptr);
    std::string log = log_text();
    EXPECT_NE(log.find("Unable to locate albedo texture: objects/nothing.png"), std::string::npos) << log;
    EXPECT_NE(log.find("Unable to locate lit texture: objects/nothing.png"), std::string::npos);
    // Releasing the set leaves the shared grey texture alone.
    int grey_refs = tman_get(3)->ref_count.load();
    terrain_state_release_base(&set);
    EXPECT_EQ(tman_get(3)->ref_count.load(), grey_refs);
    EXPECT_EQ(set.albedo, nullptr);
}

TEST_F(keyword_test, decals_fill_two_records_and_a_third_is_not_a_keyword)
{
    // The short form uses its one scale for both directions and leaves the colour constant at 0
    // and the alpha constant at 1.
    EXPECT_TRUE(parse("DECAL 2 d1.png\n"));
    EXPECT_TRUE(parse("DECAL_KEYED 3 0.1 0.2 0.3 0.4 2 d2.png\n"));
    const REN_decal& a = set.decal[0];
    ASSERT_NE(a.texture, nullptr);
    EXPECT_FLOAT_EQ(a.scale_s, 2);
    EXPECT_FLOAT_EQ(a.scale_t, 2);
    EXPECT_FLOAT_EQ(a.a_k, 1);
    EXPECT_FLOAT_EQ(a.rgb_k, 0);
    const REN_decal& b = set.decal[1];
    ASSERT_NE(b.texture, nullptr);
    EXPECT_FLOAT_EQ(b.rgb_r, 0.1f);
    EXPECT_FLOAT_EQ(b.rgb_a, 0.4f);
    // The alpha factors are the key colour times minus the last number, and that number is the
    // constant: -0.2 * 2 = -0.4, -0.4 * 2 = -0.8, and a_k = 2.
    EXPECT_FLOAT_EQ(b.a_g, -0.4f);
    EXPECT_FLOAT_EQ(b.a_a, -0.8f);
    EXPECT_FLOAT_EQ(b.a_k, 2);
    EXPECT_FLOAT_EQ(b.rgb_m, 0);

    std::string rest;
    // Both records are taken, so the line is refused and stays unread for the caller.
    EXPECT_FALSE(parse("DECAL 2 d1.png\n", 2, &rest));
    EXPECT_EQ(rest, "DECAL 2 d1.png");
    // The alpha keywords are taken in any case.
    EXPECT_TRUE(parse("DITHER_ALPHA 0 0.5\n"));
    EXPECT_EQ(set.alpha.mode, 2);
    // The first width was given as 0 and is raised to 0.2, while 0.5 is kept as given.
    EXPECT_FLOAT_EQ(set.alpha.width[0], 0.2f);
    EXPECT_FLOAT_EQ(set.alpha.width[1], 0.5f);
    // There is no line end here, so the keyword must also be recognised at the end of the file.
    EXPECT_TRUE(parse("NO_ALPHA"));
    EXPECT_EQ(set.alpha.mode, 0);
}

TEST_F(keyword_test, decal_parameter_forms)
{
    // The sizes 2 and 4 are stored as the scales 1 / 2 and 1 / 4, and 0.5 is the dither. The
    // numbers 1 to 12 then fill the colour factors and the alpha factors, six each; as all differ,
    // a shifted field would show.
    EXPECT_TRUE(parse("DECAL_PARAMS_PROJ 2 4 0.5 1 2 3 4 5 6 7 8 9 10 11 12 d1.png\n"));
    const REN_decal& d = set.decal[0];
    EXPECT_EQ(d.projected, 1);
    EXPECT_FLOAT_EQ(d.scale_s, 0.5f);
    EXPECT_FLOAT_EQ(d.scale_t, 0.25f);
    EXPECT_FLOAT_EQ(d.dither, 0.5f);
    EXPECT_FLOAT_EQ(d.rgb_r, 1);
    EXPECT_FLOAT_EQ(d.rgb_k, 6);
    EXPECT_FLOAT_EQ(d.a_r, 7);
    EXPECT_FLOAT_EQ(d.a_k, 12);
    EXPECT_TRUE(parse("TEXTURE_DETAIL 8 99 d2.png\n"));
    const REN_decal& e = set.decal[1];
    ASSERT_NE(e.texture, nullptr);
    EXPECT_EQ(e.texture->load_flags, 0x25);
    EXPECT_FLOAT_EQ(e.scale_s, 8);
    EXPECT_FLOAT_EQ(e.rgb_m, 1);
    EXPECT_FLOAT_EQ(e.a_m, 1);
    EXPECT_FLOAT_EQ(e.a_k, 0);
}

TEST_F(keyword_test, a_missing_decal_is_a_load_error_and_leaves_the_record_empty)
{
    EXPECT_TRUE(parse("DECAL 2 nothere.png\n"));
    EXPECT_EQ(set.decal[0].texture, nullptr);
    EXPECT_NE(log_text().find("Error, could not locate image file for decal: objects/nothere.png"), std::string::npos);
    // A detail texture that is missing loads and reports nothing.
    EXPECT_TRUE(parse("TEXTURE_DETAIL 8 1 nothere.png\n"));
    EXPECT_EQ(set.decal[0].texture, nullptr);
    // The failed lines above used up no record, so this decal lands in the first one.
    EXPECT_TRUE(parse("DECAL 1 d1.png\n"));
    EXPECT_NE(set.decal[0].texture, nullptr);
}

TEST_F(keyword_test, a_decal_library_fills_the_free_records)
{
    // Line ends with a carriage return and the blank line must be accepted. Image names are
    // relative to the library's own folder, so lib1.png loads as objects/decals/lib1.png.
    dir.write("objects/decals/lib.txt", "I\r\n1000 version\r\nDECAL\r\n\r\nDECAL_RGBA 4 lib1.png\r\nDECAL 5 lib1.png\r\n");
    EXPECT_TRUE(parse("TEXTURE day.png\n"));
    EXPECT_TRUE(parse("DECAL_LIB decals/lib.txt\n"));
    ASSERT_NE(set.decal[0].texture, nullptr);
    EXPECT_EQ(set.decal[0].texture->TEX_obj_get_name(), "objects/decals/lib1.png");
    EXPECT_FLOAT_EQ(set.decal[0].scale_s, 4);
    EXPECT_FLOAT_EQ(set.decal[0].rgb_k, 1);
    ASSERT_NE(set.decal[1].texture, nullptr);
    EXPECT_FLOAT_EQ(set.decal[1].scale_s, 5);
    // A library that is not a decal library fills nothing.
    terrain_state_release_base(&set);
    // The third line says OBJ and not DECAL, so the valid DECAL line after it must not be used,
    // though the keyword itself still counts as handled.
    dir.write("objects/decals/bad.txt", "I\n1000 version\nOBJ\nDECAL 4 lib1.png\n");
    EXPECT_TRUE(parse("DECAL_LIB decals/bad.txt\n"));
    EXPECT_EQ(set.decal[0].texture, nullptr);
}

TEST_F(keyword_test, tile_and_control_keywords_need_their_form_bits)
{
    std::string rest;
    EXPECT_FALSE(parse("TEXTURE_TILE 0 2 3 4 tile.png\n", 2, &rest));
    EXPECT_EQ(rest, "TEXTURE_TILE 0 2 3 4 tile.png");
    EXPECT_TRUE(parse("TEXTURE_TILE 0 2 3 4 tile.png\n", 1));
    ASSERT_NE(set.tile.texture, nullptr);
    // A count of 0 is raised to 1; the 4 is kept.
    EXPECT_EQ(set.tile.counts[0], 1);
    EXPECT_EQ(set.tile.counts[3], 4);
    EXPECT_EQ(set.tile.texture->load_flags, OGL_caps.texture_rg ? 0x30024A : 0x300241);

    EXPECT_FALSE(parse("TEXTURE_CONTROL ctl.png\n", 1));
    EXPECT_TRUE(parse("TEXTURE_CONTROL ctl.png\n", 2));
    EXPECT_NE(set.control.control, nullptr);
    EXPECT_TRUE(parse("TEXTURE_TERRAIN 2 8 ctl.png\n", 2));
    // The two sizes are stored as reciprocals: 1 / 2 = 0.5 and 1 / 8 = 0.125.
    EXPECT_FLOAT_EQ(set.control.inv_s, 0.5f);
    EXPECT_FLOAT_EQ(set.control.inv_t, 0.125f);
    // A control file that is missing leaves the line to the caller.
    EXPECT_FALSE(parse("TEXTURE_CONTROL nothere.png\n", 2, &rest));
    EXPECT_EQ(rest, "TEXTURE_CONTROL nothere.png");
}

TEST_F(keyword_test, a_missing_tile_page_is_a_load_error_not_the_end_of_the_program)
{
    EXPECT_TRUE(parse("TEXTURE_TILE 1 1 1 1 nothere.png\n", 1));
    EXPECT_EQ(set.tile.texture, nullptr);
    EXPECT_NE(log_text().find("Error, could not locate image file for tiling page: objects/nothere.png"),
              std::string::npos);
    // Without any file name the line is still handled, and the tile stays empty.
    EXPECT_TRUE(parse("TEXTURE_TILE 1 1 1 1\n", 1));
    EXPECT_EQ(set.tile.texture, nullptr);
}

// The image does exist one level above objects/, so the grey albedo and the silent listener come
// from the name leaving the folder and not from an absent file.
TEST_F(keyword_test, names_that_leave_their_folder_count_as_missing)
{
    dir.write("secret.png", "");
    write_png("secret.png");
    EXPECT_TRUE(parse("TEXTURE ../secret.png\n"));
    EXPECT_EQ(set.albedo, tman_get(3));
    EXPECT_TRUE(listener.loaded.empty());
}

}  // namespace
