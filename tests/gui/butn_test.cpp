// The control frame: captions, focus and key routing, the small helpers,
// the panel geometry and the misuse alerts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/app_state.h"
#include "gui/butn.h"
#include "base/panel_strings.h"
#include "platform/plat.h"

namespace {
// One caption and the three parts it must split into; a part that the caption lacks is expected as
// an empty string, not as an error.
struct label_case {
    const char* caption;
    const char* left;
    const char* right;
    const char* help;
};

TEST(BtnParseLabel, SplitsLeftRightAndHelp)
{
    // The last '|' divides left from right, so "first|second|unit" gives "first|second" and
    // "unit". One blank is dropped on either side of a separator and further blanks stay: the two
    // before the bar in "two blanks  | x" leave one, and so do the two after the brace in "a|b{
    // two after".
    const label_case cases[] = {
        {"vert arm|(ft) { fuel tank, float, or other external body", "vert arm", "(ft)",
         "fuel tank, float, or other external body"},
        {"fin long arm|(--)", "fin long arm", "(--)", ""},
        {"no bar { help text", "no bar", "", "help text"},
        {"first|second|unit", "first|second", "unit", ""},
        {"two blanks  | x", "two blanks ", "x", ""},
        {"|-drop-tank { This is a drop-able fuel tank", "", "-drop-tank", "This is a drop-able fuel tank"},
        {"a|b{  two after", "a", "b", " two after"},
        {"", "", "", ""},
        {"x", "x", "", ""},
        {" |", "", "", ""},
    };
    for (const label_case& c : cases) {
        std::string l, r, h;
        BTN_parse_label(c.caption, &l, &r, &h);
        EXPECT_EQ(l, c.left) << c.caption;
        EXPECT_EQ(r, c.right) << c.caption;
        EXPECT_EQ(h, c.help) << c.caption;
    }
}

TEST(BtnCaption, BreaksLongPartsNearTheMiddle)
{
    // Twelve characters stay on one line.
    EXPECT_EQ(BTN_caption_lines("twelve chars", 0), std::vector<std::string>{"twelve chars"});
    // A long part breaks at the blank nearest its middle; the blank is dropped.
    std::string right = "throttle increment per RPM acceleration of rate from redline";
    // The text has 60 characters, so its middle is 30. The nearest blank is at 26, after "RPM",
    // and the first line's 26 characters are exactly 4 away, the most the check below allows.
    std::vector<std::string> two = BTN_caption_lines(right, 2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0] + " " + two[1], right);
    EXPECT_LE(std::abs(static_cast<int>(two[0].size()) - static_cast<int>(right.size()) / 2), 4);
    // A '-' or '/' stays on the first line.
    EXPECT_EQ(BTN_caption_lines("left-hand/right", 0), (std::vector<std::string>{"left-", "hand/right"}));
    // The '/' is the ninth of 17 characters and is kept, unlike a blank, so the two lines joined
    // give back the caption unchanged.
    EXPECT_EQ(BTN_caption_lines("abcdefgh/ijklmnop", 0), (std::vector<std::string>{"abcdefgh/", "ijklmnop"}));
    // A leading '-' is dropped and the part never wraps.
    EXPECT_EQ(BTN_caption_lines("-drop-tank", 2), std::vector<std::string>{"drop-tank"});
    // Without the leading '-' these 33 characters would be long enough to break, so this shows
    // that the mark turns wrapping off.
    EXPECT_EQ(BTN_caption_lines("-a very long label that would wrap", 2),
              std::vector<std::string>{"a very long label that would wrap"});
    // Break candidates only at the ends: one line.
    EXPECT_EQ(BTN_caption_lines(" abcdefghijklmn", 0), std::vector<std::string>{" abcdefghijklmn"});
    EXPECT_EQ(BTN_caption_lines("abcdefghijklmn ", 0), std::vector<std::string>{"abcdefghijklmn "});
    // Centred labels never wrap.
    EXPECT_EQ(BTN_caption_lines("a centred button label", 1).size(), 1u);
    // An empty caption yields no lines at all, not one empty line.
    EXPECT_TRUE(BTN_caption_lines("", 0).empty());
}

