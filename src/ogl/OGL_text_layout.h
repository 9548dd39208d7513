// The text layout: lines of UTF-8 laid out as they are drawn (the order of
// the bidirectional algorithm, each run shaped by the face that draws it),
// broken into rows when wrapping, measured, hit-tested and drawn with the
// glyphs of the font slots (OGL_font.h, the unit below this one).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// ---------------------------------------------------------------- drawing and measuring
// The direction of the paragraph a line belongs to: taken from the line's
// own first strong character, or given (a row of a wrapped paragraph keeps
// the paragraph's).
enum class OGL_text_direction { from_text, ltr, rtl };

// cell_mode 1, 2, 3: the monospaced font in cells of 6, 8, 10 points; any
// other value the proportional font.  align 1 centred on x, 2 right-aligned
// to x.  Wrapping is on when 0 < wrap_width < 9999: each line break
// (base/line_breaks.h: CR LF, CR, LF, NEL, U+2028, U+2029) ends a paragraph,
// the lines the editing engine breaks a text into.  Returns the y below the
// last line (y minus 10 per line when wrapping, else y).  Each paragraph of
// a wrapped text is read in the direction of its first strong character,
// every row of it alike; `direction` is that of a text drawn unwrapped.
float OGL_draw_string(int colour, float x, float y, const std::string& text, float wrap_width, int cell_mode,
                      int align, float alpha, OGL_text_direction direction = OGL_text_direction::from_text);
// One line of the proportional font laid out whole, its pen's start at
// (x, y), showing only the characters that lie whole within left..right
// (points from the pen's start): the part of a long line a box scrolled
// along it shows, each character where the whole line puts it.
void OGL_draw_line_part(int colour, float x, float y, const std::string& text, float left, float right, float alpha);
// The rows OGL_draw_string draws of a text, broken the same way (none for
// an empty text), without their line ends, with the direction of each
// row's paragraph: to draw each row unwrapped as it is drawn in the whole.
struct OGL_text_row {
    std::string text;
    OGL_text_direction direction;
};
std::vector<OGL_text_row> OGL_string_rows(const std::string& text, float wrap_width, int cell_mode);
// These measure with the proportional font.
float OGL_string_width(const std::string& text);
float OGL_text_width(const char* begin, const char* end);
// The characters a user sees in a line of the proportional font (its
// grapheme clusters), in the order they are stored, each with the advances
// of its glyphs in the line laid out whole: (byte offset, advance).  A text
// is cut or fitted between them only.
std::vector<std::pair<int, float>> OGL_text_cluster_advances(const char* begin, const char* end);
// The caret in a line of the proportional font as it is drawn.  It stands
// only between the characters a user sees (base/graphemes.h) and at the
// line's ends; each of those places has an x of its own, from the line's
// left end.  A character (the letters a face joins into one glyph share
// it) spans the pens before and after its glyphs; level is its embedding
// level in the bidirectional algorithm (odd: right to left).
struct OGL_text_cluster {
    int at, end;  // its bytes from the line's start
    float left, right;
    int level;
};
// Where the runs of the two directions meet, a caret in one place cannot
// show where the next letter goes: a letter of the paragraph's direction
// goes where the caret stands (x), one of the other direction where the
// second caret does (weak_x).  Elsewhere both are one.
struct OGL_caret_stop {
    int at;  // a byte offset from the line's start
    float x;
    float weak_x = x;
};
struct OGL_line_carets {
    std::vector<OGL_text_cluster> clusters;  // in the stored order
    std::vector<OGL_caret_stop> stops;       // in the stored order: each character's start, then the end
    // The x of the caret at `at` (inside a character: at its start).
    float caret_x(int at) const;
    // The x of the second caret at `at`, where a letter of the direction
    // other than the paragraph's goes.
    float weak_caret_x(int at) const;
    // Where a click at x puts the caret: the stop nearest x, so past either
    // end of the line the stop drawn at that end.
    int index_at(float x) const;
};
// The stops of a line drawn as `clusters`, in a paragraph of the given
// level, `width` wide.  The caret between two characters is drawn beside
// the one less deeply embedded, at its edge toward the other (between two
// of one level, where they meet); past either end of the line the
// paragraph stands as a neighbour of its own level, its edge the line's
// end.  So what is typed in the direction of the text around a run (the
// paragraph's, at the line's ends) appears where the caret is drawn, and
// the start and the end of the line are drawn at its ends in the
// paragraph's direction.  Where the two neighbours' levels differ, the
// second caret is drawn beside the more deeply embedded one, at its edge
// toward the other: where a letter of its direction typed there goes (and
// a digit after a number in a run of the other direction).  So each
// character Backspace or Delete would take is drawn beside one of them.
OGL_line_carets OGL_caret_stops(std::vector<OGL_text_cluster> clusters, int paragraph_level, float width);
// The same for a line of the proportional font as OGL_draw_string draws it
// (the paragraph's direction from its first strong character).
OGL_line_carets OGL_text_carets(const char* begin, const char* end);
// The rows the ink of a text in the proportional font covers, relative to
// a whole-point baseline: from *bottom (the lowest row, below the baseline
// when negative) to *top (above the highest row).  Both 0 for a text
// without ink.
void OGL_text_ink_rows(const char* begin, const char* end, int* bottom, int* top);

