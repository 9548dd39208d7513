"""One of each control kind on the test display.  A small stand-in program
(controls_probe) starts like the program and draws numeric fields, buttons,
check and round boxes, radios, tabs, a pop-up list, a number display, a
slider, scroll bars and a scrolling list until its window is closed; then it
prints the values they edit.  The screenshot is kept beside the build as
tests/screenshots/controls.png for a person to look at."""
import os
import shutil
import subprocess
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "controls_probe")
KEPT_SHOT = os.path.join(BUILD_DIR, "tests", "screenshots", "controls.png")


pixels = e2e.image_pixels


rgb = e2e.pixel_from_bottom


def accent_pixels(img, x0, x1, y0, y1):
    """Pixels of the atlas's blue accent (check marks, the round mark, step marks) in a box."""
    n = 0
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            r, g, b = rgb(img, x, y)
            if b > 150 and b - r > 80 and g < 160:
                n += 1
    return n


def values(out):
    return dict(line.split(" ", 1) for line in out.decode().strip().splitlines())


def test_every_control_kind_is_drawn_and_merely_showing_changes_nothing():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root, exe=root.install(PROBE))
        # The probe's controls have been drawn once they are in the trace.
        e2e.wait_until("the controls to be drawn", lambda: any(l.startswith("round ") for l in e2e.trace_lines(p)))
        # and a whole frame later they are on screen.
        e2e.wait_frame(p)
        shot = os.path.join(root.tmp, "controls.png")
        e2e.screenshot(wid, shot)
        os.makedirs(os.path.dirname(KEPT_SHOT), exist_ok=True)
        shutil.copy(shot, KEPT_SHOT)
        img = pixels(shot)
        w, h, _ = img
        # The main window's content starts at the client's bottom-left corner.
        # The check box at (320, 400) is set: its accent mark shows around
        # (320, 403); the round box at (320, 370) is clear; radio 1 of three
        # at (390, 330) is marked and radio 0 at (320, 330) is not.
        assert accent_pixels(img, 312, 328, 395, 411) > 10
        assert accent_pixels(img, 312, 328, 365, 381) == 0
        assert accent_pixels(img, 385, 395, 328, 338) > 10
        assert accent_pixels(img, 315, 325, 328, 338) == 0
        # The numeric field at (140, 500) shows step marks above and below its cells.
        assert accent_pixels(img, 140, 180, 482, 498) > 10
        assert accent_pixels(img, 140, 180, 508, 526) > 10

        # A click on the round box sets it: its mark shows before the window is closed.
        subprocess.run(["xdotool", "mousemove", "--window", str(wid), "320", str(h - 1 - 373)], check=True)
        e2e.wait_frame(p)
        subprocess.run(["xdotool", "click", "1"], check=True)

        def round_box_marked():
            e2e.screenshot(wid, shot)
            return accent_pixels(pixels(shot), 312, 328, 365, 381) > 10
        e2e.wait_until("the round box to be set", round_box_marked, interval=0.2)
        e2e.send_close_request(wid)
        code, out, err = e2e.communicate(p)
        assert code == 0, (code, err[-400:])
        v = values(out)
        # Shown in metric frame after frame, the stored pounds and feet stay as they were.
        assert v["weight_lb"] == "100.0000", v
        assert v["arm_ft"] == "10.0000", v
        assert v["length"] == "12.3000", v
        assert (v["count"], v["check"], v["radio"], v["popup"], v["slider"], v["scroll"]) == \
            ("42", "1", "1", "1", "30", "10"), v
        assert v["round"] == "1", v
        assert v["presses"] == "0", v
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_every_control_kind_is_drawn_and_merely_showing_changes_nothing])
