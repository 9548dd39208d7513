"""The end-to-end harness itself: a program is ready for input once its
control trace exists, and the programs a test started end with it, whether
the test fails or its process is killed; so does the virtual display the
test started for itself; a test whose program logs a broken frame rule
fails, however well it ended."""
import os
import signal
import subprocess
import sys
import textwrap

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]

# A test file of its own, run as a child: a test that starts its display
# and the program, waits until the program takes input, prints the process
# ids of both (0 for a display it did not start) and then fails (or, with
# "hang", waits to be killed).
CHILD = textwrap.dedent("""
    import sys, time
    import frambeck_e2e as e2e

    def test_that_fails():
        e2e.need_display()
        root = e2e.Root(sys.argv[1])
        p, wid = e2e.launch(root)
        server = e2e._display_server.pid if e2e._display_server else 0
        print("pid", p.pid, server, flush=True)
        if sys.argv[2] == "hang":
            time.sleep(3600)
        if sys.argv[2] == "log":
            # The program ends well, but its log tells of a broken frame rule.
            assert e2e.close(p, wid) == 0
            with open(root.file("Log.txt"), "a") as f:
                f.write("0:00:01.000 E/SYS: " + e2e.FRAME_RULE_BROKEN + "; it was ended.\\n")
            return
        assert False, "failed on purpose"

    e2e.run_tests([test_that_fails])
""")


def running(pid):
    """True while the process exists and is not a zombie."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def start_child(root, mode):
    script = os.path.join(root.tmp, "child_test.py")
    with open(script, "w") as f:
        f.write(CHILD)
    # The child's temporary folders go inside this test's, which goes at its
    # end; it starts a display of its own where this test did.
    env = dict(os.environ, TMPDIR=root.tmp)
    env.pop("FRAMBECK_E2E_DISPLAY_OWNER", None)
    child = subprocess.Popen([sys.executable, script, BUILT_ROOT, mode], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, env=env)
    line = child.stdout.readline().decode()
    if not line.startswith("pid "):
        child.kill()
        raise AssertionError("the child test did not start the program: %r %r" % (line, child.stdout.read()))
    return child, int(line.split()[1]), int(line.split()[2])


def test_a_failing_test_ends_the_program_it_started():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        child, pid, server = start_child(root, "fail")
        out = child.stdout.read()  # until the child ends
        assert child.wait(timeout=e2e.START_DEADLINE) == 1, (child.returncode, out)
        assert b"FAIL test_that_fails AssertionError('failed on purpose')" in out, out
        assert not running(pid), "the program of the failed test is still running"
        assert not server or not running(server), "the display of the failed test is still running"
    finally:
        root.cleanup()


def test_a_test_fails_when_its_program_logs_a_broken_frame_rule():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        child, pid, server = start_child(root, "log")
        out = child.stdout.read()
        assert child.wait(timeout=e2e.START_DEADLINE) == 1, (child.returncode, out)
        assert b"FAIL test_that_fails" in out and b"broken frame rule" in out, out
    finally:
        root.cleanup()


def test_a_killed_test_takes_its_program_along():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    child = None
    try:
        child, pid, server = start_child(root, "hang")
        assert running(pid)
        child.send_signal(signal.SIGKILL)
        child.wait(timeout=e2e.START_DEADLINE)
        e2e.wait_until("the program of the killed test to end", lambda: not running(pid))
        e2e.wait_until("the display of the killed test to end", lambda: not server or not running(server))
    finally:
        if child and child.poll() is None:
            child.kill()
        root.cleanup()


def test_a_close_request_to_a_window_gone_does_not_end_the_test():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        p, wid = e2e.launch(root)
        assert e2e.close(p, wid) == 0
        # The window went with the program: nothing is left to close, and X's
        # error about the window is the request's answer, not the test's end.
        assert e2e.send_close_request(wid) is False
        assert e2e.send_close_request(wid) is False
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_a_failing_test_ends_the_program_it_started, test_a_killed_test_takes_its_program_along,
                   test_a_test_fails_when_its_program_logs_a_broken_frame_rule,
                   test_a_close_request_to_a_window_gone_does_not_end_the_test])
