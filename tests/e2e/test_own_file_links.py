"""A document's own file turned into a symbolic link from outside while the
program has it open, on the real window, with files in two folders checked
by their bytes (a hash) before and after: the aircraft's file replaced by a
link to another folder's file, by a link that leads nowhere, or by a link
to a folder; Ctrl+S asks about it as a link, Cancel writes nothing and
keeps the changed mark (Quit asks about the aircraft), Replace replaces the
link itself and leaves the other folder as it was.  Save As landing on that
name says it is a link too.  The weapon's own file likewise.  A paint
picture flagged read-only that the program cannot decode is never replaced
by Create Paint Outlines: the command says why, and the picture keeps its
bytes and its mode.  The own file's folder moved away while the file is
open, a link to another folder (holding a file of the same name) or
another folder put in its place: Save says which folder and where its name
leads now and writes nothing (Cancel, the Save dialog left, Don't Replace);
only the name chosen in the Save dialog and replaced on the user's word is
written, and nothing else; the weapon's own file likewise; the paint
commands write nothing beside the aircraft there.  A stand-in program (changed_aircraft_probe) gives the
aircraft and the weapon real edits."""
import os
import shutil
import stat
import sys

import frambeck_e2e as e2e
import test_questions_and_dialogs as qd

BUILT_ROOT = sys.argv[1]
PLANE = qd.PLANE
WEAPON = qd.WEAPON
xdotool = e2e.xdotool
# Create Paint Outlines in the Special menu: 12 points an item, 2 a separator.
OUTLINES_ITEM_Y = 26 + 12 * 12 + 2 * 3


def link_question(rel):
    return "%s is a link. Do you want to replace the link itself?" % rel


def digests(root):
    """The hash of every file in the aircraft's, the weapons' and the other
    folder, and what each name of those folders is (a link and where it
    leads, or a file)."""
    out = {}
    for folder in ("Aircraft", "Weapons", "Elsewhere"):
        out.update(qd.tree_digests(root, folder))
        for base, dirs, names in os.walk(root.file(folder)):
            for name in dirs + names:
                full = os.path.join(base, name)
                rel = os.path.relpath(full, root.path)
                out["kind " + rel] = ("link " + os.readlink(full)) if os.path.islink(full) else (
                    "folder" if os.path.isdir(full) else "file")
    return out


def only_own_file_changed(before, after, own, what):
    """Every name but own (its bytes and what it is) is as it was before."""
    for key in set(before) | set(after):
        if key not in (own, "kind " + own):
            assert before.get(key) == after.get(key), (what, key, before.get(key), after.get(key))


def make_elsewhere(root):
    """The other folder: a file of someone else's, and a folder."""
    root.write("Elsewhere/Victim.acf", b"I\r\n1004 version\r\nACF\r\n\r\nsomeone else's aircraft\r\n")
    root.write("Elsewhere/V.wpn", b"someone else's weapon")
    root.write("Elsewhere/Folder/keep", b"kept")


def replaced_by_link(root, rel, leads_to):
    """From outside, the name rel becomes a link to leads_to (relative to
    the root folder)."""
    full = root.file(rel)
    os.remove(full)
    os.symlink(os.path.relpath(root.file(leads_to), os.path.dirname(full)), full)


LINKS = [("a file in another folder", "Elsewhere/Victim.acf"),
         ("nothing", "Elsewhere/New.acf"),
         ("a folder", "Elsewhere/Folder")]


