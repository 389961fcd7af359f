#!/bin/sh
# .ci/packages, the set-up of ./run, ./test and .ci/run, against stand-ins
# for dpkg-query, apt-get, locale, localedef, id, sudo and su: what it says
# and does as root and as another user, with everything there and with
# something missing, on a machine with sudo and on one without (a minimal
# Debian); and the line it prints for a user, run as it stands, does what
# root's run does.
# Usage: packages_test.sh SOURCE_DIR
set -u
script=$1/.ci/packages
shell=$(command -v sh)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# Only the stand-ins and the few tools the script uses are on the PATH, so
# that a sudo of this machine is never found: $work/bin has no sudo,
# $work/sudo has one.
mkdir "$work/bin" "$work/sudo"
for tool in tr grep cat; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
# FAKE_MISSING: the packages not installed; FAKE_LOCALES: what locale -a
# lists; FAKE_UID: the user; every apt-get, localedef, sudo and su call is
# logged, sudo and su with the user they run as.
cat > "$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
for a; do package=$a; done
for p in $FAKE_MISSING; do [ "$p" = "$package" ] && exit 1; done
printf installed
STUB
cat > "$work/bin/apt-get" <<'STUB'
#!/bin/sh
echo "apt-get $*" >> "$FAKE_LOG"
STUB
cat > "$work/bin/localedef" <<'STUB'
#!/bin/sh
echo "localedef $*" >> "$FAKE_LOG"
STUB
cat > "$work/bin/locale" <<'STUB'
#!/bin/sh
printf '%s\n' C C.utf8 POSIX $FAKE_LOCALES
STUB
cat > "$work/bin/id" <<'STUB'
#!/bin/sh
echo "$FAKE_UID"
STUB
cat > "$work/bin/su" <<'STUB'
#!/bin/sh
[ "$1" = -c ] || { echo "su: wanted -c, got $*" >> "$FAKE_LOG"; exit 1; }
echo "su (root's password)" >> "$FAKE_LOG"
FAKE_UID=0 exec sh -c "$2"
STUB
cat > "$work/sudo/sudo" <<'STUB'
#!/bin/sh
echo "sudo (the user's password)" >> "$FAKE_LOG"
FAKE_UID=0 exec "$@"
STUB
chmod +x "$work/bin/"* "$work/sudo/sudo"
ln -s "$shell" "$work/bin/sh"

# run WHAT UID MISSING LOCALES [PATH]: the script's status, its output in
# $work/out and its calls in $work/log. The PATH is $work/bin (no sudo)
# unless given.
run() {
  : > "$work/log"
  FAKE_UID=$2 FAKE_MISSING=$3 FAKE_LOCALES=$4 FAKE_LOG="$work/log" PATH="${5:-$work/bin}" \
    "$shell" "$script" "$1" > "$work/out" 2>&1
}

# run_printed [PATH]: the last line the script printed, run by the shell as
# a user would paste it; its calls in $work/log.
run_printed() {
  : > "$work/log"
  FAKE_UID=1000 FAKE_MISSING="" FAKE_LOCALES="" FAKE_LOG="$work/log" PATH="${1:-$work/bin}" \
    "$shell" -c "$(tail -1 "$work/out")" > /dev/null 2>&1
}
with_sudo="$work/bin:$work/sudo"

expect() {  # what, got, wanted
  if [ "$2" != "$3" ]; then
    echo "$1:"
    echo "  got:    $2"
    echo "  wanted: $3"
    status=1
  fi
}

both_locales="de_DE.utf8 en_US.iso88591"

run test 1000 "" "$both_locales"
expect "all there: status" $? 0
expect "all there: output" "$(cat "$work/out")" ""

run build 1000 "tmux" ""
expect "build needs no test tool or locale" $? 0

# A user: one line, nothing run; with sudo it goes through sudo, without
# through su -c. Each case: what, the script's word, what is missing, the
# locales there, whether there is a sudo, the line printed.
while IFS='|' read -r what word missing locales sudo line; do
  if [ "$sudo" = sudo ]; then
    run "$word" 1000 "$missing" "$locales" "$with_sudo"
    expect "$what: status" $? 1
    intro="Fairlog needs what is missing here; run this line (sudo asks for your password):"
  else
    run "$word" 1000 "$missing" "$locales"
    expect "$what: status" $? 1
    intro="Fairlog needs what is missing here; run this line (su asks for root's password):"
  fi
  expect "$what: the two lines" "$(cat "$work/out")" "$intro
