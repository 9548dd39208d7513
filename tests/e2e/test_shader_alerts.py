"""Shader problems on the test display: a broken or missing "legacy.glsl" in
a root copy stops the program with the fatal alert screen after logging the
compiler's report; a shader broken before "Reload Pixel Shaders..." gives an
error alert, and once the file is mended the retry compiles and the program
goes on.  A small stand-in program (shader_probe) starts like the program and
binds the legacy shader as the weapon drawing does."""
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]
PROBE = os.path.join(os.path.dirname(os.path.abspath(BUILT_ROOT)), "tests", "probes", "shader_probe")
LEGACY = "Resources/shaders/legacy.glsl"
BACKGROUND = (58, 68, 80)  # palette entry 43, the alert screen's backdrop


def start_probe(root, action):
    exe = root.file("shader_probe")
    shutil.copy(PROBE, exe)
    return subprocess.Popen([exe, action], cwd=tempfile.gettempdir(), env=e2e.env_for_program(),
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def wait_for_output(p, text, timeout=20):
    """Reads the probe's output lines (the compiler's reports come there too)
    until one is text."""
    end = time.time() + timeout
    while time.time() < end:
        ready, _, _ = select.select([p.stdout], [], [], max(0.0, end - time.time()))
        if not ready:
            break
        line = p.stdout.readline().decode()
        if line == "":
            break
        if line == text + "\n":
            return
    raise AssertionError("the probe never said %r" % text)


def wait_for_log(root, text, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        if os.path.exists(root.file("Log.txt")) and text in root.read("Log.txt").decode("utf-8", "replace"):
            return
        time.sleep(0.2)
    raise AssertionError("the log never said %r" % text)


def wait_for_exit(p, timeout=20):
    try:
        out, err = p.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        p.kill()
        out, err = p.communicate()
        raise AssertionError("the probe did not end: %r" % err[-400:])
    return p.returncode, out, err


def alert_on_screen(root, wid, name):
    """Takes a screenshot and checks that the alert's frame covers the middle
    of the window over the backdrop."""
    def near(a, b):
        return all(abs(p - q) <= 6 for p, q in zip(a, b))

    shot = os.path.join(root.tmp, name)
    end = time.time() + 15
    while True:
        time.sleep(1.0)
        e2e.screenshot(wid, shot)
        w, h = [int(v) for v in subprocess.run(["identify", "-format", "%w %h", shot], capture_output=True,
                                               text=True, check=True).stdout.split()]
        raw = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout

        def px(x, y):
            i = (y * w + x) * 3
            return tuple(raw[i:i + 3])

        if near(px(5, h // 2), BACKGROUND) or time.time() > end:
            break
    assert near(px(5, h // 2), BACKGROUND), px(5, h // 2)
    assert not near(px(w // 2, h // 2), BACKGROUND), "no alert in the middle of the window"
    return shot


def press(wid, key):
    subprocess.run(["xdotool", "windowfocus", "--sync", str(wid)], capture_output=True)
    subprocess.run(["xdotool", "key", "--window", str(wid), key], check=True)


def test_a_broken_legacy_shader_is_logged_and_fatal():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    p = None
    try:
        with open(root.file(LEGACY), "ab") as f:
            f.write(b"\nthis is not GLSL;\n")
        p = start_probe(root, "bind")
        wid = e2e.find_window(p.pid)
        assert wid, "no window"
        wait_for_log(root, "=====%s=====" % LEGACY)
        alert_on_screen(root, wid, "fatal.png")
        press(wid, "Return")
        code, out, _ = wait_for_exit(p)
        assert code == 0, code
        assert b"bound" not in out, out
        log = root.read("Log.txt").decode("utf-8", "replace")
        # The compiler's report with the prefix it was given.
        report = log[log.index("=====%s=====" % LEGACY):]
        assert report.startswith("=====%s=====\n   (prefix:\n#define APL 0\n#define IBM 1\n" % LEGACY), report[:200]
        assert "#define FOG 1\n#define NUM_TU 1\n#define GAMMA 0\n#define LIT 1\n#define TONE_MAPPING 0\nend prefix)\n" \
            in report, report[:600]
        assert "error" in report.lower()
        for line in ("There was a problem processing a GLSL pixel shader.",
                     "You may need to rerun the installer or update your graphics drivers.", LEGACY):
            assert "E/SYS: | %s" % line in log, line
    finally:
        if p and p.poll() is None:
            p.kill()
        root.cleanup()


def test_a_missing_legacy_shader_is_fatal():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    p = None
    try:
        os.remove(root.file(LEGACY))
        p = start_probe(root, "bind")
        wid = e2e.find_window(p.pid)
        assert wid, "no window"
        alert_on_screen(root, wid, "missing.png")
        press(wid, "Return")
        code, out, _ = wait_for_exit(p)
        assert code == 0, code
        log = root.read("Log.txt").decode("utf-8", "replace")
        for line in ("We were unable to load the shader file:", LEGACY,
                     "Re-run the Aviona installer/updater to correct this problem."):
            assert "E/SYS: | %s" % line in log, line
    finally:
        if p and p.poll() is None:
            p.kill()
        root.cleanup()


def test_a_reload_with_a_broken_shader_is_an_error_and_the_mended_file_compiles():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    p = None
    try:
        good = root.read(LEGACY)
        p = start_probe(root, "reload")
        wid = e2e.find_window(p.pid)
        assert wid, "no window"
        wait_for_output(p, "bound")
        with open(root.file(LEGACY), "wb") as f:
            f.write(good + b"\nthis is not GLSL;\n")
        p.stdin.write(b"go\n")
        p.stdin.flush()
        wait_for_log(root, "=====%s=====" % LEGACY)
        alert_on_screen(root, wid, "reload.png")
        # The developer mends the shader, then answers the alert: the retry
        # compiles and the program goes on.
        with open(root.file(LEGACY), "wb") as f:
            f.write(good)
        press(wid, "Return")
        wait_for_output(p, "reloaded")
        code, _, _ = wait_for_exit(p)
        assert code == 0, code
        log = root.read("Log.txt").decode("utf-8", "replace")
        assert log.count("E/SYS: | There was a problem processing a GLSL pixel shader.") == 1, log[-2000:]
        assert log.count("=====%s=====" % LEGACY) == 2  # the vertex and the fragment stage
    finally:
        if p and p.poll() is None:
            p.kill()
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_a_broken_legacy_shader_is_logged_and_fatal, test_a_missing_legacy_shader_is_fatal,
                   test_a_reload_with_a_broken_shader_is_an_error_and_the_mended_file_compiles])
