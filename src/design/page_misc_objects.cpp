// Window 614, "Misc Objects": the 3-D objects attached to the aircraft, one
// list row each with its placement, file, lighting, shadow and drawing
// flags, moved up and down, added and deleted; below the list the same
// flags for the cockpit object.
#include <string>
#include <utility>

#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "base/file_ops.h"
#include "base/localisation.h"
#include "base/log.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/design_rows.h"
#include "design/page_control_geometry.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_text.h"
#include "obj/obj_registry.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"

// Draws and edits the list of objects attached to an aircraft, working straight on acf._obja. The
// rows change flags and paths at once, while delete and move clicks are only noted and carried out
// after the loop, so the row references stay valid during drawing. A new path goes through
// misc_object_reload, which replaces the loaded object and balances its references. Loading and
// reference counting go through this replaceable table, so an object has to be taken and given
// back through the same set of functions.
misc_object_calls_t misc_object_calls = {obj_load, obj_add_ref, obj_release};
// Has to name the same three functions as the initialiser above, since it returns the table to
// that starting state.
void misc_object_calls_reset() { misc_object_calls = {obj_load, obj_add_ref, obj_release}; }

namespace {
void open_maker_page_unavailable(const std::string&) { placeholder_note("Opening the maker's web pages"); }
}  // namespace
void (*design_open_maker_page_hook)(const std::string& page) = open_maker_page_unavailable;

void swap_attached_objects(acf_struct& acf, int a, int b)
{
    const int n = static_cast<int>(acf._obja.size());
    if (a < 0 || b < 0 || a >= n || b >= n || a == b) return;
    // Whole entries change places, so path, flags and loaded object travel together and no
    // reference count needs touching.
    std::swap(acf._obja[static_cast<size_t>(a)], acf._obja[static_cast<size_t>(b)]);
}

namespace {
std::string tr(const std::string& s) { return translate(s); }

bool inside(float v, float lo, float hi) { return v >= lo && v <= hi; }

void label(int colour, float x, float y, const std::string& text, float wrap, int align)
{
    if (BTN_trace.on) BTN_trace_add("label", x, y, wrap, 0, 0, 0, 0, 0, text, nullptr);
    OGL_draw_string(colour, x, y, text, wrap, 0, align, 1);
}

// One flag bit edited by a check box; written back only when toggled.
void flag_check(float x, float y, int* flags, int bit, const std::string& caption)
{
    int v = (*flags >> bit) & 1;
    // Only the one bit is cleared and refilled: with flags 64 and bit 2, ticking gives (64 & ~4) |
    // 4 = 68, and the other flags stay as they were.
    if (BTN_check(x, y, &v, caption, 0)) *flags = (*flags & ~(1 << bit)) | ((v & 1) << bit);
}

// The lighting, shadow and drawing flags of one object, the lighting pop-up
// at (700, base); the hi-res box only where asked.
void object_flags(float base, int* flags, bool with_hires)
{
    // Bits 0 and 1 hold the lighting, 2 hi-res, 3 and 4 the shadow mode, 5 pre-fill, 6 LOD and 7
    // dim LIT. Flags of 13 (binary 01101) thus read as lighting 1 (Inside), hi-res on and shadow
    // mode 1 (Interior Only).
    int lighting = *flags & 3;
    if (BTN_popup(700, base, &lighting, tr("Outside-Inside-Glass"),
                  "lighting | { Defines whether the object is affected by interior or exterior lighting. Glass "
                  "objects are drawn last for transparency.",
                  '-'))
        *flags = (*flags & ~3) | (lighting & 3);
    // Taken after the pop-up, so choosing Glass hides the shadow and pre-fill controls in the same
    // frame. Their bits are kept and show again when the lighting changes back.
    const bool glass = lighting == 2;
    if (!glass) {
        int shadow = (*flags >> 3) & 3;
        if (BTN_popup(700, base - 20, &shadow, tr("None-Interior Only-Exterior Only-All Views"),
                      tr("shadow mode | { Controls which views this object casts shadows in.  You may be able to "
                         "improve framerate by limiting which objects cast shadows.  For example, in an airliner "
                         "with small windows there is probably no need to have the cabin seat objects cast shadows "
                         "in an exterior view."),
                      '-'))
            *flags = (*flags & ~(3 << 3)) | ((shadow & 3) << 3);
    }
    if (with_hires)
        flag_check(840, base, flags, 2,
                   tr("| hi-res { Check this to use higher texture resolution on this object. This is only "
                      "recommended for objects that make up the cockpit instrument panel so the instruments are "
                      "sharp!"));
    if (!glass)
        flag_check(840, base - 20, flags, 5,
                   tr("| pre-fill { Check this to cause Aviona to exclude clouds behind this object.  Inside the "
                      "3-d cockpit blocking out clouds can significantly improve framerate.  Only do this with "
                      "fully opaque, cheap-to-draw objects.  If you use a translucent objects the clouds will be "
                      "missing through the translucency!"));
    flag_check(915, base, flags, 6,
               tr("| use LOD { Check this to honor the LOD attributes in the OBJ.  By default Aviona ignores LOD on "
                  "airplanes and draws them from any distance.  Enable this to use LOD.  Using low LODs on tiny "
                  "details of your plane improves framerate in the far view; Aviona will simply stop drawing "
                  "those details when the plane is far away."));
    flag_check(915, base - 20, flags, 7,
               tr("| dim LIT { Check this to make the LIT textures appear dimmer in bright sunlight.  Enabling this "
                  "option can prevent your plane from looking overly lit in full sunlight."));
}

}  // namespace

