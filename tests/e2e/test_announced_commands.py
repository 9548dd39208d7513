"""The commands of the Special menu that first say what they will do in an
alert (Create Paint Outlines, Touch Up Textures, Update All Aircraft,
Export Aircraft as OBJ), picked with the mouse: the window's close button
at that alert cancels the command.  Without unsaved work the program then
ends; with unsaved work (a stand-in program, changed_aircraft_probe, gives
the aircraft and the weapon edits) Quit's question comes, and after its
Cancel the program runs on with nothing of the command done.  Every file
the commands would write or replace (the paint sheets beside the aircraft,
the aircraft files, the object file in the root folder) is checked by its
SHA-256, and no file is added; Update All's walk never begins (its log
lines say so).  Answered with Return instead, Touch Up Textures rewrites
the paints it read under the names they have on the disk (found without
regard to case), and Create Paint Outlines names its pictures after them:
no name-alike is made beside them."""
import hashlib
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PROBE = os.path.join(os.path.dirname(os.path.abspath(BUILT_ROOT)), "tests", "probes", "changed_aircraft_probe")
PLANE = "Aircraft/T/Plane.acf"
WEAPON = "Weapons/W.wpn"

# The Special menu's items, 12 points apart, a separator 2 points.
COMMANDS = [("Create Paint Outlines", 26 + 12 * 12 + 2 * 3), ("Touch Up Textures", 26 + 12 * 13 + 2 * 3),
            ("Update All Aircraft", 26 + 12 * 14 + 2 * 4), ("Export Aircraft as OBJ", 26 + 12 * 15 + 2 * 5)]

# Files the program writes whatever the command: its log and its data file.
OWN_FILES = {"Log.txt", "Data.txt"}


def files_of(root):
    """The SHA-256 of each file in the root folder's top level, beside the
    aircraft and in the weapons' folder, by path."""
    found = {}
    for folder in ("", "Aircraft/T", "Weapons"):
        where = root.file(folder)
        if not os.path.isdir(where):
            continue
        for name in os.listdir(where):
            rel = os.path.join(folder, name) if folder else name
            if os.path.isfile(root.file(rel)) and rel not in OWN_FILES:
                with open(root.file(rel), "rb") as f:
                    found[rel] = hashlib.sha256(f.read()).hexdigest()
    return found


def unchanged(root, before, what):
    after = files_of(root)
    added = sorted(set(after) - set(before))
    changed = sorted(rel for rel in before if after.get(rel) != before[rel])
    assert not added and not changed, "%s: added %r, changed or removed %r" % (what, added, changed)


def walk_never_began(root, what):
    """Update All's walk logs where it stopped and each entry it left; a
    command cancelled at its alert never began it (the walk's own stop at a
    close request would leave the files as they were all the same)."""
    log = root.read("Log.txt").decode("utf-8", "replace")
    for line in ("Update All stops here", "Not walked, Update All was stopped"):
        assert line not in log, "%s: the walk began (%r in the log)" % (what, line)


def make_files(root):
    """An aircraft (with line ends a save would change), paint sheets of its
    own and of a new aircraft (those a touch-up rewrites, beside which the
    outlines are made)."""
    text = e2e.made_new_aircraft_text(BUILT_ROOT).replace(b"\r\n", b"\n")
    root.write(PLANE, text)
    for base in (PLANE[:-4], "Untitled"):
        for sheet, rows in (("_paint.png", 64), ("_paint2.png", 16)):
            e2e.write_rgb_png(root.file(base + sheet), 64, rows, lambda x, y: (40 + x, 90, 200 - y))


def pick_special(p, wid, root, item_y):
    bar = os.path.join(root.tmp, "bar.png")
    e2e.screenshot(wid, bar)
    x = e2e.title_centres(e2e.image_pixels(bar))["Special"]
    e2e.drag_pick(p, wid, (x, 9), (x, item_y))
    e2e.wait_window(p, e2e.ALERT_WINDOW)
    e2e.wait_frame(p)


