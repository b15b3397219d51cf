#!/usr/bin/env bash
# Runs each window test program once more in one process with its tests in shuffled order, on
# the offscreen platform: a test that leans on what an earlier one left behind (a timer still
# pending, a global not put back) fails here, where ctest's one test per process hides it.
# The seed changes every day and is printed; run the same order again with
#   SEED=<seed> bash scripts/shuffled.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seed=${SEED:-$(( $(date -u +%Y%m%d) % 99999 + 1 ))}
export QT_QPA_PLATFORM=offscreen
echo "shuffled runs, seed $seed"
failed=0
for program in tests/interface/base_tests \
               tests/interface/shell_tests \
               tests/interface/workspace_tests \
               tests/interface/workspace_tools_tests \
               tests/interface/program_tests \
               tests/interface/program_tools_tests \
               tests/interface/pipeline_tests \
               tests/Samples/zentrav_window_tests \
               tests/Samples/kelvantroc_window_tests; do
  path="$build/$program"
  if [ ! -x "$path" ]; then
    echo "$program: not built"
    failed=1
    continue
  fi
  # From the folder ctest runs it in.
  if (cd "$(dirname "$path")" && "./$(basename "$path")" --gtest_shuffle --gtest_random_seed="$seed" \
        --gtest_brief=1); then
    echo "$program: passed in shuffled order (seed $seed)"
  else
    echo "$program: FAILED in shuffled order; repeat with SEED=$seed bash scripts/shuffled.sh $build"
    failed=1
  fi
done
exit $failed