def test_ctrl_s_asks_about_the_own_file_turned_into_a_link_and_replaces_the_link():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        make_elsewhere(root)
        for what, leads_to in LINKS:
            root.write(PLANE, e2e.made_new_aircraft_text(BUILT_ROOT))
            p, wid = qd.start_changed(root, PLANE)
            replaced_by_link(root, PLANE, leads_to)
            before = digests(root)

            # Ctrl+S asks about the link as a link; Cancel writes nothing.
            qd.ctrl_s(wid)
            qd.wait_question(p, link_question(PLANE))
            assert digests(root) == before, (what, "written before the answer")
            qd.click_modal_button(p, wid, "Cancel")
            e2e.wait_window(p, 0)
            e2e.wait_frame(p)
            assert digests(root) == before, (what, "written after Cancel")

            # The changed mark stays: Quit asks about the aircraft; Save asks
            # about the link again, and Replace puts the file in its place.
            qd.ask_quit(p, wid)
            qd.wait_question(p, "Save changes to %s first?" % PLANE)
            qd.answer(p, wid, "Save")
            qd.wait_question(p, link_question(PLANE))
            assert digests(root) == before, what
            qd.click_modal_button(p, wid, "Replace")
            qd.wait_question(p, "Save changes to %s first?" % WEAPON)
            qd.answer(p, wid, "Don't Save")
            assert e2e.wait_exit(p) == 0, what
            after = digests(root)
            assert not os.path.islink(root.file(PLANE)) and b"_tailnum N999ZZ" in root.read(PLANE), what
            assert after["kind " + PLANE] == "file", (what, after["kind " + PLANE])
            # Nothing else changed: the other folder's files, what it holds,
            # and nothing made where the link led.
            only_own_file_changed(before, after, PLANE, what)
            assert not os.path.exists(root.file("Elsewhere/New.acf")), what
    finally:
        root.cleanup()


def test_save_as_landing_on_the_own_file_turned_into_a_link_says_it_is_a_link():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        make_elsewhere(root)
        root.write(PLANE, e2e.made_new_aircraft_text(BUILT_ROOT))
        p, wid = qd.start_changed(root, PLANE)
        replaced_by_link(root, PLANE, "Elsewhere/New.acf")
        before = digests(root)

        # The dialog offers the aircraft's own name: Return asks about the
        # link as a link, once.
        e2e.drag_pick(p, wid, qd.FILE_TITLE, qd.SAVE_AS_ITEM)
        qd.wait_window_drawn(p, qd.SAVE_WINDOW)
        xdotool("key", "--window", str(wid), "Return")
        qd.wait_question(p, link_question(PLANE))
        assert digests(root) == before, "written before the answer"
        qd.click_modal_button(p, wid, "Replace")
        e2e.wait_window(p, 0)
        e2e.wait_until("the aircraft to be written", lambda: not os.path.islink(root.file(PLANE)))
        e2e.settle(p, wid)
        assert b"_tailnum N999ZZ" in root.read(PLANE)
        assert not os.path.exists(root.file("Elsewhere/New.acf")), "written where the link led"
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def test_the_weapons_own_file_turned_into_a_link_is_asked_about_as_a_link():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        make_elsewhere(root)
        root.write(PLANE, e2e.made_new_aircraft_text(BUILT_ROOT))
        for what, leads_to in (("a file in another folder", "Elsewhere/V.wpn"), ("nothing", "Elsewhere/New.wpn")):
            if os.path.lexists(root.file(WEAPON)):
                os.remove(root.file(WEAPON))
            p, wid = qd.start_changed(root, PLANE)
            replaced_by_link(root, WEAPON, leads_to)
            before = digests(root)

            # Quit: the aircraft is not saved; the weapon's save asks about
            # the link; Cancel writes nothing and stops the command.
            qd.ask_quit(p, wid)
            qd.wait_question(p, "Save changes to %s first?" % PLANE)
            qd.answer(p, wid, "Don't Save")
            qd.wait_question(p, "Save changes to %s first?" % WEAPON)
            qd.answer(p, wid, "Save")
            qd.wait_question(p, link_question(WEAPON))
            qd.click_modal_button(p, wid, "Cancel")
            e2e.wait_window(p, 0)
            e2e.wait_frame(p)
            assert digests(root) == before, (what, "written after Cancel")

            # Quit again: the weapon is still changed; Replace puts the
            # weapon's file in the link's place.
            qd.ask_quit(p, wid)
            qd.wait_question(p, "Save changes to %s first?" % PLANE)
            qd.answer(p, wid, "Don't Save")
            qd.wait_question(p, "Save changes to %s first?" % WEAPON)
            qd.answer(p, wid, "Save")
            qd.wait_question(p, link_question(WEAPON))
            qd.click_modal_button(p, wid, "Replace")
            assert e2e.wait_exit(p) == 0, what
            after = digests(root)
            assert not os.path.islink(root.file(WEAPON)) and os.path.getsize(root.file(WEAPON)) == 13049, what
            only_own_file_changed(before, after, WEAPON, what)
            assert not os.path.exists(root.file("Elsewhere/New.wpn")), what
    finally:
        root.cleanup()


