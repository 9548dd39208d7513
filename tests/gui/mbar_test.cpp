// The menu bar: menu files, the layout of titles and items, the mouse, the
// pop-up list, and the open menu drawn on real pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>

#include "base/app_state.h"
#include "base/localisation.h"
#include "gui/command_registry.h"
#include "gui/key_bindings.h"
#include "gui/mbar.h"
#include "ogl/OGL_draw_record.h"
#include "ogl/OGL_font.h"
#include "ogl/OGL_text_layout.h"
#include "ogl/canvas_fixture.h"
#include "support/hb_view_pictures.h"

namespace {
constexpr int col_white = test_red + 3;

class menus : public canvas_test {
protected:
    void SetUp() override
    {
        canvas_test::SetUp();
        if (HasFatalFailure()) return;
        use_fonts(FRAMBECK_ROOT_DIR);
        ui_palette.set_rgb(col_white, 1, 1, 1);
        ui_palette.set_rgb(44, 1, 0, 0);
        ui_palette.set_rgb(45, 0, 1, 0);
        ui_palette.set_rgb(46, 0, 0, 1);
        ui_palette.set_rgb(47, 1, 1, 1);
        saved_language = current_language;
        current_language = 0;
        saved_mouse = ui_mouse;
        key_bindings::set_defaults();
        use_client(256, 256);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // as the main window sets it up
        menu_bar::reset(1);
    }
    void TearDown() override
    {
        current_language = saved_language;
        ui_mouse = saved_mouse;
        key_bindings::bindings.clear();
        menu_bar::reset(1);
        menu_bar::popup_owner = menu_bar::popup_result_owner = 0;
        canvas_test::TearDown();
    }
    // Writes "menus/English/Frambeck.txt" below the temporary folder and loads it.
    void load(const std::string& body)
    {
        dir.write("menus/English/Frambeck.txt", "I\n1 version\n" + body);
        menu_bar::load(dir.path(), "Frambeck.txt");
    }
    void mouse_at(float x, float y)
    {
        ui_mouse.x = x;
        ui_mouse.y = y;
        ui_mouse.pressed[0] = 1;
    }
    const menu_rec& menu(int i) const { return menu_bar::menus[i]; }

    temp_folder dir;
    int saved_language = 0;
    ui_mouse_t saved_mouse;
};

const char* const two_menus =
    "0 File\n"
    "300 New\n"
    "301 Open...\n"
    "0 -\n"
    "303 Save\n"
    "-\n"
    "0 Edit\n"
    "=Nothing to choose\n"
    "-\n";
}  // namespace

TEST(menu_numbers, signed_ints_of_one_to_nine_digits)
{
    struct {
        const char* text;
        int value;
    } cases[] = {{"0", 0},   {"301", 301}, {"+12", 12}, {"-5", -5},        {"", -1},  {"-", -1},
                 {"+", -1},  {"12a", -1},  {"1-2", -1}, {"123456789", 123456789}, {"1234567890", -1},
                 {" 1", -1}, {"-000000001", -1}};
    for (auto& c : cases) EXPECT_EQ(parse_signed_int(c.text), c.value) << c.text;
}

