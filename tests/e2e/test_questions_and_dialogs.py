"""The questions and file dialogs driven with the mouse on the real windows:
one click answers one question (an aircraft and a weapon both changed, File
> Quit asks about each in turn); Save As of an aircraft and Save Weapon As
ask before they replace another file, and after "Don't Replace" the save
dialog comes back with the folder and name the user chose; New Weapon and
Load Weapon ask before they drop the weapon's changes; the Open dialog opens
the aircraft its list highlights and shows that aircraft's picture; Quit and
New leave no false trail (a new aircraft without a file is not stored as the
one to reopen, and after New nothing counts as changed).  A stand-in program
(changed_aircraft_probe) starts like the program and gives the aircraft and
the weapon real edits.  Every file is checked by its bytes (a hash) after
each answer.  Dialog rows, buttons and texts are found through the control
trace."""
import hashlib
import os
import re
import shutil
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "changed_aircraft_probe")
PROGRAM = "Output/preferences/Frambeck.prf"
PLANE = "Aircraft/Test/Plane.acf"
WEAPON = "Weapons/W.wpn"
QUESTION_WINDOW = 995

# The File menu: its title at the left of the 18-point bar; New, Open and
# Save As are its first, second and fourth entries (12 points apart), Quit
# its sixth (below a separator).
FILE_TITLE = (19, 9)
NEW_ITEM = (20, 26)
OPEN_ITEM = (20, 38)
SAVE_AS_ITEM = (20, 62)
QUIT_ITEM = (20, 76)
# The Expert menu's item "Weapon Geo": the first item at 26, 12 points an
# item, 2 points a separator.
WEAPON_GEO_ITEM_Y = 26 + 12 * 6 + 2 * 1
WEAPON_GEO = 909
WEAPON_GEO_HEIGHT = 736
OPEN_WINDOW, SAVE_WINDOW = 999, 1000
DIALOG = (1000, 760)
# The middle of the carousel's middle icon (the box centred 75 points above
# the carousel's centre (715, 510)).
ICON_CENTRE = (715, 585)
# A point of each list row right of its text: grey on the highlighted row,
# the list's white on the others.
HIGHLIGHT_X = 395

xdotool = e2e.xdotool


def wait_question(p, text):
    """Waits until the question on screen says text; fails at once when the
    program ends, or when the alert screen comes instead."""
    def shown():
        if p.poll() is not None:
            raise AssertionError("the program ended (exit code %r) instead of asking %r" % (p.returncode, text))
        if e2e.trace_window(p) == e2e.ALERT_WINDOW:
            raise AssertionError("an alert came instead of the question %r" % text)
        return e2e.question_text(p) == text
    try:
        e2e.wait_until("the question %r" % text, shown)
    except AssertionError as e:
        raise AssertionError("%s; on screen: window %r, %r" % (e, e2e.trace_window(p), e2e.question_text(p)))
    e2e.wait_frame(p)


def answer(p, wid, caption):
    e2e.click_question_button(p, wid, caption)


def ask_quit(p, wid):
    e2e.drag_pick(p, wid, FILE_TITLE, QUIT_ITEM)


def size_of(window, wid):
    """The content size of a window on this client."""
    client = e2e.window_size(wid)
    return {WEAPON_GEO: (client[0], WEAPON_GEO_HEIGHT), OPEN_WINDOW: DIALOG, SAVE_WINDOW: DIALOG}[window]


def click_content(p, wid, window, x, y):
    """A hand's click on the content point (x, y) of a window on screen."""
    e2e.hand_click(p, wid, *e2e.Screen.point_in(size_of(window, wid), int(x), int(y), e2e.window_size(wid)))


def click_button(p, wid, window, caption):
    buttons = [r for r in e2e.trace_rows(p, "button") if r[2] == caption]
    assert buttons, "no button %r in %r" % (caption, e2e.trace_rows(p, "button"))
    click_content(p, wid, window, buttons[0][0], buttons[0][1])


def labels(p):
    return [r[2] for r in e2e.trace_rows(p, "label")]


def wait_window_drawn(p, window):
    e2e.wait_window(p, window)
    e2e.wait_frame(p)


def type_and_enter(wid, text):
    # Keys reach the program in the order typed, Return last.
    xdotool("type", "--window", str(wid), "--delay", "120", text)
    xdotool("key", "--window", str(wid), "Return")


