#include "ogl/OGL_font.h"

#include <GL/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fribidi.h>
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/alert.h"
#include "base/app_state.h"
#include "base/hl_string.h"
#include "base/file_ops.h"
#include "base/gui_resource.h"
#include "base/localisation.h"
#include "base/log.h"
#include "base/memory.h"
#include "base/sys_services.h"
#include "ogl/ui_palette.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_state.h"
#include "ogl/tman.h"
#include "platform/plat.h"

OGL_fonts_t OGL_fonts;
const char* const font_files[2] = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSansMono.ttf"};
// After the embedded face: Chinese and Japanese (with Korean's syllables'
// neighbours, the CJK symbols and the full-width forms), then emoji and
// symbols, each from a Debian font package the build copies into fonts/.
const char* const font_fallbacks[] = {"RESOURCE:TT_NewRodin-B.TTF", "fonts/DroidSansFallbackFull.ttf",
                                      "fonts/Symbola_hint.ttf", ""};
stat_var font_tex_mem("font/tex_mem", 0, 0.0f);
OGL_drawn_lines_t OGL_drawn_lines;

// The shaper only points at the FreeType face and holds no reference to it,
// so it may be let go after the face.
OGL_font_face::~OGL_font_face()
{
    if (shaper) hb_font_destroy(shaper);
}

namespace {
const char* const unit_name = "OGL_font";
constexpr int language_russian = 3;
// FT_LOAD_RENDER with the light hinting target.
constexpr FT_Int32 glyph_load_flags = 65540;
// An alpha-only texture at full resolution that never prefers a compressed file.
constexpr int page_load_flags = 3 | 512 | 2097152;

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

float horizontal_scale() { return current_language == language_russian ? 0.9f : 1.0f; }

void font_alert(const char* l1, const char* path, const char* l3)
{
    alert_box(0, l1, path, l3, "", 2, unit_name, __LINE__);
}

// The cell width of a cell mode: 6, 8 or 10 points; 0 for the proportional font.
int cell_width(int cell_mode) { return cell_mode >= 1 && cell_mode <= 3 ? 4 + 2 * cell_mode : 0; }
}  // namespace

// ------------------------------------------------------------------ small helpers

uint32_t utf8_decode(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    unsigned char b = u[0];
    if (b < 0x80) return b;
    int extra;
    uint32_t c;
    if ((b & 0xE0) == 0xC0) extra = 1, c = b & 0x1F;
    else if ((b & 0xF0) == 0xE0) extra = 2, c = b & 0x0F;
    else if ((b & 0xF8) == 0xF0) extra = 3, c = b & 0x07;
    else return 0;
    for (int i = 1; i <= extra; ++i) {
        // A sequence cut short (by the end of the text, whose terminator is
        // not a continuation byte) is never read past.
        if (!is_continuation(u[i])) return 0;
        c = (c << 6) | (u[i] & 0x3F);
    }
    return c;
}

const char* utf8_next(const char* p, const char* end)
{
    if (p >= end) return end;
    // p is at the start of a character: step over its lead byte and its
    // continuation bytes.
    const char* q = p + 1;
    while (q < end && is_continuation(static_cast<unsigned char>(*q))) ++q;
    return q;
}

const char* utf8_prev(const char* p, const char* begin)
{
    while (p > begin && is_continuation(static_cast<unsigned char>(*p))) --p;
    if (p > begin) --p;
    while (p > begin && is_continuation(static_cast<unsigned char>(*p))) --p;
    return p;
}

