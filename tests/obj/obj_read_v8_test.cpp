// Version-800 object files read into their objects: the geometry tables,
// whole-word keywords, attributes, layer groups, the normal check, cockpit
// regions, conditional sections, lights, manipulators and animations.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "gui/command_registry.h"
#include "ogl/TEX_obj.h"
#include "ogl/TEX_png.h"
#include "obj/obj_file_fixture.h"

namespace {

using v8_test = obj_file_test;

// Many tests put this text in front of their own lines. The count line gives triangle vertices,
// line vertices, lights and indices in that order, so "3 0 0 3" is matched by three VT and three
// IDX lines. It takes up seven lines of the file, which matters where a test expects a line number
// in the log.
const std::string triangle = "POINT_COUNTS 3 0 0 3\n"
                             "VT 0 0 0 0 1 0 0 0\nVT 1 0 0 0 1 0 1 0\nVT 0 0 1 0 1 0 0 1\n"
                             "IDX 0\nIDX 1\nIDX 2\n";

TEST_F(v8_test, TablesFillThePoolAndDrawCommandsTheirRanges)
{
    // The four VT lines end in LF, CR LF, a lone CR and LF, and one starts with a tab, so the
    // table is filled only if the reader accepts all of these. The indices come to 10 + 1 + 1 =
    // 12, the fourth count.
    OBJ_obj* o = load8("POINT_COUNTS 4 2 0 12\n"
                       "VT 0 0 0 0 1 0 0 0\n"
                       "\tVT 2 0 0 0 1 0 1 0\r\n"
                       "VT 2 0 2 0 1 0 1 1\r"
                       "VT 0 0 2 0 1 0 0.5 -1.25\n"
                       "VLINE 0 1 0 1 0 0\n"
                       "VLINE 0 5 0 0 0 1\n"
                       "IDX10 0 1 2 0 2 3 0 1 2 0\n"
                       "IDX 1\n"
                       "IDX 0\n"
                       "TRIS 0 3\n"
                       "TRIS 3 3\n"
                       "LINES 10 2\n");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->geo.tri_vert_count, 4);
    EXPECT_EQ(o->geo.line_vert_count, 2);
    // A triangle vertex takes eight floats (position, normal, texture s and t) and a line vertex
    // six, stored behind all triangle vertices: 32 + 12 = 44.
    ASSERT_EQ(o->geo.verts.size(), 4u * 8 + 2 * 6);
    // The fourth vertex starts at float 24, so its texture pair sits at 30 and 31. The value -1.25
    // shows that coordinates outside 0 to 1 are kept as written.
    EXPECT_EQ(o->geo.verts[8 * 3 + 6], 0.5f);
    EXPECT_EQ(o->geo.verts[8 * 3 + 7], -1.25f);
    EXPECT_EQ(o->geo.verts[32 + 6 + 1], 5.0f);  // second line vertex y
    // IDX10 and IDX lines fill one shared list in file order, so the two single indices take slots
    // 10 and 11.
    EXPECT_EQ(o->geo.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 1, 2, 0, 1, 0}));
    // Adjacent runs merge; the lines bind their shader.
    EXPECT_EQ(types(o), (std::vector<int>{cmd_setup_tris, cmd_draw_tris, cmd_bind_lines, cmd_setup_lines,
                                          cmd_draw_lines, cmd_bind_object}));
    // TRIS 0 3 and TRIS 3 3 touch, so one command remains with the count 3 + 3 = 6.
    EXPECT_EQ(find_cmd(o, cmd_draw_tris)->i(1), 6);
    // Value 0 of a draw command is its first index slot and value 1 its count.
    EXPECT_EQ(find_cmd(o, cmd_draw_lines)->i(0), 10);
    EXPECT_EQ(log_text(), "");
}