TEST(BtnHelpers, IdsCharactersUtf8AndSteps)
{
    // Coordinates are cut to whole numbers before they are combined, so both calls give 100 * 8192
    // + 50 = 819250 and a fraction in a position does not change a control's identity.
    EXPECT_EQ(BTN_control_id(100.4f, 50.9f), BTN_control_id(100.0f, 50.0f));
    EXPECT_EQ(BTN_control_id(100, 50), 100 * 8192 + 50);
    EXPECT_EQ(BTN_control_id(0.5f, 0.9f), 0);
    // The cut goes towards zero, not down: -1.5 becomes -1, giving -8190.
    EXPECT_EQ(BTN_control_id(-1.5f, 2.0f), -1 * 8192 + 2);

    // Index 0 is the blank, 1 to 10 are the digits, 11 to 36 the letters and 37 the '-'. An index
    // outside that range on either side falls back to '0'.
    const std::pair<int, char> chars[] = {{0, ' '}, {1, '0'}, {2, '1'}, {10, '9'}, {11, 'A'},
                                          {36, 'Z'}, {37, '-'}, {38, '0'}, {-1, '0'}};
    for (auto [i, c] : chars) EXPECT_EQ(BTN_char_of_index(i), c) << i;

    struct utf8_case {
        unsigned cp;
        std::string bytes;
    };
    // 0x7F, 0x7FF, 0xFFFF and 0x10FFFF are the last code points that fit in one, two, three and
    // four bytes. The length of the expected string also checks the returned byte count.
    const utf8_case utf8[] = {{0x41, "A"},
                              {0x7F, "\x7F"},
                              {0xE9, "\xC3\xA9"},
                              {0x7FF, "\xDF\xBF"},
                              {0x20AC, "\xE2\x82\xAC"},
                              {0xFFFF, "\xEF\xBF\xBF"},
                              {0x1F600, "\xF0\x9F\x98\x80"},
                              {0x10FFFF, "\xF4\x8F\xBF\xBF"}};
    for (const utf8_case& c : utf8) {
        char out[4] = {};
        int n = BTN_utf8_encode(c.cp, out);
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), c.bytes) << std::hex << c.cp;
    }
    // Filled with a marker to show that a code point past 0x10FFFF leaves the first byte alone.
    // The return value is then the code point itself, not a length, so a caller must not use it as
    // a byte count unchecked.
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(BTN_utf8_encode(0x110000, out), 0x110000);
    EXPECT_EQ(out[0], 'x');

    // A half step rounds away from zero: 1.25 / 0.5 is 2.5, which becomes 3 steps or 1.5, and the
    // negative value mirrors it.
    EXPECT_FLOAT_EQ(BTN_round_to_step(1.25f, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(BTN_round_to_step(-1.25f, 0.5f), -1.5f);
    EXPECT_FLOAT_EQ(BTN_round_to_step(7.4f, 1.0f), 7.0f);
    EXPECT_FLOAT_EQ(BTN_round_to_step(14.9f, 5.0f), 15.0f);
}

// Three registered fields, as one frame of a window draws them.
class BtnFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_window = window_record;
        // A window other than 994, the alert screen, under which keys do not reach the controls.
        window_record.win_enum = 600;
        BTN_focus = BTN_focus_state();
        numbers = BTN_key_queue();
        texts = BTN_key_queue();
    }
    void TearDown() override
    {
        window_record = saved_window;
        // The registered entries lead keys into this fixture's own queues, which end with the
        // test, so the list must not outlive them.
        BTN_focus = BTN_focus_state();
    }
    // Beginning a frame empties the focus list, so the fields register again here before a test
    // sends keys. The order of registration is the Tab order.
    void frame(bool with_text = false)
    {
        BTN_begin_frame();
        BTN_register_focus(id_a, numbers, BTN_accept_numeric, 0);
        BTN_register_focus(id_b, numbers, BTN_accept_numeric, 0);
        BTN_register_focus(id_c, with_text ? texts : numbers, with_text ? BTN_accept_text : BTN_accept_numeric, 0);
    }
    // The ids fall in drawing order (819700, 819680, 819660), so a Tab order sorted by id would
    // fail the tests.
    const int id_a = BTN_control_id(100, 500), id_b = BTN_control_id(100, 480), id_c = BTN_control_id(100, 460);
    BTN_key_queue numbers, texts;
    window_record_t saved_window;
};