int next_pow2(int n)
{
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

int pow10_int(int n)
{
    int v = 1;
    for (int i = 0; i < n; ++i) v *= 10;
    return v;
}

// ------------------------------------------------------------------ slots and faces

void OGL_font_gamma(unsigned char* bitmap, int width, int rows)
{
    static unsigned char table[256];
    static bool made = false;
    if (!made) {
        for (int i = 0; i < 256; ++i)
            table[i] = static_cast<unsigned char>(255.0 * std::pow(i / 255.0, 0.8));
        made = true;
    }
    const size_t n = static_cast<size_t>(width) * rows;
    for (size_t i = 0; i < n; ++i) bitmap[i] = table[bitmap[i]];
}

// The bytes of a font file.  A file on disk is mapped, not read, so that
// only the pages FreeType reads (a face's tables and the glyphs drawn) take
// memory; an embedded face is the program's own bytes.
struct OGL_font_file {
    const char* data = nullptr;
    size_t size = 0;
    plat::mapped_file mapping;
    OGL_font_file() = default;
    OGL_font_file(const OGL_font_file&) = delete;
    OGL_font_file& operator=(const OGL_font_file&) = delete;
    ~OGL_font_file() { plat::unmap_file(&mapping); }
};

namespace {
// The font file of a path, opened once while any face uses it: both slots
// make their fallback faces from the same bytes.  Null when it cannot be
// opened.
std::shared_ptr<const OGL_font_file> open_font_file(const char* path)
{
    static std::unordered_map<std::string, std::weak_ptr<const OGL_font_file>> open_files;
    std::string name = path;
    const bool embedded = is_resource_path(name);
    // A file by where it is now: another root folder, or another current
    // folder under a relative root, has files of its own.
    if (!embedded) {
        name = path_to_system(path);
        if (!is_absolute_path(name)) name = plat::current_dir() + name;
    }
    std::weak_ptr<const OGL_font_file>& open = open_files[(embedded ? "RESOURCE:" : "") + name];
    if (std::shared_ptr<const OGL_font_file> shared = open.lock()) return shared;
    auto file = std::make_shared<OGL_font_file>();
    if (embedded) {
        file->data = reinterpret_cast<const char*>(find_gui_resource(name, file->size));
    } else if (plat::map_file(name, &file->mapping, true)) {
        file->data = file->mapping.data;
        file->size = file->mapping.size;
    }
    if (!file->data) return nullptr;
    open = file;
    return file;
}
}  // namespace

void OGL_font_load_face(OGL_font_face* face, const char* path, float size)
{
    face->file = open_font_file(path);
    if (!face->file) {
        font_alert("Error: unable to make font from file", path, "(We could not open the file and read its contents.)");
        return;
    }
    FT_Face ft = nullptr;
    if (FT_New_Memory_Face(OGL_fonts.library, reinterpret_cast<const FT_Byte*>(face->file->data),
                           static_cast<FT_Long>(face->file->size), 0, &ft) != 0) {
        font_alert("Error: unable to make font from file", path, "(Free-type could not process the .ttf file.)");
        return;
    }
    face->face = ft;
    if (FT_Set_Char_Size(ft, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72) != 0) {
        font_alert("Error: unable to set char size for font", path, "");
        return;
    }
    FT_Matrix m;
    m.xx = static_cast<FT_Fixed>(horizontal_scale() * 65536);
    m.xy = 0;
    m.yx = 0;
    m.yy = 0x10000;
    FT_Set_Transform(ft, &m, nullptr);
    const float per_unit = size / static_cast<float>(ft->units_per_EM ? ft->units_per_EM : 1);
    face->line_height = ft->height * per_unit;
    face->descent = -ft->descender * per_unit;
    face->ascent = ft->ascender * per_unit;
}

void OGL_font_add_face(OGL_font_slot* slot, const char* path, float size)
{
    slot->faces.emplace_back(new OGL_font_face);
    OGL_font_load_face(slot->faces.back().get(), path, size);
}

void OGL_font_init(OGL_font_slot* slot, const char* path, float size)
{
    if (!OGL_fonts.library && FT_Init_FreeType(&OGL_fonts.library) != 0) {
        OGL_fonts.library = nullptr;
        alert_box(0, "Unable to initialize freetype.", "", "", "", 3, unit_name, __LINE__);
        return;
    }
    font_tex_mem.value -= static_cast<float>(slot->page_height);
    slot->page_height = 0;
    slot->dirty = 0;
    slot->cache.clear();
    std::free(slot->page);
    slot->page = nullptr;
    for (auto& f : slot->faces) {
        if (f->face) FT_Done_Face(f->face);
        f->face = nullptr;
        f->file.reset();
    }
    slot->faces.clear();
    slot->row_y = slot->row_height = slot->x = 0;
    OGL_font_add_face(slot, path, size);
}

namespace {
// A further face whose file is missing is left out, with a line in the log:
// its characters are drawn by the faces after it, or as stand-ins, and the
// program goes on (the main faces, without which nothing can be read, stay
// fatal).
void add_fallback_face(OGL_font_slot* slot, const char* path, float size)
{
    std::string name = path;
    if (!is_resource_path(name) && !plat::file_exists(path_to_system(path))) {
        log_printf(log_warning, "FONT", "The font file %s is missing: characters only it has are drawn as boxes.",
                   path);
        return;
    }
    OGL_font_add_face(slot, path, size);
}

void forget_layouts();
}  // namespace

void OGL_font_reload(int n)
{
    forget_layouts();
    for (int s = 0; s < 2; ++s) {
        if (n != 2 && n != s) continue;
        OGL_font_slot* slot = OGL_fonts.slots[s];
        if (!slot) continue;
        OGL_font_init(slot, font_files[s], OGL_font_size);
        for (int f = 0; font_fallbacks[f][0]; ++f) add_fallback_face(slot, font_fallbacks[f], OGL_font_size);
    }
}

void OGL_font_free_all()
{
    forget_layouts();
    for (OGL_font_slot*& slot : OGL_fonts.slots) {
        if (!slot) continue;
        if (tman_get(slot->tex_ref)) tman_unload(slot->tex_ref);
        for (auto& f : slot->faces)
            if (f->face) FT_Done_Face(f->face);
        font_tex_mem.value -= static_cast<float>(slot->page_height);
        std::free(slot->page);
        delete slot;
        slot = nullptr;
    }
    if (OGL_fonts.library) FT_Done_FreeType(OGL_fonts.library);
    OGL_fonts.library = nullptr;
}

void OGL_font_get(int n)
{
    if (n < 0 || n > 1 || OGL_fonts.slots[n]) return;
    auto* slot = new OGL_font_slot;
    slot->tex_ref = tman_slot_fonts + n;
    OGL_fonts.slots[n] = slot;
    OGL_font_reload(n);
}

// ------------------------------------------------------------------ glyphs

namespace {
// Copies a coverage bitmap (rows top first, `pitch` bytes apart) onto the
// slot's page, on the current shelf or a new one, growing the page when
// it is full; sets the glyph's rectangle.
void place_on_page(OGL_font_slot* slot, const unsigned char* rows, int pitch, int w, int h, OGL_glyph& glyph)
{
    if (slot->x + w > OGL_font_page_width) {
        slot->row_y += slot->row_height;
        slot->x = 0;
        slot->row_height = 0;
    }
    if (h > slot->row_height) slot->row_height = h;
    if (slot->page_height < slot->row_y + slot->row_height) {
        const int old_height = slot->page_height;
        const int new_height = next_pow2(old_height + slot->row_height);
        auto* page = static_cast<unsigned char*>(malloc_with_reserve(static_cast<size_t>(OGL_font_page_width) * new_height));
        const size_t old_bytes = static_cast<size_t>(OGL_font_page_width) * old_height;
        if (slot->page) std::memcpy(page, slot->page, old_bytes);
        std::memset(page + old_bytes, 0, static_cast<size_t>(OGL_font_page_width) * new_height - old_bytes);
        std::free(slot->page);
        slot->page = page;
        slot->page_height = new_height;
        font_tex_mem.value += static_cast<float>(new_height - old_height);
    }
    glyph.x0 = slot->x;
    glyph.y0 = slot->row_y;
    glyph.x1 = slot->x + w;
    glyph.y1 = slot->row_y + h;
    for (int r = 0; r < h; ++r)
        std::memcpy(slot->page + static_cast<size_t>(glyph.y0 + r) * OGL_font_page_width + glyph.x0,
                    rows + static_cast<ptrdiff_t>(r) * pitch, w);
    slot->x += w;
    slot->dirty = 1;
}

// The hexadecimal digits 0 to F, 3 columns by 5 rows, a row a byte (its
// three low bits, the leftmost column the highest).
constexpr unsigned char hex_digit_rows[16][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 7, 4, 7}, {7, 4, 7, 4, 4}};

// The stand-in of a character no face has: a box as tall as a capital with
// an accent over a descender, holding the character's number in
// hexadecimal (four digits, or six beyond the first 65,536) in two rows,
// so that a name with such a character is never drawn like a name with
// another.  Bottom row 2 points below the baseline.
constexpr int stand_in_height = 13, stand_in_bottom = -2;

std::vector<unsigned char> stand_in_bitmap(uint32_t c, int digits, int* width)
{
    // Four or six digits in two rows; the two of a byte in one row between.
    const int rows = digits > 2 ? 2 : 1, columns = digits / rows;
    const int w = 4 * columns + 3;
    *width = w;
    std::vector<unsigned char> px(static_cast<size_t>(w) * stand_in_height, 0);
    const auto set = [&](int x, int y) { px[static_cast<size_t>(y) * w + x] = 255; };
    for (int x = 0; x < w; ++x) set(x, 0), set(x, stand_in_height - 1);
    for (int y = 0; y < stand_in_height; ++y) set(0, y), set(w - 1, y);
    for (int d = 0; d < digits; ++d) {
        const int value = static_cast<int>((c >> (4 * (digits - 1 - d))) & 0xF);
        const int left = 2 + 4 * (d % columns), top = rows == 1 ? 4 : (d < columns ? 1 : 7);
        for (int r = 0; r < 5; ++r)
            for (int k = 0; k < 3; ++k)
                if (hex_digit_rows[value][r] & (4 >> k)) set(left + k, top + r);
    }
    return px;
}

// A stand-in box as the glyph, a point clear on each side.
void stand_in_glyph(OGL_font_slot* slot, uint32_t value, int digits, int error, OGL_glyph& glyph)
{
    int w = 0;
    const std::vector<unsigned char> box = stand_in_bitmap(value, digits, &w);
    place_on_page(slot, box.data(), w, w, stand_in_height, glyph);
    glyph.bearing_x = 1;
    glyph.bottom_offset = stand_in_bottom;
    glyph.advance = static_cast<float>(w + 2);
    glyph.missing = error;
}

// The glyph FreeType has just rendered, onto the page.
void rendered_glyph(OGL_font_slot* slot, FT_GlyphSlot g, OGL_glyph& glyph)
{
    const int w = static_cast<int>(g->bitmap.width), h = static_cast<int>(g->bitmap.rows);
    for (int r = 0; r < h; ++r) OGL_font_gamma(g->bitmap.buffer + static_cast<ptrdiff_t>(r) * g->bitmap.pitch, w, 1);
    place_on_page(slot, g->bitmap.buffer, g->bitmap.pitch, w, h, glyph);
    const float s = horizontal_scale();
    glyph.bearing_x = g->metrics.horiBearingX * s / 64.0f;
    glyph.bottom_offset = (g->metrics.horiBearingY - g->metrics.height) / 64.0f;
    glyph.advance = g->metrics.horiAdvance * s / 64.0f;
    glyph.missing = 0;
}

// Cache keys beside the code points: a byte that is not UTF-8, and a glyph
// of a face by its index (as the shaping gives it).
constexpr uint32_t key_bad_byte = 0x200000;
constexpr uint32_t key_format_box = 0x400000;
constexpr uint32_t key_face_glyph = 0x80000000u;
constexpr int key_face_shift = 22;
}  // namespace

