/*
 * Checks the text that write_panel_instruments and write_panel_sections produce for panel records,
 * comparing it with literal expected output. Records start from pnl_inst_init, mostly through
 * make, get a few fields set, and are rendered through a string stream. A record's place in the
 * vector is its slot number, and its parent is a slot number plus one, with 0 for the top level,
 * so the order of the vector decides how groups nest. The cases run from single records through
 * nesting, line order and type-specific lines to out-of-range values, and end with the split into
 * a 2-D and a 3-D section.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "panel/panel_text.h"
#include "panel/pnl_inst.h"
#include "support/test_support.h"

namespace {
// The record is initialised before its fields are set, so whatever a test leaves alone holds the
// value from pnl_inst_init. The parent is one-based: 1 names slot 0, and 0 means no group. The
// name is copied without a length check, so it must fit the record's array.
pnl_inst make(int type, const char* name, int parent = 0)
{
    pnl_inst r;
    pnl_inst_init(r);
    r.type = type;
    std::strcpy(r.name, name);
    r.parent = static_cast<uint16_t>(parent);
    return r;
}

// Renders the whole vector in one call, because slot numbers and open groups depend on the records
// that come before.
std::string written(const std::vector<pnl_inst>& records)
{
    std::ostringstream out;
    write_panel_instruments(out, records);
    return out.str();
}
}  // namespace

// Shows the least a needle writes. The DATAREF line stays even when the reference is empty,
// leaving a space after the keyword, and a blank line ends the instrument.
TEST(PanelWrite, FreshNeedle)
{
    pnl_inst r = make(802, "n1");
    r.pos_x = 100;
    r.pos_y = 200;
    EXPECT_EQ(written({r}),
              "#Insts 0, parent=0, ins_type=802\n"
              "gen_needle n1\n"
              "  POS 100.000000 200.000000\n"
              "  DATAREF \n"
              "  LIGHT_MODE MECHANICAL\n"
              "  LIGHT_RHEOSTAT 0\n"
              "  IS_DRAGGABLE 0\n"
              "  OFFSET 0.000000\n"
              "\n");
}

// A number that is no finite number is written as every writer of the
// program writes it: the largest float of its sign for an infinity, 0 for
// no number, and the log names the instrument and both values.
TEST(PanelWrite, ANumberThatIsNoFiniteNumberIsWrittenAsTheNearestOneTheReaderKeeps)
{
    const float inf = std::numeric_limits<float>::infinity();
    // The largest finite float, 2^128 - 2^104, written out exactly with the six decimals used for
    // panel numbers. The log lines below give the same value with one decimal.
    const std::string most = "340282346638528859811704183484516925440.000000";
    pnl_inst r = make(802, "n1");
    r.pos_x = inf;
    r.pos_y = std::nanf("");
    r.offset = -inf;
    // The capture must exist before the first write, since the warnings are raised while the
    // records are being written.
    log_capture log;
    pnl_inst fine = make(802, "n0");
    fine.pos_x = 1;
    // The text of the first record alone is a prefix of the text of both, so cutting off its
    // length leaves just the second instrument, in slot 1.
    EXPECT_EQ(written({fine, r}).substr(written({fine}).size()),
              "#Insts 1, parent=0, ins_type=802\n"
              "gen_needle n1\n"
              "  POS " + most + " 0.000000\n"
              "  DATAREF \n"
              "  LIGHT_MODE MECHANICAL\n"
              "  LIGHT_RHEOSTAT 0\n"
              "  IS_DRAGGABLE 0\n"
              "  OFFSET -" + most + "\n"
              "\n");
    const std::string text = log.text();
    for (const char* line : {"WARNING: a number of panel instrument 1 is inf, no finite number; it was written as "
                             "340282346638528859811704183484516925440.0.",
                             "WARNING: a number of panel instrument 1 is nan, no finite number; it was written as 0.0.",
                             "WARNING: a number of panel instrument 1 is -inf, no finite number; it was written as "
                             "-340282346638528859811704183484516925440.0."})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // Slot 0 holds finite numbers, so a warning that names it would mean the wrong slot was
    // reported.
    EXPECT_EQ(text.find("instrument 0"), std::string::npos) << text;
}

TEST(PanelWrite, EmptyAndFreeSlots)
{
    EXPECT_EQ(written({}), "");
    pnl_inst free_slot;
    pnl_inst_init(free_slot);
    // A record straight from pnl_inst_init counts as a free slot and produces no text, not even
    // its #Insts comment.
    EXPECT_EQ(written({free_slot}), "");
    // The free slot is skipped; the slot numbers of the comments keep counting.
    std::string text = written({free_slot, make(0, "t")});
    // A search with rfind from position 0 can match at the start alone, so this tests a prefix and
    // ignores the common lines after it.
    EXPECT_EQ(text.rfind("#Insts 1, parent=0, ins_type=0\nins_tailnum t\n", 0), 0u) << text;
}

TEST(PanelWrite, NestedGroups)
{
    // Parents 1, 2 and 3 name slots 0, 1 and 2, so each record sits inside the one before it. The
    // last record has parent 0, which makes the writer close the three groups, innermost first,
    // before writing it. Each level indents by two spaces, while the blank line after an
    // instrument has no indent.
    std::vector<pnl_inst> v = {make(889, "outer"), make(889, "middle", 1), make(889, "inner", 2),
                               make(0, "tail", 3), make(1, "after")};
    v[1].flags = inst_flag_locked | inst_flag_hide | inst_flag_chained | inst_flag_group_open |
                 inst_flag_kf_wrap_top;  // a group writes only its first four bits
    std::strcpy(v[1].show_equal_dataref, "sim/x");
    // Name and index are stored apart and joined on output, giving sim/x[2] after the value.
    v[1].show_equal_index = 2;
    v[1].show_equal_value = -0.5f;
    EXPECT_EQ(written(v),
              "#Insts 0, parent=0, ins_type=889\n"
              "GROUP outer\n"
              "  #Insts 1, parent=1, ins_type=889\n"
              "  GROUP middle\n"
              "    SHOW_EQUAL -0.500000 sim/x[2]\n"
              "    LOCKED\n"
              "    HIDE\n"
              "    CHAINED\n"
              "    GROUP_OPEN\n"
              "    #Insts 2, parent=2, ins_type=889\n"
              "    GROUP inner\n"
              "      #Insts 3, parent=3, ins_type=0\n"
              "      ins_tailnum tail\n"
              "        POS 0.000000 0.000000\n"
              "        DATAREF \n"
              "        LIGHT_MODE MECHANICAL\n"
              "        LIGHT_RHEOSTAT 0\n"
              "\n"
              "    END_GROUP\n"
              "  END_GROUP\n"
              "END_GROUP\n"
              "#Insts 4, parent=0, ins_type=1\n"
              "but_nav_light after\n"
              "  POS 0.000000 0.000000\n"
              "  DATAREF \n"
              "  LIGHT_MODE MECHANICAL\n"
              "  LIGHT_RHEOSTAT 0\n"
              "\n");
}

TEST(PanelWrite, MemberOfAGroupThatIsNotOpenGoesToTheTopLevel)
{
    // Slot 1's group comes later; slot 3's group was closed by slot 1.
    std::vector<pnl_inst> v = {make(889, "g"), make(0, "early", 5), make(0, "outside"), make(0, "late", 1),
                               make(889, "h")};
    std::string text = written(v);
    const std::string body = "  POS 0.000000 0.000000\n  DATAREF \n  LIGHT_MODE MECHANICAL\n  LIGHT_RHEOSTAT 0\n\n";
    EXPECT_EQ(text,
              "#Insts 0, parent=0, ins_type=889\nGROUP g\nEND_GROUP\n"
              "#Insts 1, parent=5, ins_type=0\nins_tailnum early\n" + body +
              "#Insts 2, parent=0, ins_type=0\nins_tailnum outside\n" + body +
              "#Insts 3, parent=1, ins_type=0\nins_tailnum late\n" + body +
              "#Insts 4, parent=0, ins_type=889\nGROUP h\nEND_GROUP\n");
}

// Fixes the order of the lines shared by the instrument types. The fields are set so that nearly
// every optional line appears; SHOW_EQUAL is absent because its dataref is left as initialised.
TEST(PanelWrite, CommonLinesInOrder)
{
    pnl_inst r = make(1, "all");
    std::strcpy(r.image, "my pic");
    std::strcpy(r.dataref, "sim/d");
    r.dataref_index = 4;
    // The index is already part of the name here, and the output must not gain a second one.
    std::strcpy(r.show_less_dataref, "sim/l[1]");  // joined form
    r.show_less_value = 1.5f;
    std::strcpy(r.show_greater_dataref, "sim/g");
    r.show_greater_value = 2;
    r.size = 0.5f;
    r.side_flags = inst_side_copilot;
    // 63 sets the six lowest bits, and each gives one line, from LOCKED to KF_WRAP_TOP. A group
    // would write just the first four of them.
    r.flags = 63;
    r.clip = 1;
    r.light_mode = 7;
    r.light_rheostat = 3;
    // The value is written as one decimal number, 1073741824 + 5 = 1073741829, without splitting
    // off the high bit.
    r.bus_src = 1073741824 | 5;
    // The pairs are not written in stored order: the last two change places, so the line reads 1
    // 2, 3 4, 7 8, 5 6.
    const float corners[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::memcpy(r.corner_offsets, corners, sizeof corners);
    r.key_frame_count = 3;
    for (int j = 0; j < 3; ++j) {
        r.key_frame_input[j] = float(j);
        r.key_frame_output[j] = float(10 * j);
        // The curves are 0.25, 0.5 and 0.75, but the last key frame is written without its curve,
        // so 0.75 does not appear in the output.
        r.key_frame_curve[j] = 0.25f * float(j + 1);
    }
    // Line breaks in free text come out as a backslash and a letter, which keeps each tooltip or
    // comment on a single line of the file.
    r.tooltip = "two\nlines";
    r.comment = "a\r\nb";
    EXPECT_EQ(written({r}),
              "#Insts 0, parent=0, ins_type=1\n"
              "but_nav_light all\n"
              "  POS 0.000000 0.000000\n"
              "  IMAGE my pic\n"
              "  DATAREF sim/d[4]\n"
              "  SHOW_LESS 1.500000 sim/l[1]\n"
              "  SHOW_GREATER 2.000000 sim/g\n"
              "  SIZE 0.500000\n"
              "  COPILOT\n"
              "  LOCKED\n"
              "  HIDE\n"
              "  CHAINED\n"
              "  GROUP_OPEN\n"
              "  KF_WRAP_BOTTOM\n"
              "  KF_WRAP_TOP\n"
              "  CLIP\n"
              "  LIGHT_MODE HUD\n"
              "  LIGHT_RHEOSTAT 3\n"
              "  BUS_SRC 1073741829\n"
              "  CORNERS 1.000000 2.000000  3.000000 4.000000  7.000000 8.000000  5.000000 6.000000\n"
              "  KEY_FRAME 0.000000 0.000000 0.250000\n"
              "  KEY_FRAME 1.000000 10.000000 0.500000\n"
              "  KEY_FRAME 2.000000 20.000000\n"
              "  TOOLTIP two\\nlines\n"
              "  COMMENT a\\r\\nb\n"
              "\n");
}

// The lines each generic type adds after the common ones, for a record
// whose type-specific fields are all set.
TEST(PanelWrite, TypeSpecificLines)
{
    // One record with the type-specific fields filled in serves for every row. A field that a type
    // does not use must then stay out of its text, so the rows catch surplus lines as well as
    // missing ones.
    pnl_inst base;
    pnl_inst_init(base);
    base.click_radius = 12;
    base.click_radius_dy = 3;
    base.cursor = 17;
    base.click_dx = -4;
    base.click_dy = 5;
    base.digits = 6;
    base.rotary_type = 7;
    base.offset = 0.5f;
    base.step1 = 2;
    base.step2 = 3;
    base.wrap = 1;
    base.radio_type = 4;
    base.has_detents = 1;
    base.decimals = 2;
    base.period_width = 8;
    base.led_rows = 9;
    base.is_draggable = 1;
    base.deflect_src = 3;
    base.deflect_pix = 40;
    base.needle_offset_x = 1;
    base.needle_offset_y = -1;
    base.lo_red = 1;
    base.hi_red = 2;
    base.lo_yellow = 3;
    base.hi_yellow = 4;
    base.is_vertical = 1;
    base.map_orientation = 3;
    // Three separate bits, which give the three MAP_LAYER lines APT, VOR and WXR of type 895.
    // Those lines carry no indent, unlike the others.
    base.map_layers = 1 | 4 | 256;
    std::strcpy(base.command, "sim/cmd");
    std::strcpy(base.dataref, "sim/ref");

    struct row {
        int type;
        const char* lines;
    };
    // Each row holds the exact text expected after the common lines. Some fields serve two
    // purposes: type 893 writes digits as OFFSET_X and offset as OFFSET_Y. Types with an empty
    // string add nothing of their own.
    const row rows[] = {
        {795, "  COMMAND sim/cmd\n  LIGHT_MODE MECHANICAL\n  LIGHT_RHEOSTAT 0\n  CLICK_RADIUS 12.000000\n"
              "  CLICK_RADIUS_DY 3.000000\n  CURSOR BUTTON\n  CLICK_DX -4\n  CLICK_DY 5\n"},
        {796, "  DIGITS 6\n  ROTARY_TYPE RADIO\n  CLICK_RADIUS 12.000000\n  CLICK_RADIUS_DY 3.000000\n"
              "  OFFSET 0.500000\n  STEP1 2.000000\n  STEP2 3.000000\n  CURSOR BUTTON\n  CLICK_DX -4\n"
              "  CLICK_DY 5\n"},
        {797, "  CLICK_RADIUS 12.000000\n  CLICK_RADIUS_DY 3.000000\n  STEP1 2.000000\n  STEP2 3.000000\n"
              "  OFFSET 0.500000\n  CURSOR BUTTON\n  CLICK_DX -4\n  CLICK_DY 5\n  WRAP 1\n"},
        {875, "  CLICK_RADIUS 12.000000\n  CLICK_RADIUS_DY 3.000000\n  STEP1 2.000000\n  STEP2 3.000000\n"
              "  OFFSET 0.500000\n  CURSOR BUTTON\n  CLICK_DX -4\n  CLICK_DY 5\n  WRAP 1\n"},
        {798, "  CLICK_RADIUS 12.000000\n  DIGITS 6\n  RADIO_TYPE ADF3\n  CLICK_DX -4\n  CLICK_DY 5\n"},
        {799, "  CLICK_RADIUS 12.000000\n  HAS_DETENTS 1\n"},
        {800, "  DIGITS 6\n  DECIMALS 2\n  PERIOD_WIDTH 8\n  LED_ROWS 9\n"},
        {801, "  DIGITS 6\n"},
        {802, "  IS_DRAGGABLE 1\n  CLICK_RADIUS 12.000000\n  OFFSET 0.500000\n  DEFLECT_SRC GPS\n"
              "  DEFLECT_PIX 40.000000\n  NEEDLE_OFFSET_X 1.000000\n  NEEDLE_OFFSET_Y -1.000000\n"},
        {803, "  LO_RED 1.000000\n  HI_RED 2.000000\n  LO_YELLOW 3.000000\n  HI_YELLOW 4.000000\n"
              "  CLICK_RADIUS 12.000000\n  OFFSET 0.500000\n"},
        {890, "  IS_DRAGGABLE 1\n  CLICK_RADIUS 12.000000\n  IS_VERTICAL 1\n  OFFSET 0.500000\n"},
        {893, "  OFFSET_X 6\n  OFFSET_Y 0.500000\n"},
        {895, "  OFFSET 0.500000\n  MAP_ORIENTATION PLAN_VIEW\nMAP_LAYER APT\nMAP_LAYER VOR\nMAP_LAYER WXR\n"},
        {804, ""}, {876, ""}, {896, ""}, {897, ""}, {0, ""},
    };
    for (const row& r : rows) {
        pnl_inst rec = base;
        rec.type = r.type;
        std::string text = written({rec});
        const std::string common = "  LIGHT_MODE MECHANICAL\n  LIGHT_RHEOSTAT 0\n";
        std::string tail;
        // Type 795 writes COMMAND in place of DATAREF, and does so before the light lines, so its
        // expected text starts at COMMAND and includes them.
        if (r.type == 795) {
            size_t at = text.find("  COMMAND ");
            // A fatal check is needed because substr throws when given npos as its start.
            ASSERT_NE(at, std::string::npos);
            EXPECT_EQ(text.find("DATAREF"), std::string::npos);
            tail = text.substr(at);
        } else {
            size_t at = text.find(common);
            ASSERT_NE(at, std::string::npos) << r.type;
            EXPECT_NE(text.find("  DATAREF sim/ref\n"), std::string::npos) << r.type;
            tail = text.substr(at + common.size());
        }
        // The added newline is the blank line that ends the instrument, so the comparison reaches
        // the end of the text and nothing may follow the listed lines.
        EXPECT_EQ(tail, std::string(r.lines) + "\n") << r.type;
    }
}

TEST(PanelWrite, NeedleLeavesOutItsOptionalLines)
{
    pnl_inst r = make(802, "n");
    r.click_radius = 30;  // not written while the needle cannot be dragged
    r.deflect_pix = 5;    // not written without a deflection source
    std::string text = written({r});
    EXPECT_EQ(text.find("CLICK_RADIUS"), std::string::npos);
    EXPECT_EQ(text.find("DEFLECT"), std::string::npos);
    // The needle offsets keep their initial values, for which neither line is written.
    EXPECT_EQ(text.find("NEEDLE_OFFSET"), std::string::npos);
}

TEST(PanelWrite, KeyFrameCountOutsideTheArraysIsBounded)
{
    pnl_inst r = make(802, "n");
    r.key_frame_count = 1000;
    std::string text = written({r});
    size_t n = 0;
    // Counts the occurrences by restarting the search one character after each match.
    for (size_t at = text.find("KEY_FRAME"); at != std::string::npos; at = text.find("KEY_FRAME", at + 1)) ++n;
    // A count of 1000 is cut to 10 key frames, and the negative count below is treated as none.
    EXPECT_EQ(n, 10u);
    r.key_frame_count = -3;
    EXPECT_EQ(written({r}).find("KEY_FRAME"), std::string::npos);
}

TEST(PanelWrite, WordOutsideItsListIsWrittenAsTheFirst)
{
    pnl_inst r = make(796, "r");
    // Each value lies just outside its list: 7 is still HUD and 17 is still BUTTON in the tests
    // above, while -1 falls below the first rotary word.
    r.light_mode = 8;
    r.rotary_type = -1;
    r.cursor = 18;
    std::string text = written({r});
    EXPECT_NE(text.find("  LIGHT_MODE MECHANICAL\n"), std::string::npos);
    EXPECT_NE(text.find("  ROTARY_TYPE ROTARY\n"), std::string::npos);
    EXPECT_NE(text.find("  CURSOR DEFAULT\n"), std::string::npos);
}

TEST(PanelWrite, UnknownTypeIsNotWritten)
{
    // Neither number has a keyword, so the records vanish along with their #Insts comments. Type 0
    // is a real type and is written.
    EXPECT_EQ(written({make(912, "x"), make(-7, "y")}), "");
}

TEST(PanelWrite, AircraftSections)
{
    // Two 2-D records, then a 3-D group with one member and a 3-D record
    // whose parent points into the 2-D panel.
    std::vector<pnl_inst> v = {make(889, "g2"), make(0, "a", 1), make(889, "g3"), make(0, "b", 3),
                               make(0, "c", 1)};
    std::strcpy(v[1].dataref, "sim/x");
    v[1].dataref_index = 2;
    std::string out;
    {
        std::ostringstream s;
        // The 2 is the number of leading records that belong to the 2-D panel. The rest form the
        // 3-D section, where slots count from 0 again and parents drop by 2: parent 3 of b becomes
        // 1, the group g3. Parent 1 of c points into the 2-D part, so it becomes 0 and c is
        // written at the top level.
        write_panel_sections(s, v, 2);
        out = s.str();
    }
    EXPECT_EQ(out,
              "PANEL_2D_BEGIN\n"
              "#Insts 0, parent=0, ins_type=889\n"
              "GROUP g2\n"
              "  #Insts 1, parent=1, ins_type=0\n"
              "  ins_tailnum a\n"
              "    POS 0.000000 0.000000\n"
              "    DATAREF sim/x[2]\n"
              "    LIGHT_MODE MECHANICAL\n"
              "    LIGHT_RHEOSTAT 0\n"
              "\n"
              "END_GROUP\n"
              "PANEL_2D_END\n"
              "PANEL_3D_BEGIN\n"
              "#Insts 0, parent=0, ins_type=889\n"
              "GROUP g3\n"
              "  #Insts 1, parent=1, ins_type=0\n"
              "  ins_tailnum b\n"
              "    POS 0.000000 0.000000\n"
              "    DATAREF \n"
              "    LIGHT_MODE MECHANICAL\n"
              "    LIGHT_RHEOSTAT 0\n"
              "\n"
              "END_GROUP\n"
              "#Insts 2, parent=0, ins_type=0\n"
              "ins_tailnum c\n"
              "  POS 0.000000 0.000000\n"
              "  DATAREF \n"
              "  LIGHT_MODE MECHANICAL\n"
              "  LIGHT_RHEOSTAT 0\n"
              "\n"
              "PANEL_3D_END\n");
    // The records themselves keep their split form and parents.
    EXPECT_STREQ(v[1].dataref, "sim/x");
    EXPECT_EQ(v[1].dataref_index, 2);
    // The shift of parents shows in the text alone; b still has the parent it had in the joint
    // numbering.
    EXPECT_EQ(v[3].parent, 3);
}
