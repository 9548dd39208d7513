// The condition variables that object files test in their IF lines.
#pragma once

#include <vector>

struct condition_var_t {
    const char* name;
    int value;
};
// Fills the table with every condition variable and its value.
void REN_condition_vars_init(std::vector<condition_var_t>& table);