float OGL_font_advance(OGL_font_slot* slot, uint32_t c)
{
    if (c == 9) return 0;
    auto found = slot->cache.find(c);
    if (found != slot->cache.end()) return found->second.advance;

    int error = OGL_glyph_missing;
    FT_GlyphSlot g = nullptr;
    for (auto& f : slot->faces) {
        if (!f->face || FT_Get_Char_Index(f->face, c) == 0) continue;
        int e = FT_Load_Char(f->face, c, glyph_load_flags);
        if (e == 0) {
            g = f->face->glyph;
            break;
        }
        error = e;
    }
    OGL_glyph glyph;
    if (!g && (c < 0x20 || c == 0x7F)) {
        // A control character (a line break the caller did not take out)
        // is no character of a name: it takes no room and leaves no ink,
        // and is not drawn as a stand-in.
        slot->cache[c] = glyph;
        return glyph.advance;
    }
    if (!g) {
        // No face draws it: the stand-in box with its number.
        stand_in_glyph(slot, c, c > 0xFFFF ? 6 : 4, error, glyph);
        slot->cache[c] = glyph;
        return glyph.advance;
    }
    rendered_glyph(slot, g, glyph);
    slot->cache[c] = glyph;
    return glyph.advance;
}

const OGL_glyph& OGL_font_glyph(OGL_font_slot* slot, uint32_t key)
{
    auto found = slot->cache.find(key);
    if (found != slot->cache.end()) return found->second;
    if (key < key_bad_byte) {
        OGL_font_advance(slot, key);
        return slot->cache[key];
    }
    OGL_glyph glyph;
    if (key >= key_format_box && key < key_face_glyph) {
        // An invisible character is drawn as the box with its number.
        const uint32_t c = key & (key_format_box - 1);
        stand_in_glyph(slot, c, c > 0xFFFF ? 6 : 4, 0, glyph);
    } else if (key < key_face_glyph) {
        // The byte's box is what it is drawn as, not a stand-in for a character.
        stand_in_glyph(slot, key & 0xFF, 2, 0, glyph);
    } else {
        const size_t face = (key & ~key_face_glyph) >> key_face_shift;
        const FT_UInt index = key & ((1u << key_face_shift) - 1);
        FT_Face f = face < slot->faces.size() ? slot->faces[face]->face : nullptr;
        const int e = f ? FT_Load_Glyph(f, index, glyph_load_flags) : OGL_glyph_missing;
        if (e == 0)
            rendered_glyph(slot, f->glyph, glyph);
        else
            glyph.missing = e;
    }
    return slot->cache[key] = glyph;
}

