// The menu command dispatcher, the about screen, the menus and interface text
// of the language, handing paths and web addresses to the system, and
// integers as text.
#include "app/fbk_main.h"

#include <cstdlib>
#include <vector>

#include "acf/acf_struct.h"
#include "base/alert.h"
#include "base/file_ops.h"
#include "base/app_state.h"
#include "base/localisation.h"
#include "base/log.h"
#include "app/main_loop.h"
#include "gui/butn.h"
#include "ogl/OGL_extensions.h"
#include "ogl/OGL_state.h"
#include "ogl/REN_graphstate.h"
#include "paneledit/pnl_document.h"
#include "plane/obj8_export.h"
#include "plane/plane_display.h"
#include "plane/preview.h"
#include "base/pref.h"
#include "panel/undo.h"
#include "app/window_switch.h"
#include "gui/command_registry.h"
#include "gui/gui_pending_edit.h"
#include "gui/mbar.h"
#include "ogl/OGL_cover.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/OGL_view.h"
#include "platform/plat.h"

const char* const maker_web_address = "https://www.corvel.example/";

namespace {

constexpr int about_window = 993;

// Runs a built-in command once, found by its path.
void command_once(const char* path) { command_registry::once(command_registry::find(path)); }

void menu_alert(const char* l1, const char* l2, const char* l3, const char* l4, int line)
{
    alert_box(0, l1, l2, l3, l4, 1, "fbk_main", line);
}

// The alert that says what a command will do before it does it: true when
// the command goes on.  A close request (or a quit) that ends the alert
// cancels the command: nothing is written, and the program quits after.
bool announce(const char* l1, const char* l2, const char* l3, const char* l4, int line)
{
    menu_alert(l1, l2, l3, l4, line);
    return !modal_screen_must_end();
}

// The credit lines of the about screen and their heights below the top.
struct about_line {
    const char* text;
    float below_top;
};
const about_line about_lines[13] = {
    {"Frambeck: the aircraft designer of the Aviona flight simulator family.", 55},
    {"Design and programming: the Corvel development team.", 75},
    {"Flight model and aircraft file formats: the Corvel flight-model group.", 85},
    {"Panel editor and instruments: the Corvel cockpit group.", 95},
    {"Interface art and the design canvas: the Corvel art department.", 105},
    {"Testing: the Aviona beta testers.", 115},
    {"Airfoil data: the Wingrove airfoil library.", 135},
    {"Weapons and objects: the Aviona scenery and objects group.", 155},
    {"Translations: the Aviona translation volunteers.", 165},
    {"Documentation: the Aviona manual writers.", 175},
    {"Thanks to every designer who shared an aircraft with the community.", 195},
    {"Thanks to our users for their reports and ideas.", 205},
    {"Fonts are rendered with the FreeType library.", 225},
};

}  // namespace

