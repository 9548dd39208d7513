// The menu bar: pull-down menus defined in a text file per language
// ("menus/<language>/Frambeck.txt"), drawn by the program along the top
// edge of the window, 18 points high, while no window is current.  Each
// item carries a number that a click hands to menu_command.  Menu slot 1519
// shows the list of an open pop-up button.
//
// Menu file: the common header with version 1, then menus.  A title line is
// "<parent code> <title>": code 0 puts the menu on the bar, a code
// menu * 300 + item hangs it from that item of an earlier menu.  Item lines
// follow ("<number> <text>"; a text beginning with "-" is a separator, one
// beginning with "=" is shown but cannot be chosen) until a line that
// begins with "-".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int menu_slots = 1520;
constexpr int menu_popup = 1519;  // the pop-up list
constexpr int menu_max_items = 300;
constexpr float menu_bar_height = 18.0f;
// The bytes of a menu's title at most; a longer one is cut between whole
// characters.
constexpr size_t menu_title_most = 40;

struct menu_item_rec {
    std::string text;
    int number = -1;  // handed to menu_command; -1 when the file gave none
    int16_t left = 0, bottom = 0, right = 0, top = 0;
};

struct menu_rec {
    std::string title;  // at most menu_title_most bytes
    int parent = -1;    // -1 on the bar, else the menu holding the item this one hangs from
    // On the bar: the title's box; a sub-menu: the box of its item.
    int16_t left = 0, bottom = 0, right = 0, top = 0;
    std::vector<menu_item_rec> items;
};

struct menu_bar {
    static std::vector<menu_rec> menus;
    static int open_menu;           // -1 none, 1519 the pop-up list
    static int popup_owner;         // control id of the pop-up button whose list is open, 0 none
    static int popup_result_owner;  // control id whose choice waits to be collected, 0 none
    static int popup_result_index;

    // 1: empties every menu and makes 1520 empty ones; other values do nothing.
    static void reset(int flag);
    // Reads prefix + "menus/" + the language's folder + name.
    static void load(const std::string& prefix, const std::string& name);
    static void draw_bar();
    static void draw_open_menu();
    static void mouse_down();
    static void mouse_up();
    static int click_item();
    static int mouse_over_title();
    static int mouse_captured();
    static void close_popup();
    static void shift_y(float dy);
    static void popup_list(float x, float y, float width, const std::vector<std::string>& items, int* current);
    // The shortcut of the item's built-in command; out unchanged when its
    // number stands for none.
    static void item_shortcut(int menu, int item, std::string& out);
};

// Where the next title on the bar goes.
extern float menu_next_title_x;

// Hook set by the application at start-up (app_install_hooks): runs the
// menu item with this number.  While null a chosen item does nothing.
extern void (*menu_command_hook)(int number);

void create_menu(int index, int parent_code, const std::string& title);
void append_menu(int menu, int item, int number, const std::string& text);

// An optional sign and 1 to 9 decimal digits; -1 for anything else.
int parse_signed_int(const std::string& text);