def close_at_the_alert(item_y):
    """The command at item_y of the Special menu, the close button at its
    alert: once with nothing changed (the program ends), once with changes
    (Quit's question, Cancel, the program runs on), nothing written."""
    command = [name for name, y in COMMANDS if y == item_y][0]
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        make_files(root)
        # A new aircraft, nothing changed: the close ends the program.
        before = files_of(root)
        p, wid = e2e.launch(root)
        e2e.settle(p, wid)
        pick_special(p, wid, root, item_y)
        e2e.send_close_request(wid)
        assert e2e.wait_exit(p) == 0, command
        unchanged(root, before, command + ", nothing changed")
        walk_never_began(root, command + ", nothing changed")

        # The changed aircraft: the close asks first; Cancel keeps the
        # program, which then does nothing of the command.
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE], exe=root.install(PROBE),
                            extra_env={"FRAMBECK_PROBE_WEAPON": WEAPON})
        e2e.settle(p, wid)
        before = files_of(root)
        pick_special(p, wid, root, item_y)
        e2e.send_close_request(wid)
        asked = "Save changes to %s first?" % PLANE
        e2e.wait_until("the question %r" % asked, lambda: e2e.question_text(p) == asked or p.poll() is not None)
        assert p.poll() is None, "%s: the program ended (exit code %r)" % (command, p.returncode)
        e2e.wait_frame(p)
        e2e.click_question_button(p, wid, "Cancel")
        e2e.wait_window(p, 0)
        # A few whole frames in the main window, each of which would draw
        # (and export) the aircraft.
        for _ in range(3):
            e2e.wait_frame(p)
        assert e2e.trace_window(p) == 0, (command, e2e.trace_window(p))
        unchanged(root, before, command + ", changes kept")
        e2e.end_without_saving(p, wid)
        walk_never_began(root, command + ", changes kept")
    finally:
        root.cleanup()


def test_create_paint_outlines():
    close_at_the_alert(COMMANDS[0][1])


def test_touch_up_textures():
    close_at_the_alert(COMMANDS[1][1])


def test_update_all_aircraft():
    close_at_the_alert(COMMANDS[2][1])


def test_export_aircraft_as_obj():
    close_at_the_alert(COMMANDS[3][1])


def test_touch_up_and_outlines_keep_the_names_the_paints_have():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        # The aircraft "T.acf", its paints in capitals (the names it asks
        # for, "T_paint.png" and "T_paint2.png", are found without regard
        # to case).
        plane, folder = "Aircraft/T/T.acf", "Aircraft/T"
        root.write(plane, e2e.made_new_aircraft_text(BUILT_ROOT))
        paints = ["Aircraft/T/T_PAINT.png", "Aircraft/T/T_Paint2.PNG"]
        for rel, rows in zip(paints, (64, 16)):
            e2e.write_rgb_png(root.file(rel), 64, rows, lambda x, y: (40 + x, 90, 200 - y))

        def names():
            return sorted(os.listdir(root.file(folder)))
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + plane])
        e2e.settle(p, wid)
        stamps = {rel: os.stat(root.file(rel)).st_mtime_ns for rel in paints}

        # Touch Up Textures: each paint written again under its own name.
        pick_special(p, wid, root, COMMANDS[1][1])
        e2e.xdotool("key", "--window", str(wid), "Return")
        e2e.wait_until("both paints to be written again",
                       lambda: all(os.stat(root.file(rel)).st_mtime_ns != stamps[rel] for rel in paints)
                       or len(names()) != 3)
        e2e.settle(p, wid)
        assert names() == ["T.acf", "T_PAINT.png", "T_Paint2.PNG"], names()

        # Create Paint Outlines: pictures named after the paints read.
        pick_special(p, wid, root, COMMANDS[0][1])
        e2e.xdotool("key", "--window", str(wid), "Return")
        e2e.wait_until("the outlines to be written", lambda: len(names()) >= 5)
        e2e.settle(p, wid)
        assert names() == ["T.acf", "T_PAINT.png", "T_PAINT_new.png", "T_Paint2.PNG", "T_Paint2_new.png"], names()
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_create_paint_outlines, test_touch_up_textures, test_update_all_aircraft,
                   test_export_aircraft_as_obj, test_touch_up_and_outlines_keep_the_names_the_paints_have])
