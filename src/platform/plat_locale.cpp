// The locales: the user's interface language, as the environment's locale
// settings name it (plat.h), and numbers read and written in the C locale
// whatever locale the process is in (plat_numbers.h).
#include <cctype>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include <locale.h>
#include <stdlib.h>

#include "platform/plat.h"
#include "platform/plat_numbers.h"

namespace plat {

namespace {
std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// "de_DE.UTF-8@euro" -> "de"; the C and POSIX locales have no language.
std::string language_of(const std::string& locale)
{
    size_t end = locale.find_first_of("_.@");
    std::string code = locale.substr(0, end);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (code == "c" || code == "posix") return "";
    return code;
}
}  // namespace

std::string user_language_code()
{
    // The locale of messages: the first of LC_ALL, LC_MESSAGES, LANG that is set.
    std::string locale = env("LC_ALL");
    if (locale.empty()) locale = env("LC_MESSAGES");
    if (locale.empty()) locale = env("LANG");
    std::string code = language_of(locale);
    // LANGUAGE, a ":"-separated list of preferences, counts only when the
    // locale is not C, as the message catalogues treat it.
    if (code.empty()) return "";
    std::string list = env("LANGUAGE");
    size_t colon = list.find(':');
    std::string first = language_of(list.substr(0, colon));
    return first.empty() ? code : first;
}

namespace {
// The C locale, made once and kept for the run.
locale_t c_locale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}
}  // namespace

double strtod_c(const char* text, char** end) { return strtod_l(text, end, c_locale()); }
long strtol_c(const char* text, char** end, int base) { return strtol_l(text, end, base, c_locale()); }

int vsnprintf_c(char* out, size_t size, const char* format, va_list args)
{
    // The C library formats in the thread's own locale when it has one:
    // the C locale for this call, whatever locale the process is in.
    const locale_t before = uselocale(c_locale());
    const int n = std::vsnprintf(out, size, format, args);
    uselocale(before);
    return n;
}

int snprintf_c(char* out, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = vsnprintf_c(out, size, format, args);
    va_end(args);
    return n;
}

}  // namespace plat
