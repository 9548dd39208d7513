"""Helpers for end-to-end tests: run the built program in a temporary copy
of its root folder on the test file's own virtual display, wait until it
takes input, find its window, drive it with xdotool and send it the window
manager's close request.

The program writes its control trace to the file FRAMBECK_CONTROL_TRACE
names: first at the end of its first frame (so the file's existence says
that start-up is over), then at the end of every frame (each write a new
modification time), its first line "window <id> tab <n>" naming the window
on screen.  The tests wait on that
file and on the effects they look for, never on fixed pauses: every wait
returns as soon as its effect shows and fails after DEADLINE seconds, long
enough for a machine loaded many times over.  Every program a test starts
ends with the test, also when the test fails or the test process dies."""
import atexit
import hashlib
import ctypes
import ctypes.util
import os
import select
import shutil
import signal
import subprocess
import struct
import sys
import tempfile
import time
import zlib
from contextlib import contextmanager

SKIP = 77

# Deadlines stretch by this factor for a slower build of the program (the
# sanitizer build sets it): DEADLINE, and every timeout of a child process's
# wait, communicate and run, in all the tests at once.  The pauses between
# two looks at the program do not stretch: they only poll, and a longer one
# would make every wait longer by as much.
TIME_SCALE = float(os.environ.get("FRAMBECK_E2E_TIME_SCALE", "1") or "1")


def scaled(seconds):
    return seconds * TIME_SCALE


if TIME_SCALE != 1:
    _popen_wait = subprocess.Popen.wait
    _popen_communicate = subprocess.Popen.communicate
    _run = subprocess.run

    def _wait(self, timeout=None):
        return _popen_wait(self, None if timeout is None else scaled(timeout))

    def _communicate(self, input=None, timeout=None):
        return _popen_communicate(self, input, None if timeout is None else scaled(timeout))

    def _run_scaled(*args, timeout=None, **kwargs):
        return _run(*args, timeout=None if timeout is None else scaled(timeout), **kwargs)

    subprocess.Popen.wait = _wait
    subprocess.Popen.communicate = _communicate
    subprocess.run = _run_scaled


# Seconds that one wait for an effect may take before the test fails, and
# the longer wait for the program's start-up and its end (window, OpenGL
# contexts of every worker, interface images, threads), which on a machine
# loaded many times over took more than a minute.
DEADLINE = scaled(float(os.environ.get("FRAMBECK_E2E_DEADLINE", "90")))
START_DEADLINE = 3 * DEADLINE

# The window ids of the modal screens the tests meet.
ALERT_WINDOW = 994

# What the program logs when a frame breaks the frame rule (a frame began
# while a promise of an earlier one still stood).  Run as users run it, the
# program recovers and goes on; every end-to-end test fails on this line.
FRAME_RULE_BROKEN = "A frame began while a cover promise of an earlier frame still stood"

# The log files of the programs the running test started, and the ones
# found holding the broken frame rule.
_logs_watched = set()
_frame_rule_breaks = []


def _check_logs():
    """Reads every watched log still on disk and notes those that tell of a
    broken frame rule.  A log is read before the next start in its folder
    writes it anew and before its folder goes."""
    for path in sorted(_logs_watched):
        try:
            with open(path, "rb") as f:
                text = f.read().decode("utf-8", "replace")
        except OSError:
            continue
        if FRAME_RULE_BROKEN in text and path not in _frame_rule_breaks:
            _frame_rule_breaks.append(path)


def take_frame_rule_breaks():
    """The logs of the running test's programs that told of a broken frame
    rule since the last call; the watch starts afresh."""
    _check_logs()
    found = list(_frame_rule_breaks)
    del _frame_rule_breaks[:]
    _logs_watched.clear()
    return found


def _log_of(root, args):
    """The log file a program started in root with args writes."""
    for i, a in enumerate(args):
        if a == "--log_path" and i + 1 < len(args):
            return args[i + 1]
        if a.startswith("--log_path="):
            return a.split("=", 1)[1]
    return root.file("Log.txt")


# The virtual display server this test process started, or None.
_display_server = None


