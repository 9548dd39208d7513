// The instrument catalogue and the picker: the tree's order, the two tabs,
// choosing rows, the preview's look-up and the dragged picture's pixels.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "../../tools/png_out.h"
#include "acf/acf_struct.h"
#include "base/pref.h"
#include "ogl/TEX_obj.h"
#include "ogl/canvas_fixture.h"
#include "paneledit/pnl_document.h"
#include "paneledit/pnl_picker.h"

namespace {

// Walks one sibling list only; children are not entered.
std::vector<std::string> names_from(catalogue_node* first)
{
    std::vector<std::string> out;
    for (catalogue_node* n = first; n; n = n->next) out.push_back(n->name);
    return out;
}

// Names in the order of picker_rows, top row first, which is the reverse of the table's row
// numbers.
std::vector<std::string> row_names()
{
    std::vector<std::string> out;
    for (catalogue_node* n : picker_rows) out.push_back(n->name);
    return out;
}

std::string lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Every sibling list of the tree is in the case-insensitive order of paths.
void expect_sorted(catalogue_node* first)
{
    for (catalogue_node* n = first; n; n = n->next) {
        if (n->next) {
            // The comparison is strict, so two siblings whose paths differ only in case fail as
            // well.
            EXPECT_LT(lower(n->path), lower(n->next->path)) << n->path;
        }
        expect_sorted(n->first_child);
    }
}

void close_all(catalogue_node* first)
{
    for (catalogue_node* n = first; n; n = n->next) {
        // Folders inside closed folders are closed too; otherwise they would reappear open when a
        // test opens their parent.
        n->is_open = 0;
        close_all(n->first_child);
    }
}

int count_entries(catalogue_node* first)
{
    int k = 0;
    // A folder adds nothing itself, only what lies below it.
    for (catalogue_node* n = first; n; n = n->next) k += (n->is_folder ? 0 : 1) + count_entries(n->first_child);
    return k;
}

// The picker keeps its state in globals, so each test starts from the same point: the "All" tab,
// every folder closed, nothing selected, a fresh mouse and an empty temporary folder as current
// directory.
class picker_test : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested here before going on.
        if (HasFatalFailure()) return;
        if (acf_slots.empty()) fresh_aircraft_slots();
        pref_values.show_generics = 0;
        window_record.win_enum = 602;
        static pnl_picker_list* list = new pnl_picker_list;  // lives for the run, as in the program
        content = list;
        close_all(catalogue_root);
        // The rows follow from the chosen tab and the open folders, so this comes after both have
        // been reset.
        picker_rebuild_rows();
        catalogue_selected = nullptr;
        picker_selected_row = picker_selected_type = -1;
        picker_last_preview_path.clear();
        ui_mouse = ui_mouse_t{};
        plat::set_current_dir(root.path());
    }
    void TearDown() override
    {
        // The texture is released before the base class tears down, and the pointer is cleared so
        // that the next test does not start with a dead picture.
        TEX_obj_release(picker_preview_tex);
        picker_preview_tex = nullptr;
        ui_mouse = ui_mouse_t{};
        canvas_test::TearDown();
    }
    // The table row of the node with this name, -1 when it is not shown.
    int row_named(const std::string& name)
    {
        // Table rows count from the bottom. With 23 rows "clocks", at position 3 of picker_rows,
        // is row 23 - 1 - 3 = 19. Opening or closing a folder shifts these numbers, so look a row
        // up again afterwards. The first match wins: "engine" and "fuel" also occur as folders
        // inside "buttons".
        const int n = content->row_count();
        for (int p = 0; p < n; ++p)
            if (picker_rows[static_cast<size_t>(p)]->name == name) return n - 1 - p;
        return -1;
    }
    pnl_picker_list* content = nullptr;
    temp_folder root;
};