TEST_F(v8_test, KeywordsMatchOnlyAsWholeWords)
{
    // Each row holds the state expected after its line. A line that matches no keyword must leave
    // the object as it would be without it.
    struct row {
        const char* body;
        float lod_draped;
        int lods;
        uint32_t flag;
    };
    const row rows[] = {
        // "ATTR_LOD_draped" is not "ATTR_LOD"; a longer word matches neither.
        {"ATTR_LOD_draped 500\n", 500, 1, 0},
        {"ATTR_LODX 0 100\n", 0, 1, 0},
        {"ATTR_LOD 0 100\n", 0, 1, 0},
        // A keyword without arguments matches at the line end and the file end.
        {"TILTED\n", 0, 1, tilted},
        {"TILTED", 0, 1, tilted},
        {"TILTEDX\n", 0, 1, 0},
        // A keyword with arguments needs its blank.
        {"POINT_COUNTS\n", 0, 1, 0},
    };
    for (const row& r : rows) {
        // The row's text goes last, so the "TILTED" without a line break really is the end of the
        // text. The drawing in front gives each object one LOD, even where no ATTR_LOD line takes
        // effect.
        OBJ_obj* o = load8(triangle + "TRIS 0 3\n" + r.body);
        ASSERT_NE(o, nullptr) << r.body;
        EXPECT_EQ(o->draped_lod_dist, r.lod_draped) << r.body;
        EXPECT_EQ(obj_lod_count(o), r.lods) << r.body;
        EXPECT_EQ(o->flags & tilted, r.flag) << r.body;
    }
    // "IDX" is not "IDX10": a line "IDX10" fills ten slots, "IDX" one.
    OBJ_obj* o = load8("POINT_COUNTS 3 0 0 11\nVT 0 0 0 0 1 0 0 0\nVT 1 0 0 0 1 0 0 0\nVT 0 1 0 0 1 0 0 0\n"
                       "IDX 2\nIDX10 0 1 2 2 1 0 0 2 1 1\nTRIS 0 11\n");
    // The single index 2 comes first and the ten of the IDX10 line follow, 1 + 10 = 11 in all.
    // Taking one keyword for the other would shift or drop entries here.
    EXPECT_EQ(o->geo.indices, (std::vector<uint32_t>{2, 0, 1, 2, 2, 1, 0, 0, 2, 1, 1}));
    EXPECT_EQ(find_cmd(o, cmd_draw_tris)->i(1), 11);
}

TEST_F(v8_test, LayerGroupsTakeTheirColumnByOffset)
{
    // A 0 in either number is the value the field has when no line sets it.
    struct row {
        const char* line;
        int group, draped;
    };
    // An offset of zero or below counts from the lower number of a group, a positive one from the
    // upper. For runways these are 1100 and 1900: -1 gives 1099, 0 gives 1100 and 1 gives 1901.
    // Names are case-sensitive, and an unknown name gives 1960 with its offset ignored, as
    // "nowhere 3" shows. With terrain the lower number is 5, so even the smallest int can be added
    // without leaving the range and the exact sum is expected.
    const row rows[] = {
        {"ATTR_layer_group runways -1", 1099, 0},
        {"ATTR_layer_group runways 1", 1901, 0},
        {"ATTR_layer_group runways 0", 1100, 0},
        {"ATTR_layer_group shoulders 2", 92, 0},
        {"ATTR_layer_group airports -5", 55, 0},
        {"ATTR_layer_group nowhere 3", 1960, 0},
        {"ATTR_layer_group Runways 1", 1960, 0},
        {"ATTR_layer_group objects 1\nATTR_layer_group_draped runways -1", 1961, 1099},
        {"ATTR_layer_group_draped taxiways 2", 0, 1002},
        // Offsets no real object holds: the number stays at the end of the
        // range instead of running past it.
        {"ATTR_layer_group runways 2147483647", INT_MAX, 0},
        {"ATTR_layer_group_draped cars 2147483600", 0, INT_MAX},
        {"ATTR_layer_group terrain -2147483648", INT_MIN + 5, 0},
    };
    for (const row& r : rows) {
        OBJ_obj* o = load8(std::string(r.line) + "\n");
        ASSERT_NE(o, nullptr);
        // The two fields are independent: a draped line leaves the plain group at 0 and the other
        // way round.
        EXPECT_EQ(o->layer_group, r.group) << r.line;
        EXPECT_EQ(o->draped_layer_group, r.draped) << r.line;
    }
}

