"""The File menu and its keys: a new aircraft saved with Ctrl+S into the root
folder, reopened at the next start from "_acf_path_rel" and written back byte
for byte, and Quit from the File menu."""
import os
import re
import subprocess
import sys
import time

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PROGRAM = "Output/preferences/Frambeck.prf"

# The File menu: its title at the left of the 18-point bar, its sixth entry
# "Quit" below four 12-point entries and a 2-point separator.
FILE_TITLE = (19, 9)
QUIT_ITEM = (20, 76)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def start(root, args=()):
    p = e2e.start(root, list(args))
    wid = e2e.find_window(p.pid)
    assert wid, "no window"
    time.sleep(0.5)
    answer_alert(wid)
    return p, wid


def answer_alert(wid):
    """An aircraft that fails a design check brings up the alert screen
    (after reading and after saving); Return answers it.  Without an alert
    Return does nothing in window 0."""
    xdotool("key", "--window", str(wid), "Return")
    time.sleep(0.3)


def close(p, wid):
    e2e.send_close_request(wid)
    assert p.wait(timeout=10) == 0


def save_with_ctrl_s(root, wid, rel):
    """Presses Ctrl+S and waits until the file at rel has been replaced."""
    path = root.file(rel)
    before = os.stat(path).st_mtime_ns if os.path.exists(path) else None
    xdotool("mousemove", "--window", str(wid), "500", "300")
    xdotool("key", "--window", str(wid), "ctrl+s")
    end = time.time() + 10
    while time.time() < end:
        if os.path.exists(path) and os.stat(path).st_mtime_ns != before:
            time.sleep(0.3)
            answer_alert(wid)
            return root.read(rel)
        time.sleep(0.1)
    raise AssertionError("%s was not written" % rel)


def test_a_new_aircraft_is_saved_and_reopened_byte_identical():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        # No aircraft to reopen: a new one, saved as "Untitled.acf" in the root folder.
        p, wid = start(root)
        first = save_with_ctrl_s(root, wid, "Untitled.acf")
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
        second = save_with_ctrl_s(root, wid, "Aircraft/Test/Plane.acf")
        close(p, wid)
        tail = re.search(rb"_tailnum (\S+)", first).group(1)
        assert re.search(rb"_tailnum (\S+)", second).group(1) == tail, "another aircraft was saved"

        p, wid = start(root, ["--pref:_acf_path_rel=Aircraft/Test/Plane.acf"])
        third = save_with_ctrl_s(root, wid, "Aircraft/Test/Plane.acf")
        close(p, wid)
        assert third == second, "the reopened aircraft was not written back byte for byte"
        assert not os.path.exists(root.file("Untitled.acf"))
    finally:
        root.cleanup()


def test_quit_from_the_file_menu():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = start(root)
        xdotool("mousemove", "--window", str(wid), *map(str, FILE_TITLE), "click", "1")
        time.sleep(0.5)
        xdotool("mousemove", "--window", str(wid), *map(str, QUIT_ITEM), "click", "1")
        # An unchanged aircraft asks nothing: the program ends cleanly.
        assert p.wait(timeout=10) == 0
        assert not os.path.exists(root.file("Untitled.acf"))
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_a_new_aircraft_is_saved_and_reopened_byte_identical, test_quit_from_the_file_menu])
