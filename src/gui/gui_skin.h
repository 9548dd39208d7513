// Interface images and skin drawing: the small PNG images of
// "Resources/bitmaps/interface/" that the retained widgets draw their
// buttons, tracks, bars and frames from.  Each image is divided into a grid
// of cells (normal and pressed states, say) and stretched to any rectangle
// by keeping a border of a third of the cell and stretching the middle.
// Beside the drawing lives the image cache (a name once loaded keeps its
// texture for the life of the program) and the eight skin colours sampled
// from "palette.png".
//
// Positions are canvas points relative to the current window's content
// origin, y up.  Cells are counted from the image's bottom-left.
//
// Two families of names share one cache: the fractional ones
// (interface_texture, draw_interface_image, ui_palette_color, ...) and the
// whole-point ones the layout widgets use (skin_texture, draw_skin_slices,
// palette_color, ...), which simply forward.
#pragma once

#include <string>

class TEX_obj;

// The folder of the interface images, relative to the root folder.
extern const std::string interface_images_folder;
// The palette entry that ui_palette_color fills; draw in it afterwards.
constexpr int skin_palette_entry = 113;
constexpr int skin_colour_count = 8;

// ---------------------------------------------------------------- the cache
// The texture of an interface image, loaded on first use (a missing image
// is the texture manager's fatal alert).
TEX_obj* interface_texture(const std::string& name);
// Whether every pixel the image's texture can give to a drawing of it is
// opaque, so that a drawing covering a rectangle (mode 2 of
// draw_interface_image_mode) hides whatever lay beneath.  Read back from
// the texture once per loaded picture.  False for a missing image.
bool interface_image_opaque(const std::string& name);
// Pixel width and height of the image (not of its texture).
int interface_texture_width(const std::string& name);
int interface_texture_height(const std::string& name);

// ---------------------------------------------------------------- drawing
// Cell (col, row) of the image cut into cols x rows cells, placed in the
// rectangle by the modes: 0 natural size at the left (bottom), 1 natural
// size centred, 2 natural size at the right (top), 3 stretched to fill with
// the thirds of the cell as borders.
void draw_interface_image(const std::string& name, float left, float bottom, float right, float top, int col,
                          int row, int cols, int rows, int x_mode, int y_mode);
// The whole image stretched to the rectangle.
void draw_interface_image_whole(const std::string& name, float left, float bottom, float right, float top);
// Nothing for an empty name; mode 0 three columns (stretched across, natural
// height, centred vertically), 1 three rows, 2 nine slices, 3 the whole image.
void draw_interface_image_mode(const std::string& name, int mode, float left, float bottom, float right,
                               float top);
// Whether draw_interface_image_mode(name, mode, ...) paints every pixel of
// its rectangle opaque under a blending that keeps an opaque source
// (OGL_blend_keeps_opaque_source, asked by whoever leaves something out
// under it): the nine slices of mode 2 reach from edge to edge, so an
// opaque picture drawn so covers it.
bool interface_image_mode_covers(const std::string& name, int mode);
// A cell column (row) at one texel a point, lengthened to the rectangle by
// repeating the middle third of the image's height (width).
void draw_interface_strip_v(const std::string& name, float left, float bottom, float right, float top, int col,
                            int row, int cols, int rows);
void draw_interface_strip_h(const std::string& name, float left, float bottom, float right, float top, int col,
                            int row, int cols, int rows);
// One quad at (x, y) of w x h points showing texels u..u+w, v..v+h of a
// texture of GW x GH texels.  Inside a glBegin(GL_QUADS) of the caller;
// wound clockwise, the front face of the program's 2-D drawing.
void draw_pixel_quad(float v, float u, float x, float y, float w, float h, float GW, float GH);

// ---------------------------------------------------------------- skin colours
// Sets palette entry 113 to skin colour index (0..7), loading the colours
// on first use.
void ui_palette_color(int index);
// The strip of "palette.png" for skin colour index over the rectangle.
void draw_palette_swatch(int index, float left, float bottom, float right, float top);
// The eight colours when "palette.png" cannot be read: those the image
// generator paints, r g b each 0..255.
extern const unsigned char skin_colours_built_in[skin_colour_count][3];
// The colour of index as loaded (0..1 floats); loads on first use.
const float* skin_colour(int index);

// ---------------------------------------------------------------- whole points
TEX_obj* skin_texture(const std::string& name);
int skin_texture_width(const std::string& name);
int skin_texture_height(const std::string& name);
void draw_skin_slices(const std::string& name, int left, int bottom, int right, int top, int col, int row, int cols,
                      int rows, int x_mode, int y_mode);
void draw_skin_whole(const std::string& name, int left, int bottom, int right, int top);
void draw_skin_mode(const std::string& name, int mode, int left, int bottom, int right, int top);
void draw_skin_strip_v(const std::string& name, int left, int bottom, int right, int top, int col, int row, int cols,
                       int rows);
void draw_skin_strip_h(const std::string& name, int left, int bottom, int right, int top, int col, int row, int cols,
                       int rows);
void palette_color(int index);

// For tests: forgets the cached images (dropping their references) and the
// skin colours, so that another root folder is read afresh.
void interface_images_forget();
// How many times the skin colours were loaded since start (tests).
int skin_colour_loads();
