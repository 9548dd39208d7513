// One pass of the frame loop.
#pragma once

void main_loop_step();