TEST_F(menus, titles_go_along_the_bar_and_items_below_them)
{
    load(two_menus);
    const menu_rec& file = menu(0);
    const menu_rec& edit = menu(1);
    EXPECT_EQ(file.title, "File");
    EXPECT_EQ(file.parent, -1);
    EXPECT_EQ(file.left, 0);
    EXPECT_EQ(file.right, static_cast<int>(OGL_string_width("File") + 30));
    EXPECT_EQ(file.bottom, 256 - 18);
    EXPECT_EQ(file.top, 256);
    EXPECT_EQ(edit.left, file.right);

    ASSERT_EQ(file.items.size(), 4u);
    EXPECT_EQ(file.items[0].number, 300);
    EXPECT_EQ(file.items[0].top, 256 - 18 - 2);
    EXPECT_EQ(file.items[0].bottom, 256 - 18 - 14);
    EXPECT_EQ(file.items[1].top, file.items[0].bottom);
    EXPECT_EQ(file.items[2].text, "-");
    EXPECT_EQ(file.items[2].number, 0);
    EXPECT_EQ(file.items[2].top - file.items[2].bottom, 2);  // a separator is 2 points high
    EXPECT_EQ(file.items[3].top - file.items[3].bottom, 12);
    // Every item is as wide as the widest text with its shortcut, plus 40.
    std::string shortcut;
    menu_bar::item_shortcut(0, 3, shortcut);
    EXPECT_EQ(shortcut, "CTRL-s");
    int w = static_cast<int>(std::max({OGL_string_width("New") + 40, OGL_string_width("Open...") + 40,
                                       OGL_string_width("Save") + OGL_string_width("CTRL-s") + 40}));
    for (const menu_item_rec& it : file.items) {
        EXPECT_EQ(it.left, 0);
        EXPECT_EQ(it.right, w);
    }
    EXPECT_EQ(edit.items[0].number, -1);  // no leading digits
    EXPECT_EQ(edit.items[0].text, "=Nothing to choose");
    // An item without a command keeps the text it was given.
    shortcut = "unchanged";
    menu_bar::item_shortcut(0, 0, shortcut);
    EXPECT_EQ(shortcut, "unchanged");
}

// A title longer than 40 bytes is cut to whole characters: no UTF-8
// sequence split (a box drawn for half a letter), no letter without its
// accent; it is measured and laid out as cut.
TEST_F(menus, a_long_title_is_cut_between_whole_characters)
{
    const std::string e_acute = "\xC3\xA9", e_mark = "e\xCC\x81", euro = "\xE2\x82\xAC";
    const struct {
        std::string title, cut;
    } cases[] = {
        {std::string(39, 'a') + e_acute + "b", std::string(39, 'a')},
        {std::string(38, 'a') + euro, std::string(38, 'a')},
        {std::string(38, 'a') + e_mark + "x", std::string(38, 'a')},
        {std::string(37, 'a') + e_mark + "x", std::string(37, 'a') + e_mark},
        {std::string(20, 'a') + "\r\n" + std::string(20, 'b'), std::string(20, 'a') + "\r\n" + std::string(18, 'b')},
        {std::string(39, 'a') + "\r\n", std::string(39, 'a')},
        {std::string(40, 'a') + "b", std::string(40, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.title));
        menu_bar::reset(1);
        create_menu(0, 0, c.title);
        EXPECT_EQ(menu(0).title, c.cut);
        EXPECT_EQ(menu(0).right, static_cast<int>(OGL_string_width(c.cut) + 30));
    }
}

TEST_F(menus, sub_menus_hang_from_items_and_a_file_may_end_without_a_closing_line)
{
    load("0 File\n300 New\n-\n"
         "0 Edit\n1200 Top\n1201 Bottom\n-\n"
         "301 More\n\xCA\n"
         "1228\xCA" "Spin twice\n-\n"
         "0 Plugins\n-\n"
         "0 Last\n"
         "1527 Redo");  // no closing "-"
    const menu_rec& sub = menu(2);
    EXPECT_EQ(sub.parent, 1);
    EXPECT_EQ(sub.bottom, menu(1).items[1].bottom);
    EXPECT_EQ(sub.left, menu(1).items[1].left);
    ASSERT_EQ(sub.items.size(), 2u);
    EXPECT_EQ(sub.items[1].number, 1228);
    EXPECT_EQ(sub.items[1].text, "Spin twice");  // the byte 0xCA counts as a space after the number
    EXPECT_EQ(sub.items[0].bottom, sub.bottom - 2);
    // "Plugins" does not move the place of the next title.
    EXPECT_EQ(menu(4).left, menu(3).left);
    ASSERT_EQ(menu(4).items.size(), 1u);
    EXPECT_EQ(menu(4).items[0].number, 1527);
    std::string shortcut;
    menu_bar::item_shortcut(4, 0, shortcut);
    EXPECT_EQ(shortcut, "y");
}

