"""A generic needle on the test display: a stand-in for the panel canvas
(instrument_probe) starts like the program, puts a gen_needle with the
default pictures on the edited panel and draws it animated at t = 1 s, where
its key frames (inputs 0 and 1, outputs 30 and 290) turn it 160 degrees to
the right.  The screenshot is kept beside the build as
tests/screenshots/generic_needle.png for a person to look at; the pixel where
the probe says the tip lies must be the needle's red, and straight up from
the centre must be empty.  Drawing the needle once with animation off has
put its dataref into the preview values with 0."""
import os
import shutil
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
PROBE = os.path.join(BUILD_DIR, "tests", "probes", "instrument_probe")
KEPT_SHOT = os.path.join(BUILD_DIR, "tests", "screenshots", "generic_needle.png")


pixels = e2e.image_pixels


rgb = e2e.pixel_from_bottom


def red(c):
    return c[0] > 180 and c[1] < 90 and c[2] < 90


def test_an_animated_needle_turns_by_its_key_frames():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        # Started like the program: it takes input once its first frame has
        # ended (the control trace exists).
        p, wid = e2e.launch(root, exe=root.install(PROBE))
        # Two whole frames later the drawn needle is on screen.
        e2e.wait_frame(p)
        e2e.wait_frame(p)
        shot = os.path.join(root.tmp, "needle.png")
        e2e.screenshot(wid, shot)
        img = pixels(shot)

        os.makedirs(os.path.dirname(KEPT_SHOT), exist_ok=True)
        shutil.copy(shot, KEPT_SHOT)
        e2e.send_close_request(wid)
        code, out, err = e2e.communicate(p)
        assert code == 0, (code, err[-400:])
        values = {}
        for line in out.decode().strip().splitlines():
            parts = line.split()
            values[parts[0]] = parts[1:]
        assert values["dataref"] == ["1", "0"], values
        tx, ty = [int(v) for v in values["tip"]]
        ux, uy = [int(v) for v in values["up"]]
        img = pixels(shot)
        assert red(rgb(img, tx, ty)), ("tip", tx, ty, rgb(img, tx, ty))
        assert not red(rgb(img, ux, uy)), ("straight up", ux, uy, rgb(img, ux, uy))
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_an_animated_needle_turns_by_its_key_frames])
