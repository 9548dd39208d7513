"""Helpers for end-to-end tests: run the built program in a temporary copy
of its root folder on the test display, find its window, drive it with
xdotool and send it the window manager's close request."""
import atexit
import ctypes
import ctypes.util
import os
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77


def need_display():
    if not os.environ.get("DISPLAY"):
        print("no test display (DISPLAY unset); skipped")
        sys.exit(SKIP)


class Root:
    """A temporary copy of the root folder."""

    def __init__(self, built_root):
        self.tmp = tempfile.mkdtemp(prefix="frambeck_e2e_")
        self.path = os.path.join(self.tmp, "root")
        shutil.copytree(built_root, self.path, symlinks=True)
        self.exe = os.path.join(self.path, "frambeck")

    def file(self, rel):
        return os.path.join(self.path, rel)

    def read(self, rel):
        with open(self.file(rel), "rb") as f:
            return f.read()

    def cleanup(self):
        shutil.rmtree(self.tmp, ignore_errors=True)


def env_for_program(extra=None):
    env = dict(os.environ)
    env["SDL_VIDEODRIVER"] = "x11"
    env.setdefault("XDG_DATA_HOME", tempfile.mkdtemp(prefix="frambeck_xdg_"))
    if extra:
        env.update(extra)
    return env


# Programs started by this test file.  One left running (a test that failed
# half-way) would stall every later OpenGL program on the test display in its
# buffer swap, so whatever still runs when the file ends is ended.
_started = []


def _end_leftovers():
    for p in _started:
        if p.poll() is None:
            p.kill()
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass


atexit.register(_end_leftovers)


def start(root, args=(), cwd=None, extra_env=None):
    p = subprocess.Popen([root.exe, *args], cwd=cwd or tempfile.gettempdir(),
                         env=env_for_program(extra_env),
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    _started.append(p)
    return p


def find_window(pid, name="Skyroot", timeout=20.0):
    """The X window id of the program's visible window, or None."""
    end = time.time() + timeout
    while time.time() < end:
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "^%s$" % name],
                           capture_output=True, text=True)
        ids = [int(x) for x in r.stdout.split()]
        if ids:
            return ids[0]
        time.sleep(0.1)
    return None


def window_size(wid):
    r = subprocess.run(["xwininfo", "-id", str(wid)], capture_output=True, text=True, check=True)
    w = h = None
    for line in r.stdout.splitlines():
        line = line.strip()
        if line.startswith("Width:"):
            w = int(line.split()[1])
        elif line.startswith("Height:"):
            h = int(line.split()[1])
    return w, h


def window_title(wid):
    r = subprocess.run(["xdotool", "getwindowname", str(wid)], capture_output=True, text=True, check=True)
    return r.stdout.strip()


def send_close_request(wid):
    """Sends WM_DELETE_WINDOW as a window manager's close button does."""
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class XEvent(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    dpy = xlib.XOpenDisplay(None)
    if not dpy:
        raise RuntimeError("cannot open the display")
    ev = XEvent()
    ev.xclient.type = 33  # ClientMessage
    ev.xclient.window = wid
    ev.xclient.message_type = xlib.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    ev.xclient.format = 32
    ev.xclient.data[0] = xlib.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    ev.xclient.data[1] = 0  # CurrentTime
    xlib.XSendEvent(dpy, wid, 0, 0, ctypes.byref(ev))
    xlib.XFlush(dpy)
    xlib.XCloseDisplay(dpy)


def screenshot(wid, path):
    subprocess.run(["import", "-window", str(wid), path], check=True)


class Skipped(Exception):
    """A test that cannot run yet because a service it needs is missing."""


def skip_unless_available(log_text, service):
    """Skips the test when the log says that a service is not built yet."""
    if "%s is not available yet." % service in log_text:
        raise Skipped("%s is not available yet" % service)


def run_tests(tests):
    """Runs test functions; prints a closing count line; exit code 1 on failure.
    Skipped tests are listed and counted apart."""
    failed = skipped = 0
    for t in tests:
        try:
            t()
            print("PASS", t.__name__)
        except Skipped as e:
            skipped += 1
            print("SKIP", t.__name__, str(e))
        except Exception as e:  # noqa: BLE001 - report every failure
            failed += 1
            print("FAIL", t.__name__, repr(e))
    if skipped:
        print("%d skipped" % skipped)
    print("%d passed, %d failed" % (len(tests) - failed - skipped, failed))
    sys.exit(1 if failed else 0)
