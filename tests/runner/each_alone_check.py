"""The test runner's each-alone mode (support/test_main.cpp) on a program
whose second test passes only after its first: run whole the program
passes; each test alone, the second fails and is named, whether the tests
run in one shard or are split over several, every enabled test once.  A
test whose name no filter singles out fails alone, whether its filter takes
no test or two, and --gtest_filter chooses the tests that run alone."""
import os
import re
import subprocess
import sys

probe = sys.argv[1]
LEANING = "leaning.b_second_that_needs_it"
# "odd.a-b" runs no test alone, "odd.c?" runs itself and "odd.cd".
FAILING = sorted([LEANING, "odd.a-b", "odd.c?"])


def run(*args, **env):
    full = dict(os.environ, **env)
    for k in [k for k, v in env.items() if v is None]:
        del full[k]
    r = subprocess.run([probe, "--gtest_brief=1"] + list(args), env=full, capture_output=True, text=True,
                       timeout=120)
    return r.returncode, r.stdout + r.stderr


def alone_counts(out):
    m = re.search(r"^(\d+) tests, each alone in a process of its own: (\d+) passed, (\d+) failed$", out, re.M)
    assert m, out
    return [int(v) for v in m.groups()]


def failed_alone(out):
    return sorted(re.findall(r"^failed alone: (\S+)$", out, re.M))


status, out = run(FRAMBECK_TEST_EACH_ALONE=None)
assert status == 0, "run whole, the probe fails:\n" + out

status, out = run(FRAMBECK_TEST_EACH_ALONE="1")
assert status == 1, (status, out)
assert alone_counts(out) == [6, 3, 3], out
assert failed_alone(out) == FAILING, out
assert re.search(r"^odd\.a-b ran 0 tests, not itself alone$", out, re.M), out
assert re.search(r"^odd\.c\? ran 2 tests, not itself alone$", out, re.M), out

seen = [0, 0, 0]
failed = []
for index in range(2):
    status, out = run(FRAMBECK_TEST_EACH_ALONE="1", GTEST_TOTAL_SHARDS="2", GTEST_SHARD_INDEX=str(index))
    counts = alone_counts(out)
    seen = [a + b for a, b in zip(seen, counts)]
    failed += failed_alone(out)
    assert status == (1 if counts[2] else 0), (status, out)
assert seen == [6, 3, 3], seen
assert sorted(failed) == FAILING, failed

# A filter: only the tests it takes run, each alone, also split over shards
# (the shards share out the tests the filter takes).
for args, counts, failing in [(["--gtest_filter=leaning.*"], [3, 2, 1], [LEANING]),
                              (["--gtest_filter=leaning.b*:odd.cd"], [2, 1, 1], [LEANING]),
                              (["--gtest_filter=-odd.*:leaning.a*"], [2, 1, 1], [LEANING]),
                              (["--gtest_filter=odd.cd:leaning.c*"], [2, 2, 0], [])]:
    status, out = run(*args, FRAMBECK_TEST_EACH_ALONE="1")
    assert alone_counts(out) == counts and failed_alone(out) == failing, (args, out)
    assert status == (1 if failing else 0), (args, status, out)
    seen = [0, 0, 0]
    for index in range(2):
        status, out = run(*args, FRAMBECK_TEST_EACH_ALONE="1", GTEST_TOTAL_SHARDS="2", GTEST_SHARD_INDEX=str(index))
        seen = [a + b for a, b in zip(seen, alone_counts(out))]
    assert seen == counts, (args, seen)
print("1 passed, 0 failed")
