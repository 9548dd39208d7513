"""The motion step in the running program: an aircraft file whose flap
detent count (12) is beyond the ten stored detents, with a main wing that
exists, opens; the program keeps drawing frames, logs one warning naming the
aircraft, and closes cleanly.  The screenshot is kept beside the build in
tests/screenshots/ for a person to look at."""
import os
import re
import shutil
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
BUILD_DIR = os.path.dirname(os.path.abspath(BUILT_ROOT))
KEPT_SHOTS = os.path.join(BUILD_DIR, "tests", "screenshots")
PLANE = "Aircraft/Test/Flaps.acf"
WARNING = b'WARNING: the aircraft "Flaps.acf" has 12 flap detents; only 0 to 9 exist, so detent 9 is used.'


xdotool = e2e.xdotool


def answer_alert(p, wid, window):
    """A new aircraft fails the design check of its zero Vne after reading and
    after saving: when window is the alert's, Return answers it and the main
    window comes back."""
    if window == e2e.ALERT_WINDOW:
        xdotool("key", "--window", str(wid), "Return")
        e2e.wait_window(p, 0)


def start(root, args=()):
    p, wid = e2e.launch(root, list(args))
    answer_alert(p, wid, e2e.trace_window(p))
    return p, wid


def close(p, wid):
    assert e2e.close(p, wid) == 0


def test_too_many_flap_detents_are_warned_not_fatal():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        text = e2e.new_aircraft_text(root)
        text, n = re.subn(rb"\r\nP acf/_flap_detents \d+\r\n", b"\r\nP acf/_flap_detents 12\r\n", text)
        assert n == 1, "no flap detent line"
        # Right main wing 1 gets a size, so that it exists and its flaps move.
        text, n = re.subn(rb"\r\nP _wing/count 56\r\n",
                          b"\r\nP _wing/count 56\r\nP _wing/9/_semilen_SEG 12.0\r\nP _wing/9/_Croot 5.0\r\n"
                          b"P _wing/9/_Ctip 3.0\r\n", text)
        assert n == 1, "no wing count line"
        os.makedirs(root.file(os.path.dirname(PLANE)), exist_ok=True)
        with open(root.file(PLANE), "wb") as f:
            f.write(text)

        p, wid = start(root, ["--pref:_acf_path_rel=" + PLANE])
        # The design step runs and warns while the program goes on.
        e2e.wait_until("the warning", lambda: WARNING in root.read("Log.txt") or p.poll() is not None, interval=0.2)
        assert p.poll() is None, "the program ended"
        e2e.wait_frame(p)
        shot = os.path.join(root.tmp, "flaps.png")
        e2e.screenshot(wid, shot)
        os.makedirs(KEPT_SHOTS, exist_ok=True)
        shutil.copy(shot, os.path.join(KEPT_SHOTS, "motion_step_flap_detents.png"))
        assert p.poll() is None, "the program ended"
        close(p, wid)

        log = root.read("Log.txt")
        assert log.count(WARNING) == 1, log[-3000:]
        assert b"too many flap defs" not in log
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_too_many_flap_detents_are_warned_not_fatal])
