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
import subprocess
import sys
import tempfile
import time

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
    p = None
    try:
        exe = root.file("instrument_probe")
        shutil.copy(PROBE, exe)
        p = subprocess.Popen([exe], cwd=tempfile.gettempdir(), env=e2e.env_for_program(),
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        wid = e2e.find_window(p.pid)
        assert wid, "no window; stderr: %r" % (p.stderr.read() if p.poll() is not None else b"")
        w, h = e2e.window_size(wid)
        # The probe's tip lies at the window's middle, 40 points down, plus
        # 26 points at 160 degrees; look for red in that neighbourhood.
        shot = os.path.join(root.tmp, "needle.png")
        end = time.time() + e2e.scaled(30)
        while True:
            time.sleep(0.5)
            e2e.screenshot(wid, shot)
            img = pixels(shot)
            found = any(red(rgb(img, x, y)) for x in range(w // 2, w // 2 + 16)
                        for y in range(h // 2 - 40 - 30, h // 2 - 40 - 16))
            if found or time.time() > end:
                break
        os.makedirs(os.path.dirname(KEPT_SHOT), exist_ok=True)
        shutil.copy(shot, KEPT_SHOT)
        e2e.send_close_request(wid)
        out, err = p.communicate(timeout=30)
        assert p.returncode == 0, (p.returncode, err[-400:])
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
        if p and p.poll() is None:
            p.kill()
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_an_animated_needle_turns_by_its_key_frames])