TEST_F(menus, a_missing_menu_file_is_fatal)
{
    EXPECT_EXIT(menu_bar::load(dir.path(), "Nothing.txt"), ::testing::ExitedWithCode(0), "Cannot open file!");
    dir.write("menus/English/Old.txt", "I\n2 version\n0 File\n-\n");
    EXPECT_EXIT(menu_bar::load(dir.path(), "Old.txt"), ::testing::ExitedWithCode(0), "Cannot open file!");
    // A menu file of no menus to choose from (the start-up's last resort),
    // or of items that run no command of the program, says so; it never
    // leaves a bar of nothing to choose.
    for (const char* text : {"I\n1 version\n", "I\n1 version\n0 File\n-\n1 Edit\n-\n",
                             "I\n1 version\n\x89\xfe garbage\n\x01\x02\n", "I\n1 version\n0 File\n0 -\n-\n",
                             "I\n1 version\n0 File\n9001 Fly Now\n9002 Land\n-\n"}) {
        SCOPED_TRACE(text);
        dir.write("menus/English/Empty.txt", text);
        EXPECT_EXIT(menu_bar::load(dir.path(), "Empty.txt"), ::testing::ExitedWithCode(0),
                    "The menu file holds no menus!");
    }
}

TEST_F(menus, out_of_range_indices_are_fatal)
{
    EXPECT_EXIT(create_menu(1520, 0, "Too far"), ::testing::ExitedWithCode(1), "Menu index out of range in create_menu!");
    EXPECT_EXIT(append_menu(1520, 0, 1, "x"), ::testing::ExitedWithCode(1), "Menu index out of range in append_menu!");
    EXPECT_EXIT(append_menu(0, 300, 1, "x"), ::testing::ExitedWithCode(1), "Item index out of range in append_menu!");
    append_menu(-1, 0, 1, "x");  // negative indices do nothing
    append_menu(0, -1, 1, "x");
    EXPECT_TRUE(menu(0).items.empty());
}

TEST_F(menus, a_press_on_a_title_opens_and_closes_its_menu)
{
    load(two_menus);
    window_record.win_enum = 0;
    mouse_at(5, 250);
    menu_bar::mouse_down();
    EXPECT_EQ(menu_bar::open_menu, 0);
    EXPECT_EQ(ui_mouse.pressed[0], 0);  // nothing under the bar sees the press
    EXPECT_EQ(ui_mouse.menu_open_x, 5);
    EXPECT_EQ(menu_bar::mouse_captured(), 1);

    // Moving along the bar: the title of another menu.
    ui_mouse.x = menu(1).left + 5;
    EXPECT_EQ(menu_bar::mouse_over_title(), 1);
    menu_bar::mouse_down();
    EXPECT_EQ(menu_bar::open_menu, 1);
    EXPECT_EQ(menu_bar::mouse_over_title(), 0);

    // A shown-only item takes nothing and the menu closes.
    const menu_item_rec& shown = menu(1).items[0];
    mouse_at(shown.left + 5, shown.bottom + 5);
    EXPECT_EQ(menu_bar::click_item(), 0);
    menu_bar::mouse_down();
    EXPECT_EQ(menu_bar::open_menu, -1);

    // The same title twice: open, then closed; a release on it closes too.
    mouse_at(5, 250);
    menu_bar::mouse_down();
    menu_bar::mouse_down();
    EXPECT_EQ(menu_bar::open_menu, -1);
    menu_bar::mouse_down();
    menu_bar::mouse_up();
    EXPECT_EQ(menu_bar::open_menu, -1);
    // Releasing over another title leaves the open menu.
    menu_bar::mouse_down();
    ui_mouse.x = menu(1).left + 5;
    menu_bar::mouse_up();
    EXPECT_EQ(menu_bar::open_menu, 0);

    // Outside the bar and the menu a press closes it.
    mouse_at(200, 20);
    menu_bar::mouse_down();
    EXPECT_EQ(menu_bar::open_menu, -1);
    EXPECT_EQ(menu_bar::mouse_captured(), 0);
    ui_mouse.y = 250;
    EXPECT_EQ(menu_bar::mouse_captured(), 1);
}

