"""The body editor on the test display.  In the program, Standard >
Fuselage on a new aircraft shows the fuselage's page; ticking its existence
box brings the section view (kept as tests/screenshots/body_new_fuselage.png).
A small stand-in program
(body_editor_probe) starts like the program, gives the new aircraft a round
fuselage and draws its body editor with a test image as the TOP background.
The Section view and, after a click on its "Top/Bottom" tab, the projection
view are kept beside the build as tests/screenshots/body_section.png and
body_top_bottom.png for a person to look at."""
import os
import shutil
import subprocess
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "body_editor_probe")
KEPT = os.path.join(BUILD_DIR, "tests", "screenshots")


def pixels(path):
    """Width, height and RGB rows (top row first) of a screenshot."""
    w, h = [int(v) for v in subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                                           text=True, check=True).stdout.split()]
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return w, h, raw


def green_pixels(img, x0, x1, y0, y1):
    """Pixels in a box (y from the bottom) where green clearly leads."""
    w, h, raw = img
    n = 0
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            i = ((h - 1 - y) * w + x) * 3
            r, g, b = raw[i:i + 3]
            if g > r + 40 and g > b + 40:
                n += 1
    return n


def has_row(p, start):
    return any(line.startswith(start) for line in e2e.trace_lines(p))


def test_section_and_top_bottom_views_of_the_fuselage():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        # A green test image, 64 x 32.
        subprocess.run(["convert", "-size", "64x32", "xc:#00c000", root.file("body_bg.png")], check=True)
        p, wid = e2e.launch(root, exe=root.install(PROBE), extra_env={"FRAMBECK_BODY_BG": "body_bg.png"})
        # The section view: "number stations" at (90, 605), the cells' fields below.
        e2e.wait_until("the section view", lambda: has_row(p, "int 90 605 20 10 2 0 3 20 "))
        assert has_row(p, "arm 47 377 50 10 5 2 "), e2e.trace_lines(p)
        os.makedirs(KEPT, exist_ok=True)
        shot = os.path.join(root.tmp, "section.png")
        e2e.screenshot(wid, shot)
        shutil.copy(shot, os.path.join(KEPT, "body_section.png"))
        w, h, _ = pixels(shot)

        # The "Top/Bottom" tab at (141, 730).
        subprocess.run(["xdotool", "mousemove", "--window", str(wid), "141", str(h - 1 - 730)], check=True)
        e2e.wait_frame(p)
        subprocess.run(["xdotool", "click", "1"], check=True)
        e2e.wait_until("the Top/Bottom view", lambda: has_row(p, "button 100 18 "))
        assert not has_row(p, "int 90 605 "), "the section fields are gone"
        shot2 = os.path.join(root.tmp, "top_bottom.png")

        def background_shown():
            e2e.screenshot(wid, shot2)
            # TOP's rectangle runs from x 20 and y 497 to 696; the image is
            # fitted to its height and drawn from its left edge.
            return green_pixels(pixels(shot2), 30, 120, 520, 540) > 500
        e2e.wait_until("the TOP background image", background_shown, interval=0.2)
        shutil.copy(shot2, os.path.join(KEPT, "body_top_bottom.png"))
        # SIDE has no image of its own.
        assert green_pixels(pixels(shot2), 30, 120, 300, 320) == 0
    finally:
        root.cleanup()


def row(p, start):
    for line in e2e.trace_lines(p):
        if line.startswith(start):
            return line.split()
    return None


def click(wid, h, x, y, p):
    """A click at canvas point (x, y) of a window whose content fills the client."""
    subprocess.run(["xdotool", "mousemove", "--window", str(wid), str(int(x)), str(int(h - 1 - y))], check=True)
    e2e.wait_frame(p)
    subprocess.run(["xdotool", "click", "1"], check=True)


def test_fuselage_page_of_a_new_aircraft():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root)
        w, h = e2e.window_size(wid)
        # Standard is the second title; Fuselage its fifth choosable item
        # below four 12-point items, a separator, three items and a separator.
        subprocess.run(["xdotool", "mousemove", "--window", str(wid), "75", "9", "click", "1"], check=True)
        e2e.wait_frame(p)
        click(wid, h, 75, h - 18 - 2 - 4 * 12 - 2 - 3 * 12 - 2 - 6, p)
        e2e.wait_window(p, 612)
        # A new aircraft has no fuselage: the tab row, the import button and
        # the existence box only.
        e2e.wait_until("the existence box", lambda: row(p, "check 300 "))
        kinds = [l.split()[0] for l in e2e.trace_lines(p)[1:]]
        assert "int" not in kinds and "arm" not in kinds, kinds
        assert row(p, "button 951 "), e2e.trace_lines(p)
        box = row(p, "check 300 ")
        click(wid, h, 300, float(box[2]) + 4, p)
        e2e.wait_until("the section view", lambda: row(p, "int 90 605 20 10 2 0 3 20 "))
        # Shown, the new fuselage gets the fields' least counts.
        assert row(p, "arm 47 377 50 10 5 2 "), e2e.trace_lines(p)
        assert row(p, "arm 90 505 "), e2e.trace_lines(p)
        os.makedirs(KEPT, exist_ok=True)
        shot = os.path.join(root.tmp, "new_fuselage.png")
        e2e.screenshot(wid, shot)
        shutil.copy(shot, os.path.join(KEPT, "body_new_fuselage.png"))
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_fuselage_page_of_a_new_aircraft, test_section_and_top_bottom_views_of_the_fuselage])
