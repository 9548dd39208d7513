// The Keys window: its layout as the control trace records it, the rules of
// adding, deleting and assigning bindings driven through the key
// translation, the command choice, and its drawing on real pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "butn_test_frame.h"
#include "gui/command_registry.h"
#include "gui/key_bindings.h"
#include "gui/keys_window.h"
#include "painted_boxes.h"
#include "ogl/tman.h"
#include "ogl/TEX_utils.h"
#include "support/test_support.h"

namespace {
constexpr int shift = plat::mod_shift;

key_message key(int down, int vk, uint32_t sym, int mods)
{
    key_message m;
    m.down = down;
    m.vk = vk;
    m.sym = sym;
    m.scan = 30;
    m.mods = mods;
    return m;
}

// Window 1528 on a 1024 x 768 canvas, the registry's counts at zero and a
// list of 40 bindings: binding i has key 'A' + i % 26 with modifiers i % 8
// and command i + 1.
class keys_window : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        if (HasFatalFailure()) return;
        saved_window = window_record;
        window_record.win_enum = keys_window_id;
        window_record.content_w = 1024;
        window_record.content_h = 768;
        acf_slots.resize(1);
        flt_slots.resize(1);
        acf_slots[0].acf_reset_new(0);
        flt_slots[0].flt_reset(0);
        command_registry::hold_counts.assign(cmnd_count, 0);
        key_bindings::bindings.clear();
        for (int i = 0; i < 40; ++i) key_bindings::bindings.push_back({65 + i % 26, i % 8, i + 1, 0});
        keys_window_selected = -1;
        keys_window_scroll = 0;
        key_down_memory = key_down_memory_t();
        key_bindings::begin_frame();
        BTN_trace = BTN_trace_t();
        BTN_trace.on = true;
    }
    void TearDown() override
    {
        BTN_trace = BTN_trace_t();
        key_bindings::bindings.clear();
        keys_window_selected = -1;
        keys_window_scroll = 0;
        window_record = saved_window;
        for (int f : {flag_accept, flag_cancel, flag_delete}) app_flags[f] = 0;
        acf_slots.clear();
        flt_slots.clear();
        control_canvas::TearDown();
    }

    // One frame as the frame loop runs it: the key messages of the frame,
    // then the controls with the mouse.
    void frame(const test_mouse& m, const std::vector<key_message>& keys = {})
    {
        key_bindings::begin_frame();
        for (const key_message& k : keys) key_bindings::on_key_message(k);
        begin_test_frame(m);
        draw_keys_window(0);
    }
    void idle(const std::vector<key_message>& keys = {}) { frame(test_mouse{-500, -500}, keys); }
    // A press and its release within one frame.
    void click(float x, float y) { frame(test_mouse{x, y, 1, 1}); }

    std::vector<BTN_trace_row> rows(const std::string& kind) const
    {
        std::vector<BTN_trace_row> out;
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == kind) out.push_back(r);
        return out;
    }
    // The trace rows of the list: buttons 120 wide.
    std::vector<BTN_trace_row> list_buttons() const
    {
        std::vector<BTN_trace_row> out;
        for (const BTN_trace_row& r : rows("button"))
            if (r.width == 120) out.push_back(r);
        return out;
    }
    const BTN_trace_row* find(const std::string& kind, const std::string& caption) const
    {
        for (const BTN_trace_row& r : BTN_trace.rows)
            if (r.kind == kind && r.caption == caption) return &r;
        return nullptr;
    }
    int code_of(size_t i) const { return key_bindings::bindings[i].code; }
    int mods_of(size_t i) const { return key_bindings::bindings[i].mods; }

    window_record_t saved_window;
};
}  // namespace

