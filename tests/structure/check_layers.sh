#!/usr/bin/env bash
# The layers of the tree, checked on every build: what each folder may
# include, and that no test double is linked into a shipped program.
# Usage: check_layers.sh SOURCE_DIR BIN_DIR PROGRAM...
set -u
src=$1
bin=$2
shift 2
status=0

# Prints the project includes of the files in folder that do not name one of
# the folders in allowed (a |-separated list) or one of the headers in
# headers (a |-separated list of folder/name.h).
check() {
  local folder=$1 allowed=$2 headers=${3:-}
  local found
  found=$(grep -HnE '^#include "' "$src/$folder"/*.h "$src/$folder"/*.cpp 2>/dev/null |
          grep -vE "#include \"($allowed)/[a-z_0-9]+\.h\"" |
          { if [ -n "$headers" ]; then grep -vE "#include \"($headers)\""; else cat; fi; } || true)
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
check terminal 'terminal|system|text'
# The data layers, from the records up: the handicap reads the records, the
# safekeeping writes history (a deletion, a restore), the round's data posts.
check records 'records|system|text'
check handicap 'handicap|records|system|text'
check safekeeping 'safekeeping|handicap|records|system|text'
check round_data 'round_data|safekeeping|handicap|records|system|text'
check screen 'screen|terminal|system|text'
check league_screens 'league_screens|screen|round_data|safekeeping|handicap|records|terminal|system|text'
check report 'report|league_screens|screen|round_data|safekeeping|handicap|records|printer|terminal|system|text'
# The programs that print; the others never reach the printer.
for program in print order round; do
  check "$program" "$program|report|league_screens|screen|round_data|safekeeping|handicap|records|printer|terminal|system|text"
done
# The main program checks the printer's settings (no cairo there) before it
# hands over to a program that prints.
check main 'main|league_screens|screen|round_data|safekeeping|handicap|records|terminal|system|text' 'printer/printer_settings\.h'
check help 'help|screen|terminal|system|text'
# The command-line tool: the data layers and the system services, never a
# terminal or a screen.
check cli 'cli|round_data|safekeeping|handicap|records|system|text'
if [ -x "$bin/fairlog" ] && nm -C "$bin/fairlog" | grep -qiE ' [TU] .*(ncurses|initscr|fairlog::Console)'; then
  echo "fairlog links a terminal or the console"
  status=1
fi

for program in "$@" fairlog; do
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
# Only the programs that print link the printer, and with it cairo.
for program in "$@"; do
  case $program in Scorprn1 | Scorsrt1 | Scorrnd1) continue ;; esac
  [ -x "$bin/$program" ] || continue
  if ldd "$bin/$program" | grep -q cairo || nm -C "$bin/$program" | grep -q 'fairlog::SystemPrinter'; then
    echo "$program links the printer, though it does not print"
    status=1
  fi
done
exit $status
