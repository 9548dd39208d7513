// Writing the panel text.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <cstring>
#include <string>

#include "base/file_ops.h"
#include "base/log.h"
#include "base/number_text.h"
#include "base/panel_strings.h"
#include "panel/panel_text.h"
#include "platform/plat_numbers.h"

// Turns panel instrument records into the line-based panel text, as a bare list, as a pair of 2-D
// and 3-D sections, or as a whole file. The three write functions end in one pass over the
// records, which rebuilds the nesting of groups from parent numbers and hands a record to the
// group or the instrument writer. Enumeration values become words through the tables below, and
// numbers get as many decimals as they need to read back unchanged. Section writing first shifts
// 3-D parent numbers, because the pass takes them as positions within the list it is given.
const char* const light_mode_words[] = {"MECHANICAL",  "BACK_LIT_MANUAL", "GLASS_AUTO",         "GLASS_TRANS_AUOTO",
                                        "BACK_LIT_AUTO", "GLASS_MANUAL",  "GLASS_TRANS_MANUAL", "HUD",
                                        nullptr};
// A word's position is the value it stands for, so reordering or inserting words changes the
// meaning of stored values. The closing nullptr is what ends the count in enum_word.
const char* const deflect_src_words[] = {"NONE", "NAV1", "NAV2", "GPS", "SEL", nullptr};
const char* const radio_type_words[] = {"COM", "NAV", "ADF", "XPDR", "ADF3", nullptr};
const char* const rotary_type_words[] = {"ROTARY",    "LEFT_RIGHT", "UP_DOWN",  "PUSH",
                                         "MOMENTARY", "NO_CLICK",   "RHEOSTAT", "RADIO",
                                         nullptr};
const char* const map_orientation_words[] = {"NORTH_UP", "HEADING_UP", "COURSE_UP", "PLAN_VIEW", nullptr};
const char* const cursor_words[] = {"DEFAULT",    "ROT_SMALL",  "ROT_SMALL_L", "ROT_SMALL_R", "ROT_MEDIUM",
                                    "ROT_MEDIUM_L", "ROT_MEDIUM_R", "ROT_BIG",   "ROT_BIG_L",   "ROT_BIG_R",
                                    "UP_DOWN",    "UP",         "DOWN",        "LEFT_RIGHT",  "LEFT",
                                    "RIGHT",      "HANDLE",     "BUTTON",      nullptr};
// Here a word's position is a bit number in map_layers, not a value: APT is bit 0 and WXR bit 8.
// Several can be set at once, so this list goes through write_bit_names instead of enum_word.
const char* const map_layer_words[] = {"APT",         "LOC",  "VOR", "NDB", "FIX", "ROUTE_LINES",
                                       "ROUTE_FIXES", "TCAS", "WXR", nullptr};

namespace {

// The word of an enumeration value.  The editor keeps values within their
// lists; a value outside has no word and is written as the first one, the
// value a reader gives any word it does not know.
const char* enum_word(const char* const* words, int value, const char* keyword)
{
    // The length comes from the closing nullptr. With the five words of deflect_src_words, values
    // 0 to 4 have a word, while 5 or -1 is logged and written as NONE.
    int count = 0;
    while (words[count]) ++count;
    if (value >= 0 && value < count) return words[value];
    log_stream << "WARNING: " << keyword << " value " << value << " has no word; written as " << words[0] << "\n";
    return words[0];
}

// Holds the output stream and the log label for one pass over the records. all() is the entry; it
// tracks the open groups and passes the resulting depth down, so the other methods know nothing of
// nesting beyond that number.
class panel_writer {
public:
    explicit panel_writer(std::ostream& out) : out_(out) {}

    void indent(int depth)
    {
        for (int i = 0; i < depth; ++i) out_ << "  ";
    }

