// Export of the aircraft as 3-D object files.
#pragma once

#include <string>

struct acf_struct;

// Asks the next drawing of the aircraft to write it as a version-800 object
// file at path.
void obj8_export_request(const std::string& path, int mode);
// Whether an export asked for is still waiting for the aircraft drawing;
// while it is, the preview poses the aircraft for the export.
bool obj8_export_requested();
// The path the pending export writes ("aircraft.obj" from the menu).
const std::string& obj8_export_path();
// Clears the request once the drawing pass has recorded it.
void obj8_export_clear();
// Writes the aircraft as version-700 objects.
void export_obj7(acf_struct& acf, int flag);
