"""The File menu and its keys: a new aircraft saved with Ctrl+S into the root
folder, reopened at the next start from "_acf_path_rel" and written back byte
for byte, and Quit from the File menu; with a changed aircraft Quit asks
"Save changes to ... first?" (window 995), and the About menu shows the about
screen (window 993).  A small stand-in program (changed_aircraft_probe)
starts like the program and marks the reopened aircraft changed, as a click
in a design window does.  The screenshots of the two screens are kept beside
the build in tests/screenshots/ for a person to look at."""
import os
import re
import shutil
import subprocess
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "changed_aircraft_probe")
KEPT_SHOTS = os.path.join(BUILD_DIR, "tests", "screenshots")
PROGRAM = "Output/preferences/Frambeck.prf"
PLANE = "Aircraft/Test/Plane.acf"

# The File menu: its title at the left of the 18-point bar, its sixth entry
# "Quit" below four 12-point entries and a 2-point separator.
FILE_TITLE = (19, 9)
QUIT_ITEM = (20, 76)
# The About menu, last on the bar, and its one entry.
ABOUT_TITLE = (396, 9)
ABOUT_ITEM = (436, 26)

# The windows of the question screen and the about screen, and their content sizes.
QUESTION_WINDOW = 995
ABOUT_WINDOW = 993
QUESTION = (300, 166)
ABOUT = (600, 400)
BACKGROUND = (58, 68, 80)  # palette entry 43 around a modal screen


xdotool = e2e.xdotool


def start(root, args=(), exe=None):
    """Starts the program and waits until it takes input, answering the alert
    of an aircraft that fails a design check when it reads one."""
    p, wid = e2e.launch(root, list(args), exe=exe)
    answer_alert(p, wid, e2e.trace_window(p))
    return p, wid


def answer_alert(p, wid, window, back=True):
    """An aircraft that fails a design check brings up the alert screen
    (after reading and after saving): when window is the alert's, Return
    answers it and, with back, the main window comes back."""
    if window == e2e.ALERT_WINDOW:
        xdotool("key", "--window", str(wid), "Return")
        if back:
            e2e.wait_window(p, 0)


def close(p, wid):
    assert e2e.close(p, wid) == 0


def written_since(path, before):
    return os.path.exists(path) and os.stat(path).st_mtime_ns != before


def save_with_ctrl_s(p, root, wid, rel):
    """Presses Ctrl+S, waits until the file at rel has been replaced and
    answers the design checks' alert when the save brought one up."""
    path = root.file(rel)
    before = os.stat(path).st_mtime_ns if os.path.exists(path) else None
    xdotool("mousemove", "--window", str(wid), "500", "300")
    xdotool("key", "--window", str(wid), "ctrl+s")
    e2e.through_save_dialog(p, wid, lambda: written_since(path, before), "%s to be written" % rel)
    # The checks run right after the write: the first frame after it shows
    # their alert, if any.
    answer_alert(p, wid, e2e.window_after(p, os.stat(path).st_mtime_ns))
    return root.read(rel)


def test_a_new_aircraft_is_saved_and_reopened_byte_identical():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        # No aircraft to reopen: a new one, saved as "Untitled.acf" in the root folder.
        p, wid = start(root)
        first = save_with_ctrl_s(p, root, wid, "Untitled.acf")
        close(p, wid)
        assert first.startswith(b"I\r\n1004 version\r\nACF\r\n"), first[:40]
        assert re.search(rb"\r\nP acf/_tailnum N[0-9]{3}[A-Z]{2}\r\n", first), "tail number"
        assert b"\r\nP acf/_max_ITT 680.0\r\n" in first
        assert b"\r\nP acf/_max_EGT 1450.0\r\n" in first
        assert b"\r\n_acf_path_rel Untitled.acf\r\n" in root.read(PROGRAM)

        # Opened again and saved: from then on the file comes back unchanged.
        os.makedirs(root.file("Aircraft/Test"), exist_ok=True)
        os.replace(root.file("Untitled.acf"), root.file("Aircraft/Test/Plane.acf"))
        p, wid = start(root, ["--pref:_acf_path_rel=Aircraft/Test/Plane.acf"])
        second = save_with_ctrl_s(p, root, wid, "Aircraft/Test/Plane.acf")
        close(p, wid)
        tail = re.search(rb"_tailnum (\S+)", first).group(1)
        assert re.search(rb"_tailnum (\S+)", second).group(1) == tail, "another aircraft was saved"

        p, wid = start(root, ["--pref:_acf_path_rel=Aircraft/Test/Plane.acf"])
        third = save_with_ctrl_s(p, root, wid, "Aircraft/Test/Plane.acf")
        close(p, wid)
        assert third == second, "the reopened aircraft was not written back byte for byte"
        # The new aircraft saved in its first frame already held its derived data.
        assert first == second, "the new aircraft saved at once differs from the same aircraft reopened"
        assert not os.path.exists(root.file("Untitled.acf"))
    finally:
        root.cleanup()


