#!/bin/sh
# make run builds the programs and fairlog, and no test: in a build folder
# just configured, what the programs' target would compile names no file
# below tests/ or bench/, and does compile the programs.
# Usage: run_builds_programs_only.sh SOURCE_DIR
set -eu
src=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
# A dry run stops where a library is not there yet; -k goes on past it.
make -k -n -C "$dir" fairlog_programs > "$dir/plan.txt" 2>&1 || true
status=0
if grep -E "/(tests|bench)/[^ ]*\.cpp" "$dir/plan.txt" | head -5 | grep .; then
  echo "make run would build the tests or benchmarks above"
  status=1
fi
for source in main/main.cpp round/main.cpp cli/main.cpp; do
  grep -q "$src/$source" "$dir/plan.txt" || { echo "make run would not build $source"; status=1; }
done
exit $status
