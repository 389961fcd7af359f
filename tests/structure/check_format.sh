#!/usr/bin/env bash
# Every C++ file of the tree as clang-format lays it out (.clang-format at
# the root; `make format` applies it).
# Usage: check_format.sh SOURCE_DIR
set -u
cd "$1" || exit 1
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
# The files git knows of, or every one outside the build folders when the
# tree is not a git checkout.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -co --exclude-standard '*.h' '*.cpp')
else
  mapfile -t files < <(find . -name 'build*' -prune -o -name league -prune -o \( -name '*.h' -o -name '*.cpp' \) -print)
fi
clang-format --dry-run --Werror "${files[@]}"
