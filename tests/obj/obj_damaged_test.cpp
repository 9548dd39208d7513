// Damaged object files of every version load as far as they are sound:
// bad counts and ranges never reach the object's arrays, truncated lines
// and huge numbers read as whatever they hold, names that leave their
// folder count as missing, and each rejected line says so in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "obj/obj_file_fixture.h"

namespace {

using damaged_test = obj_file_test;

// Feeds broken object texts to the loader from one table and compares what came of each: the log,
// the indices its draw commands cover and whether reading got to the last line. A second test
// loads a sound file with 100000 LODs and walks the resulting list. Both go through the fixture's
// load, which writes the text to one path and first releases the object loaded from there before,
// so an object pointer must not be used after the next load. The three VT lines in tri3 fit only
// under counts that declare at least three vertices.
const std::string tri3 = "VT 0 0 0 0 1 0 0 0\nVT 1 0 0 0 1 0 0 0\nVT 0 0 1 0 1 0 0 0\n";

// One row of the table. Rows are filled by position, so a new or moved field means touching all of
// them.
struct damaged_case {
    // Printed with a failure, and also searched for the word "texture" to pick the rows whose day
    // texture is checked, so renaming a row can switch that check on or off.
    const char* what;
    std::string file;
    std::string log;         // a part of the log, "" for a clean log
    // Three indices make a triangle: one accepted TRIS 0 3 gives 3, two give 6.
    int triangles_drawn;     // index count summed over the draw-tris commands
    // Compared for version 800 rows alone; for the older formats the value is not looked at.
    bool read_on;            // the closing "TILTED" line was read
};

// Adds up the second integer of the draw-tris commands, the length of the index range. It reads
// the loaded command lists, so nothing has to be drawn, and a TRIS line that was dropped shows up
// as a smaller sum.
int drawn_indices(OBJ_obj* o)
{
    int n = 0;
    // ATTR_LOD lines can spread the commands over several LODs, so the whole chain is walked; an
    // object without LODs gives 0.
    for (obj_lod* l = o->lods; l; l = l->next)
        for (const obj_cmd& c : l->cmds)
            if (c.type == cmd_draw_tris) n += c.i(1);
    return n;
}

// Damage has two outcomes in version 800. Bad first counts or a surplus VT or IDX line end the
// reading, so TILTED is not reached. A second POINT_COUNTS, an IDX10 line that does not fit or a
// bad draw range costs just that line, and the lines after it still count.
TEST_F(damaged_test, EveryDamagedFileLoadsAsFarAsItIsSound)
{
    // The headers are plain char pointers, which cannot be joined to literals with +, hence the
    // string copies.
    const std::string v8 = v8_header, v7 = v7_header, v2 = v2_header;
    // Holds NUL bytes inside the text, so the row below passes pointer and length; a string made
    // from the pointer alone would end after "VT". The length is sizeof minus 1 to leave out the
    // literal's own terminator. TILTED must be recognised even behind two NULs.
    const char control_bytes[] = "VT\0\0\0 1\nIDX10\x01\x02\n\0\0TILTED\n";
    const std::string error = "ERROR: object objects/t.obj ";
    const std::string warning = "WARNING: object objects/t.obj ";
    // Some of the numbers: 61 indices are refused because the 4 lines left hold at most ten each,
    // 40 in all. With 12 slots and 3 filled, 9 are free, so an IDX10 line is dropped whole and
    // TRIS 0 3 still draws 3. Three vertices allow the indices 0 to 2, so 3 is already too large,
    // and -1 is reported as its unsigned value 4294967295.
    const damaged_case cases[] = {
        {"negative count", v8 + "POINT_COUNTS 3 -1 0 3\n" + tri3 + "TILTED\n", error + "has POINT_COUNTS 3 -1 0 3",
         0, false},
        {"more vertices than lines", v8 + "POINT_COUNTS 2000000000 0 0 0\n" + tri3 + "TILTED\n",
         error + "has POINT_COUNTS 2000000000", 0, false},
        {"more indices than ten a line", v8 + "POINT_COUNTS 3 0 0 61\n" + tri3 + "TILTED\n",
         "that its 4 remaining lines cannot hold", 0, false},
        {"vertex beyond the count", v8 + "POINT_COUNTS 2 0 0 3\n" + tri3 + "TILTED\n",
         warning + "has more VT entries than its POINT_COUNTS declares (line 8)", 0, false},
        {"index beyond the count", v8 + "POINT_COUNTS 3 0 0 1\n" + tri3 + "IDX 0\nIDX 1\nTILTED\n",
         warning + "has more IDX entries", 0, false},
        {"second POINT_COUNTS", v8 + "POINT_COUNTS 3 0 0 3\n" + tri3 + "IDX 0\nIDX 1\nIDX 2\nTRIS 0 3\n"
                                    "POINT_COUNTS 0 0 0 0\nTILTED\n",
         error + "has a second POINT_COUNTS line (line 13)", 3, true},
        {"vertex line without counts", v8 + tri3 + "TILTED\n", warning + "has more VT entries", 0, false},
        {"IDX10 without ten free slots",
         v8 + "POINT_COUNTS 3 0 0 12\n" + tri3 + "IDX 0\nIDX 1\nIDX 2\nIDX10 0 1 2 0 1 2 0 1 2 0\nTRIS 0 3\nTILTED\n",
         error + "has an IDX10 line with only 9 free index slots", 3, true},
        {"IDX10 with five free slots",
         v8 + "POINT_COUNTS 3 0 0 5\n" + tri3 + "IDX10 0 1 2 0 1 2 0 1 2 0\nIDX 0\nIDX 1\nIDX 2\nTRIS 0 3\nTILTED\n",
         error + "has an IDX10 line with only 5 free index slots", 3, true},
        {"TRIS beyond the indices", v8 + "POINT_COUNTS 3 0 0 3\n" + tri3 + "IDX 0\nIDX 1\nIDX 2\nTRIS 1 3\nTILTED\n",
         error + "has a TRIS range 1 3 outside its 3 indices", 0, true},
        {"TRIS over unread indices", v8 + "POINT_COUNTS 3 0 0 3\n" + tri3 + "IDX 0\nTRIS 0 3\nIDX 1\nIDX 2\nTILTED\n",
         error + "has a TRIS range 0 3 outside its 1 indices", 0, true},
        {"TRIS negative", v8 + "POINT_COUNTS 3 0 0 3\n" + tri3 + "IDX 0\nIDX 1\nIDX 2\nTRIS -3 3\nTRIS 0 -3\nTILTED\n",
         error + "has a TRIS range 0 -3", 0, true},
        {"TRIS huge", v8 + "POINT_COUNTS 3 0 0 3\n" + tri3 + "IDX 0\nIDX 1\nIDX 2\nTRIS 2 2147483647\nTILTED\n",
         error + "has a TRIS range 2 2147483647", 0, true},
        {"index not below the vertex count",
         v8 + "POINT_COUNTS 3 0 0 3\n" + tri3 + "IDX 0\nIDX 3\nIDX 2\nTRIS 0 3\nTILTED\n",
         error + "has a TRIS range 0 3 holding the index 3, beyond its 3 vertices", 0, true},
        {"negative index", v8 + "POINT_COUNTS 3 0 0 3\n" + tri3 + "IDX 0\nIDX -1\nIDX 2\nTRIS 0 3\nTILTED\n",
         error + "has a TRIS range 0 3 holding the index 4294967295", 0, true},
        {"LINES index beyond the line vertices",
         v8 + "POINT_COUNTS 0 1 0 2\nVLINE 0 0 0 1 1 1\nIDX 0\nIDX 1\nLINES 0 2\nTILTED\n",
         error + "has a LINES range 0 2 holding the index 1, beyond its 1 vertices", 0, true},
        {"LIGHTS beyond the light vertices",
         v8 + "POINT_COUNTS 0 0 1 0\nVLIGHT 0 0 0 1 1 1\nLIGHTS 0 2\nLIGHTS -1 1\nLIGHTS 0 1\nTILTED\n",
         error + "has a LIGHTS range 0 2 outside its 1 light vertices", 0, true},
        {"truncated vertex at the end", v8 + "POINT_COUNTS 1 0 0 0\nVT 1 2", "", 0, false},
        {"truncated draw line", v8 + "POINT_COUNTS 3 0 0 3\n" + tri3 + "IDX 0\nIDX 1\nIDX 2\nTRIS 0\nTILTED\n",
         "", 0, true},
        {"huge numbers",
         v8 + "POINT_COUNTS 3 0 0 3\nVT 1e999 99999999999999999999999999999999999999999 0 0 1 0 0 0\n"
              "VT 1 0 0 0 1 0 0 0\nVT -99999999999999999999999999999999999999999 0 1 0 1 0 0 0\n"
              "IDX 0\nIDX 1\nIDX 2\nATTR_LOD 0 99999999999999999999999999999999999999999999\nTRIS 0 3\n"
              "ANIM_begin\nANIM_rotate 0 1 0 0 1e30 0 1 d\nANIM_rotate 0 1 0 -99999999999999999999999999999 "
              "99999999999999999999999999999 0 1 d\nTRIS 0 3\nANIM_end\nATTR_cockpit_region 99999999999\nTILTED\n",
         "refers to region", 6, true},
        {"ANIM_end without ANIM_begin",
         v8 + "POINT_COUNTS 3 0 0 3\n" + tri3 + "IDX 0\nIDX 1\nIDX 2\nANIM_end\nANIM_end\nTRIS 0 3\nTILTED\n", "", 3,
         true},
        {"animation without keys",
         v8 + "POINT_COUNTS 3 0 0 3\n" + tri3 +
             "IDX 0\nIDX 1\nIDX 2\nANIM_rotate_key 1 2\nANIM_trans_key 1 2 3 4\nANIM_keyframe_loop 2\n"
             "ANIM_rotate_begin 0 1 0 d\nANIM_trans_begin d\nTRIS 0 3\nTILTED\n",
         "", 3, true},
        {"missing texture", v8 + "TEXTURE nowhere.png\nTEXTURE_LIT nowhere_LIT.png\nTILTED\n", "", 0, true},
        {"texture leaving its folder", v8 + "TEXTURE ../secret.png\nTILTED\n", "", 0, true},
        {"texture from the top", v8 + "TEXTURE /secret.png\nTILTED\n", "", 0, true},
        {"control bytes", v8 + std::string(control_bytes, sizeof control_bytes - 1), "", 0, true},
        {"version 700 polygon past the end", v7 + "tex\npolygon 2000000000\n0 0 0 0 0\n1 0 0 0 0\n0 1 0 0 0\n1 1",
         "", 3, false},
        {"version 700 shapes below their minimum",
         v7 + "tex\npolygon 2\n0 0 0 0 0\n1 0 0 0 0\ntri_fan -5\nquad_strip 3\n0 0 0 0 0\n1 0 0 0 0\n0 1 0 0 0\n"
              "tri_strip 0\nslung_load_weight 3 \n",
         "", 0, true},
        {"version 700 truncated quad", v7 + "tex\nquad \n0 0 0 0 0 1 0 0 0 0 1 1", "", 0, false},
        {"version 700 huge exponent", v7 + "tex\ntri \n1e2147483647 0 0 0 0\n0 1e-99999 0 0 0\n0 0 1 0 0\n", "", 3,
         false},
        {"version 2 strip past the end", v2 + "tex\n-2000000000\n0 0 0 1 0 0 0 0 0 0\n0 1 0 1 1 0 0 0 0 0\n", "", 6,
         false},
        {"version 2 strip of the smallest count", v2 + "tex\n-2147483648\n0 0 0\n", "", 0, false},
        {"version 2 truncated quad", v2 + "tex\n4 0 1 0 1\n0 0 0\n1 0", "", 0, false},
        {"version 2 texture leaving its folder", v2 + "../../secret\n3 0 1 0 1\n0 0 0 1 0 0 0 1 0\n99 \n", "", 3,
         false},
    };
    // Lies one folder above objects/, where "../secret.png" seen from objects/t.obj points, so
    // that row names a file that does exist.
    root.write("secret.png", "not an image");
    for (const damaged_case& c : cases) {
        // Without this a message from an earlier row could satisfy the search, or spoil a row that
        // expects none.
        clear_log();
        OBJ_obj* o = load(c.file);
        // Damage must still yield an object. The test stops here on null, since the checks below
        // read through the pointer.
        ASSERT_NE(o, nullptr) << c.what;
        std::string log = log_text();
        // An empty expectation rules out object errors alone; warnings and other messages pass.
        if (c.log.empty()) {
            EXPECT_EQ(log.find("ERROR: object"), std::string::npos) << c.what << "\n" << log;
        } else {
            EXPECT_NE(log.find(c.log), std::string::npos) << c.what << "\n" << log;
        }
        EXPECT_EQ(drawn_indices(o), c.triangles_drawn) << c.what;
        // The header tells the format. TILTED closes the version 800 texts, so its flag shows that
        // the reader came that far.
        bool v8_file = c.file.compare(0, v8.size(), v8) == 0;
        if (v8_file) {
            EXPECT_EQ((o->flags & tilted) != 0, c.read_on) << c.what;
        }
        // Names that leave their folder are missing: the grey texture stays.
        if (std::string(c.what).find("texture") != std::string::npos) {
            EXPECT_EQ(o->tex_day, tman_get(3)) << c.what;
        }
        // The radius has a floor of 1 even when no vertex was read. A NaN left by the huge numbers
        // would fail here too, as it compares false.
        EXPECT_GE(o->cull_sphere[3], 1.0f) << c.what;
    }
}

// A file of many LODs keeps every one of them, in the order of its lines:
// each ATTR_LOD line starts a new LOD at the end of the list.  (How long
// such a file takes to read is a figure of scripts/bench_large_inputs.)
TEST_F(damaged_test, RepeatedLodLinesKeepEveryLodInFileOrder)
{
    const int lods = 100000;
    std::string text = v8_header;
    // All the LODs draw the same three indices, so the geometry stays small while the list grows.
    text += "POINT_COUNTS 3 0 0 3\n" + tri3 + "IDX 0\nIDX 1\nIDX 2\n";
    // LOD i reaches from i to i + 1, which makes its place in the file readable from its
    // distances.
    for (int i = 0; i < lods; ++i)
        text += "ATTR_LOD " + std::to_string(i) + " " + std::to_string(i + 1) + "\nTRIS 0 3\n";
    OBJ_obj* o = load(text);
    ASSERT_NE(o, nullptr);
    int n = 0;
    // Gathered in one flag, so a wrong order gives one failure and not thousands.
    bool in_order = true;
    // Distances are kept squared, so the roots are compared. Neighbours differ by 1, and a
    // tolerance under 0.5 absorbs rounding without mistaking one LOD for the next.
    for (obj_lod* l = o->lods; l; l = l->next, ++n)
        in_order = in_order && std::fabs(std::sqrt(l->near_sq) - n) < 0.5f && std::fabs(std::sqrt(l->far_sq) - (n + 1)) < 0.5f;
    // Needed beside the order check, which a list cut short would pass.
    EXPECT_EQ(n, lods);
    EXPECT_TRUE(in_order);
}

}  // namespace
