#!/usr/bin/env bash
# The layers of the tree, checked on every build: what each folder may
# include, and that no test double is linked into a shipped program.
# Usage: check_layers.sh SOURCE_DIR BIN_DIR
set -u
src=$1
bin=$2
status=0

# Prints the project includes of the files in folder that do not name one of
# the folders in allowed (a |-separated list).
check() {
  local folder=$1 allowed=$2
  local found
  found=$(grep -HnE '^#include "' "$src/$folder"/*.h "$src/$folder"/*.cpp 2>/dev/null |
          grep -vE "#include \"($allowed)/[a-z_0-9]+\.h\"" || true)
  if [ -n "$found" ]; then
    echo "$folder/ includes what its layer may not use:"
    echo "$found"
    status=1
  fi
}

# From the bottom up; each folder names itself and the folders below it that
# it may use.
check text 'text'
check system 'system|text'
check printer 'printer|system|text'
check terminal 'terminal|printer|system|text'
check data 'data|system|text'
check screen 'screen|terminal|system|text'
check league_screens 'league_screens|screen|data|terminal|system|text'
check report 'report|league_screens|screen|data|printer|terminal|system|text'
# The programs that print; the others never reach the printer.
for program in print order; do
  check "$program" "$program|report|league_screens|screen|data|printer|terminal|system|text"
done
check main 'main|league_screens|screen|data|terminal|system|text'
check help 'help|screen|terminal|system|text'
# The command-line tool: the data layer and the system services, never a
# terminal or a screen.
check cli 'cli|data|system|text'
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
