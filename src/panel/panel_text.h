// The panel text: instrument records as keyword lines, groups nested with
// GROUP ... END_GROUP.  The aircraft file embeds the two panels in it, and
// the panel import and export commands read and write it as a file of its
// own ("I", "930 version", "INSTRUMENTS", an empty line, the records).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "panel/pnl_inst.h"

class text_reader;

constexpr int panel_file_version = 930;
// Groups nest at most this deep when read: no real panel comes near it.
constexpr int panel_max_group_depth = 64;

// The enumeration words, each list ended by a null entry; a word's number
// is its place.
extern const char* const light_mode_words[];
extern const char* const deflect_src_words[];
extern const char* const radio_type_words[];
extern const char* const rotary_type_words[];
extern const char* const map_orientation_words[];
extern const char* const cursor_words[];
extern const char* const map_layer_words[];  // bit n of map_layers for word n

// Writes the records as panel text, without header or terminator.  Free
// slots are left out; parent values are slots of this vector plus one.
void write_panel_instruments(std::ostream& stream, const std::vector<pnl_inst>& records);
// How many of records[from, to) the panel text holds: free slots and
// records of unknown types are left out.
int panel_records_written(const std::vector<pnl_inst>& records, size_t from, size_t to);

// For each word n whose bit n is set in mask: keyword, a space, the word.
void write_bit_names(std::ostream& stream, const char* keyword, const char* const* words, int mask);

// Empties records, then reads panel text from the reader's cursor up to a
// line that begins with the terminator keyword (consumed), or to the end of
// the data when terminator is null.  Records come out in file order, parent
// rebuilt from the nesting, dataref suffixes still in the names.  Damaged
// text never writes outside a record: a property with no record before it,
// key frames beyond ten, an END_GROUP with no open group and an unknown type
// name (with the property lines that follow it) are refused with a
// "WARNING: " log line.  False when the data ends before the terminator
// (text cut short; the records read up to there are kept).  With
// unread_line, the line number of the first line that was passed over
// unread (damaged text: a line that is no keyword, comment or empty line, a
// property with no record before it, an unknown type name, a number its
// field cannot keep as written (infinite, not a number, too large for the
// field, an exponent, a fraction or a word where a whole number stands), a
// key frame past the last one an instrument holds) is stored there, 0 when
// every line was read.
bool read_panel_instruments(text_reader& reader, const char* terminator, std::vector<pnl_inst>& records,
                            int* unread_line = nullptr);

// The value of one number of the panel text, [begin, end) its characters
// (blanks around them allowed): a decimal text (read_decimal_text) reckoned
// as the panel text always has, its digits summed, the decimal point
// counting the digits after it, then scaled by its exponent.  False for any
// other text ("nan", "inf", "0x10", "1,5", nothing) and for a number beyond
// a float.  The value is given in double precision (a field of an int
// truncates it); a float field takes it as a float.  A number typed into
// the panel editor is read by the same rule, so that the same characters
// give the same value typed as read.
bool panel_text_number(const char* begin, const char* end, double* value);
// A whole number of the panel text (a sign and digits) within an int; false
// for any other text ("1e3", "2.5", "nan", nothing) and beyond an int.
bool panel_text_integer(const char* begin, const char* end, int32_t* value);

// Skips blanks, copies the rest of the line (at most n - 1 characters, blanks
// inside kept) into buffer, fills the remainder with zero bytes and moves on
// to the next text.
void read_token_buf(text_reader& reader, char* buffer, int n);
// The place of the next blank-delimited word in a null-ended list; 0, with
// a message in the log, when the list does not hold it.
int read_enum_word(const char* const* words, text_reader& reader);
// 1 shifted left by that place; 0 when the list does not hold the word.
int read_enum_bit(const char* const* words, text_reader& reader);

// Reads a panel file written by write_panel_file and splits the dataref
// indices.  False, with records as they were, when the file cannot be read
// or is not a version-930 "INSTRUMENTS" file.  unread_line as for
// read_panel_instruments.
bool read_panel_file(const std::string& path, std::vector<pnl_inst>& records, int* unread_line = nullptr);

// The aircraft file's two panel sections, called with the reader just
// behind the line "PANEL_2D_BEGIN" or "PANEL_3D_BEGIN".  The 2-D section
// replaces every record and sets panel_2d_count; the 3-D section appends its
// records with their parents raised to slots of panel_insts.  The aircraft
// reader splits the dataref indices once the whole file is read.  False
// when the data ends before the section's end word; unread_line as for
// read_panel_instruments.
bool read_panel_2d_section(text_reader& reader, std::vector<pnl_inst>& panel_insts, int32_t& panel_2d_count,
                           int* unread_line = nullptr);
bool read_panel_3d_section(text_reader& reader, std::vector<pnl_inst>& panel_insts, int* unread_line = nullptr);

// Writes the panel file: header of version 930 with an empty notice,
// "INSTRUMENTS", an empty line, the records.  False when the file could
// not be written.
bool write_panel_file(const std::string& path, const std::vector<pnl_inst>& records);

// Writes the two panel sections of the aircraft file: the first
// panel_2d_count records between PANEL_2D_BEGIN and PANEL_2D_END, the rest
// between PANEL_3D_BEGIN and PANEL_3D_END, dataref indices joined to their
// names.  The records themselves are not changed.
void write_panel_sections(std::ostream& stream, const std::vector<pnl_inst>& panel_insts, int panel_2d_count);
