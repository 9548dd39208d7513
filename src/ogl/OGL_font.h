// Text of the interface: glyphs rasterised on demand with FreeType from two
// TrueType fonts (slot 0 proportional, slot 1 monospaced), each slot with
// fallback faces for characters its own face lacks; a character no face
// has is drawn as a box that holds its number, as wide as it is drawn.  The glyphs of a slot
// are packed on shelves into one 1024-texel-wide alpha page, uploaded as a
// texture and drawn as textured quads on the 2-D canvas.  Coordinates are
// canvas points relative to the current window's content origin, y upward;
// text is UTF-8.  The lines of text are laid out, measured and drawn by the
// text layout (OGL_text_layout.h) with the glyphs this keeps.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/xmap.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct OGL_font_file;
struct hb_font_t;

struct OGL_glyph {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // rectangle on the page, first row at the top
    float bearing_x = 0;                 // left bearing, points
    float bottom_offset = 0;             // bottom row relative to the baseline, points
    float advance = 0;                   // points
    // 0 rasterised from a face (or the box of a byte that is no UTF-8); else
    // no face could draw it (17: none has it, else the FreeType error) and
    // the glyph is the stand-in box.
    int missing = 0;
};

struct OGL_font_face {
    float line_height = 0, descent = 0, ascent = 0;  // points
    FT_FaceRec_* face = nullptr;
    // FreeType reads the face from these bytes, shared with every other
    // face made from the same file.
    std::shared_ptr<const OGL_font_file> file;
    hb_font_t* shaper = nullptr;  // the face for the text layout, made on first use
    // A script's face is opened the first time a character of its blocks
    // is asked for (its path kept till then); the others when added.
    const char* path = nullptr;
    bool opened = true;
    // Lets go of the shaper, then the FreeType face, then the file.
    OGL_font_face() = default;
    OGL_font_face(const OGL_font_face&) = delete;
    OGL_font_face& operator=(const OGL_font_face&) = delete;
    ~OGL_font_face();
};

constexpr int OGL_font_page_width = 1024;
// The tallest a glyph page grows: 4,096 rows of 1,024 texels are 4 MB, well
// within the scratch image the upload copies a page through (16 MB) and the
// largest texture any OpenGL takes; they hold some 20,000 glyphs of the
// interface's size.  A full page is emptied and the glyphs still needed
// are drawn onto it again.
constexpr int OGL_font_page_max_height = 4096;
// The rows a glyph may take on the page (a taller bitmap is cut): far
// above the tallest glyph of the interface's size.
constexpr int OGL_font_glyph_max_rows = 128;
constexpr int OGL_glyph_missing = 17;

struct OGL_font_slot {
    int tex_ref = 0;      // manual texture ref of the glyph page
    int page_height = 0;  // 0 or a power of two
    int dirty = 0;        // the page changed since its last upload
    int row_y = 0, row_height = 0, x = 0;  // the current shelf
    unsigned page_generation = 0;          // counts the times the page was emptied
    // The primary face, then the fallbacks, then from script_faces on one
    // face per entry of font_script_files.
    std::vector<std::unique_ptr<OGL_font_face>> faces;
    size_t script_faces = 0;
    std::unordered_map<uint32_t, OGL_glyph> cache;
    unsigned char* page = nullptr;  // 1024 x page_height coverage bytes
};

struct OGL_fonts_t {
    FT_LibraryRec_* library = nullptr;
    OGL_font_slot* slots[2] = {nullptr, nullptr};
    // Counts the times faces were let go (a slot loaded afresh, or all
    // freed): what was laid out with the faces before names glyphs that
    // are gone, and those above that keep it look here.
    unsigned faces_generation = 0;
};
extern OGL_fonts_t OGL_fonts;

extern const char* const font_files[2];
// Further faces every slot appends after its own, ended by an empty entry.
extern const char* const font_fallbacks[];
// The faces of the scripts the faces above lack, each asked only for the
// characters of its script's blocks (font_script_blocks: by first code
// point, the index of the file), ended by an empty entry.
extern const char* const font_script_files[];
struct OGL_script_block {
    uint32_t first, last;
    int file;
};
extern const OGL_script_block font_script_blocks[];
extern const size_t font_script_block_count;
constexpr float OGL_font_size = 10.5f;