TEST_F(v8_test, AttributesBecomeStateCommandsAndObjectFields)
{
    // A TRIS follows each block of drawing attributes, so that each block has geometry to apply
    // to. The object-wide lines at the end need none.
    OBJ_obj* o = load8(triangle +
                       "ATTR_no_blend 0\nTRIS 0 3\n"
                       "ATTR_no_blend 0.25\nATTR_poly_os 2\nATTR_diffuse_rgb 0.5 0.5 0.5\nTRIS 0 3\n"
                       "ATTR_reset\nATTR_blend\nATTR_shadow_blend 0.7\nTRIS 0 3\n"
                       "GLOBAL_tint 0.25 0.75\nslung_load_weight 120.5\nSLOPE_LIMIT -10 20 -30 40\n"
                       "REQUIRE_WET\nREQUIRE_DRY\nGLOBAL_no_shadow\n");
    ASSERT_NE(o, nullptr);
    // Plain and shadow cutoffs are gathered into one list in command order, which checks their
    // values and their sequence together.
    std::vector<float> cutoffs;
    for (const obj_cmd& c : o->lods->cmds)
        if (c.type == cmd_blend_off || c.type == cmd_blend_shadow) cutoffs.push_back(c.f(0));
    // A cutoff of 0 in the file is stored as 0.5, while 0.25 and 0.7 pass through unchanged.
    // ATTR_blend adds no entry.
    EXPECT_EQ(cutoffs, (std::vector<float>{0.5f, 0.25f, 0.7f}));
    ASSERT_NE(find_cmd(o, cmd_poly_offset), nullptr);
    EXPECT_EQ(find_cmd(o, cmd_poly_offset)->f(0), 2.0f);
    EXPECT_NE(find_cmd(o, cmd_shadow_off), nullptr);
    // The colour is converted on reading: 0.5 to the power 2.2 is about 0.2176.
    EXPECT_NEAR(find_cmd(o, cmd_diffuse)->f(0), 0.2176f, 1e-4);
    EXPECT_EQ(o->tint[0], 0.25f);
    EXPECT_EQ(o->tint[1], 0.75f);
    EXPECT_EQ(o->slung_weight, 120.5f);
    // The limits are written in degrees but kept as sines, the first pair for roll and the second
    // for pitch. For example -10 degrees becomes about -0.1736 and 20 degrees about 0.3420.
    EXPECT_NEAR(o->slope_min_roll, std::sin(-10 * M_PI / 180), 1e-5);
    EXPECT_NEAR(o->slope_max_roll, std::sin(20 * M_PI / 180), 1e-5);
    EXPECT_NEAR(o->slope_min_pitch, std::sin(-30 * M_PI / 180), 1e-5);
    EXPECT_NEAR(o->slope_max_pitch, std::sin(40 * M_PI / 180), 1e-5);
    // The requirements are stored inverted: REQUIRE_WET sets no_dry and REQUIRE_DRY sets no_wet.
    // Both sides are masked, so other flags the reader sets do not matter.
    EXPECT_EQ(o->flags & (slope_limited | no_dry | no_wet | no_shadow), slope_limited | no_dry | no_wet | no_shadow);
}

TEST_F(v8_test, NormalsOfTheWrongLengthAreLoggedOnceAndKept)
{
    // Lengths 0.995 and 1.004 lie within the tolerance and must leave the log empty. The second
    // load uses 0.9 and 3, which lie outside it.
    OBJ_obj* o = load8("POINT_COUNTS 2 0 0 0\nVT 0 0 0 0 0.995 0 0 0\nVT 0 0 0 0 1.004 0 0 0\n");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(log_text(), "");
    o = load8("POINT_COUNTS 3 0 0 0\nVT 0 0 0 0 1 0 0 0\nVT 1 0 0 0 0.9 0 0 0\nVT 2 0 0 3 0 0 0 0\n");
    std::string log = log_text();
    // Two of the three normals are wrong, but only the first one's source line may appear.
    EXPECT_EQ(count_of(log, "VT "), 1) << log;
    // The line number counts the whole file: load8 puts four header lines in front of the body,
    // and the faulty VT is the body's third line, so 4 + 3 = 7.
    EXPECT_NE(log.find("objects/t.obj:7\nVT 1 0 0 0 0.9 0 0 0\n"), std::string::npos) << log;
    EXPECT_NE(log.find("WARNING: object objects/t.obj has normals of the wrong length.\n"), std::string::npos);
    // The normal starts at float 3 of a vertex, so this is the y part of vertex 1 and the next
    // check the x part of vertex 2. Neither is scaled to length 1.
    EXPECT_EQ(o->geo.verts[8 + 4], 0.9f);
    EXPECT_EQ(o->geo.verts[16 + 3], 3.0f);
}

