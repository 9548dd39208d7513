// Key translation, the routing of key events and the key bindings file.
#include <gtest/gtest.h>

#include "acf/acf_struct.h"
#include "acf/flt_struct.h"
#include "base/app_state.h"
#include "base/frame_clock.h"
#include "gui/butn.h"
#include "gui/command_registry.h"
#include "gui/key_bindings.h"
#include "support/disk_calls.h"
#include "support/test_support.h"

namespace {
// Builds key messages by hand and checks what they become: a code, a character and flags from
// key_translate, then changes to command counts, window state and the binding list through
// on_key_message. The fixture points the program's globals at a temporary folder and known values,
// because the bindings, hold counts, flags and key memory are shared by the whole program. Tests
// of held keys follow the frame order: messages first, then one hold_all, with the release coming
// later. The file tests drive read_write, where 0 reads and 1 writes, and compare both the text
// and the resulting list.
key_message msg(int down, int vk, uint32_t sym, int scan = 0, int mods = 0, int repeat = 0, uint32_t text = 0)
{
    key_message m;
    m.down = down;
    m.vk = vk;
    m.sym = sym;
    m.scan = scan;
    m.mods = mods;
    m.repeat = repeat;
    m.text = text;
    return m;
}
constexpr int shift = plat::mod_shift, ctrl = plat::mod_ctrl, alt = plat::mod_alt;

// A root folder of its own, aircraft slots, window 0 and the default bindings.
class keys : public ::testing::Test {
protected:
    // The globals are saved before they are changed so that TearDown can put them back. The root
    // folder is redirected before any test reads or writes the bindings file, which keeps the
    // user's own file out of reach.
    void SetUp() override
    {
        saved_root = root_folder;
        root_folder = dir.path();
        // Writing an empty placeholder gives the preferences folder some content, so it exists
        // before a test saves the bindings there.
        dir.write("Output/preferences/.keep", "");
        saved_window = window_record;
        saved_clock = frame_clock;
        window_record.win_enum = 0;
        // A fixed frame time makes hold durations exact: each held frame adds 0.02 seconds to
        // hold_time.
        frame_clock.smoothed_dt = 0.02f;
        acf_slots.resize(1);
        flt_slots.resize(1);
        acf_slots[0].acf_reset_new(0);
        flt_slots[0].flt_reset(0);
        // One zero per command: count() indexes this vector without a bounds check, so it must be
        // full size before any test asks for a count.
        command_registry::hold_counts.assign(cmnd_count, 0);
        key_bindings::set_defaults();
        // Forgets the last key press, so that a press remembered from an earlier test cannot
        // influence this one.
        key_down_memory = key_down_memory_t();
        for (int f : {flag_accept, flag_cancel, flag_delete}) app_flags[f] = 0;
    }
    // Root folder, window and clock get their saved values back, while the bindings and the
    // aircraft slots are left empty. A later test that needs those must fill them itself, as SetUp
    // does.
    void TearDown() override
    {
        root_folder = saved_root;
        window_record = saved_window;
        frame_clock = saved_clock;
        key_bindings::bindings.clear();
        for (int f : {flag_accept, flag_cancel, flag_delete}) app_flags[f] = 0;
        acf_slots.clear();
        flt_slots.clear();
    }
    int count(int command) const { return command_registry::hold_counts[command]; }

    temp_folder dir;
    std::string saved_root;
    window_record_t saved_window;
    frame_clock_t saved_clock;
};
}  // namespace

// The codes 1 to 189 divide into named and free ones: 110 named rows plus 79 free codes make 189,
// the highest named code. Entries 0 to 6 are the codes 1 to 7 and entry 7 is 10, because 8 and 9
// have names. Adding a name to the table shifts these positions, and with them the codes of
// unnamed keys.
TEST(key_codes, unnamed_codes_form_the_free_list)
{
    const std::vector<int>& f = key_bindings::free_key_codes;
    ASSERT_EQ(f.size(), 79u);
    EXPECT_EQ(f.front(), 1);
    EXPECT_EQ(f[7], 10);
    EXPECT_EQ(f[38], 108);
    EXPECT_EQ(f.back(), 175);
    EXPECT_EQ(key_bindings::highest_named_code, 189);
    int named = 0;
    // The table has no stored length; a row with an empty name ends it.
    for (const vk_name_row* r = vk_name_table; r->name[0]; ++r) ++named;
    EXPECT_EQ(named, 110);
}

