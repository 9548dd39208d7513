// The panel editor screen (windows 602 and 603): a left column with the
// catalogue above the properties, the canvas in the middle, a right column
// with the hierarchy above the key frames, a top bar with the column
// switches and the tool bar and a bottom bar with the property row, the
// zoom readout, "Apply To All" and the opacity slider.  The widget tree is
// built on the first frame and lives for the run; every frame resets the
// packing codes, table columns and splitter limits, lets the router
// dispatch the mouse and draw, and keeps the screen's options consistent.
#include "paneledit/pnl_screen.h"

#include <algorithm>
#include <cstdio>

#include "acf/acf_struct.h"
#include "acf/inst_images.h"
#include "base/app_state.h"
#include "base/localisation.h"
#include "base/pref.h"
#include "gui/command_registry.h"
#include "gui/gui_layout.h"
#include "gui/pnl_table.h"
#include "ogl/OGL_cover.h"
#include "ogl/OGL_view.h"
#include "panel/inst_values.h"
#include "paneledit/pnl_canvas.h"
#include "paneledit/pnl_cmnd.h"
#include "paneledit/pnl_document.h"
#include "paneledit/pnl_hierarchy.h"
#include "paneledit/pnl_inst_props.h"
#include "paneledit/pnl_picker.h"
#include "paneledit/pnl_widgets.h"
#include "platform/plat.h"

// Both flags are rewritten from the current window at the start of each frame and then handed to
// the router as the toggle buttons' variables. A difference between flag and window after do_frame
// is therefore a request to switch.
int pnl_view_is_2d = 0, pnl_view_is_3d = 0;
// Loaded from the edited instrument's dataref before the router runs and written back afterwards
// only if the slider moved it. Between frames the dataref holds the value that counts, not this
// variable.
float pnl_preview_value = 0;
gui_event_router pnl_screen_router;
pnl_screen_widgets pnl_screen;

table_edit_commit::table_edit_commit(pnl_table* t) : table(t) {}

// Runs for every broadcast kind but acts only on those put in kinds, so each table chooses which
// model changes end its edit. A null table makes it do nothing.
void table_edit_commit::notify(int kind)
{
    if (kinds.count(kind) && table) table->end_edit(1);
}

