// The panel text: instrument records as keyword lines, groups nested with
// GROUP ... END_GROUP.  The aircraft file embeds the two panels in it, and
// the panel import and export commands read and write it as a file of its
// own ("I", "930 version", "INSTRUMENTS", an empty line, the records).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "panel/pnl_inst.h"

class text_reader;

constexpr int panel_file_version = 930;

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

// For each word n whose bit n is set in mask: keyword, a space, the word.
void write_bit_names(std::ostream& stream, const char* keyword, const char* const* words, int mask);

// Writes the panel file: header of version 930 with an empty notice,
// "INSTRUMENTS", an empty line, the records.  False when the file could
// not be written.
bool write_panel_file(const std::string& path, const std::vector<pnl_inst>& records);

// Writes the two panel sections of the aircraft file: the first
// panel_2d_count records between PANEL_2D_BEGIN and PANEL_2D_END, the rest
// between PANEL_3D_BEGIN and PANEL_3D_END, dataref indices joined to their
// names.  The records themselves are not changed.
void write_panel_sections(std::ostream& stream, const std::vector<pnl_inst>& panel_insts, int panel_2d_count);
