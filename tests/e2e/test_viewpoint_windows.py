"""The Viewpoint window (600) and the Instrument Limits window (601) on the
test display.  A stand-in program (viewpoint_probe) starts like the program
and gives the new aircraft two engines, retractable gear, three exterior
lights and a few instrument overrides.  Standard > Viewpoint is opened from
the menu bar and each of its four tabs chosen; Standard > Instrument Limits
is shown on its tabs 0 and 2.  Every page is kept beside the build in
tests/screenshots/viewpoint_*.png and instrument_limits_*.png for a person
to look at."""
import os
import shutil
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "viewpoint_probe")
KEPT = os.path.join(BUILD_DIR, "tests", "screenshots")

# Standard is the second title of the bar; its items from y 26 down, 12 apart.
STANDARD_X = 75
VIEWPOINT_ITEM_Y = 26
INSTRUMENT_LIMITS_ITEM_Y = 38


xdotool = e2e.xdotool


def rows(p, kind):
    """The trace lines of one control kind, split into fields."""
    out = []
    for line in e2e.trace_lines(p)[1:]:
        f = line.split(" ", 10)
        if f[0] == kind:
            out.append(f)
    return out


def has(p, kind, x, y):
    return any(float(f[1]) == x and float(f[2]) == y for f in rows(p, kind))


def click(p, wid, x, y):
    """A click at window point (x, y from the top), seen by a frame."""
    xdotool("mousemove", "--window", str(wid), str(int(x)), str(int(y)))
    e2e.wait_frame(p)
    xdotool("click", "1")
    e2e.wait_frame(p)


def open_from_standard(p, wid, item_y, window_id):
    click(p, wid, STANDARD_X, 9)
    click(p, wid, STANDARD_X, item_y)
    e2e.wait_window(p, window_id)


def choose_tab(p, wid, h, k):
    """Tab k of the first row stands at x 53 + 88k, 38 points below the top."""
    click(p, wid, 53 + 88 * k, 38)


def keep(root, wid, name):
    shot = os.path.join(root.tmp, name)
    e2e.screenshot(wid, shot)
    os.makedirs(KEPT, exist_ok=True)
    shutil.copy(shot, os.path.join(KEPT, name))
    return e2e.image_pixels(shot)


def ink(img, x0, x1, y0, y1):
    """Pixels in a box (y from the bottom) that differ from the box's first one."""
    w, h, raw = img
    first = None
    n = 0
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            i = ((h - 1 - y) * w + x) * 3
            px = raw[i:i + 3]
            if first is None:
                first = px
            elif px != first:
                n += 1
    return n


def test_viewpoint_tabs_and_instrument_limits():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root, exe=root.install(PROBE))
        w, h = e2e.window_size(wid)

        open_from_standard(p, wid, VIEWPOINT_ITEM_Y, 600)
        # Two engines and retractable gear: twelve rows from 580 down to 30.
        e2e.wait_until("the airspeed column", lambda: has(p, "float", 75, 580))
        column = sorted((float(f[2]) for f in rows(p, "float") if float(f[1]) in (65.0, 75.0)), reverse=True)
        assert column == [580.0 - 50 * i for i in range(12)], column
        img = keep(root, wid, "viewpoint_default.png")
        assert ink(img, 10, 1010, 640, 700) > 500, "the identity strip is drawn"

        choose_tab(p, wid, h, 1)
        e2e.wait_until("the View tab", lambda: has(p, "float", 255, 245))
        keep(root, wid, "viewpoint_view.png")

        choose_tab(p, wid, h, 2)
        e2e.wait_until("the light list", lambda: has(p, "popup", 540, 463))
        assert has(p, "popup", 540, 643) and has(p, "popup", 540, 553)
        assert has(p, "int", 720, 643), "the landing light's index"
        assert not has(p, "int", 720, 553), "a nav light has no index"
        assert has(p, "int", 720, 463), "the beacon's index"
        assert rows(p, "scroll_v"), "the list's scroll bar"
        img = keep(root, wid, "viewpoint_ext_lights.png")
        assert ink(img, 35, 600, 680, 700) > 100, "the column headings"

        choose_tab(p, wid, h, 3)
        e2e.wait_until("the Int Lights tab", lambda: has(p, "float", 110, 650))
        assert has(p, "popup", 530, 300) and has(p, "text", 633, 240)
        keep(root, wid, "viewpoint_int_lights.png")

        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        open_from_standard(p, wid, INSTRUMENT_LIMITS_ITEM_Y, 601)
        e2e.wait_until("the round rows of MACH", lambda: has(p, "float", 104, 625))
        assert has(p, "float", 626, 625), "HYD Q's low value"
        assert not has(p, "check", 881, 55), "RADALT has no mirror box"
        keep(root, wid, "instrument_limits_round.png")

        choose_tab(p, wid, h, 2)
        e2e.wait_until("the digital rows of ASI", lambda: has(p, "float", 124, 670))
        assert not has(p, "float", 104, 625), "no round rows on the digital tab"
        keep(root, wid, "instrument_limits_digital.png")
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_viewpoint_tabs_and_instrument_limits])