namespace {
// The packing code of every packed child, applied again at every frame.
struct packing_entry {
    // Not owned; the packer is part of the widget tree, which is never torn down here.
    gui_packer* packer;
    // Position among the packer's children, looked up once while building. Removing or reordering
    // children later would make the code go to the wrong widget.
    int index;
    int code;
};
// Filled only while build_tree runs and replayed by draw_panel_editor. Building the tree a second
// time would append a second set of entries, which the test of the root pointer prevents.
std::vector<packing_entry> packings;

// The widget must already be a child of this packer, because its index is asked for at once;
// callers ensure that by passing the same packer as the parent in the constructor. The widget
// comes back with its own type, so a call can be nested in an assignment to a member of
// pnl_screen.
template <typename W>
W* packed(W* widget, gui_packer* packer, int code)
{
    packings.push_back({packer, packer->child_index(widget), code});
    return widget;
}

struct column_spec {
    // Both values go unchanged to pnl_table_set_column. In the tables below that use weights at
    // all, these add up to 1, for example 0.4, 0.4 and 0.2 for the key frames.
    float min_width, weight;
};
struct table_columns {
    pnl_table* table;
    std::vector<column_spec> columns;
};
// The list index of a column_spec is its column number, so the order of the entries must follow
// the order of the content's columns.
std::vector<table_columns> table_column_lists;

// Allocates the listener, fills its kinds before registering it and leaves it registered for the
// run. It keeps a bare pointer to the table, so the table must live as long; the callers ignore
// the returned pointer.
table_edit_commit* committer(pnl_table* table, std::initializer_list<int> kinds)
{
    auto* c = new table_edit_commit(table);
    for (int k : kinds) c->kinds.insert(k);
    pnl_keep_notify(c);
    return c;
}

// "Zoom: 100%" of the canvas.
std::string zoom_readout_text(const gui_scroller* canvas)
{
    // snprintf cuts the text at the buffer's size if a translation is very long, so it cannot
    // overrun.
    char text[96];
    // The cast drops the fraction instead of rounding: a factor of 0.666 shows as 66%. The field
    // of three characters keeps the text equally long from 0 to 999, so 50% gets one more space in
    // front than 100%.
    std::snprintf(text, sizeof text, "   %s %3d%%   ", translate("Zoom:").c_str(),
                  static_cast<int>(100 * canvas->zoom_factor()));
    return text;
}

// The zoom read-out reads the zoom as it draws: a wheel turn over the canvas
// zooms it earlier in the same frame, and the read-out shows the zoom the
// canvas is drawn with, not last frame's.
class zoom_readout : public pnl_label {
public:
    explicit zoom_readout(gui_widget* parent) : pnl_label("", "", 3, parent) {}
    void draw(const gui_rect& bounds, const gui_rect& clip) override
    {
        // The text must be replaced before the base class draws it. The test covers a draw before
        // build_tree has stored the canvas scroller.
        if (pnl_screen.canvas_scroller) set_text(zoom_readout_text(pnl_screen.canvas_scroller));
        pnl_label::draw(bounds, clip);
    }
};

// Creates each widget with its parent, records its packing code and stores in pnl_screen the
// pointers that are needed later. Parents come before children, and a splitter's first child is
// created before its second, since that order decides which side each one gets.
void build_tree()
{
    pnl_screen_widgets& s = pnl_screen;
    const auto tr = [](const char* text) { return translate(text); };
    auto* root = new gui_packer(skin_table, "", 3);
    // A non-null root is what tells draw_panel_editor that the tree exists, so it is set here once
    // and not cleared again.
    s.root = root;

    // Top bar.
    auto* top = packed(new gui_packer("top_bar.png", 2, root), root, pack_top);
    // The switches and the splitters share the address of the same preference: this one changes
    // show_pick_inst, which the inner splitter reads to show or hide the left column. No further
    // code has to connect the two.
    s.left_switch = packed(new pnl_toggle_button(&pref_values.show_pick_inst, tr("Instrument List      "), "left_tab.png",
                                                 top, tr("Show or hide the list of all instruments you can add to your panel.")),
                           top, pack_left);
    s.right_switch = packed(new pnl_toggle_button(&pref_values.show_inst_list, tr("          Hierarchy"), "right_tab.png",
                                                  top, tr("Show or hide the list of instruments already in your panel.")),
                            top, pack_right);
    auto* tools = packed(new gui_packer("", 0, top), top, pack_centre);
    s.tool_bar = tools;
    struct {
        int command;
        const char* image;
        const char* tip;
    } const commands[] = {
        {cmnd_save, "save.png", "Save aircraft."},
        {cmnd_import_panel, "import.png", "Import a panel from another aircraft."},
        {cmnd_undo, "undo.png", "Undo the last change."},
        {cmnd_redo, "redo.png", "Redo the last change."},
        {cmnd_cut, "cut.png", "Cut selected instruments."},
        {cmnd_copy, "copy.png", "Copy selected instruments."},
        {cmnd_paste, "paste.png", "Paste selected instruments."},
        {cmnd_duplicate, "duplicate.png", "Duplicate selected instruments."},
        {cmnd_pan_delete, "delete.png", "Delete selected instruments."},
        {cmnd_loadtex, "reloadtex.png", "Reload instrument textures."},
    };
    // The tips are translated here, once, when the tree is built. A language change during the run
    // would not reach them.
    for (const auto& c : commands) packed(new pnl_command_button(c.command, c.image, tools, tr(c.tip)), tools, pack_left);
    // These buttons write straight into the variables they point to. What must follow from a
    // change, such as switching windows or keeping animation and overlays in step, is done by
    // draw_panel_editor after the router has run.
    struct {
        int* flag;
        const char* image;
        const char* tip;
    } const toggles[] = {
        {&pref_values.show_panel, "background.png", "Show or hide panel background."},
        {&pref_values.show_inst_overlays, "overlays.png", "Show or hide generic instrument moving parts."},
        {&pref_values.animate_insts, "animation.png", "Preview generic instrument animation."},
        {&pref_values.show_errors, "error_checking.png", "Show instruments with problems."},
        {&pnl_view_is_2d, "2d.png", "Go to 2-d panel."},
        {&pnl_view_is_3d, "3d.png", "Go to 3-d panel."},
    };
    for (const auto& t : toggles) packed(new pnl_toggle_button(t.flag, "", t.image, tools, tr(t.tip)), tools, pack_left);

    // Bottom bar.
    auto* bottom = packed(new gui_packer("bottom_bar.png", 2, root), root, pack_bottom);
    packed(new pnl_spacer(17, 0, bottom), bottom, pack_right);
    s.opacity = packed(new pnl_slider("opacity.png", &pref_values.opacity, 90, 0, bottom), bottom, pack_right);
    packed(new pnl_spacer(17, 0, bottom), bottom, pack_right);
    s.apply_to_all = packed(new pnl_checkbox("Apply To All", "option_button.png", &pnl_apply_to_all, bottom,
                                             tr("If you check this, changes you make will affect every selected instrument.")),
                            bottom, pack_right);
    s.zoom_label = packed(new zoom_readout(bottom), bottom, pack_left);
    auto* row_box = packed(new gui_packer("", 3, bottom), bottom, pack_left);
    packed(new pnl_spacer(0, 3, row_box), row_box, pack_bottom);
    // The same content class serves three tables, told apart by its two arguments: 0, 0 for this
    // row, 1, 0 for the properties and 1, 1 for the key frames.
    s.property_row = packed(new pnl_table(new pnl_inst_props(0, 0), 18, row_box), row_box, pack_bottom);
    committer(s.property_row, {1, 2});
    {
        std::vector<column_spec> cols;
        // Widths of columns 0 to 11; the loop after them adds columns 12 to 25.
        const float first[12] = {40, 140, 20, 60, 20, 60, 35, 35, 50, 20, 80, 45};
        for (float w : first) cols.push_back({w, 0});
        // Seven pairs of 38 for the even and 55 for the odd column. With the 605 of the first
        // twelve, the 26 columns need at least 1256 in width, none of them weighted.
        for (int c = 12; c <= 25; ++c) cols.push_back({c % 2 == 0 ? 38.0f : 55.0f, 0});
        table_column_lists.push_back({s.property_row, cols});
    }

    // The columns.
    s.outer = packed(new gui_splitter_widget(0, nullptr, &pref_values.show_inst_list, &pref_values.split_left, root),
                     root, pack_fill);
    // The splitters nest: outer holds inner and the right column, inner holds the left column and
    // the canvas. The two flag arguments belong to the first and second child, and null means that
    // child has no switch. The position of outer, beside the right column, is kept in split_left
    // and that of inner in split_right, so the preference names do not tell the side.
    s.inner = new gui_splitter_widget(0, &pref_values.show_pick_inst, nullptr, &pref_values.split_right, s.outer);
    s.left_column = new gui_splitter_widget(1, nullptr, nullptr, &pref_values.split_lv, s.inner);

    // Lower left: the properties.
    auto* props = new gui_packer("", 2, s.left_column);
    // The properties are created before the catalogue because the first child of this vertical
    // splitter is the lower one. The right column does the same with the key frames and the
    // hierarchy.
    auto* header = packed(new gui_packer("header_section.png", 0, props), props, pack_top);
    auto* arrows = packed(new gui_packer("", 3, header), header, pack_right);
    packed(new pnl_command_button(cmnd_prev_props, "arrow_left.png", arrows, tr("Edit previous instrument in the selection.")),
           arrows, pack_left);
    packed(new pnl_command_button(cmnd_next_props, "arrow_right.png", arrows, tr("Edit next instrument in the selection.")),
           arrows, pack_left);
    packed(new pnl_spacer(17, 0, arrows), arrows, pack_left);
    packed(new pnl_spacer(17, 0, header), header, pack_left);
    packed(new pnl_command_button(cmnd_select_dref, "select_all.png", header,
                                  "Select all instruments that use this dataref."),
           header, pack_left);
    packed(new pnl_label(tr("Properties"), "", 3, header), header, pack_centre);
    packed(new pnl_label("", "border_bottom.png", 0, props), props, pack_bottom);
    packed(new pnl_label("", "border_left.png", 1, props), props, pack_left);
    auto* props_scroll = packed(new gui_scroll_controller(0, 1, 0, "section_frame.png", props), props, pack_fill);
    auto* props_box = new gui_packer("", 3, props_scroll->scroller());
    // One content object feeds both the table and its header below, so the headings and the rows
    // describe the same columns.
    auto* props_content = new pnl_inst_props(1, 0);
    s.properties = packed(new pnl_table(props_content, 18, props_box), props_box, pack_bottom);
    committer(s.properties, {1, 2, 3});
    table_column_lists.push_back({s.properties, {{90, 0}, {20, 1}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}});
    packed(new pnl_label("", "separator_hor.png", 0, props_box), props_box, pack_bottom);
    packed(new pnl_table_header(props_content, props_box, s.properties), props_box, pack_bottom);

    // Upper left: the catalogue.
    auto* catalogue = new gui_packer("", 3, s.left_column);
    packed(new pnl_label("", "border_bottom.png", 0, catalogue), catalogue, pack_bottom);
    auto* descrip = packed(new gui_disclosure(tr("Description"), "header_section_2.png", 0, &pref_values.show_inst_desc,
                                              catalogue),
                           catalogue, pack_bottom);
    // The pointer is not kept, since the frame code has no need to reach this widget; it is tied
    // to the tree through its parent. The preview below is handled alike.
    new pnl_picker_descrip(new gui_packer("surface.png", 2, descrip));
    auto* preview = packed(new gui_disclosure(tr("Preview"), "header_section_2.png", 0, &pref_values.show_inst_prev,
                                              catalogue),
                           catalogue, pack_bottom);
    new pnl_picker_preview(new gui_packer("surface.png", 2, preview));
    auto* list_box = packed(new gui_packer("", 3, catalogue), catalogue, pack_fill);
    packed(new pnl_label("", "top_bar_section.png", 0, list_box), list_box, pack_top);
    auto* tab_bar = packed(new gui_packer("header_section.png", 0, list_box), list_box, pack_top);
    auto* tabs = packed(new gui_packer("", 3, tab_bar), tab_bar, pack_centre);
    // Both tabs work on show_generics, this one with the value 0 and the next with 1, so a single
    // variable holds the choice and they cannot both be selected.
    packed(new pnl_tab_button("All", "left_section_tab.png", &pref_values.show_generics, 0, 4, tabs,
                              tr("Show a list of all of the instruments you can add.")),
           tabs, pack_left);
    packed(new pnl_tab_button("Generic", "right_section_tab", &pref_values.show_generics, 1, 4, tabs,
                              tr("Show a list of generic instruments.  These are basic instruments that you can customize.")),
           tabs, pack_left);
    packed(new pnl_label("", "border_left.png", 1, list_box), list_box, pack_left);
    auto* list_scroll = packed(new gui_scroll_controller(0, 1, 0, "section_frame.png", list_box), list_box, pack_fill);
    s.catalogue = new pnl_table(new pnl_picker_list(), 18, list_scroll->scroller());
    table_column_lists.push_back({s.catalogue, {{50, 1}}});

    // The canvas.
    auto* canvas_scroll = new gui_scroll_controller(0, 0, 1, "background_frame.png", s.inner);
    // Kept apart from the canvas because the zoom belongs to the scroller, and the zoom read-out
    // asks it for the factor.
    s.canvas_scroller = canvas_scroll->scroller();
    s.canvas = new pnl_panel_editor(s.canvas_scroller);

    // The right column.
    s.right_column = new gui_splitter_widget(1, &pref_values.show_inst_prop, nullptr, &pref_values.split_rv, s.outer);
    auto* keys = new gui_packer("", 2, s.right_column);
    auto* key_header = packed(new gui_packer("header_section.png", 0, keys), keys, pack_top);
    packed(new pnl_label(tr("Key Frames"), "", 3, key_header), key_header, pack_centre);
    packed(new pnl_label("", "border_bottom.png", 0, keys), keys, pack_bottom);
    auto* slider_bar = packed(new gui_packer("bottom_bar_section.png", 2, keys), keys, pack_bottom);
    s.dataref_label = packed(new pnl_label("", "", 3, slider_bar), slider_bar, pack_top);
    auto* slider_box = packed(new gui_packer("", 3, slider_bar), slider_bar, pack_top);
    packed(new pnl_spacer(17, 0, slider_box), slider_box, pack_left);
    // The slider edits pnl_preview_value in place. Its range is set anew in every frame, as it
    // depends on the instrument being edited.
    s.preview_slider =
        packed(new pnl_slider("animation_slider.png", &pnl_preview_value, 140, 50, slider_box), slider_box, pack_fill);
    packed(new pnl_label("", "border_left.png", 1, keys), keys, pack_left);
    auto* keys_scroll = packed(new gui_scroll_controller(0, 1, 0, "section_frame.png", keys), keys, pack_fill);
    auto* keys_box = new gui_packer("", 3, keys_scroll->scroller());
    auto* keys_content = new pnl_inst_props(1, 1);
    s.key_frames = packed(new pnl_table(keys_content, 18, keys_box), keys_box, pack_bottom);
    committer(s.key_frames, {1, 2, 3});
    table_column_lists.push_back(
        {s.key_frames, {{20, 0}, {10, 0.4f}, {10, 0.4f}, {10, 0.2f}, {20, 0}, {20, 0}, {20, 0}}});
    packed(new pnl_label("", "separator_hor.png", 0, keys_box), keys_box, pack_bottom);
    packed(new pnl_table_header(keys_content, keys_box, s.key_frames), keys_box, pack_bottom);

    auto* hierarchy = new gui_packer("", 3, s.right_column);
    packed(new pnl_label("", "top_bar_section.png", 0, hierarchy), hierarchy, pack_top);
    packed(new pnl_label("", "border_bottom.png", 0, hierarchy), hierarchy, pack_bottom);
    auto* h_bar = packed(new gui_packer("bottom_bar_section.png", 0, hierarchy), hierarchy, pack_bottom);
    packed(new pnl_spacer(18, 0, h_bar), h_bar, pack_left);
    packed(new pnl_command_button(cmnd_group, "group_small.png", h_bar, tr("Group selected instruments.")), h_bar, pack_left);
    packed(new pnl_spacer(1, 0, h_bar), h_bar, pack_left);
    packed(new pnl_command_button(cmnd_ungroup, "ungroup_small.png", h_bar, tr("Ungroup selected group.")), h_bar,
           pack_left);
    packed(new pnl_spacer(18, 0, h_bar), h_bar, pack_right);
    packed(new pnl_command_button(cmnd_pan_move_fwd, "hierarchy_down.png", h_bar, tr("Move down in hierarchy.")), h_bar,
           pack_right);
    packed(new pnl_command_button(cmnd_pan_move_bck, "hierarchy_up.png", h_bar, tr("Move up in hierarchy.")), h_bar,
           pack_right);
    packed(new pnl_label("", "border_left.png", 1, hierarchy), hierarchy, pack_left);
    auto* h_scroll = packed(new gui_scroll_controller(0, 1, 0, "section_frame.png", hierarchy), hierarchy, pack_fill);
    s.hierarchy = new pnl_table(new pnl_instrument_list(), 18, h_scroll->scroller());
    committer(s.hierarchy, {1});
    table_column_lists.push_back({s.hierarchy, {{20, 0}, {20, 0}, {20, 0}, {50, 1}}});

    // Done last, when every widget is attached to the root.
    pnl_screen_router.init(root);
}
}  // namespace