TEST_F(v8_test, CockpitRegionMisuseIsReportedWithItsSourceLine)
{
    // The regions are numbered from 0 in the order of their lines, so 1 is the last valid number
    // here and 2 is one too many.
    OBJ_obj* o = load8(triangle +
                       "COCKPIT_REGION 0 0 1024 1024\nCOCKPIT_REGION 0 0 512 512\n"
                       "ATTR_cockpit_region 1\nTRIS 0 3\n"
                       "ATTR_cockpit_region 2\nTRIS 0 3\n"
                       "ATTR_cockpit\nTRIS 0 3\n");
    ASSERT_NE(o, nullptr);
    std::string log = log_text();
    // Four header lines, seven lines of triangle and the fifth line of this test's own text give
    // 16. The ATTR_cockpit line two further down gives 18.
    EXPECT_NE(log.find("E/SCN: objects/t.obj:16:\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ATTR_cockpit_region refers to region 2 but you have only 2 regions."), std::string::npos);
    EXPECT_NE(log.find("OBJ_read:1502"), std::string::npos) << log;
    EXPECT_NE(log.find("W/SCN: objects/t.obj:18:\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ATTR_cockpit is being used with COCKPIT_REGION.  Do not combine these two directives."),
              std::string::npos);
    // Region 1 was bound and marked; the bad line changed nothing.
    std::vector<float> regions;
    for (const obj_cmd& c : o->lods->cmds)
        if (c.type == cmd_bind_region) regions.push_back(c.f(0));
    EXPECT_EQ(regions, (std::vector<float>{1.0f}));
    EXPECT_EQ(o->panel_regions[1].utilized, 1);
    EXPECT_EQ(o->panel_regions[0].utilized, 0);
    EXPECT_NE(find_cmd(o, cmd_bind_cockpit), nullptr);
    // No ATTR_manip line is present, so both records come from the cockpit attributes. The first
    // carries region 1, the second belongs to plain ATTR_cockpit and has -1 for no region. The
    // rejected line adds no record.
    ASSERT_EQ(o->manips.size(), 2u);
    EXPECT_EQ(o->manips[0].region, 1);
    EXPECT_EQ(o->manips[1].region, -1);

    // With a lit cockpit, ATTR_cockpit binds region 0.
    o = load8(triangle + "GLOBAL_cockpit_lit\nATTR_cockpit\nTRIS 0 3\n");
    EXPECT_TRUE(o->flags & lit_cockpit);
    ASSERT_NE(find_cmd(o, cmd_bind_region), nullptr);
    EXPECT_EQ(find_cmd(o, cmd_bind_region)->f(0), 0.0f);
    // Region 0 can be marked although this object has no COCKPIT_REGION line.
    EXPECT_EQ(o->panel_regions[0].utilized, 1);
}

TEST_F(v8_test, ConditionalSectionsFollowTheProgramsConditionTable)
{
    // VERSION10 holds and GLOBAL_LIGHTING does not, so the four sections cover a negated
    // condition, an ELSE branch, a true condition and an unknown name. Each branch sets a
    // different field, so the fields tell which branches were read.
    OBJ_obj* o = load8("IF NOT VERSION10\nATTR_layer_group roads 1\nENDIF\n"
                       "IF GLOBAL_LIGHTING\nTILTED\nELSE\nslung_load_weight 7\nENDIF\n"
                       "IF VERSION10\nREQUIRE_WET\nENDIF\n"
                       "IF NO_SUCH_THING\nREQUIRE_DRY\nENDIF\n");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->layer_group, 0);
    EXPECT_FALSE(o->flags & tilted);
    EXPECT_EQ(o->slung_weight, 7.0f);
    EXPECT_TRUE(o->flags & no_dry);
    EXPECT_TRUE(o->flags & no_wet);  // an unknown variable counts as true, with its log line
    EXPECT_NE(log_text().find("ERROR: unknown variable for IF statement.\n"), std::string::npos);
}

