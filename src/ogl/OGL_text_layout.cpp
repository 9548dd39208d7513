#include "ogl/OGL_text_layout.h"

#include <GL/gl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "base/app_state.h"
#include "base/graphemes.h"
#include "base/line_breaks.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_state.h"
#include "ogl/tman.h"
#include "ogl/ui_palette.h"
#include "platform/plat_utf8.h"

OGL_drawn_lines_t OGL_drawn_lines;

namespace {
// The cell width of a cell mode: 6, 8 or 10 points; 0 for the proportional font.
int cell_width(int cell_mode) { return cell_mode >= 1 && cell_mode <= 3 ? 4 + 2 * cell_mode : 0; }
}  // namespace

namespace {
bool wide_blank(uint32_t c);
}  // namespace

uint32_t OGL_shown_code_point(uint32_t c)
{
    if (c < 0x20) return 0x2400 + c;
    if (c == 0x7F) return 0x2421;
    // The line ends beyond CR and LF, each as a picture of its own for a
    // list's rows (a line drawn whole boxes them, box_key): NEL as the
    // picture of a new line, the line separator as a return arrow, the
    // paragraph separator as the pilcrow.
    if (c == 0x85) return 0x2424;
    if (c == 0x2028) return 0x21B5;
    if (c == 0x2029) return 0xB6;
    return c;
}

std::string OGL_name_shown(const std::string& name)
{
    const char* const begin = name.data();
    const char* const end = begin + name.size();
    // Each character as (start, length); a byte that is not UTF-8 one of its own.
    std::vector<std::pair<size_t, int>> units;
    for (const char* p = begin; p < end;) {
        uint32_t c = 0;
        const int length = std::max(plat::utf8_char(p, end, &c), 1);
        units.emplace_back(static_cast<size_t>(p - begin), length);
        p += length;
    }
    const auto blank = [&](size_t i) {
        uint32_t c = 0;
        return plat::utf8_char(begin + units[i].first, end, &c) > 0 && (c == 0x20 || wide_blank(c));
    };
    size_t lead = 0, trail = units.size();
    while (lead < trail && blank(lead)) ++lead;
    while (trail > lead && blank(trail - 1)) --trail;
    std::string shown;
    for (size_t i = 0; i < units.size(); ++i) {
        const bool space = name[units[i].first] == ' ';
        if (space && (i < lead || i >= trail))
            shown += "\xE2\x90\xA0";
        else
            shown.append(name, units[i].first, static_cast<size_t>(units[i].second));
    }
    return shown;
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
// well-formed UTF-8 character (plat_utf8.h: an overlong form, a surrogate,
// a value past U+10FFFF, a sequence cut short) is a unit of its own (*bad
// set, the byte given), drawn as the box of its two digits.
uint32_t decode_unit(const char* p, const char* end, int* length, bool* bad)
{
    uint32_t c = 0;
    *length = plat::utf8_char(p, end, &c);
    *bad = *length == 0;
    if (*bad) {
        *length = 1;
        return static_cast<unsigned char>(*p);
    }
    return c;
}


// A character that leaves no ink and only steers the order or the breaking
// of the text around it (a zero-width space, a direction mark, an
// embedding, override or isolate, a word joiner, a byte order mark, a soft
// hyphen), or fills a place and shows nothing (the Hangul fillers, Khmer's
// inherent vowels, the tags, the reserved default-ignorables): in a name it
// would make two names look alike, or show one name as another written
// backwards.  The joiners, the grapheme joiner and the variation selectors
// are not among them: whether they show is decided where they stand
// (steers_drawing).
bool invisible_format(uint32_t c)
{
    return c == 0xAD || c == 0x61C || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 || c == 0x180E ||
           c == 0x200B || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFFB) ||
           (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) ||
           (c >= 0xE0000 && c <= 0xE0FFF && !(c >= 0xE0100 && c <= 0xE01EF));
}

