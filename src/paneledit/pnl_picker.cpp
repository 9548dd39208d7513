// The instrument catalogue (a folder tree of every type that can be added)
// and the picker widgets over it: the table content, the preview, the
// description and the drag payload of a new instrument.
#include "paneledit/pnl_picker.h"

#include <algorithm>
#include <cstring>

#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/localisation.h"
#include "base/pref.h"
#include "gui/gui_skin.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_view.h"
#include "ogl/TEX_obj.h"
#include "ogl/tman.h"
#include "panel/pnl_inst.h"
#include "paneledit/pnl_document.h"

// Sorts the instrument types into a tree by picture path, flattens its open part into picker_rows,
// and lets the table, preview, description and drag payload work from these shared globals. The
// first pnl_picker_list builds the tree. A click stores the selected node and type and fetches the
// picture, which the preview and the dragged payload then both draw. After any change to a node's
// open flag the rows must be rebuilt, because the table reads only the flattened list.
catalogue_node* catalogue_root = nullptr;
// The "Generic" tab lists from this node along its siblings, so the "generic" folder itself gets
// no row there.
catalogue_node* catalogue_generic_start = nullptr;
catalogue_node* catalogue_selected = nullptr;
std::vector<catalogue_node*> picker_rows;
// An index into picker_rows, counted from the top, not a table row, which counts from the bottom;
// -1 for none.
int picker_selected_row = -1;
int picker_selected_type = -1;
// Holds the reference that request_preview gives back when it fetches another picture. May be
// null.
TEX_obj* picker_preview_tex = nullptr;
std::string picker_last_preview_path;