def test_create_paint_outlines_never_replaces_a_read_only_paint():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        plane, paint = "Aircraft/T/T.acf", "Aircraft/T/T_paint.png"
        root.write(plane, e2e.made_new_aircraft_text(BUILT_ROOT))
        # A paint the program cannot decode, flagged read-only; the second
        # sheet a picture it reads.
        root.write(paint, b"not a picture the program can decode")
        os.chmod(root.file(paint), 0o444)
        e2e.write_rgb_png(root.file("Aircraft/T/T_paint2.png"), 64, 16, lambda x, y: (40 + x, 90, 200 - y))
        kept = root.digest(paint)
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + plane])
        e2e.settle(p, wid)

        # The command says what it will do; Return goes ahead.  The picture
        # that may not be written is refused with an alert that says why.
        bar = os.path.join(root.tmp, "bar.png")
        e2e.screenshot(wid, bar)
        x = e2e.title_centres(e2e.image_pixels(bar))["Special"]
        e2e.drag_pick(p, wid, (x, 9), (x, OUTLINES_ITEM_Y))
        e2e.wait_window(p, e2e.ALERT_WINDOW)
        e2e.wait_frame(p)
        xdotool("key", "--window", str(wid), "Return")
        # The Return taken, the command has met the first sheet: its alert
        # stands, the picture as it was.
        e2e.wait_frame(p)
        assert e2e.trace_window(p) == e2e.ALERT_WINDOW, e2e.trace_window(p)
        assert root.digest(paint) == kept, "the read-only paint was replaced"
        assert stat.S_IMODE(os.stat(root.file(paint)).st_mode) == 0o444, oct(os.stat(root.file(paint)).st_mode)
        # Answered, the command goes on with the second sheet's outlines.
        xdotool("key", "--window", str(wid), "Return")
        e2e.wait_until("the second sheet's outlines", lambda: os.path.exists(root.file("Aircraft/T/T_paint2_new.png")))
        e2e.settle(p, wid)
        log = root.read("Log.txt")
        assert b"I could not write the paint image:" in log and b"The file or its folder may not be written." in log
        assert root.digest(paint) == kept and stat.S_IMODE(os.stat(root.file(paint)).st_mode) == 0o444
        e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


def folder_question(rel, folder, now):
    """The question about the own file rel whose folder is now a link to
    now (a path), or another folder (now None)."""
    why = ("which is now a link to %s." % now) if now else "which has since been replaced by another folder."
    return ("%s was opened from the folder %s, %s Saving under this name would write into a folder it was not "
            "opened from, so nothing was written. Do you want to choose where to save it?" % (rel, folder, why))


def move_folder_away(root, folder, link_to):
    """From outside, the folder goes to folder + ".moved" (the user's own
    file with it), and a link to link_to (relative to the root), or another
    folder holding another file under the same name when link_to is None,
    takes its place."""
    full = root.file(folder)
    os.rename(full, full + ".moved")
    if link_to:
        os.symlink(os.path.relpath(root.file(link_to), os.path.dirname(full)), full)


FOLDERS = [("a link to another folder", "Elsewhere/Test"), ("another folder", None)]


def save_as_onto_the_same_name(p, wid, question):
    """Quit asks about the aircraft and its Save asks about the moved folder;
    Save As... then Return picks the name that now leads into the other
    folder, which is asked about as the file already there."""
    qd.ask_quit(p, wid)
    qd.wait_question(p, "Save changes to %s first?" % PLANE)
    qd.answer(p, wid, "Save")
    qd.wait_question(p, question)
    qd.click_modal_button(p, wid, "Save As...")
    qd.wait_window_drawn(p, qd.SAVE_WINDOW)
    xdotool("key", "--window", str(wid), "Return")
    qd.wait_question(p, "%s already exists. Do you want to replace it?" % PLANE)