namespace {

// What each menu item does, by number.
void new_command()
{
    // The new aircraft holds no edit yet, whatever the changes the user
    // chose not to save.
    if (ask_save_both()) {
        new_aircraft();
        acf_slots[0].is_modified = 0;
    }
}

void open_command()
{
    if (!ask_save_both()) return;
    if (choose_aircraft_path(999)) open_aircraft(1);
}

void quit_command()
{
    if (ask_save_both()) app_flags[flag_quit] = 1;
}

void paint_outlines_command()
{
    if (!announce("I shall now create a bitmap in the same folder as this airplane which will contain outlines "
                  "of the various parts of this airplane.",
                  "You can use these outlines as a nice starting point for the paint job for your airplane. Edit "
                  "this bitmap in any graphics program!",
                  "The name of the bitmap will be 'aircraft_name_paint.bmp', which Aviona will use for the paint "
                  "scheme for the airplane.",
                  "Just remember, if you change the aircraft geometry, then you will need to change your textures "
                  "to fit the new shape of the plane!",
                  616))
        return;
    // Nothing is written beside the aircraft in a folder it was not read
    // from.
    if (aircraft_folder_moved_told()) return;
    rebuild_aircraft_display(0, 1, 0);
}

void touch_up_command()
{
    if (!announce("I shall now touch up the aircraft textures for this aircraft.",
                  "I will put the control-surface lines on your existing textures at the perfect places!",
                  "I will trim the edges of your current airplane textures perfectly, too.",
                  "Re-do this whenever you change your aircraft geometry or control-surface locations or sizes!",
                  624))
        return;
    if (aircraft_folder_moved_told()) return;
    rebuild_aircraft_display(0, 0, 1);
}

void update_all_command()
{
    if (!announce("OK I shall now look inside your 'Aircraft' in the same directory as this program.",
                  "I shall then open and then resave every single plane in that folder or any folders within "
                  "that folder, saving it in the latest file format.",
                  "This will update your 9.x aircraft to the new 10.x format!",
                  "This new format is the format that all airplanes are automatically saved in whenever you save "
                  "them.",
                  632))
        return;
    // The walk replaces the edited aircraft: changes to it are offered
    // for saving first.
    if (ask_save_both()) resave_all_aircraft();
}

void export_obj8_command()
{
    if (!announce("OK I will now generate a file called 'aircraft.obj' and drop it in the same folder as Frambeck!",
                  "This object is generated from this aircraft.",
                  "This object is pretty detailed... it will take a bit of frame-rate to plot it.",
                  "For this reason, you may want to reduce detail to use in custom scenery packs where you want "
                  "airplanes around the airport.",
                  643))
        return;
    obj8_export_request("aircraft.obj", 0);
}

void export_obj7_command()
{
    // The files that could not be written are named instead of the
    // confirmation; those that were written stay.
    const std::vector<std::string> failed = export_obj7(acf_slots[0]);
    if (!failed.empty()) {
        std::string names;
        for (const std::string& f : failed) names += (names.empty() ? "" : ", ") + f;
        // A folder (or a pipe) under a file's name says so; else the disk
        // or the folder's rights are the likely cause.
        std::string why;
        for (const std::string& f : failed)
            if (why.empty()) why = save_target_refusal(f);
        if (why.empty()) why = "Is the folder writable, and is there room on the disk?";
        alert_box(alert_return_here(), "I could not write all of the old OBJ files!",
                  "These files could not be written:", names.c_str(), why.c_str(), 1, "fbk_main", 657);
        return;
    }
    menu_alert("OK I just generated many files called 'aircraft_partname_.obj' and dropped them in a folder I made "
               "in the same folder as Frambeck!",
               "This objects are generated from the aircraft and their various weapon components as well.",
               "This is the old v-7 OBJ format.", "", 657);
}

// One row per menu item number the program answers, besides the design
// windows: a built-in command it runs once (found by its path), or what it
// does.
struct menu_item_action {
    int code;
    const char* command;  // a built-in command's path, or null
    void (*run)();
};

const menu_item_action menu_actions[] = {
    {0, nullptr, about_box},
    {300, nullptr, new_command},
    {301, nullptr, open_command},
    {303, nullptr, [] { save_edited_aircraft(); }},
    {304, nullptr, [] { save_aircraft_as(); }},
    {306, nullptr, quit_command},
    {1200, "fbk/rotate/top", nullptr},
    {1201, "fbk/rotate/bot", nullptr},
    {1202, "fbk/rotate/left", nullptr},
    {1203, "fbk/rotate/front", nullptr},
    {1204, "fbk/rotate/back", nullptr},
    {1206, "fbk/operation/heading_down", nullptr},
    {1207, "fbk/operation/heading_up", nullptr},
    {1208, "fbk/operation/roll_down", nullptr},
    {1209, "fbk/operation/roll_up", nullptr},
    {1211, "fbk/general/left", nullptr},
    {1212, "fbk/general/right", nullptr},
    {1213, "fbk/general/up", nullptr},
    {1214, "fbk/general/down", nullptr},
    {1216, "fbk/general/left_fast", nullptr},
    {1217, "fbk/general/right_fast", nullptr},
    {1218, "fbk/general/up_fast", nullptr},
    {1219, "fbk/general/down_fast", nullptr},
    {1221, "fbk/general/zoom_in", nullptr},
    {1222, "fbk/general/zoom_out", nullptr},
    {1224, "fbk/general/zoom_in_fast", nullptr},
    {1225, "fbk/general/zoom_out_fast", nullptr},
    {1227, nullptr, [] { preview_spin_start(405); }},
    {1228, nullptr, [] { preview_spin_start(765); }},
    {1500, "fbk/operation/elipse_smooth_fuselage", nullptr},
    {1501, "fbk/operation/elipse_smooth_nacelles", nullptr},
    {1502, "fbk/operation/elipse_smooth_misc_bodies", nullptr},
    {1503, "fbk/operation/elipse_smooth_fairings", nullptr},
    {1504, "fbk/operation/elipse_smooth_weapons", nullptr},
    {1506, "fbk/operation/total_smooth_fuselage", nullptr},
    {1507, "fbk/operation/total_smooth_nacelles", nullptr},
    {1508, "fbk/operation/total_smooth_misc_bodies", nullptr},
    {1509, "fbk/operation/total_smooth_fairings", nullptr},
    {1510, "fbk/operation/total_smooth_weapons", nullptr},
    {1512, nullptr, [] { pref_values.move_cons = pref_values.move_cons ? 0 : 1; }},
    {1513, "fbk/operation/draw_wireframe_toggle", nullptr},
    {1514, "fbk/operation/draw_night_toggle", nullptr},
    {1516, "fbk/operation/reload_textures", nullptr},
    {1517, "fbk/operation/reload_cockpit_object", nullptr},
    {1518, nullptr, paint_outlines_command},
    {1519, nullptr, touch_up_command},
    {1521, nullptr, update_all_command},
    {1523, nullptr, export_obj8_command},
    {1524, nullptr, export_obj7_command},
    {1528, nullptr, [] { switch_window(1528); }},
    {1530, nullptr,
     [] { alert_box(0, "GET THE FRAK OUT! DO NOT SAVE THE METRIC ACF!", "", "", "", 2, "fbk_main", 749); }},
};

const menu_item_action* menu_action_of(int code)
{
    for (const menu_item_action& m : menu_actions)
        if (m.code == code) return &m;
    return nullptr;
}

// Items 600 to 912 open the design window of their number, when there is
// one: a number no window answers would open an empty one.
bool opens_design_window(int code) { return code >= 600 && code <= 912 && window_is_known(code); }

}  // namespace

