// The frame of every design window: the changed mark of a press, the
// window background with its title, the tab rows, then the window's body.
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "base/app_state.h"
#include "base/localisation.h"
#include "base/log.h"
#include "design/body_editor.h"
#include "design/design_frame.h"
#include "design/design_pages.h"
#include "design/page_weapon_geo.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_view.h"
#include "panel/undo.h"

int window_tab[1600] = {};
float layout_top = 0;

namespace {
void panel_editor_missing() { placeholder_note("draw_panel_editor"); }

// "<name> 1" to "<name> <count>".
std::vector<std::string> numbered(const char* name, int count)
{
    std::vector<std::string> out;
    for (int k = 1; k <= count; ++k) out.push_back(std::string(name) + " " + std::to_string(k));
    return out;
}

// The aircraft and the window draw_design_window is drawing, for the edits
// its controls apply while it draws; null outside it.
acf_struct* g_drawn_acf = nullptr;
int g_drawn_window = 0;

// An edit in window id marks the aircraft changed; in window 909 the edited
// weapon instead.
void mark_edit(acf_struct& acf, int id) { acf.mark_changed(id == 909); }

int tab_of(int window_id)
{
    return window_id >= 0 && window_id < static_cast<int>(sizeof window_tab / sizeof window_tab[0])
               ? window_tab[window_id]
               : 0;
}
}  // namespace

void (*draw_panel_editor_hook)() = panel_editor_missing;

void design_value_edited()
{
    // A dialog run from a control of the window makes another window current
    // while it is up: its fields edit no aircraft.
    if (g_drawn_acf && window_record.win_enum == g_drawn_window) mark_edit(*g_drawn_acf, g_drawn_window);
}

std::vector<std::string> design_tabs_of(int window_id)
{
    switch (window_id) {
    case 600: return {"Default", "View", "Ext Lights", "Int Lights"};
    case 601: return {"Round", "Round", "Digital", "Digital"};
    case 605:
        return {"Description", "Location", "Transmission", "Spoolup/Boost", "SFC/Sound", "Prop Geo", "Jet Curves"};
    case 606:
        return {"General 1", "General 2", "Warnings", "Electrical", "Bus 1",     "Bus 2",
                "Limits 1",  "Limits 2",  "Bouncers", "Sliders",    "Arc Colors"};
    case 608:
        return {"Wing 1", "Wing 2", "Wing 3", "Wing 4", "Horiz Stab", "Vert Stab 1", "Vert Stab 2", "Wing Flex"};
    case 609: return numbered("MISC WING", 20);
    case 610: return {"Pylon 1", "Pylon 2"};
    case 613: return numbered("MISC BODY", 20);
    case 615: return numbered("NACELLE", 8);
    case 616: return numbered("W-FAIRING", 10);
    case 618: return {"Controls", "Phase-Out", "Trim & Speed", "Speedbrakes", "Control Forces"};
    case 620: return {"Gear Loc", "Gear Data", "Gear Cons"};
    case 622: return {"WEIGHT & BAL", "TANKS", "CG SET", "CG CHECK"};
    case 900:
        return {"Props", "Wings", "Misc Wings", "Misc Wings", "Misc Wings", "Misc Wings", "Pylons 1", "Pylons 2"};
    case 906: return {"Art Stab", "Autopilot", "Governor"};
    case 908: return {"Weapons 1", "Weapons 2"};
    case 909: return {"General", "Prop & Guide", "Geometry"};
    case 911:
        return {"Props",       "Wings",   "Misc Wings", "Pylons",       "Fuselage",
                "Misc Bodies", "Nacelles", "Fairings",  "Speed Brakes", "Wheels & Tires"};
    default: return {};
    }
}

bool single_row_window(int window_id) { return window_id == 606 || window_id == 911; }

int design_tab_part(int window_id, int tab)
{
    struct span {
        int window, first_part, tabs;
    };
    static const span spans[] = {{615, 77, 8}, {616, 85, 10}, {609, 20, 20}, {613, 57, 20}};
    for (const span& s : spans)
        if (s.window == window_id) return tab >= 0 && tab < s.tabs ? s.first_part + tab : -1;
    return -1;
}

