// Reading the panel text.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>

#include "base/file_ops.h"
#include "base/graphemes.h"
#include "base/log.h"
#include "base/number_text.h"
#include "base/xmap.h"
#include "base/panel_strings.h"
#include "panel/panel_text.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A number of the text truncated toward zero, kept within int.
int32_t truncated(double v)
{
    if (!(v > double(INT_MIN))) return v != v ? 0 : INT_MIN;
    if (!(v < double(INT_MAX))) return INT_MAX;
    return static_cast<int32_t>(v);
}

enum prop_kind {
    prop_pos,
    prop_text,          // rest of the line into a 150-byte name
    prop_dataref,       // the same, and the index field becomes -1
    prop_show,          // a value, then a name; the index field becomes -1
    prop_float,
    prop_int,
    prop_truncated,     // a number truncated toward zero
    prop_copilot,
    prop_flag,
    prop_clip,
    prop_enum,
    prop_enum_bit,
    prop_corners,
    prop_key_frame,
    prop_string,        // rest of the line, escapes undone
};

struct prop {
    const char* keyword;
    bool line_end_ok;  // the keyword may end the line
    prop_kind kind;
    char (pnl_inst::*name)[inst_name_len];
    float pnl_inst::*real;
    int32_t pnl_inst::*integer;  // also the index field of prop_show and prop_dataref
    const char* const* words;
    std::string pnl_inst::*text;
    uint8_t bit;
};

prop p_name(const char* k, prop_kind kind, char (pnl_inst::*name)[inst_name_len])
{
    return {k, false, kind, name, nullptr, nullptr, nullptr, nullptr, 0};
}
prop p_show(const char* k, float pnl_inst::*value, char (pnl_inst::*name)[inst_name_len], int32_t pnl_inst::*index)
{
    return {k, false, prop_show, name, value, index, nullptr, nullptr, 0};
}
prop p_float(const char* k, float pnl_inst::*f) { return {k, false, prop_float, nullptr, f, nullptr, nullptr, nullptr, 0}; }
prop p_int(const char* k, prop_kind kind, int32_t pnl_inst::*i)
{
    return {k, false, kind, nullptr, nullptr, i, nullptr, nullptr, 0};
}
prop p_flag(const char* k, prop_kind kind, uint8_t bit) { return {k, true, kind, nullptr, nullptr, nullptr, nullptr, nullptr, bit}; }
prop p_enum(const char* k, prop_kind kind, const char* const* words, int32_t pnl_inst::*i)
{
    return {k, false, kind, nullptr, nullptr, i, words, nullptr, 0};
}
prop p_other(const char* k, prop_kind kind, std::string pnl_inst::*s = nullptr)
{
    return {k, false, kind, nullptr, nullptr, nullptr, nullptr, s, 0};
}