// The counter "font/tex_mem": kilobytes of glyph pages allocated (its value).
class stat_var;
extern stat_var font_tex_mem;

// ---------------------------------------------------------------- numbers
// The text of a number (OGL_draw_number of the text layout draws it).
// pad_mode: 0 no fill, 1 zeros, 2 blanks, 3 zeros and "+" before
// non-negative numbers.
void OGL_format_float(float value, std::string& text, int digits, int decimals, int pad_mode);

// ---------------------------------------------------------------- slots and glyphs
void OGL_font_get(int n);
void OGL_font_reload(int n);  // 2 reloads both
// At exit, with the interface's context current: both slots with their faces,
// glyph pages and page textures, and FreeType itself; a later OGL_font_get
// starts afresh.
void OGL_font_free_all();
float OGL_font_advance(OGL_font_slot* slot, uint32_t c);
// The faces asked for a character, in turn: the primary, the face of the
// script whose blocks hold it (opened now if need be), the fallbacks.  Into
// out (room for OGL_font_most_asked; more fallbacks are not asked); returns
// how many.  The first of them
// that has the character draws it.
constexpr int OGL_font_most_asked = 16;
int OGL_font_faces_asked(OGL_font_slot* slot, uint32_t c, int* out);
// That face; -1 when none has the character.
int OGL_font_face_for(OGL_font_slot* slot, uint32_t c);
bool OGL_font_face_has(const OGL_font_face& f, uint32_t c);
// Cache keys beside the code points: a byte that is not UTF-8 (its value
// below), an invisible character drawn as its box, and a glyph of a face
// by its index (as the shaping gives it), the face's number from bit 22.
constexpr uint32_t OGL_key_bad_byte = 0x200000;
constexpr uint32_t OGL_key_format_box = 0x400000;
constexpr uint32_t OGL_key_face_glyph = 0x80000000u;
constexpr int OGL_key_face_shift = 22;
// The horizontal scale of the glyphs (Russian text is drawn narrower).
float OGL_font_horizontal_scale();
// The face for HarfBuzz's shaping, made on first use.
hb_font_t* OGL_font_shaper(OGL_font_face& f);
// The glyph of a cache key of a layout, rasterised on first use.
const OGL_glyph& OGL_font_glyph(OGL_font_slot* slot, uint32_t key);
// Between glBegin(GL_QUADS) and glEnd: one glyph with its pen at (x, y).
void OGL_glyph_quad(OGL_font_slot* slot, const OGL_glyph& g, float x, float y);
void OGL_font_upload_page(OGL_font_slot* slot);
// Whether the page may have no room for one more glyph (it would be
// emptied to take it); and the emptying of the page: every glyph forgotten,
// to be drawn onto it again when next needed.
bool OGL_font_page_nearly_full(const OGL_font_slot* slot);
void OGL_font_empty_page(OGL_font_slot* slot);

// Failures of the font libraries a test makes happen: every glyph load
// fails; every shaping of a run fails.
struct OGL_font_faults_t {
    bool glyph_loads = false;
    bool shaping = false;
};
extern OGL_font_faults_t OGL_font_faults;
void OGL_font_init(OGL_font_slot* slot, const char* path, float size);
void OGL_font_add_face(OGL_font_slot* slot, const char* path, float size);
void OGL_font_load_face(OGL_font_face* face, const char* path, float size);
void OGL_font_gamma(unsigned char* bitmap, int width, int rows);

// ---------------------------------------------------------------- small helpers
// The code point at p (strict UTF-8, plat_utf8.h); 0 for a byte that begins
// no character: a continuation byte, an overlong form, a surrogate, a value
// past U+10FFFF, a sequence cut short.
uint32_t utf8_decode(const char* p);
// The start of the next character, never past end; a byte that begins no
// character is one of its own.
const char* utf8_next(const char* p, const char* end);
int next_pow2(int n);
int pow10_int(int n);
