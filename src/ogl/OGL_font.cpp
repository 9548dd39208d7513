#include "ogl/OGL_font.h"

#include <GL/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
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
#include "ogl/tman.h"
#include "platform/plat.h"
#include "platform/plat_utf8.h"

OGL_fonts_t OGL_fonts;
const char* const font_files[2] = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSansMono.ttf"};
// After the embedded face: Chinese and Japanese (with Korean's syllables'
// neighbours, the CJK symbols and the full-width forms), then emoji and
// symbols, each from a Debian font package the build copies into fonts/.
const char* const font_fallbacks[] = {"RESOURCE:TT_NewRodin-B.TTF", "fonts/DroidSansFallbackFull.ttf",
                                      "fonts/Symbola_hint.ttf", ""};
const char* const font_script_files[] = {
    "fonts/NotoSansDevanagari-Regular.ttf", "fonts/NotoSansBengali-Regular.ttf",
    "fonts/NotoSansGurmukhi-Regular.ttf",   "fonts/NotoSansGujarati-Regular.ttf",
    "fonts/NotoSansOriya-Regular.ttf",      "fonts/NotoSansTamil-Regular.ttf",
    "fonts/NotoSansTelugu-Regular.ttf",     "fonts/NotoSansKannada-Regular.ttf",
    "fonts/NotoSansMalayalam-Regular.ttf",  "fonts/NotoSansSinhala-Regular.ttf",
    "fonts/NotoSansThai-Regular.ttf",       "fonts/NotoSansMyanmar-Regular.ttf",
    "fonts/NotoSansKhmer-Regular.ttf",      "fonts/NotoSansEthiopic-Regular.ttf",
    "fonts/NanumGothic.ttf",                ""};
namespace {
enum script_file {
    devanagari, bengali, gurmukhi, gujarati, oriya, tamil, telugu, kannada, malayalam, sinhala, thai, myanmar, khmer,
    ethiopic, hangul
};
}  // namespace
const OGL_script_block font_script_blocks[] = {
    {0x0900, 0x097F, devanagari}, {0x0980, 0x09FF, bengali},  {0x0A00, 0x0A7F, gurmukhi},
    {0x0A80, 0x0AFF, gujarati},   {0x0B00, 0x0B7F, oriya},    {0x0B80, 0x0BFF, tamil},
    {0x0C00, 0x0C7F, telugu},     {0x0C80, 0x0CFF, kannada},  {0x0D00, 0x0D7F, malayalam},
    {0x0D80, 0x0DFF, sinhala},    {0x0E00, 0x0E7F, thai},     {0x1000, 0x109F, myanmar},
    {0x1100, 0x11FF, hangul},     {0x1200, 0x139F, ethiopic}, {0x1780, 0x17FF, khmer},
    {0x19E0, 0x19FF, khmer},      {0x1CD0, 0x1CFF, devanagari}, {0x2D80, 0x2DDF, ethiopic},
    {0x3130, 0x318F, hangul},     {0xA8E0, 0xA8FF, devanagari}, {0xA960, 0xA97F, hangul},
    {0xA9E0, 0xA9FF, myanmar},    {0xAA60, 0xAA7F, myanmar},  {0xAB00, 0xAB2F, ethiopic},
    {0xAC00, 0xD7AF, hangul},     {0xD7B0, 0xD7FF, hangul}};
const size_t font_script_block_count = sizeof font_script_blocks / sizeof font_script_blocks[0];
stat_var font_tex_mem("font/tex_mem", 0, 0.0f);

OGL_font_faults_t OGL_font_faults;

// Russian text is drawn narrower, as its words are longer.
float OGL_font_horizontal_scale() { return current_language == 3 ? 0.9f : 1.0f; }

// The face owns its library objects and lets them go in the order they were
// made on each other: the shaper reads the FreeType face, which reads the
// file's bytes (released with `file` after this body).
OGL_font_face::~OGL_font_face()
{
    if (shaper) hb_font_destroy(shaper);
    shaper = nullptr;
    if (face) FT_Done_Face(face);
    face = nullptr;
}

namespace {
const char* const unit_name = "OGL_font";
// FT_LOAD_RENDER with the light hinting target.
constexpr FT_Int32 glyph_load_flags = 65540;
// An alpha-only texture at full resolution that never prefers a compressed file.
constexpr int page_load_flags = 3 | 512 | 2097152;


float horizontal_scale() { return OGL_font_horizontal_scale(); }

void font_alert(const char* l1, const char* path, const char* l3)
{
    alert_box(0, l1, path, l3, "", 2, unit_name, __LINE__);
}
}  // namespace

