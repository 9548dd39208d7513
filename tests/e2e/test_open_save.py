"""File > Open and File > Save As through the open and save dialog, on a
copy of the root folder holding two aircraft the program wrote itself,
"Aircraft/Test/Plane.acf" and "Aircraft/Other/Second.acf": the Open window
shows the folder tree with its rows 15 points apart from the list's top, a
click on a folder and Enter open the aircraft in it, and Save As with a
typed name writes it beside the opened one.  A second run with a new
aircraft cancels the Open dialog with Escape, and Ctrl+S then writes
"Untitled.acf" in the root folder and nothing under "Aircraft/".  The
screenshot of the Open window is kept beside the build in
tests/screenshots/ for a person to look at."""
import os
import shutil
import subprocess
import sys
import time

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
KEPT_SHOTS = os.path.join(BUILD_DIR, "tests", "screenshots")
PROGRAM = "Output/preferences/Frambeck.prf"
PLANE = "Aircraft/Test/Plane.acf"
SECOND = "Aircraft/Other/Second.acf"
COPY = "Aircraft/Other/Copy.acf"

# The File menu's title and its entries "Open..." and "Save As...", 12 points
# apart below the 18-point bar.
FILE_TITLE = (19, 9)
OPEN_ITEM = (20, 38)
SAVE_AS_ITEM = (20, 62)
# Content size of the Open (999) and Save (1000) windows, centred on the client.
DIALOG = (1000, 760)
# The tree's rows: the list's top (760 - 53) less 17, then 15 points a row.
ROWS = [690, 675, 660, 645, 630]


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


STARTED = []  # every program started, ended at the end of each test