    // One line at the given depth; the format carries no line end.
    template <typename... Args>
    void line(int depth, const char* format, Args... args)
    {
        indent(depth);
        stream_printf(out_, format, args...);
        out_ << '\n';
    }
    // A call without arguments picks this overload over the template, so its text is not read as a
    // format and a percent sign in it would be written as it is.
    void line(int depth, const char* text)
    {
        indent(depth);
        out_ << text << '\n';
    }

    // A dataref name with its "[index]" when the index is 0 or more.  Names
    // and texts stand at the end of their lines: line ends inside them
    // become blanks and leading blanks go, as the reader would drop them.
    static std::string indexed(const char* name, int32_t index)
    {
        // strnlen stops at the field's length, so a name that fills its field without a
        // terminating null is still read within bounds. Index 2 gives "name[2]"; a negative index
        // gives the bare name.
        std::string s = text_for_line_end(name, strnlen(name, inst_name_len));
        if (index >= 0) s += "[" + std::to_string(index) + "]";
        return s;
    }
    static std::string text_of(const char* field, size_t size) { return text_for_line_end(field, strnlen(field, size)); }

    // A number that is not finite is written as every writer of the
    // program writes it (finite_for_file: the largest float of its sign for
    // an infinity, 0 for no number), which the reader keeps; finite() is
    // that value without the log's word, for the choice of what to write.
    static double finite(float v)
    {
        if (std::isfinite(v)) return v;
        return std::isnan(v) ? 0.0 : std::copysign(double(std::numeric_limits<float>::max()), double(v));
    }

    // A number with `first` decimals when they read back as the value held,
    // else with the fewest decimals from six on that do: a value that six
    // decimals would turn into another one (a tiny size into the 0 that
    // removes an instrument) keeps its value through a save.
    std::string number(float value, int first = 6) const
    {
        // The finite value replaces the given one before any formatting, because a NaN compares
        // unequal to everything and the read-back test below could not succeed on it. where_ names
        // the record in the log, so it has to be set before numbers are written.
        const float v = finite_for_file(value, where_.c_str());
        char text[number_text_max];
        const auto write = [&](int decimals) -> size_t {
            if (decimals <= 9) return float_fixed_text(text, v, decimals);
            if (decimals <= 17) return fixed_text(text, v, decimals);
            const int n = plat::snprintf_c(text, sizeof text, "%.*f", decimals, double(v));
            // snprintf returns the length the full text would have had, which can exceed the
            // buffer; the clamp keeps the length within what was stored. A negative return, an
            // error, becomes an empty text.
            return n > 0 ? std::min(static_cast<size_t>(n), sizeof text - 1) : 0;
        };
        // The comparison is made as float, the type the record holds, so digits beyond float
        // precision don't force more decimals. For example, 0.1f passes as 0.100000.
        const auto reads_back = [&](size_t n) { return static_cast<float>(read_float_chars(text, text + n)) == v; };
        size_t n = write(first);
        if (reads_back(n)) return std::string(text, n);
        // With first at 6, 1e-7f gives 0.000000, which reads back as 0 and fails; seven decimals
        // give 0.0000001, which passes and is returned. The count already tried above is skipped.
        for (int decimals = 6; decimals <= 60; ++decimals) {
            if (decimals == first) continue;
            n = write(decimals);
            if (reads_back(n)) return std::string(text, n);
        }
        // The failed tries have overwritten the buffer, so the text with the first count of
        // decimals has to be made again.
        return std::string(text, write(first));
    }
    std::string numbers(std::initializer_list<float> values) const
    {
        std::string s;
        for (float v : values) {
            // Values are parted by one blank and each picks its own decimals, so 0.5 and 1e-7 come
            // out as "0.500000 0.0000001".
            if (!s.empty()) s += ' ';
            s += number(v);
        }
        return s;
    }