def test_ctrl_s_writes_nothing_into_a_folder_the_own_file_was_not_read_from():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        plane_folder = os.path.dirname(PLANE)
        other = "Elsewhere/Test/" + os.path.basename(PLANE)
        for what, link_to in FOLDERS:
            for made in (plane_folder, plane_folder + ".moved", "Elsewhere"):
                if os.path.islink(root.file(made)):
                    os.remove(root.file(made))
                elif os.path.isdir(root.file(made)):
                    shutil.rmtree(root.file(made))
            root.write(PLANE, e2e.made_new_aircraft_text(BUILT_ROOT))
            root.write(other, qd.another_aircraft())
            p, wid = qd.start_changed(root, PLANE)
            move_folder_away(root, plane_folder, link_to)
            if not link_to:
                root.write(PLANE, qd.another_aircraft())
            written_to = other if link_to else PLANE
            question = folder_question(PLANE, plane_folder, link_to)
            before = digests(root)

            # Ctrl+S says where the folder's name leads now; Cancel writes
            # nothing and keeps the changed mark.
            qd.ctrl_s(wid)
            qd.wait_question(p, question)
            assert digests(root) == before, (what, "written before the answer")
            qd.click_modal_button(p, wid, "Cancel")
            e2e.wait_window(p, 0)
            e2e.wait_frame(p)
            assert digests(root) == before, (what, "written after Cancel")

            # Save As... brings the Save dialog; left with Escape, nothing is
            # written either.
            qd.ctrl_s(wid)
            qd.wait_question(p, question)
            qd.click_modal_button(p, wid, "Save As...")
            qd.wait_window_drawn(p, qd.SAVE_WINDOW)
            assert digests(root) == before, (what, "written when the dialog came")
            xdotool("key", "--window", str(wid), "Escape")
            e2e.wait_window(p, 0)
            e2e.wait_frame(p)
            assert digests(root) == before, (what, "written after the dialog was left")

            # The changed mark stays: Quit asks about the aircraft, its Save
            # asks about the folder again.  The name chosen in the Save
            # dialog, the one that leads into the other folder, is asked
            # about as the file already there; Don't Replace brings the
            # dialog back, Escape leaves it, and nothing was written.
            save_as_onto_the_same_name(p, wid, question)
            qd.click_modal_button(p, wid, "Don't Replace")
            qd.wait_window_drawn(p, qd.SAVE_WINDOW)
            xdotool("key", "--window", str(wid), "Escape")
            e2e.wait_window(p, 0)
            e2e.wait_frame(p)
            assert digests(root) == before, (what, "written after Don't Replace")

            # Replace, the user's own choice in the Save dialog, writes there
            # and nowhere else: the user's own file, moved away, is as it was.
            save_as_onto_the_same_name(p, wid, question)
            qd.click_modal_button(p, wid, "Replace")
            qd.wait_question(p, "Save changes to %s first?" % WEAPON)
            qd.answer(p, wid, "Don't Save")
            assert e2e.wait_exit(p) == 0, what
            after = digests(root)
            assert b"_tailnum N999ZZ" in root.read(written_to), what
            key = other if link_to else PLANE
            only_own_file_changed(before, after, key, what)
            assert after[key] != before[key], what
    finally:
        root.cleanup()


