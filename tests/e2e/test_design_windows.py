"""The frame of the design windows on the test display.  Standard > Weight &
Balance opens window 622 framed, titled and with its four tabs (read from
the control trace, and from a screenshot kept as
tests/screenshots/weight_balance.png for a person to look at).  A click on the page marks the
aircraft changed, so after Escape File > Quit asks "Save changes".  Every
frame clears the canvas: nothing of a menu stays on screen once it has
closed, over window 0 or over the window it opened."""
import os
import shutil
import subprocess
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
KEPT_SHOTS = os.path.join(BUILD_DIR, "tests", "screenshots")

# The menu bar: titles along the top 18 points; a menu's entries are 12
# points apart below it, its separators 2 points high.
FILE_TITLE = (19, 9)
QUIT_ITEM = (20, 76)
STANDARD_TITLE = (80, 9)
# "Weight & Balance", the 15th entry of Standard, after three separators.
WEIGHT_BALANCE_ITEM = (100, 26 + 12 * 14 + 2 * 3)
# Where the open Standard menu stands (screen pixels, y from the top).
STANDARD_MENU = (36, 20, 210, 222)

WEIGHT_BALANCE = 622
QUESTION_WINDOW = 995


xdotool = e2e.xdotool


drag_pick = e2e.drag_pick


def click(p, wid, x, y):
    xdotool("mousemove", "--window", str(wid), str(x), str(y))
    e2e.wait_frame(p)
    xdotool("mousedown", "--window", str(wid), "1")
    e2e.wait_frame(p)
    xdotool("mouseup", "--window", str(wid), "1")
    e2e.wait_frame(p)


class Shot:
    """A screenshot's RGB pixels, (x, y) from the top left."""

    def __init__(self, path):
        self.w, self.h = [int(v) for v in subprocess.run(["identify", "-format", "%w %h", path],
                                                         capture_output=True, text=True, check=True).stdout.split()]
        self.raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout

    def rgb(self, x, y):
        i = (y * self.w + x) * 3
        return tuple(self.raw[i:i + 3])

    def differing(self, other, box):
        x0, y0, x1, y1 = box
        return sum(1 for y in range(y0, y1) for x in range(x0, x1) if self.rgb(x, y) != other.rgb(x, y))

    def unlike_row_colour(self, box, ref_x):
        """Pixels of the box whose colour differs from the pixel at ref_x in
        their own row (the background changes from row to row at most)."""
        x0, y0, x1, y1 = box
        return sum(1 for y in range(y0, y1) for x in range(x0, x1) if self.rgb(x, y) != self.rgb(ref_x, y))


def tab_rows(lines):
    """(x, y, label) of the traced tabs."""
    out = []
    for line in lines[1:]:
        f = line.split(" ", 10)
        if f[0] == "tab":
            out.append((float(f[1]), float(f[2]), f[10] if len(f) > 10 else ""))
    return out