def _start_own_display():
    """Starts a virtual X display of this test process's own (Xvfb picks a
    free display number and writes it to a pipe) and points DISPLAY at it;
    False when Xvfb is not installed.  The server ends with the test process,
    also when that is killed; processes the test starts inherit the display."""
    global _display_server
    xvfb = shutil.which("Xvfb")
    if not xvfb:
        return False
    rd, wr = os.pipe()
    # The server's own key repeat starts only after a minute: a key that
    # xdotool presses and releases stands pressed for as long as xdotool is
    # kept from running, which on a busy machine can pass the usual 660 ms,
    # and the repeat would then type the key twice.
    _display_server = subprocess.Popen(
        [xvfb, "-displayfd", str(wr), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
         "-ardelay", "60000"],
        pass_fds=(wr,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        preexec_fn=lambda: _libc.prctl(1, signal.SIGTERM, 0, 0, 0))
    os.close(wr)
    number = b""
    end = time.monotonic() + START_DEADLINE
    try:
        while not number.endswith(b"\n") and time.monotonic() < end:
            ready, _, _ = select.select([rd], [], [], 1.0)
            if ready:
                chunk = os.read(rd, 16)
                if not chunk:
                    break
                number += chunk
    finally:
        os.close(rd)
    if not number.strip().isdigit():
        _end_display()
        raise AssertionError("the test's virtual display did not start")
    os.environ["DISPLAY"] = ":" + number.strip().decode()
    os.environ["FRAMBECK_E2E_DISPLAY_OWNER"] = str(os.getpid())
    return True


def _end_display():
    global _display_server
    if _display_server is not None:
        if _display_server.poll() is None:
            _display_server.terminate()
        try:
            _display_server.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            _display_server.kill()
        _display_server = None


def need_display():
    """Makes sure the test has a display.  Under ctest (FRAMBECK_E2E_OWN_DISPLAY
    set) every test file gets a virtual display of its own, so that the files
    run side by side without sharing a screen, keyboard focus or pointer; a
    test run by hand uses DISPLAY.  Without either the test is skipped."""
    if (os.environ.get("FRAMBECK_E2E_OWN_DISPLAY") and _display_server is None
            and not os.environ.get("FRAMBECK_E2E_DISPLAY_OWNER")):
        _start_own_display()
    if not os.environ.get("DISPLAY"):
        print("no test display (DISPLAY unset); skipped")
        sys.exit(SKIP)


# Every program started and not yet ended.
_programs = []


def end_programs():
    """Ends every program the running test started that is still running."""
    while _programs:
        p = _programs.pop()
        if p.poll() is None:
            p.kill()
        try:
            p.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            pass


def _end_programs_and_exit(signum, frame):
    end_programs()
    _end_display()
    sys.exit(128 + signum)


# At exit the programs end before the display they show on and the folders
# they use go (atexit runs in reverse order of registration).
atexit.register(lambda: _remove_made_folders())
atexit.register(lambda: _end_display())
atexit.register(end_programs)
signal.signal(signal.SIGTERM, _end_programs_and_exit)

_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)


def _die_with_the_test():
    """In the started program, before it runs: a test process that dies, even
    by SIGKILL, takes the program with it (PR_SET_PDEATHSIG)."""
    _libc.prctl(1, signal.SIGKILL, 0, 0, 0)


class Root:
    """A temporary copy of the root folder."""

    def __init__(self, built_root):
        self.tmp = tempfile.mkdtemp(prefix="frambeck_e2e_")
        self.path = os.path.join(self.tmp, "root")
        shutil.copytree(built_root, self.path, symlinks=True)
        self.exe = os.path.join(self.path, "frambeck")
        self.starts = 0
        # Screenshots a person may want to look at after the run.
        self.kept = os.path.join(os.path.dirname(os.path.abspath(built_root)), "tests", "screenshots")

    def file(self, rel):
        return os.path.join(self.path, rel)

    def read(self, rel):
        with open(self.file(rel), "rb") as f:
            return f.read()

    def write(self, rel, data):
        """Writes the bytes data as rel, making its folders."""
        os.makedirs(os.path.dirname(self.file(rel)), exist_ok=True)
        with open(self.file(rel), "wb") as f:
            f.write(data)

    def digest(self, rel):
        """The SHA-256 of rel's bytes, in hexadecimal."""
        return hashlib.sha256(self.read(rel)).hexdigest()

    def keep_screenshot(self, wid, name):
        """A screenshot of the window, kept under the build's tests/screenshots
        as name; its pixels (image_pixels)."""
        shot = os.path.join(self.tmp, name)
        screenshot(wid, shot)
        os.makedirs(self.kept, exist_ok=True)
        shutil.copy(shot, os.path.join(self.kept, name))
        return image_pixels(shot)

    def install(self, program):
        """Copies a stand-in program into the root folder; its path there."""
        exe = self.file(os.path.basename(program))
        shutil.copy(program, exe)
        return exe

    def cleanup(self):
        # The programs go before the folder they run in, and their logs are
        # read before it goes.
        end_programs()
        _check_logs()
        shutil.rmtree(self.tmp, ignore_errors=True)


# Temporary folders made outside a Root, removed when the test process ends.
_made_folders = []


def _remove_made_folders():
    while _made_folders:
        shutil.rmtree(_made_folders.pop(), ignore_errors=True)


def env_for_program(extra=None, folder=None):
    """The environment of a started program: the shell's, on X, with a data
    folder of its own (made in folder, a Root's tmp, which goes with the
    Root; else in the temporary folder, removed when the test ends)."""
    env = dict(os.environ)
    env["SDL_VIDEODRIVER"] = "x11"
    if not env.get("XDG_DATA_HOME") and not (extra and extra.get("XDG_DATA_HOME")):
        env["XDG_DATA_HOME"] = tempfile.mkdtemp(prefix="frambeck_xdg_", dir=folder)
        if folder is None:
            _made_folders.append(env["XDG_DATA_HOME"])
    if extra:
        env.update(extra)
    return env


