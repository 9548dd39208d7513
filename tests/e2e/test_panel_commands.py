"""The panel commands on the test display.  A small stand-in program
(panel_editor_probe) starts like the program, writes a fixture aircraft
whose 2-D panel holds three instruments, opens it and makes the 2-D panel
editor (window 602) current.  Through the program's own key bindings, A
(select all) and Backspace (delete) empty the panel, Z (undo) brings the
three back, and Ctrl+S writes the aircraft file; its PANEL_2D section is
checked against the fixture's after each save."""
import os
import subprocess
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "panel_editor_probe")
FIXTURE = "Aircraft/Fixture/fixture.acf"


def panel_2d(data):
    """The lines from PANEL_2D_BEGIN to PANEL_2D_END of an aircraft file."""
    lines = data.replace(b"\r\n", b"\n").split(b"\n")
    begin = lines.index(b"PANEL_2D_BEGIN")
    end = lines.index(b"PANEL_2D_END", begin)
    return lines[begin:end + 1]


def key(wid, name):
    subprocess.run(["xdotool", "key", "--window", str(wid), name], check=True)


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
    e2e.run_tests([test_select_all_delete_undo_and_save])