TEST_F(BtnFocus, TabCyclesInDrawingOrderAndShiftTabWraps)
{
    frame();
    EXPECT_EQ(BTN_key_to_focus(9, 9, BTN_key_pressed), 1);
    EXPECT_EQ(BTN_focus.focused, id_a);
    const int forward[] = {id_b, id_c, id_a};
    for (int expected : forward) {
        frame();
        EXPECT_EQ(BTN_key_to_focus(9, 9, BTN_key_pressed), 1);
        EXPECT_EQ(BTN_focus.focused, expected);
    }
    // Shift+Tab on the first entry wraps to the last.
    frame();
    EXPECT_EQ(BTN_key_to_focus(9, 9, BTN_key_pressed | BTN_key_shift), 1);
    EXPECT_EQ(BTN_focus.focused, id_c);
    // No new frame is needed between two keys: the list stays valid until the next frame begins.
    EXPECT_EQ(BTN_key_to_focus(9, 9, BTN_key_pressed | BTN_key_shift), 1);
    EXPECT_EQ(BTN_focus.focused, id_b);
    // A Tab release moves nothing.
    EXPECT_EQ(BTN_key_to_focus(9, 9, BTN_key_released), 0);
    EXPECT_EQ(BTN_focus.focused, id_b);
}

TEST_F(BtnFocus, TabWithNothingToFocusReachesTheBindings)
{
    BTN_begin_frame();
    // A return of 0 means the key was not consumed and is left to the key bindings.
    EXPECT_EQ(BTN_key_to_focus(9, 9, BTN_key_pressed), 0);
    EXPECT_EQ(BTN_focus.focused, 0);
}

TEST_F(BtnFocus, KeysAreQueuedByTheFocusedControlsMask)
{
    struct key_case {
        int ch, code, flags;
        int numeric, text;  // consumed by a numeric field, by a text field
    };
    // A numeric field takes digits, signs and the up arrow (code 38). A text field also takes
    // backspace, letters, '.' and the Ctrl+V character 22. Enter, Escape and F1 (112) pass both
    // by. The character counts before the code: '+' is accepted although its code here, 87, is
    // that of 'W'.
    const key_case keys[] = {
        {'5', '5', 8, 1, 1},     {'+', 187 - 100, 8, 1, 1}, {'-', 189, 8, 1, 1},  {0, 38, 8, 1, 1},
        {0, 8, 8, 0, 1},         {'x', 'X', 8, 0, 1},       {13, 13, 8, 0, 0},    {27, 27, 8, 0, 0},
        {22, 'V', 8 | 4, 0, 1},  {'V', 'V', 8 | 1, 0, 1},   {0xE9, 0, 8, 0, 1},   {'.', 190, 8, 0, 1},
        {0, 112, 8, 0, 0},
    };
    frame(true);
    for (const key_case& k : keys) {
        // The focus is set by hand so that both masks meet the same key. Nothing is taken out
        // during the loop, so the text queue ends with 10 keys and must have room for them.
        BTN_focus.focused = id_a;
        EXPECT_EQ(BTN_key_to_focus(k.ch, k.code, k.flags), k.numeric) << "numeric " << k.ch << "/" << k.code;
        BTN_focus.focused = id_c;
        EXPECT_EQ(BTN_key_to_focus(k.ch, k.code, k.flags), k.text) << "text " << k.ch << "/" << k.code;
    }
    // The queued keys carry their target and are taken by that control only.
    numbers = BTN_key_queue();
    frame();
    BTN_focus.focused = id_b;
    ASSERT_EQ(BTN_key_to_focus('7', '7', 8), 1);
    ASSERT_EQ(BTN_key_to_focus('7', '7', 16), 1);  // the release is queued too
    EXPECT_EQ(numbers.count, 2);
    int ch = 0, code = 0, flags = 0;
    // The three fields now share one queue. Asking for another control's key returns 0 and leaves
    // the queue as it was.
    EXPECT_EQ(BTN_take_key(numbers, id_a, &ch, &code, &flags), 0);
    EXPECT_EQ(numbers.count, 2);
    EXPECT_EQ(BTN_take_key(numbers, id_b, &ch, &code, &flags), 1);
    EXPECT_EQ(ch, '7');
    EXPECT_EQ(flags, 8);
    EXPECT_EQ(BTN_take_key(numbers, id_b, &ch, &code, &flags), 1);
    EXPECT_EQ(flags, 16);
    EXPECT_EQ(BTN_take_key(numbers, id_b, &ch, &code, &flags), 0);
    EXPECT_EQ(numbers.count, 0);
}