TEST_F(menus, with_a_window_current_the_bar_is_hidden_and_opens_nothing)
{
    load(two_menus);
    window_record.win_enum = 600;
    mouse_at(5, 250);
    menu_bar::mouse_down();
    EXPECT_EQ(menu_bar::open_menu, -1);
    clear_black();
    menu_bar::draw_bar();
    auto f = frame();
    int lit_pixels = 0;
    for (int y = 238; y < 256; ++y)
        for (int x = 0; x < 256; ++x) lit_pixels += lit(f, x, y);
    EXPECT_EQ(lit_pixels, 0);

    window_record.win_enum = 0;
    menu_bar::draw_bar();
    f = frame();
    for (int y = 238; y < 256; ++y)
        for (int x = 0; x < 256; ++x) lit_pixels += lit(f, x, y);
    EXPECT_GT(lit_pixels, 20);  // the titles
}

TEST_F(menus, popup_list_takes_a_choice_for_its_owner)
{
    window_record.win_enum = 600;
    window_record.content_h = 256;
    std::vector<std::string> items = {"one", "two", "three"};
    int current = 1;
    menu_bar::popup_owner = 1234;
    menu_bar::popup_list(100, 100, 60, items, &current);
    EXPECT_EQ(menu_bar::open_menu, menu_popup);
    const menu_rec& p = menu(menu_popup);
    EXPECT_EQ(p.left, 68);
    EXPECT_EQ(p.right, 134);
    EXPECT_EQ(p.items[1].bottom, 97);  // the current item lies over the button
    EXPECT_EQ(p.items[1].top, 109);
    EXPECT_EQ(p.items[0].bottom, 109);
    EXPECT_EQ(p.items[2].top, 97);
    EXPECT_EQ(current, 1);

    mouse_at(100, 90);  // on "three"
    menu_bar::mouse_down();
    EXPECT_EQ(menu_bar::popup_result_owner, 1234);
    EXPECT_EQ(menu_bar::popup_result_index, 2);
    EXPECT_EQ(menu_bar::popup_owner, 0);
    EXPECT_EQ(menu_bar::open_menu, -1);
    EXPECT_EQ(ui_mouse.pressed[0], 0);

    menu_bar::close_popup();
    EXPECT_EQ(p.left, -1);
    EXPECT_EQ(p.top, -1);
}

TEST_F(menus, a_long_popup_near_the_bottom_walks_up_one_item_per_frame)
{
    window_record.content_h = 768;
    std::vector<std::string> items(40, "item");
    int current = 0;
    int frames = 0;
    for (; frames < 100; ++frames) {
        int before = current;
        menu_bar::popup_list(100, 30, 60, items, &current);
        if (current == before) break;
        EXPECT_EQ(current, before + 1);
    }
    // Item 39 lies at 30 - (39 - c) x 12 - 3: at or above 0 from c = 37 on.
    EXPECT_EQ(current, 37);
    int lowest = 9999;
    for (auto& it : menu(menu_popup).items) lowest = std::min<int>(lowest, it.bottom);
    EXPECT_GE(lowest, 0);
    // Near the top the index walks the other way.
    current = 0;
    menu_bar::popup_list(100, 760, 60, std::vector<std::string>(3, "x"), &current);
    EXPECT_EQ(current, -1);
}

