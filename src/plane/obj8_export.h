// Export of the aircraft as 3-D object files.
#pragma once

#include <string>
#include <vector>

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
// Writes the aircraft as version-700 object files, one per existing part
// from index 8 on and one per loaded weapon slot 0 to 23, into the folder
// "<name>_folder" of the root folder; returns the paths of the files that
// could not be written (those keep their old content, if any).
std::vector<std::string> export_obj7(const acf_struct& acf);
