// Window 600 "Viewpoint", tabs "View", "Ext Lights" and "Int Lights": what
// is drawn in which view, the screen centres, the head-up display, camera
// and wipers; the list of exterior lights; the cockpit lighting.
#include <string>

#include "acf/acf_struct.h"
#include "acf/veh_planes_veh.h"
#include "base/app_state.h"
#include "base/localisation.h"
#include "design/design_frame.h"
#include "design/design_rows.h"
#include "design/page_viewpoint.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_fields.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"

// Draws three of the Viewpoint window's tabs straight from the aircraft record: the widget calls
// receive the addresses of its members, so there is no page copy to load or to apply. A tab lays
// out its panels first, chaining the edges that one panel reports into the position of the next,
// and then places fields at fixed coordinates inside them. The View and Int Lights tabs keep
// nothing between draws. The exterior lights are different: their number changes, so the list
// object survives from frame to frame, and a removal waits until the row loop has ended.
BTN_list ext_light_list;
// Guards the init call of ext_light_list. It turns true on the first draw of the tab, and later
// draws go straight to begin and reuse what the list holds.
bool ext_light_list_ready = false;

// ------------------------------------------------------------------ View
void viewpoint_view_tab(acf_struct& acf)
{
    // These two carry edges from one panel call to the next, so the calls must stay in this order.
    // The second panel starts at the top that the first one reported and then overwrites it with
    // its own.
    float top = 0, right = 0;
    BTN_panel(layout_top, 16, 10, 10, -1, 175, translate("AIRCRAFT AND PANEL VISIBILITY"), nullptr, &top);
    BTN_panel(layout_top, 16, 10, top, -1, 150, translate("SCREEN-CENTERS"), nullptr, &top);
    // The last three panels stand side by side on the same top edge. This one writes right for the
    // first time; the camera panel starts there and moves it on for the wipers.
    BTN_panel(layout_top, 16, 10, top, 460, -1, translate("HUD AND SIDESLIP"), &right, nullptr);
    BTN_panel(layout_top, 16, right, top, 250, -1, translate("CAMERA INSTRUMENT OFFSETS"), &right, nullptr);
    BTN_panel(layout_top, 16, right, top, -1, -1, translate("WIPERS"), nullptr, nullptr);

    // Which views draw the cockpit object (upper row) and the outside of the
    // aircraft (lower row); the columns take the view classes 0, 2, 1, 3, 4.
    struct view_column {
        float x;
        // Index into both _new_plot_AV3D_cock and _new_plot_outer_acf. The values used run from 0
        // to 4, so both arrays need at least five entries.
        int view;
        // Caption in the label notation of the controls: text left of the "|", text right of it,
        // and after "{" the longer explanation. In the table below the first column alone has left
        // text, which serves as the heading of its whole row.
        const char* cockpit;
        const char* outside;
    };
    // The columns stand 120 pixels apart. The table can be static because it holds positions,
    // indices and literals, and nothing that belongs to a particular aircraft.
    static const view_column columns[] = {
        {270, 0,
         "show cockpit object in:|2-d forward panel views{Check this to use the 3-D cockpit object as the panel of "
         "the forward 2-D views.",
         "show outside acf structure in:|2-d forward panel views{Check this to see the wings or the propeller disc "
         "from the 2-D panel view."},
        {390, 2, "|2-d no panel views", "|2-d no panel views"},
        {510, 1, "|3-d cockpit view{This should always be checked.", "|3-d cockpit view"},
        {630, 3, "|2-d side panel views{Check this to show the 3-D cockpit instead of the 2-D side panels.",
         "|2-d side panel views"},
        {750, 4, "|external views{Check this to see the cockpit through the windshield from outside.",
         "|external views{Without this the aircraft is not seen from outside."},
    };
    for (const view_column& c : columns) {
        // The box writes the entry named by the column's view, not by its place on the screen: the
        // third column, at x 510, edits entry 1 of both arrays.
        BTN_check(c.x, 140, &acf._new_plot_AV3D_cock[c.view], translate(c.cockpit), 0);
        BTN_check(c.x, 60, &acf._new_plot_outer_acf[c.view], translate(c.outside), 0);
    }

    // Screen centres: where the horizon lies in each view, in pixels.
    float* const centre = acf._cockpit_planned_vanish_y;
    BTN_float_digits(490, 295, &centre[0], 4, 0, 0,
                     translate("view center Y, panel view|pixels{The height in pixels above the bottom of the "
                               "screen at which the horizon lies when looking straight ahead with the nose level; "
                               "590 is recommended. It is also the centre of the head-up display."));
    // From left to right this row edits entries 7, 6, 5, 4, 1, 2, 3: left views, aft view, right
    // views. The index and the x position have to move together, or a field would change the
    // centre of another view. The inner fields of a group have empty captions because the
    // outermost one speaks for the group.
    BTN_float_digits(255, 245, &centre[7], 4, 0, 0, translate("view center Y of LEFT side views, pixels"));
    BTN_float_digits(315, 245, &centre[6], 4, 0, 0, "");
    BTN_float_digits(375, 245, &centre[5], 4, 0, 0, "");
    BTN_float_digits(490, 245, &centre[4], 4, 0, 0, translate("view center Y|AFT view, pixels"));
    BTN_float_digits(605, 245, &centre[1], 4, 0, 0, "");
    BTN_float_digits(665, 245, &centre[2], 4, 0, 0, "");
    BTN_float_digits(725, 245, &centre[3], 4, 0, 0, translate("|view center Y of RIGHT side views, pixels"));

    // Head-up display and sideslip string.
    auto pixels = [](float x, float y, float* value, const char* caption) {
        // Shared form of the pixel fields: four digits, no decimals, limits 0 to 2048. Zero has to
        // stay inside the limits because the sideslip string uses it for "none". Callers pass the
        // untranslated caption; it is translated here.
        BTN_float_field(x, y, value, 4, 0, 0, 2048, translate(caption), nullptr);
    };
    pixels(100, 645, &acf._yawstring_x,
           "sideslip string X|(pixels), 0 for none{Where the sideslip (yaw) string is drawn on the screen.");
    pixels(100, 595, &acf._yawstring_y,
           "sideslip string Y|(pixels), 0 for none{Where the sideslip (yaw) string is drawn on the screen.");
    pixels(350, 645, &acf._HUD_del_x, "HUD width|(pixels){The width of the head-up display.");
    pixels(350, 595, &acf._HUD_del_y, "HUD height|(pixels){The height of the head-up display.");
    pixels(190, 495, &acf._scrolldef_x,
           "default amount the panel is scrolled to the right|(pixels){For a panel larger than 1024 by 768: the "
           "extra space is centred when the simulator runs at 1024 by 768, and the arrow keys move the panel from "
           "there.");
    pixels(190, 445, &acf._scrolldef_y,
           "default amount the panel is scrolled down from the top|(pixels){For a panel larger than 1024 by 768: "
           "the extra space is centred when the simulator runs at 1024 by 768, and the arrow keys move the panel "
           "from there.");
    BTN_check(320, 495, &acf._hoops_hud_EQ,
              translate("|HOOPS HUD{Check this for a highway-in-the-sky head-up display; the HUD width and height "
                        "above must be set."),
              0);
    BTN_check(320, 445, &acf._hud_tapes_track_vector,
              translate("|HUD speed and altitude scroll to track vector{Check this to move the speed and "
                        "altitude tapes up and down beside the velocity vector, for aircraft that fly at high "
                        "angles of attack."),
              0);

    // Camera instrument.
    auto angle = [](float y, float* value, const char* caption) {
        // The camera fields share one column and the limits -180 to 180, so a caller gives just
        // the height, the value and the caption.
        BTN_float_field(620, y, value, 3, 0, -180, 180, translate(caption), nullptr);
    };
    angle(645, &acf._camera_offset_psi, "camera instrument heading offset|(deg)");
    angle(595, &acf._camera_offset_the, "camera instrument pitch offset|(deg)");
    angle(545, &acf._camera_offset_phi, "camera instrument roll offset|(deg)");
    angle(495, &acf._camera_fov_zoom, "camera instrument field of view|(deg)");

    // Wipers.
    BTN_float_digits(900, 645, &acf._wiper_max_cycles_second, 2, 1, 0,
                     translate("wiper maximum cycles per second|(/sec)"));
    // Row i edits entry i of both angle arrays, 50 pixels below the row before it: 595, 545, 495
    // and 445. A fifth row would land at 395, almost on the scratches box at 390.
    for (int i = 0; i < 4; ++i) {
        const float y = 595.0f - 50.0f * static_cast<float>(i);
        BTN_float_digits(830, y, &acf._wiper_ang1[i], 3, 0, 1, translate("wiper angle 1|"));
        BTN_float_digits(880, y, &acf._wiper_ang2[i], 3, 0, 1, translate("|2 (degrees)"));
    }
    BTN_check(800, 390, &acf._windshield_scratchy,
              translate("|windshield is plexiglass or has visible scratches in direct sunlight{Check this if "
                        "scratches catch the sun and spoil the forward view when flying into it."),
              0);
}

