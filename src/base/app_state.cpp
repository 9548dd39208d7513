/*
 * Gives the program-wide state its single storage and start values: no window current, arrow
 * cursor, no modal screen running, no close request waiting.
 */
#include "base/app_state.h"

int app_flags[16] = {};
window_record_t window_record;
std::string window_title;
own_file_record edited_weapon_file;
ui_mouse_t ui_mouse;
int requested_cursor = 0;
std::string hover_help_text;
text_line_box hover_help_line;
int app_show_command = 1;
std::string root_folder;
int modal_screens_running = 0;
bool close_request_waiting = false;

int (*gl_window_state_hook)(int s) = nullptr;