// The property keywords in the order they are tried.
const prop props[] = {
    p_other("POS", prop_pos),
    p_name("IMAGE", prop_text, &pnl_inst::image),
    p_name("COMMAND", prop_text, &pnl_inst::command),
    {"DATAREF", false, prop_dataref, &pnl_inst::dataref, nullptr, &pnl_inst::dataref_index, nullptr, nullptr, 0},
    p_show("SHOW_LESS", &pnl_inst::show_less_value, &pnl_inst::show_less_dataref, &pnl_inst::show_less_index),
    p_show("SHOW_EQUAL", &pnl_inst::show_equal_value, &pnl_inst::show_equal_dataref, &pnl_inst::show_equal_index),
    p_show("SHOW_GREATER", &pnl_inst::show_greater_value, &pnl_inst::show_greater_dataref,
           &pnl_inst::show_greater_index),
    p_float("SIZE", &pnl_inst::size),
    p_flag("COPILOT", prop_copilot, inst_side_copilot),
    p_flag("LOCKED", prop_flag, inst_flag_locked),
    p_flag("HIDE", prop_flag, inst_flag_hide),
    p_flag("CHAINED", prop_flag, inst_flag_chained),
    p_flag("GROUP_OPEN", prop_flag, inst_flag_group_open),
    p_flag("KF_WRAP_BOTTOM", prop_flag, inst_flag_kf_wrap_bottom),
    p_flag("KF_WRAP_TOP", prop_flag, inst_flag_kf_wrap_top),
    p_flag("CLIP", prop_clip, 0),
    p_enum("LIGHT_MODE", prop_enum, light_mode_words, &pnl_inst::light_mode),
    p_int("LIGHT_RHEOSTAT", prop_int, &pnl_inst::light_rheostat),
    p_int("BUS_SRC", prop_int, &pnl_inst::bus_src),
    p_other("CORNERS", prop_corners),
    p_other("KEY_FRAME", prop_key_frame),
    p_other("TOOLTIP", prop_string, &pnl_inst::tooltip),
    p_other("COMMENT", prop_string, &pnl_inst::comment),
    p_int("IS_DRAGGABLE", prop_int, &pnl_inst::is_draggable),
    p_float("CLICK_RADIUS", &pnl_inst::click_radius),
    p_float("OFFSET", &pnl_inst::offset),
    p_enum("DEFLECT_SRC", prop_enum, deflect_src_words, &pnl_inst::deflect_src),
    p_enum("MAP_ORIENTATION", prop_enum, map_orientation_words, &pnl_inst::map_orientation),
    p_enum("MAP_LAYER", prop_enum_bit, map_layer_words, &pnl_inst::map_layers),
    p_float("DEFLECT_PIX", &pnl_inst::deflect_pix),
    p_float("NEEDLE_OFFSET_X", &pnl_inst::needle_offset_x),
    p_float("NEEDLE_OFFSET_Y", &pnl_inst::needle_offset_y),
    p_float("CLICK_RADIUS_DY", &pnl_inst::click_radius_dy),
    p_enum("CURSOR", prop_enum, cursor_words, &pnl_inst::cursor),
    p_int("CLICK_DX", prop_int, &pnl_inst::click_dx),
    p_int("CLICK_DY", prop_int, &pnl_inst::click_dy),
    p_int("DIGITS", prop_int, &pnl_inst::digits),
    p_enum("ROTARY_TYPE", prop_enum, rotary_type_words, &pnl_inst::rotary_type),
    p_float("STEP1", &pnl_inst::step1),
    p_float("STEP2", &pnl_inst::step2),
    p_int("WRAP", prop_int, &pnl_inst::wrap),
    p_enum("RADIO_TYPE", prop_enum, radio_type_words, &pnl_inst::radio_type),
    p_int("HAS_DETENTS", prop_int, &pnl_inst::has_detents),
    p_int("DECIMALS", prop_int, &pnl_inst::decimals),
    p_float("LO_RED", &pnl_inst::lo_red),
    p_float("HI_RED", &pnl_inst::hi_red),
    p_float("LO_YELLOW", &pnl_inst::lo_yellow),
    p_float("HI_YELLOW", &pnl_inst::hi_yellow),
    p_int("IS_VERTICAL", prop_truncated, &pnl_inst::is_vertical),
    p_int("OFFSET_X", prop_truncated, &pnl_inst::digits),
    p_float("OFFSET_Y", &pnl_inst::offset),
    p_int("PERIOD_WIDTH", prop_int, &pnl_inst::period_width),
    p_int("LED_ROWS", prop_int, &pnl_inst::led_rows),
};

// The characters of the next number of a property line: the word up to
// a blank or the line's end.
struct number_word {
    const char* begin;
    const char* end;
};

number_word next_word(text_reader& reader)
{
    reader.text_reader_skip_blanks();
    number_word w{reader.cursor, reader.cursor};
    while (w.end < reader.end && !is_blank(*w.end) && *w.end != '\n' && *w.end != '\r' && *w.end != '\0') ++w.end;
    reader.cursor = w.end;
    return w;
}

// A number its field cannot keep as written: told in the log, and the
// line counts as passed over (the caller tells a damaged line).
void refuse_number(text_reader& reader, const number_word& w, const char* field_holds, bool& refused)
{
    const std::string text = quoted_start(std::string(w.begin, w.end), 40);
    reader.text_reader_warning("WARNING: \"" + text + "\" in the panel text is no number its field keeps (" +
                               field_holds + "); the line is passed over.\n");
    refused = true;
}

// The value of a number of a property line (panel_text_number).  False,
// with the warning given, for any other word ("nan", "0x10") and for a
// number beyond a float; a number left out (the line ends first) is refused
// too, unless it may be left out (the last key frame's curve), when it reads
// as 0.
bool plain_value(text_reader& reader, double& value, const char* field_holds, bool& refused, bool optional = false)
{
    const number_word w = next_word(reader);
    value = 0.0;
    if (w.begin == w.end && optional) return true;
    if (panel_text_number(w.begin, w.end, &value)) return true;
    refuse_number(reader, w, field_holds, refused);
    return false;
}

