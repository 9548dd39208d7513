"""Update All Aircraft (Special menu) driven with the mouse over a tree of
aircraft files: whole ones that fail a design check (their alert comes after
reading and after saving) -- one in a folder named like an aircraft file,
one with an upper-case extension, one whose name is a link to a file kept
outside "Aircraft" -- damaged ones (cut short, panels out of order, a line
after the end, a version-1002 file that ends after its 2-D panel), an
unreadable one, a read-only one (its save fails with an alert) and one
whose path is longer than the program's paths.  Every alert on the way is
answered by a hand's click on "Understood" (pressed, held over a frame,
released), the pointer resting where the last alert's button was; the walk
ends with one alert about the seven files it did not save again, each with
its reason in the log, and every file is checked by its SHA-256: the whole
ones saved again under their own names (the link still a link, the file it
leads to saved), the others as they were.  The closing alert's screenshot
is kept beside the build in tests/screenshots/ for a person to look at."""
import hashlib
import os
import re
import shutil
import signal
import stat
import sys
import time

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]

# "Update All Aircraft", the 15th item of the Special menu after four separators.
UPDATE_ALL_Y = 26 + 12 * 14 + 2 * 4
CLOSING = b"aircraft files were not saved again!"

GOOD = "Aircraft/A \u00dcber Fl\u00fcgel/Good.acf"
IN_ACF_FOLDER = "Aircraft/A folder.acf/Inside.acf"
UPPER = "Aircraft/B/UPPER.ACF"
LINK = "Aircraft/B/Link.acf"
LINKED = "Elsewhere/Linked.acf"  # where LINK leads, outside "Aircraft"
CUT = "Aircraft/B/Cut.acf"
JUNK = "Aircraft/B/Junk.acf"
THREE_D_FIRST = "Aircraft/B/ThreeDFirst.acf"
LINE_AFTER = "Aircraft/B/LineAfterEnd.acf"
OLD_CUT = "Aircraft/B/Version1002Cut.acf"
LOCKED = "Aircraft/C/Locked.acf"
LONG = "Aircraft/D/" + "a" * 200 + "/" + "b" * 200 + "/" + "c" * 90 + ".acf"
SAVED = (GOOD, IN_ACF_FOLDER, UPPER, LINKED)

# A stand-in for the program whose aircraft and weapon hold edits.
PROBE = os.path.join(os.path.dirname(os.path.abspath(BUILT_ROOT)), "tests", "probes", "changed_aircraft_probe")
WEAPON = "Weapons/W.wpn"

xdotool = e2e.xdotool