$line"
  expect "$what: nothing run" "$(cat "$work/log")" ""
done <<'CASES'
no sudo, build|build|cmake libgtest-dev||no sudo|su -c 'apt-get update && apt-get install -y cmake libgtest-dev'
sudo, build|build|cmake libgtest-dev||sudo|sudo sh -c 'apt-get update && apt-get install -y cmake libgtest-dev'
no sudo, test|test|tmux|de_DE.utf8|no sudo|su -c 'apt-get update && apt-get install -y tmux && localedef -i en_US -f ISO-8859-1 en_US.ISO-8859-1'
sudo, test|test|tmux|de_DE.utf8|sudo|sudo sh -c 'apt-get update && apt-get install -y tmux && localedef -i en_US -f ISO-8859-1 en_US.ISO-8859-1'
no sudo, the locales only|test||C.utf8|no sudo|su -c 'localedef -i de_DE -f UTF-8 de_DE.UTF-8 && localedef -i en_US -f ISO-8859-1 en_US.ISO-8859-1'
sudo, a locale only|test||en_US.iso88591|sudo|sudo sh -c 'localedef -i de_DE -f UTF-8 de_DE.UTF-8'
CASES

# The printed line, run as it stands, does as root what root's own run of
# the script does: the lists fetched, the packages installed, the locales
# made, in that order (a minimal Debian has no lists yet, and localedef
# needs the locales package). Without sudo it asks for root's password.
run test 1000 "qpdf man-db" "de_DE.utf8"
run_printed
expect "no sudo: the printed line as root" "$(cat "$work/log")" "su (root's password)
apt-get update
apt-get install -y man-db qpdf
localedef -i en_US -f ISO-8859-1 en_US.ISO-8859-1"
run test 1000 "qpdf man-db" "de_DE.utf8" "$with_sudo"
run_printed "$with_sudo"
expect "sudo: the printed line through sudo" "$(cat "$work/log")" "sudo (the user's password)
apt-get update
apt-get install -y man-db qpdf
localedef -i en_US -f ISO-8859-1 en_US.ISO-8859-1"

# Root never goes through sudo or su, whether there is a sudo or not.
run build 0 "cmake" "" "$with_sudo"
expect "root with sudo there: status" $? 0
expect "root with sudo there: apt-get itself" "$(cat "$work/log")" "apt-get update
apt-get install -y cmake"

run test 0 "qpdf clang-format" ""
expect "root: status" $? 0
expect "root: says what it installs" "$(head -1 "$work/out")" "Installing the missing Debian packages: qpdf clang-format"
expect "root: update, install, the locales" "$(cat "$work/log")" "apt-get update
apt-get install -y qpdf clang-format
localedef -i de_DE -f UTF-8 de_DE.UTF-8
localedef -i en_US -f ISO-8859-1 en_US.ISO-8859-1"

run build 0 "" ""
expect "root, all there: nothing run" "$(cat "$work/log")" ""

# The packages that the build (./run) and the tests bring in, in the one
# list; man-db and groff with the build, so that man works after ./run.
for p in g++ cmake make libncurses-dev libgtest-dev libgmock-dev libcairo2-dev libcli11-dev libcsv-dev \
  nlohmann-json3-dev libtomlplusplus-dev libzip-dev libexpat1-dev man-db groff-base; do
  run build 1000 "$p" ""
  expect "$p is in the build's list" "$(tail -1 "$work/out")" "su -c 'apt-get update && apt-get install -y $p'"
done
for p in tmux poppler-utils chromium clang libclang-rt-dev clang-format locales python3-openpyxl qpdf ncurses-term; do
  run test 1000 "$p" "$both_locales"
  expect "$p is in the tests' list" "$(tail -1 "$work/out")" "su -c 'apt-get update && apt-get install -y $p'"
  run build 1000 "$p" ""
  expect "$p is not needed to build" $? 0
done

run nothing 0 "" ""
expect "a wrong word: status" $? 2
exit $status