// The box the ink of a line's marks stays in, in rows from a whole-point
// baseline: from OGL_line_ink_bottom up to below OGL_line_ink_top, the
// first two marks over a letter up to below OGL_line_stack_top.  It holds
// the stacks the living scripts write: a Vietnamese capital with two
// accents (each drawn apart, a row clear of the ink under it), Thai's and
// Lao's vowel and tone over a tall letter, Devanagari's, Arabic's and
// Hebrew's marks, and the marks under a descending letter or a subscript
// (Khmer's vowels under a subscript, Arabic's kasratan under a final yeh)
// as deep as the faces set them.  A taller pile of combining marks is cut
// at its edge.
// (The rows of the lists are 15 points apart: only a vowel and tone over a
// tall letter reach up among the letters of the row above.)
constexpr int OGL_line_ink_top = 14;
constexpr int OGL_line_stack_top = 18;
constexpr int OGL_line_ink_bottom = -7;

// The room over the letters in the lines laid out while one is held: the
// marks over a letter reach up to below `top` (rows from the baseline)
// where they can, so that in rows set closely a stack never reaches up to
// the row above and reads as one of its marks.  A stack taller than the
// room is set closer, as far as that keeps its marks apart: first the
// clear rows between its marks go (from the top down), then the one over
// the letter, then its first mark comes down to where the face sets it.
// Outside one, the room is OGL_line_stack_top.
class OGL_stack_room {
public:
    explicit OGL_stack_room(int top);
    ~OGL_stack_room();
    OGL_stack_room(const OGL_stack_room&) = delete;
    OGL_stack_room& operator=(const OGL_stack_room&) = delete;
    static int top();

private:
    int saved;
};

// The rows the ink of a line standing on `baseline` (points of the
// window's content) may reach: from bottom up to below top (the box of
// OGL_line_ink_bottom and OGL_line_stack_top, whatever the room).  Fields
// and table cells clip their text to these rows, not to their frames, so
// that no mark of a stack is cut.
struct OGL_ink_reach {
    int bottom, top;
};
OGL_ink_reach OGL_line_ink_reach(float baseline);

// Where a line of the proportional font stands in a band of rows drawn
// around it (a field's frame, a table cell's box), so that its marks keep
// off the band's lines: how many rows its baseline moves (up when
// positive) and the room over its letters to lay it out under
// (OGL_stack_room), keeping its ink within rows lo..hi (from the baseline
// as set, both inclusive), `margin` rows clear of either end where it can.
// Its stacks are set closer only as far as they must, under the most room
// that lets the line fit, and the line then moves the fewest rows that
// let it: a line that fits stays where it is set, under the room in
// force.  One that fits no way (the band lower than its closest setting)
// is set closest, its foot on the band's bottom and what does not fit over
// the band's top; `fits` says which.
struct OGL_line_place {
    int shift = 0;
    int room = OGL_line_stack_top;
    bool fits = true;
};
OGL_line_place OGL_place_line(const std::string& text, int lo, int hi, int margin);