def start(root, args=(), cwd=None, extra_env=None, exe=None, stdin=None):
    """Starts the program (or a stand-in exe) in root; p.trace is the path of
    its control trace."""
    root.starts += 1
    # The log of an earlier program in this folder is read before this one
    # writes it anew.
    _check_logs()
    log = _log_of(root, args)
    _logs_watched.add(log if os.path.isabs(log) else os.path.join(root.path, log))
    trace = os.path.join(root.tmp, "trace%d.txt" % root.starts)
    env = env_for_program(extra_env, root.tmp)
    env["FRAMBECK_CONTROL_TRACE"] = trace
    p = subprocess.Popen([exe or root.exe, *args], cwd=cwd or tempfile.gettempdir(), env=env, stdin=stdin,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, preexec_fn=_die_with_the_test)
    p.trace = trace
    _programs.append(p)
    return p


def stands_stopped(pid):
    """Whether the process stands stopped (SIGSTOP) or is gone."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] in "TtZX"
    except FileNotFoundError:
        return True


@contextmanager
def stopped(p):
    """The program stands stopped (SIGSTOP) inside the block: what is sent
    meanwhile waits in its queue and reaches it together, in the frame
    after."""
    os.kill(p.pid, signal.SIGSTOP)
    wait_until("the program to stand stopped", lambda: stands_stopped(p.pid))
    try:
        yield
    finally:
        os.kill(p.pid, signal.SIGCONT)


def start_held(root, args=(), extra_env=None, **kw):
    """Starts the program held at its start picture: with
    FRAMBECK_HOLD_AT_START_PICTURE set it stops itself as its first frame
    begins, the start picture still on screen.  Waits until it stands
    stopped and returns the process; let_go lets it run on."""
    env = dict(extra_env or {})
    env["FRAMBECK_HOLD_AT_START_PICTURE"] = "1"
    p = start(root, args, extra_env=env, **kw)
    wait_until("the program to hold at its start picture",
               lambda: stands_stopped(p.pid) or os.path.exists(p.trace), START_DEADLINE)
    if p.poll() is not None:
        raise _ended_early(p)
    if os.path.exists(p.trace):
        raise AssertionError("the program ended its first frame without holding at its start picture")
    return p


def let_go(p):
    """Lets a program held by start_held run on."""
    os.kill(p.pid, signal.SIGCONT)


def wait_until(what, check, timeout=None, interval=0.02):
    """Calls check until it gives a true value and returns that value;
    fails naming what was awaited after timeout (DEADLINE) seconds."""
    timeout = DEADLINE if timeout is None else timeout
    end = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("waited %g s for %s" % (timeout, what))
        time.sleep(interval)


def _ended_early(p):
    err = p.stderr.read() if p.stderr else b""
    return AssertionError("the program ended with exit code %r before it took input; stderr: %r"
                          % (p.returncode, err[-2000:]))


def wait_ready(p):
    """Waits until the program takes input (its first frame has ended) and
    returns the id of its window."""
    wait_until("the program to finish starting", lambda: os.path.exists(p.trace) or p.poll() is not None,
               START_DEADLINE)
    if not os.path.exists(p.trace):
        raise _ended_early(p)
    wid = find_window(p.pid)
    if not wid:
        raise AssertionError("the program takes input but no window of it shows")
    return wid


def launch(root, args=(), **kw):
    """Starts the program and waits until it takes input: (process, window id)."""
    p = start(root, args, **kw)
    return p, wait_ready(p)


def trace_lines(p):
    """The lines of the last control trace, [] before the first."""
    try:
        with open(p.trace, "rb") as f:
            return f.read().decode("utf-8", "replace").splitlines()
    except FileNotFoundError:
        return []


def dialog_rows(p):
    """(y, highlighted, caption) of the open and save dialog's list rows."""
    out = []
    for line in trace_lines(p)[1:]:
        f = line.split(" ", 10)
        if f[0] == "row":
            out.append((float(f[2]), f[6] == "1", f[10] if len(f) > 10 else ""))
    return out


def trace_window(p):
    """The window id the last control trace names, or None."""
    lines = trace_lines(p)
    if not lines or not lines[0].startswith("window "):
        return None
    return int(lines[0].split()[1])


def _trace_time(p):
    try:
        return os.stat(p.trace).st_mtime_ns
    except FileNotFoundError:
        return -1


def window_after(p, since_ns):
    """The window on screen in the first control trace written after the
    moment since_ns (time.time_ns(), or a file's st_mtime_ns)."""
    wait_until("a frame after the moment awaited", lambda: _trace_time(p) > since_ns or p.poll() is not None)
    if p.poll() is not None:
        raise AssertionError("the program ended (exit code %r)" % p.returncode)
    return trace_window(p)


def wait_frame(p):
    """Waits until a whole frame, its input included, has run after this
    moment: the trace written after it may end a frame that began before,
    the next one ends a frame that began after."""
    window_after(p, time.time_ns())
    window_after(p, _trace_time(p))


def wait_window(p, window_id):
    """Waits until the control trace shows window_id on screen; its lines."""
    def shown():
        if p.poll() is not None:
            raise AssertionError("the program ended (exit code %r) while window %d was awaited"
                                 % (p.returncode, window_id))
        return trace_window(p) == window_id
    wait_until("window %d" % window_id, shown)
    return trace_lines(p)