namespace {
// What the screen's widgets paint opaque with the layout the tree has now
// over the router's rectangle.
std::vector<gui_rect> opaque_rects()
{
    const pnl_screen_widgets& s = pnl_screen;
    // Before the first frame there is no tree, and a router working on another root would have
    // bounds that do not belong to this one. Both cases promise nothing.
    if (!s.root || pnl_screen_router.root != s.root) return {};
    return gui_opaque_rects(s.root, pnl_screen_router.bounds);
}

// Leaves the top 18 units of the client area out: a client of 1024 by 768 gives 0, 0, 1024, 750.
// The cover test and the frame both use this function, so their rectangles can be compared
// directly.
gui_rect router_rect() { return {0, 0, window_record.client_w, window_record.client_h - 18}; }
}  // namespace

// Tells ahead of the frame which areas the editor is going to paint opaque. It answers true only
// when last frame's layout will surely be used again; any doubt gives false. The early refusals
// leave the caller's list untouched, so its contents count only after true.
bool pnl_screen_cover(std::vector<OGL_cover_rect>* rects)
{
    const int win = window_record.win_enum;
    // Without an aircraft draw_panel_editor returns before drawing, so nothing may be promised
    // then either.
    if ((win != 602 && win != 603) || acf_slots.empty()) return false;
    // Only the mouse moves the layout inside the screen's own frame.
    for (int b = 0; b < 2; ++b)
        if (ui_mouse.pressed[b] || ui_mouse.released[b] || ui_mouse.held[b]) return false;
    // A wheel turn, a capture or a drag can scroll or resize widgets while the router runs, which
    // would make the rectangles worked out now wrong.
    if (ui_mouse.wheel != 0 || pnl_screen_router.captured || pnl_screen_router.drag_data) return false;
    // The router still has the bounds of its last frame. After a resize they differ from the new
    // rectangle, and the tree is not laid out for it until init_rect runs.
    const gui_rect now = router_rect(), was = pnl_screen_router.bounds;
    if (now.left != was.left || now.bottom != was.bottom || now.right != was.right || now.top != was.top) return false;
    rects->clear();
    for (const gui_rect& r : opaque_rects())
        rects->push_back({static_cast<float>(r.left), static_cast<float>(r.bottom), static_cast<float>(r.right),
                          static_cast<float>(r.top)});
    return !rects->empty();
}