// ------------------------------------------------------------------ small helpers

uint32_t utf8_decode(const char* p)
{
    // The terminator of a string is no continuation byte, so a sequence is
    // never read past it.
    uint32_t c = 0;
    return plat::utf8_char(p, p + 4, &c) ? c : 0;
}

const char* utf8_next(const char* p, const char* end)
{
    if (p >= end) return end;
    // A character, or a byte that begins none (drawn as a box of its own).
    uint32_t c;
    const int n = plat::utf8_char(p, end, &c);
    return p + (n ? n : 1);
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
    // Every line laid out names glyphs of the faces let go here.
    ++OGL_fonts.faces_generation;
    font_tex_mem.value -= static_cast<float>(slot->page_height);
    slot->page_height = 0;
    slot->dirty = 0;
    slot->cache.clear();
    std::free(slot->page);
    slot->page = nullptr;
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
}  // namespace

void OGL_font_reload(int n)
{
    for (int s = 0; s < 2; ++s) {
        if (n != 2 && n != s) continue;
        OGL_font_slot* slot = OGL_fonts.slots[s];
        if (!slot) continue;
        OGL_font_init(slot, font_files[s], OGL_font_size);
        for (int f = 0; font_fallbacks[f][0]; ++f) add_fallback_face(slot, font_fallbacks[f], OGL_font_size);
        // The script faces wait until their script is drawn: a start and a
        // run in Latin letters never open them.
        slot->script_faces = slot->faces.size();
        for (int f = 0; font_script_files[f][0]; ++f) {
            slot->faces.emplace_back(new OGL_font_face);
            slot->faces.back()->path = font_script_files[f];
            slot->faces.back()->opened = false;
        }
    }
}

namespace {
// A script's face, opened on first use; a missing file is left out with a
// line in the log, as a missing fallback is.
OGL_font_face& script_face(OGL_font_slot* slot, size_t i)
{
    OGL_font_face& f = *slot->faces[i];
    if (!f.opened) {
        f.opened = true;
        if (plat::file_exists(path_to_system(f.path)))
            OGL_font_load_face(&f, f.path, OGL_font_size);
        else
            log_printf(log_warning, "FONT", "The font file %s is missing: characters only it has are drawn as boxes.",
                       f.path);
    }
    return f;
}
}  // namespace

bool OGL_font_face_has(const OGL_font_face& f, uint32_t c) { return f.face && FT_Get_Char_Index(f.face, c) != 0; }

int OGL_font_faces_asked(OGL_font_slot* slot, uint32_t c, int* out)
{
    int n = 0;
    if (slot->faces.empty()) return 0;
    out[n++] = 0;
    // The script's face, found by halving the table of blocks.
    size_t lo = 0, hi = font_script_block_count;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (font_script_blocks[mid].last < c)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo < font_script_block_count && font_script_blocks[lo].first <= c) {
        const size_t i = slot->script_faces + static_cast<size_t>(font_script_blocks[lo].file);
        if (i < slot->faces.size()) {
            script_face(slot, i);
            out[n++] = static_cast<int>(i);
        }
    }
    for (size_t i = 1; i < slot->script_faces && i < slot->faces.size() && n < OGL_font_most_asked; ++i)
        out[n++] = static_cast<int>(i);
    return n;
}

int OGL_font_face_for(OGL_font_slot* slot, uint32_t c)
{
    int asked[OGL_font_most_asked];
    const int n = OGL_font_faces_asked(slot, c, asked);
    for (int k = 0; k < n; ++k)
        if (OGL_font_face_has(*slot->faces[static_cast<size_t>(asked[k])], c)) return asked[k];
    return -1;
}