    // SIZE with six decimals, or as many more as a small size needs to show
    // its first digits.
    void size_line(int d, float size)
    {
        const double v = finite(size);
        // Looks for the first decimal place at which the size no longer rounds to zero. For 2e-8,
        // half a unit is 5e-7 at six places, 5e-8 at seven and 5e-9 at eight, so the loop stops at
        // 8 and the next step makes it 14. Zero is excluded, since it would otherwise run to the
        // limit.
        int decimals = 6;
        while (decimals < 38 && v != 0.0 && std::fabs(v) < 0.5 * std::pow(10.0, -decimals)) ++decimals;
        if (decimals > 6) decimals += 6;  // its first digits, not only the first
        line(d, "SIZE %s", number(size, std::min(decimals, 38)).c_str());
    }

    void show_conditions(int d, const pnl_inst& r)
    {
        // A condition is written when its name is not empty as written.
        const auto show = [&](const char* keyword, float value, const char* name, int32_t index) {
            if (!text_of(name, inst_name_len).empty())
                line(d, "%s %s %s", keyword, number(value).c_str(), indexed(name, index).c_str());
        };
        // The three conditions are independent: a record may write none, one or all of them, and
        // this order is the order in the text.
        show("SHOW_LESS", r.show_less_value, r.show_less_dataref, r.show_less_index);
        show("SHOW_EQUAL", r.show_equal_value, r.show_equal_dataref, r.show_equal_index);
        show("SHOW_GREATER", r.show_greater_value, r.show_greater_dataref, r.show_greater_index);
    }

    void group_flags(int d, const pnl_inst& r)
    {
        if (r.flags & inst_flag_locked) line(d, "LOCKED");
        if (r.flags & inst_flag_hide) line(d, "HIDE");
        if (r.flags & inst_flag_chained) line(d, "CHAINED");
        if (r.flags & inst_flag_group_open) line(d, "GROUP_OPEN");
    }

    void group(int d, const pnl_inst& r)
    {
        // Only the opening line and the group's own properties are written here. The members
        // follow as later records, and all() writes the matching END_GROUP.
        line(d, "GROUP %s", text_of(r.name, sizeof r.name).c_str());
        show_conditions(d + 1, r);
        group_flags(d + 1, r);
    }

    void instrument(int depth, const pnl_inst& r)
    {
        // The type indexes the name table directly, so it must already be in range; all() checks
        // that before calling.
        line(depth, "%s %s", inst_type_names[r.type], text_of(r.name, sizeof r.name).c_str());
        const int d = depth + 1;
        line(d, "POS %s", numbers({r.pos_x, r.pos_y}).c_str());
        const std::string image = text_of(r.image, sizeof r.image);
        if (!image.empty()) line(d, "IMAGE %s", image.c_str());
        // A trigger is tied to a command and the other types to a dataref. Unlike IMAGE, this line
        // is written even when its text is empty.
        if (r.type == inst_type_trigger)
            line(d, "COMMAND %s", text_of(r.command, sizeof r.command).c_str());
        else
            line(d, "DATAREF %s", indexed(r.dataref, r.dataref_index).c_str());
        show_conditions(d, r);
        // A size of 1 is left out. The test uses finite() so that it judges the value that would
        // be written, not the raw one.
        if (finite(r.size) != 1.0) size_line(d, r.size);
        if (r.side_flags & inst_side_copilot) line(d, "COPILOT");
        group_flags(d, r);
        if (r.flags & inst_flag_kf_wrap_bottom) line(d, "KF_WRAP_BOTTOM");
        if (r.flags & inst_flag_kf_wrap_top) line(d, "KF_WRAP_TOP");
        if (r.clip != 0) line(d, "CLIP");
        line(d, "LIGHT_MODE %s", enum_word(light_mode_words, r.light_mode, "LIGHT_MODE"));
        line(d, "LIGHT_RHEOSTAT %d", r.light_rheostat);
        if (r.bus_src != 0) line(d, "BUS_SRC %d", r.bus_src);
        const float* c = r.corner_offsets;
        // Going through finite() matters for a NaN: it compares unequal to 0 and would bring out a
        // CORNERS line, yet it is written as 0. Eight offsets that all come out as 0 write no
        // line.
        if (std::any_of(c, c + 8, [](float v) { return finite(v) != 0.0; }))
            // The text lists the top-right corner before the bottom-right one.
            line(d, "CORNERS %s  %s  %s  %s", numbers({c[0], c[1]}).c_str(), numbers({c[2], c[3]}).c_str(),
                 numbers({c[6], c[7]}).c_str(), numbers({c[4], c[5]}).c_str());
        // The clamp keeps a count outside the limits from running the loop past the allowed key
        // frames; a negative count writes none.
        const int frames = std::clamp(r.key_frame_count, 0, inst_max_key_frames);
        for (int j = 0; j < frames; ++j) {
            // The curve value is written for a key frame that has another after it. With three
            // frames, the first two lines carry three numbers and the last carries two.
            if (j + 1 < frames)
                line(d, "KEY_FRAME %s",
                     numbers({r.key_frame_input[j], r.key_frame_output[j], r.key_frame_curve[j]}).c_str());
            else
                line(d, "KEY_FRAME %s", numbers({r.key_frame_input[j], r.key_frame_output[j]}).c_str());
        }
        if (!r.tooltip.empty()) {
            // The record is const, so the line ends are escaped in a copy. Escaping keeps a
            // tooltip of several lines on the single line its keyword needs.
            std::string t = r.tooltip;
            escape_newlines(t);
            line(d, "TOOLTIP %s", t.c_str());
        }
        if (!r.comment.empty()) {
            std::string t = r.comment;
            escape_newlines(t);
            line(d, "COMMENT %s", t.c_str());
        }
        // The lines that depend on the type come last, and the blank line after them ends the
        // instrument's block.
        type_lines(d, r);
        out_ << '\n';
    }