def start_with_both_changed(root):
    """The probe on PLANE with WEAPON as the edited weapon, both changed."""
    p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE], exe=root.install(PROBE),
                        extra_env={"FRAMBECK_PROBE_WEAPON": WEAPON})
    e2e.settle(p, wid)
    return p, wid


def test_one_click_answers_one_question():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        original = e2e.made_new_aircraft_text(BUILT_ROOT)
        plane_question = "Save changes to %s first?" % PLANE
        weapon_question = "Save changes to %s first?" % WEAPON
        # The first question's answer, the second's (None: no second
        # question), and whether each file is then written anew.
        cases = [("Save", "Don't Save", True, False),
                 ("Don't Save", "Save", False, True),
                 ("Cancel", None, False, False)]
        plane_before = hashlib.sha256(original).hexdigest()
        for first, second, plane_saved, weapon_saved in cases:
            # The aircraft as the program wrote it; the weapon written new by
            # the probe.
            root.write(PLANE, original)
            if os.path.exists(root.file(WEAPON)):
                os.remove(root.file(WEAPON))
            p, wid = start_with_both_changed(root)
            weapon_before = root.digest(WEAPON)

            ask_quit(p, wid)
            wait_question(p, plane_question)
            answer(p, wid, first)
            if second is None:
                e2e.wait_window(p, 0)
                e2e.wait_frame(p)
                assert p.poll() is None, "Cancel ended the program"
                assert root.digest(PLANE) == plane_before and root.digest(WEAPON) == weapon_before
                # The command stopped: quitting asks about both again.
                ask_quit(p, wid)
                wait_question(p, plane_question)
                answer(p, wid, "Don't Save")
                wait_question(p, weapon_question)
                answer(p, wid, "Don't Save")
            else:
                # The weapon's question comes, whatever the first answer
                # wrote; nothing of the weapon was written yet.
                wait_question(p, weapon_question)
                assert (root.digest(PLANE) != plane_before) == plane_saved, first
                assert root.digest(WEAPON) == weapon_before, "the weapon was written before its question"
                answer(p, wid, second)
            assert e2e.wait_exit(p) == 0
            plane = root.read(PLANE)
            assert (root.digest(PLANE) != plane_before) == plane_saved, (first, second)
            assert (b"_tailnum N999ZZ" in plane) == plane_saved, (first, second)
            assert (root.digest(WEAPON) != weapon_before) == weapon_saved, (first, second)
    finally:
        root.cleanup()


def test_quit_and_new_leave_no_false_trail():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        # A new aircraft with no file: Quit stores no aircraft to reopen.
        p, wid = e2e.launch(root)
        e2e.settle(p, wid)
        ask_quit(p, wid)
        assert e2e.wait_exit(p) == 0
        assert b"_acf_path_rel" not in root.read(PROGRAM), "a new aircraft's name was stored to be reopened"

        # A changed aircraft, File > New, "Don't Save": the new aircraft
        # holds no change, so Quit asks nothing.
        root.write(PLANE, e2e.made_new_aircraft_text(BUILT_ROOT))
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE], exe=root.install(PROBE))
        e2e.settle(p, wid)
        e2e.drag_pick(p, wid, FILE_TITLE, NEW_ITEM)
        wait_question(p, "Save changes to %s first?" % PLANE)
        answer(p, wid, "Don't Save")
        e2e.wait_window(p, 0)
        e2e.wait_frame(p)
        ask_quit(p, wid)
        e2e.wait_until("the program to end or ask", lambda: p.poll() is not None or e2e.question_text(p))
        assert p.poll() is not None, "Quit asked to save an untouched new aircraft: %r" % e2e.question_text(p)
        assert p.returncode == 0
        assert b"_acf_path_rel" not in root.read(PROGRAM)
    finally:
        root.cleanup()


def replace_question(rel):
    return "%s already exists. Do you want to replace it?" % rel


