// The rules a name typed in the Save dialog meets before anything is
// written.  What is typed is a file name, or a sub-path of folders and a
// file name below the folder the dialog highlights; the save replaces the
// name's four-character extension by the file type's.  Every part must be
// one name the file systems take (at most one_name_most bytes, the file name
// with its extension), one the dialogs list (a name the Open dialog hides
// would be saved out of the user's sight), and the whole path one the
// program takes (fewer than hl_max_string characters).
#pragma once

#include <string>

// The longest name of one file or folder, in bytes.
constexpr int one_name_most = 255;

// The file name as the save writes it: its four-character extension (a "."
// and three characters a user sees, the "." fourth from the end) replaced
// by `extension`.
std::string saved_file_name(const std::string& typed, const std::string& extension);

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
