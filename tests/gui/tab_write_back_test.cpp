// A tab chosen writes back an edit in progress before the page it leaves
// stops drawing its editors.
#include <gtest/gtest.h>

#include <vector>

#include "butn_test_frame.h"
#include "gui/gui_pending_edit.h"

namespace {
// An editor holding an edit apart: it notes the page shown when its edit is
// written back.
class held_edit : public gui_pending_edit {
public:
    explicit held_edit(const int* page) : page_(page) {}
    void commit_pending_edit() override
    {
        if (!holding) return;
        holding = false;
        written_on_page.push_back(*page_);
    }
    bool holding = true;
    std::vector<int> written_on_page;

private:
    const int* page_;
};

class tab_write_back : public control_canvas {};
}  // namespace

TEST_F(tab_write_back, a_tab_chosen_writes_back_the_edit_of_the_page_it_leaves_first)
{
    window_record.content_h = 768;
    int page = 0;
    held_edit edit(&page);
    // Column 2, row 1: centre (229, 698).  A press beside the tab chooses
    // nothing and writes nothing back.
    begin_test_frame(test_mouse{229 + 41, 698, 1});
    EXPECT_EQ(BTN_tab(2, 1, &page, 5, "Five"), 0);
    EXPECT_TRUE(edit.holding);
    begin_test_frame(test_mouse{229, 698, 1});
    EXPECT_EQ(BTN_tab(2, 1, &page, 5, "Five"), 1);
    EXPECT_EQ(page, 5);
    EXPECT_FALSE(edit.holding) << "the edit of the page left was not written back";
    EXPECT_EQ(edit.written_on_page, std::vector<int>{0}) << "written back after the page changed";
}