void OGL_font_upload_page(OGL_font_slot* slot)
{
    if (!slot->dirty) return;
    slot->dirty = 0;
    // A page without rows (only blank glyphs so far) has nothing to show.
    if (slot->page_height <= 0) return;
    std::memcpy(scratch_image.pixels, slot->page, static_cast<size_t>(OGL_font_page_width) * slot->page_height);
    scratch_image.width = OGL_font_page_width;
    scratch_image.height = slot->page_height;
    tman_load(4, slot->tex_ref, page_load_flags, 2, "scratch_array-fonts");
}

namespace {
void glyph_quad(OGL_font_slot* slot, const OGL_glyph& g, float x, float y)
{
    if (g.x1 > g.x0 && g.y1 > g.y0 && slot->page_height > 0) {
        const float w = static_cast<float>(OGL_font_page_width), h = static_cast<float>(slot->page_height);
        const float s0 = g.x0 / w, s1 = g.x1 / w, t0 = g.y0 / h, t1 = g.y1 / h;
        const float X0 = std::floor(x + g.bearing_x), Y0 = std::floor(y + g.bottom_offset);
        const float X1 = X0 + static_cast<float>(g.x1 - g.x0), Y1 = Y0 + static_cast<float>(g.y1 - g.y0);
        glTexCoord2f(s0, t1);
        glVertex2f(X0, Y0);
        glTexCoord2f(s0, t0);
        glVertex2f(X0, Y1);
        glTexCoord2f(s1, t0);
        glVertex2f(X1, Y1);
        glTexCoord2f(s1, t1);
        glVertex2f(X1, Y0);
    }
}
}  // namespace

float OGL_font_glyph_quad(OGL_font_slot* slot, uint32_t c, float x, float y)
{
    if (c == 9) return 0;
    auto found = slot->cache.find(c);
    if (found == slot->cache.end()) return 0;
    glyph_quad(slot, found->second, x, y);
    return found->second.advance;
}

// ------------------------------------------------------------------ layout

namespace {
// A line of printable ASCII needs neither the bidirectional order nor
// shaping: its glyphs are its characters, one after the other.
bool plain_ascii(const char* begin, const char* end)
{
    for (const char* p = begin; p < end; ++p)
        if (*p < 0x20 || *p > 0x7E) return false;
    return true;
}

// The character at p and its length in bytes; a byte that does not begin a
// whole UTF-8 character is a unit of its own (*bad set, the byte given).
uint32_t decode_unit(const char* p, const char* end, int* length, bool* bad)
{
    const auto b = static_cast<unsigned char>(*p);
    *length = 1;
    *bad = false;
    if (b < 0x80) return b;
    const int n = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n && end - p >= n) {
        const uint32_t c = utf8_decode(p);
        if (c) {
            *length = n;
            return c;
        }
    }
    *bad = true;
    return b;
}

// A control character is drawn as the picture that names it (a tab as HT,
// a line feed as LF), so that it takes room and shows.
uint32_t shown_code_point(uint32_t c)
{
    if (c < 0x20) return 0x2400 + c;
    if (c == 0x7F) return 0x2421;
    return c;
}

// A character that leaves no ink and only steers the order or the breaking
// of the text around it (a zero-width space, a direction mark, an
// embedding, override or isolate, a word joiner, a byte order mark, a soft
// hyphen): in a name it would make two names look alike, or show one name
// as another written backwards.  The joiners are not among them: they join
// or keep apart the letters of Arabic, Persian and emoji.
bool invisible_format(uint32_t c)
{
    return c == 0xAD || c == 0x61C || c == 0x180E || c == 0x200B || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x2069) ||
           c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// The key of a unit drawn as a box of its own (a bad byte, an invisible
// character), 0 for a unit drawn from the faces.
uint32_t box_key(uint32_t c, bool bad)
{
    if (bad) return key_bad_byte | c;
    return invisible_format(c) ? key_format_box | c : 0;
}

// The cache key of a unit drawn on its own (no shaping): its code point, or
// its box.
uint32_t unit_key(uint32_t c, bool bad)
{
    const uint32_t box = box_key(c, bad);
    return box ? box : shown_code_point(c);
}

bool is_mark(uint32_t c)
{
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
    default: return c == 0x200C || c == 0x200D;  // the joiners go with their letters
    }
}

bool face_has(const OGL_font_face& f, uint32_t c) { return f.face && FT_Get_Char_Index(f.face, c) != 0; }

// The face that draws a character: the first that has it; a mark stays
// with the face of the letter before it when that face has it, so the two
// are shaped together.  -1 when no face has it.
int face_for(OGL_font_slot* slot, uint32_t c, int previous)
{
    if (previous >= 0 && is_mark(c) && face_has(*slot->faces[static_cast<size_t>(previous)], c)) return previous;
    for (size_t i = 0; i < slot->faces.size(); ++i)
        if (face_has(*slot->faces[i], c)) return static_cast<int>(i);
    return -1;
}

hb_font_t* shaper_of(OGL_font_face& f)
{
    if (!f.shaper) {
        f.shaper = hb_ft_font_create(f.face, nullptr);
        hb_ft_font_set_load_flags(f.shaper, glyph_load_flags & ~FT_LOAD_RENDER);
    }
    return f.shaper;
}

// Runs of units in the order they are drawn: one level, one face, and
// consecutive in the text (forward in a left-to-right run, backward in a
// right-to-left one).
struct run {
    int lo, hi, level, face;
};

// The laid-out lines kept, so that a text drawn frame after frame is laid
// out once.  Dropped whole when the faces are made again or freed (new
// faces may come at the old ones' addresses), when the first face or the
// scale changes, and when it is full.
struct layout_cache_t {
    std::unordered_map<std::string, OGL_line_layout> lines;
    FT_FaceRec_* faces[2] = {nullptr, nullptr};
    float scale = 1;
};
layout_cache_t layout_cache;

void forget_layouts() { layout_cache = layout_cache_t(); }
constexpr size_t layout_cache_limit = 4096;
OGL_line_layout plain_layout;  // the last printable-ASCII line

