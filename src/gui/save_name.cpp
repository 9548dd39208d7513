#include "gui/save_name.h"

#include <algorithm>

#include "base/hl_string.h"
#include "base/localisation.h"

std::string saved_file_name(const std::string& typed, const std::string& extension)
{
    std::string name = typed;
    if (name.size() >= 4 && name[name.size() - 4] == '.') name.resize(name.size() - 4);
    return name + extension;
}

int save_name_room(const std::string& folder, const std::string& extension)
{
    const int ext = static_cast<int>(extension.size());
    const int path_room = static_cast<int>(hl_max_string) - 1 - static_cast<int>(folder.size()) - ext;
    return std::max(0, std::min(one_name_most - ext, path_room));
}

std::string save_name_problem(const std::string& folder, const std::string& typed, const std::string& extension)
{
    const size_t last = typed.rfind('/');
    const std::string file = saved_file_name(last == std::string::npos ? typed : typed.substr(last + 1), extension);
    for (size_t from = 0; last != std::string::npos && from < last;) {
        const size_t slash = typed.find('/', from);
        if (slash - from > static_cast<size_t>(one_name_most))
            return fill_params1(translate("A folder name in this path holds %1:bytes% bytes, more than the 255 a "
                                          "name may hold: nothing can be saved under it."),
                                std::to_string(slash - from));
        from = slash + 1;
    }
    if (file.size() > static_cast<size_t>(one_name_most))
        return fill_params1(translate("This file name holds %1:bytes% bytes with its extension, more than the 255 a "
                                      "name may hold: it cannot be saved."),
                            std::to_string(file.size()));
    const size_t path = folder.size() + (last == std::string::npos ? 0 : last + 1) + file.size();
    if (path >= hl_max_string)
        return fill_params2(translate("This path holds %1:characters% characters with the folder and the extension, "
                                      "more than the %2:most% the program takes: it cannot be saved."),
                            std::to_string(path), std::to_string(hl_max_string - 1));
    return {};
}
