#!/usr/bin/env bash
# The layers of the tree, checked on every build: what each folder may
# include, and that no test double is linked into a shipped program.
# Usage: check_layers.sh SOURCE_DIR BIN_DIR
set -u
src=$1
bin=$2
status=0

# Prints the project includes of the files in folder that do not match allowed.
check() {
  local folder=$1 allowed=$2
  local found
  found=$(grep -HnE '^#include "' "$src/$folder"/*.h "$src/$folder"/*.cpp 2>/dev/null |
          grep -vE "#include \"($allowed)\"" || true)
  if [ -n "$found" ]; then
    echo "$folder/ includes what its layer may not use:"
    echo "$found"
    status=1
  fi
}

check text 'text/[a-z_0-9]+\.h'
check platform '(platform|text)/[a-z_0-9]+\.h'
# The data layer works without a terminal: the clock, files, signals and
# descriptors of the platform only.
check data '(data|text)/[a-z_0-9]+\.h|platform/(clock|files|signals|unique_fd)\.h'
check screen '(screen|data|platform|text)/[a-z_0-9]+\.h'
for program in main print order help; do
  check "$program" "($program|screen|data|platform|text)/[a-z_0-9]+\\.h"
done

# The command-line tool: the data layer and the system services, never a
# terminal or a screen.
check cli '(cli|data|text)/[a-z_0-9]+\.h|platform/(clock|files|signals|unique_fd|version)\.h'
if [ -x "$bin/fairlog" ] && nm -C "$bin/fairlog" | grep -qiE ' [TU] .*(ncurses|initscr|fairlog::Console)'; then
  echo "fairlog links a terminal or the console"
  status=1
fi

for program in Scorbox1 Scorprn1 Scorsrt1 Scordoc1 fairlog; do
  if [ ! -x "$bin/$program" ]; then
    echo "$bin/$program is missing"
    status=1
    continue
  fi
  doubles=$(nm -C "$bin/$program" | grep -E 'MemoryTerminal|MemoryPrinter|RecordingStarter|FakeClock|ScriptedServices' || true)
  if [ -n "$doubles" ]; then
    echo "$program holds test doubles:"
    echo "$doubles" | head
    status=1
  fi
done
exit $status