TEST_F(keys_window, list_rows_scroll_through_forty_bindings)
{
    for (int scroll : {0, 6}) {
        keys_window_scroll = scroll;
        idle();
        const std::vector<BTN_trace_row> buttons = list_buttons();
        std::vector<BTN_trace_row> paths;
        for (const BTN_trace_row& r : rows("label"))
            if (r.x == 140) paths.push_back(r);
        ASSERT_EQ(buttons.size(), 34u) << "scroll " << scroll;
        ASSERT_EQ(paths.size(), 34u) << "scroll " << scroll;
        for (int r = 0; r < 34; ++r) {
            const int i = scroll + r;
            const key_binding& b = key_bindings::bindings[static_cast<size_t>(i)];
            std::string expected = "-";
            if (b.mods) expected += key_bindings::modifier_words(b.mods) + " ";
            expected += key_bindings::key_name(b.code);
            EXPECT_EQ(buttons[r].x, 78) << r;
            EXPECT_EQ(buttons[r].y, 689 - 20 * r) << r;
            EXPECT_EQ(buttons[r].caption, expected) << "row " << r << " scroll " << scroll;
            EXPECT_EQ(paths[r].y, 685 - 20 * r) << r;
            EXPECT_EQ(paths[r].caption, command_registry::name(b.command).substr(4)) << r;
        }
    }
    // Captions with and without modifiers, as the rows print them.
    EXPECT_EQ(keys_window_row_caption(65, 0), "-A");
    EXPECT_EQ(keys_window_row_caption(90, 1), "-SHIFT Z");
    EXPECT_EQ(keys_window_row_caption(122, 5), "-SHIFT+CTRL F11");
    EXPECT_EQ(keys_window_row_caption(0, 0), "-<NONE>");

    // The slider beside the list, between its panel and the column of
    // panels, its range 0 to count - 34.
    const std::vector<BTN_trace_row> sliders = rows("slider");
    ASSERT_EQ(sliders.size(), 1u);
    EXPECT_EQ(sliders[0].x, 366);
    EXPECT_EQ(sliders[0].y, 30);
    EXPECT_EQ(sliders[0].height, 656);
    EXPECT_EQ(sliders[0].lo, 0);
    EXPECT_EQ(sliders[0].hi, 6);
    EXPECT_EQ(sliders[0].value, &keys_window_scroll);
}

TEST_F(keys_window, help_buttons_and_command_choice_stand_in_their_columns)
{
    idle();
    const BTN_trace_row* add = find("button", "Add New Key Assignment");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->x, 477);
    EXPECT_EQ(add->y, 25);
    EXPECT_EQ(find("button", "Delete Selected Key Assignment"), nullptr) << "no selection, no delete button";
    bool help = false;
    for (const BTN_trace_row& r : rows("label"))
        if (r.caption.rfind("Select the key you'd like to program", 0) == 0) {
            help = true;
            EXPECT_EQ(r.x, 477);
            EXPECT_EQ(r.y, 121);
            EXPECT_EQ(r.width, 164);
        }
    EXPECT_TRUE(help);
    EXPECT_TRUE(rows("check").empty());

    // Binding 2 on "fbk/operation/undo" selected.
    key_bindings::bindings[2].command = command_registry::find("fbk/operation/undo");
    keys_window_selected = 2;
    idle();
    const BTN_trace_row* del = find("button", "Delete Selected Key Assignment");
    ASSERT_NE(del, nullptr);
    // Two points left of the column's middle: wider than the column, it
    // keeps a point from the panel of the command boxes.
    EXPECT_EQ(del->x, 475);
    EXPECT_EQ(del->y, 45);
    const BTN_trace_row* path = find("label", "fbk/operation/undo");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->x, 395);
    EXPECT_EQ(path->y, 215);
    const BTN_trace_row* description =
        find("label", command_registry::description(command_registry::find("fbk/operation/undo")));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->x, 395);
    EXPECT_EQ(description->y, 185);

    std::vector<std::string> groups, commands;
    command_registry::list_children("fbk/", groups);
    command_registry::list_children("fbk/operation/", commands);
    std::vector<BTN_trace_row> group_rows, command_rows;
    for (const BTN_trace_row& r : rows("check")) (r.x == 403 ? group_rows : command_rows).push_back(r);
    ASSERT_EQ(group_rows.size(), groups.size());
    ASSERT_EQ(command_rows.size(), commands.size());
    for (size_t k = 0; k < groups.size(); ++k) {
        EXPECT_EQ(group_rows[k].y, 688 - 15.0f * k);
        EXPECT_EQ(group_rows[k].caption, "|" + groups[k]);
    }
    for (size_t k = 0; k < commands.size(); ++k) {
        EXPECT_EQ(command_rows[k].x, 597);
        EXPECT_EQ(command_rows[k].y, 685 - 15.0f * k);
        EXPECT_EQ(command_rows[k].caption, "|-" + commands[k]);
    }
    // The path field of the open dialog's command tree.
    const std::vector<BTN_trace_row> fields = rows("text");
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].x, 590);
    EXPECT_EQ(fields[0].y, 730);
}