void OGL_font_free_all()
{
    ++OGL_fonts.faces_generation;
    for (OGL_font_slot*& slot : OGL_fonts.slots) {
        if (!slot) continue;
        if (tman_get(slot->tex_ref)) tman_unload(slot->tex_ref);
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

bool OGL_font_page_nearly_full(const OGL_font_slot* slot)
{
    return slot->row_y + slot->row_height + OGL_font_glyph_max_rows > OGL_font_page_max_height;
}

void OGL_font_empty_page(OGL_font_slot* slot)
{
    slot->cache.clear();
    slot->row_y = slot->row_height = slot->x = 0;
    if (slot->page) std::memset(slot->page, 0, static_cast<size_t>(OGL_font_page_width) * slot->page_height);
    slot->dirty = 1;
    ++slot->page_generation;
}

namespace {
// Copies a coverage bitmap (rows top first, `pitch` bytes apart) onto the
// slot's page, on the current shelf or a new one, growing the page when
// it is full; sets the glyph's rectangle.  A page at its greatest height
// is emptied first: drawing keeps it from coming to that within a line
// (OGL_font_page_nearly_full), so this only happens while measuring.
void place_on_page(OGL_font_slot* slot, const unsigned char* rows, int pitch, int w, int h, OGL_glyph& glyph)
{
    w = std::min(w, OGL_font_page_width);
    h = std::min(h, OGL_font_glyph_max_rows);
    if (slot->x + w > OGL_font_page_width) {
        slot->row_y += slot->row_height;
        slot->x = 0;
        slot->row_height = 0;
    }
    if (slot->row_y + std::max(h, slot->row_height) > OGL_font_page_max_height) OGL_font_empty_page(slot);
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
}  // namespace

namespace {
// FreeType's answer to loading a glyph, or the failure a test injects.
FT_Error load_result(FT_Error e) { return OGL_font_faults.glyph_loads ? FT_Err_Out_Of_Memory : e; }

// The glyph of a code point from the first face that has it and can load
// it; the stand-in box with its number when none can.
void code_point_glyph(OGL_font_slot* slot, uint32_t c, OGL_glyph& glyph)
{
    int error = OGL_glyph_missing;
    int asked[OGL_font_most_asked];
    const int n = OGL_font_faces_asked(slot, c, asked);
    for (int k = 0; k < n; ++k) {
        const auto& f = slot->faces[static_cast<size_t>(asked[k])];
        if (!OGL_font_face_has(*f, c)) continue;
        const FT_Error e = load_result(FT_Load_Char(f->face, c, glyph_load_flags));
        if (e == 0) {
            rendered_glyph(slot, f->face->glyph, glyph);
            return;
        }
        error = e;
    }
    stand_in_glyph(slot, c, c > 0xFFFF ? 6 : 4, error, glyph);
}
}  // namespace

float OGL_font_advance(OGL_font_slot* slot, uint32_t c) { return OGL_font_glyph(slot, c).advance; }

const OGL_glyph& OGL_font_glyph(OGL_font_slot* slot, uint32_t key)
{
    auto found = slot->cache.find(key);
    if (found != slot->cache.end()) return found->second;
    OGL_glyph glyph;
    if (key < OGL_key_bad_byte) {
        code_point_glyph(slot, key, glyph);
    } else if (key >= OGL_key_format_box && key < OGL_key_face_glyph) {
        // An invisible character is drawn as the box with its number.
        const uint32_t c = key & (OGL_key_format_box - 1);
        stand_in_glyph(slot, c, c > 0xFFFF ? 6 : 4, 0, glyph);
    } else if (key < OGL_key_face_glyph) {
        // The byte's box is what it is drawn as, not a stand-in for a character.
        stand_in_glyph(slot, key & 0xFF, 2, 0, glyph);
    } else {
        // A glyph of a face by its index.  One that cannot be loaded is left
        // without ink or room and marked missing: the layout draws the
        // character it stands for by its code point in its place.
        const size_t face = (key & ~OGL_key_face_glyph) >> OGL_key_face_shift;
        const FT_UInt index = key & ((1u << OGL_key_face_shift) - 1);
        FT_Face f = face < slot->faces.size() ? slot->faces[face]->face : nullptr;
        const int e = f ? load_result(FT_Load_Glyph(f, index, glyph_load_flags)) : OGL_glyph_missing;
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

void OGL_glyph_quad(OGL_font_slot* slot, const OGL_glyph& g, float x, float y)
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


hb_font_t* OGL_font_shaper(OGL_font_face& f)
{
    if (!f.shaper) {
        f.shaper = hb_ft_font_create(f.face, nullptr);
        hb_ft_font_set_load_flags(f.shaper, glyph_load_flags & ~FT_LOAD_RENDER);
    }
    return f.shaper;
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

