"""The worker threads start with the program and end cleanly with it; the
hidden worker windows are never shown."""
import os
import subprocess
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]


def visible_worker_windows(pid):
    r = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", "^Skyroot_worker$"],
                       capture_output=True, text=True)
    return r.stdout.split()


def run_and_close(args):
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root, args)
        assert visible_worker_windows(p.pid) == []
        rc = e2e.close(p, wid)
        assert rc == 0, (rc, p.stderr.read())
        return root.read("Log.txt").decode("utf-8", "replace")
    finally:
        root.cleanup()


def test_cpu_count_and_clean_exit():
    e2e.need_display()
    log = run_and_close(["--num_workers=3"])
    assert "CPU count        : %d\n" % os.cpu_count() in log, log
    assert "Clean exit from threads.\n" in log, log
    assert "Failed to" not in log and "Could not" not in log, log


def test_locked_main_thread_and_one_worker():
    e2e.need_display()
    log = run_and_close(["--num_workers=0", "--lock_main_thread"])
    assert "Thread affinity was " in log and " is now 1.\n" in log, log
    assert "Clean exit from threads.\n" in log


e2e.run_tests([test_cpu_count_and_clean_exit, test_locked_main_thread_and_one_worker])
