/*
 * Strips the "RESOURCE:" prefix from a path and looks up embedded files, setting the size to 0
 * whenever the lookup gives null.
 */
#include "base/gui_resource.h"

#include "platform/plat.h"

bool is_resource_path(std::string& path)
{
    static const char prefix[] = "RESOURCE:";
    if (path.size() <= 8 || path.compare(0, 9, prefix) != 0) return false;
    path.erase(0, 9);
    return true;
}

const unsigned char* find_gui_resource(const std::string& name, size_t& size)
{
    size = 0;
    const unsigned char* data = plat::find_embedded(name, &size);
    if (!data) size = 0;
    return data;
}