// While one is held, the lines laid out (drawn, measured, hit-tested) are
// names: every blank other than the space in them (a no-break space, the
// spaces of typesetting, an ideographic space, the Braille blank) is drawn
// as the box of its number, as at the ends of any line, so that no name
// passes for another written with spaces.  Outside one, such a blank
// between letters is a blank.  Whatever draws names holds one over their
// drawing and over what measures them for the caret and the mouse.
class OGL_name_lines {
public:
    OGL_name_lines();
    ~OGL_name_lines();
    OGL_name_lines(const OGL_name_lines&) = delete;
    OGL_name_lines& operator=(const OGL_name_lines&) = delete;
    static bool held();

private:
    bool saved;
};

// A control character other than a line end is drawn as the picture that
// names it (U+2400 + its code, a tab as HT; delete U+2421), so that it
// takes room and shows.  A line drawn whole (a label, a name) draws each
// line end (CR, LF, NEL, the line and the paragraph separator) as the box
// of its number, as it draws the invisible characters, never as a
// character a user can type.  For a text whose line ends would start rows
// of their own (a list of names), this gives each line end a picture:
// CR and LF theirs, NEL the picture of a new line (U+2424), the line
// separator a return arrow (U+21B5), the paragraph separator the pilcrow.
// Any other character is itself.
uint32_t OGL_shown_code_point(uint32_t c);

// A name as the lists show it: the spaces among the blanks that begin or
// end it as the picture of a space (U+2420), so that a name ending in one
// never looks like the name without it.  (The other blanks there are drawn
// as their boxes.)
std::string OGL_name_shown(const std::string& name);

// A line of text laid out as it is drawn: the characters in the order the
// bidirectional algorithm gives, shaped by the face that draws each run
// (joined letters, marks placed over their letters).  Glyphs go from left
// to right; `at` is the byte offset of the character (the first of a
// cluster) each stands for.  A byte that is not UTF-8 is a box with its
// two hexadecimal digits; a line end the box of its number; another
// control character the picture that names it.
struct OGL_laid_glyph {
    uint32_t key;  // the glyph in its slot's cache
    float x, y;    // its pen position from the line's start, points
    float advance;
    int at;
    bool rtl;   // in a right-to-left run
    int level;  // its embedding level in the bidirectional algorithm (odd: rtl)
};
struct OGL_line_layout {
    std::vector<OGL_laid_glyph> glyphs;
    float width = 0;  // the pen's end
};
// cell_mode as for OGL_draw_string.  The line is taken whole: line ends in
// it are drawn as the boxes of their numbers.  The layout handed out stays
// valid while held.
std::shared_ptr<const OGL_line_layout> OGL_lay_out_line(const char* begin, const char* end, int cell_mode,
                                                        OGL_text_direction direction = OGL_text_direction::from_text);

// When on, every line OGL_draw_string draws is kept with the byte offsets of
// its glyphs from left to right, for checks of the drawn order from outside,
// and the pen's span of each (left and right, in points of the window's
// content).
struct OGL_drawn_line {
    std::string text;
    std::vector<int> order;
    std::vector<std::pair<float, float>> spans;
};
struct OGL_drawn_lines_t {
    bool on = false;
    std::vector<OGL_drawn_line> lines;
};
extern OGL_drawn_lines_t OGL_drawn_lines;

// ---------------------------------------------------------------- numbers
// One character in the monospaced font's 10-point cell.
void OGL_draw_char(int colour, float x, float y, char character);
// cell_mode 3: the digits in fixed 10-point cells with the sign, point and
// grouping commas in between; else the text of OGL_format_float (OGL_font.h).
void OGL_draw_number(int colour, float x, float y, float value, int digits, int decimals, int cell_mode, int pad_mode,
                     int align);
