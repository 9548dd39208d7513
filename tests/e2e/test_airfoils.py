"""An aircraft whose wing 8 names an airfoil file that is nowhere: opened at
start-up it brings up the alert screen with the two places that were
checked; after Return the program runs on with a stand-in airfoil, and
Ctrl+S writes the wing's airfoil name back unchanged.  The screenshot of
the alert is kept beside the build in tests/screenshots/ for a person to
look at."""
import os
import re
import shutil
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
KEPT_SHOTS = os.path.join(BUILD_DIR, "tests", "screenshots")
PLANE = "Aircraft/Test/Plane.acf"
BACKGROUND = (58, 68, 80)  # palette entry 43 around a modal screen

NOT_FOUND = [
    "An airfoil file could not be found! The airfoil paths I checked are listed below!",
    "Aircraft/Test/airfoils/Missing.afl",
    "Airfoils/Missing.afl",
    "Get that foil in place if you want to fly!",
]


xdotool = e2e.xdotool


pixels = e2e.image_pixels


rgb = e2e.pixel_from_bottom


def near(a, b, tol=6):
    return all(abs(p - q) <= tol for p, q in zip(a, b))


def ink_rows(img, x0, x1, y0, y1):
    """The rows (from the bottom) holding dark text pixels inside a box."""
    return sorted({y for y in range(y0, y1) for x in range(x0, x1) if sum(rgb(img, x, y)) < 240})


def text_lines(rows):
    """Groups of neighbouring ink rows: one per line of text."""
    groups = []
    for y in rows:
        if groups and y - groups[-1][-1] <= 3:
            groups[-1].append(y)
        else:
            groups.append([y])
    return groups


def new_aircraft_with_missing_airfoil(root, foil=b"Missing.afl"):
    """A new aircraft saved by the program, with wing 8 (the first left
    wing) and its master, wing 9, given a size, so that they exist, and the
    airfoil foil ("Missing.afl") in all four of their airfoil slots."""
    p, wid = e2e.launch(root)
    e2e.settle(p, wid)  # answers a design-check alert, if one shows
    text = e2e.save_with_ctrl_s(p, root, wid, "Untitled.acf")
    assert e2e.close(p, wid) == 0
    # The right wing (9) is the master that the left one (8) is mirrored
    # from, so both are given.
    wing = b""
    for index in (b"8", b"9"):
        wing += b"".join(b"P _wing/%s/%s\r\n" % (index, line) for line in [
            b"_afl_file_R0 " + foil, b"_afl_file_R1 " + foil, b"_afl_file_T0 " + foil,
            b"_afl_file_T1 " + foil, b"_semilen_SEG 12.0", b"_Croot 5.0", b"_Ctip 4.0"])
        wing += b"P _part/%s/_part_specs_eq 1\r\n" % index
    assert b"\r\nPROPERTIES_END\r\n" in text
    text = text.replace(b"\r\nPROPERTIES_END\r\n", b"\r\n" + wing + b"PROPERTIES_END\r\n", 1)
    os.makedirs(os.path.dirname(root.file(PLANE)), exist_ok=True)
    with open(root.file(PLANE), "wb") as f:
        f.write(text)
    os.remove(root.file("Untitled.acf"))


def test_a_missing_airfoil_is_reported_and_the_program_goes_on():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        new_aircraft_with_missing_airfoil(root)
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE])

        # The alert screen: the modal background all round, the content
        # centred on it with four lines of text above its button (the first
        # line wraps onto a second row of its own group).
        e2e.wait_window(p, e2e.ALERT_WINDOW)
        e2e.wait_frame(p)
        shot = os.path.join(root.tmp, "missing_airfoil.png")
        e2e.screenshot(wid, shot)
        img = pixels(shot)
        assert near(rgb(img, 3, 3), BACKGROUND) and near(rgb(img, img[0] - 4, img[1] - 4), BACKGROUND), \
            "no alert screen"
        os.makedirs(KEPT_SHOTS, exist_ok=True)
        shutil.copy(shot, os.path.join(KEPT_SHOTS, "missing_airfoil_alert.png"))
        w, h, _ = img
        left = next(x for x in range(w) if not near(rgb(img, x, h // 2), BACKGROUND))
        bottom = next(y for y in range(h) if not near(rgb(img, w // 2, y), BACKGROUND))
        top = next(y for y in range(h - 1, 0, -1) if not near(rgb(img, w // 2, y), BACKGROUND))
        # Text between the button (about 40 points up) and the title bar.
        lines = text_lines(ink_rows(img, left + 12, w - left - 12, bottom + 45, top - 30))
        assert len(lines) == 4, [(g[0], g[-1]) for g in lines]

        # Return answers it: the alert is logged with its four lines once,
        # when the screen has ended (after the frame that took the key).
        xdotool("key", "--window", str(wid), "Return")
        block = "".join("E/SYS: | %s\n" % line for line in NOT_FOUND)

        def logged():
            assert p.poll() is None, "the program ended"
            log = root.read("Log.txt").decode("utf-8", "replace")
            return block in re.sub(r"^[0-9:.]+ ", "", log, flags=re.M)
        e2e.wait_until("the alert's lines in the log", logged)
        log = root.read("Log.txt").decode("utf-8", "replace")
        assert log.count(NOT_FOUND[0]) == 1
        # The design-check alert of the new aircraft's zero Vne follows.
        e2e.settle(p, wid)

        saved = e2e.save_with_ctrl_s(p, root, wid, PLANE)
        for slot in (b"R0", b"R1", b"T0", b"T1"):
            assert b"\r\nP _wing/8/_afl_file_%s Missing.afl\r\n" % slot in saved, slot
        log = root.read("Log.txt").decode("utf-8", "replace")
        assert log.count(NOT_FOUND[0]) == 1, "the missing airfoil was reported again"

        assert e2e.close(p, wid) == 0
    finally:
        root.cleanup()


def test_an_airfoil_with_a_wrong_magic_number_is_named_in_its_alert():
    """The file's own first lines are right but its magic number is not: the
    alert keeps its first line and names the file on the second."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        new_aircraft_with_missing_airfoil(root, b"Bad.afl")
        with open(root.file("Airfoils/Bad.afl"), "wb") as f:
            f.write(b"I\r\n900 version\r\n1235\r\n" + b"0 " * 30 + b"\r\n")
        p, wid = e2e.launch(root, ["--pref:_acf_path_rel=" + PLANE])
        e2e.wait_window(p, e2e.ALERT_WINDOW)
        xdotool("key", "--window", str(wid), "Return")
        e2e.wait_frame(p)
        assert p.poll() is None, "the program ended"
        log = re.sub(r"^[0-9:.]+ ", "", root.read("Log.txt").decode("utf-8", "replace"), flags=re.M)
        block = "".join("E/SYS: | %s\n" % line for line in [
            "This does not appear to be a valid Airfoil for Wingrove!", "Airfoils/Bad.afl", "", ""])
        assert block in log, log[-3000:]
        e2e.settle(p, wid)
        assert e2e.close(p, wid) == 0
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_a_missing_airfoil_is_reported_and_the_program_goes_on,
                   test_an_airfoil_with_a_wrong_magic_number_is_named_in_its_alert])
