// The design step keeps the edited aircraft's derived data current.
#include <gtest/gtest.h>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "acf/veh_planes_veh.h"
#include "design/design_frame.h"
#include "support/test_support.h"

TEST(design_frame, derives_the_edited_aircraft_every_frame)
{
    // The step draws the design window: a context and the program's fonts.
    const std::string saved_dir = plat::current_dir();
    plat::set_current_dir(FRAMBECK_ROOT_DIR);
    frame_gl_context gl;
    ASSERT_TRUE(gl.ok());
    acf_struct& acf = fresh_aircraft_slots();
    acf_struct& other = acf_slots[1];
    // Two jets, the first with a lift fan: one propeller counts.
    for (acf_struct* a : {&acf, &other}) {
        a->_num_engn = 2;
        a->_engn[0]._type = JET_LOB;
        a->_engn[1]._type = JET_LOB;
        a->_prop[0]._prop_type = 6;
        a->_prop[1]._prop_type = 0;
        a->_num_prop = 2;
    }
    design_frame();
    EXPECT_EQ(acf._num_prop, 1);
    EXPECT_EQ(other._num_prop, 2) << "only the edited aircraft is derived";
    acf_slots.clear();
    flt_slots.clear();
    plat::set_current_dir(saved_dir);
}
