"""The start screen: the intro picture drawn from its tiles the right way
up, with the version line in the interface font over it.  The picture shows
only while the program starts; its first frame draws the window background
over it.  So the test starts the program held at the start picture (it
stops itself as its first frame begins) and takes the screenshot while it
stands still."""
import os
import re
import subprocess
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]


def pixels(path, w, h, x, y):
    """RGB tuples of a w x h region of a picture, row by row."""
    r = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "txt:-"],
                       capture_output=True, text=True, check=True)
    out = []
    for line in r.stdout.splitlines()[1:]:
        m = re.search(r"\((\d+),(\d+),(\d+)", line)
        if m:
            out.append(tuple(int(v) for v in m.groups()))
    return out


def ground_and_sky(rgb_at):
    """The picture's ground lies along the bottom of the window (beside the
    splash panel and above its progress bar), its sky on top."""
    ground, sky = rgb_at(800, 700), rgb_at(500, 5)
    if not ground or not sky:
        return False
    (r, g, b), (sr, sg, sb) = ground, sky
    return g > r and g > b and g < 120 and sb > sr and sb > sg


def test_intro_picture_and_version_text():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    shot = os.path.join(root.tmp, "start.png")
    try:
        p = e2e.start_held(root)
        wid = e2e.find_window(p.pid)
        assert wid, "no window of the starting program"
        e2e.screenshot(wid, shot)
        e2e.let_go(p)
        e2e.wait_ready(p)
        assert e2e.close(p, wid) == 0
        (r, g, b), = pixels(shot, 1, 1, 800, 700)
        assert g > r and g > b and g < 120, (r, g, b)
        (r, g, b), = pixels(shot, 1, 1, 500, 5)
        assert b > r and b > g, (r, g, b)
        # The version line: white glyphs on the pale sky, baseline 210 points up.
        ink = [c for c in pixels(shot, 120, 16, 20, 768 - 210 - 12) if min(c) > 240]
        assert len(ink) >= 20, len(ink)
    finally:
        root.cleanup()


def test_after_start_up_window_0_shows_the_window_background():
    """The first frame draws window 0's background over the start picture."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    shot = os.path.join(root.tmp, "window0.png")
    try:
        p, wid = e2e.launch(root)
        e2e.wait_frame(p)
        e2e.screenshot(wid, shot)
        assert e2e.close(p, wid) == 0
        assert not ground_and_sky(lambda x, y: pixels(shot, 1, 1, x, y)[0])
        # The background is one plain panel: the pixels of the middle agree.
        middle = pixels(shot, 5, 5, 600, 400)
        assert len(set(middle)) == 1, middle
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_intro_picture_and_version_text, test_after_start_up_window_0_shows_the_window_background])