def test_save_as_asks_before_replacing_and_comes_back_as_chosen():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        victim = "Aircraft/Sub/Victim.acf"
        theirs = b"I\r\n1004 version\r\nACF\r\n\r\nsomeone else's aircraft\r\n"
        root.write(victim, theirs)
        p, wid = e2e.launch(root)
        e2e.settle(p, wid)

        # Save As, a folder and a name typed: the file there is someone
        # else's.  "Don't Replace" brings the dialog back with that folder
        # and name, so Return asks about the same file again.
        e2e.drag_pick(p, wid, FILE_TITLE, SAVE_AS_ITEM)
        wait_window_drawn(p, SAVE_WINDOW)
        type_and_enter(wid, "Aircraft/Sub/Victim")
        wait_question(p, replace_question(victim))
        answer(p, wid, "Don't Replace")
        wait_window_drawn(p, SAVE_WINDOW)
        assert root.read(victim) == theirs, "the file was replaced"
        xdotool("key", "--window", str(wid), "Return")
        wait_question(p, replace_question(victim))
        answer(p, wid, "Don't Replace")
        wait_window_drawn(p, SAVE_WINDOW)
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        e2e.wait_frame(p)
        assert root.read(victim) == theirs, "the file was replaced"
        assert not os.path.exists(root.file("Victim.acf")), "the aircraft was saved in the root folder"
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def open_weapon_geo(p, wid):
    bar = os.path.join(os.path.dirname(p.trace), "bar.png")
    e2e.screenshot(wid, bar)
    expert = e2e.title_centres(e2e.image_pixels(bar))["Expert"]
    e2e.drag_pick(p, wid, (expert, 9), (expert, WEAPON_GEO_ITEM_Y))
    wait_window_drawn(p, WEAPON_GEO)


def weapon_path_shown(p):
    """The weapon file path Weapon Geo shows (the first label it traces)."""
    shown = labels(p)
    return shown[0] if shown else None


def test_weapon_file_buttons_ask_before_they_replace():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        gun = "Weapons/Gun1.wpn"
        theirs = b"someone else's weapon"
        root.write(gun, theirs)
        p, wid = e2e.launch(root)
        e2e.settle(p, wid)
        open_weapon_geo(p, wid)

        # Save Weapon As onto another weapon file: the question names it as
        # the file has it; "Don't Replace" brings the dialog back, Return
        # asks again, "Replace" writes the weapon there.
        click_button(p, wid, WEAPON_GEO, "Save Weapon As")
        wait_window_drawn(p, SAVE_WINDOW)
        type_and_enter(wid, "Gun1")
        wait_question(p, replace_question(gun))
        answer(p, wid, "Don't Replace")
        wait_window_drawn(p, SAVE_WINDOW)
        assert root.read(gun) == theirs, "the weapon file was replaced without a yes"
        xdotool("key", "--window", str(wid), "Return")
        wait_question(p, replace_question(gun))
        answer(p, wid, "Replace")
        wait_window_drawn(p, WEAPON_GEO)
        e2e.wait_until("the weapon to be written", lambda: root.read(gun) != theirs)
        saved = root.digest(gun)
        e2e.wait_until("the path shown", lambda: weapon_path_shown(p) == gun)

        # A change (the kind "gun"), then New Weapon: the question; Cancel
        # keeps the weapon and its file.
        click_content(p, wid, WEAPON_GEO, 45, 340 + 3)
        e2e.wait_frame(p)
        click_button(p, wid, WEAPON_GEO, "New Weapon")
        changes = "Save changes to %s first?" % gun
        wait_question(p, changes)
        answer(p, wid, "Cancel")
        wait_window_drawn(p, WEAPON_GEO)
        assert weapon_path_shown(p) == gun and root.digest(gun) == saved

        # Load Weapon: the same question; Save writes the changed weapon,
        # then the Open dialog comes (left with Escape).
        click_button(p, wid, WEAPON_GEO, "Load Weapon")
        wait_question(p, changes)
        answer(p, wid, "Save")
        wait_window_drawn(p, OPEN_WINDOW)
        assert root.digest(gun) != saved, "Save did not write the weapon"
        saved = root.digest(gun)
        xdotool("key", "--window", str(wid), "Escape")
        wait_window_drawn(p, WEAPON_GEO)

        # Saved, the weapon holds no change: New Weapon asks nothing (its own
        # press is no edit) and empties the weapon.
        click_button(p, wid, WEAPON_GEO, "New Weapon")
        e2e.wait_until("the new weapon", lambda: weapon_path_shown(p) == "" or e2e.question_text(p))
        assert e2e.question_text(p) is None and e2e.trace_window(p) == WEAPON_GEO, e2e.question_text(p)
        assert root.digest(gun) == saved

        # A change to the new weapon, which has no file: New Weapon asks, and
        # Save names the file first in the save dialog (left with Escape:
        # the command stops, the weapon stays).
        click_content(p, wid, WEAPON_GEO, 45, 340 + 3)
        e2e.wait_frame(p)
        click_button(p, wid, WEAPON_GEO, "New Weapon")
        wait_question(p, "Save changes to New Weapon first?")
        answer(p, wid, "Save")
        wait_window_drawn(p, SAVE_WINDOW)
        xdotool("key", "--window", str(wid), "Escape")
        wait_window_drawn(p, WEAPON_GEO)
        assert weapon_path_shown(p) == ""
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        e2e.end_without_saving(p, wid)
        assert root.digest(gun) == saved
    finally:
        root.cleanup()