TEST_F(menus, shift_y_keeps_the_bar_at_the_top)
{
    load(two_menus);
    menu_bar::shift_y(100.7f);
    EXPECT_EQ(menu(0).top, 356);
    EXPECT_EQ(menu(0).bottom, 338);
    EXPECT_EQ(menu(0).items[0].top, 336);
    EXPECT_EQ(menu(0).left, 0);
}

TEST_F(menus, open_menu_draws_separators_highlight_text_and_shortcuts)
{
    load(two_menus);
    window_record.win_enum = 0;
    mouse_at(5, 250);
    menu_bar::mouse_down();
    ASSERT_EQ(menu_bar::open_menu, 0);
    const menu_rec& file = menu(0);
    const menu_item_rec& open = file.items[1];
    const menu_item_rec& sep = file.items[2];
    const menu_item_rec& save = file.items[3];
    ui_mouse.x = open.right - 5;  // hovering "Open..." away from its text
    ui_mouse.y = open.bottom + 5;
    clear_black();
    menu_bar::draw_open_menu();
    auto f = frame();
    auto px = [&](int x, int y) { return &f[(static_cast<size_t>(y) * width + x) * 4]; };

    // Separator: colour 44 one row above its bottom, colour 46 on it.
    int mid = (sep.left + sep.right) / 2;
    EXPECT_EQ(px(mid, sep.bottom + 1)[0], 255);
    EXPECT_EQ(px(mid, sep.bottom)[2], 255);
    EXPECT_FALSE(lit(f, sep.right, sep.bottom));  // the lines end at right - 1
    // The hovered item and the title box: colour 45 at a quarter.
    EXPECT_NEAR(px(open.right - 5, open.bottom + 5)[1], 64, 2);
    EXPECT_NEAR(px(file.right - 3, file.bottom + 2)[1], 64, 2);
    EXPECT_EQ(px(save.right - 5, save.bottom + 5)[1], 0);
    // Item text starts 18 points in.
    int first_ink = -1;
    for (int x = save.left; x < save.right && first_ink < 0; ++x)
        for (int y = save.bottom; y < save.top; ++y)
            if (lit(f, x, y)) {
                first_ink = x;
                break;
            }
    EXPECT_GE(first_ink, save.left + 18);
    EXPECT_LE(first_ink, save.left + 20);
    // "[CTRL-s]" ends 10 points before the item's right edge.
    int last_ink = -1;
    for (int x = save.right; x >= save.left && last_ink < 0; --x)
        for (int y = save.bottom; y < save.top; ++y)
            if (lit(f, x, y)) {
                last_ink = x;
                break;
            }
    EXPECT_LE(last_ink, save.right - 10);
    EXPECT_GE(last_ink, save.right - 13);
}