def settle(p, wid):
    """Waits until the program shows window 0 for two whole frames in a row;
    every alert screen on the way (an aircraft that fails a design check
    brings one up after reading and after saving) is answered with Return."""
    def back():
        wait_frame(p)
        window = trace_window(p)
        if window == ALERT_WINDOW:
            subprocess.run(["xdotool", "key", "--window", str(wid), "Return"], check=True)
            back.zero = 0
        elif window == 0:
            back.zero += 1
        else:
            back.zero = 0
        return back.zero >= 2
    back.zero = 0
    wait_until("the program to come back to window 0", back)


SAVE_DIALOG = 1000
QUESTION = 995


def click_question_button(p, wid, caption):
    """Clicks the button with this caption on the question screen (300 x 166
    content points centred on the 1024 x 768 client)."""
    w, h = 300, 166
    ox, oy = (1024 - w) // 2, (768 - h) // 2
    button = [r for r in trace_rows(p, "button") if r[2] == caption][0]
    x, y = ox + button[0], 767 - (oy + button[1])
    hand_click(p, wid, int(x), int(y), settle=False)


def question_text(p):
    """The text of the question on screen, from the last control trace; None
    when no question is up."""
    if trace_window(p) != QUESTION:
        return None
    labels = [r[2] for r in trace_rows(p, "label")]
    return labels[0] if labels else None


def wait_question(p, text):
    """Waits until the question text is on screen, a whole frame drawn; fails
    when the program ends first."""
    def shown():
        if p.poll() is not None:
            raise AssertionError("the program ended (exit code %r) instead of asking %r" % (p.returncode, text))
        return question_text(p) == text
    wait_until("the question %r (on screen: window %r, %r)" % (text, trace_window(p), question_text(p)), shown)
    wait_frame(p)


def end_without_saving(p, wid):
    """The close request; each question about unsaved work (the aircraft,
    then the weapon) is answered Don't Save.  Fails unless the program ends
    with exit code 0; the questions asked."""
    send_close_request(wid)
    asked = []

    def next_step():
        if p.poll() is not None:
            return True
        text = question_text(p)
        return text is not None and text not in asked
    while True:
        wait_until("the program to end or ask", next_step)
        if p.poll() is not None:
            break
        asked.append(question_text(p))
        wait_frame(p)
        click_question_button(p, wid, "Don't Save")
    assert p.returncode == 0, p.returncode
    return asked


def through_save_dialog(p, wid, written, what="the file to be written"):
    """Waits until written() is true.  A save of an aircraft that has no file
    of its own brings up the save dialog first: it is confirmed with Return
    (the name it offers), and a question whether to replace an existing
    file is answered "Replace"."""
    def state():
        if written():
            return "written"
        if p.poll() is not None:
            raise AssertionError("the program ended (exit code %r) while waiting for %s" % (p.returncode, what))
        return {SAVE_DIALOG: "dialog", QUESTION: "question"}.get(trace_window(p))
    while True:
        now = wait_until(what, state)
        if now == "written":
            return
        window = SAVE_DIALOG if now == "dialog" else QUESTION
        wait_frame(p)
        if now == "dialog":
            xdotool("key", "--window", str(wid), "Return")
        else:
            click_question_button(p, wid, "Replace")
        wait_until("the program to leave window %d" % window, lambda: written() or trace_window(p) != window)


def save_with_ctrl_s(p, root, wid, rel):
    """Presses Ctrl+S (through the save dialog, when it comes up, with the
    name it offers), waits until the file at rel has been replaced and then
    until the program is back in window 0; the bytes written."""
    path = root.file(rel)
    before = os.stat(path).st_mtime_ns if os.path.exists(path) else None
    subprocess.run(["xdotool", "mousemove", "--window", str(wid), "500", "300"], check=True)
    subprocess.run(["xdotool", "key", "--window", str(wid), "ctrl+s"], check=True)
    through_save_dialog(p, wid, lambda: os.path.exists(path) and os.stat(path).st_mtime_ns != before,
                        "%s to be written" % rel)
    settle(p, wid)
    return root.read(rel)


def wait_rewritten(p, wid, root, rel, before, back_to=0):
    """Waits until the file at rel has been written since before (its
    st_mtime_ns then); a design check's alert that comes up after the save
    (a new aircraft fails one) is answered with Return; returns once window
    back_to stands and a whole frame has run after it: the bytes written."""
    path = root.file(rel)
    wait_until("%s to be written" % rel, lambda: os.stat(path).st_mtime_ns != before)
    if window_after(p, os.stat(path).st_mtime_ns) == ALERT_WINDOW:
        xdotool("key", "--window", str(wid), "Return")
    wait_window(p, back_to)
    wait_frame(p)
    return root.read(rel)


def ctrl_s_saved(p, wid, root, rel, back_to=0):
    """Ctrl+S typed now, the document's file at rel being its own (no save
    dialog): wait_rewritten's bytes."""
    before = os.stat(root.file(rel)).st_mtime_ns
    xdotool("key", "--window", str(wid), "ctrl+s")
    return wait_rewritten(p, wid, root, rel, before, back_to)


