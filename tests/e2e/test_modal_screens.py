"""Modal screens hold, driven with the mouse and keys on the real windows:
under an alert, a question, the Open and Save dialogs and the about box no
command key runs beneath the screen (Ctrl+S pressed again under the alert of
a failed save, on a read-only file, on a full disk and through a link onto a
read-only disk (the alert names the file the link leads to), leaves the program
running with its edit, which can then be saved elsewhere); the window's
close request under a modal screen ends the screen and then asks about the
unsaved work, and Cancel keeps the program and the edit; Open of an aircraft
whose path is too long is refused with an alert; a stored interface
language that is not installed gives way to the installed one, and so does
a language list that names no installed language.  A stand-in
program (changed_aircraft_probe) starts like the program and gives the
aircraft and the weapon real edits (the tail number N999ZZ).  Files are
checked by their bytes."""
import contextlib
import os
import stat
import subprocess
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "changed_aircraft_probe")
WEAPON = "Weapons/W.wpn"
ALERT, QUESTION, ABOUT, OPEN, SAVE = 994, 995, 993, 999, 1000

# The File menu (its title at the left of the bar) and its entries; the
# About menu, last on the bar, and its one entry.
FILE_TITLE = (19, 9)
OPEN_ITEM = (20, 38)
SAVE_AS_ITEM = (20, 62)
ABOUT_TITLE = (396, 9)
ABOUT_ITEM = (436, 26)
DIALOG = (1000, 760)

xdotool = e2e.xdotool


def start_changed(root, plane):
    """The probe on plane with WEAPON as the edited weapon, both changed."""
    p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + plane], exe=root.install(PROBE),
                        extra_env={"FRAMBECK_PROBE_WEAPON": WEAPON})
    e2e.settle(p, wid)
    return p, wid


def keys(wid, *names):
    xdotool("key", "--window", str(wid), *names)


def alive_in(p, window):
    """Two whole frames later the program still runs and shows window."""
    e2e.wait_frame(p)
    e2e.wait_frame(p)
    assert p.poll() is None, "the program ended (exit code %r)" % p.returncode
    assert e2e.trace_window(p) == window, "window %r shows, not %r" % (e2e.trace_window(p), window)


def click_button(p, wid, window, size, caption):
    """A hand's click on the traced button with this caption of a window of
    that content size, centred on the client."""
    buttons = [r for r in e2e.trace_rows(p, "button") if r[2] == caption]
    assert buttons, "no button %r in %r" % (caption, e2e.trace_rows(p, "button"))
    point = e2e.Screen.point_in(size, int(buttons[0][0]), int(buttons[0][1]), e2e.window_size(wid))
    e2e.hand_click(p, wid, *point)


def save_elsewhere(p, wid, root, rel):
    """File > Save As, the row of "Aircraft" clicked (the folder written
    into), the rest of rel typed, Return: the aircraft is written at rel."""
    e2e.drag_pick(p, wid, FILE_TITLE, SAVE_AS_ITEM)
    e2e.wait_window(p, SAVE)
    e2e.wait_frame(p)
    row = [r for r in e2e.dialog_rows(p) if r[2] == "Aircraft"]
    assert row, e2e.dialog_rows(p)
    e2e.hand_click(p, wid, *e2e.Screen.point_in(DIALOG, 200, int(row[0][0]) + 4, e2e.window_size(wid)))
    # The name field takes the typing once clicked; its button saves.
    field = [line.split() for line in e2e.trace_lines(p)[1:] if line.startswith("text ")][0]
    e2e.hand_click(p, wid, *e2e.Screen.point_in(DIALOG, int(float(field[1])) + 100, int(float(field[2])),
                                                e2e.window_size(wid)))
    xdotool("key", "--window", str(wid), "End")
    xdotool("key", "--window", str(wid), "--repeat", "30", "--delay", "20", "BackSpace")
    xdotool("type", "--window", str(wid), "--delay", "120", rel[len("Aircraft/"):-4])
    e2e.wait_frame(p)
    click_button(p, wid, SAVE, DIALOG, "Save Aircraft")
    e2e.wait_until("%s to be written" % rel, lambda: os.path.exists(root.file(rel)) or p.poll() is not None)
    e2e.settle(p, wid)
    assert b"_tailnum N999ZZ" in root.read(rel), "the edit was not saved"


def log_count(root, text):
    return root.read("Log.txt").decode("utf-8", "replace").count(text)