def sha(root, rel):
    with open(root.file(rel), "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def log_text(root):
    try:
        return root.read("Log.txt")
    except FileNotFoundError:
        return b""


def alerts_answered(root):
    """Alerts answered so far: each writes a block framed by two rules to the
    log once it is answered."""
    return log_text(root).count(b"E/SYS: +---") // 2


def trace_stamp(p):
    try:
        return os.stat(p.trace).st_mtime_ns
    except FileNotFoundError:
        return -1


def click_understood(p, wid, root, shot):
    """Clicks "Understood" on the alert on screen as a hand does and waits
    until the alert has taken the click (its log block is written).  The
    alert grows with a long list of files: its place is read from the
    screenshot shot."""
    e2e.wait_frame(p)
    assert e2e.trace_window(p) == e2e.ALERT_WINDOW, e2e.trace_window(p)
    button = [r for r in e2e.trace_rows(p, "button") if r[2] == "Understood"][0]
    e2e.screenshot(wid, shot)
    ox, oy = e2e.modal_content_origin(e2e.image_pixels(shot))
    x, y = int(ox + button[0]), int(767 - (oy + button[1]))
    before = alerts_answered(root)
    xdotool("mousemove", "--window", str(wid), str(x), str(y))
    e2e.wait_frame(p)
    xdotool("mousedown", "--window", str(wid), "1")
    e2e.wait_frame(p)
    xdotool("mouseup", "--window", str(wid), "1")
    e2e.wait_until("the alert to take the click", lambda: alerts_answered(root) > before)


def next_alert_or_end(p, root):
    """Waits until a frame after the last answer shows an alert ("alert"), or
    the walk's closing alert has been answered ("end")."""
    since = time.time_ns()

    def state():
        if CLOSING in log_text(root):
            return "end"
        if p.poll() is not None:
            raise AssertionError("the program ended (exit code %r) during the walk" % p.returncode)
        if trace_stamp(p) > since and e2e.trace_window(p) == e2e.ALERT_WINDOW:
            return "alert"
        return None

    return e2e.wait_until("the next alert of the walk", state)


def with_tail(aircraft, tail):
    """The aircraft's bytes with another tail number (of the same length)."""
    return re.sub(rb"_tailnum \w+", b"_tailnum " + tail, aircraft, count=1)


def pick_update_all(root, changed=False):
    """Starts the program on a new aircraft (with changed, the stand-in) and
    picks Special > Update All with the mouse; returns once its alert shows:
    (process, window)."""
    if changed:
        p, wid = e2e.launch(root, exe=root.install(PROBE), extra_env={"FRAMBECK_PROBE_WEAPON": WEAPON})
    else:
        p, wid = e2e.launch(root)
    e2e.answer_alert(p, wid, e2e.trace_window(p))
    bar = os.path.join(root.tmp, "bar.png")
    e2e.screenshot(wid, bar)
    titles = e2e.title_centres(e2e.image_pixels(bar))
    e2e.drag_pick(p, wid, (titles["Special"], 9), (titles["Special"], UPDATE_ALL_Y))
    e2e.wait_window(p, e2e.ALERT_WINDOW)
    return p, wid


def write_year_old(root, files):
    """Writes each file, dated a year ago (a file saved again gets a new
    time); (their digests, their times)."""
    year_ago = time.time() - 365 * 24 * 3600
    for rel, data in files.items():
        root.write(rel, data)
        os.utime(root.file(rel), (year_ago, year_ago))
    return ({rel: sha(root, rel) for rel in files}, {rel: os.stat(root.file(rel)).st_mtime_ns for rel in files})


def start_update_all(root, changed=False):
    """Starts the program on a new aircraft (with changed, a stand-in whose
    aircraft and weapon hold edits) and picks Special > Update All with the
    mouse; its alert is answered with Return, and each question about the
    edits with "Don't Save".  (process, window)."""
    p, wid = pick_update_all(root, changed)
    press_return_at_alert(p, wid, root)
    if changed:
        for name in ("Untitled.acf", WEAPON):
            e2e.wait_question(p, "Save changes to %s first?" % name)
            e2e.answer_dont_save(p, wid)
    return p, wid


def press_return_at_alert(p, wid, root):
    """Return at the alert on screen; waits until the alert has taken it."""
    before = alerts_answered(root)
    e2e.wait_frame(p)
    xdotool("key", "--window", str(wid), "Return")
    e2e.wait_until("the alert to take the key", lambda: alerts_answered(root) > before)


def test_every_alert_of_update_all_takes_a_click_and_the_end_names_every_file_left():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        good = e2e.new_aircraft_text(root)
        os.remove(root.file("Untitled.acf"))
        panel_2d, panel_3d = good.index(b"PANEL_2D_BEGIN"), good.index(b"PANEL_3D_BEGIN")
        files = {
            GOOD: good,
            IN_ACF_FOLDER: good,
            UPPER: good,
            LINKED: good,
            CUT: good[:good.index(b"PROPERTIES_END")],
            JUNK: b"not an aircraft\r\n",
            THREE_D_FIRST: good[:panel_2d] + good[panel_3d:] + good[panel_2d:panel_3d],
            LINE_AFTER: good + b"P acf/_Vne_kts 1.0\r\n",
            OLD_CUT: good[:panel_3d].replace(b"1004 version", b"1002 version", 1),
            LOCKED: good,
            LONG: good,
        }
        before, stamps = write_year_old(root, files)
        os.symlink(os.path.join("..", "..", LINKED), root.file(LINK))
        os.chmod(root.file(LOCKED), stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)

        # The command's own alert first, then those of the walk.
        p, wid = pick_update_all(root)
        clicked = 0
        state = "alert"
        shot = os.path.join(root.tmp, "alert.png")
        while state == "alert":
            try:
                click_understood(p, wid, root, shot)
            except AssertionError as e:
                raise AssertionError("alert %d: %s" % (clicked + 1, e)) from None
            clicked += 1
            state = next_alert_or_end(p, root)
        e2e.wait_window(p, 0)
        # The closing alert, kept for a person to look at.
        os.makedirs(root.kept, exist_ok=True)
        shutil.copy(shot, os.path.join(root.kept, "update_all_closing_alert.png"))

        log = log_text(root).decode("utf-8", "replace")
        walk = log[log.index("| OK I shall now look inside your 'Aircraft'"):]
        # The command's alert, the design check of each whole file after
        # reading and after saving, Locked.acf's after reading and its failed
        # save, and the closing alert: each answered by its click.
        assert clicked == 1 + 2 * len(SAVED) + 2 + 1, (clicked, walk[-4000:])
        assert walk.count("| I could not save the file!") == 1, walk[-4000:]
        left = [(CUT, "it is damaged and was read only in part"), (JUNK, "it could not be read"),
                (THREE_D_FIRST, "it is damaged and was read only in part"),
                (LINE_AFTER, "it is damaged and was read only in part"),
                (OLD_CUT, "it is damaged and was read only in part"),
                (LOCKED, "it is read-only"), (LONG, "its path takes more than 499 bytes")]
        for rel, why in left:
            assert "Not saved again, %s: %s" % (why, rel) in walk, (rel, walk[-4000:])
        assert walk.count("Not saved again, ") == len(left), walk[-4000:]
        assert "| %d %s" % (len(left), CLOSING.decode()) in walk, walk[-4000:]
        closing = walk[walk.index(CLOSING.decode()):]
        # Each file left on a log line of its own, whole.
        listed = [line.split(": | ", 1)[-1] for line in closing.splitlines()[1:1 + len(left)]]
        assert sorted(listed) == sorted(rel for rel, _ in left), closing[:3000]

        for rel in files:
            assert sha(root, rel) == before[rel], rel[:60] + " changed"
            saved_again = os.stat(root.file(rel)).st_mtime_ns != stamps[rel]
            assert saved_again == (rel in SAVED), rel[:60] + (" was not saved again" if rel in SAVED else " was written")
        # Each file saved again under its own name, the link still a link,
        # and nothing else beside them.
        assert os.path.islink(root.file(LINK)), "the link was replaced"
        for folder, names in (("Aircraft/A folder.acf", ["Inside.acf"]), ("Elsewhere", ["Linked.acf"]),
                              ("Aircraft/B", sorted(["UPPER.ACF", "Link.acf", "Cut.acf", "Junk.acf",
                                                     "ThreeDFirst.acf", "LineAfterEnd.acf", "Version1002Cut.acf"]))):
            assert sorted(os.listdir(root.file(folder))) == names, (folder, os.listdir(root.file(folder)))

        # The last aircraft the walk opened (the read-only one) is not the
        # user's: its changes are not saved on the way out.
        e2e.send_close_request(wid)

        def ended_or_asked():
            if p.poll() is not None:
                return "ended"
            return "asked" if e2e.trace_window(p) == e2e.QUESTION else None
        if e2e.wait_until("the program to end or ask", ended_or_asked) == "asked":
            e2e.wait_frame(p)
            e2e.answer_dont_save(p, wid)
        assert e2e.wait_exit(p) == 0
        for rel in files:
            assert sha(root, rel) == before[rel], rel[:60] + " changed at the end"
    finally:
        if os.path.exists(root.file(LOCKED)):
            os.chmod(root.file(LOCKED), stat.S_IRUSR | stat.S_IWUSR)
        root.cleanup()


def test_two_aircraft_whose_names_differ_in_case_each_keep_their_own():
    """"Y.ACF" and "Y.acf" side by side, two aircraft: Update All saves each
    back into its own file (the same bytes, a new time); two files it cannot
    read end the walk with its closing alert."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        made = e2e.made_new_aircraft_text(BUILT_ROOT)
        files = {"Aircraft/Y/Y.ACF": with_tail(made, b"N111AA"), "Aircraft/Y/Y.acf": with_tail(made, b"N222BB"),
                 "Aircraft/Z/Junk1.acf": b"not an aircraft\r\n", "Aircraft/Z/Junk2.acf": b"nor this\r\n"}
        before, stamps = write_year_old(root, files)
        p, wid = start_update_all(root)
        # Every alert of the walk (the design check of each aircraft after
        # reading and after saving, the closing one) is answered with Return.
        while next_alert_or_end(p, root) == "alert":
            press_return_at_alert(p, wid, root)
        e2e.wait_window(p, 0)
        for rel in files:
            assert sha(root, rel) == before[rel], rel + " holds another aircraft"
        for rel in files:
            saved_again = os.stat(root.file(rel)).st_mtime_ns != stamps[rel]
            assert saved_again == ("/Y/" in rel), rel + (" was written" if saved_again else " was not saved again")
        assert sorted(os.listdir(root.file("Aircraft/Y"))) == ["Y.ACF", "Y.acf"], os.listdir(root.file("Aircraft/Y"))
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


# The walk's order: the first file, the others after it in that folder, and
# a folder after them.
WALKED_FIRST = "Aircraft/A1.acf"
NOT_WALKED = ["Aircraft/A2.acf", "Aircraft/A3.acf", "Aircraft/B/B1.acf"]


def walk_stopped_at_first_file(stop, changed=False):
    """Update All over four aircraft, each of which fails a design check: the
    alert after reading the first holds the walk there while stop(p, wid)
    asks the program to quit.  The first file is finished (saved again), the
    walk stops before the next one, the log names the files and the folder
    not walked, and none of them is written; the program's exit code."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        made = e2e.made_new_aircraft_text(BUILT_ROOT)
        files = {rel: made for rel in [WALKED_FIRST] + NOT_WALKED}
        before, stamps = write_year_old(root, files)
        p, wid = start_update_all(root, changed)
        assert next_alert_or_end(p, root) == "alert", "no alert after reading the first file"
        e2e.wait_frame(p)
        stop(p, wid)
        code = e2e.wait_exit(p)
        for rel in files:
            assert sha(root, rel) == before[rel], rel + " changed"
            saved_again = os.stat(root.file(rel)).st_mtime_ns != stamps[rel]
            assert saved_again == (rel == WALKED_FIRST), rel + (" was written" if saved_again else " was not saved")
        log = log_text(root).decode("utf-8", "replace")
        walk = log[log.index("| OK I shall now look inside your 'Aircraft'"):]
        for rel in ("Aircraft/A2.acf", "Aircraft/A3.acf", "Aircraft/B/"):
            assert "Not walked, Update All was stopped: " + rel in walk, (rel, walk[-3000:])
        assert b"not saved again!" not in log_text(root), walk[-3000:]
        return code
    finally:
        root.cleanup()


def test_the_close_button_stops_update_all_between_two_files():
    """Without unsaved work the program then ends; with unsaved work Quit's
    questions follow, each answered "Don't Save"."""
    assert walk_stopped_at_first_file(lambda p, wid: e2e.send_close_request(wid)) == 0

    asked = []
    assert walk_stopped_at_first_file(lambda p, wid: asked.extend(e2e.end_without_saving(p, wid)), changed=True) == 0
    # The changed mark stays on the aircraft the walk opened last (it fails
    # its design check, which would clear the mark).
    assert asked == ["Save changes to %s first?" % WALKED_FIRST], asked


def test_a_termination_signal_stops_update_all_between_two_files():
    """SIGTERM, and SIGHUP (the terminal the program was started from
    closed): the walk stops between two files and the program quits as a
    termination signal has it, with unsaved work too."""
    for sig, changed in ((signal.SIGTERM, False), (signal.SIGHUP, False), (signal.SIGHUP, True)):
        code = walk_stopped_at_first_file(lambda p, wid: p.send_signal(sig), changed)
        assert code == 0, (sig, changed, code)


if __name__ == "__main__":
    e2e.run_tests([test_every_alert_of_update_all_takes_a_click_and_the_end_names_every_file_left,
                   test_two_aircraft_whose_names_differ_in_case_each_keep_their_own,
                   test_the_close_button_stops_update_all_between_two_files,
                   test_a_termination_signal_stops_update_all_between_two_files])