// A menu of the stacks of marks the living scripts write, each drawn as
// hb-view draws it with the same face at the same size: an item between
// items of plain letters (descenders over it, tall letters under it), one
// between separators, one first under the menu box's top edge.  Each
// item's ink is looked at only in the rows it may take: two rows clear
// under the ink of the item above, a separator's lines or the box's top,
// and two rows clear over the ink of the item below or a separator's lines
// (the separator goes down under its marks).  (Set 12 points apart as they
// came, a Thai vowel and tone lay on the letters of the item above, a
// Khmer vowel under a subscript on the capitals below, Vietnamese accents
// on a separator's lines, drawn over them.)  The title on the bar keeps
// its marks on the bar.
TEST_F(menus, a_menu_of_stacks_draws_each_as_hb_view_does_clear_of_what_stands_beside_it)
{
    temp_folder scratch;
    const std::string menus_around = "0 Edit\n";
    for (const mark_stack& s : living_script_stacks()) {
        SCOPED_TRACE(s.what);
        struct place {
            int menu, item;
            const char *over, *under;  // the texts of the items around, "" for a line or edge
            const char* what;
        };
        const place places[] = {{0, 1, "Mig gyp", "Mbdh", "an item between items"},
                                {0, 4, "", "", "an item between separators"},
                                {1, 0, "", "Mbdk", "the first item, under the box's top edge"}};
        struct shot {
            std::vector<unsigned char> with, without;
            std::map<std::string, std::pair<int, int>> ink;  // each text's ink rows, lowest and one past the highest
        };
        struct drawn {
            shot open[2];
            std::vector<std::pair<int, int>> rows;  // of each place: the lowest it may take and one past the highest
            std::vector<int> baseline, left;
        };
        const auto draw = [&](const std::string& text) {
            load("0 " + text + "\n600 Mig gyp\n601 " + text + "\n602 Mbdh\n0 -\n603 " + text +
                 "\n0 -\n605 Mbdh\n-\n0 Edit\n610 " + text + "\n611 Mbdk\n-\n");
            drawn d;
            for (const int open : {0, 1}) {
                window_record.win_enum = 0;
                menu_bar::open_menu = open;
                ui_mouse.x = ui_mouse.y = -100;
                for (const bool hidden : {false, true}) {
                    clear_black();
                    OGL_draw_record_clear();
                    OGL_draw_record.on = true;
                    OGL_draw_record.hide_text = hidden;
                    menu_bar::draw_bar();
                    menu_bar::draw_open_menu();
                    OGL_draw_record.on = false;
                    OGL_draw_record.hide_text = false;
                    shot& sh = d.open[open];
                    (hidden ? sh.without : sh.with) = frame();
                    if (hidden) continue;
                    for (const OGL_draw_item& it : OGL_draw_record.items) {
                        if (it.what != draw_text) continue;
                        auto& rows = sh.ink.emplace(it.text, std::pair<int, int>{1 << 20, -(1 << 20)}).first->second;
                        for (size_t g = 0; g + 3 < it.ink.size(); g += 4) {
                            rows.first = std::min(rows.first, static_cast<int>(std::floor(it.ink[g + 1])));
                            rows.second = std::max(rows.second, static_cast<int>(std::ceil(it.ink[g + 3])));
                        }
                    }
                }
            }
            for (const place& p : places) {
                const std::vector<menu_item_rec>& items = menu(p.menu).items;
                const menu_item_rec& it = items[static_cast<size_t>(p.item)];
                const auto& ink = d.open[p.menu].ink;
                // Over: two rows clear under the ink above, a separator's
                // lines (item - 1) or the box's top (2 over the item).
                const int top = *p.over ? ink.at(p.over).first - 2
                                : p.item > 0 ? items[static_cast<size_t>(p.item - 1)].bottom - 2
                                             : it.top + 2 - 2;
                // Under: two rows clear over the ink below, or a separator's lines.
                const int bottom = *p.under ? ink.at(p.under).second + 2
                                            : items[static_cast<size_t>(p.item + 1)].bottom + 2;
                d.rows.push_back({bottom, top});
                d.baseline.push_back(it.bottom + 2);
                d.left.push_back(it.left);
            }
            // The title on the bar: the ink of the client's top 18 rows.
            EXPECT_LE(d.open[0].ink.at(text).second, 256) << "a mark of the title above the client's top";
            return d;
        };
        const drawn stack = draw(s.text), letters = draw(s.letters);
        const ink_picture their_letters = hb_view_picture(s.font_file, s.letters, scratch.path());
        const ink_picture their_stack = hb_view_picture(s.font_file, s.text, scratch.path());
        for (size_t k = 0; k < std::size(places); ++k) {
            // The rows from 12 under the baseline to 22 over it, with
            // nothing in the rows the item may not take.
            const auto crop = [&](const drawn& d) {
                const int base = d.baseline[k];
                const shot& sh = d.open[places[k].menu];
                ink_picture p = seen_ink(sh.with, sh.without, width, d.left[k], base - 12, d.left[k] + 140, base + 22);
                for (int y = base - 12; y <= base + 22; ++y)
                    if (y < d.rows[k].first || y >= d.rows[k].second)
                        for (int x = 0; x < p.w; ++x)
                            p.ink[static_cast<size_t>(base + 22 - y) * static_cast<size_t>(p.w) + static_cast<size_t>(x)] = 0;
                return p;
            };
            expect_as_hb_view_draws(crop(letters), crop(stack), their_letters, their_stack, places[k].what);
        }
        // The title's marks on the bar as much as hb-view gives them (with
        // the other menu open: the open menu's title is lit over its text).
        const int right = menu(0).right;
        const auto bar_ink = [&](const drawn& d) {
            return extent_of(seen_ink(d.open[1].with, d.open[1].without, width, 0, 256 - 18, right, 255)).amount;
        };
        const float bar_marks = bar_ink(stack) - bar_ink(letters);
        EXPECT_GE(bar_marks, 0.9f * (extent_of(their_stack).amount - extent_of(their_letters).amount))
            << "the marks of the title on the bar";
    }
}

