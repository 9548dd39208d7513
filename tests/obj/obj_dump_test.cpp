// The debug listing of an object file that asks for it, compared with the
// listing it must give, line by line.
#include <gtest/gtest.h>

#include "obj/obj_file_fixture.h"

namespace {

using dump_test = obj_file_test;

// Loads texts ending in DEBUG, cuts the listing out of the log and compares it as text. The
// expected listing is put together from constants in the order it is printed; the parts that
// depend on the load flags, such as the flags line, the cull sphere and the LOD's range, stand in
// the tests between them. The comparison is exact, so a change of wording, spacing or number
// format in the listing has to be repeated here.
const std::string fixture = "POINT_COUNTS 4 0 0 6\n"
                            "VT 0 0 0 0 1 0 0 0\nVT 2 0 0 0 1 0 1 0\nVT 2 0 2 0 1 0 1 1\nVT 0 0 2 0 1 0 0 1\n"
                            "IDX 0\nIDX 1\nIDX 2\nIDX 0\nIDX 2\nIDX 3\n"
                            "COCKPIT_REGION 0 0 512 256\n"
                            "SLOPE_LIMIT -10 20 -30 45\nATTR_layer_group objects 2\nslung_load_weight 12.5\n"
                            "ATTR_manip_command hand sim/operation/quit Quit now\n"
                            "TRIS 0 3\n"
                            "ATTR_manip_none\n"
                            "ATTR_no_blend 0.3\n"
                            "TRIS 3 3\n"
                            "DEBUG\n";

// Returns everything from the listing's title to the end of the log, or an empty string without a
// title. It takes the first listing found, and anything logged after it becomes part of the
// comparison.
std::string dump_of(const std::string& log)
{
    size_t at = log.find("------- OBJECT DUMP: ");
    return at == std::string::npos ? std::string() : log.substr(at);
}

// Ends just before the flags line. The slope limits come out a few millionths off the file's -10,
// 20 and 45, and the digits must match as printed.
const std::string head = "------- OBJECT DUMP: objects/t.obj ------------\n"
                         "Reference count: 1\n"
                         "Daytime texture:  (scratch_array-blank_gray)\n"
                         "Night texture:  (null)\n"
                         "Normal texture:  (null)\n"
                         "Draped texture: null/null/null\n"
                         "Weight: 12.500000\n"
                         "Legal slope: roll=-9.999999..19.999998 pitch=-30.000000..44.999996.\n"
                         "Maximum used poly_os: 0\n"
                         "Base blending: 1 0.000000\n"
                         "Base specularity: 0.000000\n"
                         "Tinting: 0.000000/0.000000\n"
                         "Layer group: 1962\n"
                         "Draped Layer Group: 0\n"
                         "LOD for draped: 0.000000\n";

const std::string tail = "Static hard tris: 0\n"
                         "Draped tris: 0\n";

// The indices 0 1 2 0 2 3 miss on 0, 1, 2 and 3 and hit on the repeated 0 and 2: 4 misses in 6.
// The rate fits the misses beyond one per vertex, divided by the indices beyond one per vertex: (4
// - 4) / (6 - 4) = 0.
const std::string regions_and_cache = "Panel Regions:\n"
                                      "    Region 0: 0,0,512,256 (utilized=0)\n"
                                      "Cache coherency: 4 misses in 6 indices  and 4 vertices.\n"
                                      "Miss rate: 0.000000%.\n";

// State is written when a draw needs it, not at its own line: ATTR_manip_none stands before
// ATTR_no_blend in the file, yet its command 6 comes after the blend change and directly before
// the second draw. Each shader binding before a draw is followed by a new vertex setup. The last
// two commands have no line in the file; they undo the blend change at the end of the list.
const std::string commands = "        0: setup vbo - tris\n"
                             "        1: set manipulator to( 0): command 3(sim/operation/quit)\n"
                             "        2: draw tris (0,3)\n"
                             "        3: disable blend (0.300000)\n"
                             "        4: bind object shader\n"
                             "        5: setup vbo - tris\n"
                             "        6: set manipulator to( -1): \n"
                             "        7: draw tris (3,3)\n"
                             "        8: enable blend\n"
                             "        9: bind object shader\n";

// A full load computes the sphere and the far distance. The sphere is not centred on the box but
// still holds its corners: the farthest, (0, 0, 2), is about 1.771 from the centre, within the
// radius 1.779.
TEST_F(dump_test, ADebugLineWritesTheListing)
{
    ASSERT_NE(load8(fixture, 0), nullptr);
    // The box is 2 x 0 x 2, so the automatic far distance is 927.05 x 2 / 7.
    EXPECT_EQ(dump_of(log_text()), head + "Flags: need_geo_in_sysmem complex slope_limited\n" + tail +
                                       "Cull sphere: 1.191774,0.000000,0.689703 (r=1.778989)\n" + regions_and_cache +
                                       "    LOD 0: (0.000000 to 264.873718)\n" + commands);
}

// The same text with load_geo_only gives the same commands, but the sphere stays zero and the far
// distance stays at -1, the mark of an open LOD.
TEST_F(dump_test, AGeometryOnlyLoadKeepsItsOpenLod)
{
    ASSERT_NE(load8(fixture, load_geo_only), nullptr);
    EXPECT_EQ(dump_of(log_text()), head + "Flags: load_geo_only need_geo_in_sysmem complex slope_limited\n" + tail +
                                       "Cull sphere: 0.000000,0.000000,0.000000 (r=0.000000)\n" + regions_and_cache +
                                       "    LOD 0: (0.000000 to -1.000000)\n" + commands);
}

// The cache lines need indices, and the rate line needs more indices than vertices: 3 over 3 would
// divide by zero and prints no rate, while 20 over 18 gives (20 - 18) / (20 - 18) = 100%.
TEST_F(dump_test, CacheLinesFollowTheIndexCount)
{
    struct row {
        std::string body;
        std::string cache;  // the cache lines, "" for none
    };
    const row rows[] = {
        {"DEBUG\n", ""},
        {"POINT_COUNTS 3 0 0 3\nVT 0 0 0 0 1 0 0 0\nVT 1 0 0 0 1 0 0 0\nVT 0 1 0 0 1 0 0 0\nIDX 0\nIDX 1\nIDX 2\n"
         "TRIS 0 3\nDEBUG\n",
         "Cache coherency: 3 misses in 3 indices  and 3 vertices.\n"},
        // Twenty indices over eighteen vertices: the first sixteen leave the
        // cache before vertex 0 and 1 come back.
        {"POINT_COUNTS 18 0 0 20\n" + [] {
             // Built in place: 18 vertices in a row, enough to push the first ones out of a cache
             // of sixteen.
             std::string t;
             for (int i = 0; i < 18; ++i) t += "VT " + std::to_string(i) + " 0 0 0 1 0 0 0\n";
             return t;
         }() + "IDX10 0 1 2 3 4 5 6 7 8 9\nIDX10 10 11 12 13 14 15 16 17 0 1\nDEBUG\n",
         "Cache coherency: 20 misses in 20 indices  and 18 vertices.\nMiss rate: 100.000000%.\n"},
    };
    for (const row& r : rows) {
        // Without this, dump_of would find the listing of the row before.
        clear_log();
        ASSERT_NE(load8(r.body, 0), nullptr);
        std::string dump = dump_of(log_text());
        size_t from = dump.find("Cache coherency");
        size_t to = dump.find("    LOD");
        // Cuts from the cache heading up to the first LOD line, or to the end if there is none. No
        // heading gives an empty string, as a text of DEBUG alone must.
        std::string cache = from == std::string::npos ? "" : dump.substr(from, to == std::string::npos ? to : to - from);
        EXPECT_EQ(cache, r.cache) << r.body;
        // The regions heading is printed even though these objects have no regions.
        EXPECT_NE(dump.find("Panel Regions:\n"), std::string::npos);
    }
}

}  // namespace