// Runs one frame in a fixed order: load the flags and the preview value, lay out the tree, let the
// router handle input and draw, then compare with the values saved at the start. Widgets write
// directly into shared variables, so these comparisons are the only way the function learns what
// the user changed.
void draw_panel_editor()
{
    if (acf_slots.empty()) return;
    pnl_screen_widgets& s = pnl_screen;
    // Overwritten in each frame, so the preference follows the caps lock key and a value set
    // elsewhere does not last.
    pref_values.show_hotspots = plat::caps_lock_on() ? 1 : 0;
    // Must be taken before do_frame, in which the tool bar buttons may change both.
    const int animate_before = pref_values.animate_insts, overlays_before = pref_values.show_inst_overlays;
    const int win = window_record.win_enum;
    pnl_view_is_3d = win == 603 ? 1 : 0;
    pnl_view_is_2d = win == 602 ? 1 : 0;
    // This is the flag of the right column's first child, so forcing it to 1 keeps the key frames
    // from being hidden.
    pref_values.show_inst_prop = 1;
    // The selection of the other panel is not carried over the switch
    // between the 2-D and the 3-D editor (nor brought back by an undo step
    // taken in the other one).
    pnl_select_in_current_panel();
    std::vector<pnl_inst>& v = acf_slots[0].panel_insts;
    // Asked after the selection has been adapted to the current panel, because that step can
    // change which instrument is the edited one.
    int edited = pnl_edited_inst();
    // The edited instrument with a dataref, copied: the frame may move the
    // instrument vector.
    const bool has_rec = !v.empty() && edited >= 0 && edited < static_cast<int>(v.size()) &&
                         v[static_cast<size_t>(edited)].dataref[0];
    // From here on rec is either null or points to this copy. It stays readable even if a command
    // in do_frame deletes the instrument.
    pnl_inst copy;
    if (has_rec) copy = v[static_cast<size_t>(edited)];
    const pnl_inst* rec = has_rec ? &copy : nullptr;
    // Read afresh in each frame, so the slider follows a dataref that something else changes.
    pnl_preview_value = rec ? preview_dataref_get(rec->dataref) : 0;
    if (!rec) edited = -1;
    const float value_before = pnl_preview_value;
    const int edited_before = edited;

    // Must come before the packings and limits below, which go through the pointers it stores.
    if (!s.root) build_tree();

    for (const packing_entry& p : packings) p.packer->set_packing(p.index, p.code);
    for (const table_columns& t : table_column_lists)
        for (size_t c = 0; c < t.columns.size(); ++c)
            pnl_table_set_column(t.table, static_cast<int>(c), t.columns[c].min_width, t.columns[c].weight);
    const int W = window_record.client_w;
    // For a width of 1280 this is 630. Each side column may take up to that much, so both together
    // leave at least 20 for the canvas.
    const int half = static_cast<int>(W * 0.5f - 10);
    // The first pair of limits is for the first child and the second for the second. Here the
    // right column is held between 150 and half; the next call does the same for the left column,
    // which is the first child of inner.
    s.outer->set_limits(0, 99999, 150, half);
    s.inner->set_limits(150, half, 0, 99999);
    s.left_column->set_limits(7, 99999, 7, 99999);
    s.right_column->set_limits(7, 99999, 150, 99999);

    // The preview slider spans the edited instrument's key frames.  An
    // instrument without key frames gets the range 0 to 0.
    if (rec) {
        // The upper bound keeps count - 1 inside key_frame_input whatever the record says. With 3
        // key frames the range runs from input 0 to input 2.
        const int count = std::min(rec->key_frame_count, inst_max_key_frames);
        if (count > 0) s.preview_slider->set_range(rec->key_frame_input[0], rec->key_frame_input[count - 1]);
        else s.preview_slider->set_range(0, 0);
        s.dataref_label->set_text(rec->dataref);
    } else {
        s.preview_slider->set_range(0, 0);
        s.dataref_label->set_text("");
    }
    s.zoom_label->set_text(zoom_readout_text(s.canvas_scroller));

    // Comes after packings, columns, limits and label texts, so the layout uses this frame's
    // values. It also sets the bounds that opaque_rects reads next.
    pnl_screen_router.init_rect(s.root, router_rect());
    // The promise of the frame's start ends before the tree draws; what the
    // widgets do not cover after all gets the window's flat fill.
    std::vector<OGL_cover_rect> painted;
    for (const gui_rect& r : opaque_rects())
        painted.push_back({static_cast<float>(r.left), static_cast<float>(r.bottom), static_cast<float>(r.right),
                           static_cast<float>(r.top)});
    OGL_cover_close(painted);
    // Input is handled in here, so instruments, selection, preferences and the view flags may all
    // differ afterwards.
    pnl_screen_router.do_frame();

    // In window 602 a click on the 3-D button leaves both flags at 1 and this branch switches; in
    // 603 the 2-D button does so through the second branch. Clicking the button of the current
    // view only clears its flag, neither branch runs, and the next frame sets it again.
    if (pnl_view_is_3d && window_record.win_enum != 603) {
        if (pnl_switch_window_hook) pnl_switch_window_hook(603);
        load_panel_background();
    } else if (pnl_view_is_2d && window_record.win_enum != 602) {
        if (pnl_switch_window_hook) pnl_switch_window_hook(602);
        load_panel_background();
    }

    // Keeps animation from running with hidden overlays: switching animation on shows the
    // overlays, and hiding the overlays stops the animation. Only a change made in this frame
    // counts, and if both changed, animation decides.
    if (pref_values.animate_insts != animate_before && pref_values.animate_insts == 1)
        pref_values.show_inst_overlays = 1;
    else if (pref_values.show_inst_overlays != overlays_before && pref_values.show_inst_overlays == 0)
        pref_values.animate_insts = 0;

    // Written only when the slider moved, as otherwise the value read at the start would overwrite
    // the dataref in each frame. If the selection moved to another instrument meanwhile, the value
    // is dropped.
    if (pnl_edited_inst() == edited_before && rec && pnl_preview_value != value_before)
        preview_dataref_set(rec->dataref, pnl_preview_value);
}
