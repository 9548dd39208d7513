#include "app/localisation.h"

// No translation file is loaded yet: every text stands as written.
std::string translate(const std::string& text, int) { return text; }