// A number of a property line.  One the field cannot keep (no decimal
// text, or too large for a float) is refused with a warning and reads as
// 0, which its save writes, so that a second read of a saved panel gives
// what the first gave.
float number(text_reader& reader, bool& refused, bool optional = false)
{
    double v = 0.0;
    plain_value(reader, v, "a decimal number within a float's range", refused, optional);
    return static_cast<float>(v);
}

// An integer of a property line: a whole number (a sign and digits) within
// an int.  Any other word ("nan", "1e3", "2.5", nothing) or a number beyond
// an int is refused with a warning and leaves the field as it was.
bool integer(text_reader& reader, int32_t& field, bool& refused)
{
    const number_word w = next_word(reader);
    if (panel_text_integer(w.begin, w.end, &field)) return true;
    refuse_number(reader, w, "a sign and digits, within an int's range", refused);
    return false;
}

// Applies a matched property to the record; the cursor is behind the
// keyword.  Consumes the rest of the line.  Gives false when the record
// could not keep what the line holds (a number refused, a key frame past
// the last one an instrument holds).
bool apply(const prop& p, text_reader& reader, pnl_inst& r)
{
    bool refused = false;
    switch (p.kind) {
    case prop_pos:
        r.pos_x = number(reader, refused);
        r.pos_y = number(reader, refused);
        break;
    case prop_text:
        read_token_buf(reader, r.*p.name, inst_name_len);
        return !refused;
    case prop_dataref:
        read_token_buf(reader, r.*p.name, inst_name_len);
        r.*p.integer = -1;
        return !refused;
    case prop_show:
        r.*p.real = number(reader, refused);
        read_token_buf(reader, r.*p.name, inst_name_len);
        r.*p.integer = -1;
        return !refused;
    case prop_float:
        r.*p.real = number(reader, refused);
        break;
    case prop_int:
        integer(reader, r.*p.integer, refused);
        break;
    case prop_truncated: {
        // Read as a number and truncated toward zero; one beyond an int is
        // refused and leaves the field as it was.
        const char* back = reader.cursor;
        double v = 0.0;
        const char* holds = "a decimal number within an int's range";
        if (plain_value(reader, v, holds, refused)) {
            if (v > -2147483649.0 && v < 2147483648.0) {
                r.*p.integer = truncated(v);
            } else {
                reader.cursor = back;
                refuse_number(reader, next_word(reader), holds, refused);
            }
        }
        break;
    }
    case prop_copilot:
        r.side_flags |= p.bit;
        break;
    case prop_flag:
        r.flags |= p.bit;
        break;
    case prop_clip:
        r.clip = 1;
        break;
    case prop_enum:
        r.*p.integer = read_enum_word(p.words, reader);
        break;
    case prop_enum_bit:
        r.*p.integer |= read_enum_bit(p.words, reader);
        break;
    case prop_corners: {
        // The text lists the top-right corner before the bottom-right one.
        static const int place[8] = {0, 1, 2, 3, 6, 7, 4, 5};
        for (int k : place) r.corner_offsets[k] = number(reader, refused);
        break;
    }
    case prop_key_frame: {
        const int j = r.key_frame_count;
        if (j < 0 || j >= inst_max_key_frames) {
            reader.text_reader_warning("WARNING: more than " + std::to_string(inst_max_key_frames) +
                                       " key frames for one instrument in the panel text; the line is ignored.\n");
            refused = true;
            break;
        }
        r.key_frame_input[j] = number(reader, refused);
        r.key_frame_output[j] = number(reader, refused);
        r.key_frame_curve[j] = number(reader, refused, true);  // the last key frame has none
        r.key_frame_count = j + 1;
        break;
    }
    case prop_string:
        reader.text_reader_rest_of_line(&(r.*p.text));
        unescape_newlines(r.*p.text);
        return !refused;
    }
    reader.text_reader_rest_of_line(nullptr);
    return !refused;
}

// A line that is not recognised but stands where an instrument line would:
// a first word with a lower-case letter (every keyword is upper case).
bool looks_like_instrument_line(const text_reader& reader)
{
    const char* c = reader.cursor;
    if (c >= reader.end || *c == '#') return false;
    bool lower = false;
    while (c < reader.end && !is_blank(*c) && *c != '\n' && *c != '\r' && *c != 0) {
        if (std::islower(static_cast<unsigned char>(*c))) lower = true;
        ++c;
    }
    return lower;
}