void lay_out_plain(OGL_font_slot* slot, float cell, const char* begin, const char* end, OGL_line_layout& l)
{
    l.glyphs.clear();
    float pen = 0;
    for (const char* p = begin; p < end; ++p) {
        const uint32_t c = static_cast<unsigned char>(*p);
        const float advance = cell > 0 ? cell : OGL_font_advance(slot, c);
        l.glyphs.push_back({c, pen, 0, advance, static_cast<int>(p - begin), false});
        pen += advance;
    }
    l.width = pen;
}

void shape_run(OGL_font_slot* slot, const run& r, const std::vector<uint32_t>& text, const std::vector<int>& at,
               float* pen, OGL_line_layout& l)
{
    static hb_buffer_t* buffer = hb_buffer_create();
    // Latin letters keep their own glyphs and advances, as the plain lines
    // have them, so a text measures the same whole and in pieces: no
    // kerning, no optional ligatures (the ligatures a script requires, as
    // Arabic's lam and alef, stay).
    static const hb_feature_t plain_letters[] = {{HB_TAG('k', 'e', 'r', 'n'), 0, 0, static_cast<unsigned>(-1)},
                                                 {HB_TAG('l', 'i', 'g', 'a'), 0, 0, static_cast<unsigned>(-1)}};
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, text.data(), static_cast<int>(text.size()), static_cast<unsigned>(r.lo),
                        r.hi - r.lo + 1);
    hb_buffer_set_direction(buffer, r.level & 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper_of(*slot->faces[static_cast<size_t>(r.face)]), buffer, plain_letters, 2);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float s = horizontal_scale();
    int ink_top = 0;  // the top row of the ink so far over the current letter
    for (unsigned i = 0; i < n; ++i) {
        const uint32_t key = key_face_glyph | static_cast<uint32_t>(r.face) << key_face_shift | info[i].codepoint;
        const OGL_glyph& g = OGL_font_glyph(slot, key);
        float y = pos[i].y_offset / 64.0f;
        const int bottom = static_cast<int>(std::floor(y + g.bottom_offset)), rows = g.y1 - g.y0;
        // A mark the shaping places over its letter takes no room.  At these
        // sizes the grid the letters are rendered on can bring a mark down
        // onto its letter (an accent over a capital): it goes up until a row
        // stays clear between them.
        const bool mark = pos[i].x_advance == 0;
        if (mark && rows > 0 && g.bottom_offset > 0 && bottom <= ink_top) y += static_cast<float>(ink_top + 1 - bottom);
        if (rows > 0) ink_top = mark ? std::max(ink_top, static_cast<int>(std::floor(y + g.bottom_offset)) + rows) : bottom + rows;
        const float advance = mark ? 0 : g.advance;
        l.glyphs.push_back({key, *pen + pos[i].x_offset * s / 64.0f, y, advance, at[info[i].cluster], (r.level & 1) != 0});
        *pen += advance;
    }
}

