"""A double click is two presses the hand made within the double-click time
(half a second), told by the X server's time of each press, however long
the program takes to take them: on the real window, presses made through
the server's test extension (which stamps them as it stamps a real
mouse's) on the panel editor's hierarchy name cell, the server's clock
read around them; the name typed after them, and the aircraft saved and
read back as bytes:
- the program stands stopped (SIGSTOP) while the cell is clicked, and
  clicked again 0.6 s later by the server's clock: both presses reach it in
  one frame, and no edit opens (the letters typed after go nowhere, the
  name stays);
- the program takes a press, then stands stopped for a second, and the
  cell is clicked again within 0.45 s of the first press: the presses reach
  it a second apart, and the edit opens (the letters typed rename the
  knob);
- the program running, two clicks made quickly: the edit opens.
The same in the catalogue of instruments, whose folder a double click
opens: stopped, two clicks 0.6 s apart leave it closed; stalled between
two quick clicks, it opens."""
import os
import sys
import time

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
REL = "Aircraft/Clicks/Clicks.acf"
TYPED = "Jq"  # letters no key binding takes
TYPED_QUICKLY = "Vk"
# Window pixels (y from the top, default screen settings, 1024 x 768): the
# catalogue's first folder, "annunciators", and its disclosure triangle.
FIRST_FOLDER = (50, 82)
FIRST_FOLDER_TRIANGLE = (8, 82)

xdotool = e2e.xdotool


def wait_server(hand, since, ms):
    """Waits until the X server's clock stands ms past since (the hand's
    pause, on the clock the presses are stamped by)."""
    while e2e.ms_apart(since, hand.server_ms()) < ms:
        time.sleep(0.02)


def select_the_row(p, wid):
    """A click on the name cell selects the knob's row; a hand's pause."""
    xdotool("mousemove", "--window", str(wid), *map(str, e2e.HIERARCHY_NAME_CELL))
    e2e.wait_frame(p)
    xdotool("click", "--window", str(wid), "1")
    e2e.wait_frame(p)
    e2e.hand_pause(p)


def escape(p, wid):
    """Escape ends an edit a slower pair of clicks opened."""
    xdotool("key", "--window", str(wid), "Escape")
    e2e.wait_frame(p)


def typed_after(p, wid, typed=TYPED):
    """The letters typed once the program has taken the clicks; whether the
    cell shows them (an edit is open)."""
    e2e.wait_frame(p)
    e2e.wait_frame(p)
    xdotool("key", "--window", str(wid), *typed)
    e2e.wait_frame(p)
    e2e.wait_frame(p)
    return typed in e2e.drawn_texts(p)


def stalled_clicks(p, hand):
    """The program takes a press, then stands stopped for a second while the
    second is made; the server's clock before and after the two presses."""
    before = hand.server_ms()
    hand.click()
    e2e.wait_frame(p)  # the program has taken the first press
    with e2e.stopped(p):
        hand.click()
        after = hand.server_ms()
        wait_server(hand, before, 1000)
    return before, after


def quick_clicks(hand):
    """Two clicks as a hand makes them; the server's clock around them."""
    before = hand.server_ms()
    hand.click()
    hand.click()
    return before, hand.server_ms()


def made_within_the_time(p, clicks, took, undo):
    """Makes two clicks (clicks() returns the server's clock before and after
    them) until they were made within 0.45 s, undoing what a slower pair
    opened: a machine too busy to make them in time tries again.  What
    took() says once the program has taken the pair."""
    for attempt in range(5):
        before, after = clicks()
        result = took()
        if e2e.ms_apart(before, after) < 450:
            return result
        print("attempt %d: the clicks were made up to %d ms apart; again"
              % (attempt, e2e.ms_apart(before, after)))
        if result:
            undo()
        e2e.hand_pause(p)
    raise AssertionError("no two clicks within 0.45 s in 5 attempts")


