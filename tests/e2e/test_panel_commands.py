"""The panel commands on the test display.  A small stand-in program
(panel_editor_probe) starts like the program, writes a fixture aircraft
whose 2-D panel holds three instruments, opens it and makes the 2-D panel
editor (window 602) current.  Through the program's own key bindings, A
(select all) and Backspace (delete) empty the panel, Z (undo) brings the
three back, and Ctrl+S writes the aircraft file; its PANEL_2D section is
checked against the fixture's after each save.  Export (Ctrl+E) gives a
name typed without an extension the ".inst" ending, so Import (Ctrl+I)
lists it and brings all its instruments, and asks before it replaces a file
(Don't Replace keeps it byte for byte); Copy Images (Ctrl+P) names the
images of the instruments it copies, which the close button then asks
about."""
import hashlib
import os
import subprocess
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "panel_editor_probe")
FIXTURE = "Aircraft/Fixture/fixture.acf"
PANEL_EDITOR, OPEN_WINDOW, SAVE_WINDOW = 602, 999, 1000
DIALOG = (1000, 760)


def panel_2d(data):
    """The lines from PANEL_2D_BEGIN to PANEL_2D_END of an aircraft file."""
    lines = data.replace(b"\r\n", b"\n").split(b"\n")
    begin = lines.index(b"PANEL_2D_BEGIN")
    end = lines.index(b"PANEL_2D_END", begin)
    return lines[begin:end + 1]


def key(wid, name):
    subprocess.run(["xdotool", "key", "--window", str(wid), name], check=True)


def instruments(panel):
    """The instrument records of a PANEL_2D section: one per type line."""
    return [l for l in panel if l.startswith(b"gen_") or l.startswith(b"GROUP")]


def digest(root, rel):
    with open(root.file(rel), "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def type_and_enter(wid, text):
    subprocess.run(["xdotool", "type", "--window", str(wid), "--delay", "120", text], check=True)
    key(wid, "Return")


def replace_question(rel):
    return "%s already exists. Do you want to replace it?" % rel


def export_as(p, wid, typed):
    """Ctrl+E with the mouse over the canvas; the name typed in the Save
    dialog and Return."""
    key(wid, "ctrl+e")
    e2e.wait_window(p, SAVE_WINDOW)
    e2e.wait_frame(p)
    type_and_enter(wid, typed)


def test_export_gives_the_inst_ending_asks_before_replacing_and_import_lists_it():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root, exe=root.install(PROBE))
        e2e.wait_window(p, PANEL_EDITOR)
        fixture = instruments(panel_2d(root.read("Aircraft/Fixture/fixture_copy.acf")))

        # The whole panel exported as "mypanel": written as "mypanel.inst".
        key(wid, "a")
        e2e.wait_frame(p)
        export_as(p, wid, "mypanel")
        e2e.wait_until("the export to be written", lambda: os.path.exists(root.file("mypanel.inst")))
        e2e.wait_window(p, PANEL_EDITOR)
        assert not os.path.exists(root.file("mypanel")), "the export was written without its ending"
        first = digest(root, "mypanel.inst")

        # The same name again, as typed before and with its ending: the
        # question names the file; Don't Replace brings the dialog back,
        # Escape leaves it, and the file keeps its bytes.
        for typed in ("mypanel", "mypanel.inst"):
            export_as(p, wid, typed)
            e2e.wait_question(p, replace_question("mypanel.inst"))
            e2e.click_question_button(p, wid, "Don't Replace")
            e2e.wait_window(p, SAVE_WINDOW)
            e2e.wait_frame(p)
            key(wid, "Escape")
            e2e.wait_window(p, PANEL_EDITOR)
            assert digest(root, "mypanel.inst") == first, "the export was replaced after Don't Replace (%s)" % typed

        # Import lists the export; chosen with the mouse and Return, it
        # brings every instrument, which Ctrl+S then writes.
        key(wid, "ctrl+i")
        e2e.wait_window(p, OPEN_WINDOW)
        e2e.wait_frame(p)
        row = [r for r in e2e.dialog_rows(p) if r[2] == "mypanel.inst"]
        assert row, "the export is not listed: %r" % e2e.dialog_rows(p)
        e2e.hand_click(p, wid, *e2e.Screen.point_in(DIALOG, 200, int(row[0][0]) + 4, e2e.window_size(wid)))
        e2e.wait_until("the export highlighted", lambda: [r[2] for r in e2e.dialog_rows(p) if r[1]] == ["mypanel.inst"])
        key(wid, "Return")
        e2e.wait_window(p, PANEL_EDITOR)
        e2e.wait_frame(p)
        key(wid, "ctrl+s")

        def saved_instruments():
            try:
                return instruments(panel_2d(root.read(FIXTURE)))
            except (OSError, ValueError):
                return None
        e2e.wait_until("the imported instruments saved", lambda: saved_instruments() == fixture + fixture)

        # All six exported over the file, "Replace" this time: the file
        # holds them, and no second ending is added.
        key(wid, "a")
        e2e.wait_frame(p)
        export_as(p, wid, "mypanel.inst")
        e2e.wait_question(p, replace_question("mypanel.inst"))
        e2e.click_question_button(p, wid, "Replace")
        e2e.wait_until("the export to be replaced", lambda: digest(root, "mypanel.inst") != first)
        e2e.wait_window(p, PANEL_EDITOR)
        assert not os.path.exists(root.file("mypanel.inst.inst"))
        assert len([l for l in root.read("mypanel.inst").split(b"\n") if l.startswith(b"gen_")]) == \
            2 * len([l for l in fixture if l.startswith(b"gen_")])
        assert e2e.end_without_saving(p, wid) == []
    finally:
        root.cleanup()