# The aircraft of the Open dialog test and the colour of each one's icon;
# "E" has no icon (the default file icon shows).  There are more pictures
# than the carousel keeps loaded (seven), so each is loaded again in a slot
# another one held.
FLEET = {"A": (255, 0, 0), "B": (0, 255, 0), "C": (0, 0, 255), "D": (255, 255, 0), "E": None,
         "F": (255, 0, 255), "G": (0, 255, 255), "H": (255, 128, 0), "I": (128, 0, 255)}


def test_the_open_dialog_opens_the_highlighted_aircraft():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        text = e2e.made_new_aircraft_text(BUILT_ROOT)
        for name, colour in FLEET.items():
            root.write("Aircraft/Fleet/%s.acf" % name, text)
            if colour:
                e2e.write_rgb_png(root.file("Aircraft/Fleet/%s_icon.png" % name), 64, 64, lambda x, y, c=colour: c)
        files = ["Aircraft/Fleet/%s.acf" % name for name in FLEET]
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + files[0]])
        e2e.settle(p, wid)
        shot = os.path.join(root.tmp, "open.png")
        names = list(FLEET)
        # Five opened, fifteen rows clicked: by the last, "E" takes a slot
        # that held another aircraft's picture.
        for n, name in enumerate(["C", "G", "A", "I", "E"]):
            rel = "Aircraft/Fleet/%s.acf" % name
            e2e.drag_pick(p, wid, FILE_TITLE, OPEN_ITEM)
            shown = e2e.wait_until("the Open window or the question before it",
                                   lambda: e2e.trace_window(p) in (OPEN_WINDOW, QUESTION_WINDOW)
                                   and e2e.trace_window(p))
            if shown == QUESTION_WINDOW:
                # The opened aircraft fails a design check: its changed
                # mark stays after a save.
                e2e.wait_frame(p)
                answer(p, wid, "Don't Save")
            wait_window_drawn(p, OPEN_WINDOW)
            # Two other rows, then the aircraft's own: each click highlights
            # its row and brings that aircraft's picture.
            for clicked in [names[(n + 3) % len(names)], names[(n + 5) % len(names)], name]:
                row = [r for r in e2e.dialog_rows(p) if r[2] == clicked + ".acf"]
                assert row, e2e.dialog_rows(p)
                click_content(p, wid, OPEN_WINDOW, 200, row[0][0] + 4)
                e2e.wait_frame(p)
                highlighted = [r[2] for r in e2e.dialog_rows(p) if r[1]]
                assert highlighted == [clicked + ".acf"], highlighted
                e2e.screenshot(wid, shot)
                screen = e2e.Screen(shot, DIALOG)
                # On screen too, only that row wears the highlight: none is
                # left over from an earlier frame.
                banded = [r[2] for r in e2e.dialog_rows(p) if sum(screen.rgb(HIGHLIGHT_X, int(r[0]) + 4)) < 3 * 230]
                assert banded == [clicked + ".acf"], banded
                seen = screen.rgb(*ICON_CENTRE)
                like = [other for other, colour in FLEET.items()
                        if colour and all(abs(a - b) <= 40 for a, b in zip(seen, colour))]
                assert like == ([clicked] if FLEET[clicked] else []), \
                    "%s.acf shows the picture of %r" % (clicked, like)

            stamps = {f: os.stat(root.file(f)).st_mtime_ns for f in files}
            click_button(p, wid, OPEN_WINDOW, "Open Aircraft")
            e2e.settle(p, wid)
            # Ctrl+S writes the aircraft opened, and only it.
            xdotool("mousemove", "--window", str(wid), "500", "300")
            xdotool("key", "--window", str(wid), "ctrl+s")
            changed = e2e.wait_until("an aircraft to be written", lambda: [
                f for f in files if os.stat(root.file(f)).st_mtime_ns != stamps[f]])
            assert changed == [rel], (name, changed)
            e2e.settle(p, wid)
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


