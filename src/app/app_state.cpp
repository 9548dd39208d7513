/*
 * Gives the shared application state its single definition, with every flag starting cleared.
 */
#include "app/app_state.h"

int app_flags[16] = {};
window_record_t window_record;
std::string root_folder;