def drawn_texts(p):
    """The texts the last frame drew (the control trace's "drawn" lines;
    FRAMBECK_CONTROL_TRACE_TEXTS set for the program)."""
    return [line.split(" ", 10)[10] for line in trace_lines(p)
            if line.startswith("drawn ") and len(line.split(" ", 10)) > 10]


def hand_pause(p):
    """A hand's pause, counted in frames: longer than the program's
    double-click time (half a second), so the next click makes no double
    click with the one before."""
    since = time.monotonic()
    while time.monotonic() - since < 0.6:
        wait_frame(p)


def double_click_to_edit(p, wid, at):
    """A table cell edited as a hand does it: a click on the cell at (window
    pixels) selects its row, a hand's pause, then a double click there opens
    the cell's editor with its whole text selected.  The two presses are
    made through the server's test extension, stamped with the server's
    time as a real mouse's are, so that the program's frames between them
    (slow on a busy machine) do not part them; a pair the busy machine made
    half a second apart or more, which is no double click and so opens
    nothing, is made again after a hand's pause."""
    xdotool("mousemove", "--window", str(wid), *map(str, at))
    wait_frame(p)
    xdotool("click", "--window", str(wid), "1")
    wait_frame(p)
    hand_pause(p)
    hand = XHand()
    try:
        hand.move(wid, at)
        for attempt in range(5):
            before = hand.server_ms()
            hand.click()
            hand.click()
            apart = ms_apart(before, hand.server_ms())
            wait_frame(p)
            wait_frame(p)
            if apart < 500:
                return
            print("attempt %d: the double click was made %d ms apart; again" % (attempt, apart))
            hand_pause(p)
        raise AssertionError("no double click made within half a second in 5 attempts")
    finally:
        hand.close()


@contextmanager
def clipboard_holding(root, text):
    """The X clipboard holds text (UTF-8) inside the block: an xclip of the
    test's serves it, the block begins once the clipboard is read back
    holding it, and the xclip ends with the block."""
    env = env_for_program(folder=root.tmp)
    clip = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "0", "-quiet"],
                            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    try:
        clip.stdin.write(text.encode())
        clip.stdin.close()

        def held():
            r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, env=env)
            return r.stdout == text.encode()
        wait_until("the clipboard to hold %r" % text, held)
        yield
    finally:
        clip.terminate()
        clip.wait()


def wait_exit(p, timeout=None):
    """Waits until the program ends and returns its exit code; a program that
    does not end in time is ended and the test fails."""
    try:
        return p.wait(timeout=START_DEADLINE if timeout is None else timeout)
    except subprocess.TimeoutExpired:
        p.kill()
        p.wait()
        raise AssertionError("the program did not end in time")


def communicate(p):
    """Waits until the program ends: (exit code, stdout, stderr)."""
    try:
        out, err = p.communicate(timeout=START_DEADLINE)
    except subprocess.TimeoutExpired:
        p.kill()
        out, err = p.communicate()
        raise AssertionError("the program did not end in time; stderr: %r" % err[-2000:])
    return p.returncode, out, err


def close(p, wid):
    """The window manager's close request; waits for the end; the exit code."""
    send_close_request(wid)
    return wait_exit(p)


def find_window(pid, name="Skyroot", timeout=None):
    """The X window id of the program's visible window, or None."""
    end = time.monotonic() + (DEADLINE if timeout is None else scaled(timeout))
    while time.monotonic() < end:
        # --all: the window must be this process's and have the name; without
        # it xdotool takes either, and finds another program's window.
        r = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                            "^%s$" % name],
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
    r = subprocess.run(["xdotool", "getwindowname", str(wid)], capture_output=True, text=True)
    return r.stdout.strip()


_XErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class _XErrorEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("display", ctypes.c_void_p), ("resourceid", ctypes.c_ulong),
                ("serial", ctypes.c_ulong), ("error_code", ctypes.c_ubyte), ("request_code", ctypes.c_ubyte),
                ("minor_code", ctypes.c_ubyte)]


def _xlib():
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XSetErrorHandler.restype = ctypes.c_void_p
    xlib.XSetErrorHandler.argtypes = [ctypes.c_void_p]
    return xlib


@contextmanager
def _x_errors_kept(xlib):
    """Inside the block an X error does not end the test process (Xlib's own
    handler exits): the errors come as the list the block gets, in the
    order the server sent them."""
    errors = []

    def handler(dpy, event):
        errors.append(ctypes.cast(event, ctypes.POINTER(_XErrorEvent)).contents.error_code)
        return 0
    kept = _XErrorHandler(handler)
    previous = xlib.XSetErrorHandler(ctypes.cast(kept, ctypes.c_void_p))
    try:
        yield errors
    finally:
        xlib.XSetErrorHandler(previous)


# X's error code of a request naming a window that does not exist.
X_BAD_WINDOW = 3