// The flags add up: 1 for Shift, 2 for Alt, 4 for Ctrl, 8 for a first press and 16 for a release.
// Ctrl+Alt+1 therefore gives 2 + 4 + 8 = 14, and an auto-repeat without modifiers gives 0, being
// neither a first press nor a release.
TEST(key_translation, codes_characters_and_flags)
{
    // The last rows show the fallback to the scan code. Scan 2 takes entry 2 of the free list,
    // code 3. Scan 86 lies 7 past the end of the 79 entries, so it counts on above the highest
    // named code: 190 + 7 = 197. With Ctrl a letter becomes its control code, as 's' (115) - 96 =
    // 19.
    struct {
        const char* what;
        key_message m;
        int code, ch, flags;
    } cases[] = {
        {"left", msg(1, 0x25, 0), 37, 28, 8},
        {"shift left", msg(1, 0x25, 0, 75, shift), 37, 28, 9},
        {"up, right, down", msg(1, 0x26, 0), 38, 30, 8},
        {"right", msg(1, 0x27, 0), 39, 29, 8},
        {"down released", msg(0, 0x28, 0), 40, 31, 16},
        {"auto-repeat", msg(1, 0x25, 0, 75, 0, 1), 37, 28, 0},
        {"return", msg(1, 0x0D, 13), 13, 13, 8},
        {"escape", msg(1, 0x1B, 27), 27, 27, 8},
        {"backspace", msg(1, 0x08, 8), 8, 8, 8},
        {"space", msg(1, 0x20, ' ', 57, 0, 0, ' '), 32, 32, 8},
        {"a typed", msg(1, 'A', 'a', 30, 0, 0, 'a'), 65, 'a', 8},
        {"shift a", msg(1, 'A', 'a', 30, shift, 0, 'A'), 65, 'A', 9},
        {"ctrl s", msg(1, 'S', 's', 31, ctrl), 83, 19, 12},
        {"ctrl alt 1", msg(1, '1', '1', 2, ctrl | alt), 49, 0, 14},
        {"shift 1 without text", msg(1, '1', '1', 2, shift), 49, '!', 9},
        {"layout z on another key", msg(1, 0, 'z', 21), 90, 'z', 8},
        {"the key that types a dot", msg(1, 0, '.', 52, 0, 0, '.'), 185, '.', 8},
        {"equals", msg(1, 0xBB, '=', 13), 176, '=', 8},
        {"numpad 5", msg(1, 101, 0, 76), 101, '5', 8},
        {"numpad decimal", msg(1, 110, 0, 83), 110, '.', 8},
        {"F1", msg(1, 112, 0, 59), 112, 0, 8},
        {"nothing recognisable, scan 86", msg(1, 0, 0, 86), 197, 0, 8},
        {"unknown character, scan 40", msg(1, 0, 0xE4, 40, 0, 0, 0xE4), 137, 0xE4, 8},
        {"scan inside the free list", msg(1, 0, 0, 2), 3, 0, 8},
    };
    for (auto& c : cases) {
        key_event e = key_translate(c.m);
        EXPECT_EQ(e.ignore, 0) << c.what;
        EXPECT_EQ(e.code, c.code) << c.what;
        EXPECT_EQ(e.ch, c.ch) << c.what;
        EXPECT_EQ(e.flags, c.flags) << c.what;
    }
    // A code without a table row is named by its number, which parse_key can read back.
    EXPECT_EQ(key_bindings::key_name(197), "KEY197");
    // Shift, Ctrl, Alt and the lock keys give no event of their own; modifiers count only through
    // the mods of another key's message.
    for (int vk : {16, 17, 18, 20, 144, 145}) EXPECT_EQ(key_translate(msg(1, vk, 0, 42, shift)).ignore, 1) << vk;
}

