// The drawn alert screen (window 994); shown once the interface can draw.
#pragma once

#include <string>

void alert_screen(int return_window, const char* l1, const char* l2, const char* l3, const char* l4, int kind,
                  const std::string& position);
// One pass of the screen in the current window: its frame, the lines (or the
// language choice for kind 0) and the buttons; 1 when the main button fired.
int alert_screen_pass(const char* l1, const char* l2, const char* l3, const char* l4, int kind,
                      const std::string& position);