TEST_F(keys_window, added_binding_reads_none_and_takes_the_key_pressed)
{
    // Binding 5 already has Shift+Z (code 90, modifiers 1).
    key_bindings::bindings[5] = {90, 1, command_registry::find("fbk/general/left"), 0};
    idle();
    click(477, 25);
    ASSERT_EQ(key_bindings::bindings.size(), 41u);
    const key_binding& added = key_bindings::bindings.back();
    EXPECT_EQ(added.code, 0);
    EXPECT_EQ(added.mods, 0);
    EXPECT_EQ(command_registry::name(added.command), "fbk/operation/undo");
    EXPECT_EQ(keys_window_scroll, 7) << "the new row is scrolled into view";
    idle();
    std::vector<BTN_trace_row> buttons = list_buttons();
    ASSERT_EQ(buttons.size(), 34u);
    EXPECT_EQ(buttons[33].caption, "-<NONE>");
    ASSERT_NE(find("label", "operation/undo"), nullptr);

    // Select it by its row (the last one, y = 689 - 20 x 33).
    click(78, 29);
    ASSERT_EQ(keys_window_selected, 40);

    // Keys that must change nothing: Shift alone (the translation ignores
    // it) and a key taken by a focused field.
    idle({key(1, 16, 0, shift), key(0, 16, 0, shift)});
    EXPECT_EQ(code_of(40), 0);
    EXPECT_EQ(code_of(5), 90);
    BTN_key_queue queue;
    BTN_register_focus(BTN_control_id(900, 700), queue, BTN_accept_letters, 1);
    key_bindings::begin_frame();
    key_bindings::on_key_message(key(1, 90, 'z', shift));
    key_bindings::on_key_message(key(0, 90, 'z', shift));
    EXPECT_EQ(queue.count, 2) << "the focused field took the key";
    BTN_clear_focus();
    begin_test_frame(test_mouse{-500, -500});
    draw_keys_window(0);
    EXPECT_EQ(code_of(40), 0);
    EXPECT_EQ(code_of(5), 90);

    // Shift+Z assigns it, unbinds binding 5 and does not pan the view.
    static std::vector<int> begun;
    begun.clear();
    void (*saved_begin)(int) = command_registry::act_begin;
    command_registry::act_begin = [](int index) { begun.push_back(index); };
    idle({key(1, 90, 'z', shift)});
    EXPECT_EQ(code_of(40), 90);
    EXPECT_EQ(mods_of(40), 1);
    EXPECT_EQ(code_of(5), 0);
    EXPECT_EQ(mods_of(5), 0);
    EXPECT_TRUE(begun.empty()) << "the assigning key began command " << begun.front();
    idle({key(0, 90, 'z', shift)});
    command_registry::act_begin = saved_begin;
    EXPECT_EQ(code_of(40), 90) << "the release assigns nothing";
    idle();
    buttons = list_buttons();
    EXPECT_EQ(buttons[33].caption, "-SHIFT Z");
    keys_window_scroll = 0;
    idle();
    EXPECT_EQ(list_buttons()[5].caption, "-<NONE>");
    keys_window_scroll = 7;

    // Without a selection the same key runs its command again.
    click(78, 29);
    ASSERT_EQ(keys_window_selected, -1);
    idle({key(1, 90, 'z', shift)});
    EXPECT_EQ(command_registry::hold_counts[command_registry::find("fbk/operation/undo")], 1);
    idle({key(0, 90, 'z', shift)});
    EXPECT_EQ(command_registry::hold_counts[command_registry::find("fbk/operation/undo")], 0);
}