void draw_design_window(acf_struct& acf)
{
    const window_record_t& wr = window_record;
    const int id = wr.win_enum;

    // 1. Any press in an open window counts as an edit, and so does an edit
    // a control applies while the window draws (keys typed into a field the
    // Tab key focused press nothing).
    if (ui_mouse.pressed[0] && id != 0) {
        if (id == 909 && acf.edited_weapon()) weapon_mark_before_press = acf.edited_weapon()->weapon_is_modified;
        mark_edit(acf, id);
    }
    struct drawn_scope {
        acf_struct* acf;
        int window;
        ~drawn_scope()
        {
            g_drawn_acf = acf;
            g_drawn_window = window;
        }
    } const outer{g_drawn_acf, g_drawn_window};
    g_drawn_acf = id != 0 ? &acf : nullptr;
    g_drawn_window = id;

    // 2. The labels of this window, translated.
    std::string labels[20];
    {
        const std::vector<std::string> tabs = design_tabs_of(id);
        for (size_t k = 0; k < tabs.size() && k < 20; ++k) labels[k] = translate(tabs[k], 0);
    }

    // 3. A clean canvas and the window background with its title.
    BTN_clear_window(1);
    BTN_window_frame(1, 24);

    // 4. One bar per row of tabs.
    const float W = wr.content_w, H = wr.content_h;
    layout_top = 0;
    if (!labels[0].empty()) {
        OGL_draw_owner_scope band("tab band", 0, H - 50, "");
        layout_top = 32;
        BTN_frame1(2, W / 2, H - 32 - 18, W, 0);
        if (!labels[10].empty() && !single_row_window(id)) {
            layout_top = 64;
            BTN_frame1(2, W / 2, H - 64 - 18, W, 0);
        }
    }

    // 5. A tab whose part does not exist shows no text but can be chosen.
    for (int k = 0; k < 20; ++k) {
        const int part = design_tab_part(id, k);
        if (part >= 0 && !labels[k].empty() && part < static_cast<int>(acf._part.size()) &&
            acf._part[static_cast<size_t>(part)]._part_specs_eq == 0)
            labels[k] = " ";
    }

    // 6. The tabs; a press on one, selected or not, empties the undo history.
    if (id >= 0 && id < static_cast<int>(sizeof window_tab / sizeof window_tab[0])) {
        for (int k = 0; k < 20; ++k) {
            if (labels[k].empty()) continue;
            int column = k % 10, row = k / 10;
            if (single_row_window(id) && k == 10) {
                column = 10;
                row = 0;
            }
            if (BTN_tab(column, row, &window_tab[id], k, labels[k])) undo_clear();
        }
    }

    // 7. The bodies this drawer draws; each test reads the window id afresh,
    // since a body may make another window current.
    if (wr.win_enum == 600) draw_viewpoint_window(acf);
    if (wr.win_enum == 601) draw_instrument_limits_window(acf);
    if (wr.win_enum == 602) draw_panel_editor_hook();
    if (wr.win_enum == 603) draw_panel_editor_hook();
    if (wr.win_enum == 605) draw_engines_window(acf);
    if (wr.win_enum == 606) draw_systems_window(acf);
    if (wr.win_enum == 608 || wr.win_enum == 609 || wr.win_enum == 610) draw_wing_window(acf);
    if (wr.win_enum == 612 && acf._part.size() > 56) draw_body_editor(acf._part[56], 56, layout_top);
    struct body_window {
        int window, first_part, parts;
    };
    static const body_window body_windows[] = {{613, 57, 20}, {615, 77, 8}, {616, 85, 10}};
    for (const body_window& b : body_windows) {
        if (wr.win_enum != b.window) continue;
        const int tab = tab_of(b.window);
        // A tab index from outside (a damaged preference, a command) never
        // reaches past the window's own parts.
        if (tab < 0 || tab >= b.parts) continue;
        const int p = b.first_part + tab;
        if (p < static_cast<int>(acf._part.size())) draw_body_editor(acf._part[static_cast<size_t>(p)], p, layout_top);
    }
    if (wr.win_enum == 909 && tab_of(909) == 2 && acf.edited_weapon())
        draw_body_editor(acf.edited_weapon()->weapon_body, acf_edited_weapon_slot, layout_top);

    // 8. The bodies of every other window.
    draw_design_window2(acf);
}