# ---------------------------------------------------------------- saves land where the user asked

def tree_digests(root, folder):
    """The SHA-256 of every file under folder, by its path from the root.  A
    file gone between the listing and its reading (a save's temporary file,
    renamed over its target meanwhile) is not there."""
    out = {}
    for base, _, names in os.walk(root.file(folder)):
        for name in names:
            rel = os.path.relpath(os.path.join(base, name), root.path)
            try:
                out[rel] = root.digest(rel)
            except FileNotFoundError:
                continue
    return out


def start_changed(root, plane):
    """The probe on plane with WEAPON as the edited weapon, both changed (the
    aircraft's tail number is N999ZZ)."""
    p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + plane], exe=root.install(PROBE),
                        extra_env={"FRAMBECK_PROBE_WEAPON": WEAPON})
    e2e.settle(p, wid)
    return p, wid


def another_aircraft():
    """A program-written aircraft with a tail number of its own."""
    return re.sub(rb"_tailnum \S+", b"_tailnum NOTHER", e2e.made_new_aircraft_text(BUILT_ROOT))


def ctrl_s(wid):
    xdotool("mousemove", "--window", str(wid), "500", "300")
    xdotool("key", "--window", str(wid), "ctrl+s")


def wait_written_or_asked(p, root, folder, before, what):
    """Waits until a file under folder is made or changed, or a question,
    dialog or alert comes up; the window then on screen."""
    def state():
        if p.poll() is not None:
            raise AssertionError("the program ended (exit code %r) while waiting for %s" % (p.returncode, what))
        if e2e.trace_window(p) in (QUESTION_WINDOW, SAVE_WINDOW, e2e.ALERT_WINDOW):
            return True
        return tree_digests(root, folder) != before
    e2e.wait_until(what, state)
    e2e.wait_frame(p)
    return e2e.trace_window(p)


def click_modal_button(p, wid, caption):
    """A hand's click on the traced button with this caption of the modal
    screen on show (a question grows with its text: its place is read from
    the screenshot)."""
    shot = os.path.join(os.path.dirname(p.trace), "modal.png")
    e2e.screenshot(wid, shot)
    img = e2e.image_pixels(shot)
    ox, oy = e2e.modal_content_origin(img)
    button = [r for r in e2e.trace_rows(p, "button") if r[2] == caption]
    assert button, "no button %r in %r" % (caption, e2e.trace_rows(p, "button"))
    e2e.hand_click(p, wid, int(ox + button[0][0]), int(img[1] - 1 - (oy + button[0][1])), settle=False)


