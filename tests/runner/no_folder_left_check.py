"""Nothing a test program's tests make is left in the temporary folder,
whichever way the program runs: whole, shuffled, each test alone, each
alone in shards.  The tests given (a filter) are death tests, whose child
is a fresh run of the program that dies before it can remove the folder it
works in: it must work in the folder of the test that started it, which
goes when the program ends; also when the program is the first process of
its system (process 1, as in a container).  A test program cut short by a
fatal alert (FATAL_PROBE, whose one test ends in one) removes its folder as
it ends.
    no_folder_left_check.py PROGRAM FILTER FATAL_PROBE"""
import os
import re
import subprocess
import sys
import tempfile

program, tests, fatal_probe = sys.argv[1], sys.argv[2], sys.argv[3]


def first_process_works():
    """Whether a process may run as the first of a new process namespace of
    its own, with its own view of /proc (the super-user may)."""
    try:
        r = subprocess.run(["unshare", "--pid", "--fork", "--mount-proc", "sh", "-c", "echo $$"],
                           capture_output=True, text=True, timeout=60)
    except (OSError, subprocess.TimeoutExpired):
        return False
    return r.returncode == 0 and r.stdout.strip() == "1"


AS_FIRST_PROCESS = ["unshare", "--pid", "--fork", "--mount-proc"]
runs = [("whole", [], {}),
        ("shuffled", ["--gtest_shuffle", "--gtest_random_seed=7"], {}),
        ("each alone", [], {"FRAMBECK_TEST_EACH_ALONE": "1"}),
        ("each alone, shard 1 of 2", [], {"FRAMBECK_TEST_EACH_ALONE": "1", "GTEST_TOTAL_SHARDS": "2",
                                          "GTEST_SHARD_INDEX": "0"}),
        ("each alone, shard 2 of 2", [], {"FRAMBECK_TEST_EACH_ALONE": "1", "GTEST_TOTAL_SHARDS": "2",
                                          "GTEST_SHARD_INDEX": "1"})]
failed = []
skipped = []
if first_process_works():
    runs += [("whole, as process 1", [], {}, AS_FIRST_PROCESS),
             ("each alone, as process 1", [], {"FRAMBECK_TEST_EACH_ALONE": "1"}, AS_FIRST_PROCESS)]
else:
    skipped.append("no run as process 1: this user may not make a process namespace")
runs = [r if len(r) == 4 else r + ([],) for r in runs]
# The fatal alert's program, whole and its test alone: it fails and names
# the test.
fatal_runs = [("a fatal alert, whole", [], {}, []),
              ("a fatal alert, each alone", [], {"FRAMBECK_TEST_EACH_ALONE": "1"}, [])]


def run(what, command, env, passes):
    with tempfile.TemporaryDirectory(prefix="frambeck_folder_check_") as tmp:
        full = dict(os.environ, TMPDIR=tmp, **env)
        for k in ("FRAMBECK_TEST_EACH_ALONE", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"):
            if k not in env:
                full.pop(k, None)
        r = subprocess.run(command, env=full, capture_output=True, text=True, timeout=240)
        out = r.stdout + r.stderr
        if passes:
            assert r.returncode == 0, (what, out)
            assert re.search(r"^(\[  PASSED  \] [1-9]\d* tests?\.|[1-9]\d* tests?, each alone)", r.stdout,
                             re.M), (what, "no test ran", r.stdout)
        else:
            assert r.returncode != 0, (what, "passed", out)
            assert "A fatal alert ended the test program in fatal_alert_probe.ends_the_program" in out, (what, out)
        left = sorted(os.listdir(tmp))
        if left:
            failed.append("%s: %d left: %s" % (what, len(left), " ".join(left[:5])))


for what, args, env, before in runs:
    run(what, before + [program, "--gtest_brief=1", "--gtest_filter=" + tests] + args, env, True)
for what, args, env, before in fatal_runs:
    run(what, before + [fatal_probe, "--gtest_brief=1"] + args, env, False)
assert not failed, "\n".join(failed)
for s in skipped:
    print("skipped:", s)
print("1 passed, 0 failed")
