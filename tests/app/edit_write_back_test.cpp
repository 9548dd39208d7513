// An edit in progress that an editor holds apart (a table cell's typed
// text) is written back before the program leaves the window it is shown
// in, and before each menu item that reads or writes the aircraft acts:
// the exports, Update All, Touch Up and the paint outlines, which run
// through no command of the registry.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "app/fbk_main.h"
#include "app/window_switch.h"
#include "base/app_state.h"
#include "base/cmdline.h"
#include "gui/gui_pending_edit.h"
#include "plane/obj8_export.h"
#include "support/test_support.h"

namespace {
// An editor holding an edit apart: it notes, when its edit is written
// back, the window current then, the log's length and how many files the
// root folder holds (what the command has done by then).
class held_edit : public gui_pending_edit {
public:
    explicit held_edit(std::function<void(held_edit&)> note) : note_(std::move(note)) {}
    void commit_pending_edit() override
    {
        if (!holding) return;
        holding = false;
        note_(*this);
    }
    bool holding = true;
    int window = -1;
    size_t log_size = 0;
    size_t files = 0;

private:
    std::function<void(held_edit&)> note_;
};

class edit_write_back : public root_folder_test {
protected:
    void SetUp() override
    {
        fresh_aircraft_slots();
        root_folder_test::SetUp();
        saved_window = window_record;
        app_flags[flag_quit] = 0;
        // Alerts are logged only.
        cmdline_map["--fps_test"] = "";
        for (const char* font : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSansMono.ttf"})
            dir.write(font, read_file(std::string(FRAMBECK_ROOT_DIR) + "/" + font));
        gl = std::make_unique<frame_gl_context>();
        ASSERT_TRUE(gl->ok());
    }
    void TearDown() override
    {
        cmdline_map.erase("--fps_test");
        gl.reset();
        root_folder_test::TearDown();
        window_record = saved_window;
        app_flags[flag_quit] = 0;
        obj8_export_clear();
        acf_slots.clear();
        flt_slots.clear();
    }
    size_t files()
    {
        size_t n = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            n += e.is_regular_file() && e.path().filename() != "Log.txt";
        return n;
    }
    held_edit edit_noting_the_moment()
    {
        return held_edit([this](held_edit& e) {
            e.window = window_record.win_enum;
            e.log_size = log_text().size();
            e.files = files();
        });
    }
    window_record_t saved_window;
    std::unique_ptr<frame_gl_context> gl;
};
}  // namespace

// The window left is the one whose editor drew the edit: it is written back
// while that window is still current.  Switching to the window already
// current (a redraw) leaves the edit going.
TEST_F(edit_write_back, a_switch_of_window_writes_back_the_edit_of_the_window_left)
{
    switch_window(602);
    {
        held_edit edit = edit_noting_the_moment();
        switch_window(602);
        EXPECT_TRUE(edit.holding) << "a switch to the same window ended the edit";
        switch_window(0);
        EXPECT_FALSE(edit.holding) << "the edit was not written back on leaving its window";
        EXPECT_EQ(edit.window, 602);
    }
    // Into a modal screen (an alert) as into a design window.
    held_edit edit = edit_noting_the_moment();
    switch_window(994);
    EXPECT_FALSE(edit.holding);
    EXPECT_EQ(edit.window, 0);
    switch_window(0);
}

// Each item writes the edit back before it acts: before its alert says what
// it will do (here the program is quitting, so the alert ends the command),
// and before the old OBJ export writes its first file.
TEST_F(edit_write_back, the_menu_items_outside_the_registry_write_back_an_edit_before_they_act)
{
    acf_slots[0].acf_path = "Aircraft/T/Plane.acf";
    dir.write("Aircraft/T/Plane.acf", "not read");
    const struct {
        int code;
        const char* what;
    } items[] = {{1518, "Paint outlines"}, {1519, "Touch Up"}, {1521, "Update All"},
                 {1523, "OBJ export"},     {1524, "old OBJ export"}};
    for (const auto& item : items) {
        SCOPED_TRACE(item.what);
        window_record.win_enum = 602;
        held_edit edit = edit_noting_the_moment();
        const size_t log_before = log_text().size();
        const size_t files_before = files();
        app_flags[flag_quit] = item.code != 1524;
        menu_command(item.code);
        app_flags[flag_quit] = 0;
        EXPECT_FALSE(edit.holding) << "the edit was not written back";
        EXPECT_EQ(edit.log_size, log_before) << "written back after the item's alert";
        EXPECT_EQ(edit.files, files_before) << "written back after the item wrote";
        obj8_export_clear();
    }
}