def test_ctrl_s_never_lands_in_a_name_alike_of_what_was_renamed_away():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        original = e2e.made_new_aircraft_text(BUILT_ROOT)
        # The aircraft opened, another aircraft whose name differs only in
        # case, and what the user renames away before Ctrl+S.
        cases = [("Aircraft/Jet/Jet.acf", "Aircraft/Jet/JET.acf", "Aircraft/Jet/Jet.acf", "Aircraft/Jet/Jet_backup.acf"),
                 ("Aircraft/Pair/Y.acf", "Aircraft/PAIR/Y.acf", "Aircraft/Pair", "Aircraft/Pair_backup"),
                 ("Aircraft/Ext/Y.ACF", "Aircraft/Ext/Y.acf", "Aircraft/Ext/Y.ACF", "Aircraft/Ext/Y_backup.ACF")]
        for plane, alike, renamed, to in cases:
            root.write(plane, original)
            root.write(alike, another_aircraft())
            p, wid = start_changed(root, plane)
            os.rename(root.file(renamed), root.file(to))
            before = tree_digests(root, "Aircraft")
            ctrl_s(wid)
            window = wait_written_or_asked(p, root, "Aircraft", before, "the save of %s" % plane)
            assert window == 0, "window %r came up: %r" % (window, e2e.question_text(p) or labels(p))
            e2e.settle(p, wid)
            after = tree_digests(root, "Aircraft")
            made = after.pop(plane, None)
            assert after == before, "%s: other files changed: %r" % (
                plane, sorted(k for k in after if after[k] != before.get(k)))
            assert made and b"_tailnum N999ZZ" in root.read(plane), "the edit was not saved as %s" % plane
            e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def test_save_as_beside_a_name_alike_makes_the_name_typed_and_asks_about_that_name():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        mine, alike, typed = "Aircraft/Jet/Mine.acf", "Aircraft/Jet/JET.acf", "Aircraft/Jet/jet.acf"
        root.write(mine, e2e.made_new_aircraft_text(BUILT_ROOT))
        root.write(alike, another_aircraft())
        p, wid = start_changed(root, mine)

        # "jet" beside "JET.acf": no question, "jet.acf" is made.
        before = tree_digests(root, "Aircraft")
        e2e.drag_pick(p, wid, FILE_TITLE, SAVE_AS_ITEM)
        wait_window_drawn(p, SAVE_WINDOW)
        type_and_enter(wid, "jet")
        e2e.wait_until("the dialog to go", lambda: e2e.trace_window(p) != SAVE_WINDOW)
        window = wait_written_or_asked(p, root, "Aircraft", before, "the save as jet")
        assert window == 0, "window %r came up: %r" % (window, e2e.question_text(p))
        e2e.settle(p, wid)
        after = tree_digests(root, "Aircraft")
        assert after.pop(typed) and after == before, "another file changed"
        assert b"_tailnum N999ZZ" in root.read(typed)

        # "JET" is the name of the other file: the question names it as it
        # is, and Replace writes it; "jet.acf" keeps its bytes.
        before = tree_digests(root, "Aircraft")
        e2e.drag_pick(p, wid, FILE_TITLE, SAVE_AS_ITEM)
        wait_window_drawn(p, SAVE_WINDOW)
        type_and_enter(wid, "JET")
        wait_question(p, replace_question(alike))
        assert tree_digests(root, "Aircraft") == before, "written before the answer"
        answer(p, wid, "Replace")
        e2e.wait_until("%s to be written" % alike, lambda: root.digest(alike) != before[alike])
        e2e.settle(p, wid)
        after = tree_digests(root, "Aircraft")
        assert b"_tailnum N999ZZ" in root.read(alike)
        assert {k: v for k, v in after.items() if k != alike} == {k: v for k, v in before.items() if k != alike}
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def save_new_weapon(root, p, wid, name):
    """Weapon Geo opened, Save Weapon As of the weapon as Weapons/<name>.wpn,
    back in Weapon Geo when it is written."""
    open_weapon_geo(p, wid)
    click_button(p, wid, WEAPON_GEO, "Save Weapon As")
    wait_window_drawn(p, SAVE_WINDOW)
    type_and_enter(wid, name)
    e2e.wait_until("the weapon to be written", lambda: os.path.exists(root.file("Weapons/%s.wpn" % name)))
    wait_window_drawn(p, WEAPON_GEO)


def test_the_aircraft_save_dialog_starts_in_no_weapons_folder():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root)
        e2e.settle(p, wid)
        # A weapon saved as Weapons/Gun2.wpn leaves the dialog there.
        save_new_weapon(root, p, wid, "Gun2")
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)

        # New, then Ctrl+S: the aircraft's dialog starts where the new
        # aircraft is (the root folder), and Return saves it there.
        e2e.drag_pick(p, wid, FILE_TITLE, NEW_ITEM)
        e2e.settle(p, wid)
        ctrl_s(wid)
        wait_window_drawn(p, SAVE_WINDOW)
        highlighted = [r[2] for r in e2e.dialog_rows(p) if r[1]]
        assert "Weapons" not in highlighted and "Gun2.wpn" not in highlighted, highlighted
        xdotool("key", "--window", str(wid), "Return")
        e2e.wait_until("the aircraft to be written", lambda: os.path.exists(root.file("Untitled.acf"))
                       or os.path.exists(root.file("Weapons/Untitled.acf")))
        e2e.settle(p, wid)
        assert not os.path.exists(root.file("Weapons/Untitled.acf")), "the aircraft was saved among the weapons"
        assert os.path.exists(root.file("Untitled.acf"))
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def changed_question(rel):
    return "%s was changed on the disk since it was opened or saved here. Do you want to replace it?" % rel


