#!/bin/sh
# Every test's name stays the same from build to build: none shows a
# parameter by its bytes or by an address (give the parameter's type a
# PrintTo, or name the cases).
# Usage: check_test_names.sh BUILD_DIR
cd "$1" || exit 1
unstable=$(ctest -N | grep -E 'byte object|0x[0-9a-fA-F]{6,}')
if [ -n "$unstable" ]; then
  echo "test names that change from build to build:"
  echo "$unstable" | head -20
  exit 1
fi
