/*
 * Checks the language code taken from the four locale variables by setting them in this process,
 * row by row, and putting the former values back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/plat.h"

TEST(UserLanguage, FollowsTheMessageLocale)
{
    // An empty string here means the variable is unset. LC_ALL wins over LC_MESSAGES, and that
    // over LANG.
    struct row {
        const char *lc_all, *lc_messages, *lang, *language;
        const char* expected;
    } rows[] = {
        {"", "", "de_DE.UTF-8", "", "de"},
        {"", "", "pt_BR", "", "pt"},
        {"fr_FR@euro", "", "de_DE", "", "fr"},
        {"", "it_IT", "de_DE", "", "it"},
        {"", "", "de_DE", "ja:en", "ja"},      // LANGUAGE leads when a locale is set
        {"C.UTF-8", "", "de_DE", "ja", ""},    // ... and counts for nothing under C
        {"", "", "POSIX", "", ""},
        {"", "", "", "es", ""},
        {"", "", "", "", ""},
    };
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    std::string saved[4];
    bool had[4];
    // Copied, as setenv may invalidate what getenv returned; had tells unset from empty.
    for (int i = 0; i < 4; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        saved[i] = v ? v : "";
    }
    for (auto& r : rows) {
        const char* values[] = {r.lc_all, r.lc_messages, r.lang, r.language};
        for (int i = 0; i < 4; ++i) {
            if (*values[i]) setenv(names[i], values[i], 1);
            else unsetenv(names[i]);
        }
        EXPECT_EQ(plat::user_language_code(), r.expected) << r.lc_all << "|" << r.lc_messages << "|" << r.lang << "|"
                                                          << r.language;
    }
    // Reached even after a mismatch, because EXPECT_EQ does not leave the test.
    for (int i = 0; i < 4; ++i) {
        if (had[i]) setenv(names[i], saved[i].c_str(), 1);
        else unsetenv(names[i]);
    }
}