// ------------------------------------------------------------------ Ext Lights
namespace {
// Builds the item text of the light kind popup by joining the names with "-", the separator that
// light_row hands to BTN_popup. The loop relies on the null that ends lite_type_names, and the
// order of the names must remain that of _lite_type, since the popup works on that member
// directly.
std::string lite_type_items()
{
    std::string items;
    for (int i = 0; lite_type_names[i]; ++i) {
        // The separator goes before each name but the first, so the text has no empty item at
        // either end.
        if (i) items += "-";
        items += lite_type_names[i];
    }
    return items;
}

// One light's row; returns 1 when its "clear" button fired.
int light_row(acf_lite& lite, float x, float ty)
{
    // Origin of the row's controls, 25 pixels right of and below the position the list gives. The
    // other coordinates are offsets from it, so the row scrolls as one piece.
    const float bx = x + 25, by = ty - 25;
    // The result is kept until the end instead of returning at once, so a row being cleared is
    // still drawn whole in this frame.
    const int cleared = attach_to_row(bx, by, lite.attach, 1);

    BTN_popup(bx + 505, by, &lite._lite_type, lite_type_items(), "", '-');

    // Asked after the popup, so the count follows the kind the light has by now. With a count of 4
    // the field accepts 0 to 3; with 0 there is nothing to choose and the field is left out.
    const int count = acf_light_index_count(lite);
    if (count != 0)
        BTN_int_field(bx + 685, by, &lite._index, 2, 0, static_cast<float>(count - 1),
                      translate("#{For landing lights, which landing light switch controls this light. For beacons "
                                "and strobes, its step in the flash sequence when a plug-in sets up a custom "
                                "sequence."));
    // Kinds without a range hide these fields but do not reset them, so length, width and tint are
    // still there if the user switches back.
    if (acf_light_has_range(lite)) {
        BTN_float_digits(bx + 775, by, &lite._dist, 3, 0, 0,
                         translate("length|{How far the light shines, in metres."));
        BTN_float_digits(bx + 820, by, &lite._width, 2, 0, 1,
                         translate("|width{The width of the light cone, in degrees."));
        const float cy = by - 40;  // the colour line, below the "steers with gear" box
        BTN_float_digits(bx + 775, cy, &lite._rgb[0], 3, 2, 0,
                         translate("rgb{The tint of the light's spill: red, green and blue, each from 0 to 1."));
        BTN_float_digits(bx + 820, cy, &lite._rgb[1], 3, 2, 0, "");
        BTN_float_digits(bx + 865, cy, &lite._rgb[2], 3, 2, 0, "");
    }
    BTN_check(bx + 605, by, &lite._hide,
              translate("|Hide{Check this for a light already built into the aircraft's objects, so that the "
                        "program does not draw a second copy."),
              0);
    // The row only reports the click. Here lite is a reference into the aircraft's vector, and
    // erasing it now would shift the lights that the caller has yet to draw.
    return cleared;
}
}  // namespace

