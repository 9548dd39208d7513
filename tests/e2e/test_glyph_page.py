"""The Open dialog over 1,500 file names of 62 characters that no font
holds (each drawn as the box with its number, some 93,000 different
glyphs), scrolled with the mouse wheel from the first name to the last: the
program keeps drawing (its glyph page is emptied when full, never grown
past what its upload holds), the last name is listed, and the row under
the list's top still shows ink."""
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
FOLDER = "Aircraft/Boxes"
PLANE = FOLDER + "/Plane.acf"
NAMES, LENGTH = 1500, 62
FIRST = 0xF0000  # private use: no font has these
DIALOG = (1000, 760)
LIST_POINT = (200, 400)  # inside the list, in window pixels
xdotool = e2e.xdotool


def name(i):
    return "".join(chr(FIRST + i * LENGTH + k) for k in range(LENGTH)) + ".acf"


def make_names(root):
    """The names, empty files beside an aircraft for the dialog to open at."""
    root.write(PLANE, e2e.made_new_aircraft_text(BUILT_ROOT))
    for i in range(NAMES):
        with open(os.path.join(root.file(FOLDER), name(i)).encode("utf-8"), "wb"):
            pass


def test_the_open_dialog_scrolls_through_names_of_characters_no_font_holds():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        make_names(root)
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE])
        e2e.settle(p, wid)
        e2e.open_file_dialog(p, wid)
        xdotool("mousemove", "--window", str(wid), *map(str, LIST_POINT))
        last = name(NAMES - 1)[:-4]
        shown = len(e2e.dialog_rows(p))
        assert shown > 10, e2e.dialog_rows(p)
        # A page of rows a step, each step drawn before the next, so that
        # every name is drawn once on the way down.
        for _ in range(NAMES // (shown - 2) + 2):
            xdotool("click", "--repeat", str(shown - 2), "--delay", "1", "5")
            e2e.wait_frame(p)
            e2e.wait_frame(p)
            assert p.poll() is None, "the program ended (exit code %r)" % p.returncode
            if any(caption.startswith(last) for _, _, caption in e2e.dialog_rows(p)):
                break
        captions = [caption for _, _, caption in e2e.dialog_rows(p)]
        assert any(c.startswith(last) for c in captions), "the last name is not listed: %r" % captions[-3:]
        shot = os.path.join(root.tmp, "open.png")
        e2e.screenshot(wid, shot)
        s = e2e.Screen(shot, DIALOG)
        y = min(y for y, _, _ in e2e.dialog_rows(p))
        assert s.ink(30, 330, int(y) - 3, int(y) + 10) > 15, "the rows scrolled to show no ink"
        # The harness ends the program after the test.
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_the_open_dialog_scrolls_through_names_of_characters_no_font_holds])