def test_ctrl_s_asks_before_it_replaces_a_file_changed_on_the_disk():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        original = e2e.made_new_aircraft_text(BUILT_ROOT)
        theirs = another_aircraft()

        def rewritten():
            # Another program's save in place: the same file, other bytes.
            with open(root.file(PLANE), "r+b") as f:
                f.write(theirs)
                f.truncate()

        def replaced_by_a_copy():
            # Another file renamed over the name, with the same bytes and
            # time: only which file it is differs.
            copy = root.file(PLANE + ".copy")
            shutil.copy2(root.file(PLANE), copy)
            os.replace(copy, root.file(PLANE))

        for second_writer in (rewritten, replaced_by_a_copy):
            root.write(PLANE, original)
            p, wid = start_changed(root, PLANE)
            second_writer()
            before = tree_digests(root, "Aircraft")

            # Ctrl+S asks, naming the file; Cancel writes nothing and keeps
            # the changed mark: Quit asks about the aircraft.
            ctrl_s(wid)
            window = wait_written_or_asked(p, root, "Aircraft", before, "the question")
            assert window == QUESTION_WINDOW and e2e.question_text(p) == changed_question(PLANE), (
                second_writer.__name__, window, e2e.question_text(p))
            click_modal_button(p, wid, "Cancel")
            e2e.wait_window(p, 0)
            e2e.wait_frame(p)
            assert tree_digests(root, "Aircraft") == before, "written after Cancel"

            # Quit: Save at its question asks again; Replace writes the edit.
            ask_quit(p, wid)
            wait_question(p, "Save changes to %s first?" % PLANE)
            answer(p, wid, "Save")
            wait_question(p, changed_question(PLANE))
            assert tree_digests(root, "Aircraft") == before
            click_modal_button(p, wid, "Replace")
            wait_question(p, "Save changes to %s first?" % WEAPON)
            answer(p, wid, "Don't Save")
            assert e2e.wait_exit(p) == 0
            assert b"_tailnum N999ZZ" in root.read(PLANE), second_writer.__name__
            after = tree_digests(root, "Aircraft")
            assert after.keys() == before.keys() and after[PLANE] != before[PLANE]
    finally:
        root.cleanup()