TEST_F(v8_test, LightsAreCheckedAgainstTheLightsTable)
{
    // Nine lines give five records: object_v7, the billboard of two_part, the complete param_glow
    // and the two custom lights. The second param_glow lacks its last parameter and is refused.
    OBJ_obj* o = load8("LIGHT_NAMED object_v7 1 2 3\n"
                       "LIGHT_NAMED two_part 4 5 6\n"
                       "LIGHT_NAMED only_spill 0 0 0\n"
                       "LIGHT_NAMED no_such_light 0 0 0\n"
                       "LIGHT_PARAM param_glow 7 8 9 2.5 0\n"
                       "LIGHT_PARAM param_glow 7 8 9 2.5\n"
                       "LIGHT_PARAM no_such_param 0 0 0 1\n"
                       "LIGHT_CUSTOM 1 1 1 0.5 0.6 0.7 1 2 0 0 1 1 dref\n"
                       "LIGHT_SPILL_CUSTOM 0 0 0 1 1 1 1 9 0 0 -1 0.7 dref\n");
    ASSERT_NE(o, nullptr);
    // Without spill records: object_v7, the billboard of two_part and the
    // parameter light stay at depth 0 and are static; only_spill adds nothing.
    ASSERT_EQ(o->lights.size(), 5u);
    // The two custom lights, records 3 and 4, are not listed as static.
    EXPECT_EQ(o->static_light_idx, (std::vector<int32_t>{0, 1, 2}));
    // Words 1 to 3 hold the position, and for a parameter light the first parameter follows in
    // word 13.
    EXPECT_EQ(o->lights[0].word[1], 1.0f);
    EXPECT_EQ(o->lights[1].word[3], 6.0f);
    EXPECT_EQ(o->lights[2].word[13], 2.5f);
    EXPECT_EQ(o->lights[2].word[1], 7.0f);
    EXPECT_EQ(o->lights[3].kind, light_custom);
    EXPECT_EQ(o->lights[3].word[7], 1.0f);
    EXPECT_EQ(o->lights[3].word[16], 1.0f);
    EXPECT_EQ(o->lights[3].tex[0], o->tex_day);
    EXPECT_EQ(o->lights[4].kind, light_sw_spill);
    // The record does not keep the file's order: the last number of the line, 0.7, lands in word
    // 9, ahead of the direction in words 10 to 12.
    EXPECT_EQ(o->lights[4].word[8], 9.0f);
    EXPECT_EQ(o->lights[4].word[9], 0.7f);
    EXPECT_EQ(o->lights[4].word[12], -1.0f);
    EXPECT_TRUE(o->flags & has_spill);
    std::string log = log_text();
    EXPECT_EQ(log.find("bad light name"), std::string::npos) << log;
    // One line comes from the param_glow with too few values and one from the unknown name.
    EXPECT_EQ(count_of(log, "ERROR: object objects/t.obj has illegal param light "), 2) << log;
    EXPECT_NE(log.find("illegal param light no_such_param\n"), std::string::npos);
    // The custom light unbinds the shader; the end of the LOD binds it again.
    EXPECT_EQ(types(o), (std::vector<int>{cmd_init_camera, cmd_draw_custom_lights, cmd_draw_lights, cmd_bind_object}));

    // With spill records the named lights keep them, and a name that gives
    // no record is an error of the reader's own.
    std::vector<condition_var_t> table;
    // The table is filled with its standard entries first, then the object conditions are set with
    // spill switched on. Clearing the log makes sure the message found below belongs to the second
    // load.
    REN_condition_vars_init(table);
    set_obj_conditions(table, 1);
    clear_log();
    o = load8("LIGHT_NAMED two_part 4 5 6\nLIGHT_NAMED only_spill 0 0 0\nLIGHT_NAMED no_such_light 0 0 0\n");
    // two_part now gives a billboard and a spill record, and only_spill gives its one, so 2 + 1 +
    // 0 = 3.
    ASSERT_EQ(o->lights.size(), 3u);
    EXPECT_EQ(o->lights[1].kind, light_spill);
    EXPECT_NE(log_text().find("ERROR: object objects/t.obj has a bad light name: no_such_light\n"), std::string::npos);
}

TEST_F(v8_test, VertexLightsGoThroughTheOldLightCodes)
{
    // The third count announces the three VLIGHT lines. The LIGHTS line stands inside an
    // animation, so these lights are not at depth 0 and get a draw command of their own.
    OBJ_obj* o = load8("POINT_COUNTS 0 0 3 0\nVLIGHT 1 2 3 0.5 0.25 -1\nVLIGHT 0 0 0 9.9 9.9 9.9\n"
                       "VLIGHT 5 5 5 9.8 0 0\nANIM_begin\nLIGHTS 0 3\nANIM_end\n");
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->lights.size(), 3u);
    EXPECT_EQ(o->lights[0].word[4], 0.5f);
    // The colour sits in words 4 to 6. The blue of -1 in the file ends up as 1.
    EXPECT_EQ(o->lights[0].word[6], 1.0f);
    EXPECT_EQ(o->lights[0].word[3], 3.0f);
    EXPECT_EQ(o->lights[1].word[5], 0.0f);  // obs_red_night: red only
    EXPECT_EQ(o->lights[2].word[1], 5.0f);
    const obj_cmd* draw = find_cmd(o, cmd_draw_lights);
    ASSERT_NE(draw, nullptr);
    // One command covers the whole range of three, although two of the lights were written as
    // codes.
    EXPECT_EQ(draw->i(1), 3);
}