    void type_lines(int d, const pnl_inst& r)
    {
        // These lambdas hold the keyword and format shared by several types, so a change here
        // reaches each case that calls them. The switch decides which lines a type gets and in
        // what order; a type without a case adds none.
        auto click_radius = [&] { line(d, "CLICK_RADIUS %s", number(r.click_radius).c_str()); };
        auto click_radius_dy = [&] { line(d, "CLICK_RADIUS_DY %s", number(r.click_radius_dy).c_str()); };
        auto cursor = [&] { line(d, "CURSOR %s", enum_word(cursor_words, r.cursor, "CURSOR")); };
        auto click_dx_dy = [&] {
            line(d, "CLICK_DX %d", r.click_dx);
            line(d, "CLICK_DY %d", r.click_dy);
        };
        auto digits = [&] { line(d, "DIGITS %d", r.digits); };
        auto offset = [&] { line(d, "OFFSET %s", number(r.offset).c_str()); };
        auto steps = [&] {
            line(d, "STEP1 %s", number(r.step1).c_str());
            line(d, "STEP2 %s", number(r.step2).c_str());
        };
        auto draggable = [&] {
            line(d, "IS_DRAGGABLE %d", r.is_draggable);
            // The radius is written only for a draggable instrument, so a radius held by one that
            // is not draggable does not reach the text.
            if (r.is_draggable != 0) click_radius();
        };
        switch (r.type) {
        case 795:
            click_radius();
            click_radius_dy();
            cursor();
            click_dx_dy();
            break;
        case 796:
            digits();
            line(d, "ROTARY_TYPE %s", enum_word(rotary_type_words, r.rotary_type, "ROTARY_TYPE"));
            click_radius();
            click_radius_dy();
            offset();
            steps();
            cursor();
            click_dx_dy();
            break;
        case 797:
        case 875:
            click_radius();
            click_radius_dy();
            steps();
            offset();
            cursor();
            click_dx_dy();
            line(d, "WRAP %d", r.wrap);
            break;
        case 798:
            click_radius();
            digits();
            line(d, "RADIO_TYPE %s", enum_word(radio_type_words, r.radio_type, "RADIO_TYPE"));
            click_dx_dy();
            break;
        case 799:
            click_radius();
            line(d, "HAS_DETENTS %d", r.has_detents);
            break;
        case 800:
            digits();
            line(d, "DECIMALS %d", r.decimals);
            line(d, "PERIOD_WIDTH %d", r.period_width);
            line(d, "LED_ROWS %d", r.led_rows);
            break;
        case 801:
            digits();
            break;
        case 802:
            draggable();
            offset();
            // Value 0 is the word NONE; both deflection lines are then left out, including any
            // DEFLECT_PIX the record holds.
            if (r.deflect_src != 0) {
                line(d, "DEFLECT_SRC %s", enum_word(deflect_src_words, r.deflect_src, "DEFLECT_SRC"));
                line(d, "DEFLECT_PIX %s", number(r.deflect_pix).c_str());
            }
            if (finite(r.needle_offset_x) != 0.0) line(d, "NEEDLE_OFFSET_X %s", number(r.needle_offset_x).c_str());
            if (finite(r.needle_offset_y) != 0.0) line(d, "NEEDLE_OFFSET_Y %s", number(r.needle_offset_y).c_str());
            break;
        case 803:
            line(d, "LO_RED %s", number(r.lo_red).c_str());
            line(d, "HI_RED %s", number(r.hi_red).c_str());
            line(d, "LO_YELLOW %s", number(r.lo_yellow).c_str());
            line(d, "HI_YELLOW %s", number(r.hi_yellow).c_str());
            click_radius();
            offset();
            break;
        case 890:
            draggable();
            line(d, "IS_VERTICAL %d", r.is_vertical);
            offset();
            break;
        case 893:
            // This type keeps its two offsets in fields that other types use for DIGITS and
            // OFFSET. That is why X is written as a whole number and Y with decimals.
            line(d, "OFFSET_X %d", r.digits);
            line(d, "OFFSET_Y %s", number(r.offset).c_str());
            break;
        case 895:
            offset();
            line(d, "MAP_ORIENTATION %s", enum_word(map_orientation_words, r.map_orientation, "MAP_ORIENTATION"));
            // Writes one MAP_LAYER line for each set bit that has a word. They go straight to the
            // stream, without the indent that line() adds.
            write_bit_names(out_, "MAP_LAYER", map_layer_words, r.map_layers);
            break;
        default:
            break;
        }
    }