def test_save_weapon_asks_before_it_replaces_a_file_changed_on_the_disk():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root)
        e2e.settle(p, wid)
        # A weapon file of the program's own, then opened with Load Weapon.
        save_new_weapon(root, p, wid, "W")
        click_button(p, wid, WEAPON_GEO, "New Weapon")
        e2e.wait_until("the new weapon", lambda: weapon_path_shown(p) == "")
        # A copy renamed over the file before it is opened: the file as read
        # is the one a save compares with.
        shutil.copy2(root.file(WEAPON), root.file(WEAPON + ".copy"))
        os.replace(root.file(WEAPON + ".copy"), root.file(WEAPON))
        click_button(p, wid, WEAPON_GEO, "Load Weapon")
        wait_window_drawn(p, OPEN_WINDOW)
        xdotool("key", "--window", str(wid), "Return")  # the one weapon file offered
        wait_window_drawn(p, WEAPON_GEO)
        e2e.wait_until("the weapon opened", lambda: weapon_path_shown(p) == WEAPON)

        # A change (the kind "gun") saved over the file as it was read: no
        # question.
        click_content(p, wid, WEAPON_GEO, 45, 340 + 3)
        e2e.wait_frame(p)
        opened = root.digest(WEAPON)
        click_button(p, wid, WEAPON_GEO, "Save Weapon")
        e2e.wait_until("the weapon to be written", lambda: root.digest(WEAPON) != opened or e2e.question_text(p))
        assert e2e.question_text(p) is None, e2e.question_text(p)

        # A change; then another program saves the file.
        click_content(p, wid, WEAPON_GEO, 45, 340 + 3)
        e2e.wait_frame(p)
        theirs = b"another program's weapon"
        with open(root.file(WEAPON), "r+b") as f:
            f.write(theirs)
            f.truncate()
        before = tree_digests(root, "Weapons")

        # Save Weapon asks, naming the file; Cancel writes nothing and keeps
        # the changed mark: New Weapon asks about the weapon.
        click_button(p, wid, WEAPON_GEO, "Save Weapon")
        wait_question(p, changed_question(WEAPON))
        click_modal_button(p, wid, "Cancel")
        wait_window_drawn(p, WEAPON_GEO)
        e2e.wait_frame(p)
        assert tree_digests(root, "Weapons") == before, "written after Cancel"
        click_button(p, wid, WEAPON_GEO, "New Weapon")
        wait_question(p, "Save changes to %s first?" % WEAPON)
        answer(p, wid, "Cancel")
        wait_window_drawn(p, WEAPON_GEO)
        assert weapon_path_shown(p) == WEAPON and tree_digests(root, "Weapons") == before

        # Save Weapon again: Replace writes the edited weapon.
        click_button(p, wid, WEAPON_GEO, "Save Weapon")
        wait_question(p, changed_question(WEAPON))
        assert tree_digests(root, "Weapons") == before
        click_modal_button(p, wid, "Replace")
        wait_window_drawn(p, WEAPON_GEO)
        e2e.wait_until("the weapon to be written", lambda: root.read(WEAPON) != theirs)
        after = tree_digests(root, "Weapons")
        assert after.keys() == before.keys() and after[WEAPON] != before[WEAPON]
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def test_save_weapon_as_replaces_the_file_under_the_name_it_was_read():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        upper = "Weapons/W.WPN"
        p, wid = e2e.launch(root)
        e2e.settle(p, wid)
        # A weapon file of the program's own, renamed to an extension in
        # capitals, then opened with Load Weapon.
        save_new_weapon(root, p, wid, "W")
        click_button(p, wid, WEAPON_GEO, "New Weapon")
        e2e.wait_until("the new weapon", lambda: weapon_path_shown(p) == "")
        os.rename(root.file(WEAPON), root.file(upper))
        click_button(p, wid, WEAPON_GEO, "Load Weapon")
        wait_window_drawn(p, OPEN_WINDOW)
        xdotool("key", "--window", str(wid), "Return")  # the one weapon file offered
        wait_window_drawn(p, WEAPON_GEO)
        e2e.wait_until("the weapon opened", lambda: weapon_path_shown(p) == upper)
        click_content(p, wid, WEAPON_GEO, 45, 340 + 3)  # a change: the kind "gun"
        e2e.wait_frame(p)
        before = tree_digests(root, "Weapons")
        assert list(before) == [upper], before

        # Save Weapon As offers the name as read; Return asks about that
        # file.  Don't Replace brings the dialog back; Escape leaves it and
        # nothing is written.
        click_button(p, wid, WEAPON_GEO, "Save Weapon As")
        wait_window_drawn(p, SAVE_WINDOW)
        xdotool("key", "--window", str(wid), "Return")
        wait_question(p, replace_question(upper))
        assert tree_digests(root, "Weapons") == before, "written before the answer"
        click_modal_button(p, wid, "Don't Replace")
        wait_window_drawn(p, SAVE_WINDOW)
        xdotool("key", "--window", str(wid), "Escape")
        wait_window_drawn(p, WEAPON_GEO)
        assert tree_digests(root, "Weapons") == before, "written after Don't Replace"

        # The name typed without its extension means the same file: the
        # question names it as it is; Replace writes it, and no name-alike
        # is made beside it.
        click_button(p, wid, WEAPON_GEO, "Save Weapon As")
        wait_window_drawn(p, SAVE_WINDOW)
        type_and_enter(wid, "W")
        wait_question(p, replace_question(upper))
        click_modal_button(p, wid, "Replace")
        wait_window_drawn(p, WEAPON_GEO)
        e2e.wait_until("the weapon to be written", lambda: tree_digests(root, "Weapons") != before)
        after = tree_digests(root, "Weapons")
        assert list(after) == [upper] and after[upper] != before[upper], after
        assert weapon_path_shown(p) == upper
        xdotool("key", "--window", str(wid), "Escape")
        e2e.wait_window(p, 0)
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_one_click_answers_one_question, test_save_as_asks_before_replacing_and_comes_back_as_chosen,
                   test_weapon_file_buttons_ask_before_they_replace,
                   test_the_open_dialog_opens_the_highlighted_aircraft, test_quit_and_new_leave_no_false_trail,
                   test_ctrl_s_never_lands_in_a_name_alike_of_what_was_renamed_away,
                   test_save_as_beside_a_name_alike_makes_the_name_typed_and_asks_about_that_name,
                   test_the_aircraft_save_dialog_starts_in_no_weapons_folder,
                   test_ctrl_s_asks_before_it_replaces_a_file_changed_on_the_disk,
                   test_save_weapon_asks_before_it_replaces_a_file_changed_on_the_disk,
                   test_save_weapon_as_replaces_the_file_under_the_name_it_was_read])
