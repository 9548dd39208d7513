"""The start screen: the intro picture drawn from its tiles the right way
up, with the version line in the interface font over it.  The picture shows
only while the program starts; its first frame draws the window background
over it.  So the test holds the starting program (SIGSTOP) and lets it run
in short steps, reading two pixels of its window while it stands still,
until the picture shows; the screenshot is taken while the program is held.
A program whose first frame ends before the picture was seen fails."""
import ctypes
import ctypes.util
import os
import re
import signal
import subprocess
import sys
import time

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


class WindowPixels:
    """Single pixels of a window read straight from the X server (far faster
    than a screenshot).  X errors (a window not mapped yet) give None."""

    _ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)

    def __init__(self):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XFree.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._handler = self._ERROR_HANDLER(lambda d, e: 0)
        self.x.XSetErrorHandler(self._handler)
        self.display = self.x.XOpenDisplay(None)
        assert self.display, "no connection to the test display"

    def rgb(self, wid, px, py):
        """(r, g, b) of the pixel (px, py) from the top left, or None."""
        image = self.x.XGetImage(self.display, wid, px, py, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        self.x.XSync(self.display, 0)
        if not image:
            return None
        # XImage: width, height, xoffset, format (4 ints), then the data pointer.
        data = ctypes.c_void_p.from_address(image + 16).value
        b, g, r = (ctypes.c_ubyte * 3).from_address(data)[:3]
        self.x.XFree(data)
        self.x.XFree(image)
        return r, g, b

    def close(self):
        self.x.XCloseDisplay(self.display)


def ground_and_sky(rgb_at):
    """The picture's ground lies along the bottom of the window (beside the
    splash panel and above its progress bar), its sky on top."""
    ground, sky = rgb_at(800, 700), rgb_at(500, 5)
    if not ground or not sky:
        return False
    (r, g, b), (sr, sg, sb) = ground, sky
    return g > r and g > b and g < 120 and sb > sr and sb > sg


def stopped(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] in "Tt"
    except FileNotFoundError:
        return True


def test_intro_picture_and_version_text():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    shot = os.path.join(root.tmp, "start.png")
    xp = WindowPixels()
    try:
        p = e2e.start(root)
        wid = e2e.find_window(p.pid)
        assert wid, "no window of the starting program"
        seen = False
        end = time.monotonic() + e2e.START_DEADLINE
        while time.monotonic() < end and p.poll() is None:
            os.kill(p.pid, signal.SIGSTOP)
            e2e.wait_until("the program to stand still", lambda: stopped(p.pid), interval=0.001)
            first_frame_over = os.path.exists(p.trace)
            if ground_and_sky(lambda x, y: xp.rgb(wid, x, y)):
                e2e.screenshot(wid, shot)
                seen = True
            os.kill(p.pid, signal.SIGCONT)
            if seen or first_frame_over:
                break
            time.sleep(0.002)
        assert seen, "the start picture never showed before the first frame"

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
        xp.close()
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
