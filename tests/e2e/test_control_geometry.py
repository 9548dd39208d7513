"""The Control Geometry window (Standard > Control Geometry, 618) and the
Misc Objects window (Standard > Misc Objects, 614) on the test display.  The
Controls tab and, after a click on its tab, the Speedbrakes tab of a new
aircraft are kept as tests/screenshots/control_geometry_controls.png and
control_geometry_speedbrakes.png; Misc Objects with two rows added by "Add"
as misc_objects_two_rows.png; the object-file dialog that the first row's
browse button opens, with its frame, title panel and Cancel button, as
misc_objects_browse.png.  A stand-in program (speedbrake_probe) shows
four speed brakes of 4 x 3 feet; a corner dragged with the mouse moves the
outline (speedbrakes_before_drag.png, speedbrakes_after_drag.png), all for a
person to look at."""
import os
import shutil
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "speedbrake_probe")
KEPT = os.path.join(BUILD_DIR, "tests", "screenshots")

# Items of the Standard menu from the top: the first at 26, 12 points an
# item, 2 points a separator.
MISC_OBJECTS_ITEM_Y = 26 + 12 * 9 + 2 * 2
CONTROL_GEOMETRY_ITEM_Y = 26 + 12 * 12 + 2 * 3
# The Open dialog: its window and content size, centred on the client.
OPEN_WINDOW = 999
DIALOG = (1000, 760)


xdotool = e2e.xdotool


def rows(p, kind):
    """The trace lines of one control kind, split into their fields."""
    out = []
    for line in e2e.trace_lines(p)[1:]:
        f = line.split(" ", 10)
        if f[0] == kind:
            out.append(f)
    return out


def at(p, kind, x, y):
    return [f for f in rows(p, kind) if float(f[1]) == x and float(f[2]) == y]


def click(p, wid, h, x, y):
    """A click at canvas point (x, y) of a window whose content fills the client."""
    xdotool("mousemove", "--window", str(wid), str(int(x)), str(int(h - 1 - y)))
    e2e.wait_frame(p)
    xdotool("click", "1")
    e2e.wait_frame(p)


def keep(wid, root, name):
    shot = os.path.join(root.tmp, name)
    e2e.screenshot(wid, shot)
    os.makedirs(KEPT, exist_ok=True)
    shutil.copy(shot, os.path.join(KEPT, name))


def open_standard_item(p, wid, item_y):
    xdotool("mousemove", "--window", str(wid), "75", "9", "click", "1")
    e2e.wait_frame(p)
    xdotool("mousemove", "--window", str(wid), "75", str(item_y))
    e2e.wait_frame(p)
    xdotool("click", "1")


def test_control_geometry_and_misc_objects_from_the_standard_menu():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root)
        w, h = e2e.window_size(wid)
        open_standard_item(p, wid, CONTROL_GEOMETRY_ITEM_Y)
        e2e.wait_window(p, 618)
        e2e.wait_until("the chord ratio fields", lambda: at(p, "float", 110, 665) and at(p, "float", 160, 115))
        keep(wid, root, "control_geometry_controls.png")

        tab = [f for f in rows(p, "tab") if f[10].startswith("Speedbrakes")]
        assert tab, rows(p, "tab")
        click(p, wid, h, float(tab[0][1]), float(tab[0][2]))
        # A new aircraft's speed brakes have type 0: the four type pop-ups only.
        e2e.wait_until("the speed-brake pop-ups", lambda: at(p, "popup", 60, 677) and at(p, "popup", 565, 325))
        assert not rows(p, "float"), rows(p, "float")[:3]
        keep(wid, root, "control_geometry_speedbrakes.png")

        # A design window covers the menu bar: Escape goes back to the main view.
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        open_standard_item(p, wid, MISC_OBJECTS_ITEM_Y)
        e2e.wait_window(p, 614)
        e2e.wait_until("the cockpit object's lighting pop-up", lambda: at(p, "popup", 700, 38))
        assert not rows(p, "text"), "a new aircraft has no attached objects"
        click(p, wid, h, 40, 25)
        e2e.wait_until("one object row", lambda: len(rows(p, "text")) == 1)
        click(p, wid, h, 40, 25)
        e2e.wait_until("two object rows", lambda: len(rows(p, "text")) == 2)
        assert at(p, "text", 670, 688) and at(p, "text", 670, 594), rows(p, "text")
        assert at(p, "popup", 700, 658) and at(p, "popup", 700, 564)
        keep(wid, root, "misc_objects_two_rows.png")

        # The first row's browse button, left of its file field, opens the
        # Open dialog for object files over the whole window, although the
        # row sits in the clipped list.
        click(p, wid, h, 670 - 17, 688 + 3)
        e2e.wait_window(p, OPEN_WINDOW)
        e2e.wait_frame(p)
        keep(wid, root, "misc_objects_browse.png")
        s = e2e.Screen(os.path.join(root.tmp, "misc_objects_browse.png"), DIALOG)
        assert s.ink(190, 300, 16, 36) > 30, "no Cancel button"
        assert s.ink(10, 430, 700, 740) > 30, "no title panel"
        assert s.ink(0, 999, 740, 759) > 30, "no window frame"
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 614)
    finally:
        root.cleanup()


def area_text(p):
    """The area read-out of speed brake 2 (its plan view starts at 20, 20)."""
    for f in at(p, "label", 25, 25):
        return f[10]
    return None


def test_a_dragged_corner_moves_the_outline():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root, exe=root.install(PROBE))
        w, h = e2e.window_size(wid)
        e2e.wait_window(p, 618)
        e2e.wait_until("the area of speed brake 2", lambda: area_text(p) == "area=12.0 square feet")
        keep(wid, root, "speedbrakes_before_drag.png")
        # Corner [3][3] of speed brake 2 at (2, -4) feet: 13.8 points a foot
        # from the view's centre x 140 and top 158.
        x0, y0 = 140 + 2 * 13.8, 158 - 4 * 13.8
        xdotool("mousemove", "--window", str(wid), str(int(round(x0))), str(int(round(h - 1 - y0))))
        e2e.wait_frame(p)
        xdotool("mousedown", "1")
        e2e.wait_frame(p)
        for step in range(1, 6):
            x = x0 + 6 * step
            y = y0 - 6 * step
            xdotool("mousemove", "--window", str(wid), str(int(round(x))), str(int(round(h - 1 - y))))
            e2e.wait_frame(p)
        xdotool("mouseup", "1")
        e2e.wait_frame(p)
        e2e.wait_until("a larger area", lambda: area_text(p) not in (None, "area=12.0 square feet"))
        text = area_text(p)
        area = float(text.split("=")[1].split()[0])
        assert 15 < area < 25, text
        # The other speed brakes keep their outline.
        others = [f[10] for f in rows(p, "label") if f[10].startswith("area=")]
        assert others.count("area=12.0 square feet") == 3, others
        keep(wid, root, "speedbrakes_after_drag.png")
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_control_geometry_and_misc_objects_from_the_standard_menu,
                   test_a_dragged_corner_moves_the_outline])
