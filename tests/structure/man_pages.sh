#!/usr/bin/env bash
# The manual pages render without a warning, name themselves for whatis, and
# say everything the programs' --help says of the environment and options;
# every page of section 1 and every --help names the whole suite; man finds
# the pages beside the programs (build/bin on the PATH, man fairlog).
# Usage: man_pages.sh MAN_DIR BIN_DIR
set -u
man=$1
bin=$2
status=0
for page in "$man"/man1/*.1 "$man"/man5/*.5; do
  warnings=$(LC_ALL=C.UTF-8 groff -man -t -Tutf8 -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings"
    status=1
  fi
  if ! lexgrog "$page" >/dev/null 2>&1; then
    echo "$page: no NAME section that whatis can read"
    status=1
  fi
done
for program in Scorbox1 Scorprn1 Scorsrt1 Scordoc1 Scorrnd1; do
  page="$man/man1/$program.1"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | sed 's/‐//g')
  for word in $("$bin/$program" --help | grep -oE -- '--[a-z]+|\b[A-Z][A-Z_]{2,}\b' | sort -u); do
    if ! grep -qF -- "$word" <<<"$text"; then
      echo "$page does not mention $word, which $program --help does"
      status=1
    fi
  done
done
suite="Scorbox1 Scorprn1 Scorsrt1 Scordoc1 Scorrnd1 fairlog"
for page in "$man"/man1/*.1; do
  text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2>/dev/null | sed 's/‐//g')
  for name in $suite; do
    if ! grep -qw -- "$name" <<<"$text"; then
      echo "$page does not name $name"
      status=1
    fi
  done
done
for program in $suite; do
  text=$("$bin/$program" --help)
  for name in $suite; do
    if ! grep -qw -- "$name" <<<"$text"; then
      echo "$program --help does not name $name"
      status=1
    fi
  done
done
for page in Scorbox1 Scorrnd1 fairlog fairlog-league; do
  found=$(PATH="$bin:$PATH" MANPATH= man -w "$page" 2>/dev/null)
  case $found in
    "$man"/man[15]/"$page".[15]) ;;
    *)
      echo "man $page with $bin on the PATH finds \"$found\", not the page in $man"
      status=1
      ;;
  esac
done
exit $status
