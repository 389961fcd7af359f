#!/usr/bin/env bash
# check_layers.sh catches an include across the layers: a copy of the tree's
# sources passes as it is, fails with an include planted where its layer may
# not reach (and names the file), and still passes with one its layer may use.
# Usage: layers_planted_test.sh SOURCE_DIR BIN_DIR PROGRAM...
set -u
src=$1
bin=$2
shift 2
script="$src/tests/structure/check_layers.sh"
status=0
work=$(mktemp -d "${TMPDIR:-/tmp}/fairlog-layers-XXXXXX")
trap 'rm -rf "$work"' EXIT

# A fresh copy of every folder's headers and sources.
copy_tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  local dir
  for dir in "$src"/*/; do
    dir=${dir%/}
    case $(basename "$dir") in build* | tests | bench | man | cmake) continue ;; esac
    compgen -G "$dir/*.h" >/dev/null || compgen -G "$dir/*.cpp" >/dev/null || continue
    mkdir -p "$work/tree/$(basename "$dir")"
    cp "$dir"/*.h "$dir"/*.cpp "$work/tree/$(basename "$dir")/" 2>/dev/null
  done
}

copy_tree
if ! out=$("$script" "$work/tree" "$bin" "$@" 2>&1); then
  echo "check_layers.sh fails on the tree as it is:"
  echo "$out"
  exit 1
fi

# Each case: the folder planted in, the header it includes, and whether the
# script must refuse it (1) or let it be (0).
while read -r folder header refused; do
  [ -z "$folder" ] && continue
  copy_tree
  target=$(ls "$work/tree/$folder"/*.cpp | head -n 1)
  # After the file's own include, where a real one would go.
  sed -i "0,/^#include \"/s||#include \"$header\"\n&|" "$target"
  out=$("$script" "$work/tree" "$bin" "$@" 2>&1)
  got=$?
  planted="${target#"$work/tree/"}"
  if [ "$refused" = 1 ]; then
    if [ "$got" = 0 ]; then
      echo "check_layers.sh lets $planted include $header"
      status=1
    elif ! grep -qF "$(basename "$target"):" <<<"$out" || ! grep -qF "$header" <<<"$out"; then
      echo "check_layers.sh refuses $planted's include of $header without naming it:"
      echo "$out"
      status=1
    fi
  elif [ "$got" != 0 ]; then
    echo "check_layers.sh refuses $planted's include of $header, which its layer may use:"
    echo "$out"
    status=1
  fi
done <<'CASES'
records handicap/handicap_rule.h 1
records safekeeping/backups.h 1
handicap safekeeping/league_lock.h 1
system records/league_files.h 1
text system/files.h 1
safekeeping round_data/round.h 1
cli terminal/console.h 1
cli screen/menu.h 1
main print/print_program.h 1
round_data league_screens/league_program.h 1
handicap records/league_files.h 0
safekeeping handicap/handicap_rule.h 0
cli round_data/round.h 0
CASES
exit $status
