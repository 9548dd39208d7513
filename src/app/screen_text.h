// Texts of the modal screens (the alert, the questions) shortened to fit
// the room a screen has, for the rare text too long even for a window as
// high as the client.
#pragma once

#include <functional>
#include <string>

// The text itself when fits() takes it; else the longest form of it that
// fits() takes with an ellipsis ("…") in place of its middle, so that its
// start and its end stay; the ellipsis alone when nothing longer fits.
// Cuts fall between characters (UTF-8).
std::string shorten_middle_to_fit(const std::string& text, const std::function<bool(const std::string&)>& fits);

// The same for a path: the folder it starts in and the file's name stay
// whole while the folders between are left out, those nearest the file
// kept first ("Aircraft/…/Twin/Plane.acf"); a folder and name that do not
// fit even so are shortened in the middle as above.
std::string shorten_path_to_fit(const std::string& path, const std::function<bool(const std::string&)>& fits);
