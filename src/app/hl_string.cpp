#include "app/hl_string.h"

#include <cstring>

#include "app/alert.h"

size_t check_str_len(const char* s)
{
    size_t n = std::strlen(s);
    if (n >= hl_max_string)
        alert_box(0, "String too long!", s, "", "", 3, "c:\\code\\design\\ravidid\\genh\\hl_string", 186);
    return n;
}

int strip_extension(char* s)
{
    size_t n = check_str_len(s);
    if (n > 4 && s[n - 4] == '.') {
        s[n - 4] = 0;
        return 1;
    }
    return 0;
}

void strcpy_checked(const char* source, char* destination)
{
    if (!source) return;
    size_t n = check_str_len(source);
    std::memcpy(destination, source, n + 1);
}