// With the platform's text events on, a press tells all it typed: one that
// typed nothing (an input method took it, or its text comes on its own) is
// marked so, whatever character its key would type; a press that typed,
// a control code and the program's own keys are not.
TEST(key_translation, a_press_that_typed_nothing_is_marked_so)
{
    // Takes the message by value and returns the changed copy, so a row differs from a plain msg()
    // only in text_told.
    const auto told = [](key_message m) {
        m.text_told = 1;
        return m;
    };
    // The first and last rows send the same message apart from text_told. Only the first gets the
    // mark, so a missing text means something only when the platform says it reports text with the
    // press.
    struct {
        const char* what;
        key_message m;
        int ch, flags;
    } cases[] = {
        {"a, its text on its own", told(msg(1, 'A', 'a', 30)), 'a', 8 | key_flag_types_nothing},
        {"shift 1, its text on its own", told(msg(1, '1', '1', 2, shift)), '!', 9 | key_flag_types_nothing},
        {"a typed", told(msg(1, 'A', 'a', 30, 0, 0, 'a')), 'a', 8},
        {"ctrl v", told(msg(1, 'V', 'v', 47, ctrl)), 22, 12},
        {"return", told(msg(1, 0x0D, 13)), 13, 8},
        {"numpad 5", told(msg(1, 101, 0, 76)), '5', 8},
        {"a released", told(msg(0, 'A', 'a', 30)), 'a', 16},
        {"a, text not told", msg(1, 'A', 'a', 30), 'a', 8},
    };
    for (auto& c : cases) {
        const key_event e = key_translate(c.m);
        EXPECT_EQ(e.ch, c.ch) << c.what;
        EXPECT_EQ(e.flags, c.flags) << c.what;
    }
}

// Zero stands for no key, so "<NONE>", an empty text and an unknown name all parse alike. Table
// names match in any case, but the numbered form needs capital KEY followed by digits alone:
// "key197" and "KEY1x" both give 0.
TEST(key_names, parse_and_print)
{
    struct {
        const char* text;
        int code;
    } keys_[] = {{"space", 32},    {"SPACE", 32},  {"Space", 32},     {"KEY197", 197}, {"KEY", 0},
                 {"KEY1x", 0},     {"key197", 0},  {"Numpad-Enter", 188}, {"\\", 182},  {"z", 90},
                 {"f10", 121},     {"nonsense", 0}, {"KEY1234567890", 0}, {"", 0},     {"<NONE>", 0}};
    for (auto& k : keys_) EXPECT_EQ(key_bindings::parse_key(k.text), k.code) << k.text;

    // The words are found wherever they stand, so "CTRLSHIFT" without a plus sign still gives 4 +
    // 1 = 5. Only capitals count: "shift" gives 0.
    struct {
        const char* text;
        int flags;
    } mods[] = {{"<none>", 0}, {"SHIFT", 1}, {"ALT", 2}, {"CTRL", 4}, {"SHIFT+CTRL", 5},
                {"CTRLSHIFT", 5}, {"shift", 0}, {"SHIFT+ALT+CTRL", 7}};
    for (auto& m : mods) EXPECT_EQ(key_bindings::parse_modifiers(m.text), m.flags) << m.text;

    struct {
        int code;
        const char* name;
    } names[] = {{0, "<NONE>"}, {197, "KEY197"}, {182, "\\"}, {189, "Numpad-="}, {8, "Backspace"}, {1, "KEY1"}};
    for (auto& n : names) EXPECT_EQ(key_bindings::key_name(n.code), n.name) << n.code;

    // The order of the words is fixed as Shift, Alt, Ctrl, so one set of modifiers has one
    // spelling, whatever order was read.
    struct {
        int flags;
        const char* words;
    } words[] = {{0, "<none>"}, {1, "SHIFT"}, {5, "SHIFT+CTRL"}, {6, "ALT+CTRL"}, {7, "SHIFT+ALT+CTRL"}};
    for (auto& w : words) EXPECT_EQ(key_bindings::modifier_words(w.flags), w.words) << w.flags;
}

TEST_F(keys, defaults_leave_out_commands_without_a_key_and_give_shortcut_texts)
{
    for (const key_binding& b : key_bindings::bindings) EXPECT_NE(b.code, 0);
    EXPECT_EQ(key_bindings::bindings.front().command, cmnd_scrshot);
    // A shortcut text joins the modifiers with "+", then adds "-" and the key name in lower case.
    // Flags 5 with the key "[" give "SHIFT+CTRL-[", a key without modifiers stands alone, and a
    // command without a binding gives an empty text.
    struct {
        int command;
        const char* text;
    } cases[] = {{cmnd_ungroup, "SHIFT-g"}, {cmnd_quit, ""},          {cmnd_save, "CTRL-s"},
                 {cmnd_scrshot, "SHIFT-space"}, {cmnd_esmooth_fuse, "f1"}, {cmnd_prev_error, "SHIFT+CTRL-["},
                 {cmnd_gen_zoom_in, "="}};
    for (auto& c : cases) EXPECT_EQ(key_bindings::shortcut_text(c.command), c.text) << c.command;
    // A first binding with no key gives no shortcut, even with a later one.
    key_bindings::bindings.insert(key_bindings::bindings.begin(), key_binding{0, 0, cmnd_save, 0});
    EXPECT_EQ(key_bindings::shortcut_text(cmnd_save), "");
}