bool menu_command_known(int code) { return opens_design_window(code) || menu_action_of(code) != nullptr; }

void menu_command(int code)
{
    // Nothing runs beneath a modal screen, whoever hands the item over.
    if (!command_registry::may_run()) return;
    // Every item reads, writes or leaves the document (the file commands,
    // the exports, a design window): an edit in progress is written back
    // first, as losing the focus writes it.
    gui_commit_pending_edits();
    if (opens_design_window(code)) {
        undo_clear();
        switch_window(code);
        if (code == 602 || code == 603) load_panel_background();
        return;
    }
    const menu_item_action* action = menu_action_of(code);
    if (!action) return;
    if (action->command)
        command_once(action->command);
    else
        action->run();
}

void about_pass()
{
    const float w = window_record.content_w;
    const float h = window_record.content_h;
    BTN_clear_window(1);
    BTN_window_frame(1, 24);
    BTN_panel(0, 18, -1, 35, -1, -1, "", nullptr, nullptr);
    for (const about_line& line : about_lines)
        OGL_draw_string(56, w / 2, h - line.below_top, translate(line.text), w - 40, 0, 1, 1.0f);
    // Below the panel with a point between (its frame reaches down to y 21,
    // the button 9 points below and above its anchor).
    if (BTN_button(210, 11, 400, 0, 0, translate("Visit the Corvel web site for free updates!"), "-"))
        shell_open(maker_web_address);
}

void about_box()
{
    OGL_nested_frame nested;  // the box's frames draw the whole window
    modal_screen_scope modal;
    switch_window(about_window);
    if (window_record.win_enum != about_window) return;
    while (window_record.win_enum == about_window) {
        // A close request closes the box first, as its close box would.
        if (modal_screen_must_end()) {
            switch_window(0);
            break;
        }
        about_pass();
        main_loop_step();
    }
}

void load_language_text()
{
    menu_bar::load("Resources/", language_menu_file);
    if (current_language == 0)
        unload_language();
    else
        load_language(current_language);
}

void shell_open(std::string text)
{
    if (!plat::shell_open(text)) log_printf(2, "SYS", "Nothing could open \"%s\".", text.c_str());
}

