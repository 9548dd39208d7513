"""File > Open and File > Save As through the open and save dialog, on a
copy of the root folder holding two aircraft the program wrote itself,
"Aircraft/Test/Plane.acf" and "Aircraft/Other/Second.acf": the Open window
shows the folder tree with its rows 15 points apart from the list's top, a
click on a folder and Enter open the aircraft in it, and Save As with a
typed name writes it beside the opened one.  "Plane.acf" has an icon,
"Plane_icon.png", of four coloured quarters, which the Open window's
carousel shows upright in the middle.  A second run with a new
aircraft cancels the Open dialog with Escape, and Ctrl+S then asks for a
name (cancelled too): nothing is written, under "Aircraft/" or elsewhere.  A third
run opens, through the dialog, files that are not aircraft it reads
(garbage, cut short, of a later version): each brings the alert, leaves a
new aircraft, and the Ctrl+S after it asks for a name in the save dialog
(cancelled with Escape), never writing the file that failed.  A Ctrl+S of
an opened aircraft removes the temporary files that killed saves left
beside it, and only those.  The screenshot of the Open window is kept beside the
build in tests/screenshots/ for a person to look at."""
import os
import shutil
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
KEPT_SHOTS = os.path.join(BUILD_DIR, "tests", "screenshots")
PROGRAM = "Output/preferences/Frambeck.prf"
PLANE = "Aircraft/Test/Plane.acf"
PLANE_ICON = "Aircraft/Test/Plane_icon.png"
SECOND = "Aircraft/Other/Second.acf"
COPY = "Aircraft/Other/Copy.acf"

# The File menu's title and its entries "Open..." and "Save As...", 12 points
# apart below the 18-point bar.
FILE_TITLE = (19, 9)
OPEN_ITEM = (20, 38)
SAVE_AS_ITEM = (20, 62)
# The Open and Save windows, their content size, centred on the client.
OPEN_WINDOW, SAVE_WINDOW, QUESTION_WINDOW = 999, 1000, 995
DIALOG = (1000, 760)
# The tree's rows: the list's top (760 - 53) less 17, then 15 points a row.
ROWS = [690, 675, 660, 645, 630]
# The carousel's middle icon: a 250-point box centred 75 points above the
# carousel's centre (715, 510), the picture 10 points inside it on every
# side; the middles of its quarters, 57 points from its centre.
ICON_CENTRE = (715, 585)
QUARTERS = {"red": (-57, 57), "green": (57, 57), "blue": (-57, -57), "yellow": (57, -57)}
QUARTER_RGB = {"red": (255, 0, 0), "green": (0, 255, 0), "blue": (0, 0, 255), "yellow": (255, 255, 0)}


xdotool = e2e.xdotool


def start(root, args=()):
    """Starts the program, waits until it takes input and answers the alert
    of an aircraft that fails a design check when it reads one."""
    p, wid = e2e.launch(root, list(args))
    e2e.settle(p, wid)
    return p, wid


def close(p, wid):
    assert e2e.close(p, wid) == 0


def click(p, wid, x, y):
    """A click as a hand makes it: press and release, each seen by a frame."""
    xdotool("mousemove", "--window", str(wid), str(x), str(y))
    e2e.wait_frame(p)
    xdotool("mousedown", "--window", str(wid), "1")
    e2e.wait_frame(p)
    xdotool("mouseup", "--window", str(wid), "1")
    e2e.wait_frame(p)


def pick(p, wid, item, window):
    """Presses on the File menu's title, drags onto an item and releases
    there, each step seen by a frame; then waits until the item's window
    shows and has been drawn."""
    xdotool("mousemove", "--window", str(wid), *map(str, FILE_TITLE))
    xdotool("mousedown", "--window", str(wid), "1")
    e2e.wait_frame(p)
    xdotool("mousemove", "--window", str(wid), *map(str, item))
    e2e.wait_frame(p)
    xdotool("mouseup", "--window", str(wid), "1")
    e2e.wait_window(p, window)
    e2e.wait_frame(p)


def wait_for_change(p, wid, root, rel, before):
    """Waits until the file at rel exists with another modification time,
    then until the program is back in window 0."""
    path = root.file(rel)
    e2e.wait_until("%s to be written" % rel,
                   lambda: os.path.exists(path) and os.stat(path).st_mtime_ns != before)
    e2e.settle(p, wid)


