/*
 * Checks that panel text and the instrument records it describes turn into each other without
 * loss, and that damaged text is refused in a defined way. Tests on strings load them into a
 * text_reader, run read_panel_instruments and look at the records, the log and the cursor;
 * round-trip tests write the records read and demand the same bytes from a second write. The
 * PanelFile tests do the same through read_panel_file and write_panel_file in a temporary root
 * folder, which brings in the file header and its line ends. A test that checks warnings opens its
 * log_capture before the first read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/app_state.h"
#include "base/log.h"
#include "base/xmap.h"
#include "panel/panel_text.h"
#include "panel/pnl_inst.h"
#include "support/test_support.h"

namespace {

// A reader over the given bytes.
void load(text_reader& reader, const std::string& text)
{
    // The buffer comes from malloc and is not freed here, because the reader takes it over. The
    // length passed on leaves out the spare byte, and the name is the one that log messages give
    // as the place.
    char* data = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(data, text.data(), text.size());
    reader.text_reader_adopt(data, text.size(), "panel.txt");
}

std::vector<pnl_inst> read_text(const std::string& text, const char* terminator = nullptr)
{
    text_reader reader;
    load(reader, text);
    // Starting with three records shows that the reader replaces the list instead of adding to it.
    // A null terminator means reading to the end of the text.
    std::vector<pnl_inst> records(3);  // emptied by the reader
    read_panel_instruments(reader, terminator, records);
    return records;
}

std::string written(const std::vector<pnl_inst>& records)
{
    std::ostringstream out;
    write_panel_instruments(out, records);
    return out.str();
}

// A temporary root folder, with a log file, for the file wrappers.
class PanelFile : public root_folder_test {};

}  // namespace

// The longest name has to win, since but_hsi_12 is also the start of but_hsi_12GPS. A name counts
// only when a blank or tab follows it: at the end of the line or of the text the answer is -1.
// Leading blanks are passed over in either case, and after a match the cursor stands on the blank
// behind the name.
TEST(PanelRead, TypeFromName)
{
    struct row {
        const char* text;
        int type;
        const char* rest;  // what follows the cursor afterwards
    };
    const row rows[] = {
        {"  but_hsi_12GPS pilot\n", 7, " pilot\n"},
        {"but_hsi_12 x", 6, " x"},
        {"but_hsi_12\tx", 6, "\tx"},
        {"\tgen_needle", -1, "gen_needle"},      // a name that ends the text
        {"gen_needle\n", -1, "gen_needle\n"},    // a name that ends the line
        {"gen_needles n", -1, "gen_needles n"},
        {"  POS 1 2", -1, "POS 1 2"},
        {"ECAM main", 304, " main"},
    };
    for (const row& r : rows) {
        text_reader reader;
        load(reader, r.text);
        EXPECT_EQ(inst_type_from_name(reader), r.type) << r.text;
        EXPECT_EQ(std::string(reader.cursor, reader.end), r.rest) << r.text;
    }
}

TEST(PanelRead, FreshNeedleAndNestedGroups)
{
    pnl_inst needle;
    pnl_inst_init(needle);
    needle.type = 802;
    std::strcpy(needle.name, "n1");
    needle.pos_x = 100;
    needle.pos_y = 200;
    std::vector<pnl_inst> v = {needle};
    std::vector<pnl_inst> back = read_text(written(v));
    ASSERT_EQ(back.size(), 1u);
    // The records are compared through their text, which covers each field the writer puts out for
    // this type without listing them.
    EXPECT_EQ(written(back), written(v));

    std::vector<pnl_inst> groups(4);
    for (int i = 0; i < 4; ++i) {
        pnl_inst_init(groups[i]);
        groups[i].type = i < 3 ? 889 : 0;
        // A parent is the position of the group counted from 1, with 0 for none. Record 0 is
        // therefore at the top, record 1 lies in record 0, and the instrument at 3 lies in the
        // group at 2, three levels deep.
        groups[i].parent = static_cast<uint16_t>(i);
    }
    back = read_text(written(groups));
    ASSERT_EQ(back.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(back[i].parent, i) << i;
        EXPECT_EQ(back[i].type, groups[i].type) << i;
    }
}

TEST(PanelRead, FieldRules)
{
    // One record takes a line for each rule. CR LF and LF ends are mixed, blank and comment lines
    // stand between, and the last line has no line end, so every one of these has to leave the
    // neighbouring lines intact.
    std::vector<pnl_inst> v = read_text(
        "#Insts 0, parent=0, ins_type=802\r\n"
        "gen_needle A name of 25 characters\r\n"
        "  POS -0.500000 2\r\n"
        "\r\n"
        "  DATAREF   sim/with blank[4]  \r\n"
        "  SHOW_EQUAL 1.5 sim/e[2]\n"
        "  SIZE\n"                       // no number: skipped, size stays 1
        "  LOCKED\n"                     // a flag word may end the line
        "  HIDE"                         // ... or the data
        "\n  DIGITS 4 extra words\n"
        "  IS_VERTICAL -2.75\n"
        "  OFFSET_X 3.9\n"
        "  KEY_FRAME 1 2 3\n"
        "  KEY_FRAME 4 5\n"
        "  TOOLTIP   two\\nlines \n"
        "  LIGHT_MODE HUD\n"
        "  CURSOR BUTTON\n"
        "  MAP_LAYER TCAS\n"
        "  MAP_LAYER LOC\n"
        "  CLIP\n"
        "  COPILOT\n"
        "  CORNERS 1 2  3 4  5 6  7 8\n"
        "  KF_WRAP_TOP");
    ASSERT_EQ(v.size(), 1u);
    const pnl_inst& r = v[0];
    // The name is cut to 19 characters, which leaves a byte for the terminator.
    EXPECT_STREQ(r.name, "A name of 25 charac");
    EXPECT_EQ(r.pos_x, -0.5f);
    EXPECT_EQ(r.pos_y, 2.0f);
    // Blanks before a text are dropped and blanks behind it are kept. The [4] stays in the text
    // and the index stays -1, because this reader does not split indices; that is a separate step,
    // inst_split_indices.
    EXPECT_STREQ(r.dataref, "sim/with blank[4]  ");
    EXPECT_EQ(r.dataref_index, -1);
    EXPECT_STREQ(r.show_equal_dataref, "sim/e[2]");
    EXPECT_EQ(r.show_equal_value, 1.5f);
    EXPECT_EQ(r.size, 1.0f);
    EXPECT_EQ(r.flags, inst_flag_locked | inst_flag_hide | inst_flag_kf_wrap_top);
    // DIGITS and OFFSET_X store into the same field, so the last line read wins: 4 is replaced by
    // 3.9 cut to 3.
    EXPECT_EQ(r.digits, 3);  // OFFSET_X came later
    // Cut towards zero: -2.75 gives -2, where rounding down would give -3.
    EXPECT_EQ(r.is_vertical, -2);
    EXPECT_EQ(r.key_frame_count, 2);
    EXPECT_EQ(r.key_frame_curve[0], 3.0f);
    EXPECT_EQ(r.key_frame_output[1], 5.0f);
    // The curve may be left out of a KEY_FRAME line and is then 0.
    EXPECT_EQ(r.key_frame_curve[1], 0.0f);
    // The backslash and n in the text become one line end, and the trailing blank belongs to the
    // tooltip.
    EXPECT_EQ(r.tooltip, "two\nlines ");
    EXPECT_EQ(r.light_mode, 7);
    EXPECT_EQ(r.cursor, 17);
    // Each MAP_LAYER line adds its bit to those already set, unlike LIGHT_MODE and CURSOR, which
    // hold one value.
    EXPECT_EQ(r.map_layers, 128 | 2);
    EXPECT_EQ(r.clip, 1);
    EXPECT_EQ(r.side_flags, inst_side_copilot);
    // The text lists the corners in another order than the record: its third and fourth pairs
    // change places, so 5 6 7 8 is held as 7 8 5 6.
    const float corners[8] = {1, 2, 3, 4, 7, 8, 5, 6};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(r.corner_offsets[k], corners[k]) << k;

    // Without an OFFSET_X line behind it the DIGITS value stands, which shows that the 3 above
    // came from the shared field.
    std::vector<pnl_inst> d = read_text("gen_LED x\n DIGITS 4\n");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].digits, 4);
}

TEST(PanelRead, LongNamesAreCut)
{
    // 150 characters are one more than the 149 that dataref and image hold beside their
    // terminator; the image line carries one more still.
    const std::string long_ref(150, 'r');
    std::vector<pnl_inst> v = read_text("ins_tailnum 1234567890123456789012345\n  DATAREF " + long_ref +
                                        "\n  IMAGE " + long_ref + "x\n");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_STREQ(v[0].name, "1234567890123456789");
    EXPECT_EQ(std::string(v[0].dataref), long_ref.substr(0, 149));
    EXPECT_EQ(std::string(v[0].image), long_ref.substr(0, 149));
}

// A name longer than its field, as a hand edit leaves one, keeps whole
// characters: no name read ends in part of one, and its save reads back.
TEST(PanelRead, LongNamesAreCutBetweenWholeCharacters)
{
    // ผู้ใหญ่ (21 bytes): a letter with its vowel and tone marks is one character.
    const std::string adult = "\xE0\xB8\x9C\xE0\xB8\xB9\xE0\xB9\x89\xE0\xB9\x83\xE0\xB8\xAB\xE0\xB8\x8D\xE0\xB9\x88";
    // Three emoji of 4 bytes tied by two joiners of 3 bytes: 18 bytes that show as one character
    // and must be kept or dropped together.
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    const std::string ref = std::string(140, 'r') + family;  // the family spans byte 149
    std::vector<pnl_inst> v = read_text("GROUP " + adult + "\nins_tailnum XA" + family + "\n  DATAREF " + ref + "\n");
    ASSERT_EQ(v.size(), 2u);
    // The characters take 9, 3, 3 and 6 bytes. The first three make 15, and the last would reach
    // 21, over the 19 a name holds.
    EXPECT_EQ(std::string(v[0].name), adult.substr(0, 15));
    // 2 + 18 bytes are one too many for the name, so the whole family goes. In the dataref 140 +
    // 18 passes 149 and it goes there as well.
    EXPECT_EQ(std::string(v[1].name), "XA");
    EXPECT_EQ(std::string(v[1].dataref), std::string(140, 'r'));
    const std::string saved = written(v);
    EXPECT_EQ(written(read_text(saved)), saved);
}

TEST(PanelRead, InvalidEnumerationWord)
{
    log_capture log;
    std::vector<pnl_inst> v = read_text("ins_tailnum t\n  LIGHT_MODE NONE\n  MAP_LAYER FOO\n  CURSOR BUTTON\n");
    ASSERT_EQ(v.size(), 1u);
    // An unknown word leaves the field as it was and ends nothing: the CURSOR line after the two
    // bad ones is still read.
    EXPECT_EQ(v[0].light_mode, 0);
    EXPECT_EQ(v[0].map_layers, 0);
    EXPECT_EQ(v[0].cursor, 17);
    // The log is compared in full, so its wording, the line number counted from 1 and the quoted
    // line with its indentation are all fixed here.
    EXPECT_EQ(log.text(),
              "There is an error in the panel text file - an invalid enmeration string.\n"
              "panel.txt:2\n"
              "  LIGHT_MODE NONE\n"
              "There is an error in the panel text file - an invalid enmeration string.\n"
              "panel.txt:3\n"
              "  MAP_LAYER FOO\n");
}

TEST(PanelRead, Terminator)
{
    text_reader reader;
    load(reader, "ins_tailnum a\n  POS 1 1\nPANEL_2D_END_NOT\nPANEL_2D_END\nnext line\n");
    std::vector<pnl_inst> v;
    read_panel_instruments(reader, "PANEL_2D_END", v);
    ASSERT_EQ(v.size(), 1u);
    // PANEL_2D_END_NOT does not end the section, because the terminator must match as a whole
    // word. The cursor is left behind the line of the real terminator, where the caller goes on
    // reading.
    EXPECT_EQ(std::string(reader.cursor, reader.end), "next line\n");

    // The same reader is loaded again. This time the terminator is indented and ends the data with
    // no line end, and it must still be found.
    load(reader, "ins_tailnum a\n  PANEL_3D_END");
    read_panel_instruments(reader, "PANEL_3D_END", v);
    EXPECT_EQ(v.size(), 1u);
    EXPECT_EQ(reader.cursor, reader.end);
}

TEST(PanelRead, DamagedTextIsRefused)
{
    log_capture log;
    std::string text =
        "  POS 5 5\n"  // no record yet
        "END_GROUP\n"  // no open group
        "ins_tailnum a\n";
    // Twelve key frames for a record that holds ten: numbers 0 to 9 are kept, and the last two
    // each give a warning.
    for (int j = 0; j < 12; ++j) text += "  KEY_FRAME " + std::to_string(j) + " 1 2\n";
    text +=
        "no_such_type b\n"
        "  POS 9 9\n"  // belongs to the refused instrument
        "  DIGITS 9\n"
        "GROUP g\n"
        "  but_nav_light c\n"
        "  END_GROUP\n"
        "END_GROUP\n"
        "gen_LED d\n";
    std::vector<pnl_inst> v = read_text(text);
    // The four records are a, g, c and d. The refused instrument leaves no record, and its POS and
    // DIGITS lines must not fall to a, the last record before it.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].pos_x, 0.0f);
    EXPECT_EQ(v[0].key_frame_count, 10);
    EXPECT_EQ(v[0].key_frame_input[9], 9.0f);
    EXPECT_EQ(v[0].digits, 3);
    EXPECT_EQ(v[1].type, 889);
    // Group g is the second record, hence parent 2. The first END_GROUP behind c closes it; the
    // second has nothing to close and must not disturb d, which stays at the top.
    EXPECT_EQ(v[2].parent, 2);
    EXPECT_EQ(v[3].parent, 0);
    std::string logged = log.text();
    size_t warnings = 0;
    for (size_t at = logged.find("WARNING: "); at != std::string::npos; at = logged.find("WARNING: ", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 6u) << logged;  // property, END_GROUP, two key frames, unknown type, END_GROUP
}

// A caller that tells damage learns the first line the reader passed over
// unread; text the writer writes, in any line ends, with blank lines and
// blanks, leaves nothing unread.
TEST(PanelRead, TheFirstLineNotReadIsNamed)
{
    // Two of the four records carry what is easily misread: a tooltip with a line end in it, and a
    // DATAREF line with nothing behind the keyword.
    std::vector<pnl_inst> v(4);
    for (pnl_inst& r : v) pnl_inst_init(r);
    v[0].type = 889;
    std::strcpy(v[0].name, "group");
    v[1].type = 0;
    v[1].parent = 1;
    std::strcpy(v[1].name, "clock");
    std::strcpy(v[1].image, "clock_GA.png");
    v[1].tooltip = "two\nlines";
    v[1].key_frame_count = 2;
    v[2].type = inst_type_from_word("ins_tailnum");
    std::strcpy(v[2].name, "tail");  // no dataref: its DATAREF line is empty
    v[3].type = 0;
    std::strcpy(v[3].name, "last");
    const std::string text = written(v);
    // Gives the line number, counted from 1, of the first place the part occurs: the line ends
    // before it, plus one.
    const auto line_of = [&text](const std::string& part) {
        const size_t at = text.find(part);
        EXPECT_NE(at, std::string::npos) << part;
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    };
    // Changes the first occurrence alone. When there is none the text comes back unchanged and the
    // expectation fails, so a changed writer shows up here rather than as a puzzling row below.
    const auto replaced = [](std::string t, const std::string& from, const std::string& to) {
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // getline takes the line end off, so the change function has to put one back; that is how the
    // rows choose CR LF, CR alone or extra blank lines.
    const auto each_line = [&text](const std::function<std::string(const std::string&)>& change) {
        std::string out, line;
        std::istringstream in(text);
        while (std::getline(in, line)) out += change(line);
        return out;
    };
    const size_t clock_at = text.find(" clock\n");
    ASSERT_NE(clock_at, std::string::npos) << text;
    const size_t clock_start = text.rfind('\n', clock_at) + 1;
    // The cut starts at the line's indentation and takes 6 more characters for " clock", so
    // replacing it wipes out the whole instrument line and leaves its property lines in place.
    const std::string clock = text.substr(clock_start, clock_at + 6 - clock_start);  // "  ins_... clock"

    struct row {
        const char* what;
        std::string text;
        int unread_line;  // 0: everything read
        size_t records;
    };
    // Line numbers are taken from the undamaged text. They still fit because the damage either
    // replaces a line or, like the garbage line, is put directly before END_GROUP and takes over
    // its number. Where the instrument line itself is spoilt the record is lost, so 3 remain; a
    // bad line elsewhere costs no record.
    const std::vector<row> rows = {
        {"as written", text, 0, 4},
        {"CR LF line ends", each_line([](const std::string& l) { return l + "\r\n"; }), 0, 4},
        {"CR line ends", each_line([](const std::string& l) { return l + "\r"; }), 0, 4},
        {"blank lines and blanks around every line",
         each_line([](const std::string& l) { return " \t" + l + " \t\n\n"; }), 0, 4},
        {"an empty text with its blank dropped", replaced(text, "DATAREF \n", "DATAREF\n"), 0, 4},
        {"the instrument line replaced by bytes", replaced(text, clock, "\x81\xfe\x07~~junk~~"),
         line_of(clock), 3},
        {"a line that is no keyword", replaced(text, "END_GROUP", "garbage here\nEND_GROUP"),
         line_of("END_GROUP"), 4},
        {"a property before the first record", "POS 1 2\n" + text, 1, 4},
        {"an unknown type name", replaced(text, "ins_tailnum tail", "ins_no_such_type tail"),
         line_of("ins_tailnum tail"), 3},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        text_reader reader;
        load(reader, r.text + "PANEL_2D_END\n");
        std::vector<pnl_inst> records;
        // Starts at -1, which is no possible answer, so a 0 below must have been written by the
        // reader.
        int unread = -1;
        EXPECT_TRUE(read_panel_instruments(reader, "PANEL_2D_END", records, &unread));
        EXPECT_EQ(unread, r.unread_line) << r.text;
        EXPECT_EQ(records.size(), r.records);
    }
}

TEST(PanelRead, DeepGroupsAreFlattenedSoASaveStaysInProportion)
{
    log_capture log;
    const int depth = 3000;
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "GROUP g" + std::to_string(i) + "\n";
        if (i == 100) text += "LOCKED\n";  // a property of a group that is left out
    }
    text += "gen_LED inner\nPOS 1 2\n";
    for (int i = 0; i < depth; ++i) text += "END_GROUP\n";
    text += "gen_LED outer\n";

    std::vector<pnl_inst> v = read_text(text);
    // The groups up to the limit are kept, and the two instruments come on top of them.
    ASSERT_EQ(v.size(), size_t(panel_max_group_depth) + 2);
    for (int i = 0; i < panel_max_group_depth; ++i) {
        EXPECT_EQ(v[i].type, 889);
        EXPECT_EQ(v[i].parent, i) << i;  // each inside the one before
    }
    // The LOCKED line belongs to a group that was dropped. It must vanish with it and not lock the
    // deepest group kept.
    EXPECT_EQ(v[panel_max_group_depth - 1].flags & inst_flag_locked, 0);
    EXPECT_STREQ(v[panel_max_group_depth].name, "inner");
    EXPECT_EQ(v[panel_max_group_depth].parent, panel_max_group_depth);  // in the deepest group kept
    EXPECT_EQ(v[panel_max_group_depth].pos_x, 1.0f);
    EXPECT_STREQ(v[panel_max_group_depth + 1].name, "outer");
    // Left-out groups still have to be counted: 3000 END_GROUP lines close 3000 levels. If the
    // dropped ones were not counted, the surplus lines would give warnings of their own.
    EXPECT_EQ(v[panel_max_group_depth + 1].parent, 0);  // the END_GROUP lines closed every level

    const std::string out = written(v);
    // Members are indented inside their group, so nesting without a limit would make the saved
    // text grow with the square of the depth.
    EXPECT_LT(out.size(), 3 * text.size()) << out.size() << " bytes written for " << text.size() << " read";
    // The file names the left-out groups; the log keeps a hundred of them.
    const std::string logged = log.text();
    size_t warnings = 0;
    // The file name at the end of the pattern ties each hit to a place in the text, so a closing
    // summary of the warnings not logged is not counted.
    const std::string logged_line = "the deeper group is left out and its members join the group above it.\npanel.txt:";
    for (size_t at = logged.find(logged_line); at != std::string::npos; at = logged.find(logged_line, at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 100u);
}

TEST(PanelRead, ManyStrayLinesKeepTheLogShort)
{
    log_capture log;
    std::string text = "gen_LED a\n";
    // Ten of the 100000 lines are kept and 99990 are refused. A hundred of those are logged one by
    // one, and one line speaks for the other 99890.
    for (int j = 0; j < 100000; ++j) text += "KEY_FRAME 1 2 3\n";
    text += "gen_LED b\n";
    std::vector<pnl_inst> v = read_text(text);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].key_frame_count, 10);
    const std::string logged = log.text();
    EXPECT_LT(logged.size(), 20000u);
    EXPECT_NE(logged.find("panel.txt:111\nKEY_FRAME 1 2 3\n"), std::string::npos);  // the hundredth
    EXPECT_NE(logged.find("WARNING: 99890 more of this warning in panel.txt were not logged: WARNING: more than 10 "
                          "key frames"),
              std::string::npos)
        << logged.substr(logged.size() > 600 ? logged.size() - 600 : 0);
}

TEST(PanelRead, FreeSlotsAndLateGroupsRenumber)
{
    // Record 0 keeps the type it got from pnl_inst_init, which marks a free slot, and the writer
    // leaves it out. Everything behind it moves up by one.
    std::vector<pnl_inst> v(5);
    for (pnl_inst& r : v) pnl_inst_init(r);
    v[1].type = 889;
    v[2].type = 0;
    v[2].parent = 2;
    v[3].type = 0;
    v[3].parent = 5;  // its group comes later
    v[4].type = 889;
    std::vector<pnl_inst> back = read_text(written(v));
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].type, 889);
    // The group was second and is now first, so the parent 2 of its member has to come back as 1.
    EXPECT_EQ(back[1].parent, 1);
    // A group that stands behind its member cannot enclose it in the text, so the member is
    // written at the top level.
    EXPECT_EQ(back[2].parent, 0);
    EXPECT_EQ(back[3].type, 889);
}

TEST(PanelRead, AircraftSections)
{
    // Parents count over the whole list. Record 3 names group 3, which is the first record of the
    // 3-D part when two records are 2-D.
    std::vector<pnl_inst> v(5);
    for (pnl_inst& r : v) pnl_inst_init(r);
    v[0].type = 889;
    v[1].type = 0;
    v[1].parent = 1;
    v[2].type = 889;
    v[3].type = 0;
    v[3].parent = 3;
    v[4].type = 0;
    std::strcpy(v[4].dataref, "sim/x");
    v[4].dataref_index = 3;
    std::ostringstream out;
    // The 2 is the number of 2-D records: records 0 and 1 go into the first section and the other
    // three into the second.
    write_panel_sections(out, v, 2);

    text_reader reader;
    // A 3-D section with one stale instrument is put before the text just written, so the sections
    // arrive in the unusual order 3-D, 2-D, 3-D.
    load(reader, "PANEL_3D_BEGIN\nins_tailnum stale\nPANEL_3D_END\nPANEL_2D_BEGIN\n" +
                     out.str().substr(std::strlen("PANEL_2D_BEGIN\n")));
    std::vector<pnl_inst> insts;
    int32_t count_2d = -1;
    // The section readers expect the cursor behind the BEGIN line, so the caller has to skip that
    // line before each of them.
    reader.text_reader_rest_of_line(nullptr);
    read_panel_3d_section(reader, insts);  // a 3-D section before the 2-D one is replaced
    EXPECT_EQ(insts.size(), 1u);
    reader.text_reader_rest_of_line(nullptr);
    read_panel_2d_section(reader, insts, count_2d);
    EXPECT_EQ(count_2d, 2);
    // The 2-D reader must stop right behind its own END line, or the BEGIN of the next section
    // would not be found here.
    ASSERT_TRUE(reader.text_reader_match_word("PANEL_3D_BEGIN", true, 0));
    reader.text_reader_rest_of_line(nullptr);
    read_panel_3d_section(reader, insts);
    EXPECT_EQ(reader.cursor, reader.end);
    ASSERT_EQ(insts.size(), 5u);
    // The writer joined text and index to sim/x[3]. Reading a section does not undo that, so the
    // split has to run before the index is compared.
    for (pnl_inst& r : insts) inst_split_indices(r);
    // Nesting in the 3-D text counts from that section's own start; the two 2-D records before it
    // must be added, so its first group is 3 again and not 1.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(insts[i].parent, v[i].parent) << i;
    EXPECT_STREQ(insts[4].dataref, "sim/x");
    EXPECT_EQ(insts[4].dataref_index, 3);
}

TEST_F(PanelFile, EveryFieldRoundTripsByteForByte)
{
    const std::string fixture = read_file(std::string(FRAMBECK_TEST_DATA) + "/every_field.txt");
    ASSERT_FALSE(fixture.empty());
    dir.write("in.txt", fixture);
    std::vector<pnl_inst> v;
    ASSERT_TRUE(read_panel_file("in.txt", v));
    ASSERT_EQ(v.size(), 17u);
    // Unlike read_panel_instruments on its own, read_panel_file also takes the index out of the
    // text.
    EXPECT_STREQ(v[0].show_less_dataref, "sim/cockpit/electrical/battery_on");  // split on reading
    EXPECT_EQ(v[0].show_less_index, 1);
    EXPECT_EQ(v[3].parent, 3);
    EXPECT_EQ(v[3].dataref_index, 12);
    EXPECT_EQ(v[1].comment, "See the checklist\r\nfirst");
    EXPECT_EQ(v[15].map_layers, 1 | 8 | 64 | 256);
    ASSERT_TRUE(write_panel_file("out.txt", v));
    // The split indices must be joined again and the escapes restored for the bytes to match the
    // fixture.
    EXPECT_EQ(dir.read("out.txt"), fixture);

    // A second generation starts from the file just written, so a field that the writer and reader
    // change in step would still show against the fixture.
    std::vector<pnl_inst> again;
    ASSERT_TRUE(read_panel_file("out.txt", again));
    ASSERT_TRUE(write_panel_file("again.txt", again));
    EXPECT_EQ(dir.read("again.txt"), fixture);
}

TEST_F(PanelFile, FreshNeedleFile)
{
    std::vector<pnl_inst> v(1);
    pnl_inst_init(v[0]);
    v[0].type = 802;
    std::strcpy(v[0].name, "n1");
    v[0].pos_x = 100;
    v[0].pos_y = 200;
    ASSERT_TRUE(write_panel_file("Output/needle.txt", v));
    // The file writer adds three header lines and a blank line and ends each line with CR LF,
    // while the stream writer used by the string tests puts out no CR.
    EXPECT_EQ(dir.read("Output/needle.txt"),
              "I\r\n930 version\r\nINSTRUMENTS\r\n\r\n"
              "#Insts 0, parent=0, ins_type=802\r\n"
              "gen_needle n1\r\n"
              "  POS 100.000000 200.000000\r\n"
              "  DATAREF \r\n"
              "  LIGHT_MODE MECHANICAL\r\n"
              "  LIGHT_RHEOSTAT 0\r\n"
              "  IS_DRAGGABLE 0\r\n"
              "  OFFSET 0.000000\r\n"
              "\r\n");
}

TEST_F(PanelFile, EmptyPanelAndRefusedFiles)
{
    ASSERT_TRUE(write_panel_file("empty.txt", {}));
    EXPECT_EQ(dir.read("empty.txt"), "I\r\n930 version\r\nINSTRUMENTS\r\n\r\n");
    // Two records to begin with: reading a panel without instruments must empty the list and still
    // succeed.
    std::vector<pnl_inst> v(2);
    ASSERT_TRUE(read_panel_file("empty.txt", v));
    EXPECT_TRUE(v.empty());

    const std::string body = "ins_tailnum t\n";
    // The refused files are a missing one, an empty one, and three with a wrong version, a wrong
    // third line or no third line at all.
    const std::pair<const char*, std::string> refused[] = {
        {"missing.txt", ""},
        {"version.txt", "I\n931 version\nINSTRUMENTS\n" + body},
        {"word.txt", "I\n930 version\nACF\n" + body},
        {"noword.txt", "I\n930 version\n" + body},
        {"empty_file.txt", ""},
    };
    for (const auto& [name, text] : refused) {
        if (std::string(name) != "missing.txt") dir.write(name, text);
        // A refused file must leave the caller's list alone, so the one record with its name has
        // to survive the failed read.
        std::vector<pnl_inst> kept(1);
        std::strcpy(kept[0].name, "kept");
        EXPECT_FALSE(read_panel_file(name, kept)) << name;
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_STREQ(kept[0].name, "kept");
    }
    // What the header check tolerates: a byte order mark, another letter on the first line, words
    // behind the version and an indented INSTRUMENTS. The literal is split so that the A is not
    // taken as a further digit of the hex escape.
    dir.write("accepted.txt", "\xEF\xBB\xBF" "A\n930 version anything\n  INSTRUMENTS\n" + body);
    EXPECT_TRUE(read_panel_file("accepted.txt", v));
    EXPECT_EQ(v.size(), 1u);
}

TEST_F(PanelFile, UnwritableFileGivesFalse)
{
    // A plain file stands where the path needs a folder, so the panel cannot be created whatever
    // the rights of the user. It must also still hold its own text afterwards.
    dir.write("blocked", "a file where the folder would be");
    std::vector<pnl_inst> v(1);
    v[0].type = 0;
    log_capture log;
    EXPECT_FALSE(write_panel_file("blocked/panel.txt", v));
    EXPECT_EQ(dir.read("blocked"), "a file where the folder would be");
}

TEST(PanelRead, TooltipAndCommentWithAMillionLineBreaksRoundTrip)
{
    // Every line break of a tooltip or comment is written as a two-character
    // escape on one line and read back as it was.
    pnl_inst r;
    pnl_inst_init(r);
    r.type = 802;
    std::strcpy(r.name, "n");
    // Each four rounds add a, CR and three LF, which makes 250000 CR and 750000 LF: a million line
    // breaks, with lone CR, CR LF and empty lines all among them.
    for (int i = 0; i < 1000000; ++i) r.tooltip += i % 4 ? "\n" : "a\r";
    r.comment = "x" + r.tooltip.substr(0, 4000) + "y";
    const std::string text = written({r});
    // The same record with one-line texts gives the number of lines to expect. If a break were
    // written raw, the counts would differ.
    pnl_inst one_line = r;
    one_line.tooltip = "t";
    one_line.comment = "c";
    const std::string plain = written({one_line});
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(plain.begin(), plain.end(), '\n'))
        << text.substr(0, 300);
    EXPECT_EQ(text.find('\r'), std::string::npos);
    std::vector<pnl_inst> back = read_text(text);
    ASSERT_EQ(back.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print strings of more than a million
    // characters.
    EXPECT_TRUE(back[0].tooltip == r.tooltip);
    EXPECT_TRUE(back[0].comment == r.comment);
    EXPECT_EQ(written(back), text);
}

// ---------------------------------------------------------------- what a save reads back as

namespace {
// Every float of a record.
std::vector<float> floats_of(const pnl_inst& r)
{
    // The order is fixed, so number k of two records is the same field. All key-frame slots are
    // taken, used or not, which means that unused ones have to come back with their initial values
    // too.
    std::vector<float> v = {r.pos_x,         r.pos_y,          r.size,          r.show_less_value,
                            r.show_equal_value, r.show_greater_value, r.click_radius, r.click_radius_dy,
                            r.offset,        r.step1,          r.step2,         r.deflect_pix,
                            r.needle_offset_x, r.needle_offset_y, r.lo_red,      r.hi_red,
                            r.lo_yellow,     r.hi_yellow};
    v.insert(v.end(), r.corner_offsets, r.corner_offsets + 8);
    v.insert(v.end(), r.key_frame_input, r.key_frame_input + inst_max_key_frames);
    v.insert(v.end(), r.key_frame_output, r.key_frame_output + inst_max_key_frames);
    v.insert(v.end(), r.key_frame_curve, r.key_frame_curve + inst_max_key_frames);
    return v;
}
}  // namespace

// A number that is not finite (spelled so, or too large for its field) is
// refused at the first read with a warning, and reads as 0: what the save of
// that read writes, so a second read gives the same record and a second save
// the same bytes.  Whole-number keywords refuse such text with a warning too
// and keep their field, and their saves read back the same as well.
TEST(PanelRead, NumbersThatAreNotFiniteReadAsTheirSaveReadsBack)
{
    struct keyword {
        const char* line;  // "%s" stands for the number
        int type;          // an instrument type whose text writes the keyword
        bool real;         // a float keyword (else a whole-number one)
    };
    // Some lines bring company. A curve belongs to the stretch up to the next key frame, so a
    // second KEY_FRAME follows where the curve is under test, and DEFLECT_PIX comes with a
    // DEFLECT_SRC line.
    const keyword keywords[] = {
        {"POS %s 5", 10, true},
        {"POS 5 %s", 10, true},
        {"SIZE %s", 10, true},
        {"SHOW_LESS %s sim/a", 10, true},
        {"SHOW_EQUAL %s sim/b", 10, true},
        {"SHOW_GREATER %s sim/c", 10, true},
        {"CORNERS 1 2 3 %s 5 6 7 8", 10, true},
        {"KEY_FRAME %s 1 2", 10, true},
        {"KEY_FRAME 0 %s 2", 10, true},
        {"KEY_FRAME 0 1 %s\n  KEY_FRAME 3 4", 10, true},
        {"CLICK_RADIUS %s", 796, true},
        {"CLICK_RADIUS_DY %s", 796, true},
        {"OFFSET %s", 796, true},
        {"STEP1 %s", 796, true},
        {"STEP2 %s", 796, true},
        {"DEFLECT_SRC NAV1\n  DEFLECT_PIX %s", 802, true},
        {"NEEDLE_OFFSET_X %s", 802, true},
        {"NEEDLE_OFFSET_Y %s", 802, true},
        {"LO_RED %s", 803, true},
        {"HI_RED %s", 803, true},
        {"LO_YELLOW %s", 803, true},
        {"HI_YELLOW %s", 803, true},
        {"OFFSET_Y %s", 893, true},
        {"LIGHT_RHEOSTAT %s", 10, false},
        {"BUS_SRC %s", 10, false},
        {"IS_DRAGGABLE %s", 802, false},
        {"CLICK_DX %s", 796, false},
        {"CLICK_DY %s", 796, false},
        {"DIGITS %s", 796, false},
        {"WRAP %s", 797, false},
        {"HAS_DETENTS %s", 799, false},
        {"DECIMALS %s", 800, false},
        {"PERIOD_WIDTH %s", 800, false},
        {"LED_ROWS %s", 800, false},
        {"IS_VERTICAL %s", 890, false},
        {"OFFSET_X %s", 893, false},
    };
    // That is 1e40, while the largest float is about 3.4e38.
    const std::string huge = "1" + std::string(40, '0');           // beyond a float
    // The number as such is just under 1, but 400 digits gathered as one whole number overflow
    // before they can be divided, so it is refused like the others.
    const std::string endless = "0." + std::string(400, '9');      // infinity over infinity
    const std::string numbers[] = {"inf", "-inf", "nan", "NaN", "+INF", "infinity", huge, "-" + huge, endless};
    for (const keyword& k : keywords) {
        for (const std::string& n : numbers) {
            std::string line = k.line;
            line.replace(line.find("%s"), 2, n);
            SCOPED_TRACE(line);
            log_capture log;
            const std::string text = std::string(inst_type_names[k.type]) + " a\n  " + line + "\n";
            const std::vector<pnl_inst> first = read_text(text);
            ASSERT_EQ(first.size(), 1u);
            for (float f : floats_of(first[0])) EXPECT_TRUE(std::isfinite(f)) << f;
            // Only the first 40 characters are looked for, so that a warning which quotes a long
            // number in shortened form passes; the longest number here has 402.
            EXPECT_NE(log.text().find("WARNING: \"" + n.substr(0, 40)), std::string::npos) << log.text();
            EXPECT_NE(log.text().find("in the panel text is no number its field keeps"), std::string::npos)
                << log.text();
            const std::string saved = written(first);
            // The search is for lower case letters, which the keywords, all in capitals, cannot
            // match by chance.
            EXPECT_EQ(saved.find("inf"), std::string::npos) << saved;
            EXPECT_EQ(saved.find("nan"), std::string::npos) << saved;
            const std::vector<pnl_inst> second = read_text(saved);
            ASSERT_EQ(second.size(), 1u);
            // The first save may differ from the damaged text; from there on nothing may change
            // any more.
            EXPECT_EQ(written(second), saved);
        }
    }
}

// Records that hold what no reader gives (texts with line ends or leading
// blanks, numbers that are not finite, sizes too small for six decimals, as
// an old binary aircraft or an edit may leave them) are written so that
// their text reads back as a record that writes the same bytes: no text
// ends its line early, and no instrument is lost.
TEST(PanelWrite, RecordsNoReaderGivesAreWrittenSoTheyReadBackTheSame)
{
    std::vector<pnl_inst> v(5);
    for (pnl_inst& r : v) pnl_inst_init(r);
    // Clears the whole field first and copies at most n - 1 bytes, so the text is terminated and
    // no bytes of an earlier value lie behind it.
    const auto set = [](char* field, size_t n, const std::string& text) {
        std::memset(field, 0, n);
        std::memcpy(field, text.data(), std::min(text.size(), n - 1));
    };
    // Written raw, the second half of this name would stand on a line of its own and close the
    // group before its members.
    v[0].type = inst_type_group;
    set(v[0].name, sizeof v[0].name, "Gauges\nEND_GROUP");
    v[1].type = 10;
    v[1].parent = 1;
    set(v[1].name, sizeof v[1].name, "x\rPANEL_2D_END");
    set(v[1].dataref, sizeof v[1].dataref, "sim/a\r\nb");
    v[1].dataref_index = 3;
    set(v[1].show_less_dataref, sizeof v[1].show_less_dataref, "sim/less\n");
    set(v[1].image, sizeof v[1].image, "  \t picture.png\r");
    // Six decimals would turn this size into 0.000000, and a size of 0 removes the instrument. The
    // sizes -3e-21 and 1e-30 below test the same with more zeros.
    v[1].size = 4e-7f;
    v[2].type = 10;
    v[2].parent = 1;
    set(v[2].name, sizeof v[2].name, "   lead");
    v[2].size = -3e-21f;
    // One infinity and two NaN in different fields, none of which the reader would accept as
    // written.
    v[2].pos_x = std::numeric_limits<float>::infinity();
    v[2].corner_offsets[3] = std::numeric_limits<float>::quiet_NaN();
    v[2].needle_offset_x = std::numeric_limits<float>::quiet_NaN();
    v[3].type = inst_type_trigger;
    set(v[3].command, sizeof v[3].command, "sim/cmd\nEND_GROUP");
    v[3].size = 1e-30f;
    // The last record has texts of nothing but blanks and line ends, so nothing readable is left,
    // yet the instrument must still come back as the fifth.
    v[4].type = 10;
    set(v[4].name, sizeof v[4].name, "\n");
    set(v[4].image, sizeof v[4].image, "\r");
    set(v[4].show_equal_dataref, sizeof v[4].show_equal_dataref, " \n");
    v[4].size = 0.25f;

    const std::string saved = written(v);
    // Every line of the text is a keyword line (no bare terminator or group
    // end made by a name).
    std::istringstream lines(saved);
    int ends = 0;
    for (std::string l; std::getline(lines, l);) {
        EXPECT_EQ(l.find('\r'), std::string::npos) << l;
        const size_t first = l.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        // The compared lengths are those of the two words, so a line that merely begins with one
        // is caught as well.
        if (l.compare(first, 9, "END_GROUP") == 0) ++ends;
        EXPECT_NE(l.compare(first, 12, "PANEL_2D_END"), 0) << l;
    }
    // One real group gives one END_GROUP; a second would come from the name or the command that
    // contains the word.
    EXPECT_EQ(ends, 1) << saved;

    const std::vector<pnl_inst> back = read_text(saved);
    ASSERT_EQ(back.size(), 5u) << saved;
    EXPECT_EQ(back[1].parent, 1);
    EXPECT_EQ(back[2].parent, 1);
    EXPECT_EQ(back[3].parent, 0);
    EXPECT_STREQ(back[0].name, "Gauges END_GROUP");
    EXPECT_STREQ(back[1].name, "x PANEL_2D_END");
    // CR and LF each become a blank, hence two between a and b. The index is joined on behind the
    // text, and read_text does not split it off again.
    EXPECT_STREQ(back[1].dataref, "sim/a  b[3]");
    EXPECT_STREQ(back[1].show_less_dataref, "sim/less ");
    // The leading blanks and the tab are lost, as the reader skips them anyway; the CR at the end
    // has become a blank and stays.
    EXPECT_STREQ(back[1].image, "picture.png ");
    EXPECT_STREQ(back[2].name, "lead");
    EXPECT_STREQ(back[3].command, "sim/cmd END_GROUP");
    // Small sizes read back as sizes, not as the 0 that removes an instrument.
    EXPECT_NEAR(back[1].size, 4e-7f, 1e-12f);
    EXPECT_NEAR(back[2].size, -3e-21f, 1e-26f);
    EXPECT_NEAR(back[3].size, 1e-30f, 1e-35f);
    // Infinity is written as the largest float. For the NaN fields the loop below asks no more
    // than that they come back finite.
    EXPECT_EQ(back[2].pos_x, std::numeric_limits<float>::max());
    for (const pnl_inst& r : back)
        for (float f : floats_of(r)) EXPECT_TRUE(std::isfinite(f));
    EXPECT_EQ(written(back), saved);
}

// Numbers that six decimals would change are written with as many more as
// they need to read back as held, from the smallest a float holds to the
// largest; those six decimals give again keep the six-decimal form.
TEST(PanelWrite, EveryNumberReadsBackAsHeld)
{
    struct row {
        float value;
        const char* text;  // how POS writes it
    };
    // 0.1 keeps six decimals because they already read back as the same float, although it is not
    // exactly 0.1. 0.0123456789f needs nine. The smallest value is about 1.4e-45, but the single
    // digit of 1e-45 is enough to find it again. Rows without a text are checked for the round
    // trip alone.
    const row rows[] = {
        {0.5f, "0.500000"},
        {-0.5f, "-0.500000"},
        {0.1f, "0.100000"},
        {0.0f, "0.000000"},
        {123456.789f, "123456.789062"},
        {3.4e38f, "339999995214436424907732413799364296704.000000"},
        {0.0123456789f, "0.012345679"},
        {-7.654321e-5f, "-0.00007654321"},
        {1e-7f, "0.0000001"},
        {1e-20f, nullptr},
        {std::numeric_limits<float>::min(), nullptr},
        {1e-40f, "0.0000000000000000000000000000000000000001"},
        {-1e-40f, "-0.0000000000000000000000000000000000000001"},
        {std::numeric_limits<float>::denorm_min(), "0.000000000000000000000000000000000000000000001"},
    };
    for (const row& w : rows) {
        SCOPED_TRACE(w.value);
        // Every float keyword across the types that write them.
        std::vector<pnl_inst> v;
        // No single type writes all float keywords, so four types share them. A field is given the
        // value only where the type's text carries it, since the comparison below covers every
        // float and an unwritten one would come back at its initial value.
        for (int type : {796, 802, 803, 893}) {
            pnl_inst r;
            pnl_inst_init(r);
            r.type = type;
            // The comparison values are written together with a dataref, so the three names must
            // not be empty.
            std::strcpy(r.show_less_dataref, "sim/a");
            std::strcpy(r.show_equal_dataref, "sim/a");
            std::strcpy(r.show_greater_dataref, "sim/a");
            for (float* f : {&r.pos_x, &r.pos_y, &r.size, &r.show_less_value, &r.show_equal_value,
                             &r.show_greater_value, &r.click_radius, &r.offset, &r.lo_red, &r.hi_red, &r.lo_yellow,
                             &r.hi_yellow})
                *f = w.value;
            for (float& c : r.corner_offsets) c = w.value;
            // Two key frames, but a curve for the first alone: the last one has no stretch behind
            // it.
            r.key_frame_count = 2;
            r.key_frame_input[0] = r.key_frame_output[0] = r.key_frame_curve[0] = w.value;
            r.key_frame_input[1] = r.key_frame_output[1] = w.value;
            if (type == 796) r.click_radius_dy = r.step1 = r.step2 = w.value;
            if (type == 802) {
                r.is_draggable = 1;
                r.deflect_src = 1;
                r.deflect_pix = r.needle_offset_x = r.needle_offset_y = w.value;
            }
            // The limits were set for all four types above; for the three that are not 803 they go
            // back to 0, the value read back for them.
            if (type != 803) r.lo_red = r.hi_red = r.lo_yellow = r.hi_yellow = 0;
            // For 893 the radius must come back as 10 whatever the number under test, so it cannot
            // carry that number.
            if (type == 893) r.click_radius = 10;
            v.push_back(r);
        }
        const std::string saved = written(v);
        if (w.text) {
            EXPECT_NE(saved.find("POS " + std::string(w.text) + " " + w.text + "\n"), std::string::npos) << saved;
        }
        const std::vector<pnl_inst> back = read_text(saved);
        ASSERT_EQ(back.size(), v.size()) << saved;
        for (size_t i = 0; i < v.size(); ++i) {
            const std::vector<float> want = floats_of(v[i]), got = floats_of(back[i]);
            // Exact equality is meant here: a difference in the last bit of a float is a failure.
            for (size_t k = 0; k < want.size(); ++k) EXPECT_EQ(got[k], want[k]) << v[i].type << " number " << k;
        }
        EXPECT_EQ(written(back), saved);
    }
}

// Every kind of number the panel text holds, with the forms a field cannot
// keep as written: a float keyword takes a sign, digits and one point within
// a float's range; a whole-number keyword a sign and digits within an int;
// the two keywords read as numbers and truncated take a float's form within
// an int.  Anything else is refused: a warning naming the text, the line
// counted as passed over (the aircraft reader tells it), and a field that
// the save writes as it reads back.
TEST(PanelRead, NumbersTheirFieldCannotKeepAreRefusedAndTold)
{
    // The kind picks both the column of the number table that applies and the value expected from
    // the field.
    enum kind { real, whole, truncated };
    struct keyword {
        const char* name;
        int type;
        kind k;
        std::function<double(const pnl_inst&)> field;
    };
    // OFFSET_X has no field of its own; its value lands in digits, cut to a whole number.
    const keyword keywords[] = {
        {"SIZE", 10, real, [](const pnl_inst& r) { return double(r.size); }},
        {"DIGITS", 796, whole, [](const pnl_inst& r) { return double(r.digits); }},
        {"LIGHT_RHEOSTAT", 10, whole, [](const pnl_inst& r) { return double(r.light_rheostat); }},
        {"OFFSET_X", 893, truncated, [](const pnl_inst& r) { return double(r.digits); }},
    };
    struct number {
        const char* text;
        bool real_ok, whole_ok, truncated_ok;
        double value;  // read, where kept
    };
    // The largest and smallest int pass everywhere, while 3000000000 fits a float but no int and
    // so fails the two integer kinds. A point or an exponent is refused for a whole-number field
    // even where the value, as in 5. or 1.5e2, is whole.
    const number numbers[] = {
        {"12", true, true, true, 12},
        {"-3", true, true, true, -3},
        {"+4", true, true, true, 4},
        {"2.5", true, false, true, 2.5},
        {".5", true, false, true, 0.5},
        {"2147483647", true, true, true, 2147483647},
        {"-2147483648", true, true, true, -2147483648.0},
        {"3000000000", true, false, false, 3e9},
        {"nan", false, false, false, 0},
        {"inf", false, false, false, 0},
        {"-inf", false, false, false, 0},
        {"1e38", true, false, false, 1e38},  // an exponent, as the aircraft's floats take it
        {"1e400", false, false, false, 0},   // beyond a float
        {"1.5e2", true, false, true, 150},
        {"5.", true, false, true, 5},
        {"", false, false, false, 0},        // a number left out
        {"1e", false, false, false, 0},
        {"1.2.3", false, false, false, 0},
        {"5-", false, false, false, 0},
        {"0x10", false, false, false, 0},
        {"1000000000000000000000000000000000000000", false, false, false, 0},  // beyond a float
    };
    for (const keyword& k : keywords) {
        for (const number& n : numbers) {
            const std::string line = std::string(k.name) + " " + n.text;
            SCOPED_TRACE(line);
            const bool ok = k.k == real ? n.real_ok : k.k == whole ? n.whole_ok : n.truncated_ok;
            log_capture log;
            text_reader reader;
            load(reader, std::string(inst_type_names[k.type]) + " a\n  " + line + "\n  POS 1 2\nEND\n");
            std::vector<pnl_inst> records;
            int unread = -1;
            EXPECT_TRUE(read_panel_instruments(reader, "END", records, &unread));
            ASSERT_EQ(records.size(), 1u);
            pnl_inst fresh;
            pnl_inst_init(fresh);
            if (ok) {
                EXPECT_EQ(unread, 0);
                const double expected = k.k == truncated ? std::trunc(n.value) : n.value;
                // The expected value goes through float as well, since 2147483647 is not a float
                // and is held as 2147483648. For the truncated kind 2.5 becomes 2 and .5 becomes
                // 0.
                EXPECT_EQ(k.field(records[0]), k.k == real ? double(float(expected)) : expected);
                EXPECT_EQ(log.text().find("WARNING"), std::string::npos) << log.text();
            } else {
                EXPECT_EQ(unread, 2) << "the line of the number is told as passed over";
                // For the number left out the text is empty, and the search then asks for no more
                // than a warning that opens a quotation.
                EXPECT_NE(log.text().find(std::string("WARNING: \"") + n.text), std::string::npos) << log.text();
                // A float reads as 0; a whole-number field keeps its value.
                EXPECT_EQ(k.field(records[0]), k.k == real ? 0.0 : k.field(fresh));
            }
            EXPECT_EQ(records[0].pos_y, 2.0f) << "the lines after it are read";
            // What is kept is what the save writes and reads back.
            const std::string saved = written(records);
            // This runs for kept and refused numbers alike, so a refusal must also leave a field
            // whose saved form reads back the same.
            EXPECT_EQ(written(read_text(saved)), saved);
        }
    }
}
