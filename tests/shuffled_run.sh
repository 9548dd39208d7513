#!/bin/sh
# Runs a unit test program whole, once, with its tests in a shuffled order,
# so that a test that leans on what another left behind (or leaves something
# behind that breaks another) fails.  The order changes from run to run; its
# seed is printed before and, on a failure, after the tests, and
# FRAMBECK_TEST_SEED=<seed> runs the same order again.
#   shuffled_run.sh PROGRAM [ARGUMENTS...]
program=$1
shift
seed=${FRAMBECK_TEST_SEED:-}
if [ -z "$seed" ]; then
  # Google Test takes seeds from 1 to 99999.
  seed=$(( $(od -An -N4 -tu4 /dev/urandom) % 99999 + 1 ))
fi
echo "$(basename "$program"): tests in shuffled order, seed $seed"
"$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 "$@"
status=$?
if [ "$status" -ne 0 ]; then
  echo "$(basename "$program") failed with its tests in shuffled order, seed $seed;" \
    "FRAMBECK_TEST_SEED=$seed runs the same order again."
fi
exit "$status"