// A press raises the command's count by one and its release lowers it; hold_all adds time only
// while the key is held. Three calls at 0.02 seconds make the 0.06 checked below.
TEST_F(keys, a_held_key_begins_once_holds_every_frame_and_ends_once)
{
    key_bindings::on_key_message(msg(1, 0x25, 0, 75));  // frame 1: the press
    EXPECT_EQ(count(cmnd_gen_lft), 1);
    key_bindings::hold_all();
    for (int frame = 2; frame <= 3; ++frame) {
        key_bindings::on_key_message(msg(1, 0x25, 0, 75, 0, 1));  // auto-repeat begins nothing
        EXPECT_EQ(count(cmnd_gen_lft), 1);
        key_bindings::hold_all();
    }
    EXPECT_FLOAT_EQ(command_registry::hold_time, 0.06f);  // three hold steps
    key_bindings::on_key_message(msg(0, 0x25, 0, 75));
    EXPECT_EQ(count(cmnd_gen_lft), 0);
    EXPECT_EQ(command_registry::hold_time, 0.0f);
    // The count must stay at 0 here: if it fell to -1, the next press would bring it only to 0 and
    // the command would seem not to be held.
    key_bindings::on_key_message(msg(0, 0x25, 0, 75));  // a second release ends nothing more
    EXPECT_EQ(count(cmnd_gen_lft), 0);
    float before = command_registry::hold_time;
    key_bindings::hold_all();
    EXPECT_EQ(command_registry::hold_time, before);
    // The last key code outlives the release: 0x25 is 37.
    EXPECT_EQ(key_bindings::last_code, 37);
}

TEST_F(keys, shift_left_begins_only_the_fast_move_and_its_release_ends_it)
{
    key_bindings::on_key_message(msg(1, 0x10, 0, 42, shift));
    key_bindings::on_key_message(msg(1, 0x25, 0, 75, shift));
    // Modifiers must match exactly. Otherwise the plain binding of the same key would also begin,
    // and both moves would run together.
    EXPECT_EQ(count(cmnd_gen_LFT), 1);
    EXPECT_EQ(count(cmnd_gen_lft), 0);
    EXPECT_EQ(key_bindings::last_mods, 1);
    // With Shift already up, the release of the arrow key carries no modifiers and looks like that
    // of the plain binding. The command must end by its key alone, or the fast move would stay
    // held.
    key_bindings::on_key_message(msg(0, 0x10, 0, 42, 0));  // shift up first
    key_bindings::on_key_message(msg(0, 0x25, 0, 75, 0));
    EXPECT_EQ(count(cmnd_gen_LFT), 0);
}

TEST_F(keys, closing_keys_close_the_window_and_reach_no_binding)
{
    // Return (13) and Escape (27) get bindings of their own here, so that a key passing through to
    // the bindings would show in a count.
    key_bindings::bindings.push_back(key_binding{13, 0, cmnd_gen_rgt, 0});
    key_bindings::bindings.push_back(key_binding{27, 0, cmnd_gen_up, 0});
    for (int vk : {0x0D, 0x1B}) {
        window_record.win_enum = 600;
        key_bindings::on_key_message(msg(1, vk, 0));
        EXPECT_EQ(window_record.win_enum, 0) << vk;
        EXPECT_EQ(count(cmnd_gen_rgt) + count(cmnd_gen_up), 0) << vk;
    }
    // A window that does not close on keys swallows them.
    window_record.win_enum = 999;
    key_bindings::on_key_message(msg(1, 0x0D, 0));
    EXPECT_EQ(window_record.win_enum, 999);
    // Swallowing keeps the key from the bindings only; the accept flag is set all the same, for
    // the window's own controls to use.
    EXPECT_EQ(app_flags[flag_accept], 1);
    EXPECT_EQ(count(cmnd_gen_rgt), 0);
    // In window 0 the key goes on to its binding and sets the flags.
    window_record.win_enum = 0;
    key_bindings::on_key_message(msg(1, 0x1B, 0));
    EXPECT_EQ(count(cmnd_gen_up), 1);
    EXPECT_EQ(app_flags[flag_cancel], 1);
    key_bindings::on_key_message(msg(1, 0x2E, 0));
    EXPECT_EQ(app_flags[flag_delete], 1);
}