// The parent value of a record in a group at this slot.
uint16_t parent_of(int group_slot, text_reader& reader)
{
    const int parent = group_slot + 1;
    if (parent > UINT16_MAX) {
        reader.text_reader_warning("WARNING: the group of a panel instrument lies beyond slot " +
                                   std::to_string(UINT16_MAX - 1) + "; the instrument is read at the top level.\n");
        return 0;
    }
    return static_cast<uint16_t>(parent);
}

}  // namespace

bool panel_text_number(const char* begin, const char* end, double* value)
{
    const decimal_text d = read_decimal_text(begin, end);
    if (d.kind != decimal_number) return false;
    while (begin < d.mantissa_end && is_blank(*begin)) ++begin;
    double v = read_float_chars(begin, d.mantissa_end);
    if (d.exponent != 0 && v != 0.0) v *= std::pow(10.0, d.exponent);
    if (!std::isfinite(v) || !std::isfinite(static_cast<float>(v))) return false;
    *value = v;
    return true;
}

bool panel_text_integer(const char* begin, const char* end, int32_t* value)
{
    const decimal_text d = read_decimal_text(begin, end);
    if (d.kind != decimal_number || !d.whole || d.overflow || d.whole_value < INT32_MIN || d.whole_value > INT32_MAX)
        return false;
    *value = static_cast<int32_t>(d.whole_value);
    return true;
}

void read_token_buf(text_reader& reader, char* buffer, int n)
{
    std::string line;
    reader.text_reader_rest_of_line(&line);
    if (n <= 0) return;
    // A name longer than the buffer keeps its whole characters only.
    const size_t keep = grapheme_boundary_at_or_before(line, static_cast<size_t>(n - 1));
    std::memcpy(buffer, line.data(), keep);
    std::memset(buffer + keep, 0, static_cast<size_t>(n) - keep);
}

int read_enum_word(const char* const* words, text_reader& reader)
{
    std::string word;
    reader.text_reader_token(&word);
    for (int n = 0; words[n]; ++n)
        if (word == words[n]) return n;
    reader.text_reader_warning("There is an error in the panel text file - an invalid enmeration string.\n");
    return 0;
}

int read_enum_bit(const char* const* words, text_reader& reader)
{
    std::string word;
    reader.text_reader_token(&word);
    for (int n = 0; words[n] && n < 31; ++n)
        if (word == words[n]) return 1 << n;
    reader.text_reader_warning("There is an error in the panel text file - an invalid enmeration string.\n");
    return 0;
}

int inst_type_from_name(text_reader& reader)
{
    // Names are unique and hold no blanks, so the one name that can match
    // is the word at the cursor, and it must be followed by a blank.
    reader.text_reader_skip_blanks();
    const char* back = reader.cursor;
    std::string word;
    reader.text_reader_token(&word);
    const int type = inst_type_from_word(word);
    if (type >= 0 && reader.cursor < reader.end && is_blank(*reader.cursor)) return type;
    reader.cursor = back;
    return -1;
}

// Whether the line at the cursor is a property keyword with nothing after
// it: an empty text as written, or a number left out; nothing of the record
// is lost by passing over it.  The cursor stays.
bool keyword_alone(text_reader& reader)
{
    const char* back = reader.cursor;
    for (const prop& p : props) {
        const bool alone = reader.text_reader_match_word(p.keyword, true, 0) && reader.text_reader_at_eol();
        reader.cursor = back;
        if (alone) return true;
    }
    return false;
}