def no_menus_alert_then_the_end(root, what):
    """A start with no language whose menus give anything to choose: the
    alert that the menu file holds no menus, logged once; Return ends the
    program."""
    p, wid = e2e.launch(root)
    e2e.wait_window(p, ALERT)
    e2e.wait_frame(p)
    keys(wid, "Return")
    assert e2e.wait_exit(p) == 0, what
    assert log_count(root, "The menu file holds no menus!") == 1, what


def failed_save_holds(p, wid, root, plane, cause):
    """Ctrl+S on a file that cannot be written: the alert; Ctrl+S and Ctrl+O
    again under it run nothing beneath; Return answers it and the program
    runs on with the file as it was.  The log holds the one alert (logged
    once answered), naming the cause."""
    before = root.digest(plane)
    xdotool("mousemove", "--window", str(wid), "500", "300")
    keys(wid, "ctrl+s")
    e2e.wait_window(p, ALERT)
    keys(wid, "ctrl+s")
    alive_in(p, ALERT)
    keys(wid, "ctrl+o")
    alive_in(p, ALERT)
    keys(wid, "Return")
    e2e.wait_window(p, 0)
    alive_in(p, 0)
    log = root.read("Log.txt").decode("utf-8", "replace")
    assert log.count("I could not save the file!") == 1 and cause in log, (cause, log[-1500:])
    assert root.digest(plane) == before, "the file changed"


@contextlib.contextmanager
def small_disk(folder, size):
    """A small tmpfs of size bytes mounted on folder (made here) while the
    block runs (the super-user only; the test is skipped for others)."""
    os.makedirs(folder)
    r = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d" % size, "tmpfs", folder], capture_output=True)
    if r.returncode != 0:
        raise e2e.Skipped("no small file system can be mounted here: %r" % r.stderr)
    try:
        yield
    finally:
        e2e.end_programs()
        subprocess.run(["umount", folder], check=False)


@contextlib.contextmanager
def read_only_file(root, plane):
    """The aircraft written and made read-only while the block runs (made
    writable again after, so that the folder can go)."""
    root.write(plane, e2e.made_new_aircraft_text(BUILT_ROOT))
    os.chmod(root.file(plane), stat.S_IRUSR | stat.S_IRGRP | stat.S_IROTH)
    try:
        yield
    finally:
        e2e.end_programs()
        os.chmod(root.file(plane), stat.S_IRUSR | stat.S_IWUSR)


@contextlib.contextmanager
def full_disk(root, plane):
    """The aircraft on a file system of its own, full."""
    text = e2e.made_new_aircraft_text(BUILT_ROOT)
    full = os.path.dirname(root.file(plane))
    with small_disk(full, len(text) + 256 * 1024):
        root.write(plane, text)
        # The rest of the room is taken.
        fd = os.open(os.path.join(full, "filler"), os.O_WRONLY | os.O_CREAT)
        try:
            while os.write(fd, b"\0" * 4096) > 0:
                pass
        except OSError:
            pass
        finally:
            os.close(fd)
        yield


# Each way a save fails: the aircraft's path, how its file is made
# unwritable, and the cause the alert names.
UNWRITABLE = [("a read-only file", "Aircraft/Test/Plane.acf", read_only_file,
               "The file or its folder may not be written."),
              ("a full disk", "Aircraft/Full/Plane.acf", full_disk, "The disk is full.")]


def test_ctrl_s_under_the_alert_of_a_failed_save():
    """For each way a save fails: Ctrl+S and Ctrl+O under the alert run
    nothing, and the edit can then be saved elsewhere."""
    e2e.need_display()
    skipped = []
    for what, plane, unwritable, cause in UNWRITABLE:
        root = e2e.Root(BUILT_ROOT)
        try:
            with unwritable(root, plane):
                p, wid = start_changed(root, plane)
                failed_save_holds(p, wid, root, plane, cause)
                save_elsewhere(p, wid, root, "Aircraft/Kept/Saved.acf")
                e2e.end_without_saving(p, wid)
        except e2e.Skipped as why:
            skipped.append("%s: %s" % (what, why))
        finally:
            e2e.end_programs()
            root.cleanup()
    if skipped:
        raise e2e.Skipped("; ".join(skipped))


