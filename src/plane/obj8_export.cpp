/*
 * Keeps one pending export as a flag and a path; a newer request replaces the path, and clearing
 * keeps it.
 */
#include "plane/obj8_export.h"

namespace {
int export_request = 0;
std::string export_path;
}  // namespace

void obj8_export_request(const std::string& path, int)
{
    export_path = path;
    export_request = 1;
}
bool obj8_export_requested() { return export_request != 0; }
const std::string& obj8_export_path() { return export_path; }
void obj8_export_clear() { export_request = 0; }