TEST_F(v8_test, ManipulatorsFillTheirKindValuesCommandAndCursor)
{
    const int quit = command_registry::find("sim/operation/quit");
    const int shot = command_registry::find("sim/operation/screenshot");
    // An unknown command has the number 0, as the "no/such/command" row expects. If quit were 0
    // too, the command rows could not tell a found command from a missing one.
    ASSERT_GT(quit, 0);
    // In the command columns -1 means that the kind has no such command, and 0 that the name was
    // not found. Cursor 0 is also what an unknown cursor name gives.
    struct row {
        std::string line;
        int kind, cursor, command, second;
        std::vector<float> values;  // value 0 to 6
        std::string tooltip;
    };
    // Where the numbers land depends on the kind. Drag_xy has no third axis part, so slot 2 stays
    // 0 and its limits start at slot 3. Push and toggle store their pair swapped: "1 2" puts 2 in
    // slot 3 and 1 in slot 4. Delta and wrap fill slots 3 to 6 in file order. The tooltip is the
    // rest of the line after the last name, blanks included.
    const row rows[] = {
        {"ATTR_manip_noop", 6, 0, -1, -1, {0, 0, 0, 0, 0, 0, 0}, ""},
        {"ATTR_manip_drag_xy four_arrows 1 2 3 4 5 6 d1 d2 Drag me", 3, 22, -1, -1, {1, 2, 0, 3, 4, 5, 6}, "Drag me"},
        {"ATTR_manip_drag_axis hand 1 2 3 4 5 d tip", 2, 19, -1, -1, {1, 2, 3, 4, 5, 0, 0}, "tip"},
        {"ATTR_manip_drag_axis_pix up_down 1 2 3 4 5 d tip", 13, 12, -1, -1, {1, 2, 3, 4, 5, 0, 0}, "tip"},
        {"ATTR_manip_command button sim/operation/quit Quit now", 4, 18, quit, -1, {0, 0, 0, 0, 0, 0, 0},
         "Quit now"},
        {"ATTR_manip_command_axis left_right 1 2 3 sim/operation/quit sim/operation/screenshot two", 5, 15, quit,
         shot, {1, 2, 3, 0, 0, 0, 0}, "two"},
        {"ATTR_manip_command arrow no/such/command x", 4, 0, 0, -1, {0, 0, 0, 0, 0, 0, 0}, "x"},
        {"ATTR_manip_push rotate_small 1 2 d push", 8, 3, -1, -1, {0, 0, 0, 2, 1, 0, 0}, "push"},
        {"ATTR_manip_radio rotate_large_right 7 d radio", 9, 11, -1, -1, {0, 0, 0, 0, 7, 0, 0}, "radio"},
        {"ATTR_manip_toggle down 1 2 d toggle", 10, 13, -1, -1, {0, 0, 0, 2, 1, 0, 0}, "toggle"},
        {"ATTR_manip_delta up 1 2 3 4 d delta", 11, 14, -1, -1, {0, 0, 0, 1, 2, 3, 4}, "delta"},
        {"ATTR_manip_wrap nothing_known 1 2 3 4 d wrap around", 12, 0, -1, -1, {0, 0, 0, 1, 2, 3, 4}, "wrap around"},
    };
    for (const row& r : rows) {
        OBJ_obj* o = load8(triangle + r.line + "\nTRIS 0 3\n");
        ASSERT_NE(o, nullptr);
        ASSERT_EQ(o->manips.size(), 1u) << r.line;
        const obj_manip& m = o->manips[0];
        EXPECT_EQ(m.kind, r.kind) << r.line;
        EXPECT_EQ(m.cursor, r.cursor) << r.line;
        EXPECT_EQ(m.command, r.command) << r.line;
        EXPECT_EQ(m.second_command, r.second) << r.line;
        EXPECT_EQ(std::vector<float>(m.values, m.values + 7), r.values) << r.line;
        EXPECT_EQ(m.tooltip, r.tooltip) << r.line;
        // The command holds the index of the record in manips, not the record itself.
        EXPECT_EQ(find_cmd(o, cmd_set_manip)->i(0), 0) << r.line;
        EXPECT_TRUE(o->flags & need_geo_in_sysmem) << r.line;
    }
    // "ATTR_manip_none" after a manipulator sets none (-1) and adds no record.
    OBJ_obj* o = load8(triangle + "ATTR_manip_radio hand 1 d r\nTRIS 0 3\nATTR_manip_none\nTRIS 0 3\n");
    std::vector<int> indices;
    for (const obj_cmd& c : o->lods->cmds)
        if (c.type == cmd_set_manip) indices.push_back(c.i(0));
    EXPECT_EQ(indices, (std::vector<int>{0, -1}));
    EXPECT_EQ(o->manips.size(), 1u);
}