TEST_F(keys, no_binding_fires_in_the_save_dialog)
{
    window_record.win_enum = 1000;
    key_bindings::on_key_message(msg(1, 0x25, 0, 75));
    key_bindings::on_key_message(msg(1, 'S', 's', 31, ctrl));
    EXPECT_EQ(count(cmnd_gen_lft), 0);
    EXPECT_EQ(count(cmnd_save), 0);
    // The second press, S, is the one remembered, although neither key began a command.
    EXPECT_EQ(key_bindings::last_code, 83);  // still recorded for the key window
}

// A command whose key is down when a modal screen comes takes no step
// beneath it, and goes on once the screen has gone.
TEST_F(keys, a_held_command_takes_no_step_beneath_a_modal_screen)
{
    key_bindings::on_key_message(msg(1, 0x25, 0, 75));
    key_bindings::hold_all();
    // Time is compared with this value rather than with zero, since the frame before the modal
    // screen has already added a step.
    const float held = command_registry::hold_time;
    {
        // The modal state lasts as long as this object, so the closing brace ends it and the next
        // hold_all runs without it.
        modal_screen_scope modal;
        for (int frame = 0; frame < 3; ++frame) key_bindings::hold_all();
        EXPECT_EQ(command_registry::hold_time, held);
    }
    // No new press is sent: the binding stayed held throughout, and only its steps were suspended.
    key_bindings::hold_all();
    EXPECT_GT(command_registry::hold_time, held);
}

// A key that began a held command before a modal screen came, let go
// while the screen runs, ends its command there: in the Save dialog, whose
// keys reach no binding, and in a dialog whose focused field takes the key.
// Its later frames hold nothing.
TEST_F(keys, a_release_under_a_modal_screen_ends_the_command_its_press_began)
{
    // Declared outside the loop because the registered focus keeps referring to it while messages
    // arrive.
    BTN_key_queue field;
    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused field in the Open dialog" : "Save dialog");
        window_record.win_enum = 0;
        key_bindings::on_key_message(msg(1, 0x25, 0, 75));
        ASSERT_EQ(count(cmnd_gen_lft), 1);
        {
            modal_screen_scope modal;
            window_record.win_enum = focused ? 999 : 1000;
            BTN_begin_frame();
            if (focused) BTN_register_focus(77, field, BTN_accept_navigation, 1);
            // Emptied after registering, so that the count below can come only from the release.
            field.count = 0;
            key_bindings::on_key_message(msg(0, 0x25, 0, 75));
            EXPECT_EQ(field.count, focused ? 1 : 0) << "the field still takes the release";
            EXPECT_EQ(count(cmnd_gen_lft), 0);
            // Drops the focus before the queue goes out of scope, and lets the next pass start
            // with no field focused.
            BTN_clear_focus();
        }
        // The screen gone, the key holds nothing.
        window_record.win_enum = 0;
        const float held = command_registry::hold_time;
        key_bindings::hold_all();
        EXPECT_EQ(command_registry::hold_time, held);
    }
}

// A binding given another key, or removed, while its key is down ends the
// command that key began: the old key's release no longer reaches it.
TEST_F(keys, a_binding_rebound_or_removed_while_held_ends_its_command)
{
    for (bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "rebound");
        // Each pass changes the list, so the defaults are put back before the next press.
        key_bindings::set_defaults();
        key_bindings::on_key_message(msg(1, 0x25, 0, 75));
        ASSERT_EQ(count(cmnd_gen_lft), 1);
        // Finds the plain binding of this command, the one the press began, and not another with
        // modifiers. The defaults must contain it, as the search has no other end.
        size_t i = 0;
        while (key_bindings::bindings[i].command != cmnd_gen_lft || key_bindings::bindings[i].mods != 0) ++i;
        if (removed)
            key_bindings::remove(i);
        else
            key_bindings::rebind(i, 'Q', 0);
        EXPECT_EQ(count(cmnd_gen_lft), 0);
        // The late release must find nothing to end, or the count would drop below 0.
        key_bindings::on_key_message(msg(0, 0x25, 0, 75));
        EXPECT_EQ(count(cmnd_gen_lft), 0);
    }
}

// The press stores the typed character 'A' rather than the key's own 'a', along with its code. The
// stored modifiers are Shift alone, 1, without the press bit 8 that the event's flags carry.
TEST_F(keys, release_takes_the_character_of_its_press)
{
    key_bindings::on_key_message(msg(1, 'A', 'a', 30, shift, 0, 'A'));
    EXPECT_EQ(key_down_memory.ch, 'A');
    EXPECT_EQ(key_down_memory.code, 65);
    EXPECT_EQ(key_down_memory.mods, 1);
}