TEST_F(BtnFocus, LostControlsFullQueuesAndTheAlertScreen)
{
    // A focused control that was not drawn loses the focus at the next key;
    // a Tab then starts at the first entry.
    frame();
    BTN_focus.focused = BTN_control_id(5, 5);
    // The key that finds its control gone is not consumed; it only clears the stale focus.
    EXPECT_EQ(BTN_key_to_focus('1', '1', 8), 0);
    EXPECT_EQ(BTN_focus.focused, 0);
    BTN_focus.focused = BTN_control_id(5, 5);
    EXPECT_EQ(BTN_key_to_focus(9, 9, 8), 1);
    EXPECT_EQ(BTN_focus.focused, id_a);

    // A full queue drops the key and leaves it to the bindings.
    for (int i = 0; i < BTN_key_queue_capacity; ++i) ASSERT_EQ(BTN_key_to_focus('1', '1', 8), 1);
    EXPECT_EQ(BTN_key_to_focus('1', '1', 8), 0);
    EXPECT_EQ(numbers.count, BTN_key_queue_capacity);

    // Registering with take gives the focus; clearing drops it; the focus
    // survives the next frame.
    BTN_begin_frame();
    EXPECT_EQ(BTN_register_focus(id_b, numbers, BTN_accept_numeric, 1), 1);
    EXPECT_EQ(BTN_register_focus(id_c, numbers, BTN_accept_numeric, 0), 0);
    // Positions count from 0 among the controls registered in this frame, so id_c is at 1, and
    // id_a, not registered since the frame began, gives -1.
    EXPECT_EQ(BTN_focus_index(id_c), 1);
    EXPECT_EQ(BTN_focus_index(id_a), -1);
    BTN_begin_frame();
    EXPECT_EQ(BTN_focus.focused, id_b);
    EXPECT_TRUE(BTN_focus.focus_list.empty());
    BTN_clear_focus();
    EXPECT_EQ(BTN_focus.focused, 0);

    // While the alert screen is up no key reaches a control.
    frame();
    BTN_focus.focused = id_a;
    // The queue is still full from the steps above and would refuse the key by itself. Emptying it
    // makes the alert screen the only reason for the 0 below.
    numbers.count = 0;
    window_record.win_enum = 994;
    EXPECT_EQ(BTN_key_to_focus('1', '1', 8), 0);
    EXPECT_EQ(BTN_key_to_focus(9, 9, 8), 0);
    EXPECT_EQ(numbers.count, 0);
}

TEST(BtnMisuse, BadStylesAndTypesAreFatal)
{
    plat::set_message_box_silent(true);
    // Each bad call ends the process, so EXPECT_EXIT runs it in a child and checks both the exit
    // status 1 and the message on stderr.
    EXPECT_EXIT(BTN_frame1(14, 100, 100, 50, 61), ::testing::ExitedWithCode(1), "Bad BTN_frame1 call!");
    EXPECT_EXIT(BTN_frame1(0, 100, 100, 50, 61), ::testing::ExitedWithCode(1), "Bad BTN_frame1 call!");
    EXPECT_EXIT(BTN_frame2(13, 0, 0, 10, 10, "", 1), ::testing::ExitedWithCode(1), "Bad BTN_frame2 call!");
    EXPECT_EXIT(BTN_frame2(24, 0, 0, 10, 10, "", 1), ::testing::ExitedWithCode(1), "Bad BTN_frame2 call!");
    EXPECT_EXIT(BTN_frame0(1, 100, 10, 50, 61), ::testing::ExitedWithCode(1), "Bad BTN_frame0 call!");
    EXPECT_EXIT(BTN_frame0_h(2, 10, 50, 100, 61), ::testing::ExitedWithCode(1), "Bad BTN_frame0 call!");
    EXPECT_EXIT(BTN_frame0_tiled(1, 100, 100, 50), ::testing::ExitedWithCode(1), "Bad BTN_frame0 call!");
    // The style must be a valid one here, since a bad style stops with the other message. Style 2
    // serves for BTN_frame0 but is refused by BTN_frame0_h, which is given 0 instead.
    EXPECT_EXIT(BTN_frame0(2, 100.5f, 10, 50, 61), ::testing::ExitedWithCode(1), "BTN_frame0 non-int x_center!");
    EXPECT_EXIT(BTN_frame0_h(0, 10, 50, 100.5f, 61), ::testing::ExitedWithCode(1), "BTN_frame0 non-int y_center!");
    EXPECT_EXIT(BTN_frame0_tiled(0, 100, 100.5f, 50), ::testing::ExitedWithCode(1), "BTN_frame0 non-int y_center!");
}

}  // namespace
