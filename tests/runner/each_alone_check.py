"""The test runner's each-alone mode (support/test_main.cpp) on a program
whose second test passes only after its first: run whole the program
passes; each test alone, the second fails and is named, whether the tests
run in one shard or are split over several, every enabled test once."""
import os
import re
import subprocess
import sys

probe = sys.argv[1]


def run(**env):
    full = dict(os.environ, **env)
    for k in [k for k, v in env.items() if v is None]:
        del full[k]
    r = subprocess.run([probe, "--gtest_brief=1"], env=full, capture_output=True, text=True, timeout=120)
    return r.returncode, r.stdout + r.stderr


def alone_counts(out):
    m = re.search(r"^(\d+) tests, each alone in a process of its own: (\d+) passed, (\d+) failed$", out, re.M)
    assert m, out
    return [int(v) for v in m.groups()]


status, out = run(FRAMBECK_TEST_EACH_ALONE=None)
assert status == 0, "run whole, the probe fails:\n" + out

status, out = run(FRAMBECK_TEST_EACH_ALONE="1")
assert status == 1, (status, out)
assert alone_counts(out) == [3, 2, 1], out
assert re.findall(r"^failed alone: (\S+)$", out, re.M) == ["leaning.b_second_that_needs_it"], out

seen = [0, 0, 0]
failed = []
for index in range(2):
    status, out = run(FRAMBECK_TEST_EACH_ALONE="1", GTEST_TOTAL_SHARDS="2", GTEST_SHARD_INDEX=str(index))
    counts = alone_counts(out)
    seen = [a + b for a, b in zip(seen, counts)]
    failed += re.findall(r"^failed alone: (\S+)$", out, re.M)
    assert status == (1 if counts[2] else 0), (status, out)
assert seen == [3, 2, 1], seen
assert failed == ["leaning.b_second_that_needs_it"], failed
print("1 passed, 0 failed")