def test_a_failed_save_through_a_link_names_the_file_and_the_cause():
    """The aircraft is a link to a file on a read-only file system: the
    save's alert names the file the link leads to and says the disk is
    read-only, and nothing of other systems or media."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        disk = os.path.join(root.tmp, "ReadOnly")
        with small_disk(disk, 4 * 1024 * 1024):
            real = os.path.join(disk, "Real.acf")
            with open(real, "wb") as f:
                f.write(e2e.made_new_aircraft_text(BUILT_ROOT))
            subprocess.run(["mount", "-o", "remount,ro", disk], check=True)
            plane = "Aircraft/Linked/Plane.acf"
            os.makedirs(os.path.dirname(root.file(plane)))
            os.symlink(real, root.file(plane))
            p, wid = start_changed(root, plane)
            failed_save_holds(p, wid, root, plane, "The disk is read-only.")
            log = root.read("Log.txt").decode("utf-8", "replace")
            assert "E/SYS: | %s\n" % real in log and "| %s\n" % root.file(plane) not in log, log[-1500:]
            assert "Windows" not in log and "CD!" not in log, log[-1500:]
            e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def test_command_keys_do_nothing_in_the_questions_and_dialogs():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        plane = "Aircraft/Test/Plane.acf"
        root.write(plane, e2e.made_new_aircraft_text(BUILT_ROOT))
        p, wid = start_changed(root, plane)
        before = root.digest(plane)
        # Open asks about the changed aircraft first: Ctrl+S and Ctrl+O at
        # the question, then Don't Save, and the same in the Open dialog.
        e2e.drag_pick(p, wid, FILE_TITLE, OPEN_ITEM)
        e2e.wait_question(p, "Save changes to %s first?" % plane)
        for key in ("ctrl+s", "ctrl+o"):
            keys(wid, key)
            alive_in(p, QUESTION)
        e2e.click_question_button(p, wid, "Don't Save")
        e2e.wait_question(p, "Save changes to %s first?" % WEAPON)
        e2e.click_question_button(p, wid, "Don't Save")
        e2e.wait_window(p, OPEN)
        for key in ("ctrl+s", "ctrl+o", "ctrl+s"):
            keys(wid, key)
            alive_in(p, OPEN)
        # The dialog still works: its Cancel leaves it.
        click_button(p, wid, OPEN, DIALOG, "Cancel")
        e2e.wait_window(p, 0)
        # The Save dialog: the keys type nothing into the name and save nothing.
        e2e.drag_pick(p, wid, FILE_TITLE, SAVE_AS_ITEM)
        e2e.wait_window(p, SAVE)
        for key in ("ctrl+s", "ctrl+o"):
            keys(wid, key)
            alive_in(p, SAVE)
        keys(wid, "Escape")
        e2e.wait_window(p, 0)
        alive_in(p, 0)
        assert root.digest(plane) == before, "the aircraft was written beneath a modal screen"
        assert sorted(os.listdir(root.file("Aircraft/Test"))) == ["Plane.acf"], os.listdir(root.file("Aircraft/Test"))
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def test_a_close_request_under_a_modal_screen_asks_first():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        plane = "Aircraft/Test/Plane.acf"
        root.write(plane, e2e.made_new_aircraft_text(BUILT_ROOT))
        p, wid = start_changed(root, plane)
        before = root.digest(plane)
        asked = "Save changes to %s first?" % plane

        def open_about():
            e2e.drag_pick(p, wid, ABOUT_TITLE, ABOUT_ITEM)
            e2e.wait_window(p, ABOUT)

        def open_save_as():
            e2e.drag_pick(p, wid, FILE_TITLE, SAVE_AS_ITEM)
            e2e.wait_window(p, SAVE)

        def open_question():
            # Open's question about the changed aircraft.
            e2e.drag_pick(p, wid, FILE_TITLE, OPEN_ITEM)
            e2e.wait_question(p, asked)

        for name, bring_up in (("Save As", open_save_as), ("the question", open_question),
                               ("the about box", open_about)):
            bring_up()
            e2e.wait_frame(p)
            e2e.send_close_request(wid)
            # The screen ends as its Cancel would; Quit's question follows.
            e2e.wait_question(p, asked)
            assert p.poll() is None, "closing under %s ended the program" % name
            e2e.click_question_button(p, wid, "Cancel")
            e2e.wait_window(p, 0)
            alive_in(p, 0)
            assert root.digest(plane) == before, name
        # The edit is still there: a close now asks about both again.
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def test_open_of_an_overlong_path_is_refused():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        folders = ["F%d%s" % (i, "x" * 98) for i in range(5)]
        deep = "Aircraft/" + "/".join(folders) + "/Plane.acf"
        assert len(deep) >= 520, len(deep)
        root.write(deep, e2e.made_new_aircraft_text(BUILT_ROOT))
        p, wid = e2e.launch(root)
        e2e.settle(p, wid)
        e2e.drag_pick(p, wid, FILE_TITLE, OPEN_ITEM)
        e2e.wait_window(p, OPEN)
        e2e.wait_frame(p)
        # Down the tree with the mouse: a folder's row opens it when what
        # it holds is not shown yet; the file's row chooses it.
        def row_of(caption):
            rows = [r for r in e2e.dialog_rows(p) if r[2].startswith(caption[:8])]
            return rows[0] if rows else None

        def click_row(found):
            e2e.hand_click(p, wid, *e2e.Screen.point_in(DIALOG, 200, int(found[0]) + 4, e2e.window_size(wid)))
        path = folders + ["Plane.acf"]
        for folder, inside in zip(path, path[1:]):
            found = e2e.wait_until("the row of %s (rows: %r)" % (folder[:8], e2e.dialog_rows(p)), lambda: row_of(folder))
            if not row_of(inside):
                click_row(found)
        click_row(e2e.wait_until("the aircraft's row (rows: %r)" % e2e.dialog_rows(p), lambda: row_of("Plane.acf")))
        click_button(p, wid, OPEN, DIALOG, "Open Aircraft")
        e2e.wait_window(p, ALERT)
        keys(wid, "Return")
        e2e.wait_window(p, 0)
        alive_in(p, 0)
        assert log_count(root, "This path is too long!") == 1
        assert e2e.close(p, wid) == 0
    finally:
        root.cleanup()


def test_a_stored_language_that_is_not_installed_gives_way():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        # Each way the stored language can be out of reach: listed but its
        # menus missing, the list empty, the list unreadable.
        lang = root.file("Resources/text/lang.txt")
        listed = root.read("Resources/text/lang.txt")
        cases = [("listed, menus missing", listed.replace(b"LANG en", b"LANG en\r\nLANG fr")),
                 ("an empty list", b""), ("an unreadable list", None)]
        for what, content in cases:
            if os.path.lexists(lang):
                os.remove(lang)
            if content is None:
                os.mkdir(lang)  # a folder where the list should be
            else:
                with open(lang, "wb") as f:
                    f.write(content)
            p, wid = e2e.launch(root, ["--pref:_lang=1"])
            e2e.settle(p, wid)
            assert e2e.close(p, wid) == 0, what
            log = root.read("Log.txt").decode("utf-8", "replace")
            assert "is not installed" in log and "using English" in log, (what, log[-3000:])
            if content is None:
                os.rmdir(lang)
    finally:
        root.cleanup()


def test_a_language_list_without_an_installed_language_starts_in_english():
    """After a first start and close (the preferences hold the language
    chosen), a language list that names only a language whose menus are not
    installed: every start comes up in English without an alert, and the log
    names the language that is missing and why."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root)
        e2e.settle(p, wid)
        assert e2e.close(p, wid) == 0
        assert b"\n_lang 0\n" in root.read("Output/preferences/Aviona Screen Res.prf").replace(b"\r\n", b"\n")
        root.write("Resources/text/lang.txt", b"I\r\n900 version\r\nLANG\r\nLANG de\r\n")
        for start in (1, 2):
            p, wid = e2e.launch(root)
            alive_in(p, 0)
            assert e2e.close(p, wid) == 0, start
            log = root.read("Log.txt").decode("utf-8", "replace")
            assert "The language Deutsch is listed but not installed: Resources/menus/German/Frambeck.txt is " \
                   "missing or not a menu file." in log, (start, log[-3000:])
            assert "No language of the list is installed; offering the installed ones, first English." in log, \
                (start, log[-3000:])
            assert "Cannot open file!" not in log and "English/Frambeck.txt is missing" not in log, log[-3000:]
    finally:
        root.cleanup()