TEST_F(v8_test, AnimationsBuildTheirRecordsAndCommands)
{
    // The keys are given out of order and input 1 appears twice, to exercise the sorting and the
    // replacement.
    OBJ_obj* o = load8(triangle +
                       "ANIM_begin\n"
                       "ANIM_rotate 0 1 0 0 90 0 1 sim/x\n"
                       "ANIM_trans_begin sim/y\nANIM_trans_key 1 0 2 0\nANIM_trans_key 0 5 0 0\n"
                       "ANIM_trans_key 1 0 3 0\nANIM_keyframe_loop 4\nANIM_trans_end\n"
                       "ANIM_hide 0.5 1 sim/z\n"
                       "TRIS 0 3\n"
                       "ANIM_end\n");
    ASSERT_NE(o, nullptr);
    // The whole ANIM_trans block becomes one translate command; its key and loop lines only fill
    // the record.
    EXPECT_EQ(types(o), (std::vector<int>{cmd_push, cmd_rotate, cmd_translate, cmd_hide, cmd_setup_tris,
                                          cmd_draw_tris, cmd_pop}));
    ASSERT_EQ(o->anims.size(), 3u);
    EXPECT_EQ(o->anims[0].axis[1], 1.0f);
    // The rotate line lists both angles before both inputs, so "0 90 0 1" becomes the pairs 0 to 0
    // and 1 to 90.
    EXPECT_EQ(o->anims[0].keys[0], (std::vector<std::pair<double, double>>{{0, 0}, {1, 90}}));
    // Keys are kept sorted by input; a repeated input replaces its output.
    EXPECT_EQ(o->anims[1].keys[0], (std::vector<std::pair<double, double>>{{0, 5}, {1, 0}}));
    // Each axis has its own key list, here y. The later key for input 1 wins, so the output is 3
    // and not 2.
    EXPECT_EQ(o->anims[1].keys[1], (std::vector<std::pair<double, double>>{{0, 0}, {1, 3}}));
    EXPECT_EQ(o->anims[1].loop, 4.0f);
    EXPECT_EQ(o->anims[2].range_lo, 0.5);
    EXPECT_EQ(o->anims[2].range_hi, 1.0);
    // An animation command refers to its record by position in anims; the hide line made the third
    // one.
    EXPECT_EQ(find_cmd(o, cmd_hide)->i(0), 2);
}

TEST_F(v8_test, ASecondTextureLineFillsTheDrapedTextureState)
{
    unsigned char grey[4 * 4 * 3];
    for (unsigned char& c : grey) c = 128;
    root.write("objects/day.png", "");
    // The saved picture replaces the empty file of the same path, so the two steps must stay in
    // this order.
    ASSERT_EQ(TEX_png_save(root.path() + "objects/day.png", 4, 4, 3, grey), 1);
    root.write("objects/ground.png", "");
    ASSERT_EQ(TEX_png_save(root.path() + "objects/ground.png", 4, 4, 3, grey), 1);
    OBJ_obj* o = load8("TEXTURE day.png\nTEXTURE ground.png\n");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tex_day_name, "day.png");
    ASSERT_NE(o->tex_day, nullptr);
    // Slot 3 holds the texture an object gets when it names none, so a difference shows that
    // day.png was really loaded and that the second line did not displace it.
    EXPECT_NE(o->tex_day, tman_get(3));
    ASSERT_NE(o->draped_tex.albedo, nullptr);
    EXPECT_NE(o->draped_tex.albedo->TEX_obj_get_name().find("ground.png"), std::string::npos);
}

}  // namespace
