// The program's entry: joins the arguments into one command-line string and
// hands it to start-up.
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
}  // namespace

int main(int argc, char** argv)
{
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (!line.empty()) line += ' ';
        line += quote_argument(argv[i]);
    }
    return WinMain(nullptr, nullptr, line, 1);
}
