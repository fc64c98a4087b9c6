#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The launcher's command line and data folder, as a table of cases: each starts the launcher of
# this build with a clean environment in a fresh folder, the program replaced by a stand-in that
# records its folder, its arguments and OKURIMO_CALLER_DIR; each checks the status, the output
# and what the launcher made or started. Then --help and both manual pages must name the same
# options.
#   tst_launcher.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build="$1"
source_dir="$2"
version="$3"
launcher="$build/packaging/okurimo"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0

# The program's stand-in, the task program's beside it (the same script, by another name), and a
# password database whose home is FAKE_PASSWD_HOME (none when empty). A folder holds the
# program's stand-in alone, as a build without the task program would.
mkdir "$tmp/bin" "$tmp/alone"
cat >"$tmp/bin/program" <<'STUB'
#!/bin/sh
{
    printf 'program=%s\n' "${0##*/}"
    printf 'cwd=%s\n' "$PWD"
    printf 'caller=%s\n' "${OKURIMO_CALLER_DIR-(unset)}"
    for argument; do printf 'arg=%s\n' "$argument"; done
} >"$STUB_RECORD"
exit "${STUB_STATUS:-0}"
STUB
cat >"$tmp/bin/getent" <<'GETENT'
#!/bin/sh
[ "$1" = passwd ] && [ -n "$FAKE_PASSWD_HOME" ] || exit 2
echo "user:x:$(id -u):$(id -g):User:$FAKE_PASSWD_HOME:/bin/sh"
GETENT
chmod +x "$tmp/bin/program" "$tmp/bin/getent"
cp "$tmp/bin/program" "$tmp/bin/okurimo-tasks"
cp "$tmp/bin/program" "$tmp/alone/program"

# launch NAME [VAR=value | -VAR ...] -- [ARG...]: runs the launcher in $case/caller with HOME
# $case/home, a display, the C locale and the password database's home $case/passwd, changed
# by the VAR=value (set) and -VAR (unset) items; leaves $status, $case/out, $case/err and
# $case/record (when the program ran).
launch() {
    name="$1"
    shift
    case="$tmp/$name"
    mkdir -p "$case/caller" "$case/home"
    declare -A vars=([PATH]="$tmp/bin:/usr/bin:/bin" [HOME]="$case/home" [DISPLAY]=":99"
        [LANG]="C.UTF-8" [FAKE_PASSWD_HOME]="$case/passwd" [OKURIMO_BIN]="$tmp/bin/program"
        [STUB_RECORD]="$case/record")
    while [ "$1" != -- ]; do
        case "$1" in
            -*) unset "vars[${1#-}]" ;;
            *) vars["${1%%=*}"]="${1#*=}" ;;
        esac
        shift
    done
    shift
    program="${vars[OKURIMO_BIN]##*/}"
    task_program=okurimo-tasks
    if [ "${vars[OKURIMO_BIN]%/*}" = "$tmp/alone" ]; then
        task_program="$program"
    fi
    environment=()
    for var in "${!vars[@]}"; do environment+=("$var=${vars[$var]}"); done
    status=0
    (cd "$case/caller" && env -i "${environment[@]}" "$launcher" "$@") \
        >"$case/out" 2>"$case/err" || status=$?
}

fail() {
    echo "FAIL [$name]: $*" >&2
    [ ! -s "$case/err" ] || sed 's/^/    stderr: /' "$case/err" >&2
    failures=$((failures + 1))
}

expect_status() { [ "$status" -eq "$1" ] || fail "status $status, expected $1"; }
expect_out() { grep -qF -- "$1" "$case/out" || fail "stdout lacks: $1"; }
# One line on standard error holding the text, nothing on standard output.
expect_error_line() {
    [ "$(wc -l <"$case/err")" -eq 1 ] || fail "stderr is not one line"
    grep -qF -- "$1" "$case/err" || fail "stderr lacks: $1"
    [ ! -s "$case/out" ] || fail "stdout is not empty"
}
expect_not_started() { [ ! -e "$case/record" ] || fail "the program was started"; }
# The program ran in FOLDER with these arguments, the caller's folder handed on: the task
# program for the tasks that need no window, when there is one beside the program, else the
# program ($program, set by the case).
expect_started_in() {
    local folder="$1"
    shift
    [ -e "$case/record" ] || { fail "the program was not started"; return; }
    local started="$program"
    case "${1:-}" in
        --search | --export-ics | --publish | --sync) started="$task_program" ;;
    esac
    {
        printf 'program=%s\n' "$started"
        printf 'cwd=%s\n' "$folder"
        printf 'caller=%s\n' "$case/caller"
        for argument; do printf 'arg=%s\n' "$argument"; done
    } >"$case/expected"
    cmp -s "$case/expected" "$case/record" ||
        fail "program record differs: $(diff "$case/expected" "$case/record" | tr '\n' ' ')"
}
expect_mode() {
    local mode
    mode="$(stat -c %a "$1" 2>/dev/null)" || mode=missing
    [ "$mode" = "$2" ] || fail "$1 has mode $mode, expected $2"
}
expect_absent() { if [ -e "$1" ] || [ -L "$1" ]; then fail "$1 was made"; fi; }

