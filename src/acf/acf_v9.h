// Old binary aircraft files (versions 900 to 1001).  The reader copies the
// file, block by block, into one staging record and repairs what the older
// versions stored differently; the conversion then fills the current
// aircraft record from it.  Old files are only read, never written.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "acf/prop_set.h"

struct acf_struct;
struct acf_attach;
struct acf_gear;
struct pnl_inst;
class text_reader;

// Sizes of the fixed block and of the records, in bytes.
enum {
    acf_v9_fixed_size = 157144,
    acf_v9_engine_size = 160,
    acf_v9_wing_size = 2228,
    acf_v9_part_size = 12004,
    acf_v9_gear_size = 108,
    acf_v9_attach_size = 72,
    acf_v9_door_size = 452,
    acf_v9_slider_size = 160,
    acf_v9_inst_file_size = 1424,  // the part of an old instrument stored in the file
    acf_v9_inst_slots = 800,
    acf_v9_old_inst_count = 291  // instruments of versions 900 and 901
};

// A block of bytes read from the file, with typed access at byte offsets.
// After reading, every 4-byte value is in this machine's order.
struct acf_v9_bytes {
    std::vector<uint8_t> b;

    acf_v9_bytes() = default;
    explicit acf_v9_bytes(size_t n) : b(n, 0) {}
    float f(size_t off) const { return get<float>(off); }
    int32_t i(size_t off) const { return get<int32_t>(off); }
    uint8_t u8(size_t off) const { return off < b.size() ? b[off] : 0; }
    void set_f(size_t off, float v) { put(off, v); }
    void set_i(size_t off, int32_t v) { put(off, v); }
    // The text at off, up to its first NUL or the end of its len bytes.
    std::string text(size_t off, size_t len) const;
    uint8_t* at(size_t off) { return b.data() + off; }
    const uint8_t* at(size_t off) const { return b.data() + off; }

private:
    template <typename T>
    T get(size_t off) const
    {
        T v{};
        if (off + sizeof(T) <= b.size()) std::memcpy(&v, b.data() + off, sizeof(T));
        return v;
    }
    template <typename T>
    void put(size_t off, T v)
    {
        if (off + sizeof(T) <= b.size()) std::memcpy(b.data() + off, &v, sizeof(T));
    }
};

// An old instrument: the 1424 bytes of the file, then the comment and the
// tooltip from the property lines.
struct acf_v9_inst {
    acf_v9_bytes raw{acf_v9_inst_file_size};
    std::string comment;
    std::string tooltip;
};

// Offsets of the old instrument record.
enum {
    v9i_image = 0,
    v9i_show_less = 150,
    v9i_show_equal = 300,
    v9i_show_greater = 450,
    v9i_dataref = 600,
    v9i_command = 750,
    v9i_show_less_value = 900,
    v9i_show_equal_value = 904,
    v9i_show_greater_value = 908,
    v9i_light_mode = 912,
    v9i_bus = 916,
    v9i_digits = 920,
    v9i_decimals = 924,
    v9i_scale = 928,  // before the split: the value scale (below 903); after it: the dataref's index
    v9i_offset = 932, // before the split: the value offset (below 903); after it: the show-less index
    v9i_click_radius = 936,
    v9i_show_equal_index = 940,
    v9i_show_greater_index = 944,
    v9i_step1 = 1000,
    v9i_step2 = 1004,
    v9i_lo_yellow = 1008,
    v9i_lo_red = 1012,
    v9i_hi_yellow = 1016,
    v9i_hi_red = 1020,
    v9i_type = 1024,
    v9i_size = 1028,
    v9i_x = 1032,
    v9i_y = 1036,
    v9i_side = 1040,
    v9i_flags = 1041,
    v9i_parent = 1042,
    v9i_bounds = 1044,
    v9i_mode = 1060,
    v9i_kf_count = 1064,
    v9i_kf_a = 1068,
    v9i_kf_b = 1108,
    v9i_kf_c = 1148,
    v9i_group = 1184,
    v9i_corners = 1204,
    v9i_draggable = 1236,
    v9i_offset_value = 1240,
    v9i_clip = 1244,
    v9i_rheostat = 1248,
    v9i_period_width = 1252,
    v9i_cursor = 1256,
    v9i_click_dx = 1260,
    v9i_click_dy = 1264,
    v9i_click_radius_dy = 1268,
    v9i_needle_x = 1272,
    v9i_needle_y = 1276
};

