#include "gui/save_name.h"

#include <algorithm>
#include <vector>

#include "base/file_ops.h"
#include "base/graphemes.h"
#include "base/hl_string.h"
#include "base/localisation.h"

int save_name_room(const std::string& folder, const std::string& extension)
{
    const int ext = static_cast<int>(extension.size());
    const int path_room = static_cast<int>(hl_max_string) - 1 - static_cast<int>(folder.size()) - ext;
    return std::max(0, std::min(one_name_most - ext, path_room));
}

namespace {

std::string too_long_folder(size_t bytes)
{
    return fill_params2(translate("A folder name in this path holds %1:bytes% bytes, more than the %2:most% a name "
                                  "may hold: nothing can be saved under it."),
                        std::to_string(bytes), std::to_string(one_name_most));
}

std::string too_long_file(size_t bytes)
{
    return fill_params2(translate("This file name holds %1:bytes% bytes with its extension, more than the %2:most% a "
                                  "name may hold: it cannot be saved."),
                        std::to_string(bytes), std::to_string(one_name_most));
}

// The Open dialog lists no name that begins with ".", and "." and ".." are
// no names of their own.
std::string hidden_name(const std::string& name)
{
    return fill_params1(translate("The Open dialog never lists a name that begins with \".\": \"%1:name%\" would be "
                                  "hidden, so it is not saved."),
                        name);
}

// A folder the dialogs leave out of their lists, or list as empty (a
// scenery package): what is saved in it could not be opened from them.
std::string unlisted_folder(const std::string& name)
{
    return fill_params1(translate("The dialogs do not show what is in a folder named \"%1:name%\" here: what is saved "
                                  "in it could not be opened from them, so it is not saved."),
                        name);
}

}  // namespace

std::string save_name_problem(const std::string& folder, const std::string& typed, const std::string& extension,
                              int file_type)
{
    const size_t last = typed.rfind('/');
    const std::string typed_file = last == std::string::npos ? typed : typed.substr(last + 1);
    // The naming rule alone: the file's name on the disk (its extension in
    // another case) is looked up in the dialog's folder when the Save is
    // confirmed, not here, which runs each frame.
    const std::string file = saved_name_rule(typed_file, extension);
    std::string under = folder;
    for (size_t from = 0; last != std::string::npos && from <= last;) {
        const size_t slash = typed.find('/', from);
        const std::string part = typed.substr(from, slash - from);
        if (part.size() > static_cast<size_t>(one_name_most)) return too_long_folder(part.size());
        if (!part.empty() && part[0] == '.') return hidden_name(part);
        int kind = 1;
        if (!part.empty() && classify_browse_file(under, part, file_type, kind) != 1) return unlisted_folder(part);
        under += part + "/";
        from = slash + 1;
    }
    if (file.size() > static_cast<size_t>(one_name_most)) return too_long_file(file.size());
    if (!file.empty() && file[0] == '.') return hidden_name(file);
    const std::string path = under + file;
    // A name that is all extension (".abc" where the type adds none) would
    // be saved under its folder's own name.
    if (file.empty() && !typed_file.empty()) return hidden_name(typed_file);
    if (path.size() >= hl_max_string)
        return fill_params3(translate("This path holds %1:characters% characters in %2:bytes% bytes with the folder "
                                      "and the extension, more than the %3:most% bytes the program takes: it cannot "
                                      "be saved."),
                            std::to_string(grapheme_count(path)), std::to_string(path.size()),
                            std::to_string(hl_max_string - 1));
    return {};
}
