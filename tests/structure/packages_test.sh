#!/bin/sh
# .ci/packages, the set-up of ./run, ./test and .ci/run, against stand-ins
# for dpkg-query, apt-get, locale, localedef and id: what it says and does
# as root and as another user, with everything there and with something
# missing.
# Usage: packages_test.sh SOURCE_DIR
set -u
script=$1/.ci/packages
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
mkdir "$work/bin"
# FAKE_MISSING: the packages not installed; FAKE_LOCALES: what locale -a
# lists; FAKE_UID: the user; every apt-get and localedef call is logged.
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
chmod +x "$work/bin/"*

# run WHAT UID MISSING LOCALES: the script's status, its output in
# $work/out and its calls in $work/log.
run() {
  : > "$work/log"
  FAKE_UID=$2 FAKE_MISSING=$3 FAKE_LOCALES=$4 FAKE_LOG="$work/log" PATH="$work/bin:$PATH" \
    sh "$script" "$1" > "$work/out" 2>&1
}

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

run build 1000 "cmake libgtest-dev" ""
expect "a user, build: status" $? 1
expect "a user, build: the line" "$(cat "$work/out")" "Fairlog needs what is missing here; as root, or with sudo, run:
sudo apt-get install -y cmake libgtest-dev"
expect "a user: nothing run" "$(cat "$work/log")" ""

run test 1000 "tmux" "de_DE.utf8"
expect "a user, test: status" $? 1
expect "a user, test: the lines" "$(cat "$work/out")" "Fairlog needs what is missing here; as root, or with sudo, run:
sudo apt-get install -y tmux
sudo localedef -i en_US -f ISO-8859-1 en_US.ISO-8859-1"

run test 1000 "" "en_US.iso88591"
expect "a user, a locale only: status" $? 1
expect "a user, a locale only: the line" "$(cat "$work/out")" "Fairlog needs what is missing here; as root, or with sudo, run:
sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8"

run test 0 "qpdf clang-format" ""
expect "root: status" $? 0
expect "root: says what it installs" "$(head -1 "$work/out")" "Installing the missing Debian packages: qpdf clang-format"
expect "root: update, install, the locales" "$(cat "$work/log")" "apt-get update
apt-get install -y qpdf clang-format
localedef -i de_DE -f UTF-8 de_DE.UTF-8
localedef -i en_US -f ISO-8859-1 en_US.ISO-8859-1"

run build 0 "" ""
expect "root, all there: nothing run" "$(cat "$work/log")" ""

# The packages that the build and the tests bring in, in the one list.
for p in g++ cmake make libncurses-dev libgtest-dev libgmock-dev libcairo2-dev libcli11-dev libcsv-dev \
  nlohmann-json3-dev libtomlplusplus-dev libzip-dev libexpat1-dev tmux poppler-utils chromium clang libclang-rt-dev \
  clang-format locales python3-openpyxl qpdf ncurses-term groff-base man-db; do
  run test 1000 "$p" "$both_locales"
  expect "$p is in the list" "$(tail -1 "$work/out")" "sudo apt-get install -y $p"
done

run nothing 0 "" ""
expect "a wrong word: status" $? 2
exit $status