def test_the_weapons_own_file_is_never_written_into_a_folder_it_was_not_read_from():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        weapon = "Weapons/Mine/W.wpn"
        other = "Elsewhere/Mine/W.wpn"
        root.write(PLANE, e2e.made_new_aircraft_text(BUILT_ROOT))
        root.write(other, b"someone else's weapon")
        os.makedirs(root.file("Weapons/Mine"), exist_ok=True)
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE], exe=root.install(qd.PROBE),
                            extra_env={"FRAMBECK_PROBE_WEAPON": weapon})
        e2e.settle(p, wid)
        move_folder_away(root, "Weapons/Mine", "Elsewhere/Mine")
        question = folder_question(weapon, "Weapons/Mine", "Elsewhere/Mine")
        before = digests(root)

        # Quit: the aircraft is not saved; the weapon's save says where its
        # folder's name leads; Cancel writes nothing and stops the command.
        qd.ask_quit(p, wid)
        qd.wait_question(p, "Save changes to %s first?" % PLANE)
        qd.answer(p, wid, "Don't Save")
        qd.wait_question(p, "Save changes to %s first?" % weapon)
        qd.answer(p, wid, "Save")
        qd.wait_question(p, question)
        assert digests(root) == before, "written before the answer"
        qd.click_modal_button(p, wid, "Cancel")
        e2e.wait_window(p, 0)
        e2e.wait_frame(p)
        assert digests(root) == before, "written after Cancel"

        # Quit again: the weapon is still changed; Save As... and the name
        # chosen, replaced on the user's word, is the one file written.
        qd.ask_quit(p, wid)
        qd.wait_question(p, "Save changes to %s first?" % PLANE)
        qd.answer(p, wid, "Don't Save")
        qd.wait_question(p, "Save changes to %s first?" % weapon)
        qd.answer(p, wid, "Save")
        qd.wait_question(p, question)
        qd.click_modal_button(p, wid, "Save As...")
        qd.wait_window_drawn(p, qd.SAVE_WINDOW)
        assert digests(root) == before, "written when the dialog came"
        xdotool("key", "--window", str(wid), "Return")
        qd.wait_question(p, "%s already exists. Do you want to replace it?" % weapon)
        qd.click_modal_button(p, wid, "Replace")
        assert e2e.wait_exit(p) == 0
        after = digests(root)
        assert os.path.getsize(root.file(other)) == 13049
        only_own_file_changed(before, after, other, "the weapon")
        assert after[other] != before[other]
    finally:
        root.cleanup()


def test_paint_commands_write_nothing_into_a_folder_the_aircraft_was_not_read_from():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        plane = "Aircraft/T/T.acf"
        for item, what in ((OUTLINES_ITEM_Y, "Create Paint Outlines"), (OUTLINES_ITEM_Y + 12, "Touch Up Textures")):
            for made in ("Aircraft/T", "Aircraft/T.moved", "Elsewhere"):
                if os.path.islink(root.file(made)):
                    os.remove(root.file(made))
                elif os.path.isdir(root.file(made)):
                    shutil.rmtree(root.file(made))
            root.write(plane, e2e.made_new_aircraft_text(BUILT_ROOT))
            # The other folder holds someone else's aircraft and its paint.
            root.write("Elsewhere/T/T.acf", qd.another_aircraft())
            e2e.write_rgb_png(root.file("Elsewhere/T/T_paint.png"), 64, 64, lambda x, y: (x, 90, 200 - y))
            p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + plane])
            e2e.settle(p, wid)
            move_folder_away(root, "Aircraft/T", "Elsewhere/T")
            before = digests(root)

            # The command says what it will do; Return goes ahead, and the
            # alert says the folder is another one: nothing is written.
            bar = os.path.join(root.tmp, "bar.png")
            e2e.screenshot(wid, bar)
            x = e2e.title_centres(e2e.image_pixels(bar))["Special"]
            e2e.drag_pick(p, wid, (x, 9), (x, item))
            e2e.wait_window(p, e2e.ALERT_WINDOW)
            e2e.wait_frame(p)
            xdotool("key", "--window", str(wid), "Return")
            # The Return taken, the command has met the folder: its alert
            # stands, and nothing was written.
            e2e.wait_frame(p)
            assert e2e.trace_window(p) == e2e.ALERT_WINDOW, (what, e2e.trace_window(p))
            assert digests(root) == before, what
            xdotool("key", "--window", str(wid), "Return")
            e2e.wait_window(p, 0)
            e2e.settle(p, wid)
            log = root.read("Log.txt")
            assert b"The aircraft's folder is no longer the one it was opened from!" in log, what
            assert b"Aircraft/T is now a link to Elsewhere/T." in log, what
            assert digests(root) == before, what
            e2e.end_without_saving(p, wid)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_ctrl_s_asks_about_the_own_file_turned_into_a_link_and_replaces_the_link,
                   test_save_as_landing_on_the_own_file_turned_into_a_link_says_it_is_a_link,
                   test_the_weapons_own_file_turned_into_a_link_is_asked_about_as_a_link,
                   test_create_paint_outlines_never_replaces_a_read_only_paint,
                   test_ctrl_s_writes_nothing_into_a_folder_the_own_file_was_not_read_from,
                   test_the_weapons_own_file_is_never_written_into_a_folder_it_was_not_read_from,
                   test_paint_commands_write_nothing_into_a_folder_the_aircraft_was_not_read_from])