void misc_object_reload(acf_struct& acf, acf_obja& e)
{
    std::string folder;
    path_dir_part(folder, acf.acf_path);
    OBJ_obj* loaded = nullptr;
    // An empty or refused name skips the load, and the entry then ends up with no object; the old
    // one is still released below.
    if (!e._v10_att_file_stl.empty() && file_name_is_safe(e._v10_att_file_stl))
        loaded = misc_object_calls.load(folder + "objects/" + e._v10_att_file_stl, 0x40000, 2, 2, 1);
    // The old object is let go only after the new load, so reloading the same file need not drop
    // its last reference in between.
    OBJ_obj* previous = e.obj.detach();
    if (loaded) misc_object_calls.add_ref(loaded);
    if (previous) misc_object_calls.release(previous);
    e.obj.adopt(loaded);
    // Gives back the reference that came with the load; the one from add_ref stays with the entry
    // until the next reload or its deletion.
    if (loaded) misc_object_calls.release(loaded);
}

namespace {

BTN_list& misc_object_list()
{
    static BTN_list list;
    static bool made = false;
    if (!made) {
        // Rows of 94 points: the 658-point view holds seven whole rows, so
        // that at rest no row is cut in half at the view's lower edge.
        list.init(0, 94, 20, 55, -40, -55);
        made = true;
    }
    return list;
}
}  // namespace

void draw_misc_objects_window(acf_struct& acf)
{
    design_panel(layout_top, 16, -1, -1, -1, -1, "", nullptr, nullptr);
    label(52, 40, 725, tr("longitudinal, lateral, and vertical object attach arm"), 0, 0);
    label(52, 385, 725, tr("heading, pitch, and roll offsets (deg)"), 0, 0);

    const ui_mouse_t& m = ui_mouse;
    const std::string file_caption = tr("{ This is the object you wish to attach to the airplane here.");
    BTN_list& list = misc_object_list();
    const int count = static_cast<int>(acf._obja.size());
    int to_delete = -1, to_move_up = -1, to_move_down = -1;
    list.begin(count);
    while (list.next_row()) {
        const int r = list.row;
        if (r < 0 || r >= count) continue;
        const float y = static_cast<float>(list.y) - 25;
        acf_obja& e = acf._obja[static_cast<size_t>(r)];
        if (attach_to_row(75, y, e, 0)) to_delete = r;
        if (r >= 1) {
            // The hit area is the sprite's own box: centre 40 with half-width 9 gives 31 to 49,
            // and centre y + 13 with half-height 11 gives y + 2 to y + 24.
            if (m.pressed[0] && inside(m.x, 31, 49) && inside(m.y, y + 2, y + 24)) to_move_up = r;
            if (BTN_trace.on) BTN_trace_add("sprite", 40, y + 13, 18, 22, 0, 0, 92, 277, "up", &e);
            BTN_sprite(40, y + 13, 92, 277, 9, 11, r == to_move_up ? 56 : 61);
        }
        if (r < count - 1) {
            if (m.pressed[0] && inside(m.x, 31, 49) && inside(m.y, y - 18, y + 4)) to_move_down = r;
            if (BTN_trace.on) BTN_trace_add("sprite", 40, y - 7, 18, 22, 0, 0, 92, 227, "down", &e);
            BTN_sprite(40, y - 7, 92, 227, 9, 11, r == to_move_down ? 56 : 61);
        }
        if (BTN_path_field_chr(670, y, 999, 5, &e._v10_att_file_stl, 40, file_caption, 300)) misc_object_reload(acf, e);
        object_flags(y - 30, &e._obj_flags, true);
    }

    // The list operations of this frame, each on the list the one before
    // left; a move whose rows are no longer both there is skipped.
    if (to_delete >= 0 && to_delete < static_cast<int>(acf._obja.size())) {
        // The object is detached and released by hand before the erase, so its reference goes back
        // through the call table.
        acf_obja& gone = acf._obja[static_cast<size_t>(to_delete)];
        if (OBJ_obj* o = gone.obj.detach()) misc_object_calls.release(o);
        acf._obja.erase(acf._obja.begin() + to_delete);
    }
    if (to_move_up >= 1) swap_attached_objects(acf, to_move_up - 1, to_move_up);
    // The swap checks its bounds against the list as it now is: with three rows, deleting row 2
    // while moving row 1 down asks for a swap of 1 and 2 in a list of two, which does nothing.
    if (to_move_down >= 0) swap_attached_objects(acf, to_move_down, to_move_down + 1);

    if (BTN_button(140, 25, 0, 0, 1, tr("More Info"), "-")) design_open_maker_page_hook("attached-objects");
    // Comes after the rows are drawn, so the new entry first shows in the next frame.
    if (BTN_button(40, 25, 0, 0, 1, tr("Add"), "-")) acf._obja.emplace_back();

    label(52, 550, 30, tr("Cockpit Object:"), 500, 2);
    // Two points under the list's frame.
    object_flags(38, &acf._cockpit_obj_flags, false);
}