TEST_F(keys_window, choosing_a_group_binds_its_first_command)
{
    key_bindings::bindings[3].command = command_registry::find("fbk/operation/undo");
    keys_window_selected = 3;
    idle();
    std::vector<std::string> groups;
    command_registry::list_children("fbk/", groups);
    size_t panel = 0;
    while (panel < groups.size() && groups[panel] != "panel/") ++panel;
    ASSERT_LT(panel, groups.size());
    click(403, 688 - 15.0f * panel + 3);
    EXPECT_EQ(command_registry::name(key_bindings::bindings[3].command), "fbk/panel/delete");
    // A command box of the group picks that command.
    std::vector<std::string> commands;
    command_registry::list_children("fbk/panel/", commands);
    ASSERT_GT(commands.size(), 2u);
    click(597, 685 - 15.0f * 2 + 3);
    EXPECT_EQ(command_registry::name(key_bindings::bindings[3].command), "fbk/panel/" + commands[2]);
    // The ticked group again changes nothing.
    click(403, 688 - 15.0f * panel + 3);
    EXPECT_EQ(command_registry::name(key_bindings::bindings[3].command), "fbk/panel/" + commands[2]);
}

TEST_F(keys_window, deleting_keeps_the_index_only_while_it_names_a_binding)
{
    // Deleting a middle binding keeps the index: the next binding is selected.
    keys_window_selected = 10;
    const int next_command = key_bindings::bindings[11].command;
    idle();
    click(477, 45);
    ASSERT_EQ(key_bindings::bindings.size(), 39u);
    EXPECT_EQ(keys_window_selected, 10);
    EXPECT_EQ(key_bindings::bindings[10].command, next_command);

    // Deleting the last binding leaves no selection, and the list still draws.
    keys_window_selected = 38;
    idle();
    click(477, 45);
    ASSERT_EQ(key_bindings::bindings.size(), 38u);
    EXPECT_EQ(keys_window_selected, -1);
    idle();
    EXPECT_EQ(list_buttons().size(), 34u);
    EXPECT_EQ(find("button", "Delete Selected Key Assignment"), nullptr);

    // A binding whose key is held when it is deleted ends its command.
    const int cmd = key_bindings::bindings[0].command;
    key_bindings::bindings[0].code = 112;  // F1
    key_bindings::bindings[0].mods = 0;
    idle({key(1, 112, 0, 0)});
    ASSERT_EQ(command_registry::hold_counts[cmd], 1);
    keys_window_selected = 0;
    idle();
    click(477, 45);
    EXPECT_EQ(command_registry::hold_counts[cmd], 0);
}

TEST_F(keys_window, scroll_stays_within_the_list)
{
    struct row {
        int bindings, scroll_before, scroll_after, slider_hi;
    };
    const row table[] = {
        {40, 6, 6, 6},
        {40, 50, 6, 6},
        {40, -3, 0, 6},
        {10, 5, 0, 0},  // a short list never scrolls below 0
        {34, 1, 0, 0},
    };
    for (const row& t : table) {
        key_bindings::bindings.resize(static_cast<size_t>(t.bindings), key_binding{65, 0, 1, 0});
        keys_window_scroll = t.scroll_before;
        idle();
        EXPECT_EQ(keys_window_scroll, t.scroll_after) << t.bindings << " " << t.scroll_before;
        ASSERT_EQ(rows("slider").size(), 1u);
        EXPECT_EQ(rows("slider")[0].hi, t.slider_hi);
        EXPECT_EQ(list_buttons().size(), static_cast<size_t>(std::min(34, t.bindings)));
    }
}

