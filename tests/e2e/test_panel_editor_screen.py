"""The panel editor screen on the test display.  The stand-in program
panel_editor_probe opens a fixture aircraft in the 2-D panel editor (window
602) with the program's default screen settings.  The screenshot is kept
in tests/screenshots/panel_editor_602.png for a person to look at.  Then
"gen_needle.png" of the catalogue's "Generic" tab is dragged onto the
canvas twice, Z takes the second one back, and the tool bar's save button
writes the aircraft: its PANEL_2D section holds one instrument named
"gen_needle.png", centred where the first drag ended.  Before that, the
pointer over the left column's splitter bar shows the program's own
resize-cursor sprite (panel_editor_splitter_cursor.png)."""
import os
import shutil
import subprocess
import sys
import time

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "panel_editor_probe")
KEPT_SHOTS = os.path.join(BUILD_DIR, "tests", "screenshots")
FIXTURE = "Aircraft/Fixture/fixture.acf"

# Window pixels (y from the top) in the 1024 x 768 window with the default
# settings: the catalogue's "Generic" tab, the row of "gen_needle.png" in
# that tab (the fifth), the tool bar's save button, and the canvas's top
# left corner (below the 18-point menu bar and the 32-point top bar, right
# of the left column and its splitter).
GENERIC_TAB = (140, 63)
NEEDLE_ROW = (55, 82 + 18 * 4)
SAVE_BUTTON = (332, 34)
CANVAS_LEFT, CANVAS_TOP = 262, 50
# A point on the left column's splitter bar, just left of the canvas; the
# 30 x 30 cursor sprite is centred 2 to the right of and 4 below it.
SPLITTER_POINT = (CANVAS_LEFT - 4, 400)
# Panel y 0 lies this far below the canvas top: the default background,
# Panel_General.png, is 1024 high and panel y counts from 256 above its bottom.
PANEL_HEIGHT = 768


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


# When the button last went up.  A hand pauses between a click and the
# next gesture; on a machine whose frames come quickly, a press within the
# program's double-click time (half a second) of the last release would be
# the second click of a double click instead.
_last_release = [0.0]


def press(p, wid):
    while time.monotonic() - _last_release[0] < 0.6:
        e2e.wait_frame(p)
    xdotool("mousedown", "--window", wid, 1)
    e2e.wait_frame(p)


def release(p, wid):
    xdotool("mouseup", "--window", wid, 1)
    _last_release[0] = time.monotonic()
    e2e.wait_frame(p)


def click(p, wid, x, y):
    xdotool("mousemove", "--window", wid, x, y)
    e2e.wait_frame(p)
    press(p, wid)
    release(p, wid)


def drag(p, wid, start, end):
    """Presses at start, moves in steps (each seen by a frame) and releases
    at end."""
    xdotool("mousemove", "--window", wid, *start)
    e2e.wait_frame(p)
    press(p, wid)
    for k in range(1, 5):
        x = start[0] + (end[0] - start[0]) * k // 4
        y = start[1] + (end[1] - start[1]) * k // 4
        xdotool("mousemove", "--window", wid, x, y)
        e2e.wait_frame(p)
    e2e.wait_frame(p)
    release(p, wid)


def needles(data):
    """(x, y) of every instrument named gen_needle.png in PANEL_2D."""
    lines = [l.strip() for l in data.replace(b"\r\n", b"\n").split(b"\n")]
    begin = lines.index(b"PANEL_2D_BEGIN")
    end = lines.index(b"PANEL_2D_END", begin)
    out = []
    for i in range(begin, end):
        if lines[i] == b"gen_needle gen_needle.png":
            pos = next(l for l in lines[i + 1:end] if l.startswith(b"POS "))
            out.append(tuple(float(v) for v in pos.split()[1:3]))
    return out


def test_screen_drag_from_the_catalogue_undo_and_save():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root, exe=root.install(PROBE))
        e2e.wait_window(p, 602)
        e2e.wait_frame(p)
        shot = os.path.join(root.tmp, "panel.png")
        e2e.screenshot(wid, shot)
        os.makedirs(KEPT_SHOTS, exist_ok=True)
        shutil.copy(shot, os.path.join(KEPT_SHOTS, "panel_editor_602.png"))

        # The splitter's cursor sprite (a dark double arrow over the bar,
        # which itself looks the same with the pointer on it): the picture
        # around the pointer changes.
        xdotool("mousemove", "--window", wid, *SPLITTER_POINT)
        e2e.wait_frame(p)
        e2e.wait_frame(p)
        before = e2e.image_pixels(shot)
        after = root.keep_screenshot(wid, "panel_editor_splitter_cursor.png")
        px, py = SPLITTER_POINT
        changed = sum(1 for y in range(py - 8, py + 17) for x in range(px - 12, px + 15)
                      if e2e.pixel_from_top(before, x, y) != e2e.pixel_from_top(after, x, y))
        assert changed > 60, "pixels of the cursor sprite: %d" % changed

        click(p, wid, *GENERIC_TAB)
        # A first click selects the catalogue row; drags start from a
        # selected row.
        click(p, wid, *NEEDLE_ROW)
        first, second = (420, 300), (600, 450)
        drag(p, wid, NEEDLE_ROW, first)
        drag(p, wid, NEEDLE_ROW, second)
        xdotool("key", "--window", wid, "z")
        e2e.wait_frame(p)
        click(p, wid, *SAVE_BUTTON)

        def saved():
            try:
                return needles(root.read(FIXTURE))
            except (OSError, ValueError, StopIteration):
                return None
        found = e2e.wait_until("the panel saved with the dropped needle", lambda: saved() or None)
        assert len(found) == 1, found
        x, y = found[0]
        # The drop point in panel pixels (y up from the panel's bottom),
        # give or take the half-pixel alignment.
        want_x = first[0] - CANVAS_LEFT
        want_y = (CANVAS_TOP + PANEL_HEIGHT) - first[1]
        assert abs(x - want_x) <= 1 and abs(y - want_y) <= 1, (found, want_x, want_y)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_screen_drag_from_the_catalogue_undo_and_save])
