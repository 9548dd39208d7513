#include "gui/keys_window.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/app_state.h"
#include "base/localisation.h"
#include "gui/butn.h"
#include "gui/butn_controls.h"
#include "gui/butn_text.h"
#include "gui/command_registry.h"
#include "gui/key_bindings.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"

int keys_window_selected = -1;
int keys_window_scroll = 0;

namespace {
constexpr int help_colour = 52;     // '4'
constexpr int path_colour = 54;     // '6'
constexpr int command_colour = 56;  // '8'
constexpr float text_wrap = 164;

// The rows the ink of two rows of plain letters covers together, the
// ascenders of the lower row and the descenders of the upper one: how far
// letters reach into a neighbouring row at the pitch of every wrapped text.
int plain_letters_reach()
{
    static const std::string tall = "ABCDEFGHIJKLMNOPQRSTUVWXYZbdfhklt0123456789!?";
    static const std::string deep = "gjpqy_";
    int bottom = 0, top = 0, unused = 0;
    OGL_text_ink_rows(tall.data(), tall.data() + tall.size(), &unused, &top);
    OGL_text_ink_rows(deep.data(), deep.data() + deep.size(), &bottom, &unused);
    return top - bottom;
}

// Text of the window; recorded in the control trace as a "label" row.  A
// wrapped text's rows stand evenly, 10 points apart, where plain letters of
// neighbouring rows meet as they do in every wrapped text.  Where the ink
// of a row reaches farther into the row under it (the medials under a
// Myanmar letter over the tall medial of the next row, an accent over a
// capital under a descender), the rows stand as far apart as keeps a clear
// row between them, so that no mark reads as one of the other row's.
void label(int colour, float x, float y, const std::string& text, float wrap, int align = 0)
{
    if (BTN_trace.on) BTN_trace_add("label", x, y, wrap, 0, 0, 0, 0, 0, text, nullptr);
    const std::vector<OGL_text_row> rows = OGL_string_rows(text, wrap, 0);
    const int plain = rows.size() > 1 ? plain_letters_reach() : 0;
    int step = 10, above_bottom = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        int bottom = 0, top = 0;
        OGL_text_ink_rows(rows[i].text.data(), rows[i].text.data() + rows[i].text.size(), &bottom, &top);
        if (i > 0 && top - above_bottom > plain) step = std::max(step, top - above_bottom + 1);
        above_bottom = bottom;
    }
    for (size_t i = 0; i < rows.size(); ++i)
        OGL_draw_string(colour, x, y - static_cast<float>(step * static_cast<int>(i)), rows[i].text, 0, 0, align, 1,
                        rows[i].direction);
}

bool selection_valid()
{
    return keys_window_selected >= 0 && keys_window_selected < static_cast<int>(key_bindings::bindings.size());
}

// The key pressed this frame goes to the selected binding; every other
// binding of the same key and modifiers loses its key, so that the key
// belongs to one binding only.
void assign_key_pressed()
{
    const key_down_this_frame_t& d = key_bindings::down_this_frame;
    if (!d.seen || d.code == 0 || !selection_valid()) return;
    std::vector<key_binding>& list = key_bindings::bindings;
    const size_t sel = static_cast<size_t>(keys_window_selected);
    key_bindings::rebind(sel, d.code, d.mods);
    for (size_t j = 0; j < list.size(); ++j)
        if (j != sel && list[j].code == d.code && list[j].mods == d.mods) key_bindings::rebind(j, 0, 0);
}

// The group and command boxes and the path field of the selected binding.
void draw_command_choice(size_t sel, float x0, float x, float xc)
{
    std::vector<key_binding>& list = key_bindings::bindings;
    std::string P = command_registry::name(list[sel].command);
    std::string G = keys_window_group_of(P);
    const std::string R = keys_window_group_of(G);

    label(command_colour, x0 + 10, 215, P, text_wrap);
    label(command_colour, x0 + 10, 185, command_registry::description(list[sel].command), text_wrap);

    std::vector<std::string> names;
    command_registry::list_children(R, names);
    bool group_changed = false;
    float y = 688;
    for (const std::string& name : names) {
        int on = R + name == G ? 1 : 0;
        if (BTN_check(x + 18, y, &on, "|" + name, 0) && on) {
            G = R + name;
            group_changed = true;
        }
        y -= 15;
    }

    std::string path = P;
    if (select_path_stl(590, 730, 999, 17, &path, 255, translate("|-custom cmnds from plugins"), 250, 0, 0) &&
        path != P) {
        // The dialog ran whole frames of its own: the binding is looked up again.
        if (sel >= list.size()) return;
        list[sel].command = command_registry::find(path);
        P = command_registry::name(list[sel].command);
        if (!group_changed) G = keys_window_group_of(P);
    }
    if (sel >= list.size()) return;
    key_binding& b = list[sel];

    command_registry::list_children(G, names);
    float cx = xc + 18, cy = 685;
    for (size_t k = 0; k < names.size(); ++k) {
        const std::string full = G + names[k];
        if (group_changed && k == 0) {
            P = full;
            b.command = command_registry::find(P);
        }
        int on = full == P ? 1 : 0;
        if (BTN_check(cx, cy, &on, "|-" + names[k], 0) && on) {
            P = full;
            b.command = command_registry::find(P);
        }
        cy -= 15;
        if (cy < 20) {
            cx += 210;
            cy = 685;
        }
    }
}
}  // namespace

