// Hidden characters in a text field, drawn on real pixels: a joiner, a
// grapheme joiner or a variation selector between a letter and its accent
// changes nothing a reader sees, so the field shows it as its box (after
// the accent, which stays over its letter), with the focus and without:
// a name spelt with one never looks like the name spelt without.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "butn_test_frame.h"
#include "gui/butn_text.h"
#include "gui/textedit/OGLE.h"

namespace {

class hidden_characters_in_a_field : public control_canvas {
protected:
    void SetUp() override
    {
        control_canvas::SetUp();
        if (HasFatalFailure()) return;
        BTN_tf_state = BTN_tf_state_t();
        BTN_text_queue = BTN_key_queue();
        OGLE_set_selection_ctx(BTN_tf_context(), 0, 0);
    }
    void TearDown() override
    {
        BTN_tf_state = BTN_tf_state_t();
        control_canvas::TearDown();
    }
    // The field's pixels, the text drawn by the field itself (no focus) or
    // by the editing engine (the focus given by Tab, the caret then put at
    // the start by Left so that no selection is drawn).
    std::vector<unsigned char> field(std::string text, bool focused)
    {
        BTN_focus = BTN_focus_state();
        BTN_tf_state = BTN_tf_state_t();
        BTN_text_queue = BTN_key_queue();
        begin_idle_frame();
        BTN_text_field(100, 100, &text, 60, "", 200, 0);
        if (focused) {
            EXPECT_EQ(BTN_key_to_focus(9, 9, BTN_key_pressed), 1);
            begin_idle_frame();
            BTN_text_field(100, 100, &text, 60, "", 200, 0);
            BTN_key_to_focus(28, 28, BTN_key_pressed);
            begin_idle_frame();
            BTN_text_field(100, 100, &text, 60, "", 200, 0);
        }
        glClear(GL_COLOR_BUFFER_BIT);
        BTN_field_caret = 0;
        begin_idle_frame();
        BTN_text_field(100, 100, &text, 60, "", 200, 0);
        return frame();
    }
};

}  // namespace

TEST_F(hidden_characters_in_a_field, a_joiner_between_a_letter_and_its_accent_shows_as_its_box)
{
    const struct {
        const char* what;
        std::string name, shown_as, plain;
    } cases[] = {
        {"ZWJ", "Cafe\u200D\u0301.acf", "Caf\u00E9\u200D.acf", "Caf\u00E9.acf"},
        {"grapheme joiner", "A\u034F\u030Angstr\u00F6m", "\u00C5\u034Fngstr\u00F6m", "\u00C5ngstr\u00F6m"},
        {"variation selector", "\u0438\uFE00\u0306", "\u0439\uFE00", "\u0439"},
    };
    for (const bool focused : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (focused ? ", with the focus" : ", without the focus"));
            const std::vector<unsigned char> drawn = field(c.name, focused);
            EXPECT_TRUE(drawn == field(c.shown_as, focused)) << "the box not after the accent";
            EXPECT_FALSE(drawn == field(c.plain, focused)) << "drawn like the name without it";
        }
    }
}