class Shot:
    """A screenshot of the window, read pixel by pixel (y from the top)."""

    def __init__(self, wid, path):
        e2e.screenshot(wid, path)
        self.w, self.h = [int(v) for v in subprocess.run(["identify", "-format", "%w %h", path],
                                                         capture_output=True, text=True, check=True).stdout.split()]
        self.raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout

    def rgb(self, x, y):
        i = (y * self.w + x) * 3
        return tuple(self.raw[i:i + 3])

    def menu_bar(self):
        return sum(self.rgb(600, 9)) > 540

    def alert(self):
        """The blue title bar of the alert screen, centred on the client."""
        r, g, b = self.rgb(self.w // 2, self.h // 2 - 122)
        return b > r + 40 and b > 100


def settle(wid, tmp, timeout=60):
    """Waits until the program shows window 0 with its menu bar and no alert
    screen for a second; every alert screen on the way (an aircraft written by
    the program fails a design check after reading and after saving) is
    answered with Return."""
    shot = os.path.join(tmp, "settle.png")
    end = time.time() + timeout
    quiet_since = None
    while time.time() < end:
        s = Shot(wid, shot)
        # The alert screen is modal: no menu bar while it is up.  (Window 0
        # draws nothing of its own, so the last alert stays in the picture
        # under the menu bar once answered.)
        if not s.menu_bar():
            quiet_since = None
            if s.alert():
                xdotool("key", "--window", str(wid), "Return")
                time.sleep(0.3)
                continue
        elif quiet_since is None:
            quiet_since = time.time()
        elif time.time() - quiet_since >= 1.0:
            return
        time.sleep(0.2)
    raise AssertionError("the program did not come back to window 0")


def start(root, args=()):
    p = e2e.start(root, list(args))
    STARTED.append(p)
    wid = e2e.find_window(p.pid, timeout=60)
    assert wid, "no window"
    settle(wid, root.tmp)
    return p, wid


def close(p, wid):
    e2e.send_close_request(wid)
    assert p.wait(timeout=30) == 0


def end_programs():
    while STARTED:
        p = STARTED.pop()
        if p.poll() is None:
            p.kill()
            p.wait()


def click(wid, x, y):
    """A click as a hand makes it: the button is held for a few frames."""
    xdotool("mousemove", "--window", str(wid), str(x), str(y))
    time.sleep(0.15)
    xdotool("mousedown", "--window", str(wid), "1")
    time.sleep(0.15)
    xdotool("mouseup", "--window", str(wid), "1")


def pick(wid, item):
    click(wid, *FILE_TITLE)
    time.sleep(0.8)
    click(wid, *item)


def dialog_up(wid, tmp, timeout=30):
    """Waits until the open or save window shows: its title bar along the top
    of the 1000 x 760 content, and no menu bar."""
    shot = os.path.join(tmp, "dialog.png")
    end = time.time() + timeout
    while time.time() < end:
        s = Shot(wid, shot)
        r, g, b = s.rgb(s.w // 2, (s.h - DIALOG[1]) // 2 + 8)
        if b > r + 40 and not s.menu_bar():
            time.sleep(0.5)
            return
        time.sleep(0.3)
    raise AssertionError("the dialog did not show")


def wait_for_change(root, rel, before, timeout=60):
    """Waits until the file at rel exists with another modification time."""
    path = root.file(rel)
    end = time.time() + timeout
    while time.time() < end:
        if os.path.exists(path) and os.stat(path).st_mtime_ns != before:
            time.sleep(0.4)
            return
        time.sleep(0.1)
    raise AssertionError("%s was not written" % rel)


def mtime(root, rel):
    path = root.file(rel)
    return os.stat(path).st_mtime_ns if os.path.exists(path) else None


def save_with_ctrl_s(root, wid, rel):
    before = mtime(root, rel)
    xdotool("mousemove", "--window", str(wid), "500", "300")
    xdotool("key", "--window", str(wid), "ctrl+s")
    wait_for_change(root, rel, before)
    settle(wid, root.tmp)


def program_written(root, rel, resave):
    """A new aircraft saved by the program as "Untitled.acf" and moved to rel;
    with resave, opened from there and saved once more, so that from then on
    each save of it writes the same bytes."""
    p, wid = start(root)
    save_with_ctrl_s(root, wid, "Untitled.acf")
    close(p, wid)
    os.makedirs(os.path.dirname(root.file(rel)), exist_ok=True)
    os.replace(root.file("Untitled.acf"), root.file(rel))
    if resave:
        p, wid = start(root, ["--pref:_acf_path_rel=" + rel])
        save_with_ctrl_s(root, wid, rel)
        close(p, wid)


class Screen:
    """A screenshot read in the content points of the dialog window, centred
    on the client area: x to the right, y up from its lower left corner."""

    def __init__(self, path, size):
        self.cw, self.ch = [int(v) for v in subprocess.run(["identify", "-format", "%w %h", path],
                                                           capture_output=True, text=True, check=True).stdout.split()]
        self.raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        self.w, self.h = size
        self.ox = round((self.cw - self.w) / 2)
        self.oy = round((self.ch - self.h) / 2)

    def rgb(self, x, y):
        i = ((self.ch - 1 - (self.oy + y)) * self.cw + self.ox + x) * 3
        return tuple(self.raw[i:i + 3])

    def window_point(self, x, y):
        return self.ox + x, self.ch - 1 - (self.oy + y)

    def ink(self, x0, x1, y0, y1):
        """Pixels in the box that stand out from its most common colour."""
        pixels = [self.rgb(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)]
        counts = {}
        for p in pixels:
            counts[p] = counts.get(p, 0) + 1
        ground = max(counts, key=counts.get)
        return sum(1 for p in pixels if sum(abs(a - b) for a, b in zip(p, ground)) > 150)


def keep_shot(shot, name):
    os.makedirs(KEPT_SHOTS, exist_ok=True)
    shutil.copy(shot, os.path.join(KEPT_SHOTS, name))


def saved_path(root):
    for line in root.read(PROGRAM).decode("utf-8", "replace").splitlines():
        if line.startswith("_acf_path_rel "):
            return line.split(" ", 1)[1]
    return None


def test_open_a_folder_with_a_click_and_enter_then_save_as_a_typed_name():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        program_written(root, PLANE, False)
        program_written(root, SECOND, True)
        second = root.read(SECOND)

        p, wid = start(root, ["--pref:_acf_path_rel=" + PLANE])
        pick(wid, OPEN_ITEM)
        dialog_up(wid, root.tmp)
        shot = os.path.join(root.tmp, "open.png")
        e2e.screenshot(wid, shot)
        keep_shot(shot, "open_dialog.png")
        s = Screen(shot, DIALOG)
        # The root, "Aircraft", "Other", "Test" and "Plane.acf", one row each,
        # and nothing below them.
        for y in ROWS:
            assert s.ink(40, 200, y - 1, y + 8) > 15, "no row at y %d" % y
        assert s.ink(40, 200, 615 - 1, 615 + 8) == 0, "a row too many"
        # The Open and Cancel buttons below the list.
        assert s.ink(190, 400, 16, 36) > 30, "no buttons"

        click(wid, *s.window_point(200, 660 + 4))  # the row of "Other"
        time.sleep(1.0)
        xdotool("key", "--window", str(wid), "Return")
        settle(wid, root.tmp)

        pick(wid, SAVE_AS_ITEM)
        dialog_up(wid, root.tmp)
        xdotool("type", "--window", str(wid), "--delay", "120", "Copy")
        time.sleep(1.0)
        xdotool("key", "--window", str(wid), "Return")
        wait_for_change(root, COPY, None)
        settle(wid, root.tmp)
        close(p, wid)
        assert root.read(COPY) == second, "Save As wrote other bytes than the opened aircraft's"
        assert root.read(SECOND) == second, "the opened aircraft changed"
        assert saved_path(root) == COPY, saved_path(root)
    finally:
        end_programs()
        root.cleanup()


def test_a_cancelled_open_leaves_a_new_aircraft_where_it_was():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        program_written(root, PLANE, False)
        program_written(root, SECOND, False)
        before = {rel: (root.read(rel), mtime(root, rel)) for rel in (PLANE, SECOND)}
        listing = sorted(os.walk(root.file("Aircraft")))

        p, wid = start(root)
        pick(wid, OPEN_ITEM)
        dialog_up(wid, root.tmp)
        xdotool("key", "--window", str(wid), "Escape")
        settle(wid, root.tmp)
        save_with_ctrl_s(root, wid, "Untitled.acf")
        close(p, wid)
        assert os.path.exists(root.file("Untitled.acf"))
        assert sorted(os.walk(root.file("Aircraft"))) == listing, "a file under Aircraft/ appeared"
        for rel, (data, stamp) in before.items():
            assert root.read(rel) == data and mtime(root, rel) == stamp, "%s changed" % rel
        assert saved_path(root) == "Untitled.acf", saved_path(root)
    finally:
        end_programs()
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_open_a_folder_with_a_click_and_enter_then_save_as_a_typed_name,
                   test_a_cancelled_open_leaves_a_new_aircraft_where_it_was])