TEST_F(picker_test, the_tree_holds_every_type_in_folders_of_case_insensitive_order)
{
    EXPECT_EQ(names_from(catalogue_root),
              (std::vector<std::string>{"annunciators", "autopilot", "buttons", "clocks", "compass", "de-ice", "ECAM",
                                        "EFIS", "engine", "flaps", "fuel", "generic", "handles", "HUD", "IOS",
                                        "nav displays", "pressurization", "radios", "rheostats", "standard six",
                                        "supplement", "trim", "weapons"}));
    expect_sorted(catalogue_root);
    // An entry lost from the tree, or hung in it twice, would make the two counts differ.
    EXPECT_EQ(count_entries(catalogue_root), catalogue_entry_count);
    for (int type : {889, 895, 896}) EXPECT_FALSE(catalogue_has_type(type)) << type;
    catalogue_node* buttons = catalogue_find("buttons", 0);
    ASSERT_NE(buttons, nullptr);
    std::vector<std::string> folders;
    for (catalogue_node* n = buttons->first_child; n; n = n->next)
        if (n->is_folder) folders.push_back(n->name);
    EXPECT_EQ(folders, (std::vector<std::string>{"engine", "fuel", "landing gear", "lights", "rockets", "starter"}));
    catalogue_node* nav = catalogue_find("buttons/lights/but_nav_light.png", 0);
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(nav->type, 1);
    // Depth counts the folders above a node, here "buttons" and "lights".
    EXPECT_EQ(nav->depth, 2);
    EXPECT_EQ(catalogue_find("buttons/lights/BUT_NAV_LIGHT.png", 0), nullptr);  // exact look-up
    EXPECT_EQ(catalogue_find("buttons/lights/but_beacon.png", 0)->description,
              "Nav beacon. This switch turns on the plane's navigation beacon (a rotating red light).");
    EXPECT_EQ(catalogue_find("generic/gen_needle.png", 0)->description, "");
    EXPECT_NE(catalogue_find("standard six/airspeed/asi_adap_GA.png", 0)->description, "");
    // The values sit around the edges of the ranges: 588 is out and 589 in, 608 in and 609 out.
    const struct {
        int type;
        bool hud;
    } hud[] = {{588, false}, {589, true}, {608, true}, {609, false}, {810, true}, {820, true}, {831, true}, {833, false}};
    for (const auto& k : hud) EXPECT_EQ(is_hud_type(k.type), k.hud) << k.type;
}

TEST_F(picker_test, the_generic_tab_and_the_tab_broadcast)
{
    // The order ignores case, so gen_LED falls between gen_handle and gen_map_vnav.
    // gen_rheostat.png precedes gen_rheostat_one_way.png because '.' sorts below '_'.
    const std::vector<std::string> generic = {
        "gen_annun.png",    "gen_handle.png",           "gen_LED.png",     "gen_map_vnav.png", "gen_needle.png",
        "gen_pie.png",      "gen_pointer.png",          "gen_radiofreq.png", "gen_rheostat.png",
        "gen_rheostat_one_way.png", "gen_rolling.png", "gen_rotary.png",  "gen_tape.png",     "gen_text.png",
        "gen_trigger.png"};
    pref_values.show_generics = 1;
    picker_rebuild_rows();
    EXPECT_EQ(row_names(), generic);
    pnl_table_cell cell;
    // The first name is in the highest table row, 14 of 0 to 14. It keeps an indent of 1 although
    // its folder has no row on this tab.
    content->cell(0, content->row_count() - 1, cell);
    EXPECT_EQ(cell.text, "gen_annun.png");
    EXPECT_EQ(cell.indent, 1);
    // The buttons broadcast before storing: the observer sees "All" still
    // chosen and lists the tab being switched to.
    pref_values.show_generics = 0;
    picker_rebuild_rows();
    EXPECT_EQ(content->row_count(), 23);
    pnl_broadcast(4);
    EXPECT_EQ(row_names(), generic);
    // The broadcast rebuilds the rows but leaves the preference alone; until the button stores it,
    // the two disagree.
    EXPECT_EQ(pref_values.show_generics, 0);
    pnl_broadcast(1);  // other kinds change nothing
    EXPECT_EQ(row_names(), generic);
}

TEST_F(picker_test, a_folder_press_selects_a_double_press_opens_and_the_triangle_opens_without_selecting)
{
    const int clocks = row_named("clocks");
    content->click_row(0, clocks);
    EXPECT_EQ(catalogue_selected->name, "clocks");
    EXPECT_EQ(picker_selected_type, -1);
    EXPECT_EQ(content->row_count(), 23);
    pnl_table_cell cell;
    content->cell(0, clocks, cell);
    EXPECT_EQ(cell.selected, 1);
    EXPECT_EQ(cell.disclosure, 1);
    EXPECT_EQ(cell.draggable, 0);
    // click_row takes the double press from ui_mouse, not from an argument, so the flag is set
    // just for this call and cleared before the next.
    ui_mouse.double_click[0] = 1;
    content->click_row(0, clocks);
    ui_mouse.double_click[0] = 0;
    EXPECT_EQ(content->row_count(), 30);  // its seven clocks follow it
    // picker_selected_row is a position in picker_rows, not a table row: "clocks" is at 3, so its
    // first child is at 4.
    EXPECT_EQ(picker_rows[static_cast<size_t>(picker_selected_row) + 1]->name, "chrono_BC.png");
    const int selected_before = picker_selected_row;
    // "compass" lies below "clocks", so its four new rows (30 + 4 = 34) do not move the selected
    // position.
    content->toggle_row(0, row_named("compass"));
    EXPECT_EQ(content->row_count(), 34);
    EXPECT_EQ(picker_selected_row, selected_before);
    EXPECT_EQ(catalogue_selected->name, "clocks");
    content->toggle_row(0, row_named("clocks"));
    content->toggle_row(0, row_named("compass"));
    EXPECT_EQ(content->row_count(), 23);
    content->cell(0, row_named("annunciators"), cell);
    EXPECT_EQ(cell.selects_row, 1);
    EXPECT_EQ(cell.editable, 0);
}

