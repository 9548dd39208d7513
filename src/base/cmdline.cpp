/*
 * Splits the command line into option names and values, keeps them in cmdline_map and answers
 * queries from it. cmdline_parse fills the map and then runs cmdline_early_options, which may
 * print something and end the program. The queries match whole names, leading dashes included, so
 * before parsing they find nothing.
 */
#include "base/cmdline.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "base/constants.h"
#include "platform/plat.h"

std::map<std::string, std::string> cmdline_map;

// A name runs to the next blank or "="; a value runs to the next blank, or to the closing quote if
// a quote directly follows the "=". So --qa_script="my test.txt" gives the value my test.txt.
// Quotes have no escape, and without a closing one the value takes the rest of the text.
void cmdline_parse(const std::string& text)
{
    size_t i = 0, n = text.size();
    // The cast matters: std::isspace is undefined for negative values, which bytes of UTF-8 text
    // can have as plain char.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (i < n) {
        while (i < n && blank(text[i])) ++i;
        if (i >= n) break;
        size_t start = i;
        while (i < n && !blank(text[i]) && text[i] != '=') ++i;
        std::string name = text.substr(start, i - start);
        std::string value;
        if (i < n && text[i] == '=') {
            ++i;
            if (i < n && text[i] == '"') {
                ++i;
                size_t close = text.find('"', i);
                if (close == std::string::npos) close = n;
                value = text.substr(i, close - i);
                i = close < n ? close + 1 : n;
            } else {
                size_t vs = i;
                while (i < n && !blank(text[i])) ++i;
                value = text.substr(vs, i - vs);
            }
        }
        // Blanks around "=" split an option: "--lang = de" stores "--lang" with an empty value,
        // drops the nameless "=" and stores "de" as an option. A repeated name keeps its last
        // value.
        if (!name.empty()) cmdline_map[name] = value;
    }
    // Runs once the map is complete, so these options work at whatever position they stand.
    cmdline_early_options();
}

bool cmdline_has(const std::string& name) { return cmdline_map.count(name) != 0; }

// An option without a value and an absent one both give ""; cmdline_has tells them apart.
std::string cmdline_get(const std::string& name)
{
    auto it = cmdline_map.find(name);
    return it == cmdline_map.end() ? std::string() : it->second;
}

bool is_test_mode() { return cmdline_has("--fps_test") || cmdline_has("--qa_script"); }

int cmdline_drefs()
{
    // "--dref:" options are recognised and deliberately have no effect.
    int found = 0;
    // The name ends at "=", so "--dref:a=1" is stored as "--dref:a", and repeating it with another
    // value still counts once. Names shorter than the 7-character prefix simply compare unequal.
    for (auto& kv : cmdline_map)
        if (kv.first.compare(0, 7, "--dref:") == 0) ++found;
    return found;
}

// Has to be set before cmdline_parse, which already acts on "--cmnds".
void (*cmdline_list_commands_hook)(const std::string& value) = nullptr;

// Each branch ends the process, so the order decides when several are given: "--cmnds" wins over
// "--version", and that over help.
void cmdline_early_options()
{
    if (cmdline_has("--cmnds")) {
        std::string value = cmdline_get("--cmnds");
        if (cmdline_list_commands_hook) cmdline_list_commands_hook(value);
        plat::exit_now(0);
    }
    if (cmdline_has("--version")) {
        std::printf("%s\n", version_full.c_str());
        plat::exit_now(0);
    }
    if (cmdline_has("-h") || cmdline_has("--help")) {
        std::fputs(usage_text, stdout);
        plat::exit_now(0);
    }
}

const char* const usage_text =
    "Usage: Aviona [options...]\n"
    "\n"
    "Flags take the form --flag or --flag=value.\n"
    "\n"
    "  --help, -h                Print this help text and exit.\n"
    "  --no_sound                Run without sound.\n"
    "  --missing_strings         Write interface texts that have no translation to\n"
    "                            \"Untranslated Strings.txt\".\n"
    "  --lang=<lang code>        Use the given interface language.\n"
    "  --allow_rosetta           Allow running under binary translation.\n"
    "\n"
    "OPTIONS TO AUTO-CONFIGURE AVIONA\n"
    "  --pref:<key>=<value>      Override the stored preference <key> with <value>.\n"
    "  --dref:<ref>=<value>      Set the dataref <ref> to <value> at start.\n"
    "\n"
    "OPTIONS TO DISABLE HARDWARE ACCELERATION\n"
    "  --no_vbos                 Do not use vertex buffer objects.\n"
    "  --no_fbos                 Do not use framebuffer objects.\n"
    "  --no_pbos                 Do not use pixel buffer objects.\n"
    "  --no_sprites              Do not use point sprites.\n"
    "  --no_pixel_counters       Do not use occlusion queries.\n"
    "  --no_aniso_filtering      Do not use anisotropic filtering.\n"
    "  --no_hw_mipmap            Do not build mipmaps on the graphics card.\n"
    "  --no_fshaders             Do not use fragment shaders.\n"
    "  --no_vshaders             Do not use vertex shaders.\n"
    "  --no_glsl                 Do not use GLSL shaders at all.\n"
    "  --limited_glsl            Use only the limited GLSL shader set.\n"
    "  --unlimited_glsl          Use the full GLSL shader set.\n"
    "  --no_threaded_ogl         Do not load OpenGL objects on worker threads.\n"
    "\n"
    "OPTIONS TO ENABLE INCOMPATIBLE HARDWARE ACCELERATION\n"
    "  --use_vbos                Use vertex buffer objects.\n"
    "  --use_sprites             Use point sprites.\n"
    "  --use_fshaders            Use fragment shaders.\n"
    "  --use_vshaders            Use vertex shaders.\n"
    "  --use_glsl                Use GLSL shaders.\n"
    "  --use_fbos                Use framebuffer objects.\n"
    "  --force_run               Run although the hardware requirements are not met.\n"
    "\n"
    "FRAMERATE TEST\n"
    "  --fps_test=n              Run frame-rate test number n.\n"
    "  --require_fps=n           Fail the frame-rate test below n frames per second.\n"
    "  --qa_script=<file>        Run the given test script.\n";