def send_close_request(wid):
    """Sends WM_DELETE_WINDOW as a window manager's close button does.  True
    when the window took it; False when the window had gone already (the
    program ended, or it is ending): nothing is left to close."""
    xlib = _xlib()

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class XEvent(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    dpy = xlib.XOpenDisplay(None)
    if not dpy:
        raise RuntimeError("cannot open the display")
    try:
        with _x_errors_kept(xlib) as errors:
            ev = XEvent()
            ev.xclient.type = 33  # ClientMessage
            ev.xclient.window = wid
            ev.xclient.message_type = xlib.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
            ev.xclient.format = 32
            ev.xclient.data[0] = xlib.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
            ev.xclient.data[1] = 0  # CurrentTime
            xlib.XSendEvent(dpy, wid, 0, 0, ctypes.byref(ev))
            # The server's answer comes before the block ends: a window gone
            # is told here, not later to a handler that exits.
            xlib.XSync(dpy, 0)
    finally:
        xlib.XCloseDisplay(dpy)
    if any(e != X_BAD_WINDOW for e in errors):
        raise RuntimeError("the close request failed with X error %r" % errors)
    return not errors


class XHand:
    """Mouse presses made as a hand makes them, through the X server's test
    extension (XTest): the server stamps each press with its own time when
    it makes it, as it stamps a real mouse's, whether or not the program is
    running then (xdotool's clicks sent to a window carry no time).  Also
    reads the server's clock, on the same connection, so that what it reads
    before a press was read before the press was made."""

    def __init__(self):
        self.xlib = _xlib()
        self.xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        x, t = self.xlib, self.xtst
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XCreateSimpleWindow.restype = ctypes.c_ulong
        x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                          ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                          ctypes.c_ulong]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                      ctypes.c_int, ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
        x.XWindowEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long, ctypes.c_void_p]
        x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                            ctypes.c_int, ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
        t.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                           ctypes.c_ulong]
        t.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.dpy = x.XOpenDisplay(None)
        if not self.dpy:
            raise RuntimeError("cannot open the display")
        self.root = x.XDefaultRootWindow(self.dpy)
        # An unmapped window of the hand's own, whose property changes tell
        # the server's time.
        self.clock_window = x.XCreateSimpleWindow(self.dpy, self.root, 0, 0, 1, 1, 0, 0, 0)
        x.XSelectInput(self.dpy, self.clock_window, 1 << 22)  # PropertyChangeMask
        self.atom = x.XInternAtom(self.dpy, b"FRAMBECK_E2E_CLOCK", 0)

    def close(self):
        self.xlib.XDestroyWindow(self.dpy, self.clock_window)
        self.xlib.XCloseDisplay(self.dpy)

    def server_ms(self):
        """The X server's time now, in its milliseconds (32 bits)."""
        x = self.xlib
        x.XChangeProperty(self.dpy, self.clock_window, self.atom, 31, 8, 2, b"", 0)  # XA_STRING, append
        event = (ctypes.c_long * 24)()
        x.XWindowEvent(self.dpy, self.clock_window, 1 << 22, event)
        # XPropertyEvent: type, serial, send_event, display, window, atom, time.
        return event[6] & 0xffffffff

    def move(self, wid, at):
        """The pointer to (x, y), pixels of window wid."""
        rx, ry, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        self.xlib.XTranslateCoordinates(self.dpy, wid, self.root, at[0], at[1], ctypes.byref(rx),
                                        ctypes.byref(ry), ctypes.byref(child))
        self.xtst.XTestFakeMotionEvent(self.dpy, -1, rx.value, ry.value, 0)
        self.xlib.XSync(self.dpy, 0)

    def click(self):
        """The left button pressed and released where the pointer is; returns
        once the server has made both."""
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        self.xlib.XSync(self.dpy, 0)


def ms_apart(earlier, later):
    """Milliseconds from one X server time to a later one (32 bits, wrapping)."""
    return (later - earlier) & 0xffffffff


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
    Skipped tests are listed and counted apart.  The programs a test started
    are ended after it, whatever its outcome."""
    failed = skipped = 0
    for t in tests:
        try:
            t()
            end_programs()
            broken = take_frame_rule_breaks()
            assert not broken, "the program logged a broken frame rule (%r) in %s" % (FRAME_RULE_BROKEN, broken)
            print("PASS", t.__name__)
        except Skipped as e:
            skipped += 1
            print("SKIP", t.__name__, str(e))
        except Exception as e:  # noqa: BLE001 - report every failure
            failed += 1
            print("FAIL", t.__name__, repr(e))
        finally:
            end_programs()
            take_frame_rule_breaks()
        sys.stdout.flush()
    if skipped:
        print("%d skipped" % skipped)
    print("%d passed, %d failed" % (len(tests) - failed - skipped, failed))
    sys.exit(1 if failed else 0)


def image_pixels(path):
    """Width, height and RGB bytes (top row first) of an image file."""
    w, h = [int(v) for v in subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                                           text=True, check=True).stdout.split()]
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    return w, h, raw


def pixel_from_bottom(img, x, y_from_bottom):
    """The RGB of one pixel of image_pixels' result, rows counted from the bottom."""
    w, h, raw = img
    i = ((h - 1 - y_from_bottom) * w + x) * 3
    return tuple(raw[i:i + 3])