void viewpoint_ext_lights_tab(acf_struct& acf)
{
    // Headings for the columns that attach_to_row draws in the rows below; they stay put while the
    // list scrolls.
    OGL_draw_string(52, 35, 690, translate("longitudinal, lateral, and vertical object attach arm"), 0, 0, 0, 1);
    OGL_draw_string(52, 350, 690, translate("heading and pitch offsets (deg)"), 0, 0, 0, 1);

    if (!ext_light_list_ready) {
        ext_light_list.init(0, 90, 10, 40, -30, -100);
        ext_light_list_ready = true;
    }
    BTN_list& list = ext_light_list;
    // The size is passed anew on each draw, because lights may have been added or erased since the
    // last one.
    list.begin(static_cast<int>(acf._lite.size()));
    // Row to remove, or -1 for none. One light at most goes per draw; if two rows reported a
    // clear, the later one would win.
    int doomed = -1;
    while (list.next_row()) {
        // A row past the end of the list (it shrank inside a row) draws nothing.
        if (list.row >= static_cast<int>(acf._lite.size())) continue;
        if (light_row(acf._lite[static_cast<size_t>(list.row)], static_cast<float>(list.x),
                      static_cast<float>(list.y)))
            doomed = list.row;
    }
    // Erasing after the loop keeps the row numbers valid while rows are drawn. With five lights
    // and row 2 doomed, lights 3 and 4 become 2 and 3. The size is checked again since the list
    // may have shrunk meanwhile.
    if (doomed >= 0 && doomed < static_cast<int>(acf._lite.size()))
        acf._lite.erase(acf._lite.begin() + doomed);

    // Comes after the erase and outside the loop: push_back may move the vector's storage, which
    // would invalidate a light reference still in use. The new light gets its row on the next
    // draw.
    if (BTN_button(35, 20, 0, 0, 1, translate("Add"), "-")) {
        // The values shown in a row are all set here before the light is copied into the list. It
        // starts as a visible landing light with length and width 0 and a white tint (1, 1, 1).
        acf_lite lite;
        lite._hide = 0;
        lite.attach.acf_attach_init();
        lite._lite_type = lite_landing;
        lite._index = 0;
        lite._dist = 0;
        lite._width = 0;
        lite._rgb[0] = lite._rgb[1] = lite._rgb[2] = 1;
        acf._lite.push_back(lite);
    }
}

