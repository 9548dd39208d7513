#include "panel/pnl_inst.h"

void pnl_inst_init(pnl_inst& inst)
{
    inst = pnl_inst{};
    inst.click_radius = 10;
    inst.digits = 3;
    inst.step1 = 1;
    inst.step2 = 1;
    inst.size = 1;
    inst.type = -1;
    inst.dataref_index = -1;
    inst.show_less_index = -1;
    inst.show_equal_index = -1;
    inst.show_greater_index = -1;
}
