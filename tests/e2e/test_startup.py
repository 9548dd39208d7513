"""The program starts in its root folder, answers its early options, opens
its window and ends cleanly on a close request."""
import os
import re
import subprocess
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]


def test_version_and_help_open_nothing():
    root = e2e.Root(BUILT_ROOT)
    try:
        env = e2e.env_for_program()
        r = subprocess.run([root.exe, "--version"], capture_output=True, env=env, timeout=e2e.DEADLINE, cwd="/")
        assert r.returncode == 0, r
        assert r.stdout == b"Frambeck 10.11r3\n", r.stdout
        assert not os.path.exists(root.file("Log.txt"))
        r = subprocess.run([root.exe, "--help"], capture_output=True, env=env, timeout=e2e.DEADLINE)
        assert r.returncode == 0
        assert r.stdout.startswith(b"Usage: Aviona [options...]"), r.stdout[:80]
        assert b"--no_threaded_ogl" in r.stdout and b"--qa_script=<file>" in r.stdout
        assert not os.path.exists(root.file("Log.txt"))
    finally:
        root.cleanup()


def test_window_log_and_close_request():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root, ["--num_workers=2", "--lang=\"en\""])
        assert e2e.window_title(wid) == "Skyroot"
        assert e2e.window_size(wid) == (1024, 768), e2e.window_size(wid)
        rc = e2e.close(p, wid)
        assert rc == 0, (rc, p.stderr.read())
        log = root.read("Log.txt").decode("utf-8", "replace")
        assert log.startswith("log.txt for Frambeck 10.11r3 Frambeck 101103"), log[:100]
        assert "Skyroot folder:'%s/'" % root.path in log, log
        assert "\t'--num_workers'='2'\n" in log
        stamped = [l for l in log.splitlines() if re.match(r"^\d+:\d\d:\d\d\.\d{3} [DIWE]/", l)]
        for line in log.splitlines():
            if re.match(r"^\d+:", line):
                assert line in stamped, line
        assert os.path.exists(root.file("Data.txt"))
        # The lights table and its atlas were read without a complaint.
        assert "load_lights_txt is not available" not in log, log
        # Every service start-up uses is built: none says it is missing.
        assert "is not available yet" not in log, [l for l in log.splitlines() if "is not available yet" in l]
        # The default panel backgrounds are 1024 x 768 pictures, which the
        # texture loader notes as not a power of 2; nothing else complains.
        complaints = [l for l in log.splitlines() if "WARNING" in l and not re.match(
            r"WARNING: texture Resources/bitmaps/cockpit/-panels-/Panel_\w+\.png has a size that is not a power of 2", l)]
        assert not complaints, log
        assert "lights_atlas.png" not in log, log
    finally:
        root.cleanup()


def test_terminate_signal_is_a_close_request():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root)
        p.terminate()
        rc = e2e.wait_exit(p)
        assert rc == 0, (rc, p.stderr.read()[-2000:])
    finally:
        root.cleanup()


def run_until_closed(root, args):
    """Starts the program, waits for its window, sends the close request and
    returns (exit code, stdout, stderr, window size)."""
    p, wid = e2e.launch(root, args)
    size = e2e.window_size(wid)
    e2e.send_close_request(wid)
    rc, out, err = e2e.communicate(p)
    return rc, out, err, size


DASHES = "-" * 67


def test_log_header_and_option_block():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        rc, out, err, size = run_until_closed(root, ["--fps_test", "--num_workers=2"])
        assert rc == 0, (rc, err)
        log = root.read("Log.txt").decode("utf-8", "replace")
        lines = log.split("\n")
        assert lines[0] == "log.txt for Frambeck 10.11r3 Frambeck 101103 compiled on Oct 27 2012 20:14:48", lines[0]
        assert lines[1] == ""
        assert "Skyroot folder:'%s/', case sensitive=0" % root.path in lines, log
        block = "\n".join([DASHES, "Application was launched with the following command line options...",
                           "\t'--fps_test'", "\t'--num_workers'='2'", DASHES, "", ""])
        assert block in log, log
        assert log.index("Skyroot folder:") < log.index(block)
        for label in ("CPU type: ", "Physical Memory (total for computer): ",
                      "Maximum Virtual Memory (for Aviona only): "):
            assert "\n" + label in log, label
        assert root.read("Data.txt") == b""
    finally:
        root.cleanup()


def test_crash_report_mode_writes_neither_log_nor_data():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        rc, out, err, size = run_until_closed(root, ["--report_crash"])
        assert rc == 0, (rc, err)
        assert not os.path.exists(root.file("Log.txt"))
        assert not os.path.exists(root.file("Data.txt"))
    finally:
        root.cleanup()


def test_too_large_a_saved_window_is_reset_to_1024x768():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        os.makedirs(root.file("Output/preferences"), exist_ok=True)
        with open(root.file("Output/preferences/Aviona Screen Res.prf"), "wb") as f:
            f.write(b"I\r\n10 version\r\n_x_res_wind_FBK 1400\r\n_y_res_wind_FBK 1100\r\n")
        rc, out, err, size = run_until_closed(root, ["--fps_test"])
        assert rc == 0, (rc, err)
        log = root.read("Log.txt").decode("utf-8", "replace")
        e2e.skip_unless_available(log, "prefs_exchange")
        assert ("The window was last: 1400,1100 and my monitor is 1280,1024.  "
                "Setting window to 1024x768 it fits on screen.\n") in log, log
        assert size == (1024, 768), size
    finally:
        root.cleanup()


def test_close_request_outside_test_mode_writes_the_preferences():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        rc, out, err, size = run_until_closed(root, [])
        assert rc == 0, (rc, err)
        log = root.read("Log.txt").decode("utf-8", "replace")
        e2e.skip_unless_available(log, "prefs_exchange")
        for name in ("Aviona Screen Res.prf", "Frambeck.prf"):
            assert os.path.exists(root.file("Output/preferences/" + name)), name
    finally:
        root.cleanup()


def test_no_display_is_the_fatal_graphics_alert():
    root = e2e.Root(BUILT_ROOT)
    try:
        env = e2e.env_for_program()
        env.pop("DISPLAY", None)
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("WAYLAND_DISPLAY", None)
        r = subprocess.run([root.exe, "--fps_test"], capture_output=True, env=env, timeout=e2e.START_DEADLINE)
        assert r.returncode == 1, r  # no silent fallback to an offscreen display
        log = root.read("Log.txt").decode("utf-8", "replace")
        assert "E/SYS: | I could not set up the graphics for Aviona!" in log, log
        assert "E/SYS: | (hl_init:1111)" in log, log
    finally:
        root.cleanup()


e2e.run_tests([test_version_and_help_open_nothing, test_no_display_is_the_fatal_graphics_alert, test_window_log_and_close_request,
               test_terminate_signal_is_a_close_request, test_log_header_and_option_block,
               test_crash_report_mode_writes_neither_log_nor_data,
               test_too_large_a_saved_window_is_reset_to_1024x768,
               test_close_request_outside_test_mode_writes_the_preferences])