// A character that leaves no ink of its own but may change how its
// neighbours are drawn: the joiners (Arabic's joining, Indic half forms,
// emoji sequences), the grapheme joiner, the variation selectors and
// Mongolian's free ones.
bool steering_ignorable(uint32_t c)
{
    return c == 0x034F || c == 0x200C || c == 0x200D || (c >= 0x180B && c <= 0x180D) || c == 0x180F ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// A blank other than the space (a no-break space, an ideographic space,
// the Braille blank, the spaces of typesetting): at either end of a line
// (a name) it would leave no trace.
bool wide_blank(uint32_t c)
{
    return c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x2800 ||
           c == 0x3000;
}

// A line end: CR, LF, NEL, the line and the paragraph separator
// (base/line_breaks.h; CR LF is two of them).
bool line_end_character(uint32_t c) { return c == 0x0D || c == 0x0A || c == 0x85 || c == 0x2028 || c == 0x2029; }

// A control code (C0, DEL, C1): it has no glyph, and its picture (the
// tab's, the escape's) is a character a user can type.
bool control_code(uint32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The key of a unit drawn as a box of its own (a bad byte, an invisible
// character, a line end or another control code in a line drawn whole), 0
// for a unit drawn from the faces.  A line end or a control code is never
// drawn as a picture a user can type (the pilcrow, a return arrow, the
// pictures of control codes): a name holding one would look like the name
// holding that picture.  Each of CR LF's two characters is a box, so the
// line end shows its bytes as they are.
uint32_t box_key(uint32_t c, bool bad)
{
    if (bad) return OGL_key_bad_byte | c;
    return invisible_format(c) || line_end_character(c) || control_code(c) ? OGL_key_format_box | c : 0;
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

// The face that draws a character: the first of those asked for it that
// has it (OGL_font_face_for: the primary, its script's face, the
// fallbacks); a mark stays with the face of the letter before it when that
// face has it, so the two are shaped together.  -1 when no face has it.
int face_for(OGL_font_slot* slot, uint32_t c, int previous)
{
    if (previous >= 0 && is_mark(c) && OGL_font_face_has(*slot->faces[static_cast<size_t>(previous)], c))
        return previous;
    return OGL_font_face_for(slot, c);
}

// Runs of units in the order they are drawn: one level, one face, and
// consecutive in the text (forward in a left-to-right run, backward in a
// right-to-left one).
struct run {
    int lo, hi, level, face;
};

// The laid-out lines kept, so that a text drawn frame after frame is laid
// out once.  One rule makes a kept line stale: the faces it was laid out
// with were let go (OGL_font_init, OGL_font_free_all), which the fonts
// count (OGL_fonts.faces_generation); the cache is dropped whole when the
// count is not the one it was filled under.  A line handed out stays whole
// while its holder keeps it, whatever the cache does meanwhile.
std::unordered_map<std::string, std::shared_ptr<const OGL_line_layout>> layout_cache;
unsigned layout_cache_generation = 0;

// The lines kept at most: many times the lines of the busiest screen (a
// dialog of a few hundred file names, each drawn and measured), a few
// megabytes.  A full cache is dropped whole and refilled by the lines
// drawn next.
constexpr size_t layout_cache_limit = 4096;

void lay_out_plain(OGL_font_slot* slot, float cell, const char* begin, const char* end, OGL_line_layout& l)
{
    float pen = 0;
    for (const char* p = begin; p < end; ++p) {
        const uint32_t c = static_cast<unsigned char>(*p);
        const float advance = cell > 0 ? cell : OGL_font_advance(slot, c);
        l.glyphs.push_back({c, pen, 0, advance, static_cast<int>(p - begin), false, 0});
        pen += advance;
    }
    l.width = pen;
}

// Latin letters keep their own glyphs and advances, as the plain lines
// have them, so a text measures the same whole and in pieces: no kerning,
// no optional ligatures (the ligatures a script requires, as Arabic's lam
// and alef, stay).
const hb_feature_t plain_letters[] = {{HB_TAG('k', 'e', 'r', 'n'), 0, 0, static_cast<unsigned>(-1)},
                                      {HB_TAG('l', 'i', 'g', 'a'), 0, 0, static_cast<unsigned>(-1)}};
// The same, and a stack of accents drawn apart: a face may draw two
// accents as one glyph of one accent's height.
const hb_feature_t accents_apart[] = {{HB_TAG('k', 'e', 'r', 'n'), 0, 0, static_cast<unsigned>(-1)},
                                      {HB_TAG('l', 'i', 'g', 'a'), 0, 0, static_cast<unsigned>(-1)},
                                      {HB_TAG('c', 'c', 'm', 'p'), 0, 0, static_cast<unsigned>(-1)}};

// The HarfBuzz buffers of the layout's two shapings, each made on first
// use and freed at exit: the runs of a line, and a few characters shaped
// with and without an ignorable one among them.
using owned_buffer = std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)>;
hb_buffer_t* run_buffer()
{
    static const owned_buffer buffer(hb_buffer_create(), hb_buffer_destroy);
    return buffer.get();
}
hb_buffer_t* probe_buffer()
{
    static const owned_buffer buffer(hb_buffer_create(), hb_buffer_destroy);
    return buffer.get();
}

bool combining(uint32_t c);
hb_unicode_funcs_t* without_composition();

// The glyphs a face draws for units [lo, hi] of a text, leaving out unit
// `without` (none when outside), with the ignorable characters giving no
// glyph of their own: (glyph, x advance, x offset, y offset) each.  With
// `glyphs_only`, each letter shaped apart from its marks (its canonical
// decomposition, never composed again), and the offsets left out: which
// glyphs are drawn, not where a mark stands to a pixel.
std::vector<int32_t> shaped_glyphs(OGL_font_slot* slot, int face, const std::vector<uint32_t>& text, int lo, int hi,
                                   int without, bool glyphs_only = false)
{
    hb_buffer_t* buffer = probe_buffer();
    std::vector<uint32_t> units;
    const auto decomposed = [&](uint32_t c, const auto& self) -> void {
        hb_codepoint_t a = 0, b = 0;
        if (glyphs_only && hb_unicode_decompose(hb_unicode_funcs_get_default(), c, &a, &b)) {
            self(a, self);
            if (b) units.push_back(b);
        } else {
            units.push_back(c);
        }
    };
    for (int i = lo; i <= hi; ++i)
        if (i != without) decomposed(text[static_cast<size_t>(i)], decomposed);
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_unicode_funcs(buffer, glyphs_only ? without_composition() : hb_unicode_funcs_get_default());
    hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
    hb_buffer_add_utf32(buffer, units.data(), static_cast<int>(units.size()), 0, static_cast<int>(units.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(OGL_font_shaper(*slot->faces[static_cast<size_t>(face)]), buffer, plain_letters, 2);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
    std::vector<int32_t> out;
    for (unsigned k = 0; k < n; ++k)
        out.insert(out.end(), {static_cast<int32_t>(info[k].codepoint), pos[k].x_advance,
                               glyphs_only ? 0 : pos[k].x_offset, glyphs_only ? 0 : pos[k].y_offset});
    hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_DEFAULT);
    return out;
}

// Whether the ignorable character at unit i changes the drawing where it
// stands: whether the face shaping it with its neighbours draws them
// otherwise than without it (Arabic letters kept apart or joined, an Indic
// half form, an emoji sequence or presentation the face has).  One that
// changes nothing (a joiner between Latin letters or between emoji the
// face draws one by one, a grapheme joiner, a variation selector without
// a variant) would let two names look alike.  Before a mark, it changes
// something only when other glyphs are drawn: standing between a letter
// and its accent it keeps the two from being composed into one character
// and may move the accent by a pixel, and "e" and an acute with it between
// would be drawn as an "é" is.
bool steers_drawing(OGL_font_slot* slot, const std::vector<uint32_t>& text, const std::vector<int>& face, int i)
{
    const int n = static_cast<int>(text.size());
    const int f = face[static_cast<size_t>(i)];
    if (f < 0) return false;
    // The neighbours shaped with it by the same face, a few each side.
    constexpr int reach = 8;
    int lo = i, hi = i;
    while (lo > 0 && i - lo < reach && face[static_cast<size_t>(lo - 1)] == f) --lo;
    while (hi + 1 < n && hi - i < reach && face[static_cast<size_t>(hi + 1)] == f) ++hi;
    if (lo == i && hi == i) return false;
    const bool before_mark = i + 1 < n && combining(text[static_cast<size_t>(i + 1)]);
    return shaped_glyphs(slot, f, text, lo, hi, i, before_mark) != shaped_glyphs(slot, f, text, lo, hi, -1, before_mark);
}

// The units of a line: the code point laid out for each (a unit drawn as a
// box takes part in the order as a neutral character: an override steers
// nothing), where it begins, and its box's key (0 for none).
struct line_units {
    std::vector<uint32_t> text;
    std::vector<int> at;
    std::vector<uint32_t> box;
};

line_units decode_units(const char* begin, const char* end)
{
    line_units u;
    for (const char* p = begin; p < end;) {
        int length;
        bool bad;
        const uint32_t c = decode_unit(p, end, &length, &bad);
        u.box.push_back(box_key(c, bad));
        u.text.push_back(u.box.back() ? 0xFFFD : OGL_shown_code_point(c));
        u.at.push_back(static_cast<int>(p - begin));
        p += length;
    }
    // The blanks other than spaces among those that begin or end the line
    // are drawn as their boxes: a name ending in one shows it.  In a name
    // (OGL_name_lines) every one of them is.
    const auto box_wide_blank = [&](size_t i) {
        if (!wide_blank(u.text[i])) return u.text[i] == 0x20;
        u.box[i] = OGL_key_format_box | u.text[i];
        u.text[i] = 0xFFFD;
        return true;
    };
    size_t lead = 0, trail = u.text.size();
    while (lead < trail && box_wide_blank(lead)) ++lead;
    while (trail > lead && box_wide_blank(trail - 1)) --trail;
    if (OGL_name_lines::held())
        for (size_t i = lead; i < trail; ++i) box_wide_blank(i);
    return u;
}

// The face of each unit (face_for); -2 for a box.
std::vector<int> pick_faces(OGL_font_slot* slot, const line_units& u)
{
    std::vector<int> face(u.text.size());
    for (size_t i = 0; i < face.size(); ++i)
        face[i] = u.box[i] ? -2 : face_for(slot, u.text[i], i ? face[i - 1] : -1);
    return face;
}

// An ignorable character that changes nothing where it stands is drawn as
// its box, as the invisible format characters are.  Decided on the faces
// picked before any is boxed, so each is judged among its neighbours as
// they stand in the text; before the order, where a box is a neutral
// character.  A box between a letter and its marks is drawn after the
// marks, which stay over their letter (shaped with it, as without the box):
// an accent drawn after a box would stand on the box's digits.
void box_plain_ignorables(OGL_font_slot* slot, line_units& u, std::vector<int>& face)
{
    std::vector<size_t> plain_boxes;
    for (size_t i = 0; i < u.text.size(); ++i)
        if (!u.box[i] && steering_ignorable(u.text[i]) && !steers_drawing(slot, u.text, face, static_cast<int>(i)))
            plain_boxes.push_back(i);
    for (const size_t i : plain_boxes) {
        u.box[i] = OGL_key_format_box | u.text[i];
        u.text[i] = 0xFFFD;
        face[i] = -2;
    }
    for (auto b = plain_boxes.rbegin(); b != plain_boxes.rend(); ++b) {
        const size_t i = *b;
        size_t j = i + 1;
        while (j < u.text.size() && !u.box[j] && combining(u.text[j])) ++j;
        if (j == i + 1) continue;
        const auto to_end = [&](auto& v) { std::rotate(v.begin() + static_cast<std::ptrdiff_t>(i),
                                                       v.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                                       v.begin() + static_cast<std::ptrdiff_t>(j)); };
        to_end(u.text);
        to_end(u.at);
        to_end(u.box);
        to_end(face);
        for (size_t k = i; k + 1 < j; ++k) face[k] = face_for(slot, u.text[k], k ? face[k - 1] : -1);
    }
}

// The bidirectional levels of the units and the order they are drawn in,
// the paragraph's direction given or taken from its first strong
// character.  Where the library fails (out of memory), the line keeps its
// stored order, left to right.
void bidi_order(const std::vector<uint32_t>& text, OGL_text_direction direction, std::vector<FriBidiLevel>& levels,
                std::vector<FriBidiStrIndex>& order)
{
    const int n = static_cast<int>(text.size());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    levels.assign(text.size(), 0);
    order.resize(text.size());
    fribidi_get_bidi_types(text.data(), n, types.data());
    fribidi_get_bracket_types(text.data(), n, types.data(), brackets.data());
    FriBidiParType par = direction == OGL_text_direction::rtl   ? FRIBIDI_PAR_RTL
                         : direction == OGL_text_direction::ltr ? FRIBIDI_PAR_LTR
                                                                : FRIBIDI_PAR_ON;
    for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &par, levels.data()) ||
        !fribidi_reorder_line(0, types.data(), n, 0, par, levels.data(), nullptr, order.data())) {
        std::fill(levels.begin(), levels.end(), 0);
        for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
    }
}

// The runs of the units in the order they are drawn.
std::vector<run> cut_runs(const std::vector<FriBidiStrIndex>& order, const std::vector<FriBidiLevel>& levels,
                          const std::vector<int>& face)
{
    std::vector<run> runs;
    for (const FriBidiStrIndex i : order) {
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
    return runs;
}

// A run a glyph a unit, in the order it is drawn: its box, or its
// character as the faces draw it on its own; in a cell of its own in the
// monospaced font's cell modes.
void emit_units(OGL_font_slot* slot, float cell, const run& r, const line_units& u, float* pen, OGL_line_layout& l)
{
    const bool rtl = r.level & 1;
    for (int k = 0; k <= r.hi - r.lo; ++k) {
        const size_t i = static_cast<size_t>(rtl ? r.hi - k : r.lo + k);
        const uint32_t key = u.box[i] ? u.box[i] : u.text[i];
        const float advance = cell > 0 ? cell : OGL_font_glyph(slot, key).advance;
        l.glyphs.push_back({key, *pen, 0, advance, u.at[i], rtl, r.level});
        *pen += advance;
    }
}

// A letter of the alphabets whose precomposed letters carry stacks of
// accents (Latin, Greek, Cyrillic): Vietnamese writes a capital with two.
bool stacking_alphabet(uint32_t c) { return c < 0x530 || (c >= 0x1E00 && c <= 0x1FFF); }

// The character as its canonical decomposition spells it: a letter and
// its marks (U+1EBE, E with circumflex and acute: E, U+0302, U+0301).
void decompose_fully(uint32_t c, std::vector<uint32_t>& out)
{
    hb_codepoint_t a = 0, b = 0;
    if (stacking_alphabet(c) && hb_unicode_decompose(hb_unicode_funcs_get_default(), c, &a, &b)) {
        decompose_fully(a, out);
        if (b) out.push_back(b);
    } else {
        out.push_back(c);
    }
}

bool combining(uint32_t c) { return c != 0x200C && c != 0x200D && is_mark(c); }

// The end (one past) of the letter at unit i with two or more accents,
// written precomposed or not: i when it is none.  A face draws such a
// letter precomposed in the height of one accent (at the interface's size
// Ế cannot be told from É), so it is drawn from its parts, each accent
// over the one before.
int accent_stack_end(const std::vector<uint32_t>& text, int i, int hi)
{
    const uint32_t c = text[static_cast<size_t>(i)];
    if (!stacking_alphabet(c) || combining(c)) return i;
    std::vector<uint32_t> parts;
    decompose_fully(c, parts);
    int marks = static_cast<int>(parts.size()) - 1;
    int j = i + 1;
    for (; j <= hi && combining(text[static_cast<size_t>(j)]); ++j) {
        parts.clear();
        decompose_fully(text[static_cast<size_t>(j)], parts);
        marks += static_cast<int>(parts.size());
    }
    return marks >= 2 ? j : i;
}

// Unicode's functions for the shaping, but no composition: the letter and
// accents of a stack stay apart (HarfBuzz would put the precomposed
// letter back).
hb_unicode_funcs_t* without_composition()
{
    static hb_unicode_funcs_t* const funcs = [] {
        hb_unicode_funcs_t* f = hb_unicode_funcs_create(hb_unicode_funcs_get_default());
        hb_unicode_funcs_set_compose_func(
            f, [](hb_unicode_funcs_t*, hb_codepoint_t, hb_codepoint_t, hb_codepoint_t*, void*) -> hb_bool_t { return false; },
            nullptr, nullptr);
        hb_unicode_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

// The rows of a glyph's bitmap without ink at its foot and at its head
// (the rendering leaves some clear).
void clear_rows(const OGL_font_slot* slot, const OGL_glyph& g, int* foot, int* head)
{
    const auto inked = [&](int row) {
        const unsigned char* p = slot->page + static_cast<size_t>(row) * OGL_font_page_width;
        for (int x = g.x0; x < g.x1; ++x)
            if (p[x]) return true;
        return false;
    };
    *foot = *head = 0;
    if (!slot->page) return;
    while (g.y1 - 1 - *foot > g.y0 && !inked(g.y1 - 1 - *foot)) ++*foot;
    while (g.y0 + *head < g.y1 - 1 - *foot && !inked(g.y0 + *head)) ++*head;
}

// A mark laid out over the current letter: its glyph in the line, the rows
// of its ink (bottom, one past the top) and how far it was raised from
// where the face sets it.
struct mark_over {
    size_t glyph;
    int bottom, top, raised;
};

// The marks over a letter whose ink tops `letter_top`, set closer where
// they reach over the room (OGL_stack_room); `over` is emptied.
void fit_marks_in_room(OGL_line_layout& l, int letter_top, std::vector<mark_over>& over)
{
    int top = letter_top;
    for (const mark_over& m : over) top = std::max(top, m.top);
    int excess = top - OGL_stack_room::top();
    const auto lower = [&](size_t from, int rows) {
        for (size_t k = from; k < over.size(); ++k) {
            l.glyphs[over[k].glyph].y -= static_cast<float>(rows);
            over[k].bottom -= rows;
            over[k].top -= rows;
        }
        excess -= rows;
    };
    // The clear rows between a mark and the marks under it, from the top.
    for (size_t k = over.size(); k-- > 1 && excess > 0;) {
        int under = letter_top;
        for (size_t j = 0; j < k; ++j) under = std::max(under, over[j].top);
        lower(k, std::clamp(over[k].bottom - under, 0, excess));
    }
    // Then the first mark down onto its letter, or to where the face puts it.
    if (excess > 0 && !over.empty())
        lower(0, std::clamp(std::max(over[0].bottom - letter_top, over[0].raised), 0, excess));
    over.clear();
}

// Units lo..hi of a run (one stretch of it) shaped by its face, their
// glyphs appended from the pen on; a stack of accents (`stack`) from its
// letter and accents apart.  False when HarfBuzz cannot (out of memory).
// A glyph its face cannot load is drawn by the character it stands for
// (the first of its cluster), so it never goes missing from the line.
bool shape_stretch(OGL_font_slot* slot, const run& r, int lo, int hi, bool stack, const line_units& u, float* pen,
                   OGL_line_layout& l)
{
    hb_buffer_t* buffer = run_buffer();
    const int n = static_cast<int>(u.text.size());
    hb_buffer_clear_contents(buffer);
    hb_buffer_set_unicode_funcs(buffer, stack ? without_composition() : hb_unicode_funcs_get_default());
    if (stack) {
        // The text around as context, the stack's characters spelt out,
        // each part in the cluster of the character it comes from.
        hb_buffer_add_utf32(buffer, u.text.data(), n, static_cast<unsigned>(lo), 0);
        std::vector<uint32_t> parts;
        for (int i = lo; i <= hi; ++i) {
            parts.clear();
            decompose_fully(u.text[static_cast<size_t>(i)], parts);
            for (const uint32_t c : parts) hb_buffer_add(buffer, c, static_cast<unsigned>(i));
        }
        hb_buffer_add_utf32(buffer, u.text.data(), n, static_cast<unsigned>(hi + 1), 0);
    } else {
        hb_buffer_add_utf32(buffer, u.text.data(), n, static_cast<unsigned>(lo), hi - lo + 1);
    }
    hb_buffer_set_direction(buffer, r.level & 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    if (OGL_font_faults.shaping || !hb_buffer_allocation_successful(buffer) ||
        !hb_shape_full(OGL_font_shaper(*slot->faces[static_cast<size_t>(r.face)]), buffer,
                       stack ? accents_apart : plain_letters, stack ? 3 : 2, nullptr))
        return false;
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, nullptr);
    const float s = OGL_font_horizontal_scale();
    // One past the top row of the current letter's ink, and of the ink so
    // far over it; the marks drawn over it so far.
    int letter_top = 0, ink_top = 0, marks_over = 0;
    std::vector<mark_over> over;
    for (unsigned i = 0; i < count; ++i) {
        uint32_t key = OGL_key_face_glyph | static_cast<uint32_t>(r.face) << OGL_key_face_shift | info[i].codepoint;
        const int at = u.at[info[i].cluster];
        float x_offset = pos[i].x_offset * s / 64.0f, y = pos[i].y_offset / 64.0f;
        bool mark = pos[i].x_advance == 0;
        if (OGL_font_glyph(slot, key).missing) {
            key = u.text[info[i].cluster];
            x_offset = y = 0;
            mark = false;
        }
        const OGL_glyph& g = OGL_font_glyph(slot, key);
        const int bottom = static_cast<int>(std::floor(y + g.bottom_offset)), rows = g.y1 - g.y0;
        // A mark the shaping places over its letter takes no room.  At these
        // sizes the grid the letters are rendered on can bring a mark down
        // onto its letter (an accent over a capital): it goes up until a row
        // stays clear between them.  The accents over a letter of a stack
        // are set each a row clear of the ink below it, no higher, so that
        // two stay within the row's box; one the face sets on the letter's
        // side (Vietnamese's horn) stays there.
        int foot = 0, head = 0;  // rows of the bitmap without ink
        if (rows > 0) clear_rows(slot, g, &foot, &head);
        if (mark && rows > 0 && g.bottom_offset > 0) {
            if (stack) {
                if (bottom + foot >= letter_top - 2) y += static_cast<float>(ink_top + 1 - (bottom + foot));
            } else if (bottom + foot <= ink_top) {
                y += static_cast<float>(ink_top + 1 - (bottom + foot));
            }
        }
        // A stack of marks too tall (or too deep) for its row is cut where
        // it would leave the row's box, so no row paints over another; the
        // first two marks over a letter (two accents, a vowel and a tone)
        // may stand higher, as the living scripts write them.
        if (mark && rows > 0) {
            const int mark_bottom = static_cast<int>(std::floor(y + g.bottom_offset));
            const int top = g.bottom_offset > 0 && ++marks_over <= 2 ? OGL_line_stack_top : OGL_line_ink_top;
            if (mark_bottom + rows - head > top || mark_bottom + foot < OGL_line_ink_bottom) continue;
        }
        if (rows > 0 && !mark) fit_marks_in_room(l, letter_top, over);
        if (mark && rows > 0 && g.bottom_offset > 0) {
            const int ink_bottom = static_cast<int>(std::floor(y + g.bottom_offset)) + foot;
            over.push_back({l.glyphs.size(), ink_bottom, ink_bottom - foot + rows - head,
                            static_cast<int>(std::lround(y - pos[i].y_offset / 64.0f))});
        }
        if (rows > 0) {
            if (!mark) marks_over = 0;
            if (mark) {
                ink_top = std::max(ink_top, static_cast<int>(std::floor(y + g.bottom_offset)) + rows - head);
            } else {
                letter_top = ink_top = bottom + rows - head;
            }
        }
        const float advance = mark ? 0 : g.advance;
        l.glyphs.push_back({key, *pen + x_offset, y, advance, at, (r.level & 1) != 0, r.level});
        *pen += advance;
    }
    fit_marks_in_room(l, letter_top, over);
    return true;
}

// A run shaped by its face: the stretches between stacks of accents
// whole, each stack on its own.  False, with nothing laid out, when
// HarfBuzz cannot (out of memory).
bool shape_run(OGL_font_slot* slot, const run& r, const line_units& u, float* pen, OGL_line_layout& l)
{
    struct stretch {
        int lo, hi;
        bool stack;
    };
    std::vector<stretch> stretches;
    int from = r.lo;
    for (int i = r.lo; i <= r.hi; ++i) {
        const int stack_end = accent_stack_end(u.text, i, r.hi);
        if (stack_end == i) continue;
        if (i > from) stretches.push_back({from, i - 1, false});
        stretches.push_back({i, stack_end - 1, true});
        from = stack_end;
        i = stack_end - 1;
    }
    if (from <= r.hi) stretches.push_back({from, r.hi, false});
    // A right-to-left run is laid out from its end.
    if (r.level & 1) std::reverse(stretches.begin(), stretches.end());
    const size_t glyphs = l.glyphs.size();
    const float start = *pen;
    for (const stretch& s : stretches)
        if (!shape_stretch(slot, r, s.lo, s.hi, s.stack, u, pen, l)) {
            l.glyphs.resize(glyphs);
            *pen = start;
            return false;
        }
    return true;
}

// A line that is not plain ASCII: its units decoded, their faces picked,
// the ignorable characters that change nothing boxed, put in the
// bidirectional order, cut into runs, and each run shaped (or,
// for boxes, the monospaced cells and a run HarfBuzz cannot shape, a glyph
// a unit).
void lay_out_shaped(OGL_font_slot* slot, float cell, const char* begin, const char* end, OGL_text_direction direction,
                    OGL_line_layout& l)
{
    line_units u = decode_units(begin, end);
    std::vector<int> face = pick_faces(slot, u);
    box_plain_ignorables(slot, u, face);
    std::vector<FriBidiLevel> levels;
    std::vector<FriBidiStrIndex> order;
    bidi_order(u.text, direction, levels, order);
    float pen = 0;
    for (const run& r : cut_runs(order, levels, face))
        if (r.face < 0 || cell > 0 || !shape_run(slot, r, u, &pen, l)) emit_units(slot, cell, r, u, &pen, l);
    l.width = pen;
}

// The direction of a paragraph: that of its first strong character,
// left to right when it has none.
OGL_text_direction paragraph_direction(const char* begin, const char* end)
{
    if (plain_ascii(begin, end)) return OGL_text_direction::ltr;
    const line_units u = decode_units(begin, end);
    std::vector<FriBidiCharType> types(u.text.size());
    fribidi_get_bidi_types(u.text.data(), static_cast<int>(u.text.size()), types.data());
    return fribidi_get_par_direction(types.data(), static_cast<int>(u.text.size())) == FRIBIDI_PAR_RTL
               ? OGL_text_direction::rtl
               : OGL_text_direction::ltr;
}

// The characters a user sees in a text (its grapheme clusters,
// base/graphemes.h), in the order they are stored, each with the advances
// of the glyphs that stand for it in the text laid out whole, as (byte
// offset, advance) from the first on.  Every character is there, one
// whose glyphs stand for another (a letter a ligature draws) or were left
// out (a mark cut at the row's edge) with no advance, so that any offset
// of the text between two characters is the offset of one of them.
std::vector<std::pair<int, float>> cluster_advances(const char* begin, const char* end, int cell_mode = 0,
                                                    OGL_text_direction direction = OGL_text_direction::from_text)
{
    const std::shared_ptr<const OGL_line_layout> l = OGL_lay_out_line(begin, end, cell_mode, direction);
    const size_t n = static_cast<size_t>(std::max<std::ptrdiff_t>(0, end - begin));
    const bool plain = plain_ascii(begin, end);
    const std::vector<char> starts = plain ? std::vector<char>(n + 1, 1) : grapheme_starts(std::string(begin, end));
    std::vector<std::pair<int, float>> clusters;
    std::vector<int> cluster_of(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (starts[i]) clusters.emplace_back(static_cast<int>(i), 0.0f);
        cluster_of[i] = static_cast<int>(clusters.size()) - 1;
    }
    for (const OGL_laid_glyph& g : l->glyphs)
        if (g.at >= 0 && static_cast<size_t>(g.at) < n)
            clusters[static_cast<size_t>(cluster_of[static_cast<size_t>(g.at)])].second += g.advance;
    return clusters;
}
}  // namespace

namespace {
int stack_room_top = OGL_line_stack_top;
bool name_lines_held = false;
}

OGL_stack_room::OGL_stack_room(int top) : saved(stack_room_top) { stack_room_top = top; }
OGL_stack_room::~OGL_stack_room() { stack_room_top = saved; }
int OGL_stack_room::top() { return stack_room_top; }

OGL_name_lines::OGL_name_lines() : saved(name_lines_held) { name_lines_held = true; }
OGL_name_lines::~OGL_name_lines() { name_lines_held = saved; }
bool OGL_name_lines::held() { return name_lines_held; }

std::shared_ptr<const OGL_line_layout> OGL_lay_out_line(const char* begin, const char* end, int cell_mode,
                                                        OGL_text_direction direction)
{
    const int slot_number = cell_width(cell_mode) ? 1 : 0;
    const float cell = static_cast<float>(cell_width(cell_mode));
    OGL_font_get(slot_number);
    OGL_font_slot* slot = OGL_fonts.slots[slot_number];
    auto l = std::make_shared<OGL_line_layout>();
    if (direction != OGL_text_direction::rtl && plain_ascii(begin, end)) {
        lay_out_plain(slot, cell, begin, end, *l);
        return l;
    }
    std::string key{static_cast<char>('0' + cell_width(cell_mode)), static_cast<char>('0' + static_cast<int>(direction)),
                    static_cast<char>(stack_room_top), static_cast<char>(name_lines_held ? 'n' : 't')};
    key.append(begin, end);
    if (layout_cache_generation != OGL_fonts.faces_generation) {
        layout_cache.clear();
        layout_cache_generation = OGL_fonts.faces_generation;
    }
    auto found = layout_cache.find(key);
    if (found != layout_cache.end()) return found->second;
    if (layout_cache.size() >= layout_cache_limit) layout_cache.clear();
    lay_out_shaped(slot, cell, begin, end, direction, *l);
    layout_cache.emplace(std::move(key), l);
    return l;
}

// ------------------------------------------------------------------ measuring

float OGL_text_width(const char* begin, const char* end)
{
    if (begin >= end) return 0;
    return OGL_lay_out_line(begin, end, 0)->width;
}

void OGL_text_ink_rows(const char* begin, const char* end, int* bottom, int* top)
{
    OGL_font_get(0);
    OGL_font_slot* slot = OGL_fonts.slots[0];
    int lo = 0, hi = 0;
    bool any = false;
    if (begin < end) {
        const std::shared_ptr<const OGL_line_layout> laid = OGL_lay_out_line(begin, end, 0);
        for (const OGL_laid_glyph& lg : laid->glyphs) {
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

OGL_ink_reach OGL_line_ink_reach(float baseline)
{
    const int b = static_cast<int>(std::floor(baseline));
    return {b + OGL_line_ink_bottom, b + OGL_line_stack_top};
}

OGL_line_place OGL_place_line(const std::string& text, int lo, int hi, int margin)
{
    // The ink's rows (bottom, one past the top) laid out under a room.
    const auto rows = [&](int room) {
        OGL_stack_room held(room);
        std::pair<int, int> r;
        OGL_text_ink_rows(text.data(), text.data() + text.size(), &r.first, &r.second);
        return r;
    };
    // The shift nearest 0 that puts rows r within low..high; false when none does.
    const auto shift_into = [](std::pair<int, int> r, int low, int high, int* shift) {
        const int least = low - r.first, most = high - (r.second - 1);
        if (least > most) return false;
        *shift = std::clamp(0, least, most);
        return true;
    };
    OGL_line_place place;
    place.room = OGL_stack_room::top();
    std::pair<int, int> r = rows(place.room);
    if (r.second == r.first) return place;
    for (int room = place.room; room >= 0; --room) {
        if (room < place.room) {
            const std::pair<int, int> closer = rows(room);
            if (closer == r) continue;
            r = closer;
        }
        if (shift_into(r, lo + margin, hi - margin, &place.shift) || shift_into(r, lo, hi, &place.shift)) {
            place.room = room;
            return place;
        }
    }
    // Its foot on the band's bottom, what does not fit over its top; laid
    // out under the room its tallest stack takes set closest, so the other
    // stacks are set no closer than that one.
    place.fits = false;
    place.room = r.second;
    place.shift = lo - r.first;
    return place;
}

std::vector<std::pair<int, float>> OGL_text_cluster_advances(const char* begin, const char* end)
{
    if (begin >= end) return {};
    return cluster_advances(begin, end);
}

float OGL_string_width(const std::string& text)
{
    return OGL_text_width(text.data(), text.data() + text.size());
}

namespace {
// Where the caret stands beside a character: its edge toward the text before
// it (leading) or after it (trailing), in its own direction.
float leading_edge(const OGL_text_cluster& c) { return c.level & 1 ? c.right : c.left; }
float trailing_edge(const OGL_text_cluster& c) { return c.level & 1 ? c.left : c.right; }
}  // namespace

namespace {
// The stop of the caret at `at`: the last at or before it.
const OGL_caret_stop* stop_at(const std::vector<OGL_caret_stop>& stops, int at)
{
    const OGL_caret_stop* found = stops.empty() ? nullptr : &stops.front();
    for (const OGL_caret_stop& s : stops)
        if (s.at <= at) found = &s;
    return found;
}
}  // namespace

float OGL_line_carets::caret_x(int at) const
{
    const OGL_caret_stop* found = stop_at(stops, at);
    return found ? found->x : 0;
}

float OGL_line_carets::weak_caret_x(int at) const
{
    const OGL_caret_stop* found = stop_at(stops, at);
    return found ? found->weak_x : 0;
}

int OGL_line_carets::index_at(float x) const
{
    const OGL_caret_stop* nearest = nullptr;
    for (const OGL_caret_stop& s : stops)
        if (!nearest || std::fabs(s.x - x) < std::fabs(nearest->x - x)) nearest = &s;
    return nearest ? nearest->at : 0;
}

OGL_line_carets OGL_caret_stops(std::vector<OGL_text_cluster> clusters, int paragraph_level, float width)
{
    OGL_line_carets l;
    std::stable_sort(clusters.begin(), clusters.end(),
                     [](const OGL_text_cluster& a, const OGL_text_cluster& b) { return a.at < b.at; });
    l.clusters = std::move(clusters);
    const bool rtl = paragraph_level & 1;
    const float line_start = rtl ? width : 0, line_end = rtl ? 0 : width;
    const size_t n = l.clusters.size();
    l.stops.reserve(n + 1);
    for (size_t i = 0; i <= n; ++i) {
        const OGL_text_cluster* before = i ? &l.clusters[i - 1] : nullptr;
        const OGL_text_cluster* after = i < n ? &l.clusters[i] : nullptr;
        const int before_level = before ? before->level : paragraph_level;
        const int after_level = after ? after->level : paragraph_level;
        float x;
        if (after_level < before_level)
            x = after ? leading_edge(*after) : line_end;
        else
            x = before ? trailing_edge(*before) : line_start;
        // The second caret: beside the more deeply embedded neighbour, at
        // its edge toward the other, where a letter of its direction (and a
        // digit after a digit) goes; between two of one level, the caret.
        float weak = x;
        if (before_level > after_level)
            weak = before ? trailing_edge(*before) : line_start;
        else if (after_level > before_level)
            weak = after ? leading_edge(*after) : line_end;
        l.stops.push_back({after ? after->at : (before ? before->end : 0), x, weak});
    }
    return l;
}

OGL_line_carets OGL_text_carets(const char* begin, const char* end)
{
    if (begin >= end) return OGL_caret_stops({}, 0, 0);
    const std::shared_ptr<const OGL_line_layout> laid = OGL_lay_out_line(begin, end, 0);
    const OGL_line_layout& l = *laid;
    const int length = static_cast<int>(end - begin);
    // The glyphs' spans by the character (the first of its shaped cluster)
    // each stands for: from the pen before it to the pen after it, so that
    // no span reaches past the line's ends (a mark's own shift aside).
    struct shaped {
        int at;
        float left, right;
        int level;
    };
    std::vector<shaped> spans;
    // The span of each first byte, found in one step per glyph.
    std::vector<int> span_of(static_cast<size_t>(length), -1);
    float pen = 0;
    for (const OGL_laid_glyph& g : l.glyphs) {
        const float left = std::clamp(pen, 0.0f, l.width), right = std::clamp(pen + g.advance, left, l.width);
        pen += g.advance;
        if (g.at < 0 || g.at >= length) continue;
        int& index = span_of[static_cast<size_t>(g.at)];
        if (index < 0) {
            index = static_cast<int>(spans.size());
            spans.push_back({g.at, left, right, g.level});
        } else {
            shaped& same = spans[static_cast<size_t>(index)];
            same.left = std::min(same.left, left);
            same.right = std::max(same.right, right);
        }
    }
    std::sort(spans.begin(), spans.end(), [](const shaped& a, const shaped& b) { return a.at < b.at; });
    // Each shaped cluster runs to the next one; a cluster that holds several
    // characters a user sees (letters joined into one glyph) is shared among
    // them in equal parts, from its leading edge.
    const std::vector<char> starts = grapheme_starts(std::string(begin, end));
    std::vector<OGL_text_cluster> clusters;
    for (size_t k = 0; k < spans.size(); ++k) {
        const int from = k ? spans[k].at : 0;
        const int to = k + 1 < spans.size() ? spans[k + 1].at : length;
        std::vector<int> cuts{from};
        for (int b = from + 1; b < to; ++b)
            if (starts[static_cast<size_t>(b)]) cuts.push_back(b);
        cuts.push_back(to);
        const float w = (spans[k].right - spans[k].left) / static_cast<float>(cuts.size() - 1);
        const bool rtl = spans[k].level & 1;
        for (size_t j = 0; j + 1 < cuts.size(); ++j) {
            const float near = rtl ? spans[k].right - static_cast<float>(j + 1) * w : spans[k].left + static_cast<float>(j) * w;
            OGL_text_cluster piece{cuts[j], cuts[j + 1], near, near + w, spans[k].level};
            // A piece that does not start a character belongs to the one it is in.
            if (!clusters.empty() && !starts[static_cast<size_t>(cuts[j])]) {
                OGL_text_cluster& c = clusters.back();
                c.end = piece.end;
                c.left = std::min(c.left, piece.left);
                c.right = std::max(c.right, piece.right);
            } else {
                clusters.push_back(piece);
            }
        }
    }
    const int paragraph_level = paragraph_direction(begin, end) == OGL_text_direction::rtl ? 1 : 0;
    return OGL_caret_stops(std::move(clusters), paragraph_level, l.width);
}

// ------------------------------------------------------------------ drawing

namespace {
// The characters drawn within the ink of a cluster they do not start (a
// mark composed with its letter, an alef joined to its lam), by their byte
// offsets in the line.
std::vector<int> joined_characters(OGL_font_slot* slot, const OGL_line_layout& l, const char* q, const char* line_end)
{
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
    return joined_at;
}

// The colour as set_gl_colour passes it to OpenGL.
void drawn_colour(int colour, float alpha, float rgba[4])
{
    const int n = colour < 0 || colour >= ui_palette_colours ? 0 : colour;
    rgba[0] = ui_palette.colours[n][0];
    rgba[1] = ui_palette.colours[n][1];
    rgba[2] = ui_palette.colours[n][2];
    rgba[3] = alpha;
    ui_palette.adjust(&rgba[0], &rgba[1], &rgba[2], &rgba[3], n > 42);
    if (rgba[3] > 0.99f) rgba[3] = 1;
}

// The ink box of one line as it is drawn (the glyphs' bitmaps placed where
// the quads put them), with each glyph's box, for the draw record.
void record_line_ink(OGL_font_slot* slot, const OGL_line_layout& l, float pen, float Y, const char* q,
                     const char* line_end, int colour, float alpha)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    const float ox = window_record.content_x, oy = window_record.content_y;
    std::vector<float> glyphs;
    std::vector<int> glyph_at, stand_in_at;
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
    float rgba[4];
    drawn_colour(colour, alpha, rgba);
    const size_t recorded = OGL_draw_record.items.size();
    OGL_draw_record_text(x0 - ox, y0 - oy, x1 - ox, y1 - oy, std::string(q, line_end), glyphs, glyph_at, rgba);
    if (OGL_draw_record.items.size() > recorded) {
        OGL_draw_record.items.back().stand_in_at = stand_in_at;
        OGL_draw_record.items.back().joined_at = joined_characters(slot, l, q, line_end);
    }
}

// The glyphs of a line onto the screen, with their pen at (pen, Y): as
// many at a time as the glyph page holds; when it is full, those drawn so
// far go up and the page is emptied for the rest.
void draw_glyphs(OGL_font_slot* slot, const OGL_line_layout& l, float pen, float Y, int colour, float alpha)
{
    const size_t n = l.glyphs.size();
    size_t i = 0;
    do {
        size_t j = i;
        for (; j < n; ++j) {
            const uint32_t key = l.glyphs[j].key;
            if (!slot->cache.count(key) && OGL_font_page_nearly_full(slot)) {
                if (j > i) break;
                OGL_font_empty_page(slot);
            }
            OGL_font_glyph(slot, key);
        }
        OGL_font_upload_page(slot);
        set_gl_state(1, 1, 1, 1, 1, 1);
        ui_palette.set_gl_colour(colour, alpha);
        if (tman_is_loaded(slot->tex_ref) && !OGL_draw_record.hide_text) {
            tman_bind(slot->tex_ref, 0, 0);
            glBegin(GL_QUADS);
            for (size_t k = i; k < j; ++k) {
                const OGL_laid_glyph& g = l.glyphs[k];
                OGL_glyph_quad(slot, OGL_font_glyph(slot, g.key), pen + g.x, Y + g.y);
            }
            glEnd();
        }
        i = j;
    } while (i < n);
}

// A row of a text as it is drawn: its bytes and the direction of the
// paragraph it belongs to.
struct text_row {
    const char* begin;
    const char* end;
    OGL_text_direction direction;
};

// Whether the blank at p is a character of its own: a mark after it (a
// combining accent, a joiner) makes the two one character, which is no
// place to break and is never skipped.
bool lone_blank(const char* p, const char* end)
{
    if (p >= end || *p != 32) return false;
    if (p + 1 >= end) return true;
    uint32_t c = 0;
    const int n = plat::utf8_char(p + 1, end, &c);
    if (n == 0) return true;
    return grapheme_starts(std::string(p, p + 1 + n))[1] != 0;
}

// Past the line break at q, if any (base/line_breaks.h: CR LF is one), and
// the blanks that begin the next line.
const char* next_line_start(const char* q, const char* end)
{
    q += line_break_length(q, end);
    while (lone_blank(q, end)) ++q;
    return q;
}

// The rows of one paragraph (a text up to a line end) from its start:
// each ends at the last blank before the width is passed (inside a word
// without one, at the character that passes it), measured by the advances
// its characters are drawn with, each character's cut to whole points.
// Rows break only between the characters a user sees.  Each row keeps the
// paragraph's direction.  Returns the start of the text after the
// paragraph.
const char* break_paragraph(const char* begin, const char* end, float wrap_width, int cell_mode,
                            std::vector<text_row>& rows)
{
    const char* pe = begin;
    while (pe < end && !line_break_length(pe, end)) ++pe;
    const OGL_text_direction direction = paragraph_direction(begin, pe);
    // Every character of the paragraph, so that each row starts on one.
    const std::vector<std::pair<int, float>> clusters = cluster_advances(begin, pe, cell_mode, direction);
    const auto start_of = [&](size_t k) { return k < clusters.size() ? begin + clusters[k].first : pe; };
    size_t k = 0;  // the next character measured
    const char* q = begin;
    for (;;) {
        float l = 0;
        const char* s = q;  // the last blank
        const char* r = q;
        while (r < pe && l < wrap_width) {
            if (*r == 32 && start_of(k + 1) == r + 1) s = r;
            l += std::trunc(clusters[k].second);
            r = start_of(++k);
        }
        const char* line_end = r < pe && s != q ? s : r;
        rows.push_back({q, line_end, direction});
        q = next_line_start(line_end, end);
        if (line_end == pe || q >= end) return q;
        // The next row measures from its first character: back over those
        // measured past the break.
        const int from = static_cast<int>(q - begin);
        k = static_cast<size_t>(std::lower_bound(clusters.begin(), clusters.end(), std::make_pair(from, -1e30f)) -
                                clusters.begin());
        // (A row starts on a character: the break and the blanks skipped
        // are whole characters.)
        if (q < pe && (k == clusters.size() || clusters[k].first != from)) q = begin + clusters[--k].first;
    }
}

// The rows a text is drawn in: when wrapping, its paragraphs broken at the
// width; else the whole text in one row, its line ends drawn as boxes.
std::vector<text_row> text_rows(const std::string& text, float wrap_width, int cell_mode)
{
    std::vector<text_row> rows;
    const char* q = text.data();
    const char* const end = q + text.size();
    if (q >= end) return rows;
    if (!(wrap_width > 0 && wrap_width < 9999)) {
        rows.push_back({q, end, OGL_text_direction::from_text});
        return rows;
    }
    while (q < end) q = break_paragraph(q, end, wrap_width, cell_mode, rows);
    return rows;
}
}  // namespace

std::vector<OGL_text_row> OGL_string_rows(const std::string& text, float wrap_width, int cell_mode)
{
    std::vector<OGL_text_row> rows;
    for (const text_row& r : text_rows(text, wrap_width, cell_mode)) rows.push_back({std::string(r.begin, r.end), r.direction});
    return rows;
}

namespace {
// Draws the glyphs of a laid-out line with its pen's start at (pen, Y), in
// window points; the record and the trace of drawn lines keep them with
// the line's text (q..line_end).
void draw_laid_line(OGL_font_slot* slot, const OGL_line_layout& l, float pen, float Y, const char* q,
                    const char* line_end, int colour, float alpha)
{
    if (OGL_draw_record.on) record_line_ink(slot, l, pen, Y, q, line_end, colour, alpha);
    if (OGL_drawn_lines.on) {
        OGL_drawn_lines.lines.push_back({std::string(q, line_end), {}, {}});
        OGL_drawn_line& drawn = OGL_drawn_lines.lines.back();
        for (const OGL_laid_glyph& g : l.glyphs) {
            drawn.order.push_back(g.at);
            const float left = pen + g.x - window_record.content_x;
            drawn.spans.emplace_back(left, left + g.advance);
        }
    }
    draw_glyphs(slot, l, pen, Y, colour, alpha);
}
}  // namespace

void OGL_draw_line_part(int colour, float x, float y, const std::string& text, float left, float right, float alpha)
{
    if (text.empty()) return;
    OGL_font_get(0);
    OGL_font_slot* slot = OGL_fonts.slots[0];
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const std::shared_ptr<const OGL_line_layout> laid = OGL_lay_out_line(begin, end, 0);
    const OGL_line_layout& whole = *laid;
    // Each character's span: from the pen before its first glyph to the
    // pen after its last.
    std::unordered_map<int, std::pair<float, float>> span;
    float pen = 0;
    for (const OGL_laid_glyph& g : whole.glyphs) {
        auto found = span.find(g.at);
        if (found == span.end())
            span.emplace(g.at, std::make_pair(pen, pen + g.advance));
        else
            found->second = {std::min(found->second.first, pen), std::max(found->second.second, pen + g.advance)};
        pen += g.advance;
    }
    // The characters shown, and the stretch of the text from the first of
    // them to the end of the last, drawn as a line of its own.
    const int length = static_cast<int>(text.size());
    int lo = length, hi = 0;
    for (const auto& [at, s] : span)
        if (s.first >= left - 0.5f && s.second <= right + 0.5f) {
            lo = std::min(lo, at);
            hi = std::max(hi, at);
        }
    if (lo > hi) return;
    int after = length;
    for (const auto& e : span)
        if (e.first > hi) after = std::min(after, e.first);
    OGL_line_layout shown;
    shown.width = whole.width;
    for (OGL_laid_glyph g : whole.glyphs) {
        const std::pair<float, float>& s = span[g.at];
        if (s.first < left - 0.5f || s.second > right + 0.5f) continue;
        g.at -= lo;
        shown.glyphs.push_back(g);
    }
    const size_t recorded = OGL_draw_record.items.size();
    draw_laid_line(slot, shown, window_record.content_x + x, window_record.content_y + y, begin + lo, begin + after,
                   colour, alpha);
    if (OGL_draw_record.on && OGL_draw_record.items.size() > recorded && (lo > 0 || after < length)) {
        OGL_draw_record.items.back().whole = text;
        OGL_draw_record.items.back().part_at = lo;
    }
}

float OGL_draw_string(int colour, float x, float y, const std::string& text, float wrap_width, int cell_mode,
                      int align, float alpha, OGL_text_direction direction)
{
    if (text.empty()) return y;
    const int slot_number = cell_width(cell_mode) ? 1 : 0;
    const float cell = static_cast<float>(cell_width(cell_mode));
    OGL_font_get(slot_number);
    OGL_font_slot* slot = OGL_fonts.slots[slot_number];
    const bool wrapping = wrap_width > 0 && wrap_width < 9999;
    const float X = window_record.content_x + x;
    float Y = window_record.content_y + y;
    std::vector<text_row> rows = text_rows(text, wrap_width, cell_mode);
    if (!wrapping) rows[0].direction = direction;
    for (const text_row& row : rows) {
        const std::shared_ptr<const OGL_line_layout> l = OGL_lay_out_line(row.begin, row.end, cell_mode, row.direction);
        // A plain line is aligned by its whole-point width, as it is broken.
        float width = l->width;
        if (row.direction != OGL_text_direction::rtl && plain_ascii(row.begin, row.end)) {
            width = 0;
            for (const OGL_laid_glyph& g : l->glyphs) width += cell > 0 ? cell : std::trunc(g.advance);
        }
        const float pen = align == 1 ? X - width / 2 : (align == 2 ? X - width : X);
        draw_laid_line(slot, *l, pen, Y, row.begin, row.end, colour, alpha);
        if (wrapping) Y -= 10;
    }
    return Y - window_record.content_y;
}

// ------------------------------------------------------------------ numbers

void OGL_draw_char(int colour, float x, float y, char character)
{
    OGL_draw_string(colour, x, y, std::string(1, character), 9999, 3, 0, 1);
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