void lay_out_shaped(OGL_font_slot* slot, float cell, const char* begin, const char* end, OGL_line_layout& l)
{
    std::vector<uint32_t> text;  // the code points laid out
    std::vector<int> at;         // where each unit begins
    std::vector<uint32_t> box;   // the key of a unit drawn as a box, or 0
    for (const char* p = begin; p < end;) {
        int length;
        bool b;
        const uint32_t c = decode_unit(p, end, &length, &b);
        // A unit drawn as a box takes part in the order as a neutral
        // character (an override steers nothing).
        box.push_back(box_key(c, b));
        text.push_back(box.back() ? 0xFFFD : shown_code_point(c));
        at.push_back(static_cast<int>(p - begin));
        p += length;
    }
    const int n = static_cast<int>(text.size());
    std::vector<int> face(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        face[static_cast<size_t>(i)] = box[static_cast<size_t>(i)] ? -2 : face_for(slot, text[static_cast<size_t>(i)], i ? face[static_cast<size_t>(i - 1)] : -1);

    // The bidirectional levels, the paragraph's direction taken from its
    // first strong character, and the order the units are drawn in.
    std::vector<FriBidiCharType> types(static_cast<size_t>(n));
    std::vector<FriBidiBracketType> brackets(static_cast<size_t>(n));
    std::vector<FriBidiLevel> levels(static_cast<size_t>(n), 0);
    std::vector<FriBidiStrIndex> order(static_cast<size_t>(n));
    fribidi_get_bidi_types(text.data(), n, types.data());
    fribidi_get_bracket_types(text.data(), n, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    // Where the library fails (out of memory), the line keeps its stored
    // order, left to right.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) ||
        !fribidi_reorder_line(0, types.data(), n, 0, direction, levels.data(), nullptr, order.data())) {
        std::fill(levels.begin(), levels.end(), 0);
        for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    }

    std::vector<run> runs;
    for (int v = 0; v < n; ++v) {
        const int i = order[static_cast<size_t>(v)];
        const int level = levels[static_cast<size_t>(i)], f = face[static_cast<size_t>(i)];
        if (!runs.empty()) {
            run& r = runs.back();
            if (r.level == level && r.face == f && (level & 1 ? i == r.lo - 1 : i == r.hi + 1)) {
                (level & 1 ? r.lo : r.hi) = i;
                continue;
            }
        }
        runs.push_back({i, i, level, f});
    }

    l.glyphs.clear();
    float pen = 0;
    for (const run& r : runs) {
        if (r.face >= 0 && cell <= 0) {
            shape_run(slot, r, text, at, &pen, l);
            continue;
        }
        // Boxes, and the fixed cells of the monospaced font: a glyph a unit.
        const bool rtl = r.level & 1;
        for (int k = 0; k <= r.hi - r.lo; ++k) {
            const size_t i = static_cast<size_t>(rtl ? r.hi - k : r.lo + k);
            const uint32_t key = box[i] ? box[i] : text[i];
            const float advance = cell > 0 ? cell : OGL_font_glyph(slot, key).advance;
            l.glyphs.push_back({key, pen, 0, advance, at[i], rtl});
            pen += advance;
        }
    }
    l.width = pen;
}

// The advances of a text's characters in the order they are stored: each
// glyph's advance counted to the character it stands for (a cluster's to
// its first), as (byte offset, advance) from the first character on.
std::vector<std::pair<int, float>> stored_order_advances(const char* begin, const char* end)
{
    const OGL_line_layout& l = OGL_lay_out_line(begin, end, 0);
    std::vector<std::pair<int, float>> a;
    a.reserve(l.glyphs.size());
    for (const OGL_laid_glyph& g : l.glyphs) a.emplace_back(g.at, g.advance);
    std::stable_sort(a.begin(), a.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<std::pair<int, float>> merged;
    for (const auto& e : a) {
        if (!merged.empty() && merged.back().first == e.first)
            merged.back().second += e.second;
        else
            merged.push_back(e);
    }
    return merged;
}
}  // namespace

const OGL_line_layout& OGL_lay_out_line(const char* begin, const char* end, int cell_mode)
{
    const int slot_number = cell_width(cell_mode) ? 1 : 0;
    const float cell = static_cast<float>(cell_width(cell_mode));
    OGL_font_get(slot_number);
    OGL_font_slot* slot = OGL_fonts.slots[slot_number];
    if (plain_ascii(begin, end)) {
        lay_out_plain(slot, cell, begin, end, plain_layout);
        return plain_layout;
    }
    layout_cache_t& c = layout_cache;
    for (int s = 0; s < 2; ++s) {
        FT_FaceRec_* first = OGL_fonts.slots[s] && !OGL_fonts.slots[s]->faces.empty() ? OGL_fonts.slots[s]->faces[0]->face : nullptr;
        if (first && c.faces[s] != first) {
            c.lines.clear();
            c.faces[s] = first;
        }
    }
    if (c.scale != horizontal_scale() || c.lines.size() >= layout_cache_limit) {
        c.lines.clear();
        c.scale = horizontal_scale();
    }
    std::string key(1, static_cast<char>('0' + cell_width(cell_mode)));
    key.append(begin, end);
    auto found = c.lines.find(key);
    if (found != c.lines.end()) return found->second;
    OGL_line_layout& l = c.lines[key];
    lay_out_shaped(slot, cell, begin, end, l);
    return l;
}

// ------------------------------------------------------------------ measuring

float OGL_text_width(const char* begin, const char* end)
{
    if (begin >= end) return 0;
    return OGL_lay_out_line(begin, end, 0).width;
}

void OGL_text_ink_rows(const char* begin, const char* end, int* bottom, int* top)
{
    OGL_font_get(0);
    OGL_font_slot* slot = OGL_fonts.slots[0];
    int lo = 0, hi = 0;
    bool any = false;
    if (begin < end) {
        for (const OGL_laid_glyph& lg : OGL_lay_out_line(begin, end, 0).glyphs) {
            const OGL_glyph& g = OGL_font_glyph(slot, lg.key);
            if (g.x1 <= g.x0 || g.y1 <= g.y0) continue;
            const int b = static_cast<int>(std::floor(lg.y + g.bottom_offset)), t = b + (g.y1 - g.y0);
            lo = any ? std::min(lo, b) : b;
            hi = any ? std::max(hi, t) : t;
            any = true;
        }
    }
    *bottom = lo;
    *top = hi;
}

float OGL_string_width(const std::string& text)
{
    return OGL_text_width(text.data(), text.data() + text.size());
}

const char* OGL_text_index_at(const char* begin, const char* end, float x)
{
    if (begin >= end) return end;
    float w = 0;
    if (plain_ascii(begin, end)) {
        OGL_font_get(0);
        for (const char* p = begin; p < end; ++p) {
            w += OGL_font_advance(OGL_fonts.slots[0], static_cast<unsigned char>(*p));
            if (w > x) return p;
        }
        return end;
    }
    for (const auto& [at, advance] : stored_order_advances(begin, end)) {
        w += advance;
        if (w > x) return begin + at;
    }
    return end;
}

const char* OGL_text_index_at_back(const char* begin, const char* end, float x)
{
    if (begin >= end) return end;
    if (plain_ascii(begin, end)) {
        OGL_font_get(0);
        float w = 0;
        const char* fits = end;
        while (fits > begin) {
            w += OGL_font_advance(OGL_fonts.slots[0], static_cast<unsigned char>(fits[-1]));
            if (w > x) break;
            --fits;
        }
        return fits;
    }
    const std::vector<std::pair<int, float>> a = stored_order_advances(begin, end);
    float w = 0;
    const char* fits = end;
    for (auto e = a.rbegin(); e != a.rend(); ++e) {
        w += e->second;
        if (w > x) break;
        fits = begin + e->first;
    }
    return fits;
}

namespace {
// The left and right ends of the glyphs of the character (cluster) at `at`.
void cluster_span(const OGL_line_layout& l, int at, float* left, float* right)
{
    *left = 1e9f;
    *right = -1e9f;
    for (const OGL_laid_glyph& g : l.glyphs)
        if (g.at == at) {
            *left = std::min(*left, g.x);
            *right = std::max(*right, g.x + g.advance);
        }
}
}  // namespace

float OGL_text_caret_x(const char* begin, const char* end, const char* at)
{
    if (begin >= end) return 0;
    const OGL_line_layout& l = OGL_lay_out_line(begin, end, 0);
    const int offset = static_cast<int>(at - begin);
    const bool after_all = at >= end;
    const OGL_laid_glyph* of = nullptr;  // the character's glyph, or the last character's
    for (const OGL_laid_glyph& g : l.glyphs)
        if ((after_all || g.at <= offset) && (!of || g.at > of->at)) of = &g;
    if (!of) return 0;
    float left, right;
    cluster_span(l, of->at, &left, &right);
    return after_all == of->rtl ? left : right;
}

const char* OGL_text_index_at_x(const char* begin, const char* end, float x)
{
    if (begin >= end) return end;
    const OGL_line_layout& l = OGL_lay_out_line(begin, end, 0);
    // The start of the character after the one at `at` in the stored order.
    const auto next_start = [&](int at) {
        int next = static_cast<int>(end - begin);
        for (const OGL_laid_glyph& g : l.glyphs)
            if (g.at > at) next = std::min(next, g.at);
        return begin + next;
    };
    const OGL_laid_glyph* leftmost = nullptr;
    const OGL_laid_glyph* rightmost = nullptr;
    for (const OGL_laid_glyph& g : l.glyphs) {
        if (g.advance <= 0) continue;
        if (x >= g.x && x < g.x + g.advance) return begin + g.at;
        if (!leftmost || g.x < leftmost->x) leftmost = &g;
        if (!rightmost || g.x > rightmost->x) rightmost = &g;
    }
    if (!leftmost) return begin;
    if (x < leftmost->x) return leftmost->rtl ? next_start(leftmost->at) : begin + leftmost->at;
    return rightmost->rtl ? begin + rightmost->at : next_start(rightmost->at);
}

// ------------------------------------------------------------------ drawing

namespace {
// The ink box of one line as it is drawn (the glyphs' bitmaps placed where
// the quads put them), for the draw record.
void record_line_ink(OGL_font_slot* slot, const OGL_line_layout& l, float pen, float Y, const char* q,
                     const char* line_end, int colour, float alpha)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    const float ox = window_record.content_x, oy = window_record.content_y;
    std::vector<float> glyphs;
    std::vector<int> glyph_at, stand_in_at;
    // The clusters with ink: a character drawn within the glyph of the one
    // its cluster starts with (a mark composed with its letter, an alef
    // joined to its lam) is drawn with that ink.
    std::vector<int> starts, inked_starts;
    for (const OGL_laid_glyph& lg : l.glyphs) {
        starts.push_back(lg.at);
        const OGL_glyph& g = OGL_font_glyph(slot, lg.key);
        if (g.x1 > g.x0 && g.y1 > g.y0) inked_starts.push_back(lg.at);
    }
    std::sort(starts.begin(), starts.end());
    std::vector<int> joined_at;
    for (const char* p = q; p < line_end;) {
        int length;
        bool bad;
        decode_unit(p, line_end, &length, &bad);
        const int at = static_cast<int>(p - q);
        auto s = std::upper_bound(starts.begin(), starts.end(), at);
        if (s != starts.begin() && *(s - 1) != at &&
            std::find(inked_starts.begin(), inked_starts.end(), *(s - 1)) != inked_starts.end())
            joined_at.push_back(at);
        p += length;
    }
    for (const OGL_laid_glyph& lg : l.glyphs) {
        const OGL_glyph& g = OGL_font_glyph(slot, lg.key);
        if (g.x1 <= g.x0 || g.y1 <= g.y0) continue;
        const float gx = std::floor(pen + lg.x + g.bearing_x), gy = std::floor(Y + lg.y + g.bottom_offset);
        x0 = std::min(x0, gx);
        y0 = std::min(y0, gy);
        x1 = std::max(x1, gx + static_cast<float>(g.x1 - g.x0));
        y1 = std::max(y1, gy + static_cast<float>(g.y1 - g.y0));
        glyphs.insert(glyphs.end(), {gx - ox, gy - oy, gx + static_cast<float>(g.x1 - g.x0) - ox,
                                     gy + static_cast<float>(g.y1 - g.y0) - oy});
        glyph_at.push_back(lg.at);
        if (g.missing) stand_in_at.push_back(lg.at);
    }
    if (x1 <= x0) return;
    // The colour as set_gl_colour passes it to OpenGL.
    const int n = colour < 0 || colour >= ui_palette_colours ? 0 : colour;
    float rgba[4] = {ui_palette.colours[n][0], ui_palette.colours[n][1], ui_palette.colours[n][2], alpha};
    ui_palette.adjust(&rgba[0], &rgba[1], &rgba[2], &rgba[3], n > 42);
    if (rgba[3] > 0.99f) rgba[3] = 1;
    const size_t recorded = OGL_draw_record.items.size();
    OGL_draw_record_text(x0 - ox, y0 - oy, x1 - ox, y1 - oy, std::string(q, line_end), glyphs, glyph_at, rgba);
    if (OGL_draw_record.items.size() > recorded) {
        OGL_draw_record.items.back().stand_in_at = stand_in_at;
        OGL_draw_record.items.back().joined_at = joined_at;
    }
}

// The room a unit of a text takes when a line is measured for breaking:
// its glyph's advance, a bad byte's box, a control character's picture.
float unit_advance(OGL_font_slot* slot, const char* p, const char* end, const char** next)
{
    int length;
    bool bad;
    const uint32_t c = decode_unit(p, end, &length, &bad);
    *next = p + length;
    return OGL_font_glyph(slot, unit_key(c, bad)).advance;
}
}  // namespace

