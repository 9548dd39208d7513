// The open (window 999) and save (window 1000) dialog: one modal dialog
// drawn with the immediate-mode controls through which the user picks every
// file.  It shows the folder tree of the root folder filtered by a file
// type, a scrolling list of its folders and files, a file-name field when
// saving and, when opening, a carousel of file icons and, for aircraft, the
// aircraft's liveries.  opensave_modal switches to the dialog's window and
// runs the frame loop itself, one dialog frame per loop step, until the user
// confirms or cancels.
//
// The dialog's state lives for the whole program, so a second use starts
// where the first one was left.
#pragma once

#include <string>
#include <vector>

#include "base/file_ops.h"

// Edits the path in place and returns 1 when the user confirmed (the path
// then names the chosen file); returns 0, leaving the path as it was, when
// the user cancelled, the program is quitting, or another window took over.
// window is 999 (Open) or 1000 (Save); file_type 0 to 17; slot the aircraft
// slot whose livery the livery list edits.
int opensave_modal(int window, int file_type, std::string& path, int slot);

// The Save dialog of every command that writes a file the user names: the
// dialog (window 1000) on path, the name chosen given the type's extension
// (with_saved_extension), and then what stands under that name exactly as
// it will be written (save_target_at): a file or a link, whatever it leads
// to, brings the question whether to replace it
// (opensave_replace_question_hook); a folder, or another entry that is no
// file, is refused with an alert that says what has the name.  After
// "Don't Replace" or a refusal the dialog comes back with the folder and
// name the user chose.  own, when given, is the document's own file: when
// the name chosen is that file and it changed on the disk since it was read
// or written here, the writer's question about it is the only one asked.
// Returns 1 with path set to the name to write, 0 (path as it was) when the
// user cancelled.  dialog, when given, stands in for the dialog itself (it
// takes the window and the path, as opensave_modal does, and says whether
// the user confirmed).
int opensave_save_modal(int file_type, std::string& path, int (*dialog)(int window, std::string& path) = nullptr,
                        const own_file_record* own = nullptr);

// One use's preparation: the folder tree is scanned again and the file name
// taken from the path.  For aircraft opened with window 999, a path that
// names no existing file becomes the default aircraft path (on this path).
void opensave_setup(int window, int file_type, std::string* path);
// Draws one dialog frame: 0 cancelled, 1 confirmed (*path holds the result),
// -1 go on.
int opensave_dialog_frame(int window, int file_type, std::string* path, int slot);

// ---------------------------------------------------------------- file types
// (The one folder a type's files are saved in is file_type_folder's.)
struct opensave_file_type {
    const char* title;      // the title word, "" for none
    const char* extension;  // given to saved files, "" for none
};
extern const opensave_file_type opensave_file_types[18];

// ---------------------------------------------------------------- the folder tree
struct opensave_folder_node {
    int depth = 0;                    // 0 for the root
    std::string path;                 // root-relative, ending in "/"; "" for the root
    std::string name;                 // the folder name shown
    int expanded = 0;
    int has_files = 0;                // the row is shown
    std::vector<std::string> files;   // file names
    std::vector<int> kinds;           // the kind of each file
    std::vector<opensave_folder_node> children;
};

// Adds the folders and files under folder to node (depth counts the
// levels).  A folder that is already one of its own ancestors on disk (a
// link back up the tree) is listed but not entered.
void scan_folder_tree(const std::string& folder, int file_type, opensave_folder_node& node, int* depth);
// Marks the rows to show: for Open the folders with files somewhere below
// them, for Save every folder.  Returns whether node holds files below it.
int folder_has_files(opensave_folder_node& node, int open);
// The paths (folder path + name) of every file of the tree that begins with
// prefix, in tree order.
void collect_tree_files(const opensave_folder_node& node, const std::string& prefix, std::vector<std::string>& out);
// Draws the rows of node and its open descendants from *y down (15 points a
// row); a press on a drawn row selects it.  The Save dialog (window 1000)
// highlights save_folder, the folder it writes into; the Open dialog the
// selection and the chosen file.  Returns the rows passed.
int draw_folder_rows(int window, opensave_folder_node& node, const std::string& save_folder, float* y,
                     std::string* selection, int* clicked);
// How far a row of a folder at depth is indented: a step a level, smaller
// past the tenth level and none past the twentieth, so that every row keeps
// room for its name however deep the tree; from the twentieth level on a
// row shows its level in front of its icon.
float opensave_row_indent(int depth);
// One icon of the carousel.
void draw_aircraft_icon(float centre_x, float centre_y, int index, float position, int file_type,
                        const std::string& path);
// The folders inside the "liveries" folder beside an aircraft file.
int list_liveries(const std::string& aircraft_path);

// ---------------------------------------------------------------- the dialog's state
struct opensave_icon_entry {
    std::string path;
    int loaded = 0;
};

struct opensave_state_t {
    int return_window = 0;
    opensave_folder_node root;
    std::string file_name;
    std::string selection;   // the folder or file last clicked in the tree
    std::string chosen;      // what Open returns
    // The path the Save dialog last gave its caller and the name typed for
    // it: a caller that brings that path back (a replace the user declined)
    // finds the name field as the user left it, folders typed in it and all.
    std::string confirmed_path, confirmed_name;
    int seeded = 0;          // selection and chosen taken from a caller's path
    // The file type of the use that left the selection and the chosen file
    // (-1 before the first): a Save of another type starts at its caller's
    // path, not in the folder of another kind of file.
    int place_type = -1;
    int list_scroll = 0;     // rows
    int first_frame = 0;     // no frame of this use drawn yet
    int list_rows = 0;       // rows of the tree in the last frame
    // The carousel: position in items, a movement that decays at the rate
    // k toward its target between start_time and end_time.
    int current = 0;
    int last_index = -1;
    float position = 0;
    float velocity = 0;
    float k = -2.302585093f;  // ln 0.1 per second
    float start_time = 0, end_time = 0, start_position = 0;
    float last_mouse_x = 0;
    std::vector<std::string> liveries;
    int livery_scroll = 0;
    opensave_icon_entry icons[7];
    int icon_last = -1;      // the ring entry filled last
};
extern opensave_state_t opensave_state;

// List geometry: x 20 to 400, y 78 to the window's height - 53.
constexpr float opensave_list_left = 20, opensave_list_right = 400, opensave_list_bottom = 78;
// The Save dialog's file-name field.
constexpr float opensave_name_x = 27, opensave_name_y = 45;
float opensave_list_top();

// ---------------------------------------------------------------- hooks
// Set by the application at start-up (app_install_hooks).
// opensave_switch_window_hook makes a window current (switch_window); while
// null, the current window id is set directly.
extern void (*opensave_switch_window_hook)(int id);
// opensave_frame_hook runs one step of the frame loop between dialog frames
// (main_loop_step); while null the dialog cannot run and ends cancelled.
extern void (*opensave_frame_hook)();
// opensave_hover_help_hook draws the tooltip a dialog frame set (the whole
// name of a shortened row or caption under the mouse) over that frame,
// before the frame loop shows it (hover_help); while null none is drawn.
extern void (*opensave_hover_help_hook)(int window);
// opensave_replace_question_hook asks whether to replace the existing file
// at a path (naming it) and gives 1 for Replace; while null the file is
// replaced.
extern int (*opensave_replace_question_hook)(const std::string& path);
// opensave_livery_hook gives the livery index of an aircraft slot's
// flight-model record; while null (or when it gives null) the livery list
// edits nothing that lasts.
extern int* (*opensave_livery_hook)(int slot);