def write_quartered_icon(root, rel):
    """A 64 x 64 icon in four quarters as the picture is seen: red top left,
    green top right, blue bottom left, yellow bottom right."""
    def colour_at(x, y):
        name = ("red", "green") if y < 32 else ("blue", "yellow")
        return QUARTER_RGB[name[x >= 32]]
    e2e.write_rgb_png(root.file(rel), 64, 64, colour_at)


def near(c, want):
    return all(abs(a - b) <= 40 for a, b in zip(c, want))


def mtime(root, rel):
    path = root.file(rel)
    return os.stat(path).st_mtime_ns if os.path.exists(path) else None


def program_written(root, rel, resave):
    """A new aircraft saved by the program as "Untitled.acf" and moved to rel;
    with resave, opened from there and saved once more, so that from then on
    each save of it writes the same bytes."""
    p, wid = start(root)
    e2e.save_with_ctrl_s(p, root, wid, "Untitled.acf")
    close(p, wid)
    os.makedirs(os.path.dirname(root.file(rel)), exist_ok=True)
    os.replace(root.file("Untitled.acf"), root.file(rel))
    if resave:
        p, wid = start(root, ["--pref:_acf_path_rel=" + rel])
        e2e.save_with_ctrl_s(p, root, wid, rel)
        close(p, wid)


Screen = e2e.Screen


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
        write_quartered_icon(root, PLANE_ICON)

        p, wid = start(root, ["--pref:_acf_path_rel=" + PLANE])
        pick(p, wid, OPEN_ITEM, OPEN_WINDOW)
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
        # The opened aircraft's icon, upright, in the middle of the carousel.
        seen = {name: s.rgb(ICON_CENTRE[0] + dx, ICON_CENTRE[1] + dy) for name, (dx, dy) in QUARTERS.items()}
        assert all(near(seen[name], QUARTER_RGB[name]) for name in QUARTERS), "icon quarters: %r" % seen

        click(p, wid, *s.window_point(200, 660 + 4))  # the row of "Other"
        xdotool("key", "--window", str(wid), "Return")
        e2e.settle(p, wid)

        pick(p, wid, SAVE_AS_ITEM, SAVE_WINDOW)
        # Keys reach the program in the order typed, Return last.
        xdotool("type", "--window", str(wid), "--delay", "120", "Copy")
        xdotool("key", "--window", str(wid), "Return")
        wait_for_change(p, wid, root, COPY, None)
        close(p, wid)
        assert root.read(COPY) == second, "Save As wrote other bytes than the opened aircraft's"
        assert root.read(SECOND) == second, "the opened aircraft changed"
        assert saved_path(root) == COPY, saved_path(root)
    finally:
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
        pick(p, wid, OPEN_ITEM, OPEN_WINDOW)
        xdotool("key", "--window", str(wid), "Escape")
        e2e.settle(p, wid)
        # A new aircraft has no file of its own: Ctrl+S asks for a name.
        xdotool("mousemove", "--window", str(wid), "500", "300")
        xdotool("key", "--window", str(wid), "ctrl+s")
        e2e.wait_window(p, e2e.SAVE_DIALOG)
        e2e.wait_frame(p)
        xdotool("key", "--window", str(wid), "Escape")
        e2e.settle(p, wid)
        close(p, wid)
        assert not os.path.exists(root.file("Untitled.acf"))
        assert sorted(os.walk(root.file("Aircraft"))) == listing, "a file under Aircraft/ appeared"
        for rel, (data, stamp) in before.items():
            assert root.read(rel) == data and mtime(root, rel) == stamp, "%s changed" % rel
        # A new aircraft has no file to reopen at the next start.
        assert saved_path(root) is None, saved_path(root)
    finally:
        root.cleanup()


