"""The command listing, the menu bar in window 0 and the key bindings file
written at a normal exit."""
import os
import subprocess
import sys
import tempfile

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
KEYS = "Output/preferences/Frambeck Keys.prf"


def run_listing(root, value):
    r = subprocess.run([root.exe, "--cmnds=" + value], capture_output=True, text=True, timeout=e2e.DEADLINE,
                       env=e2e.env_for_program({"DISPLAY": ""}), cwd=tempfile.gettempdir())
    assert r.returncode == 0, r
    return r.stdout.splitlines()


def test_command_listing():
    root = e2e.Root(BUILT_ROOT)
    try:
        lines = run_listing(root, "all")
        assert len(lines) == 96, len(lines)
        assert lines[0] == "%-50s %s" % ("sim/none/none", "Do nothing at all!"), lines[0]
        assert lines[32] == "%-50s %s" % ("fbk/operation/save", "Save current airplane."), lines[32]
        assert lines[95].startswith("fbk/panel/flatten" + " " * 33 + " Flatten"), lines[95]
        assert run_listing(root, "fbk/") == ["general/", "operation/", "panel/", "rotate/"]
        assert run_listing(root, "fbk/rotate/") == ["back", "bot", "front", "left", "right", "top"]
        assert not os.path.exists(root.file("Log.txt")), "no window, no log: the listing comes first"
    finally:
        root.cleanup()


class Picture:
    """A screenshot's pixels, read through ImageMagick as a PPM."""

    def __init__(self, path):
        data = subprocess.run(["convert", path, "ppm:-"], capture_output=True, check=True).stdout
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        self.w, self.h = int(fields[1]), int(fields[2])
        self.pixels = data[pos + 1:]

    def rgb(self, x, y):
        """Colour at (x, y), y from the top."""
        i = (y * self.w + x) * 3
        return tuple(self.pixels[i:i + 3])

    def differing(self, other, x0, y0, x1, y1):
        return sum(1 for y in range(y0, y1) for x in range(x0, x1) if self.rgb(x, y) != other.rgb(x, y))


def test_menu_bar_opens_a_menu_and_keys_are_written_at_exit():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        assert not os.path.exists(root.file(KEYS))
        p, wid = e2e.launch(root)
        shots = root.tmp
        bar = os.path.join(shots, "bar.png")
        e2e.screenshot(wid, bar)
        before = Picture(bar)
        # Title text along the top 18 rows, nothing of a menu below them.
        dark = sum(1 for y in range(0, 18) for x in range(0, 450) if sum(before.rgb(x, y)) < 200)
        assert dark > 50, "no titles on the bar (%d dark pixels)" % dark

        # A quick click on the first title opens its menu and leaves it open.
        subprocess.run(["xdotool", "mousemove", "--window", str(wid), "15", "9", "click", "1"], check=True)
        e2e.wait_frame(p)
        subprocess.run(["xdotool", "mousemove", "--window", str(wid), "300", "400"], check=True)
        opened_path = os.path.join(shots, "file_menu.png")

        def menu_open():
            e2e.screenshot(wid, opened_path)
            opened = Picture(opened_path)
            return opened if opened.differing(before, 0, 20, 120, 90) > 100 else None
        opened = e2e.wait_until("the File menu to open", menu_open, interval=0.2)
        # The mouse has left the title: the menu stays open over a few frames.
        e2e.wait_frame(p)
        e2e.screenshot(wid, opened_path)
        opened = Picture(opened_path)
        changed = opened.differing(before, 0, 20, 120, 90)
        assert changed > 100, "the File menu closed again (%d pixels changed)" % changed
        unchanged_far = opened.differing(before, 600, 100, 700, 200)
        assert unchanged_far < 50, unchanged_far

        assert e2e.close(p, wid) == 0
        text = root.read(KEYS)
        assert text.startswith(b"I\r\n1005 version\r\n"), text[:40]
        assert b"\r\nS CTRL fbk/operation/save\r\n" in text, text
        assert b"\r\nLeft <none> fbk/general/left\r\n" in text, text
    finally:
        root.cleanup()


def test_keys_file_read_back_and_old_version_ignored():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        for body, expect in ((b"I\r\n1005 version\r\nQ ALT fbk/operation/undo\r\n", b"Q ALT fbk/operation/undo"),
                             (b"I\r\n1004 version\r\nQ ALT fbk/operation/undo\r\n", b"S CTRL fbk/operation/save")):
            with open(root.file(KEYS), "wb") as f:
                f.write(body)
            p, wid = e2e.launch(root)
            assert e2e.close(p, wid) == 0
            text = root.read(KEYS)
            assert expect in text, text
            if expect.startswith(b"Q"):
                assert text == b"I\r\n1005 version\r\nQ ALT fbk/operation/undo\r\n", text
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_command_listing, test_menu_bar_opens_a_menu_and_keys_are_written_at_exit,
                   test_keys_file_read_back_and_old_version_ignored])