def test_weight_and_balance_frame_click_and_quit_question():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root)
        drag_pick(p, wid, STANDARD_TITLE, WEIGHT_BALANCE_ITEM)
        lines = e2e.wait_window(p, WEIGHT_BALANCE)
        e2e.wait_frame(p)
        lines = e2e.trace_lines(p)
        assert lines[0] == "window 622 tab 0", lines[0]
        tabs = tab_rows(lines)
        assert tabs == [(53, 704, "WEIGHT & BAL"), (141, 704, "TANKS"), (229, 704, "CG SET"),
                        (317, 704, "CG CHECK")], tabs

        shot = os.path.join(root.tmp, "weight_balance.png")
        e2e.screenshot(wid, shot)
        os.makedirs(KEPT_SHOTS, exist_ok=True)
        shutil.copy(shot, os.path.join(KEPT_SHOTS, "weight_balance.png"))
        s = Shot(shot)
        # The menu that opened the window has left no trace: where it stood
        # the page looks as it does after the page was drawn afresh (a
        # visit to the next tab and back).
        x0, y0, x1, y1 = STANDARD_MENU
        tab_y = s.h - 13 - 704
        click(p, wid, 141 + 20, tab_y)
        e2e.wait_until("tab 1", lambda: e2e.trace_lines(p)[0] == "window 622 tab 1")
        click(p, wid, 53 + 20, tab_y)
        e2e.wait_until("tab 0", lambda: e2e.trace_lines(p)[0] == "window 622 tab 0")
        e2e.wait_frame(p)
        again = os.path.join(root.tmp, "weight_balance_again.png")
        e2e.screenshot(wid, again)
        assert s.differing(Shot(again), (x0, 100, x1, y1)) == 0
        # The tab row (content y 704, 13 points below the client's top in a
        # 742-point window centred on 768) differs from the plain page.
        tab_y = s.h - 13 - 704
        assert s.unlike_row_colour((10, tab_y - 8, 400, tab_y + 8), 700) > 200

        # A click on the empty page marks the aircraft changed; Escape
        # leaves the window; File > Quit asks first.
        click(p, wid, 600, 400)
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        drag_pick(p, wid, FILE_TITLE, QUIT_ITEM)
        e2e.wait_window(p, QUESTION_WINDOW)
        xdotool("key", "--window", str(wid), "Escape")  # Cancel: back to window 0
        e2e.wait_window(p, 0)
        assert p.poll() is None
        # A termination signal cannot wait for an answer: the program ends.
        p.terminate()
        assert e2e.wait_exit(p) == 0
    finally:
        root.cleanup()


def test_an_unchanged_aircraft_quits_at_once():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root)
        drag_pick(p, wid, STANDARD_TITLE, WEIGHT_BALANCE_ITEM)
        e2e.wait_window(p, WEIGHT_BALANCE)
        e2e.wait_frame(p)
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        # No click in the window: nothing changed, Quit ends the program.
        drag_pick(p, wid, FILE_TITLE, QUIT_ITEM)
        assert e2e.wait_exit(p) == 0
        log = root.read("Log.txt").decode("utf-8", "replace")
        assert "The Weight & Balance window is not available yet." not in log, log[-3000:]
    finally:
        root.cleanup()


def test_a_menu_leaves_no_trace_over_window_0():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root)
        xdotool("mousemove", "--window", str(wid), "600", "500")
        e2e.wait_frame(p)
        shots = root.tmp
        before_path = os.path.join(shots, "before.png")
        e2e.screenshot(wid, before_path)
        before = Shot(before_path)

        # The Standard menu opens over the window ...
        xdotool("mousemove", "--window", str(wid), *map(str, STANDARD_TITLE))
        xdotool("click", "1")
        open_path = os.path.join(shots, "open.png")

        def menu_open():
            e2e.screenshot(wid, open_path)
            return Shot(open_path).differing(before, STANDARD_MENU) > 500
        e2e.wait_until("the Standard menu to open", menu_open, interval=0.2)

        # ... and a click beside it closes it: the next frames show the window
        # as it was.
        xdotool("mousemove", "--window", str(wid), "600", "500")
        e2e.wait_frame(p)
        xdotool("click", "1")
        after_path = os.path.join(shots, "after.png")

        def menu_gone():
            e2e.screenshot(wid, after_path)
            return Shot(after_path).differing(before, STANDARD_MENU) == 0
        e2e.wait_until("the Standard menu to leave no trace", menu_gone, interval=0.2)
        after = Shot(after_path)
        assert after.differing(before, (0, 20, after.w, after.h)) == 0
        assert e2e.trace_window(p) == 0
        drag_pick(p, wid, FILE_TITLE, QUIT_ITEM)
        assert e2e.wait_exit(p) == 0, "a press in window 0 marked the aircraft changed"
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_weight_and_balance_frame_click_and_quit_question,
                   test_an_unchanged_aircraft_quits_at_once,
                   test_a_menu_leaves_no_trace_over_window_0])
