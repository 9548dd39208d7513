// The engine's text callbacks as the one editor answers them, for the text
// fields and the table cells it edits, and as a row of digit cells does:
// the same blanks between words, the same characters stepped over, and
// replacements alike.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gui/textedit/text_cells.h"
#include "gui/textedit/text_edit_control.h"

namespace {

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
    text_edit_control edit;
    text_cells cells("", 0, 10);
    const host hosts[] = {
        {"the one editor",
         [&](const std::string& t) {
             const std::string old = edit.text();
             edit.edit_replace(0, static_cast<int>(old.size()), t.data(), t.data() + t.size());
         },
         [&]() -> const std::string& { return edit.text(); },
         [&](const char* f, const char* t) { return edit.edit_skip_spaces(f, t); },
         [&](int s, int e, const std::string& b) { edit.edit_replace(s, e, b.data(), b.data() + b.size()); },
         [&](int o) { return edit.edit_next_offset(o); }, [&](int o) { return edit.edit_prev_offset(o); }},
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
}

}  // namespace