int keys_window_assigning() { return window_record.win_enum == keys_window_id && selection_valid() ? 1 : 0; }

std::string keys_window_row_caption(int code, int mods)
{
    std::string caption = "-";
    if (mods & 7) caption += key_bindings::modifier_words(mods) + " ";
    return caption + key_bindings::key_name(code);
}

std::string keys_window_group_of(const std::string& path)
{
    std::string p = path;
    if (!p.empty() && p.back() == '/') p.pop_back();
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? "" : p.substr(0, slash + 1);
}

void draw_keys_window(int layout)
{
    std::vector<key_binding>& list = key_bindings::bindings;
    // The panels keep 34 points free above them, and the height of any tab
    // rows the layout has.
    const float reserve = 34.0f + static_cast<float>(layout);

    // The list panel, then three panels in a column beside it and the panel
    // of the command boxes to their right.
    float X = 0, T = 0, XC = 0;
    // The list panel a point narrower than the gap to the column leaves
    // room for: the 20-point slider between them stands clear of both.
    BTN_panel(reserve, 19, -1, -1, 344, -1, "", &X, nullptr);
    X += 21;
    BTN_panel(reserve, 16, X, -1, 184, 125, "", &XC, &T);
    BTN_panel(reserve, 18, X, T, 184, 90, "", &XC, &T);
    BTN_panel(reserve, 16, X, T, 184, -1, "", &XC, &T);
    BTN_panel(reserve, 16, XC, -1, -1, -1, "", nullptr, nullptr);
    const float X0 = X;

    // The help paragraph is centred on its panel, like the two buttons below
    // it: its lines stay inside the 184-point column, clear of the command
    // boxes to the right.
    label(help_colour, X0 + 92, 121,
          translate("Select the key you'd like to program from the list on the left of this screen and hit any key "
                    "you like! Then select the group above and the item at right to assign some funtion to that "
                    "keypress!"),
          text_wrap, 1);

    if (BTN_button(X0 + 92, 25, 0, 0, 1, translate("Add New Key Assignment"), "-")) {
        key_binding b;
        b.command = command_registry::find("fbk/operation/undo");
        list.push_back(b);
        if (static_cast<int>(list.size()) > keys_window_rows)
            keys_window_scroll = static_cast<int>(list.size()) - keys_window_rows;
    }
    // Centred under the paragraph like the button below it, unless its
    // caption makes it wider than the column: then it moves left only as
    // far as keeps a point between it and the border of the command boxes'
    // panel, which reaches 9 points left of XC.
    const std::string remove = translate("Delete Selected Key Assignment");
    const float x_remove = std::min(X0 + 92, std::floor(XC - 10 - std::ceil(BTN_button_auto_width(remove) / 2)));
    if (selection_valid() && BTN_button(x_remove, 45, 0, 0, 1, remove, "-")) {
        key_bindings::remove(static_cast<size_t>(keys_window_selected));
        // The index stays selected while it still names a binding.
        if (!selection_valid()) keys_window_selected = -1;
    }
    if (!selection_valid()) keys_window_selected = -1;

    const int count = static_cast<int>(list.size());
    const int max_scroll = std::max(0, count - keys_window_rows);
    keys_window_scroll = std::clamp(keys_window_scroll, 0, max_scroll);
    // The slider stands in the gap between the list panel and the column of
    // panels, its 20-point track clear of both frames (the column's frame
    // reaches 9 points left of X).
    BTN_slider(0, X - 19, 30, 686, 0, max_scroll, &keys_window_scroll);
    keys_window_scroll = std::clamp(keys_window_scroll, 0, max_scroll);

    assign_key_pressed();

    const int first = keys_window_scroll, last = std::min(count, first + keys_window_rows);
    for (int i = first; i < last; ++i) {
        const float r = static_cast<float>(i - first);
        const key_binding& b = list[static_cast<size_t>(i)];
        if (BTN_button(78, 689 - 20 * r, 120, i == keys_window_selected ? 1 : 0, 0,
                       keys_window_row_caption(b.code, b.mods), "-"))
            keys_window_selected = keys_window_selected == i ? -1 : i;
        const std::string path = b.command >= 0 && b.command < cmnd_count ? command_registry::name(b.command) : "";
        label(path_colour, 140, 685 - 20 * r, path.size() > 4 ? path.substr(4) : "", 0);
    }

    if (selection_valid()) {
        const size_t sel = static_cast<size_t>(keys_window_selected);
        if (list[sel].command >= 0 && list[sel].command < cmnd_count) draw_command_choice(sel, X0, X, XC);
    }
}