    void all(const std::vector<pnl_inst>& records)
    {
        // Record indices of the groups still open, outermost first; its size is the depth of the
        // next line.
        std::vector<int> open_groups;
        auto close_one = [&] {
            // The group is removed first so that END_GROUP gets the same depth as its GROUP line:
            // with two groups open, the inner one closes at depth 1.
            open_groups.pop_back();
            line(static_cast<int>(open_groups.size()), "END_GROUP");
        };
        for (size_t i = 0; i < records.size(); ++i) {
            const pnl_inst& r = records[i];
            // Type -1 is passed over silently, while other types out of range are logged. Skipped
            // records still count in the numbering, so parent numbers of later records stay valid.
            if (r.type == -1) continue;
            if (r.type < 0 || r.type >= inst_type_count) {
                log_stream << "WARNING: instrument " << i << " has the unknown type " << r.type
                           << " and is not written.\n";
                continue;
            }
            // A parent is a record's index plus one, and 0 means none. Groups are closed until the
            // parent is on top: with a group at index 0, a record with parent 1 gives 0 and stays
            // inside, and a following one with parent 0 gives -1, which matches no group and
            // closes all. Members must therefore follow their group before it is closed; a parent
            // that is not open also puts the record at the top level.
            const int p = int(r.parent) - 1;
            while (!open_groups.empty() && open_groups.back() != p) close_one();
            const int depth = static_cast<int>(open_groups.size());
            where_ = "a number of panel instrument " + std::to_string(i);
            line(depth, "#Insts %d, parent=%d, ins_type=%d", static_cast<int>(i), int(r.parent), r.type);
            if (r.type == inst_type_group) {
                group(depth, r);
                open_groups.push_back(static_cast<int>(i));
            } else {
                instrument(depth, r);
            }
        }
        while (!open_groups.empty()) close_one();
    }

private:
    // Held by reference, so the stream must outlive the writer.
    std::ostream& out_;
    std::string where_;  // what the log calls a number of the record being written
};

}  // namespace