TEST_F(keys, file_written_at_exit_reads_back_the_same_bindings)
{
    key_bindings::read_write(0);  // no file: the defaults
    std::vector<key_binding> defaults = key_bindings::bindings;
    {
        // The file reaches the disk, and then so does its folder.
        disk_call_record record;
        // The save runs inside the lifetime of the record, which must exist first to see the disk
        // calls.
        key_bindings::read_write(1);
        EXPECT_EQ(record.save_problem(dir.path() + key_file_path), "") << record.text();
    }
    std::string text = dir.read(key_file_path);
    const std::string header = "I\r\n1005 version\r\n";
    EXPECT_EQ(text.compare(0, header.size(), header), 0) << text.substr(0, 30);
    // The line breaks at both ends of the search text make it match a whole line: key, modifiers,
    // command path. Key names keep the table's capitals here, unlike in shortcut texts.
    EXPECT_NE(text.find("\r\nS CTRL fbk/operation/save\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nSpace SHIFT sim/operation/screenshot\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nBackspace <none> fbk/panel/delete\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n] SHIFT+CTRL fbk/panel/next_error\r\n"), std::string::npos);
    // Emptied first, so that the comparison below cannot pass on the old list.
    key_bindings::bindings.clear();
    key_bindings::read_write(0);
    ASSERT_EQ(key_bindings::bindings.size(), defaults.size());
    for (size_t i = 0; i < defaults.size(); ++i) {
        EXPECT_EQ(key_bindings::bindings[i].code, defaults[i].code) << i;
        EXPECT_EQ(key_bindings::bindings[i].mods, defaults[i].mods) << i;
        EXPECT_EQ(key_bindings::bindings[i].command, defaults[i].command) << i;
    }
}

TEST_F(keys, file_replaces_the_defaults_line_by_line)
{
    // The lines end in LF, CRLF, a lone CR and, for the last one, nothing, and each form must be
    // read. The comment, the blank line, the "none" command and the unknown command give no
    // binding. An unknown key with a known command is kept with code 0, so eight lines yield four
    // bindings.
    dir.write(key_file_path,
              "I\n1005 version\n"
              "space <none> fbk/operation/draw_wireframe_toggle\r\n"
              "# a comment line\n"
              "\n"
              "A SHIFT sim/none/none\n"
              "Q CTRL fbk/no/such/command\n"
              "Nonsense <none> fbk/operation/undo\n"
              "  F2   SHIFT+CTRL   fbk/operation/redo   trailing words\r"
              "KEY200 ALT fbk/general/up");
    key_bindings::read_write(0);
    struct {
        int code, mods, command;
    } expected[] = {{32, 0, cmnd_draw_wire}, {0, 0, cmnd_undo}, {113, 5, cmnd_redo}, {200, 2, cmnd_gen_up}};
    ASSERT_EQ(key_bindings::bindings.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(key_bindings::bindings[i].code, expected[i].code) << i;
        EXPECT_EQ(key_bindings::bindings[i].mods, expected[i].mods) << i;
        EXPECT_EQ(key_bindings::bindings[i].command, expected[i].command) << i;
    }
    // The unknown key is written back as "<NONE>".
    key_bindings::read_write(1);
    EXPECT_NE(dir.read(key_file_path).find("\r\n<NONE> <none> fbk/operation/undo\r\n"), std::string::npos);
}

TEST_F(keys, files_of_another_version_or_damaged_leave_the_defaults)
{
    size_t defaults = key_bindings::bindings.size();
    // Only the last text has the right header, and it counts even without a final line break. An
    // entirely empty file has no header and so brings back the defaults instead of an empty list.
    const char* files[] = {"I\n1004 version\nZ <none> fbk/operation/redo\n", "", "garbage\x01\x02",
                           "I\n1005 version"};
    for (const char* f : files) {
        dir.write(key_file_path, f);
        // With the list emptied, a full count afterwards proves that reading restored the defaults
        // and did not merely leave the old list alone.
        key_bindings::bindings.clear();
        key_bindings::read_write(0);
        if (std::string(f) == "I\n1005 version")
            EXPECT_EQ(key_bindings::bindings.size(), 0u);  // a valid empty file binds nothing
        else
            EXPECT_EQ(key_bindings::bindings.size(), defaults) << f;
    }
}