// A flat-coloured picture of w x h pixels.
std::string png_bytes(int w, int h, unsigned char r, unsigned char g, unsigned char b, const std::string& scratch)
{
    // Four bytes a pixel, so 8 x 8 gives 256 bytes.
    std::vector<unsigned char> px(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    write_rgba_png(scratch, w, h, px.data(), false);
    return read_file(scratch);
}

TEST_F(picker_test, the_preview_comes_from_the_aircraft_folder_by_panel_and_drags_at_half_opacity)
{
    acf_slots[0].acf_path = "Aircraft/Test/Plane.acf";
    const std::string bytes = png_bytes(8, 8, 255, 0, 0, root.path() + "scratch.png");
    ASSERT_FALSE(bytes.empty());
    // Only the 3-D folder gets the picture, so the 2-D look-up has to fall back and the 3-D one
    // has to find it.
    root.write("Aircraft/Test/cockpit_3d/clocks/clock_GA.png", bytes);
    content->toggle_row(0, row_named("clocks"));

    // 2-D panel: "cockpit/" of the aircraft, missing, so the default.
    content->click_row(0, row_named("clock_GA.png"));
    EXPECT_EQ(picker_selected_type, 203);
    // This is the aircraft path that was tried first; the texture's own path below tells which
    // file was settled on.
    EXPECT_EQ(picker_last_preview_path, "Aircraft/Test/cockpit/clocks/clock_GA.png");
    ASSERT_NE(picker_preview_tex, nullptr);
    EXPECT_EQ(picker_preview_tex->path, "Resources/bitmaps/cockpit/clocks/clock_GA.png");

    // 3-D panel: "cockpit_3d/" first, found.
    window_record.win_enum = 603;
    // Another clock is chosen in between, so that the next click is a real change of selection
    // under the 3-D panel.
    content->click_row(0, row_named("clock_BC.png"));
    content->click_row(0, row_named("clock_GA.png"));
    EXPECT_EQ(picker_last_preview_path, "Aircraft/Test/cockpit_3d/clocks/clock_GA.png");
    ASSERT_NE(picker_preview_tex, nullptr);
    EXPECT_EQ(picker_preview_tex->path, "Aircraft/Test/cockpit_3d/clocks/clock_GA.png");

    pnl_picker_preview preview(nullptr);
    int w = 0, h = 0;
    preview.desired_size(&w, &h);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 8);

    // The dragged picture: half opacity at natural size while no target
    // takes it, opaque at the target's scale once one does.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The payload is a bare pointer that finished() deletes, so it must be neither deleted nor
    // used after that call. An ASSERT in between would return early and leak it.
    pnl_drag_new_inst* payload = new pnl_drag_new_inst("clock_GA.png");
    unsigned char p[4];
    clear_black();
    payload->draw_drag(50, 50, 0);
    read_pixel(50, 50, p);
    // Red 255 at half opacity over black gives about 128, which is why the canvas is cleared
    // before each drawing.
    EXPECT_NEAR(p[0], 128, 3);
    read_pixel(53, 50, p);
    EXPECT_NEAR(p[0], 128, 3);  // 8 wide about 50: 46..53, then nothing
    read_pixel(55, 50, p);
    EXPECT_EQ(p[0], 0);
    clear_black();
    // At scale 2 the picture is 16 wide, 42..57 about 50, so the pixel at 55 that was black before
    // is now red.
    payload->draw_drag(50, 50, 2);
    read_pixel(50, 50, p);
    EXPECT_EQ(p[0], 255);
    read_pixel(55, 50, p);
    EXPECT_EQ(p[0], 255);
    payload->finished();  // deletes itself

    // A folder hides the preview but keeps its picture.
    content->click_row(0, row_named("clocks"));
    EXPECT_EQ(picker_selected_type, -1);
    EXPECT_NE(picker_preview_tex, nullptr);
    preview.desired_size(&w, &h);
    // Hidden, the preview asks for 10 and no longer for the picture's width of 8.
    EXPECT_EQ(w, 10);
}

TEST_F(picker_test, the_description_asks_for_a_third_of_its_length_in_height)
{
    pnl_picker_descrip d(nullptr);
    int w = 0, h = 0;
    d.desired_size(&w, &h);
    // With nothing selected the height is 10; the 300 characters below give 300 / 3 = 100.
    EXPECT_EQ(h, 10);
    catalogue_node node;
    node.description = std::string(300, 'x');
    catalogue_selected = &node;
    d.desired_size(&w, &h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(h, 100);
    // The node is a local, so the global pointer to it is cleared before it goes out of scope.
    catalogue_selected = nullptr;
}

}  // namespace
