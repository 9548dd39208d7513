"""The start screen: the intro picture drawn from its tiles the right way
up, with the version line in the interface font over it."""
import os
import re
import subprocess
import sys
import tempfile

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


def test_intro_picture_and_version_text():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    shot = os.path.join(tempfile.mkdtemp(prefix="frambeck_shot_"), "start.png")
    try:
        p, wid = e2e.launch(root)
        e2e.screenshot(wid, shot)
        assert e2e.close(p, wid) == 0
        # The ground of the picture lies along the bottom of the window (beside
        # the splash panel and above its progress bar), its sky on top.
        (r, g, b), = pixels(shot, 1, 1, 800, 700)
        assert g > r and g > b and g < 120, (r, g, b)
        (r, g, b), = pixels(shot, 1, 1, 500, 5)
        assert b > r and b > g, (r, g, b)
        # The version line: white glyphs on the pale sky, baseline 210 points up.
        ink = [c for c in pixels(shot, 120, 16, 20, 768 - 210 - 12) if min(c) > 240]
        assert len(ink) >= 20, len(ink)
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_intro_picture_and_version_text])