default_data() { echo "$case/home/.local/share/okurimo"; }

# Options the launcher answers itself, and those it refuses.
launch "help lists the options and the data folder" -- --help
expect_status 0
for text in "使い方: okurimo" "Usage: okurimo" --pdf --search --export-ics --sync --publish --version \
    "data folder: $(default_data)" "XDG_DATA_HOME"; do
    expect_out "$text"
done
expect_not_started
expect_absent "$case/home/.local"

launch "-h is --help" -- -h
expect_status 0
expect_out "Usage: okurimo"

launch "version names the project's version" -- --version
expect_status 0
[ "$(cat "$case/out")" = "okurimo $version" ] || fail "version output: $(cat "$case/out")"
expect_not_started

launch "an unknown option is refused with status 2" -- --frobnicate
expect_status 2
expect_error_line "unknown option: --frobnicate"
expect_not_started

launch "a stray argument is refused with status 2" -- FNo20065
expect_status 2
expect_error_line "FNo20065"
expect_not_started

launch "an empty argument is refused with status 2" -- ""
expect_status 2
expect_not_started

launch "no display, Japanese locale" -DISPLAY LANG=ja_JP.UTF-8 -- 
expect_status 1
expect_error_line "画面がありません"
expect_not_started
expect_absent "$case/home/.local"

launch "no display, English locale" -DISPLAY -- 
expect_status 1
expect_error_line "no display"
expect_not_started

launch "no display, LC_ALL Japanese over an English LANG" -DISPLAY LANG=en_US.UTF-8 \
    LC_ALL=ja_JP.UTF-8 --
expect_status 1
expect_error_line "画面がありません"

launch "a Wayland display is a display" -DISPLAY WAYLAND_DISPLAY=wayland-0 --
expect_status 0
expect_started_in "$(default_data)"

# Options handed on to the program, which runs in the data folder.
launch "pdf with its arguments goes to the program" -- --pdf "out file.pdf" 2006 5
expect_status 0
expect_started_in "$(default_data)" --pdf "out file.pdf" 2006 5

launch "search goes to the task program and needs no display" -DISPLAY -- --search 会議
expect_status 0
expect_started_in "$(default_data)" --search 会議

launch "export-ics goes to the task program" -- --export-ics ../x.ics
expect_started_in "$(default_data)" --export-ics ../x.ics

launch "sync goes to the task program" -- --sync http://127.0.0.1:5232/user/calendar/
expect_started_in "$(default_data)" --sync http://127.0.0.1:5232/user/calendar/

launch "publish goes to the task program" -- --publish http://127.0.0.1:5232/user/calendar/
expect_started_in "$(default_data)" --publish http://127.0.0.1:5232/user/calendar/

launch "without a task program beside it, the program answers a task" \
    OKURIMO_BIN="$tmp/alone/program" -DISPLAY -- --search 会議
expect_status 0
expect_started_in "$(default_data)" --search 会議

launch "without a task program beside it, the program prints" OKURIMO_BIN="$tmp/alone/program" \
    -- --pdf x.pdf
expect_started_in "$(default_data)" --pdf x.pdf

launch "the task program's status comes back" STUB_STATUS=1 -- --search 会議
expect_status 1

launch "the program's status comes back" STUB_STATUS=2 -- --pdf
expect_status 2

# Where the data folder is, and how it is made.
launch "default data folder is made with mode 0700" --
expect_status 0
expect_started_in "$(default_data)"
expect_mode "$(default_data)" 700
expect_mode "$case/home/.local" 700
expect_mode "$case/home/.local/share" 700

mkdir -p "$tmp/an existing folder keeps its mode/home/.local/share/okurimo"
chmod 0755 "$tmp/an existing folder keeps its mode/home/.local/share/okurimo"
launch "an existing folder keeps its mode" --
expect_started_in "$(default_data)"
expect_mode "$(default_data)" 755

mkdir -p "$tmp/XDG_DATA_HOME, a folder, is used/xdg"
launch "XDG_DATA_HOME, a folder, is used" XDG_DATA_HOME="$tmp/XDG_DATA_HOME, a folder, is used/xdg" --
expect_started_in "$case/xdg/okurimo"
expect_mode "$case/xdg/okurimo" 700
expect_absent "$case/home/.local"

launch "XDG_DATA_HOME not there yet is made" XDG_DATA_HOME="$tmp/XDG_DATA_HOME not there yet is made/new/xdg" --
expect_started_in "$case/new/xdg/okurimo"
expect_mode "$case/new/xdg" 700

