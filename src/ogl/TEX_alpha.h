// The alpha of a texture's first level as the driver holds it, read back
// once per upload of the texture and kept: whether a region of a picture is
// opaque, and which part of it is painted at all.  Regions are in texels of
// the first level, rows counted from the bottom, x1 and y1 excluded.
#pragma once

class TEX_obj;

// Whether every texel of the region has alpha 255 (a texture without alpha
// is opaque everywhere), so that a drawing sampling only those texels, in a
// colour of full alpha under a blending that keeps an opaque source, hides
// whatever lay beneath.  False for a texture that is not loaded, is loading,
// is not 2-D or cannot be read, and for a region reaching outside it.
bool TEX_region_opaque(const TEX_obj* t, int x0, int y0, int x1, int y1);
// The smallest box holding every texel of the region whose alpha is above
// `above`, clipped to the texture; false when there is none (or the
// texture cannot be read).  box: x0, y0, x1, y1.
bool TEX_region_painted(const TEX_obj* t, int x0, int y0, int x1, int y1, int above, int box[4]);
// Forgets every alpha read back (for a test that replaces textures).
void TEX_alpha_forget();
