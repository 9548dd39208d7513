// The rules a name typed in the Save dialog meets before anything is
// written.  What is typed is a file name, or a sub-path of folders and a
// file name below the folder the dialog highlights; the save gives the
// name the file type's extension (saved_name_rule).  Every part must be
// one name the file systems take (at most one_name_most bytes, the file name
// with its extension), one the dialogs list (a name the Open dialog hides
// would be saved out of the user's sight), and the whole path one the
// program takes (fewer than hl_max_string characters).
#pragma once

#include <string>

// The longest name of one file or folder, in bytes.
constexpr int one_name_most = 255;

// How many bytes a file name typed without folders may hold: whatever
// four-character extension it has or not, with `extension` it is one name
// the file systems take, and under `folder` a path the program takes.
int save_name_room(const std::string& folder, const std::string& extension);

// Why what was typed cannot be saved under `folder` with the dialog's file
// type, as a notice to the user (translated, whole sentences); "" when it
// can.  A part is never cut to fit: a folder name cut short would put the
// file in a folder nobody chose.
std::string save_name_problem(const std::string& folder, const std::string& typed, const std::string& extension,
                              int file_type);