namespace {
// One line of a text from q: when wrapping, it ends at a line end or at the
// last space before the width is passed (inside a word without one, at the
// glyph that passes it); else it is the whole text, its line ends drawn as
// marks.  Sets its end and width; the caller skips the line end and the
// blanks that follow.
void next_line(OGL_font_slot* slot, float cell, bool wrapping, float wrap_width, const char* q, const char* end,
               const char** line_end, float* line_width)
{
    float l = 0, m = 0;
    const char* s = q;
    const char* r = q;
    while (r < end) {
        if (wrapping && l >= wrap_width) break;
        const unsigned char b = static_cast<unsigned char>(*r);
        if (wrapping && (b == 10 || b == 13)) {
            s = r;
            m = l;
            break;
        }
        if (b == 32) {
            s = r;
            m = l;
        }
        // Every glyph is rasterised here, so the quads drawn after find it.
        const char* next;
        const float advance = unit_advance(slot, r, end, &next);
        l += cell > 0 ? cell : std::trunc(advance);
        r = next;
    }
    *line_end = r;
    *line_width = l;
    if (r < end && s != q) {
        *line_end = s;
        *line_width = m;
    }
}

// Past the line end and the blanks that begin the next line.
const char* next_line_start(const char* q, const char* end)
{
    if (q < end && (*q == 10 || *q == 13)) ++q;
    while (q < end && *q == 32) ++q;
    return q;
}
}  // namespace