sjis="$tmp/a Shift-JIS folder name is kept byte for byte/"$'\x97\x5c\x92\xe8'
mkdir -p "$sjis"
launch "a Shift-JIS folder name is kept byte for byte" XDG_DATA_HOME="$sjis" --
expect_started_in "$sjis/okurimo"

launch "relative XDG_DATA_HOME is ignored" XDG_DATA_HOME=xdg --
expect_started_in "$(default_data)"
expect_absent "$case/caller/xdg"

launch "empty XDG_DATA_HOME is ignored" XDG_DATA_HOME= --
expect_started_in "$(default_data)"

mkdir -p "$tmp/XDG_DATA_HOME naming a file is ignored"
: >"$tmp/XDG_DATA_HOME naming a file is ignored/file"
launch "XDG_DATA_HOME naming a file is ignored" \
    XDG_DATA_HOME="$tmp/XDG_DATA_HOME naming a file is ignored/file" --
expect_status 0
expect_started_in "$(default_data)"

launch "unset HOME takes the password database's home" -HOME --
expect_status 0
expect_started_in "$case/passwd/.local/share/okurimo"

launch "empty HOME takes the password database's home" HOME= --
expect_started_in "$case/passwd/.local/share/okurimo"

launch "relative HOME takes the password database's home" HOME=home --
expect_started_in "$case/passwd/.local/share/okurimo"
expect_absent "$case/caller/home"

# When there is no data folder: one line on standard error and, for a start from the menu, the
# reason in the program's message window; status 1.
expect_message_window() {
    [ -e "$case/record" ] || { fail "no message window"; return; }
    for text in "arg=--launcher-message" "$1" "$2" "$3"; do
        grep -qF -- "$text" "$case/record" || fail "message window lacks: $text"
    done
    [ "$(grep -c '^arg=' "$case/record")" -eq 2 ] || fail "message window: not one text"
}

launch "no home anywhere: a message window" -HOME FAKE_PASSWD_HOME= --
expect_status 1
expect_error_line "no home folder"
expect_message_window "ホームフォルダがわかりません" "no home folder" "password database"

mkdir -p "$tmp/data folder in the way: a message window/xdg"
: >"$tmp/data folder in the way: a message window/xdg/okurimo"
launch "data folder in the way: a message window" \
    XDG_DATA_HOME="$tmp/data folder in the way: a message window/xdg" --
expect_status 1
expect_error_line "cannot make the data folder"
expect_message_window "データフォルダを作れません" "cannot make the data folder" "$case/xdg/okurimo"

mkdir -p "$tmp/data folder in the way of an option: no window/xdg"
: >"$tmp/data folder in the way of an option: no window/xdg/okurimo"
launch "data folder in the way of an option: no window" \
    XDG_DATA_HOME="$tmp/data folder in the way of an option: no window/xdg" -- --search x
expect_status 1
expect_error_line "$case/xdg/okurimo"
expect_not_started

mkdir -p "$tmp/data folder under a file: a message window/home/.local"
: >"$tmp/data folder under a file: a message window/home/.local/share"
launch "data folder under a file: a message window" --
expect_status 1
expect_message_window "データフォルダを作れません" "cannot make the data folder" ".local/share"

# scripts/run without a display, asked for the window: it says how to start on a virtual X
# server, before it installs or builds anything.
name="scripts/run without a display names its headless start"
case="$tmp/run"
mkdir -p "$case/home"
status=0
env -i PATH=/usr/bin:/bin HOME="$case/home" bash "$source_dir/scripts/run" >"$case/out" 2>"$case/err" ||
    status=$?
expect_status 1
expect_error_line "scripts/run --headless"

# --help and both manual pages name the same options.
options_of() { grep -oE -- '(\\-|-)(\\-|-)[a-z]([a-z]|\\-|-)*' "$1" | tr -d '\\' | sort -u; }
name="help and manual pages name the same options"
case="$tmp/help"
"$launcher" --help >"$tmp/help.txt"
options_of "$tmp/help.txt" >"$tmp/help.options"
for page in packaging/man/okurimo.1.in packaging/man/ja/okurimo.1.in; do
    options_of "$source_dir/$page" >"$tmp/page.options"
    cmp -s "$tmp/help.options" "$tmp/page.options" ||
        fail "$page: $(diff "$tmp/help.options" "$tmp/page.options" | tr '\n' ' ')"
done

name="the launcher is plain POSIX sh"
if command -v shellcheck >/dev/null; then
    shellcheck -s sh -f gcc "$source_dir/packaging/okurimo.in" >&2 || fail "shellcheck"
fi

[ "$failures" -eq 0 ] || { echo "FAIL: $failures launcher checks" >&2; exit 1; }
echo "PASS: launcher cases"