// The staging record: everything an old file holds, as stored.
struct acf_v9_struct {
    acf_v9_bytes fixed{acf_v9_fixed_size};
    std::vector<acf_v9_bytes> engines, wings, parts, gear, weapon_attachments, doors, speed_brakes,
        object_attachments, sliders;
    std::vector<acf_v9_inst> instruments;
    std::string spot_names[3];
    std::map<std::string, std::string> props;
    int version = 0;
    // Where the property lines at the end of the file stop at a line that is
    // not one (a byte offset in the file), so that the bytes from there on
    // are not read; -1 when the file was read to its end.
    long long unread_at = -1;
    // Where the last property line begins when the data ends inside it (no
    // line end closes it), so that its value may lack its end; else -1.
    long long cut_line_at = -1;
    // Why the read gave 0 (the file ends inside its fixed blocks, or its
    // instrument count is damaged); empty after a read that gave 1.
    std::string refused_why;
    // The values of the converted aircraft its fields could not keep (a
    // float that is no finite number): each field keeps a new aircraft's
    // value.
    std::vector<prop_value_fault> values_not_kept;
};

// The one staging record of the program.
extern acf_v9_struct acf_v9_staging;

// The byte offset in the fixed block of a field named in its layout (the
// first value of an array); -1 for a name the layout does not have.
int acf_v9_field_offset(const std::string& name);

// One row of the fixed block's layout: at offset, size bytes of one type
// ('f' float, 'i' int32, 'b' byte, 'c' text byte), holding the fields named
// in order, separated by blanks.  A field is "name" (one value) or
// "name[n]" (n values); "name:t" gives a field its own type inside a mixed
// row.  A name is the aircraft field it is copied into, or: "list.member"
// for one value per element of an aircraft list; "_v9_..." for a field only
// the old format has; "=..." for a field the conversion treats itself; "-"
// for bytes nothing uses.
struct acf_v9_layout_row {
    int offset;
    int size;
    char type;
    const char* fields;
};
extern const acf_v9_layout_row acf_v9_fixed_layout[];
extern const int acf_v9_fixed_layout_rows;

// One field of a layout row: its name (without count or type), number of
// values, type and offset in the fixed block.
struct acf_v9_layout_field {
    std::string name;
    int count;
    char type;
    int offset;
};
std::vector<acf_v9_layout_field> acf_v9_layout_fields(const acf_v9_layout_row& row);
// Bytes of one value of a layout type.
inline int acf_v9_type_size(char type) { return type == 'b' || type == 'c' ? 1 : 4; }

// One field of a record kind (wing, gear, engine, ...): at offset, count
// values of one type, copied into the named member of the list element.
struct acf_v9_record_field {
    int offset;
    char type;
    int count;
    const char* name;
};

// The reader: fills the staging record from the file, version given by the
// header; 1 when the file was read, 0 when it is too short for a block of
// its version or its instrument count cannot be right.
int acf_v9_read(acf_v9_struct& staging, text_reader& reader, int version);
// The value stored under the key made from format and index, "" when absent.
std::string acf_v9_prop_lookup(const std::map<std::string, std::string>& props, const char* format, int index);
// The digits of a text as one decimal number: other characters are skipped
// ("1e3" gives 13), the last sign counts.
float acf_v9_parse_number(const std::string& text);
// Electrical item bus sets and currents of versions below 1000.
void acf_v9_elec_defaults(acf_v9_struct& staging);

// Instruments.
void acf_v9_inst_init(acf_v9_inst& record);
void acf_v9_inst_fixup(acf_v9_struct& staging, int index);
void acf_v9_inst_import(const acf_v9_inst& old, pnl_inst& out);
// The instruments of both panels as the aircraft keeps them: every old slot
// converted, the free ones (type -1) left out, the 2-D panel being the
// instruments of the old slots below old_2d_count.  Each parent is mapped to
// its group's new slot; one the panel text cannot nest (it names a free
// slot, no group, a slot of the other panel or one that is not an enclosing
// group at that point) becomes 0, the top level.  So the aircraft file
// writes these records and reads them back unchanged.  Sets panel_2d_count
// to the 2-D instruments kept.
void acf_v9_panels_import(const std::vector<acf_v9_inst>& old, int old_2d_count, std::vector<pnl_inst>& out,
                          int32_t& panel_2d_count);

// The conversion and its parts.
int acf_import_legacy(acf_struct& acf, text_reader& reader, int version);
void acf_v9_import_systems(acf_struct& acf);
void acf_v9_import_wings(acf_struct& acf);
void acf_v9_import_lights(acf_struct& acf);
void acf_v9_attach_import(const acf_v9_bytes& old, acf_attach& out, const std::vector<acf_gear>& gear);
float acf_v9_convert_value(float power);
