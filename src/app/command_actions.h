// What the built-in commands do, set into the command registry at start-up.
#pragma once

void command_act_begin(int index);
void command_act_hold(int index);
void command_act_end(int index);
