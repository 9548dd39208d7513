// Interface text in the current language.
#pragma once

#include <string>

// The text in the current language; form 0 looks in the STRING table, form 1
// in the GENITIVE table.  Texts without a translation come back unchanged.
std::string translate(const std::string& text, int form = 0);
