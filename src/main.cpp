// The program's entry: joins the arguments into one command-line string and
// hands it to start-up.
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <stdexcept>
#include <string>

#include "app/startup.h"

namespace {
bool has_blank(const std::string& s) { return s.find_first_of(" \t") != std::string::npos; }

// An argument with blanks is quoted so the command-line parser keeps it whole:
// --name="value with blanks".
std::string quote_argument(const std::string& a)
{
    if (!has_blank(a)) return a;
    size_t eq = a.find('=');
    if (eq != std::string::npos && !has_blank(a.substr(0, eq))) return a.substr(0, eq + 1) + "\"" + a.substr(eq + 1) + "\"";
    return "\"" + a + "\"";
}

// FRAMBECK_LOCALE names a locale the whole process takes at start, C and
// C++ alike, as a library the program loads may set the user's: the tests
// run the program under one whose decimal point is a comma, and its files,
// captions and log read as they do under any other.
void take_the_locale_asked_for()
{
    const char* name = std::getenv("FRAMBECK_LOCALE");
    if (!name || !*name) return;
    try {
        std::locale::global(std::locale(name));
    } catch (const std::runtime_error&) {
        std::fprintf(stderr, "The locale %s is missing; the program runs in its own.\n", name);
    }
}
}  // namespace

int main(int argc, char** argv)
{
    take_the_locale_asked_for();
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (!line.empty()) line += ' ';
        line += quote_argument(argv[i]);
    }
    return WinMain(nullptr, nullptr, line, 1);
}