bool read_panel_instruments(text_reader& reader, const char* terminator, std::vector<pnl_inst>& records,
                            int* unread_line)
{
    records.clear();
    if (unread_line) *unread_line = 0;
    // The first line passed over unread, for a caller that tells damage.
    const auto unread = [&] {
        if (unread_line && *unread_line == 0) *unread_line = reader.text_reader_line_number();
    };
    std::vector<int> groups = {-1};
    // Groups below panel_max_group_depth are left out: their members join
    // the deepest group kept, so what is written again stays in proportion
    // to what was read.  The count of such groups open at the cursor:
    int flattened = 0;
    bool refused = false;  // the property lines belong to a refused instrument or group
    while (reader.cursor && reader.cursor < reader.end) {
        reader.text_reader_skip_blanks();
        if (reader.cursor >= reader.end) break;
        if (terminator && reader.text_reader_match_word(terminator, true, 0)) {
            reader.text_reader_rest_of_line(nullptr);
            return true;
        }
        if (reader.text_reader_match_word("END_GROUP", true, 0)) {
            if (flattened > 0) {
                --flattened;
            } else if (groups.size() > 1) {
                groups.pop_back();
            } else {
                reader.text_reader_warning("WARNING: END_GROUP without an open group in the panel text; ignored.\n");
            }
            refused = false;
            reader.text_reader_rest_of_line(nullptr);
            continue;
        }
        if (reader.text_reader_match_word("GROUP", false, 0)) {
            if (static_cast<int>(groups.size()) - 1 >= panel_max_group_depth) {
                reader.text_reader_warning("WARNING: panel groups nested deeper than " +
                                           std::to_string(panel_max_group_depth) +
                                           " levels; the deeper group is left out and its members join the "
                                           "group above it.\n");
                ++flattened;
                refused = true;
                reader.text_reader_rest_of_line(nullptr);
                continue;
            }
            records.emplace_back();
            pnl_inst& r = records.back();
            pnl_inst_init(r);
            r.parent = parent_of(groups.back(), reader);
            read_token_buf(reader, r.name, inst_short_name_len);
            r.type = inst_type_group;
            groups.push_back(static_cast<int>(records.size()) - 1);
            refused = false;
            continue;
        }
        const int type = inst_type_from_name(reader);
        if (type >= 0) {
            records.emplace_back();
            pnl_inst& r = records.back();
            pnl_inst_init(r);
            r.parent = parent_of(groups.back(), reader);
            read_token_buf(reader, r.name, inst_short_name_len);
            r.type = type;
            refused = false;
            continue;
        }
        const prop* match = nullptr;
        for (const prop& p : props) {
            if (reader.text_reader_match_word(p.keyword, p.line_end_ok, 0)) {
                match = &p;
                break;
            }
        }
        if (match) {
            if (refused) {
                reader.text_reader_rest_of_line(nullptr);
            } else if (records.empty()) {
                unread();
                reader.text_reader_warning("WARNING: a panel property line before the first instrument; ignored.\n");
                reader.text_reader_rest_of_line(nullptr);
            } else {
                const char* line_start = reader.cursor;
                if (!apply(*match, reader, records.back()) && unread_line && *unread_line == 0) {
                    const char* back = reader.cursor;
                    reader.cursor = line_start;
                    unread();
                    reader.cursor = back;
                }
            }
            continue;
        }
        // Empty lines and the "#Insts" comments are all the writer puts
        // between what is read; any other line is damaged text.
        if (!reader.text_reader_at_eol() && *reader.cursor != '#' && !keyword_alone(reader)) unread();
        if (looks_like_instrument_line(reader)) {
            reader.text_reader_warning(
                "WARNING: unknown instrument type in the panel text; the instrument is skipped.\n");
            refused = true;
        }
        reader.text_reader_rest_of_line(nullptr);
    }
    return terminator == nullptr;
}

bool read_panel_file(const std::string& path, std::vector<pnl_inst>& records, int* unread_line)
{
    if (unread_line) *unread_line = 0;
    text_reader reader(path);
    if (!reader.is_open()) return false;
    if (reader.check_file(header_text, {panel_file_version, 0}, "INSTRUMENTS") == 0) return false;
    std::vector<pnl_inst> read;
    read_panel_instruments(reader, nullptr, read, unread_line);
    for (pnl_inst& r : read) inst_split_indices(r);
    records.swap(read);
    return true;
}

bool read_panel_2d_section(text_reader& reader, std::vector<pnl_inst>& panel_insts, int32_t& panel_2d_count,
                           int* unread_line)
{
    const bool whole = read_panel_instruments(reader, "PANEL_2D_END", panel_insts, unread_line);
    panel_2d_count = static_cast<int32_t>(panel_insts.size());
    return whole;
}

bool read_panel_3d_section(text_reader& reader, std::vector<pnl_inst>& panel_insts, int* unread_line)
{
    std::vector<pnl_inst> panel;
    const bool whole = read_panel_instruments(reader, "PANEL_3D_END", panel, unread_line);
    // The text counts parents within its panel; in panel_insts the 3-D
    // panel follows the records already read.
    const size_t base = panel_insts.size();
    for (size_t i = 0; i < panel.size(); ++i) {
        pnl_inst& r = panel[i];
        if (r.parent == 0) continue;
        const size_t raised = r.parent + base;
        if (raised > UINT16_MAX) {
            log_stream << "WARNING: 3-D panel instrument " << i << " has its group beyond slot " << UINT16_MAX - 1
                       << "; it is read at the top level.\n";
            r.parent = 0;
        } else {
            r.parent = static_cast<uint16_t>(raised);
        }
    }
    panel_insts.insert(panel_insts.end(), panel.begin(), panel.end());
    return whole;
}