namespace {
int g_item_chosen = 0;
}  // namespace

// A press anywhere in an item made taller for its marks, over its text or
// over the marks that took the room, chooses that item and no other; the
// items keep touching, each under the one before.
TEST_F(menus, an_item_made_taller_for_its_marks_is_chosen_anywhere_in_it)
{
    load("0 File\n600 Mig gyp\n601 \u0E1B\u0E35\u0E48 \u1EA8\n602 \u1780\u17D2\u178F\u17BB\n0 -\n"
         "603 \u0EC0\u0E9B\u0EB5\u0EC9\n604 Mbdh\n-\n");
    auto* saved_hook = menu_command_hook;
    menu_command_hook = [](int number) { g_item_chosen = number; };
    window_record.win_enum = 0;
    const std::vector<menu_item_rec>& items = menu(0).items;
    EXPECT_GT(items[1].top - items[1].bottom, 12) << "the Thai and Vietnamese item made taller";
    for (size_t i = 1; i < items.size(); ++i) EXPECT_EQ(items[i].top, items[i - 1].bottom);
    for (const menu_item_rec& it : items) {
        if (it.text[0] == '-') continue;
        SCOPED_TRACE(it.text);
        for (const int y : {it.bottom + 1, (it.bottom + it.top) / 2, it.top - 1}) {
            menu_bar::open_menu = 0;
            g_item_chosen = 0;
            mouse_at(it.left + 30, static_cast<float>(y));
            EXPECT_EQ(menu_bar::click_item(), 1);
            EXPECT_EQ(g_item_chosen, it.number) << "a press at " << y;
        }
    }
    menu_command_hook = saved_hook;
}

// A pop-up list whose items hold stacks of marks: each item whose marks
// would reach the item above grows as in the menus, the current item stays
// over its button, and every item's ink keeps two rows clear of its
// neighbours'.
TEST_F(menus, a_popup_list_of_stacks_keeps_its_items_apart_and_the_current_one_over_the_button)
{
    const std::vector<std::string> items = {"Mig gyp", "\u0E1B\u0E35\u0E48 \u1EA8", "\u1780\u17D2\u178F\u17BB",
                                            "Mbdh", "\u0EC0\u0E9B\u0EB5\u0EC9", "Mig"};
    for (int current = 0; current < static_cast<int>(items.size()); ++current) {
        SCOPED_TRACE(current);
        int c = current;
        menu_bar::popup_list(120, 130, 80, items, &c);
        ASSERT_EQ(c, current) << "the list fits";
        const std::vector<menu_item_rec>& it = menu(menu_popup).items;
        EXPECT_EQ(it[static_cast<size_t>(current)].bottom, 127) << "the current item over the button";
        OGL_draw_record_clear();
        OGL_draw_record.on = true;
        menu_bar::draw_open_menu();
        OGL_draw_record.on = false;
        std::map<std::string, std::pair<float, float>> ink;
        for (const OGL_draw_item& d : OGL_draw_record.items)
            if (d.what == draw_text) ink[d.text] = {d.y0, d.y1};
        for (size_t i = 1; i < items.size(); ++i) {
            EXPECT_EQ(it[i].top, it[i - 1].bottom);
            EXPECT_GE(ink.at(items[i - 1]).first - ink.at(items[i]).second, 2.0f)
                << items[i] << " within two rows of " << items[i - 1];
        }
    }
    menu_bar::open_menu = -1;
}