def test_copy_images_is_asked_about_at_the_close():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root, exe=root.install(PROBE))
        e2e.wait_window(p, PANEL_EDITOR)
        question = "Save changes to %s first?" % FIXTURE

        # Ctrl+P names the images of the two needles: the close asks;
        # Cancel keeps the program, and Ctrl+S writes the names.
        key(wid, "a")
        e2e.wait_frame(p)
        key(wid, "ctrl+p")
        e2e.wait_frame(p)
        e2e.send_close_request(wid)
        e2e.wait_question(p, question)
        e2e.click_question_button(p, wid, "Cancel")
        e2e.wait_window(p, PANEL_EDITOR)
        assert p.poll() is None
        saved = e2e.ctrl_s_saved(p, wid, root, FIXTURE, PANEL_EDITOR)
        images = [l.strip() for l in panel_2d(saved) if l.strip().startswith(b"IMAGE ")]
        assert len(images) == 2 and all(len(l) > len(b"IMAGE ") for l in images), images

        # Again, with the images named already: nothing changes, and the
        # close asks nothing.
        e2e.wait_frame(p)
        key(wid, "ctrl+p")
        e2e.wait_frame(p)
        assert e2e.end_without_saving(p, wid) == []
    finally:
        root.cleanup()


def test_select_all_delete_undo_and_save():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root, exe=root.install(PROBE))
        e2e.wait_window(p, 602)
        fixture = panel_2d(root.read("Aircraft/Fixture/fixture_copy.acf"))
        assert len([l for l in fixture if l.startswith(b"gen_") or l.startswith(b"GROUP")]) >= 2, fixture

        def saved_panel():
            try:
                return panel_2d(root.read(FIXTURE))
            except (OSError, ValueError):
                return None

        key(wid, "a")
        e2e.wait_frame(p)
        key(wid, "BackSpace")
        e2e.wait_frame(p)
        key(wid, "ctrl+s")
        e2e.wait_until("the emptied panel saved", lambda: saved_panel() == [b"PANEL_2D_BEGIN", b"PANEL_2D_END"])

        key(wid, "z")
        e2e.wait_frame(p)
        key(wid, "ctrl+s")
        e2e.wait_until("the three instruments saved back", lambda: saved_panel() == fixture)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_select_all_delete_undo_and_save,
                   test_export_gives_the_inst_ending_asks_before_replacing_and_import_lists_it,
                   test_copy_images_is_asked_about_at_the_close])
