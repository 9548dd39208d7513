"""The "BE ADVISED" alert screen on the test display: its buttons, and Enter
and Escape closing it.  A small stand-in program (alert_probe) starts like
the program, raises one alert and prints "alert returned" when it comes back."""
import os
import subprocess
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PROBE = os.path.join(os.path.dirname(os.path.abspath(BUILT_ROOT)), "tests", "probes", "alert_probe")
BACKGROUND = e2e.MODAL_BACKGROUND


def start_probe(root, kind, lines):
    """Starts the probe and waits until its alert is on screen: (process, window id)."""
    p, wid = e2e.launch(root, [str(kind), *lines], exe=root.install(PROBE))
    e2e.wait_window(p, e2e.ALERT_WINDOW)
    return p, wid


pixels = e2e.image_pixels


rgb = e2e.pixel_from_bottom


def near(a, b, tol=6):
    return all(abs(p - q) <= tol for p, q in zip(a, b))


content_origin = e2e.modal_content_origin


def ink_clusters(img, x0, x1, y0, y1):
    """Centres of the groups of dark text pixels in a band, split at gaps of 25 points."""
    xs = sorted({x for x in range(x0, x1) for y in range(y0, y1) if sum(rgb(img, x, y)) < 240})
    groups = []
    for x in xs:
        if groups and x - groups[-1][-1] <= 25:
            groups[-1].append(x)
        else:
            groups.append([x])
    return [(g[0] + g[-1]) / 2 for g in groups]


def wait_for_exit(p):
    return e2e.communicate(p)


def test_link_alert_shows_two_buttons_and_enter_closes_it():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = start_probe(root, 1, ["The first line of the alert", "Second line", "Third line",
                                       "http://www.example.com/help"])
        shot = os.path.join(root.tmp, "alert.png")
        e2e.screenshot(wid, shot)
        img = pixels(shot)
        ox, oy = content_origin(img)
        W = 420
        # The button captions at y 11, under the panel: "Learn More" centred
        # at W/3, "Understood" at the whole part of 2W/3; nothing at W/2.
        centres = ink_clusters(img, ox, ox + W, oy + 5, oy + 17)
        assert len(centres) == 2, centres
        assert abs(centres[0] - (ox + W / 3)) <= 8, (centres, ox)
        assert abs(centres[1] - (ox + int(2 * W / 3))) <= 8, (centres, ox)
        # The three lines above them, centred on W/2; the link is not drawn as text.
        for y in (215, 175, 135):
            line = ink_clusters(img, ox, ox + W, oy + y - 2, oy + y + 9)
            assert len(line) == 1 and abs(line[0] - (ox + W / 2)) <= 12, (y, line)
        assert ink_clusters(img, ox, ox + W, oy + 93, oy + 104) == []
        # Enter accepts: the alert returns to its caller.
        subprocess.run(["xdotool", "windowfocus", "--sync", str(wid)], capture_output=True)
        subprocess.run(["xdotool", "key", "--window", str(wid), "Return"], check=True)
        code, out, _ = wait_for_exit(p)
        assert b"alert returned" in out, out
        assert code == 0, code
        log = root.read("Log.txt").decode("utf-8", "replace")
        assert "E/SYS: | The first line of the alert" in log
        assert "E/SYS: | (alert_probe.cpp:7)" in log
    finally:
        root.cleanup()


def test_plain_alert_has_one_button_in_the_middle_and_escape_closes_it():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = start_probe(root, 1, ["Only a line", "", "", "http://"])
        shot = os.path.join(root.tmp, "plain.png")
        e2e.screenshot(wid, shot)
        img = pixels(shot)
        ox, oy = content_origin(img)
        centres = ink_clusters(img, ox, ox + 420, oy + 5, oy + 17)
        assert len(centres) == 1 and abs(centres[0] - (ox + 210)) <= 8, centres
        # "http://" alone is no link: it is drawn as the fourth line.
        assert len(ink_clusters(img, ox, ox + 420, oy + 93, oy + 104)) == 1
        subprocess.run(["xdotool", "windowfocus", "--sync", str(wid)], capture_output=True)
        subprocess.run(["xdotool", "key", "--window", str(wid), "Escape"], check=True)
        code, out, _ = wait_for_exit(p)
        assert b"alert returned" in out and code == 0, (code, out)
    finally:
        root.cleanup()


def test_a_close_request_ends_the_screen():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = start_probe(root, 1, ["Closing the window", "", "", ""])
        e2e.send_close_request(wid)
        code, out, _ = wait_for_exit(p)
        assert b"alert returned" in out and code == 0, (code, out)
    finally:
        root.cleanup()


def test_the_longest_path_grows_the_alert_and_a_click_on_understood_closes_it():
    """A path of 499 characters, the longest the program takes, wraps to
    eight rows and more: the lines below it move down, the window grows to
    hold them, and the button below the panel still takes a click of the
    mouse."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        path = "Aircraft/" + "Maritime Patrol Variants Kept For Later Work/" * 10
        path += "x" * (499 - len(path) - len("Patrol.acf")) + "Patrol.acf"
        assert len(path) == 499
        p, wid = start_probe(root, 1, [
            "This aircraft file is damaged!", path,
            "It ends at line 6, inside its properties without \"PROPERTIES_END\": it was cut short, so the "
            "properties after that line and its panels were not read.",
            "What was read is open without a file of its own: Save asks for a name, and asks before it replaces "
            "the damaged file."])
        shot = os.path.join(root.tmp, "long.png")
        e2e.screenshot(wid, shot)
        img = pixels(shot)
        w, h, _ = img
        ox, oy = content_origin(img)
        # The window's top: the first row from the top that is not background.
        top = h - 1 - next(y for y in range(h) if not near(rgb(img, w // 2, h - 1 - y), BACKGROUND))
        # (263 for the window's own 260 points and its frame.)
        assert top - oy > 263 + 20, (top, oy)
        # Every row of text between the panel's bottom edge and the title bar,
        # 12 points apart at least (rows of ink separated by blank rows).
        rows, in_row = [], False
        for y in range(oy + 36, top - 30):
            inked = any(sum(rgb(img, x, y)) < 240 for x in range(ox + 10, ox + 410))
            if inked and not in_row:
                rows.append(y)
            in_row = inked
        assert len(rows) >= 1 + 8 + 2 + 2, rows
        centres = ink_clusters(img, ox, ox + 420, oy + 5, oy + 17)
        assert len(centres) == 1 and abs(centres[0] - (ox + 210)) <= 8, centres
        # Understood, pressed and released by hand, a frame held between.
        e2e.hand_click(p, wid, int(centres[0]), h - 1 - (oy + 11), settle=False)
        code, out, _ = wait_for_exit(p)
        assert b"alert returned" in out and code == 0, (code, out)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_link_alert_shows_two_buttons_and_enter_closes_it,
                   test_plain_alert_has_one_button_in_the_middle_and_escape_closes_it,
                   test_a_close_request_ends_the_screen,
                   test_the_longest_path_grows_the_alert_and_a_click_on_understood_closes_it])
