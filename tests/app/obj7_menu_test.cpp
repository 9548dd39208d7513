// "Export Parts as Old OBJs": the confirmation after a whole export, the
// files that could not be written named in its place after a partial one.
#include <gtest/gtest.h>

#include "acf/acf_struct.h"
#include "app/fbk_main.h"
#include "base/cmdline.h"
#include "support/test_support.h"

namespace {

// Runs menu command 1524 on an aircraft cut down to one part, first with a free output path, then
// with a blocked one, and judges both runs by what they add to the log.
class obj7_menu : public root_folder_test {
protected:
    void SetUp() override
    {
        acf_struct& a = fresh_aircraft_slots();
        root_folder_test::SetUp();
        a.acf_path = "Aircraft/Demo.acf";
        for (acf_part& p : a._part) p._part_specs_eq = 0;
        a._num_prop = 0;
        // The one part left on, so the FUSELAGE file the test looks for comes from it.
        a._part[56]._part_specs_eq = 1;
        a._part[56]._s_dim = 2;
        a._part[56]._r_dim = 3;
        // Alerts are logged only.
        cmdline_map["--fps_test"] = "";
    }
    void TearDown() override
    {
        // The map outlives the test, so the entry must not reach later ones.
        cmdline_map.erase("--fps_test");
        root_folder_test::TearDown();
        acf_slots.clear();
    }
};

TEST_F(obj7_menu, a_whole_export_is_confirmed_a_partial_one_names_its_failures)
{
    menu_command(1524);
    std::string log = log_text();
    EXPECT_NE(read_file(dir.path() + "Demo_folder/Demo_FUSELAGE.obj").find("end\r\n"), std::string::npos);
    EXPECT_NE(log.find("OK I just generated many files called 'aircraft_partname_.obj'"), std::string::npos) << log;
    EXPECT_EQ(log.find("could not write"), std::string::npos) << log;

    acf_slots[0].acf_path = "Aircraft/Blocked.acf";
    // A plain file takes the folder's name, so no OBJ can be created beneath it.
    dir.write("Blocked_folder", "");
    menu_command(1524);
    // Skips the first run's text, whose OK line would fail the last check.
    log = log_text().substr(log.size());
    EXPECT_NE(log.find("I could not write all of the old OBJ files!"), std::string::npos) << log;
    EXPECT_NE(log.find("Blocked_folder/Blocked_FUSELAGE.obj"), std::string::npos) << log;
    EXPECT_EQ(log.find("OK I just generated"), std::string::npos) << log;
}

}  // namespace