def test_a_save_removes_what_killed_saves_of_its_file_left():
    """Temporary files that killed saves left beside the aircraft
    ("<name>.<12 lower-case hex digits>.tmp", beginning as its saves do) go
    at its next save; files that only look like them stay: other names,
    other content under such a name, and a second name of a file."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        program_written(root, PLANE, False)
        cut_off = root.read(PLANE)[:50000]
        left = [PLANE + ".0123456789ab.tmp", PLANE + ".fedcba987654.tmp"]
        alike = [PLANE + ".tmp", PLANE + ".0123456789AB.tmp", PLANE + ".0123456789ab.tmp.bak",
                 "Aircraft/Test/Other.acf.0123456789ab.tmp"]
        own = PLANE + ".00000000beef.tmp"  # the user's own file under such a name
        linked = PLANE + ".00000000cafe.tmp"  # a second name of the user's copy
        for rel in left + alike + [own, linked]:
            with open(root.file(rel), "wb") as f:
                f.write(cut_off if rel in left or rel == linked else b"x" * 100000)
        os.link(root.file(linked), root.file("Aircraft/Test/copy.acf"))
        p, wid = start(root, ["--pref:_acf_path_rel=" + PLANE])
        e2e.save_with_ctrl_s(p, root, wid, PLANE)
        close(p, wid)
        for rel in left:
            assert not os.path.exists(root.file(rel)), rel
        for rel in alike + [own]:
            assert root.read(rel) == b"x" * 100000, rel
        assert root.read(linked) == cut_off and root.read("Aircraft/Test/copy.acf") == cut_off
    finally:
        root.cleanup()


# Files that are not aircraft this program reads, each in a folder of its
# own under "Aircraft/", in the order the tree lists them.
BAD_FOLDERS = ["A_Garbage", "B_Cut", "C_OldCut", "D_Future"]


def dialog_rows(p):
    """(y, highlighted, caption, is_folder) of the dialog's list rows the
    last control trace holds."""
    out = []
    for line in e2e.trace_lines(p)[1:]:
        f = line.split(" ", 10)
        if f[0] == "row":
            out.append((float(f[2]), f[6] == "1", f[10] if len(f) > 10 else "", f[5] == "1"))
    return out


def lit_rows(p):
    """The captions of the highlighted rows, folders and files apart."""
    rows = dialog_rows(p)
    return ([r[2] for r in rows if r[1] and r[3]], [r[2] for r in rows if r[1] and not r[3]])


def click_row(p, wid, client, caption):
    """Clicks the row captioned so (the first one in the list)."""
    rows = [r for r in dialog_rows(p) if r[2] == caption]
    assert rows, "no row %r in %r" % (caption, dialog_rows(p))
    click(p, wid, *Screen.point_in(DIALOG, 200, rows[0][0] + 4, client))


def close_without_saving(p, wid):
    """The close request; a question about unsaved changes is answered Don't
    Save.  Fails unless the program ends with exit code 0."""
    e2e.send_close_request(wid)
    e2e.wait_until("the program to end or ask", lambda: p.poll() is not None or e2e.trace_window(p) == QUESTION_WINDOW)
    if p.poll() is None:
        e2e.answer_dont_save(p, wid)
    assert e2e.wait_exit(p) == 0


def bad_aircraft(good):
    """The bytes of each bad file, by folder: garbage, a text aircraft cut
    after its version line, an old binary aircraft (version 902) cut inside
    its fixed block, and a text aircraft of a later version."""
    header_end = good.index(b"ACF\r\n")
    return {
        "A_Garbage": bytes((i * 37 + 11) % 256 for i in range(4000)),
        "B_Cut": good[:header_end],
        "C_OldCut": b"i" + (902).to_bytes(4, "little") + bytes(100000),
        "D_Future": good.replace(b"1004 version", b"1100 version", 1),
    }


def test_a_failed_open_leaves_a_new_aircraft_and_ctrl_s_never_writes_the_file_that_failed():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        bad = bad_aircraft(e2e.new_aircraft_text(root))
        os.remove(root.file("Untitled.acf"))
        for folder, data in bad.items():
            os.makedirs(root.file("Aircraft/" + folder), exist_ok=True)
            with open(root.file("Aircraft/%s/Bad.acf" % folder), "wb") as f:
                f.write(data)
        stamps = {folder: mtime(root, "Aircraft/%s/Bad.acf" % folder) for folder in bad}

        p, wid = start(root)
        client = e2e.window_size(wid)
        for n, folder in enumerate(BAD_FOLDERS):
            rel = "Aircraft/%s/Bad.acf" % folder
            e2e.open_file_dialog(p, wid)
            rows = dialog_rows(p)
            lit = [i for i, r in enumerate(rows) if r[1] and not r[3]]
            if n == 0:
                # Nothing clicked yet (the new aircraft has no file): the
                # dialog shows highlighted the file Open opens, the tree's
                # first, in its folder opened.
                assert lit_rows(p) == ([rows[0][2]], ["Bad.acf"]) and rows[lit[0] - 1][2] == folder, rows
            else:
                # The dialog comes back as it was left: the folder picked
                # (the whole tree the first time) and the file that failed,
                # the one Open opens, highlighted.
                picked = rows[0][2] if n == 1 else BAD_FOLDERS[n - 1]
                assert lit_rows(p) == ([picked], ["Bad.acf"]), rows
                assert rows[lit[0] - 1][2] == BAD_FOLDERS[n - 1], rows
                # A click on the next folder opens it: its file is the one
                # Open opens, highlighted under it.
                click_row(p, wid, client, folder)
                e2e.wait_frame(p)
                assert lit_rows(p) == ([folder], ["Bad.acf"]), dialog_rows(p)
            xdotool("key", "--window", str(wid), "Return")
            e2e.wait_window(p, e2e.ALERT_WINDOW)  # "I could not open this airplane!"
            e2e.settle(p, wid)

            # The aircraft left has no file of its own: Ctrl+S asks for a
            # name, in the folder the Save dialog shows highlighted: the
            # failed file's, which is where Save would write.
            xdotool("mousemove", "--window", str(wid), "500", "300")
            xdotool("key", "--window", str(wid), "ctrl+s")
            e2e.wait_window(p, e2e.SAVE_DIALOG)
            e2e.wait_frame(p)
            assert lit_rows(p) == ([folder], []), lit_rows(p)
            xdotool("key", "--window", str(wid), "Escape")
            e2e.settle(p, wid)
            assert root.read(rel) == bad[folder] and mtime(root, rel) == stamps[folder], \
                "Ctrl+S after the failed open of %s wrote that file" % rel
            assert not os.path.exists(root.file("Untitled.acf")), "Ctrl+S wrote Untitled.acf without a name"
        close_without_saving(p, wid)
        for folder, data in bad.items():
            rel = "Aircraft/%s/Bad.acf" % folder
            assert root.read(rel) == data and mtime(root, rel) == stamps[folder], "%s changed" % rel
        # A new aircraft has no file to reopen at the next start.
        assert saved_path(root) is None, saved_path(root)
    finally:
        root.cleanup()


def test_save_as_edits_a_long_offered_name_at_its_end():
    """A name of 250 bytes, as the Save window offers it for the opened
    aircraft: End and a typed "2" add the 2 at its end, and the aircraft is
    saved under the whole 255-byte name (".acf" after it)."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        stem = ("MaritimePatrolVariant" * 12)[:246]
        rel = "Aircraft/Long/" + stem + ".acf"
        saved = "Aircraft/Long/" + stem + ".acf2.acf"
        assert len(os.path.basename(saved).encode()) == 255
        program_written(root, rel, False)
        p, wid = start(root, ["--pref:_acf_path_rel=" + rel])
        pick(p, wid, SAVE_AS_ITEM, SAVE_WINDOW)
        xdotool("key", "--window", str(wid), "End")
        e2e.wait_frame(p)
        xdotool("type", "--window", str(wid), "--delay", "120", "2")
        e2e.wait_frame(p)
        xdotool("key", "--window", str(wid), "Return")
        wait_for_change(p, wid, root, saved, None)
        close(p, wid)
        assert saved_path(root) == saved, saved_path(root)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_open_a_folder_with_a_click_and_enter_then_save_as_a_typed_name,
                   test_a_cancelled_open_leaves_a_new_aircraft_where_it_was,
                   test_a_save_removes_what_killed_saves_of_its_file_left,
                   test_save_as_edits_a_long_offered_name_at_its_end,
                   test_a_failed_open_leaves_a_new_aircraft_and_ctrl_s_never_writes_the_file_that_failed])