TEST_F(keys_window, group_of_a_path)
{
    const struct {
        const char* path;
        const char* group;
    } table[] = {
        {"fbk/operation/undo", "fbk/operation/"},
        {"fbk/operation/", "fbk/"},
        {"fbk/", ""},
        {"undo", ""},
        {"", ""},
    };
    for (const auto& t : table) EXPECT_EQ(keys_window_group_of(t.path), t.group) << t.path;
}

// The window on real pixels, drawn from the identification atlas (panels in
// blue 200 with red = (style - 3) x 8 + 7) with the program's fonts.
class keys_window_pixels : public keys_window {
protected:
    void SetUp() override
    {
        keys_window::SetUp();
        if (HasFatalFailure()) return;
        unsigned char* pixels = nullptr;
        TEX_image_info rec;
        const std::string path = std::string(FRAMBECK_ROOT_DIR) + "/../generated/interface_ident.png";
        ASSERT_EQ(TEX_load_image(path, &pixels, GL_RGBA, 0, 0, 0, &rec), 1) << path;
        ASSERT_EQ(tman_create_from_buffer(1021, 0x200242, pixels, 512, 512, "user interface"), 1021);
        used_refs.push_back(1021);
        ui_palette.set_rgb(61, 1, 1, 1);
        ui_palette.set_rgb(54, 1, 0, 1);  // the command paths: magenta
    }
    // Shows the window's points (x0..x0+255, y0..y0+255) on the canvas.
    void look_at(float x0, float y0)
    {
        window_record.content_x = -x0;
        window_record.content_y = -y0;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        idle();
    }
    // The panel style a window point shows, 0 for none.
    int panel_style(float x0, float y0, int x, int y)
    {
        unsigned char p[4];
        read_pixel(static_cast<int>(x - x0), static_cast<int>(y - y0), p);
        if (std::abs(p[2] - 200) > 3) return 0;
        return (p[0] - 7 + 4) / 8 + 3;
    }
    int magenta(float x0, float y0, int x1, int y1, int x2, int y2)
    {
        const std::vector<unsigned char> f = canvas_test::frame();
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                const unsigned char* p =
                    &f[(static_cast<size_t>(y - y0) * width + static_cast<size_t>(x - x0)) * 4];
                if (p[0] > 225 && p[1] < 60 && p[2] > 225) ++n;  // not the panel (red 135)
            }
        return n;
    }
};

TEST_F(keys_window_pixels, list_panel_and_paths_are_drawn)
{
    // The list panel (style 19) ends at x 355; the column of panels (style 16
    // here, the fourth one) begins at 385.
    look_at(250, 300);
    EXPECT_EQ(panel_style(250, 300, 300, 400), 19);
    EXPECT_EQ(panel_style(250, 300, 353, 400), 19);
    EXPECT_EQ(panel_style(250, 300, 370, 400), 0);
    EXPECT_EQ(panel_style(250, 300, 390, 400), 16);
    // Row 0's command path in magenta at x 140, y 685; nothing below row 33.
    look_at(100, 500);
    EXPECT_GT(magenta(100, 500, 140, 680, 340, 700), 20);
    look_at(100, 0);
    EXPECT_GT(magenta(100, 0, 140, 20, 340, 40), 20) << "row 33";
    EXPECT_EQ(magenta(100, 0, 140, 0, 340, 15), 0);
}

TEST_F(keys_window_pixels, help_paragraph_stays_in_its_column)
{
    // The help paragraph (colour 52, green here) is centred on x 477 in the
    // 184-point column from 385 to 569; none of it reaches the command boxes
    // that start at x 597.
    ui_palette.set_rgb(52, 0, 1, 0);
    look_at(380, 0);
    auto green = [&](int x1, int y1, int x2, int y2) {
        const std::vector<unsigned char> f = canvas_test::frame();
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) {
                const unsigned char* p = &f[(static_cast<size_t>(y) * width + static_cast<size_t>(x - 380)) * 4];
                if (p[1] > 200 && p[0] < 60 && p[2] < 60) ++n;
            }
        return n;
    };
    EXPECT_GT(green(390, 60, 564, 135), 100);
    EXPECT_EQ(green(565, 60, 635, 135), 0);
    EXPECT_EQ(green(380, 60, 389, 135), 0);
}

