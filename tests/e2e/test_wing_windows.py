"""The Wings, Misc Wings and Engine Pylons windows on the test display, with
an aircraft whose first wing has three elements, a second wing, a first misc
wing and two engines with a pylon.  The controls are read from the control
trace; screenshots of Wings tabs "Wing 1" and "Wing Flex", Misc Wings and
Engine Pylons are kept in tests/screenshots/ for a person to look at.  The
preview of the Wings window takes the pose the view keys change: holding
the key that turns the aircraft ("A") over the window changes its pixels
(wings_preview_before_turn.png, wings_preview_after_turn.png)."""
import os
import re
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PLANE = "Aircraft/Wing Test/Wing Test.acf"

# Menu titles in the order of the bar; items 12 points apart from 26 down,
# 2 points a separator.
TITLES = ["File", "Standard", "Expert", "Panel", "View", "Special", "About"]
WINGS_ITEM_Y = 26 + 12 * 4 + 2           # after Viewpoint .. Systems and a separator
MISC_WINGS_ITEM_Y = WINGS_ITEM_Y + 12
PYLONS_ITEM_Y = WINGS_ITEM_Y + 24


xdotool = e2e.xdotool


rgb = e2e.pixel_from_top


title_centres = e2e.title_centres


drag_pick = e2e.drag_pick


trace_rows = e2e.trace_rows


answer_alert = e2e.answer_alert


def set_value(text, key, value):
    """The aircraft text with the line of key holding value."""
    text, n = re.subn(rb"\r\nP " + re.escape(key) + rb" [^\r\n]*", b"\r\nP " + key + b" " + value, text)
    assert n == 1, key
    return text


def write_test_aircraft(root):
    """A new aircraft saved by the program, given wings 1 and 2, misc wing 1,
    two engines and pylon 1a."""
    text = e2e.new_aircraft_text(root)
    wings = b""
    for part, semilen, els in ((9, b"12.0", b"3"), (11, b"6.0", b"2"), (20, b"4.0", b"2"), (40, b"2.0", b"1")):
        wings += (b"P _wing/%d/_semilen_SEG %s\r\nP _wing/%d/_Croot 5.0\r\nP _wing/%d/_Ctip 3.0\r\n"
                  b"P _wing/%d/_els %s\r\n" % (part, semilen, part, part, part, els))
    text, n = re.subn(rb"\r\nP _wing/count 56\r\n", b"\r\nP _wing/count 56\r\n" + wings, text)
    assert n == 1, "no wing count line"
    text, n = re.subn(rb"\r\nP _part/count 95\r\n", b"\r\nP _part/count 95\r\nP _part/40/_part_specs_eq 1\r\n", text)
    assert n == 1, "no part count line"
    text = set_value(text, b"acf/_num_engn", b"2")
    os.makedirs(root.file(os.path.dirname(PLANE)), exist_ok=True)
    with open(root.file(PLANE), "wb") as f:
        f.write(text)


def click_tab(p, wid, label, index, client_top):
    tabs = [t for t in trace_rows(p, "tab") if t[2] == label]
    assert tabs, label
    x, y = tabs[0][0], tabs[0][1]
    xdotool("mousemove", "--window", str(wid), str(int(x + 20)), str(int(client_top - y)))
    e2e.wait_frame(p)
    xdotool("click", "--window", str(wid), "1")
    e2e.wait_until("tab " + label, lambda: e2e.trace_lines(p)[0].endswith("tab %d" % index))
    e2e.wait_frame(p)


def open_window(p, wid, titles, item_y, window):
    if e2e.trace_window(p) != 0:
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
    drag_pick(p, wid, (titles["Standard"], 9), (titles["Standard"], item_y))
    e2e.wait_window(p, window)
    e2e.wait_frame(p)


# The Wings window's preview on the screen: canvas x 600 to 1010 and y 10
# to 480, the 1020 x 760 content centred on the 1024 x 768 client (2, 4).
PREVIEW_X = (602 + 2, 1012 - 2)
PREVIEW_Y_FROM_TOP = (768 - 4 - 480 + 2, 768 - 4 - 10 - 2)


def preview_difference(a, b):
    """How many pixels of the preview are the aircraft's in one screenshot
    and the background's in the other (its shading may vary from frame to
    frame as the controls move; its outline only with the pose)."""
    points = [(x, y) for y in range(PREVIEW_Y_FROM_TOP[0], PREVIEW_Y_FROM_TOP[1], 2)
              for x in range(PREVIEW_X[0], PREVIEW_X[1], 2)]
    counts = {}
    for x, y in points:
        counts[rgb(a, x, y)] = counts.get(rgb(a, x, y), 0) + 1
    ground = max(counts, key=counts.get)

    def aircraft(img, x, y):
        return sum(abs(c - g) for c, g in zip(rgb(img, x, y), ground)) > 60
    return sum(1 for x, y in points if aircraft(a, x, y) != aircraft(b, x, y))