MENUS = "Resources/menus/%s/Frambeck.txt"
MENU_HEADER = b"I\r\n1 version\r\n"
# A menu file cut right after its header, and one with damaged bytes after it.
EMPTY_MENUS = [("cut after its header", MENU_HEADER),
               ("garbage after its header", MENU_HEADER + b"\x89\xfe\x01 j\xc3(\r\n\x7f\x7f\x7f\r\n;;\r\n")]


def test_a_language_whose_menu_file_holds_no_menus_is_not_installed():
    """German listed and stored, its menu file without menus: the program
    starts in English, File > Open works from the menus, and the log says
    why; English cut the same way with German installed: German.  With
    every menu file empty, one alert says so and the program ends."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        english = root.read(MENUS % "English")
        root.write("Resources/text/lang.txt", b"I\r\n900 version\r\nLANG\r\nLANG en\r\nLANG de\r\n")
        cases = [("German " + what, "German", text, 2, "Deutsch", "English") for what, text in EMPTY_MENUS]
        cases += [("English " + what, "English", text, 0, "English", "Deutsch") for what, text in EMPTY_MENUS]
        for what, folder, text, stored, name, started in cases:
            root.write(MENUS % "English", english)
            root.write(MENUS % "German", english)
            root.write(MENUS % folder, text)
            p, wid = e2e.launch(root, ["--pref:_lang=%d" % stored])
            e2e.settle(p, wid)
            # Open is reachable from the menus.
            e2e.drag_pick(p, wid, FILE_TITLE, OPEN_ITEM)
            e2e.wait_window(p, OPEN)
            e2e.wait_frame(p)
            keys(wid, "Escape")
            e2e.wait_window(p, 0)
            assert e2e.close(p, wid) == 0, what
            log = root.read("Log.txt").decode("utf-8", "replace")
            why = "Resources/menus/%s/Frambeck.txt holds no menus" % folder
            assert "The language %s is listed but not installed: %s." % (name, why) in log, (what, log[-3000:])
            assert "The stored interface language %s is not installed: %s; using %s instead." % (
                name, why, started) in log, (what, log[-3000:])

        # No language with menus: one alert, then the end.
        root.write("Resources/text/lang.txt", b"I\r\n900 version\r\nLANG\r\nLANG en\r\n")
        os.remove(root.file(MENUS % "German"))
        for what, text in EMPTY_MENUS:
            root.write(MENUS % "English", text)
            no_menus_alert_then_the_end(root, what)
    finally:
        root.cleanup()


QUIT_ITEM = (20, 76)
# Menu files whose items run no command of the program: items of unknown
# numbers, and damaged bytes whose lines begin with digits.
NO_COMMAND_MENUS = [("items of unknown numbers", MENU_HEADER + b"0 File\r\n9001 Fly Now\r\n9002 Land\r\n-\r\n"),
                    ("digits and damaged bytes", MENU_HEADER + b"7 \x89\xfe\r\n42\x01\xc3(\r\n1999 \x7f\x7f\r\n"),
                    # Numbers among the design windows' where no window
                    # answers: they would open an empty window.
                    ("design window numbers no window answers",
                     MENU_HEADER + b"0 Standard\r\n700 Nothing\r\n899 Nothing Either\r\n-\r\n")]


def test_a_menu_file_whose_items_run_no_command_is_not_installed():
    """English stored, its menu file of items that run no command, German
    installed: the program starts in German, the log says why, and File >
    Open and File > Quit are reachable from the menus.  With no other
    language, the alert that the menu file holds no menus, and the end."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        english = root.read(MENUS % "English")
        for what, text in NO_COMMAND_MENUS:
            root.write("Resources/text/lang.txt", b"I\r\n900 version\r\nLANG\r\nLANG en\r\nLANG de\r\n")
            root.write(MENUS % "German", english)
            root.write(MENUS % "English", text)
            p, wid = e2e.launch(root, ["--pref:_lang=0"])
            e2e.settle(p, wid)
            e2e.drag_pick(p, wid, FILE_TITLE, OPEN_ITEM)
            e2e.wait_window(p, OPEN)
            e2e.wait_frame(p)
            keys(wid, "Escape")
            e2e.wait_window(p, 0)
            e2e.wait_frame(p)
            e2e.drag_pick(p, wid, FILE_TITLE, QUIT_ITEM)
            assert e2e.wait_exit(p) == 0, what
            log = root.read("Log.txt").decode("utf-8", "replace")
            why = "Resources/menus/English/Frambeck.txt holds no menus"
            assert "The language English is listed but not installed: %s." % why in log, (what, log[-3000:])
            assert "using Deutsch instead" in log, (what, log[-3000:])

            root.write("Resources/text/lang.txt", b"I\r\n900 version\r\nLANG\r\nLANG en\r\n")
            os.remove(root.file(MENUS % "German"))
            no_menus_alert_then_the_end(root, what)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_ctrl_s_under_the_alert_of_a_failed_save,
                   test_a_failed_save_through_a_link_names_the_file_and_the_cause,
                   test_command_keys_do_nothing_in_the_questions_and_dialogs,
                   test_a_close_request_under_a_modal_screen_asks_first, test_open_of_an_overlong_path_is_refused,
                   test_a_stored_language_that_is_not_installed_gives_way,
                   test_a_language_list_without_an_installed_language_starts_in_english,
                   test_a_language_whose_menu_file_holds_no_menus_is_not_installed,
                   test_a_menu_file_whose_items_run_no_command_is_not_installed])
