"""Nothing a test program's tests make is left in the temporary folder,
whichever way the program runs: whole, shuffled, each test alone, each
alone in shards.  The tests given (a filter) are death tests, whose child
is a fresh run of the program that dies before it can remove the folder it
works in: it must work in the folder of the test that started it, which
goes when the program ends.
    no_folder_left_check.py PROGRAM FILTER"""
import os
import re
import subprocess
import sys
import tempfile

program, tests = sys.argv[1], sys.argv[2]
runs = [("whole", [], {}),
        ("shuffled", ["--gtest_shuffle", "--gtest_random_seed=7"], {}),
        ("each alone", [], {"FRAMBECK_TEST_EACH_ALONE": "1"}),
        ("each alone, shard 1 of 2", [], {"FRAMBECK_TEST_EACH_ALONE": "1", "GTEST_TOTAL_SHARDS": "2",
                                          "GTEST_SHARD_INDEX": "0"}),
        ("each alone, shard 2 of 2", [], {"FRAMBECK_TEST_EACH_ALONE": "1", "GTEST_TOTAL_SHARDS": "2",
                                          "GTEST_SHARD_INDEX": "1"})]
failed = []
for what, args, env in runs:
    with tempfile.TemporaryDirectory(prefix="frambeck_folder_check_") as tmp:
        full = dict(os.environ, TMPDIR=tmp, **env)
        for k in ("FRAMBECK_TEST_EACH_ALONE", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"):
            if k not in env:
                full.pop(k, None)
        r = subprocess.run([program, "--gtest_brief=1", "--gtest_filter=" + tests] + args, env=full,
                           capture_output=True, text=True, timeout=240)
        assert r.returncode == 0, (what, r.stdout + r.stderr)
        assert re.search(r"^(\[  PASSED  \] [1-9]\d* tests?\.|[1-9]\d* tests?, each alone)", r.stdout, re.M), \
            (what, "no test ran", r.stdout)
        left = sorted(os.listdir(tmp))
        if left:
            failed.append("%s: %d left: %s" % (what, len(left), " ".join(left[:5])))
assert not failed, "\n".join(failed)
print("1 passed, 0 failed")