// The buttons under the help paragraph stand inside their panel with a point
// to spare: "Delete Selected Key Assignment", as wide as its caption, ran
// under the border of the command boxes' panel to its right.
TEST_F(keys_window, the_buttons_stand_clear_of_the_panels_edges)
{
    tman_load(0, tman_slot_interface, 0x200242, 2, "Resources/bitmaps/interface.png");
    used_refs.push_back(tman_slot_interface);
    key_bindings::bindings[2].command = command_registry::find("fbk/operation/undo");
    for (const int selected : {-1, 2}) {
        SCOPED_TRACE(selected);
        keys_window_selected = selected;
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        idle();
        OGL_draw_record.on = false;
        EXPECT_EQ(find("button", "Delete Selected Key Assignment") != nullptr, selected >= 0);
        for (const std::string& f : controls_across_panel_edges("button")) ADD_FAILURE() << f;
        OGL_draw_record_clear();
    }
}

// The selected binding's description wrapped in its column, each row's ink
// (lowest and one past the highest row) as drawn.  A row of Myanmar
// stacks (the medials ra and wa around and under ka) over another: the
// medial under a letter came down onto the tall medial of the row below,
// 10 points under it.  Those rows keep a clear row between their inks;
// rows of plain letters stay 10 points apart (the paragraph under the
// buttons' panel has no room for more), never into each other.
TEST_F(keys_window, wrapped_rows_keep_their_stacks_clear_of_the_next_row)
{
    const std::string myanmar = "\u1000\u103C\u103D";
    std::string stacks = myanmar;
    for (int i = 0; i < 14; ++i) stacks += " " + myanmar;
    struct wrapped {
        const char* what;
        std::string text;
        int least_gap;  // clear rows between the inks of neighbouring rows
    };
    const wrapped cases[] = {
        {"Myanmar stacks", stacks, 1},
        {"plain letters", "Toggle the gyro display and keep the gauges quiet jpqy until the flight begins again", 0},
    };
    keys_window_selected = 2;
    const int command = key_bindings::bindings[2].command;
    const std::string saved = command_registry::descriptions[static_cast<size_t>(command)];
    for (const wrapped& c : cases) {
        SCOPED_TRACE(c.what);
        command_registry::descriptions[static_cast<size_t>(command)] = c.text;
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        idle();
        OGL_draw_record.on = false;
        // The description's rows, from the top.
        std::vector<std::pair<float, float>> ink;
        std::string rows_text;
        for (const OGL_draw_item& it : OGL_draw_record.items) {
            if (it.what != draw_text || c.text.find(it.text) == std::string::npos || it.text.size() < 3) continue;
            float lo = 1e9f, hi = -1e9f;
            for (size_t g = 0; g + 3 < it.ink.size(); g += 4) {
                lo = std::min(lo, std::floor(it.ink[g + 1]));
                hi = std::max(hi, std::ceil(it.ink[g + 3]));
            }
            ink.emplace_back(lo, hi);
            rows_text += it.text + " ";
        }
        ASSERT_GE(ink.size(), 2u) << "the description wraps";
        EXPECT_NE(rows_text.find(c.text.substr(c.text.size() - 10)), std::string::npos) << "its last row drawn";
        for (size_t i = 1; i < ink.size(); ++i)
            EXPECT_GE(ink[i - 1].first - ink[i].second, static_cast<float>(c.least_gap))
                << "row " << i << " too near the row above";
    }
    command_registry::descriptions[static_cast<size_t>(command)] = saved;
}
