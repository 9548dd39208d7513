// The English descriptions of the catalogue's entries (translated when the
// catalogue is built).  A few entries have texts of their own; the others
// are made of a phrase for their folder and the words of their picture's
// name.  The generic instruments and a few others have none.
#include <cstring>
#include <string>
#include <vector>

#include "panel/pnl_inst.h"
#include "paneledit/pnl_picker.h"

namespace {
// Gives each catalogue type its English description from a table built once, on the first call of
// catalogue_description. That call composes a text from the picture path for the types the
// catalogue has, then lays the hand-written texts over them. Later calls only look up the type,
// and a type with no text yields an empty string.
struct own_text {
    int type;
    const char* text;
};

// The type is used as an index into the finished table without a check, so it must lie below
// inst_type_count. An entry here is stored even for a type that without_text names or that the
// catalogue does not have.
const own_text own_texts[] = {
    {0, "Tail number placard. This is the plane's registration number. Use this to identify yourself when you're "
        "talking to air traffic control."},
    {2, "Nav beacon. This switch turns on the plane's navigation beacon (a rotating red light)."},
    {26, "Avionics power. This switch turns on all your avionics."},
    {30, "Autoreverse selector. This switch enables automatic reverse-thrust on touchdown, if the plane is so "
         "equipped in Frambeck Special Controls screen."},
    {37, "Turn on the No Smoking light in the cabin. (No, it does not actaully DO anything in the sim... someday we "
         "may simulate the entire cabin, but for now we fly in the cockpit)"},
    {40, "HUD power. This switch turns on the Heads Up Display."},
    {909, "Spot lights. Be sure to equip the plane with a spotlight in the Viewpoint window of Frambeck, and assign "
          "commands to steer the spotlight in Joystick window in Aviona!"},
};

// Keeps only the composed texts away. The ranges include both ends, so 753 and 758 are covered and
// 759 is not.
bool without_text(int type)
{
    return type == 161 || type == 162 || (type >= 753 && type <= 758) || (type >= 795 && type <= 804) ||
           (type >= 810 && type <= 820) || type == 875 || type == 876 || type == 890 || type == 893 || type == 897;
}

// The folder is the whole path in front of the picture's file name, without a closing slash, and
// is compared with its upper and lower case as written.
struct folder_phrase {
    const char* folder;
    const char* phrase;
};

// Longer folders first, so that the deepest match wins.
const folder_phrase folder_phrases[] = {
    {"autopilot/autopilot annunciators", "Autopilot mode annunciator"},
    {"autopilot/autopilot engage", "Autopilot mode engage button"},
    {"autopilot/autopilot select", "Autopilot selector or display"},
    {"buttons/engine", "Engine switch"},
    {"buttons/fuel", "Fuel system switch"},
    {"buttons/landing gear", "Landing gear control"},
    {"buttons/lights", "Exterior light switch"},
    {"buttons/rockets", "Attitude rocket control"},
    {"buttons/starter", "Engine starter control"},
    {"ECAM/mode ENG/engine linear", "Engine page element with a linear scale"},
    {"ECAM/mode ENG/engine pie", "Engine page element with a pie scale"},
    {"ECAM/mode ENG/engine round", "Engine page element with a round scale"},
    {"EFIS/Avidyne", "Integrated flight display"},
    {"EFIS/EFIS elements engine", "Glass-cockpit engine element"},
    {"EFIS/EFIS elements primary", "Glass-cockpit flight element"},
    {"EFIS/EFIS elements supplement", "Glass-cockpit supplementary element"},
    {"EFIS/EFIS maps", "Moving map"},
    {"EFIS/EFIS panels", "Blank display panel"},
    {"EFIS/orbiter", "Spacecraft display"},
    {"engine/engine number", "Digital engine readout"},
    {"engine/engine round dig", "Round engine gauge with a digital readout"},
    {"engine/engine round multi", "Round engine gauge for several engines"},
    {"engine/engine round", "Round engine gauge"},
    {"engine/engine supplement", "Supplementary engine gauge"},
    {"engine/engine tapes", "Engine tape gauge"},
    {"nav displays/ADFs", "ADF bearing display"},
    {"nav displays/DMEs", "DME distance display"},
    {"nav displays/RMIs", "Radio magnetic indicator"},
    {"nav displays/VORs", "VOR course indicator"},
    {"radios/DME", "DME radio"},
    {"radios/GPS FMS", "Navigation computer"},
    {"radios/NAV COM", "Navigation and communication radio"},
    {"radios/transponder", "Transponder"},
    {"standard six/airspeed", "Airspeed indicator"},
    {"standard six/altimeters", "Altimeter"},
    {"standard six/artificial horizons", "Attitude indicator"},
    {"standard six/DGs", "Directional gyro"},
    {"standard six/HSIs", "Horizontal situation indicator"},
    {"standard six/turn slip", "Turn and slip indicator"},
    {"standard six/vertical speed", "Vertical speed indicator"},
    {"annunciators", "Annunciator light"},
    {"autopilot", "Autopilot control"},
    {"buttons", "Switch"},
    {"clocks", "Clock or timer"},
    {"compass", "Magnetic compass"},
    {"de-ice", "Ice protection control"},
    {"ECAM", "Systems display"},
    {"EFIS", "Electronic display control"},
    {"engine", "Engine gauge"},
    {"flaps", "Flap control or indicator"},
    {"fuel", "Fuel quantity gauge"},
    {"handles", "Handle"},
    {"HUD", "Head-up display element"},
    {"IOS", "Instructor station display"},
    {"pressurization", "Cabin pressurization control"},
    {"radios", "Radio panel"},
    {"rheostats", "Rotary knob"},
    {"supplement", "Supplementary instrument"},
    {"trim", "Trim control or indicator"},
    {"weapons", "Weapons control"},
};

// Builds "phrase: name." from the path. A picture at "engine/engine round/oil_temp.png" would give
// "Round engine gauge: oil temp." The type must be within inst_type_images, which the loop in
// catalogue_description sees to.
std::string made_text(int type)
{
    const std::string path = inst_type_images[type];
    const size_t slash = path.rfind('/');
    // A path without a slash has an empty folder and is all name, so it keeps the phrase
    // "Instrument".
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searched in the name alone, so a dot in a folder does no harm. Only the last ending goes:
    // "a.b.png" becomes "a.b".
    const size_t dot = stem.rfind('.');
    if (dot != std::string::npos) stem.erase(dot);
    for (char& c : stem)
        if (c == '_') c = ' ';
    const char* phrase = "Instrument";
    for (const folder_phrase& f : folder_phrases)
        if (folder == f.folder) {
            phrase = f.phrase;
            break;
        }
    return std::string(phrase) + ": " + stem + ".";
}
}  // namespace

// The pointer stays good while the program runs, because the strings are static and are not
// touched after the first call. The text is English; translating it is left to the caller.
const char* catalogue_description(int type)
{
    static std::vector<std::string> texts;
    // An empty table means not built yet. catalogue_has_type is asked only during this pass, so a
    // later change in its answers would not show here.
    if (texts.empty()) {
        texts.resize(inst_type_count);
        for (int t = 0; t < inst_type_count; ++t)
            if (catalogue_has_type(t) && !without_text(t)) texts[static_cast<size_t>(t)] = made_text(t);
        // Has to come after the loop above, or a composed text would replace the hand-written one.
        for (const own_text& o : own_texts) texts[static_cast<size_t>(o.type)] = o.text;
    }
    // Checked after the build, so even a call with a type out of range fills the table.
    if (type < 0 || type >= inst_type_count) return "";
    return texts[static_cast<size_t>(type)].c_str();
}
