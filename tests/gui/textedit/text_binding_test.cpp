// The engine's text callbacks as every host of the one editor answers them:
// a text field, a table cell and a row of digit cells take the same blanks
// between words, step by the same characters and replace alike.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gui/butn_text.h"
#include "gui/pnl_table.h"
#include "gui/textedit/text_binding.h"
#include "gui/textedit/text_cells.h"

namespace {

class no_content : public pnl_table_content {
public:
    int column_count() override { return 1; }
    int row_count() override { return 1; }
    void cell(int, int, pnl_table_cell&) override {}
    void set_cell(int, int, const pnl_table_cell&) override {}
    void click_row(int, int) override {}
    void toggle_row(int, int) override {}
    std::string column_title(int) override { return ""; }
    int rows_draggable(int) override { return 0; }
    void drop_rows(int) override {}
    int start_drag(int, int, float, float, const float*) override { return 0; }
};

// One host's callbacks over a text it holds.
struct host {
    const char* name;
    std::function<void(const std::string&)> hold;
    std::function<const std::string&()> text;
    std::function<const char*(const char*, const char*)> skip;
    std::function<void(int, int, const std::string&)> replace;
    std::function<int(int)> next, prev;
};

TEST(text_binding, every_host_takes_the_same_blanks_steps_and_replacements)
{
    no_content content;
    pnl_table table(&content, 18, nullptr);
    text_cells cells("", 0, 10);
    std::string field;
    BTN_tf_state.text = &field;
    OGLE_context* ctx = BTN_tf_context();
    const host hosts[] = {
        {"a text field", [&](const std::string& t) { field = t; }, [&]() -> const std::string& { return field; },
         [&](const char* f, const char* t) { return BTN_tf_callbacks.skip_spaces(ctx, f, t); },
         [&](int s, int e, const std::string& b) { BTN_tf_callbacks.replace(ctx, s, e, b.data(), b.data() + b.size()); },
         [&](int o) { return BTN_tf_callbacks.next_offset(ctx, o); },
         [&](int o) { return BTN_tf_callbacks.prev_offset(ctx, o); }},
        {"a table cell", [&](const std::string& t) { table.edit_text = t; },
         [&]() -> const std::string& { return table.edit_text; },
         [&](const char* f, const char* t) { return table.edit_skip_spaces(f, t); },
         [&](int s, int e, const std::string& b) { table.edit_replace(s, e, b.data(), b.data() + b.size()); },
         [&](int o) { return table.edit_next_offset(o); }, [&](int o) { return table.edit_prev_offset(o); }},
        {"a row of cells",
         [&](const std::string& t) {
             const std::string old = cells.text();
             cells.edit_replace(0, static_cast<int>(old.size()), t.data(), t.data() + t.size());
         },
         [&]() -> const std::string& { return cells.text(); },
         [&](const char* f, const char* t) { return cells.edit_skip_spaces(f, t); },
         [&](int s, int e, const std::string& b) { cells.edit_replace(s, e, b.data(), b.data() + b.size()); },
         [&](int o) { return cells.edit_next_offset(o); }, [&](int o) { return cells.edit_prev_offset(o); }},
    };
    for (const host& h : hosts) {
        SCOPED_TRACE(h.name);
        // Every blank ends a word: the space, tab, CR, LF, vertical tab and
        // form feed.
        for (const char blank : std::string(" \t\r\n\v\f")) {
            const std::string t = std::string("  ab") + blank + "cd";
            h.hold(t);
            EXPECT_EQ(h.skip(h.text().data(), h.text().data() + h.text().size()) - h.text().data(), 4)
                << static_cast<int>(blank);
        }
        // Steps over whole characters: e and its accent, then the flag.
        h.hold("e\xcc\x81\xf0\x9f\x87\xba\xf0\x9f\x87\xb8x");
        EXPECT_EQ(h.next(0), 3);
        EXPECT_EQ(h.next(3), 11);
        EXPECT_EQ(h.prev(11), 3);
        // A replacement reaching past the end stops at it.
        h.hold("abc");
        h.replace(1, 99, "XY");
        EXPECT_EQ(h.text(), "aXY");
        h.replace(2, 1, "");
        EXPECT_EQ(h.text(), "aXY");
    }
    BTN_tf_state.text = nullptr;
}

}  // namespace