# The menu bar's titles, left to right.
MENU_TITLES = ["File", "Standard", "Expert", "Panel", "View", "Special", "About"]


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def pixel_from_top(img, x, y_from_top):
    """The RGB of one pixel of image_pixels' result, rows counted from the top."""
    w, h, raw = img
    i = (y_from_top * w + x) * 3
    return tuple(raw[i:i + 3])


def title_centres(img):
    """The centres of the menu titles on a screenshot (image_pixels): runs of
    dark text on the bar's middle rows, split where more than 12 columns hold
    none."""
    w, h, _ = img
    dark = [any(sum(pixel_from_top(img, x, y)) < 200 for y in range(4, 15)) for x in range(w)]
    spans, start, last = [], None, None
    for x, d in enumerate(dark):
        if not d:
            continue
        if start is None:
            start = last = x
        elif x - last > 12:
            spans.append((start, last))
            start = x
        last = x
    if start is not None:
        spans.append((start, last))
    assert len(spans) >= len(MENU_TITLES), "titles on the bar: %r" % (spans,)
    return {t: (a + b) // 2 for t, (a, b) in zip(MENU_TITLES, spans)}


def drag_pick(p, wid, title, item):
    """Presses on a menu's title, drags onto an item and releases there, each
    step seen by a whole frame: a pick that holds however the frames fall."""
    xdotool("mousemove", "--window", str(wid), *map(str, title))
    xdotool("mousedown", "--window", str(wid), "1")
    wait_frame(p)
    xdotool("mousemove", "--window", str(wid), *map(str, item))
    wait_frame(p)
    xdotool("mouseup", "--window", str(wid), "1")


# The 2-D panel editor's window; the first item of the Panel menu, which
# opens it, and the name cell of its hierarchy's first row (window pixels,
# y from the top, with the default screen settings).
PANEL_2D_EDITOR = 602
PANEL_2D_ITEM_Y = 26
HIERARCHY_NAME_CELL = (850, 62)


def open_panel_2d_editor(p, wid, root, shot):
    """Panel > the 2-D panel editor, picked from the menu bar (its titles
    found on a screenshot kept as shot); returns once the editor stands and
    a whole frame has run."""
    titles = title_centres(root.keep_screenshot(wid, shot))
    drag_pick(p, wid, (titles["Panel"], 9), (titles["Panel"], PANEL_2D_ITEM_Y))
    wait_window(p, PANEL_2D_EDITOR)
    wait_frame(p)


# The colour around a modal screen (an alert, a question): palette entry 43,
# sampled from interface.png.
MODAL_BACKGROUND = (58, 68, 80)


def modal_content_origin(img, tol=6):
    """The content origin (from the image's bottom left) of the modal screen
    centred in a screenshot: its frame (panel style 14) reaches 9 points left
    of the content and 14 below it.  A screen grows with a long text, so its
    place is read from the pixels, not from its table size."""
    w, h, _ = img

    def background(x, y):
        return all(abs(a - b) <= tol for a, b in zip(pixel_from_bottom(img, x, y), MODAL_BACKGROUND))

    left = next(x for x in range(w) if not background(x, h // 2))
    bottom = next(y for y in range(h) if not background(w // 2, y))
    return left + 9, bottom + 14


def hand_click(p, wid, x, y, settle=True):
    """A click as a hand makes it: the pointer is over the spot for a whole
    frame, and the button is released only once a whole frame has run after
    the press (the program has taken the press in, so a push button sees its
    press and its release in different frames); with settle, returns once a
    frame has seen the release."""
    xdotool("mousemove", "--window", str(wid), str(x), str(y))
    wait_frame(p)
    xdotool("mousedown", "--window", str(wid), "1")
    wait_frame(p)
    xdotool("mouseup", "--window", str(wid), "1")
    if settle:
        wait_frame(p)


def trace_rows(p, kind):
    """(x, y, caption) of the traced controls of one kind."""
    out = []
    for line in trace_lines(p)[1:]:
        f = line.split(" ", 10)
        if f[0] == kind:
            out.append((float(f[1]), float(f[2]), f[10] if len(f) > 10 else ""))
    return out


def answer_alert(p, wid, window):
    """When window is not the main one (a design check's alert stands), Return
    answers it and the main window comes back."""
    if window == 0:
        return
    xdotool("key", "--window", str(wid), "Return")
    wait_window(p, 0)


def answer_dont_save(p, wid):
    """Clicks "Don't Save" on the question screen (300 x 166 content points
    centred on the 1024 x 768 client)."""
    w, h = 300, 166
    ox, oy = (1024 - w) // 2, (768 - h) // 2
    button = [r for r in trace_rows(p, "button") if "Don" in r[2]][0]
    x, y = ox + button[0], 767 - (oy + button[1])
    hand_click(p, wid, int(x), int(y), settle=False)


OPEN_DIALOG = 999
FILE_MENU_TITLE = (19, 9)
OPEN_MENU_ITEM = (20, 38)


def open_file_dialog(p, wid):
    """File > Open; a question about unsaved changes (a new aircraft that
    fails a design check keeps its changed mark after a save) is answered
    Don't Save.  Returns once the Open window has been drawn."""
    drag_pick(p, wid, FILE_MENU_TITLE, OPEN_MENU_ITEM)
    shown = wait_until("the Open window or the question before it",
                       lambda: trace_window(p) in (OPEN_DIALOG, QUESTION) and trace_window(p))
    if shown == QUESTION:
        answer_dont_save(p, wid)
        wait_window(p, OPEN_DIALOG)
    wait_frame(p)


def new_aircraft_text(root):
    """The bytes of a new aircraft as the program saves it: started with no
    aircraft to reopen, Ctrl+S writes "Untitled.acf" (design-check alerts
    answered), then the program is closed."""
    p, wid = launch(root)
    answer_alert(p, wid, trace_window(p))
    xdotool("mousemove", "--window", str(wid), "500", "300")
    xdotool("key", "--window", str(wid), "ctrl+s")
    path = root.file("Untitled.acf")
    through_save_dialog(p, wid, lambda: os.path.exists(path), "Untitled.acf to be written")
    answer_alert(p, wid, window_after(p, os.stat(path).st_mtime_ns))
    assert close(p, wid) == 0
    return root.read("Untitled.acf")


def with_rotary_knob(aircraft):
    """The bytes of an aircraft with one rotary knob, named "knob", at
    (200, 150) first in its 2-D panel."""
    knob = (b"#Insts 0, parent=0, ins_type=796\r\ngen_rotary knob\r\n  POS 200.000000 150.000000\r\n"
            b"  DATAREF sim/test/knob\r\n  LIGHT_MODE MECHANICAL\r\n  LIGHT_RHEOSTAT 0\r\n\r\n")
    assert b"PANEL_2D_BEGIN\r\n" in aircraft
    return aircraft.replace(b"PANEL_2D_BEGIN\r\n", b"PANEL_2D_BEGIN\r\n" + knob, 1)


def rotary_knob_name(aircraft):
    """The name of the one rotary knob in an aircraft's 2-D panel, as bytes."""
    section = aircraft[aircraft.index(b"PANEL_2D_BEGIN"):aircraft.index(b"PANEL_2D_END")]
    lines = [l for l in section.split(b"\r\n") if l.startswith(b"gen_rotary ")]
    assert len(lines) == 1, section[:400]
    return lines[0][len(b"gen_rotary "):]


def with_author(aircraft, author):
    """The bytes of an aircraft whose author (acf/_author) is author."""
    lines = aircraft.split(b"\r\n")
    for n, line in enumerate(lines):
        if line.startswith(b"P acf/_author"):
            lines[n] = b"P acf/_author " + author
            return b"\r\n".join(lines)
    end = lines.index(b"PROPERTIES_END")
    lines[end:end] = [b"P acf/_author " + author]
    return b"\r\n".join(lines)


def saved_author(aircraft):
    """The author an aircraft's bytes hold."""
    for line in aircraft.split(b"\r\n"):
        if line.startswith(b"P acf/_author"):
            return line[len(b"P acf/_author "):]
    raise AssertionError("no author in the file")


_made_aircraft = {}


def made_new_aircraft_text(built_root):
    """new_aircraft_text, made once in a process for every test that needs
    one (in a root folder of its own, so that no test sees what making it
    left behind)."""
    if built_root not in _made_aircraft:
        root = Root(built_root)
        try:
            _made_aircraft[built_root] = new_aircraft_text(root)
        finally:
            root.cleanup()
    return _made_aircraft[built_root]


class Screen:
    """A screenshot read in the content points of a window of the given size
    centred on the client area (a modal window such as the open and save
    dialog): x to the right, y up from its lower left corner."""

    def __init__(self, path, size):
        self.cw, self.ch = [int(v) for v in subprocess.run(["identify", "-format", "%w %h", path],
                                                           capture_output=True, text=True, check=True).stdout.split()]
        self.raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
        self.w, self.h = size
        self.ox = round((self.cw - self.w) / 2)
        self.oy = round((self.ch - self.h) / 2)

    def rgb(self, x, y):
        i = ((self.ch - 1 - (self.oy + y)) * self.cw + self.ox + x) * 3
        return tuple(self.raw[i:i + 3])

    def window_point(self, x, y):
        return self.ox + x, self.ch - 1 - (self.oy + y)

    @staticmethod
    def point_in(size, x, y, client):
        """The window point of content point (x, y) of a window of that size
        centred on a client area of the size given."""
        ox, oy = round((client[0] - size[0]) / 2), round((client[1] - size[1]) / 2)
        return ox + x, client[1] - 1 - (oy + y)

    def ink(self, x0, x1, y0, y1):
        """Pixels in the box that stand out from its most common colour."""
        pixels = [self.rgb(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)]
        counts = {}
        for p in pixels:
            counts[p] = counts.get(p, 0) + 1
        ground = max(counts, key=counts.get)
        return sum(1 for p in pixels if sum(abs(a - b) for a, b in zip(p, ground)) > 150)


def write_rgb_png(path, w, h, colour_at):
    """Writes an 8-bit RGB PNG of w x h pixels; colour_at(x, y) gives the
    (r, g, b) of each pixel, y counted from the top row."""
    raw = b"".join(b"\x00" + b"".join(bytes(colour_at(x, y)) for x in range(w)) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