def test_presses_made_apart_are_no_double_click_however_they_are_taken():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    hand = e2e.XHand()
    try:
        root.write(REL, e2e.with_rotary_knob(e2e.made_new_aircraft_text(BUILT_ROOT)))
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + REL], extra_env={"FRAMBECK_CONTROL_TRACE_TEXTS": "1"})
        e2e.settle(p, wid)
        e2e.open_panel_2d_editor(p, wid, root, "double_click_times_bar.png")

        # Stopped: two clicks 0.6 s apart come in one frame.
        select_the_row(p, wid)
        hand.move(wid, e2e.HIERARCHY_NAME_CELL)
        e2e.wait_frame(p)
        with e2e.stopped(p):
            hand.click()
            wait_server(hand, hand.server_ms(), 600)
            hand.click()
        assert not typed_after(p, wid), "two clicks 0.6 s apart, taken in one frame, opened the name's edit"
        data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
        assert e2e.rotary_knob_name(data) == b"knob", e2e.rotary_knob_name(data)

        # Stalled between two quick clicks: the program takes the first, then
        # stands still for a second while the second is made.  A machine too
        # busy to send the second within 0.45 s of the first tries again.
        select_the_row(p, wid)
        hand.move(wid, e2e.HIERARCHY_NAME_CELL)
        e2e.wait_frame(p)
        opened = made_within_the_time(p, lambda: stalled_clicks(p, hand), lambda: typed_after(p, wid),
                                      lambda: escape(p, wid))
        assert opened, "two clicks 0.45 s apart, the program stalled between them, opened no edit"
        xdotool("key", "--window", str(wid), "Return")
        e2e.wait_frame(p)
        data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
        assert e2e.rotary_knob_name(data) == TYPED.encode(), e2e.rotary_knob_name(data)

        # Running, a quick double click as a hand makes it.
        select_the_row(p, wid)
        hand.move(wid, e2e.HIERARCHY_NAME_CELL)
        e2e.wait_frame(p)
        opened = made_within_the_time(p, lambda: quick_clicks(hand), lambda: typed_after(p, wid, TYPED_QUICKLY),
                                      lambda: escape(p, wid))
        assert opened, "a quick double click opened no edit"
        xdotool("key", "--window", str(wid), "Return")
        e2e.wait_frame(p)
        data = e2e.ctrl_s_saved(p, wid, root, REL, e2e.PANEL_2D_EDITOR)
        assert e2e.rotary_knob_name(data) == TYPED_QUICKLY.encode(), e2e.rotary_knob_name(data)
    finally:
        hand.close()
        root.cleanup()


def test_a_catalogue_folder_opens_on_a_double_click_made_within_the_time():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    hand = e2e.XHand()
    try:
        root.write(REL, e2e.with_rotary_knob(e2e.made_new_aircraft_text(BUILT_ROOT)))
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + REL], extra_env={"FRAMBECK_CONTROL_TRACE_TEXTS": "1"})
        e2e.settle(p, wid)
        e2e.open_panel_2d_editor(p, wid, root, "double_click_times_catalogue.png")
        closed = set(e2e.drawn_texts(p))
        assert "annunciators" in closed, closed

        def opened():
            e2e.wait_frame(p)
            e2e.wait_frame(p)
            return set(e2e.drawn_texts(p)) - closed

        # Stopped: two clicks 0.6 s apart come in one frame.
        hand.move(wid, FIRST_FOLDER)
        e2e.hand_pause(p)
        with e2e.stopped(p):
            hand.click()
            wait_server(hand, hand.server_ms(), 600)
            hand.click()
        assert not opened(), "two clicks 0.6 s apart, taken in one frame, opened the folder"

        # Stalled between two quick clicks.
        def close_folder():
            e2e.hand_click(p, wid, *FIRST_FOLDER_TRIANGLE)
            hand.move(wid, FIRST_FOLDER)

        e2e.hand_pause(p)
        shown = made_within_the_time(p, lambda: stalled_clicks(p, hand), opened, close_folder)
        assert shown, "two clicks 0.45 s apart, the program stalled between them, left the folder closed"
    finally:
        hand.close()
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_presses_made_apart_are_no_double_click_however_they_are_taken,
                   test_a_catalogue_folder_opens_on_a_double_click_made_within_the_time])

