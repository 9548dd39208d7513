// Where the interface put its texts and filled boxes in a frame, for checks
// that every caption and value stays legible.  When on, the text drawing
// records the ink box of every line it lays out, and the controls record the
// boxes they fill and the carets they draw, each item tagged with the
// control it belongs to.  The controls open an owner while they draw (its
// kind, anchor and caption); a text drawn outside every owner is an owner
// of its own.  Items are kept in drawing order and clipped to the scissor
// rectangle in force, so a later item lies over an earlier one; each keeps
// that clip, and a text keeps its glyphs' whole ink boxes and its colour, so
// that a check can tell ink cut off by a clip and text too faint to read.
// Off by default; switched off it costs one test of a flag.
#pragma once

#include <string>
#include <vector>

struct OGL_draw_owner {
    std::string kind;  // "float", "check", "button", "text", "path", "tab", "panel", "widget", ...
    float x = 0, y = 0;
    std::string caption;
};

enum OGL_draw_what : char {
    draw_text = 't',   // one line of text: its ink box
    draw_box = 'b',    // a bar, sprite or leaf widget the control fills
    draw_panel = 'p',  // a panel or window background
    draw_caret = 'c',  // a caret or the numeric field's caret cell
    draw_line = 'l',   // a straight line: its box, the ends in `line`
    draw_fill = 'f',   // an opaque flat rectangle drawn outside the controls
};

struct OGL_draw_item {
    char what = draw_text;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // canvas points from the client's corner
    int owner = -1;                        // index into owners
    std::string text;                      // the line, for texts
    // For texts: the ink box of each glyph, four floats each, in the same
    // canvas points (the box above is their union).
    std::vector<float> glyphs;
    // The clip rectangle in force (canvas points); right < left: none.
    float clip[4] = {0, 0, -1, -1};
    // For texts: each glyph's ink box before the clip, four floats each, and
    // the byte offset of its character in `text`; the colour drawn (after
    // the display adjustments), alpha last.
    std::vector<float> ink;
    std::vector<int> glyph_at;
    // The byte offsets of the characters no font has, drawn as stand-in boxes.
    std::vector<int> stand_in_at;
    // The byte offsets of the characters drawn within the glyph of another
    // (a mark composed with its letter, letters joined into one glyph).
    std::vector<int> joined_at;
    float colour[4] = {0, 0, 0, 1};
    // The part of its control an item is ("thumb", "arrow"), "" for none.
    std::string part;
    // For lines: the two ends (x, y, x, y), canvas points, before the clip.
    float line[4] = {0, 0, 0, 0};
    // For a text shortened to fit its box: the whole text it stands for.
    std::string whole;
    // For the part of a longer line a box scrolled along it shows (whole
    // is that line): the byte offset of text in it.
    int part_at = 0;
};

struct OGL_draw_record_t {
    bool on = false;
    std::vector<OGL_draw_owner> owners;
    std::vector<OGL_draw_item> items;
    int current = -1;  // the owner open now, -1 none
    // A clip of the widget tree's drawing (it sets the scissor directly);
    // right < left means none.
    float clip[4] = {0, 0, -1, -1};
    // The one scissor rectangle set directly (OGL_scissor_on: a table cell,
    // a widget), relative to the content origin; right < left means none.
    float scissor[4] = {0, 0, -1, -1};
    // The part of the open owner being drawn ("thumb", "arrow"), "" none.
    const char* part = "";
    // Set: texts are laid out and recorded but their glyphs not drawn, so
    // that a frame shows what lies under every text.
    bool hide_text = false;
};
extern OGL_draw_record_t OGL_draw_record;

// Empties the record (owners and items); leaves it on or off.
void OGL_draw_record_clear();
// Adds an item given relative to the content origin to the open owner (a
// text outside every owner opens its own), clipped to the scissor rectangle;
// nothing when it is clipped away.  It is kept relative to the client's
// corner.
void OGL_draw_record_add(char what, float x0, float y0, float x1, float y1, const std::string& text = "",
                         const std::vector<float>& glyphs = {});
// Adds a line of text as above, with its glyphs' byte offsets and the colour
// it is drawn in.
void OGL_draw_record_text(float x0, float y0, float x1, float y1, const std::string& text,
                          const std::vector<float>& glyphs, const std::vector<int>& glyph_at, const float colour[4]);

// Adds a straight line from (x1, y1) to (x2, y2), relative to the content
// origin, drawn in the given alpha; nothing when the clip holds none of it.
void OGL_draw_record_line(float x1, float y1, float x2, float y2, float alpha);

// Names the part of its control the items drawn in its life are.
class OGL_draw_part_scope {
public:
    explicit OGL_draw_part_scope(const char* part) : saved_(OGL_draw_record.part) { OGL_draw_record.part = part; }
    ~OGL_draw_part_scope() { OGL_draw_record.part = saved_; }
    OGL_draw_part_scope(const OGL_draw_part_scope&) = delete;
    OGL_draw_part_scope& operator=(const OGL_draw_part_scope&) = delete;

private:
    const char* saved_;
};

// Opens an owner for the life of the scope, unless one is open already (a
// text field inside a path field belongs to the path field).
class OGL_draw_owner_scope {
public:
    OGL_draw_owner_scope(const char* kind, float x, float y, const std::string& caption);
    ~OGL_draw_owner_scope();
    OGL_draw_owner_scope(const OGL_draw_owner_scope&) = delete;
    OGL_draw_owner_scope& operator=(const OGL_draw_owner_scope&) = delete;

private:
    bool opened_ = false;
};