// ------------------------------------------------------------------ Int Lights
void viewpoint_int_lights_tab(acf_struct& acf)
{
    float right = 0;
    BTN_panel(layout_top, 16, 10, 10, 360, -1, "", &right, nullptr);
    BTN_panel(layout_top, 16, right, 10, -1, -1, "", nullptr, nullptr);
    OGL_draw_string(52, 120, 685, translate("2-D Cockpit Lighting"), 0, 0, 0, 1);
    OGL_draw_string(52, 650, 685, translate("3-D Cockpit Lighting"), 0, 0, 0, 1);

    // Translated once and shared by both colour tables; it goes on the blue field, the last of the
    // three, so that its text stands to the right of the group.
    const std::string rgb_caption = translate(
        "|-(red, green, blue){The colour ratios of the night lighting: 1, 0, 0 gives red light.");
    struct colour_row {
        float y;
        const char* name;
        // Points at the first of three consecutive floats in the aircraft record: red, green,
        // blue.
        float* rgb;
    };
    // Not static, unlike the column table of the View tab: the rows hold addresses inside the acf
    // passed in, and a static table would keep pointing at the first aircraft drawn.
    const colour_row panel_rows[] = {
        {650, "panel flood light color", acf._rgb_lite_front}, {600, "side-view night-lighting", acf._rgb_lite_side},
        {550, "panel spot-light 1", acf._rgb_spot1},           {500, "panel spot-light 2", acf._rgb_spot2},
        {450, "panel spot-light 3", acf._rgb_spot3},
    };
    // The row's name goes on the red field and the shared caption on the blue one, while green has
    // none. All three are limited to ratios from 0 to 1.
    for (const colour_row& r : panel_rows) {
        BTN_float_field(110, r.y, &r.rgb[0], 3, 2, 0, 1, translate(r.name), nullptr);
        BTN_float_field(160, r.y, &r.rgb[1], 3, 2, 0, 1, "", nullptr);
        BTN_float_field(210, r.y, &r.rgb[2], 3, 2, 0, 1, rgb_caption, nullptr);
    }

    struct spot_row {
        float y;
        const char* name;
        float* rgb;
        // Position as three floats: lateral in 0, vertical in 1, longitudinal in 2.
        float* xyz;
    };
    const spot_row spots[] = {
        {650, "cockpit light 1", acf._spot1_3d_rgb, acf._spot1_3d_xyz},
        {600, "cockpit light 2", acf._spot2_3d_rgb, acf._spot2_3d_xyz},
        {550, "cockpit light 3", acf._spot3_3d_rgb, acf._spot3_3d_xyz},
    };
    for (const spot_row& s : spots) {
        BTN_float_field(450, s.y, &s.rgb[0], 3, 2, 0, 1, translate(s.name), nullptr);
        BTN_float_field(500, s.y, &s.rgb[1], 3, 2, 0, 1, "", nullptr);
        BTN_float_field(550, s.y, &s.rgb[2], 3, 2, 0, 1, rgb_caption, nullptr);
        // The fields read longitudinal, lateral, vertical, so the indices run 2, 0, 1. The caption
        // on the last field names them in that screen order.
        BTN_arm_digits(720, s.y, &s.xyz[2], 1, "", '-', 5, 2, nullptr);
        BTN_arm_digits(790, s.y, &s.xyz[0], 1, "", '-', 5, 2, nullptr);
        BTN_arm_digits(860, s.y, &s.xyz[1], 1, translate("|-lon, lat, vrt (--)"), '-', 5, 2, nullptr);
    }

    // Entry k belongs to cockpit light k + 1 of the table above; its rows lie at 450, 400 and 350.
    for (int k = 0; k < 3; ++k) {
        const float y = 450.0f - 50.0f * static_cast<float>(k);
        BTN_float_field(450, y, &acf._spot_angle[k], 2, 0, 0, 90,
                        translate("width|(degrees){The width of the spot light's cone; 0 makes it shine in every "
                                  "direction."),
                        nullptr);
        // The lower limit of 0.01 keeps the half-power distance above zero, whereas the cone width
        // may be 0, which has a meaning of its own.
        BTN_float_field(600, y, &acf._spot_size[k], 4, 2, 0.01f, 99,
                        translate("size|(ratio){How much area the light covers: it is at half power at this "
                                  "distance."),
                        nullptr);
        BTN_float_field(750, y, &acf._spot_the[k], 3, 0, -90, 90,
                        translate("pitch|(degrees){Aims a directional light up or down."), nullptr);
        BTN_float_field(900, y, &acf._spot_psi[k], 3, 0, -180, 180,
                        translate("heading|(degrees){Aims a directional light left or right."), nullptr);
    }

    for (int k = 0; k < 3; ++k) {
        const int y = 300 - 30 * k;
        // The number is put in before translation, so the translator receives three different
        // texts, "dataref 1" to "dataref 3", and not one pattern.
        const std::string caption = translate(
            "dataref " + std::to_string(k + 1) +
            "{The dataref that sets the brightness of 3-D spot light " + std::to_string(k + 1) +
            ". Pick a common choice, or pick Custom and type any dataref.");
        dataref_choice_row(470, y, &acf._spot_name_3d[k], caption, "", 300, spotlight_dataref_names,
                           spotlight_dataref_paths);
    }
}