def test_quit_from_the_file_menu():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = start(root)
        drag_pick(p, wid, FILE_TITLE, QUIT_ITEM)
        # An unchanged aircraft asks nothing: the program ends cleanly.
        assert e2e.wait_exit(p) == 0
        assert not os.path.exists(root.file("Untitled.acf"))
    finally:
        root.cleanup()


class Screen:
    """A screenshot, read in the content points of a modal screen of size
    (w, h) centred on the client area: x to the right, y up from the
    screen's lower left corner."""

    def __init__(self, path, size):
        self.cw, self.ch = [int(v) for v in subprocess.run(["identify", "-format", "%w %h", path],
                                                           capture_output=True, text=True, check=True).stdout.split()]
        self.raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        self.w, self.h = size
        self.ox = round((self.cw - self.w) / 2)
        self.oy = round((self.ch - self.h) / 2)
        self.buttons = {}  # caption centres found by question_shown

    def rgb(self, x, y):
        i = ((self.ch - 1 - (self.oy + y)) * self.cw + self.ox + x) * 3
        return tuple(self.raw[i:i + 3])

    def dark_span(self, x0, x1, y0, y1):
        """Leftmost and rightmost x of dark (text) pixels in a box, or None."""
        xs = [x for y in range(y0, y1 + 1) for x in range(x0, x1 + 1) if sum(self.rgb(x, y)) < 250]
        return (min(xs), max(xs)) if xs else None

    def click(self, p, wid, x, y):
        """Clicks the content point (x, y)."""
        e2e.hand_click(p, wid, self.ox + x, self.ch - 1 - (self.oy + y), settle=False)


def near(a, b, tol=8):
    return all(abs(p - q) <= tol for p, q in zip(a, b))


def keep_shot(shot, name):
    os.makedirs(KEPT_SHOTS, exist_ok=True)
    shutil.copy(shot, os.path.join(KEPT_SHOTS, name))


def program_written_aircraft(root):
    """A new aircraft saved by the program with Ctrl+S, moved to PLANE."""
    p, wid = start(root)
    save_with_ctrl_s(p, root, wid, "Untitled.acf")
    close(p, wid)
    os.makedirs(os.path.dirname(root.file(PLANE)), exist_ok=True)
    os.replace(root.file("Untitled.acf"), root.file(PLANE))


def start_with_changed_aircraft(root):
    """The stand-in program with PLANE reopened and marked changed.  The
    program-written new aircraft fails the design check of its zero Vne:
    Return answers that alert."""
    return start(root, ["--pref:_acf_path_rel=" + PLANE], exe=root.install(PROBE))


drag_pick = e2e.drag_pick


def pick(p, wid, title, item, window):
    """Picks a menu item and waits until the item's window shows."""
    drag_pick(p, wid, title, item)
    e2e.wait_window(p, window)


