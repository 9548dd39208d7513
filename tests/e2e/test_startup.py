"""The program starts in its root folder, answers its early options, opens
its window and ends cleanly on a close request."""
import os
import re
import subprocess
import sys
import time

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]


def test_version_and_help_open_nothing():
    root = e2e.Root(BUILT_ROOT)
    try:
        env = e2e.env_for_program()
        r = subprocess.run([root.exe, "--version"], capture_output=True, env=env, timeout=30, cwd="/")
        assert r.returncode == 0, r
        assert r.stdout == b"Frambeck 10.11r3\n", r.stdout
        assert not os.path.exists(root.file("Log.txt"))
        r = subprocess.run([root.exe, "--help"], capture_output=True, env=env, timeout=30)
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
        p = e2e.start(root, ["--num_workers=2", "--lang=\"en\""])
        wid = e2e.find_window(p.pid)
        assert wid, "no Skyroot window appeared; stderr: %r" % (p.stderr.read1() if p.poll() is not None else b"")
        assert e2e.window_title(wid) == "Skyroot"
        assert e2e.window_size(wid) == (1024, 768), e2e.window_size(wid)
        time.sleep(0.5)
        t0 = time.time()
        e2e.send_close_request(wid)
        rc = p.wait(timeout=10)
        took = time.time() - t0
        assert rc == 0, (rc, p.stderr.read())
        assert took < 1.0, took
        log = root.read("Log.txt").decode("utf-8", "replace")
        assert log.startswith("log.txt for Frambeck 10.11r3 Frambeck 101103"), log[:100]
        assert "Skyroot folder:'%s/'" % root.path in log, log
        assert "\t'--num_workers'='2'\n" in log
        stamped = [l for l in log.splitlines() if re.match(r"^\d+:\d\d:\d\d\.\d{3} [DIWE]/", l)]
        for line in log.splitlines():
            if re.match(r"^\d+:", line):
                assert line in stamped, line
        assert os.path.exists(root.file("Data.txt"))
    finally:
        root.cleanup()


def test_terminate_signal_is_a_close_request():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p = e2e.start(root)
        assert e2e.find_window(p.pid), "no window; exit code %r" % p.poll()
        p.terminate()
        rc = p.wait(timeout=10)
        assert rc == 0, (rc, p.stderr.read()[-2000:])
    finally:
        root.cleanup()


e2e.run_tests([test_version_and_help_open_nothing, test_window_log_and_close_request,
               test_terminate_signal_is_a_close_request])