void write_bit_names(std::ostream& stream, const char* keyword, const char* const* words, int mask)
{
    // Bit n goes with word n, and the loop ends at the nullptr or after 32 bits. With the map
    // layer words, a mask of 5 writes APT and VOR. Bits beyond the last word write nothing, and
    // the unsigned cast keeps the test of bit 31 well defined.
    for (int n = 0; words[n] && n < 32; ++n)
        if (static_cast<uint32_t>(mask) & (1u << n)) stream << keyword << ' ' << words[n] << '\n';
}

int panel_records_written(const std::vector<pnl_inst>& records, size_t from, size_t to)
{
    int n = 0;
    // Uses the same type test as panel_writer::all, groups included, so the count agrees with the
    // records that are written; the two tests must change together. The range excludes `to` and is
    // cut at the end of the list.
    for (size_t i = from; i < to && i < records.size(); ++i)
        if (records[i].type >= 0 && records[i].type < inst_type_count) ++n;
    return n;
}

void write_panel_instruments(std::ostream& stream, const std::vector<pnl_inst>& records)
{
    panel_writer(stream).all(records);
}

void write_panel_sections(std::ostream& stream, const std::vector<pnl_inst>& panel_insts, int panel_2d_count)
{
    // The first panel_2d_count records form the 2-D panel and the rest the 3-D one. Clamping keeps
    // the iterators within the list: a negative count makes everything 3-D, one too large makes
    // everything 2-D.
    const size_t split = static_cast<size_t>(std::clamp<long long>(panel_2d_count, 0, (long long)panel_insts.size()));
    // Works on a copy, because the records are adjusted before writing and the caller's list is
    // const. Parents in this part need no shift, as it starts at index 0.
    std::vector<pnl_inst> panel(panel_insts.begin(), panel_insts.begin() + split);
    for (pnl_inst& r : panel) inst_join_indices(r);
    stream << "PANEL_2D_BEGIN\n";
    write_panel_instruments(stream, panel);
    stream << "PANEL_2D_END\n";

    panel.assign(panel_insts.begin() + split, panel_insts.end());
    for (size_t i = 0; i < panel.size(); ++i) {
        pnl_inst& r = panel[i];
        inst_join_indices(r);
        if (r.parent == 0) continue;
        // Parents count within the 3-D panel in the text.  One that points
        // into the 2-D panel has no group here and goes to the top level.
        if (r.parent <= split) {
            log_stream << "WARNING: 3-D panel instrument " << i << " names a parent outside its panel ("
                       << r.parent << "); written at the top level.\n";
            r.parent = 0;
        } else {
            r.parent = static_cast<uint16_t>(r.parent - split);
        }
    }
    stream << "PANEL_3D_BEGIN\n";
    write_panel_instruments(stream, panel);
    stream << "PANEL_3D_END\n";
}

bool write_panel_file(const std::string& path, const std::vector<pnl_inst>& records)
{
    x_ofstream stream;
    // If the file can't be opened, nothing is written and the caller gets false.
    if (!ouf_open(stream, path, header_text, panel_file_version, "")) return false;
    stream << "INSTRUMENTS\n\n";
    write_panel_instruments(stream, records);
    // The stream is closed before its state is tested, because output still held in the buffer may
    // fail only when it is flushed on closing.
    stream.close();
    if (stream.fail()) {
        log_stream << "WARNING: the panel file " << path << " could not be written; the old file is kept.\n";
        return false;
    }
    return true;
}