namespace {
// Lower-cases both texts and compares them byte by byte.
int compare_no_case(const std::string& a, const std::string& b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes above 127 sort after ASCII; only A to Z are folded.
        int ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
        if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // With an equal beginning the shorter text comes first: "Gear" sorts before "gearbox".
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Only a finished load (loaded is 1) without video memory counts as having no picture; any other
// load state passes.
bool has_image(const TEX_obj* t) { return t && !(t->loaded.load() == 1 && t->vram_bytes == 0); }

// A reference into the preferences, so assigning to it changes the stored setting.
int& show_generics() { return pref_values.show_generics; }
}  // namespace

// The range test comes first because type indexes the picture table. Types with a null or empty
// path are left out too.
bool catalogue_has_type(int type)
{
    if (type < 0 || type >= inst_type_count) return false;
    if (type == inst_type_group || type == 895 || type == 896) return false;
    const char* image = inst_type_images[type];
    return image && image[0];
}

bool is_hud_type(int type)
{
    return (type >= 589 && type <= 608) || (type >= 810 && type <= 820) || (type >= 831 && type <= 832);
}

// ---------------------------------------------------------------- the tree

catalogue_node* catalogue_find(const std::string& path, int create)
{
    // Works upwards by recursion: "buttons/lights/x.png" first asks for "buttons/lights", which
    // asks for "buttons". With create set, missing parents are made on the way as folders; without
    // it a missing parent ends the search with null.
    const size_t slash = path.rfind('/');
    const std::string parent_path = slash == std::string::npos ? std::string() : path.substr(0, slash);
    catalogue_node* parent = nullptr;
    // Points at the pointer to change, so inserting at the head of a list and in its middle are
    // the same step.
    catalogue_node** link = &catalogue_root;
    if (!parent_path.empty()) {
        parent = catalogue_find(parent_path, create);
        if (!parent) return nullptr;
        link = &parent->first_child;
    }
    while (*link) {
        // The exact test comes before the ordering test, so paths that differ only in case remain
        // separate nodes.
        if ((*link)->path == path) return *link;
        // The first larger sibling proves the path absent and marks the place that keeps the list
        // sorted.
        if (compare_no_case(path, (*link)->path) < 0) break;
        link = &(*link)->next;
    }
    if (!create) return nullptr;
    catalogue_node* node = new catalogue_node;
    path_file_name(node->name, path);
    node->path = path;
    node->depth = parent ? parent->depth + 1 : 0;
    node->next = *link;
    *link = node;
    return node;
}

// Turns the node, created as a folder by default, into an entry. A second type with the same path
// reuses the node and replaces its type and description.
void catalogue_add(const std::string& path, const std::string& description, int type)
{
    if (path.empty()) return;
    catalogue_node* node = catalogue_find(path, 1);
    node->type = type;
    node->is_folder = 0;
    node->description = description.empty() ? description : translate(description);
}

void build_catalogue()
{
    for (int type = 0; type < inst_type_count; ++type)
        if (catalogue_has_type(type)) catalogue_add(inst_type_images[type], catalogue_description(type), type);
    // Looked up without creating, so it must follow the loop; null if no type has this path, which
    // leaves the generic tab empty.
    catalogue_generic_start = catalogue_find("generic/gen_annun.png", 0);
    pnl_add_callback(picker_tab_changed, 0);
}

// Appends each node before its children, without clearing the list. A closed folder hides its
// whole subtree, but the open flags inside survive for when it is opened again.
void picker_add_rows(catalogue_node* first)
{
    for (catalogue_node* node = first; node; node = node->next) {
        picker_rows.push_back(node);
        if (node->is_open && node->first_child) picker_add_rows(node->first_child);
    }
}

void picker_rebuild_rows()
{
    picker_rows.clear();
    picker_add_rows(show_generics() ? catalogue_generic_start : catalogue_root);
}

void picker_tab_changed(int kind, intptr_t)
{
    // The tab buttons broadcast before they store the new tab: the flag
    // still names the old one.
    if (kind != 4) return;
    show_generics() = show_generics() ? 0 : 1;
    picker_rebuild_rows();
    // Flips the flag back, as the tab buttons store the new value themselves after the broadcast.
    show_generics() = show_generics() ? 0 : 1;
}

// ---------------------------------------------------------------- the table content

pnl_picker_list::pnl_picker_list()
{
    // The tree is shared by all lists and outlives them; the rows are rebuilt for each new list.
    if (!catalogue_root) build_catalogue();
    picker_rebuild_rows();
}

int pnl_picker_list::column_count() { return 1; }

int pnl_picker_list::row_count() { return static_cast<int>(picker_rows.size()); }

namespace {
catalogue_node* row_node(int row, int* position)
{
    const int n = static_cast<int>(picker_rows.size());
    // Turns the table's bottom-up row into a top-down index: with 5 rows, row 0 is index 4 and row
    // 4 is index 0.
    const int p = n - 1 - row;
    if (p < 0 || p >= n) return nullptr;
    if (position) *position = p;
    return picker_rows[static_cast<size_t>(p)];
}

// Prefers the picture in the aircraft's own folder and falls back to the default one. The type
// must be one the catalogue lists, as its path is used without a null test.
void request_preview(int type)
{
    const std::string image = inst_type_images[type];
    std::string folder;
    path_dir_part(folder, acf_edited_path());
    const std::string own = folder + (window_record.win_enum == 603 ? "cockpit_3d/" : "cockpit/") + image;
    const std::string fallback = std::string("Resources/") + "bitmaps/" + "cockpit/" + image;
    if (own == picker_last_preview_path) return;
    // Remembered before loading, so asking for the same path again does nothing, even if the
    // picture was missing.
    picker_last_preview_path = own;
    TEX_obj* texture = tman_get_by_path(0, 0x200402, 2, own);
    TEX_obj_release(picker_preview_tex);
    picker_preview_tex = texture;
    if (texture && texture->loaded.load() == 1 && !has_image(texture)) {
        // A missing default picture leaves a texture without image (drawn
        // blank); it is no reason to end the program.
        picker_preview_tex = tman_get_by_path(0, 0x200402, 2, fallback);
        TEX_obj_release(texture);
    }
}

// The payload must come from new, since its finished() deletes it.
pnl_drag_new_inst* new_payload()
{
    return new pnl_drag_new_inst(catalogue_selected ? catalogue_selected->name : std::string());
}
}  // namespace

// A row outside the list leaves out untouched. Folders get the disclosure control and can't be
// dragged; entries are the reverse.
void pnl_picker_list::cell(int, int row, pnl_table_cell& out)
{
    int p = -1;
    catalogue_node* node = row_node(row, &p);
    if (!node) return;
    out.kind = pnl_cell_text;
    out.text = node->name;
    out.selected = p == picker_selected_row ? 1 : 0;
    out.editable = 0;
    out.selects_row = 1;
    out.disclosure = node->is_folder;
    out.can_toggle = node->is_folder;
    out.open = node->is_open;
    out.indent = node->depth;
    out.draggable = node->is_folder ? 0 : 1;
}

void pnl_picker_list::set_cell(int, int, const pnl_table_cell&) {}

void pnl_picker_list::click_row(int, int row)
{
    int p = -1;
    catalogue_node* node = row_node(row, &p);
    if (!node) return;
    picker_selected_row = p;
    // A double click on a folder opens or closes it and returns before the selected node and type
    // are touched.
    if (ui_mouse.double_click[0] && node->is_folder) {
        node->is_open = node->is_open ? 0 : 1;
        picker_rebuild_rows();
        return;
    }
    if (node == catalogue_selected) return;
    catalogue_selected = node;
    picker_selected_type = node->type;
    // A folder has no picture to fetch. The old texture stays loaded, and the preview hides it by
    // testing the type for -1.
    if (picker_selected_type == -1) return;
    request_preview(picker_selected_type);
}

void pnl_picker_list::toggle_row(int, int row)
{
    catalogue_node* node = row_node(row, nullptr);
    if (!node || !node->is_folder) return;
    node->is_open = node->is_open ? 0 : 1;
    picker_rebuild_rows();
}

std::string pnl_picker_list::column_title(int) { return translate("Instrument"); }

int pnl_picker_list::rows_draggable(int) { return 0; }

void pnl_picker_list::drop_rows(int) {}

// The row is ignored: the payload takes its name from catalogue_selected, so the dragged row must
// already have been selected by click_row.
int pnl_picker_list::start_drag(int, int, float, float, const float*)
{
    gui_start_drag(new_payload());
    return 1;
}

// ---------------------------------------------------------------- drag payload

namespace {
// The picture's pixel size and its texture coordinates' extent.
bool picture_size(float* w, float* h, float* tw, float* th)
{
    TEX_obj* t = picker_preview_tex;
    // The sizes serve as divisors and so must be positive. A 100 pixel wide picture in a 128 wide
    // texture gives tw = 0.78125, which keeps the padding out of the quad. On false the outputs
    // are untouched.
    if (!t || t->image_width <= 0 || t->image_height <= 0 || t->gl_width <= 0 || t->gl_height <= 0) return false;
    *w = static_cast<float>(t->image_width);
    *h = static_cast<float>(t->image_height);
    *tw = *w / static_cast<float>(t->gl_width);
    *th = *h / static_cast<float>(t->gl_height);
    return true;
}

// Uses the preview texture without a null test; callers must have had true from picture_size.
void draw_picture(float l, float b, float r, float t, float tw, float th, float alpha)
{
    OGL_draw_tex_quad(picker_preview_tex->manual_ref, 0, alpha, l, b, 0, 0, l, t, 0, th, r, t, tw, th, r, b, tw, 0, 1,
                      1, 0);
}
}  // namespace

void pnl_drag_new_inst::draw_drag(int xi, int yi, int scale)
{
    float w, h, tw, th;
    if (!picture_size(&w, &h, &tw, &th)) return;
    const float s = scale > 0 ? static_cast<float>(scale) : 1.0f;
    // Without an accepting target the picture is drawn at its own size and half transparent; a
    // target's scale makes it opaque. At scale 2 a 100 by 40 picture covers 200 by 80, centred on
    // the mouse.
    const float alpha = scale > 0 ? 1.0f : 0.5f;
    const float x = static_cast<float>(xi), y = static_cast<float>(yi);
    draw_picture(x - w * s * 0.5f, y - h * s * 0.5f, x + w * s * 0.5f, y + h * s * 0.5f, tw, th, alpha);
}

// Ends the payload's life; its pointer must not be used afterwards.
void pnl_drag_new_inst::finished() { delete this; }

// ---------------------------------------------------------------- preview and description

void pnl_picker_preview::picture_rect(const gui_rect& b, float out[4])
{
    // Without a picture these sizes stay, so the divisions below still work and the result is a
    // small centred box.
    float w = 10, h = 10, tw, th;
    picture_size(&w, &h, &tw, &th);
    // The smaller ratio fits both sides and keeps the proportions; it is capped at 1, so small
    // pictures aren't enlarged. A 200 by 50 picture in a 100 by 100 box gets k = 0.5 and spans 0
    // to 100 across and 37.5 to 62.5 upwards.
    float k = std::min(static_cast<float>(b.top - b.bottom) / h, static_cast<float>(b.right - b.left) / w);
    if (k > 1) k = 1;
    // These are sums of opposite edges, twice the centre; the halving below makes up for it.
    const float cx = static_cast<float>(b.left + b.right), cy = static_cast<float>(b.bottom + b.top);
    out[0] = (cx - k * w) / 2;
    out[2] = (cx + k * w) / 2;
    out[1] = (cy - k * h) / 2;
    out[3] = (cy + k * h) / 2;
}

void pnl_picker_preview::draw(const gui_rect& b, const gui_rect&)
{
    if (picker_selected_type == -1) return;
    float w, h, tw, th;
    if (!picture_size(&w, &h, &tw, &th)) return;
    float r[4];
    picture_rect(b, r);
    draw_picture(r[0], r[1], r[2], r[3], tw, th, 1);
}

int pnl_picker_preview::mouse_down(const gui_rect& b, int xi, int yi, int)
{
    if (picker_selected_type == -1) return 0;
    float r[4];
    picture_rect(b, r);
    const float x = static_cast<float>(xi), y = static_cast<float>(yi);
    // The press must hit the picture itself, edges included; the empty space around it starts no
    // drag.
    if (x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3]) gui_start_drag(new_payload());
    return 0;
}

// Asks for the full pixel size; picture_rect shrinks the picture if the widget gets less.
void pnl_picker_preview::desired_size(int* width, int* height)
{
    float w, h, tw, th;
    if (picker_selected_type == -1 || !picture_size(&w, &h, &tw, &th)) {
        *width = *height = 10;
        return;
    }
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
}

void pnl_picker_descrip::draw(const gui_rect& b, const gui_rect&)
{
    if (!catalogue_selected) return;
    ui_palette_color(3);
    // Three pixels of margin on each side account for the 6 taken off the wrapping width.
    OGL_draw_string(skin_palette_entry, static_cast<float>(b.left) + 3, static_cast<float>(b.top) - 10,
                    catalogue_selected->description, static_cast<float>(b.right - b.left - 6), 0, 0, 1);
}

// The height is a rough guess from the text's length in bytes, not a measured layout: 240 bytes
// ask for 80 pixels.
void pnl_picker_descrip::desired_size(int* width, int* height)
{
    *width = 10;
    *height = catalogue_selected ? static_cast<int>(catalogue_selected->description.size() / 3) : 10;
}