def question_shown(wid, shot):
    """Takes a screenshot and checks that it shows the question about PLANE:
    the frame with its title bar on the cleared background, the text at
    (20, H - 40), "Save" starting at x = 20 on y = 60, "Don't Save" at
    x = 20 on y = 25 and "Cancel" ending at W - 20 on y = 25.  Returns the
    screen."""
    e2e.screenshot(wid, shot)
    q = Screen(shot, QUESTION)
    w, h = QUESTION
    assert near(q.rgb(-30, h // 2), BACKGROUND), "no cleared background: %r" % (q.rgb(-30, h // 2),)
    assert near(q.rgb(-100, h + 40), BACKGROUND), "an earlier screen shows around the question"
    r, g, b = q.rgb(w // 2, h - 8)
    assert b > r + 40, "no title bar: %r" % ((r, g, b),)
    assert sum(q.rgb(w // 2, h // 2)) > 600, "no light window face: %r" % (q.rgb(w // 2, h // 2),)
    text = q.dark_span(0, w - 1, h - 48, h - 30)
    assert text and 19 <= text[0] <= 23 and text[1] <= w - 20, "text: %r" % (text,)
    save = q.dark_span(0, w // 2, 52, 68)
    dont = q.dark_span(0, w // 2, 17, 33)
    cancel = q.dark_span(w // 2, w - 1, 17, 33)
    assert save and 19 <= save[0] <= 23 and 15 <= save[1] - save[0] <= 40, "Save: %r" % (save,)
    assert dont and 19 <= dont[0] <= 23 and save[1] < dont[1] < w // 2, "Don't Save: %r" % (dont,)
    assert cancel and w - 24 <= cancel[1] <= w - 19 and cancel[0] > w // 2 + 40, "Cancel: %r" % (cancel,)
    assert q.dark_span(dont[1] + 20, cancel[0] - 20, 5, 75) is None, "something between the buttons"
    q.buttons = {"save": (sum(save) // 2, 60), "dont_save": (sum(dont) // 2, 25), "cancel": (sum(cancel) // 2, 25)}
    return q


def about_shown(wid, shot):
    """Takes a screenshot and checks the about screen: frame and title bar,
    the panel of style 18 above y = 35, credit lines centred on W/2 at
    H - 55, H - 135 and H - 225, and the web-site button centred at (210, 11)."""
    e2e.screenshot(wid, shot)
    a = Screen(shot, ABOUT)
    w, h = ABOUT
    assert near(a.rgb(-30, h // 2), BACKGROUND)
    r, g, b = a.rgb(w // 2, h - 8)
    assert b > r + 40, "no title bar: %r" % ((r, g, b),)
    panel, face = a.rgb(w - 40, 60), a.rgb(w - 40, 12)
    assert sum(panel) < sum(face) - 150, "no panel above the button row: %r %r" % (panel, face)
    for below_top in (55, 135, 225):
        span = a.dark_span(15, w - 16, h - below_top - 4, h - below_top + 9)
        assert span and abs(sum(span) / 2 - w / 2) <= 4, "line at H - %d: %r" % (below_top, span)
    button = a.dark_span(15, 420, 6, 14)
    assert button and abs(sum(button) / 2 - 210) <= 4, "button caption: %r" % (button,)
    return a


def test_quit_with_a_changed_aircraft_asks_first():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        program_written_aircraft(root)
        before = root.read(PLANE)
        stamp = os.stat(root.file(PLANE)).st_mtime_ns
        p, wid = start_with_changed_aircraft(root)

        # Quit asks first; Cancel keeps the program running.
        pick(p, wid, FILE_TITLE, QUIT_ITEM, QUESTION_WINDOW)
        shot = os.path.join(root.tmp, "question.png")
        q = question_shown(wid, shot)
        keep_shot(shot, "save_question.png")
        q.click(p, wid, *q.buttons["cancel"])
        e2e.wait_window(p, 0)
        assert p.poll() is None, "Cancel ended the program"

        # Back in window 0 the menus work: the about screen, left with Escape.
        pick(p, wid, ABOUT_TITLE, ABOUT_ITEM, ABOUT_WINDOW)
        shot = os.path.join(root.tmp, "about.png")
        about_shown(wid, shot)
        keep_shot(shot, "about.png")
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)

        # Quit asks again (over the about screen's last picture); Escape cancels too.
        pick(p, wid, FILE_TITLE, QUIT_ITEM, QUESTION_WINDOW)
        question_shown(wid, shot)
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        assert p.poll() is None, "Escape ended the program"

        # Don't Save quits without writing.
        pick(p, wid, FILE_TITLE, QUIT_ITEM, QUESTION_WINDOW)
        q = question_shown(wid, shot)
        q.click(p, wid, *q.buttons["dont_save"])
        assert e2e.wait_exit(p) == 0
        assert root.read(PLANE) == before, "the aircraft file changed"
        assert os.stat(root.file(PLANE)).st_mtime_ns == stamp, "the aircraft file was written"
        assert not os.path.exists(root.file("Untitled.acf"))
    finally:
        root.cleanup()


def test_save_at_the_quit_question_writes_the_aircraft_then_quits():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        # What Ctrl+S writes for the opened aircraft; then the file as it was.
        program_written_aircraft(root)
        original = root.read(PLANE)
        p, wid = start(root, ["--pref:_acf_path_rel=" + PLANE])
        by_key = save_with_ctrl_s(p, root, wid, PLANE)
        close(p, wid)
        with open(root.file(PLANE), "wb") as f:
            f.write(original)
        stamp = os.stat(root.file(PLANE)).st_mtime_ns

        p, wid = start_with_changed_aircraft(root)
        pick(p, wid, FILE_TITLE, QUIT_ITEM, QUESTION_WINDOW)
        q = question_shown(wid, os.path.join(root.tmp, "question.png"))
        q.click(p, wid, *q.buttons["save"])
        # The written aircraft fails its design check again: the alert comes
        # first, and once it is answered the program ends.
        e2e.wait_until("the aircraft to be written", lambda: written_since(root.file(PLANE), stamp))
        window = e2e.window_after(p, os.stat(root.file(PLANE)).st_mtime_ns)
        assert window == e2e.ALERT_WINDOW, window
        answer_alert(p, wid, window, back=False)
        assert e2e.wait_exit(p) == 0
        assert root.read(PLANE) == by_key, "Save at the question wrote other bytes than Ctrl+S"
    finally:
        root.cleanup()


def test_ctrl_s_of_a_new_aircraft_asks_before_replacing_untitled_acf():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        other = b"I\r\n1004 version\r\nACF\r\n\r\nsomeone else's aircraft\r\n"
        with open(root.file("Untitled.acf"), "wb") as f:
            f.write(other)
        stamp = os.stat(root.file("Untitled.acf")).st_mtime_ns
        p, wid = start(root)
        # A new aircraft has no file of its own: Ctrl+S opens the save
        # dialog on the name "Untitled.acf"; taking it asks whether to
        # replace the file there, and "Don't Replace" brings the dialog back.
        xdotool("mousemove", "--window", str(wid), "500", "300")
        xdotool("key", "--window", str(wid), "ctrl+s")
        e2e.wait_window(p, e2e.SAVE_DIALOG)
        e2e.wait_frame(p)
        xdotool("key", "--window", str(wid), "Return")
        e2e.wait_window(p, QUESTION_WINDOW)
        e2e.wait_frame(p)
        captions = [r[2] for r in e2e.trace_rows(p, "button")]
        assert "Replace" in captions and "Don't Replace" in captions, captions
        e2e.click_question_button(p, wid, "Don't Replace")
        e2e.wait_window(p, e2e.SAVE_DIALOG)
        e2e.wait_frame(p)
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        e2e.wait_frame(p)
        assert root.read("Untitled.acf") == other, "Untitled.acf was replaced"
        assert os.stat(root.file("Untitled.acf")).st_mtime_ns == stamp
        close(p, wid)
        assert root.read("Untitled.acf") == other
    finally:
        root.cleanup()


def test_a_start_survives_a_planted_log_link_and_an_overlong_stored_path():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    outside = root.file("../outside_the_root.txt")
    try:
        program_written_aircraft(root)
        # A readable aircraft whose path is too long for the program's strings.
        long_rel = "Aircraft/" + "a" * 200 + "/" + "b" * 200 + "/" + "c" * 90 + ".acf"
        os.makedirs(os.path.dirname(root.file(long_rel)))
        shutil.copy(root.file(PLANE), root.file(long_rel))
        with open(outside, "wb") as f:
            f.write(b"outside the root")
        if os.path.lexists(root.file("Log.txt")):
            os.remove(root.file("Log.txt"))
        os.symlink(outside, root.file("Log.txt"))

        p, wid = start(root, ["--pref:_acf_path_rel=" + long_rel])
        assert p.poll() is None
        assert not os.path.islink(root.file("Log.txt")), "the link planted as Log.txt is still there"
        log = root.read("Log.txt").decode("utf-8", "replace")
        assert "is too long: its 505 characters take 505 bytes, and a path may take at most 499; a new aircraft is made instead." in log, log[-2000:]
        close(p, wid)
        with open(outside, "rb") as f:
            assert f.read() == b"outside the root", "the log was written through the link"
        assert long_rel.encode() not in root.read(PROGRAM), "the overlong path is still stored"
    finally:
        if os.path.lexists(outside):
            os.remove(outside)
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_a_new_aircraft_is_saved_and_reopened_byte_identical, test_quit_from_the_file_menu,
                   test_quit_with_a_changed_aircraft_asks_first,
                   test_save_at_the_quit_question_writes_the_aircraft_then_quits,
                   test_ctrl_s_of_a_new_aircraft_asks_before_replacing_untitled_acf,
                   test_a_start_survives_a_planted_log_link_and_an_overlong_stored_path])