namespace {
int g_menu_runs = 0, g_command_runs = 0;
std::set<int> g_commands_run;
// The application's menu handler runs an item only when the registry's
// rule lets a command run (menu_command).
void count_menu_run(int)
{
    if (command_registry::may_run()) ++g_menu_runs;
}
void count_command_run(int index)
{
    ++g_command_runs;
    g_commands_run.insert(index);
}
}  // namespace

// Every item of the program's own menus and every key of the default
// bindings, under each kind of modal screen (the about box, the alert, the
// question, the Open and Save dialogs, and the walk that saves every
// aircraft again in window 0): nothing runs beneath the screen.  The same
// walk with no modal screen up runs each of them, so the walk reaches them.
TEST_F(menus, nothing_runs_beneath_a_modal_screen)
{
    menu_bar::load("Resources/", language_menu_file);
    auto* saved_hook = menu_command_hook;
    auto* saved_begin = command_registry::act_begin;
    menu_command_hook = count_menu_run;
    command_registry::act_begin = count_command_run;
    const int saved_window = window_record.win_enum;

    // Each choosable item of each menu, clicked with its menu open; each
    // bound key pressed and held over a frame, then let go.
    const auto walk = [&](int window, int* items, int* keys) {
        window_record.win_enum = window;
        *items = *keys = 0;
        for (int m = 0; m < menu_popup; ++m) {
            for (const menu_item_rec& it : menu(m).items) {
                if (it.text.empty() || it.text[0] == '-' || it.text[0] == '=' || it.right <= it.left) continue;
                ++*items;
                menu_bar::open_menu = m;
                mouse_at((it.left + it.right) / 2.0f, (it.bottom + it.top) / 2.0f);
                menu_bar::click_item();
            }
        }
        command_registry::hold_counts.assign(cmnd_count, 0);
        for (const key_binding& b : std::vector<key_binding>(key_bindings::bindings)) {
            ++*keys;
            key_bindings::on_key(b.code, b.mods | key_flag_first_press);
            key_bindings::hold_all();
            key_bindings::on_key(b.code, b.mods | key_flag_release);
        }
    };

    int items = 0, keys = 0;
    for (int window : {993, 994, 995, 999, 1000, 0}) {
        modal_screen_scope modal;
        g_menu_runs = g_command_runs = 0;
        walk(window, &items, &keys);
        EXPECT_GT(items, 40) << window;
        EXPECT_GT(keys, 60) << window;
        EXPECT_EQ(g_menu_runs, 0) << "menu items run beneath window " << window;
        EXPECT_EQ(g_command_runs, 0) << "commands run beneath window " << window;
        for (int c = 0; c < cmnd_count; ++c) EXPECT_EQ(command_registry::hold_counts[c], 0) << c;
        // No menu opens under it either.
        window_record.win_enum = 0;
        menu_bar::open_menu = -1;
        mouse_at(menu(0).left + 5, menu(0).bottom + 5);
        menu_bar::mouse_down();
        EXPECT_EQ(menu_bar::open_menu, -1) << window;
    }

    // No modal screen: every item and every bound command runs.
    g_menu_runs = g_command_runs = 0;
    g_commands_run.clear();
    walk(0, &items, &keys);
    EXPECT_EQ(g_menu_runs, items);
    std::set<int> bound;
    for (const key_binding& b : key_bindings::bindings) bound.insert(b.command);
    EXPECT_EQ(g_commands_run, bound);

    menu_command_hook = saved_hook;
    command_registry::act_begin = saved_begin;
    window_record.win_enum = saved_window;
    menu_bar::open_menu = -1;
}