std::vector<std::string> OGL_string_lines(const std::string& text, float wrap_width, int cell_mode)
{
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    const int slot_number = cell_width(cell_mode) ? 1 : 0;
    const float cell = static_cast<float>(cell_width(cell_mode));
    OGL_font_get(slot_number);
    OGL_font_slot* slot = OGL_fonts.slots[slot_number];
    const bool wrapping = wrap_width > 0 && wrap_width < 9999;
    const char* const end = text.data() + text.size();
    for (const char* q = text.data(); q < end;) {
        const char* line_end;
        float width;
        next_line(slot, cell, wrapping, wrap_width, q, end, &line_end, &width);
        lines.emplace_back(q, line_end);
        q = next_line_start(line_end, end);
    }
    return lines;
}

float OGL_draw_string(int colour, float x, float y, const std::string& text, float wrap_width, int cell_mode,
                      int align, float alpha)
{
    if (text.empty()) return y;
    const int slot_number = cell_width(cell_mode) ? 1 : 0;
    const float cell = static_cast<float>(cell_width(cell_mode));
    OGL_font_get(slot_number);
    OGL_font_slot* slot = OGL_fonts.slots[slot_number];
    const bool wrapping = wrap_width > 0 && wrap_width < 9999;
    const float X = window_record.content_x + x;
    float Y = window_record.content_y + y;
    const char* const begin = text.data();
    const char* const end = begin + text.size();

    const char* q = begin;
    for (;;) {
        const char* line_end;
        float width;
        next_line(slot, cell, wrapping, wrap_width, q, end, &line_end, &width);
        const OGL_line_layout& l = OGL_lay_out_line(q, line_end, cell_mode);
        // A plain line is aligned by its whole-point width, as it is broken.
        // A laid-out line kept from before may hold glyphs the page lost
        // (a reload): they are rasterised again before the page goes up.
        if (!plain_ascii(q, line_end)) {
            width = l.width;
            for (const OGL_laid_glyph& g : l.glyphs) OGL_font_glyph(slot, g.key);
        }
        const float pen = align == 1 ? X - width / 2 : (align == 2 ? X - width : X);

        if (OGL_draw_record.on) record_line_ink(slot, l, pen, Y, q, line_end, colour, alpha);
        if (OGL_drawn_lines.on) {
            OGL_drawn_lines.lines.push_back({std::string(q, line_end), {}});
            for (const OGL_laid_glyph& g : l.glyphs) OGL_drawn_lines.lines.back().order.push_back(g.at);
        }
        OGL_font_upload_page(slot);
        set_gl_state(1, 1, 1, 1, 1, 1);
        ui_palette.set_gl_colour(colour, alpha);
        if (tman_is_loaded(slot->tex_ref) && !OGL_draw_record.hide_text) {
            tman_bind(slot->tex_ref, 0, 0);
            glBegin(GL_QUADS);
            for (const OGL_laid_glyph& g : l.glyphs) glyph_quad(slot, OGL_font_glyph(slot, g.key), pen + g.x, Y + g.y);
            glEnd();
        }
        if (wrapping) Y -= 10;

        q = next_line_start(line_end, end);
        if (q >= end) return Y - window_record.content_y;
    }
}

void OGL_draw_char(int colour, float x, float y, char character)
{
    OGL_draw_string(colour, x, y, std::string(1, character), 9999, 3, 0, 1);
}

void OGL_format_float(float value, std::string& text, int digits, int decimals, int pad_mode)
{
    text.clear();
    if (decimals > 0) {
        const long long F = pow10_int(decimals);
        double scaled = std::floor(static_cast<double>(value) * F + 0.5);
        // Keep absurd values inside the integer range.
        if (scaled > 9.0e18) scaled = 9.0e18;
        if (scaled < -9.0e18) scaled = -9.0e18;
        const long long N = static_cast<long long>(scaled);
        std::string whole, fraction;
        int_to_text(N / F, whole, digits - decimals, pad_mode, value < 0);
        long long rest = N % F;
        int_to_text(rest < 0 ? -rest : rest, fraction, decimals, 1, false);
        text = whole + "." + fraction;
        return;
    }
    const double magnitude = std::fabs(static_cast<double>(value));
    bool fits = true;
    double limit = 9.5;
    for (int n = 1; n <= 8; ++n) {
        if (!(magnitude <= limit || digits > n)) fits = false;
        limit = limit * 10 + 4.5;  // 9.5, 99.5, 999.5, ...
    }
    if (fits) {
        double t = std::trunc(static_cast<double>(value));
        if (t > 9.0e18) t = 9.0e18;
        if (t < -9.0e18) t = -9.0e18;
        int_to_text(static_cast<long long>(t), text, digits, pad_mode, false);
        return;
    }
    double mantissa = magnitude;
    int e = 0;
    while (mantissa >= 10) {
        mantissa /= 10;
        ++e;
    }
    const int d = digits >= 4 ? digits - 2 : 2;
    // The sign stays with the mantissa, so a negative number never shows as positive.
    OGL_format_float(static_cast<float>(value < 0 ? -mantissa : mantissa), text, d, d - 1, pad_mode);
    text += 'x';
    text += e < 10 ? static_cast<char>('0' + e) : '0';
}

void OGL_draw_number(int colour, float x, float y, float value, int digits, int decimals, int cell_mode, int pad_mode,
                     int align)
{
    if (cell_mode != 3) {
        std::string text;
        OGL_format_float(value, text, digits, decimals, pad_mode);
        OGL_draw_string(colour, x, y, text, 9999, cell_mode, align, 1);
        return;
    }
    const float X = std::round(x), Y = std::round(y);
    const double scaled = std::fabs(static_cast<double>(value)) * pow10_int(decimals);
    const double N = std::trunc(scaled + 0.5);
    if (value < 0 && scaled > 0.1) OGL_draw_char(colour, X - 9, Y, '-');
    const int k = digits - decimals;
    if (decimals > 0) OGL_draw_char(colour, X + 10 * k - 5, Y, '.');
    for (int group = 3; group <= 9; group += 3)
        if (k > group) OGL_draw_char(colour, X + 10 * (k - group) - 5, Y, ',');
    double place_value = 1;
    for (int p = 0; p < digits && p < 11; ++p, place_value *= 10) {
        const int digit = static_cast<int>(std::fmod(std::floor(N / place_value), 10.0));
        OGL_draw_char(colour, X + 10 * (digits - 1 - p), Y, static_cast<char>('0' + digit));
    }
}