def hold_key(p, wid, key):
    """Holds a key down over eight whole frames, then lets it go: the view
    turns 45 degrees a second of frame time, so a turn of some degrees even
    when the frames come fast, far from half a turn."""
    xdotool("keydown", "--window", str(wid), key)
    for _ in range(8):
        e2e.wait_frame(p)
    xdotool("keyup", "--window", str(wid), key)
    e2e.wait_frame(p)


def test_wing_windows():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        write_test_aircraft(root)
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE])
        answer_alert(p, wid, e2e.trace_window(p))
        titles = title_centres(root.keep_screenshot(wid, "wing_windows_bar.png"))

        # Wings, "Wing 1": three element columns, "snap to" offering wing 2
        # and misc wing 1.
        open_window(p, wid, titles, WINGS_ITEM_Y, 608)
        e2e.wait_until("the element table", lambda: len(trace_rows(p, "check")) == 2 + 3 * 23)
        incidence = [(x, y) for x, y, c in trace_rows(p, "float") if y == 428]
        assert incidence == [(136, 428), (182, 428), (228, 428)], incidence
        pops = trace_rows(p, "popup")
        assert [(x, y) for x, y, _ in pops] == [(872, 724)], pops
        items = pops[0][2][len("snap to "):].split("-")
        assert pops[0][2].startswith("snap to ") and "RIGT WING 2" in items and "MISC WING 1" in items, pops
        assert "RIGT WING 1" not in items and "LEFT WING 1" not in items, pops
        assert not trace_rows(p, "radio")
        root.keep_screenshot(wid, "wings_wing_1.png")

        # The view key turns the preview: the pixels change, while two
        # frames without a key show the same picture.
        xdotool("mousemove", "--window", str(wid), "800", "500")
        e2e.wait_frame(p)
        before = root.keep_screenshot(wid, "wings_preview_before_turn.png")
        e2e.wait_frame(p)
        still = preview_difference(before, root.keep_screenshot(wid, "wings_preview_still.png"))
        # A short hold on a quiet machine may turn the view by less than a
        # sample step; the key is held again (the turns add up) a few times.
        for _ in range(5):
            hold_key(p, wid, "a")
            turned = preview_difference(before, root.keep_screenshot(wid, "wings_preview_after_turn.png"))
            if turned > 30:
                break
        assert turned > 30 and turned > 10 * still, "preview pixels changed: %d turned, %d still" % (turned, still)

        # "Wing Flex": the three fields only.
        click_tab(p, wid, "Wing Flex", 7, 768 - (768 - 760) // 2)
        floats = trace_rows(p, "float")
        assert sorted((x, y) for x, y, _ in floats) == [(450, 465), (450, 515), (450, 565)], floats
        assert not trace_rows(p, "arm")
        root.keep_screenshot(wid, "wings_wing_flex.png")

        # Misc Wings: two rows of tabs, the side radios, misc wing 1's table.
        open_window(p, wid, titles, MISC_WINGS_ITEM_Y, 609)
        e2e.wait_until("the misc wing's table", lambda: len(trace_rows(p, "check")) == 2 + 2 * 23)
        assert len(trace_rows(p, "tab")) == 20
        assert [(x, y) for x, y, _ in trace_rows(p, "radio")] == [(325, 525), (325, 505)]
        # "snap to" under the two tab rows, moved left so that its bar stays
        # inside the window.
        snap = [(x, y) for x, y, _ in trace_rows(p, "popup")]
        assert len(snap) == 1 and snap[0][1] == 756 - 114 and snap[0][0] <= 965, snap
        root.keep_screenshot(wid, "misc_wings.png")

        # Engine Pylons with two engines: a pylon box per engine.
        open_window(p, wid, titles, PYLONS_ITEM_Y, 610)
        e2e.wait_until("the pylon boxes", lambda: len([1 for x, y, _ in trace_rows(p, "check") if y == 687]) == 2)
        boxes = [(x, y, c) for x, y, c in trace_rows(p, "check") if y == 687]
        assert [(x, y) for x, y, _ in boxes] == [(300, 687), (320, 687)], boxes
        assert boxes[0][2].startswith("-Engine Has Pylon")
        assert [(x, y) for x, y, _ in trace_rows(p, "popup")] == [(872, 688)]
        root.keep_screenshot(wid, "engine_pylons.png")
        p.terminate()
        assert e2e.wait_exit(p) == 0
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_wing_windows])
