#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs this build into a temporary prefix and checks what a desktop finds there: the
# launcher, the program with its feature modules, the menu entry, the icons, the software-centre
# description with its screenshot, and the manual pages, all validated; that the installed
# program prints a month to PDF through its module, with nothing on standard error; that the
# launcher starts the program in its data folder (which then holds "listbox.txt", made at
# start-up), with the input-method plugins Qt has here, and that the window's class is the one
# the menu entry names; that the program shows the launcher's message window; and that the
# Debian package builds with its dependencies, has no maintainer scripts and passes lintian.
#   tst_install.sh BUILD_DIR QT_PLUGIN_DIR VERSION BUILD_TYPE PROGRAM_DIR
set -euo pipefail
build="$1"
plugins="$2"
version="$3"
build_type="$4"
program_dir="$5"
id=io.github.okurimo.Okurimo
tmp="$(mktemp -d)"
program=""
xserver=""
# The X server is waited for: a server still shutting down removes its socket, which would be
# the socket of the next test's server if that one took the same display number meanwhile.
trap '[ -z "$program" ] || kill "$program" 2>/dev/null || true
      [ -z "$xserver" ] || { kill "$xserver" 2>/dev/null; wait "$xserver" 2>/dev/null; } || true
      rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/okurimo" ] || fail "no launcher bin/okurimo"
[ -x "$prefix/$program_dir/okurimo" ] || fail "no program $program_dir/okurimo"
[ -x "$prefix/$program_dir/okurimo-tasks" ] || fail "no task program $program_dir/okurimo-tasks"
for module in okurimo_print okurimo_caldav; do
    [ -f "$prefix/$program_dir/lib$module.so" ] || fail "no module $program_dir/lib$module.so"
done
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
# The one pedantic remark left is the id's capitals: the id is kept, as menus and software
# centres already know it.
appstreamcli validate --pedantic --no-net "$metainfo" >"$tmp/appstream.log" ||
    { cat "$tmp/appstream.log"; fail "metainfo does not validate"; }
if grep -E '^[EWIP]: ' "$tmp/appstream.log" | grep -vF ': cid-contains-uppercase-letter '; then
    fail "appstreamcli remarks on the metainfo"
fi
for text in "<project_license>MIT</project_license>" "<release version=\"$version\" date=\"20" \
    "holidays" "PDF" "Searching" "iCalendar" "CalDAV" "祝日" "印刷" "検索" "同期"; do
    grep -qF "$text" "$metainfo" || fail "metainfo lacks $text"
done
# Each release has its notes; the screenshot is the picture the package ships, at its size.
grep -A1 '<release ' "$metainfo" | grep -qF '<description>' || fail "a release without notes"
screenshot="$prefix/share/okurimo/screenshots/$id.png"
size="$(file "$screenshot" | sed -n 's/.*PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1 \2/p')"
[ -n "$size" ] || fail "no screenshot share/okurimo/screenshots/$id.png"
read -r width height <<<"$size"
grep -qE "<image type=\"source\" width=\"$width\" height=\"$height\">https://[^<]*/docs/screenshot.png</image>" \
    "$metainfo" || fail "metainfo's screenshot is not the shipped ${width}x$height picture"
for line in "Name=Okurimo" "Name[ja]=Okurimo（予定カレンダー）" "Exec=okurimo" "Icon=$id" \
    "Categories=Office;Calendar;" "StartupWMClass=okurimo"; do
    grep -qxF "$line" "$desktop" || fail "desktop entry lacks $line"
done
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not name the desktop entry"
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    file "$icon" | grep -qF "PNG image data, $size x $size" || fail "no ${size}px icon"
done
grep -qF "<svg" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"

[ "$("$prefix/bin/okurimo" --version)" = "okurimo $version" ] || fail "launcher version"
# The manual pages render without a warning, and name every file of the data folder, the keys,
# the holidays and the sync. The Japanese lines are not justified: no run of blanks inside.
# Japanese lines break between any two characters, so the texts are looked for in lines too
# wide to break.
for page in man1/okurimo.1.gz ja/man1/okurimo.1.gz; do
    for width in 60 80 120; do
        LC_ALL=C.UTF-8 MANWIDTH=$width man --warnings -E UTF-8 -l "$prefix/share/man/$page" \
            >"$tmp/man.txt" 2>"$tmp/man.log" || fail "man -l $page"
        [ ! -s "$tmp/man.log" ] || { cat "$tmp/man.log"; fail "man -l $page warns at $width columns"; }
        if [[ $page == ja/* ]] && sed '1d;$d' "$tmp/man.txt" | grep -P '\S  +\S'; then
            fail "$page justifies its lines"
        fi
    done
    LC_ALL=C.UTF-8 MANWIDTH=1000 man -E UTF-8 -l "$prefix/share/man/$page" >"$tmp/man.txt"
    for text in --export-ics --sync "$version" "FNo<" listbox.txt setini okurimo-recovery.txt \
        calendar-id caldav-sync caldav-published caldav-url .okurimo.lock .okurimo.socket \
        "(line 4)" "(line 5)" "F6" "Page Up" "Shift+F10" "1948-07-20" "CalDAV"; do
        case "$page:$text" in
            ja/*:"(line 4)") text="（4行目）" ;;
            ja/*:"(line 5)") text="（5行目）" ;;
        esac
        grep -qF -- "$text" "$tmp/man.txt" || fail "$page lacks $text"
    done
done

# The installed program writes a PDF through its print module, from a clean environment without
# XDG_RUNTIME_DIR, and says nothing on standard error.
mkdir -p "$tmp/pdf/home"
env -i PATH=/usr/bin:/bin HOME="$tmp/pdf/home" TMPDIR="$tmp/pdf" ASAN_OPTIONS=detect_leaks=0 \
    "$prefix/bin/okurimo" --pdf "$tmp/pdf/may.pdf" 2006 5 2>"$tmp/pdf.log" ||
    { cat "$tmp/pdf.log"; fail "the installed program wrote no PDF"; }
[ "$(head -c 5 "$tmp/pdf/may.pdf")" = "%PDF-" ] || fail "may.pdf is no PDF"
[ ! -s "$tmp/pdf.log" ] || { cat "$tmp/pdf.log"; fail "--pdf wrote to standard error"; }

# The launcher starts the task program for a task that needs no window, and the window program
# for the PDF.
#   launched_program [--as LAUNCHER] OPTION...   (the installed launcher unless given)
launched_program() {
    local started="$prefix/bin/okurimo"
    if [ "$1" = --as ]; then
        started="$2"
        shift 2
    fi
    env -i PATH=/usr/bin:/bin HOME="$tmp/pdf/home" TMPDIR="$tmp/pdf" ASAN_OPTIONS=detect_leaks=0 \
        strace -f -qq -e trace=execve -e signal=none -o "$tmp/exec.log" "$started" "$@" \
        >/dev/null 2>&1 || true
    grep -o "execve(\"[^\"]*/$program_dir/[^\"]*\"" "$tmp/exec.log" | sed 's|.*/||; s|"$||'
}
for task in "--search 会議" "--export-ics $tmp/pdf/all.ics" "--publish not-a-url" "--sync not-a-url"; do
    [ "$(launched_program $task)" = okurimo-tasks ] ||
        { cat "$tmp/exec.log"; fail "the launcher did not start okurimo-tasks for $task"; }
done
[ "$(launched_program --pdf "$tmp/pdf/june.pdf" 2006 6)" = okurimo ] ||
    { cat "$tmp/exec.log"; fail "the launcher did not start the window program for --pdf"; }
# Through a link in another folder, and by a relative name, it finds the programs all the same.
mkdir "$tmp/links"
ln -s "$prefix/bin/okurimo" "$tmp/links/okurimo"
[ "$(launched_program --as "$tmp/links/okurimo" --search 会議)" = okurimo-tasks ] ||
    { cat "$tmp/exec.log"; fail "the launcher started through a link did not find okurimo-tasks"; }
[ "$(cd "$prefix" && launched_program --as bin/okurimo --search 会議)" = okurimo-tasks ] ||
    { cat "$tmp/exec.log"; fail "the launcher started by a relative name did not find okurimo-tasks"; }

# Starts the installed launcher with the given environment and waits until the program has made
# "listbox.txt" in FOLDER; then ends it.
#   start_program FOLDER LOG VAR=value...
start_program() {
    local folder="$1" log="$2"
    shift 2
    env -u XDG_DATA_HOME "$@" QT_DEBUG_PLUGINS=1 "$prefix/bin/okurimo" 2>"$log" &
    program=$!
    for _ in $(seq 600); do
        [ -e "$folder/listbox.txt" ] && break
        kill -0 "$program" 2>/dev/null || { cat "$log"; fail "the program ended at start-up"; }
        sleep 0.1
    done
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=""
    [ -f "$folder/listbox.txt" ] || fail "no listbox.txt in $folder"
}

mkdir -p "$tmp/home" "$tmp/data"
start_program "$tmp/data/okurimo" "$tmp/ibus.log" \
    HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" QT_IM_MODULE=ibus
[ ! -e "$tmp/home/.local/share/okurimo" ] || fail "data folder made under HOME too"
grep -qF "libibusplatforminputcontextplugin.so\" loaded library" "$tmp/ibus.log" ||
    fail "the ibus input-method plugin was not loaded"
start_program "$tmp/home/.local/share/okurimo" "$tmp/default.log" HOME="$tmp/home"
if [ -e "$plugins/platforminputcontexts/libfcitx5platforminputcontextplugin.so" ]; then
    start_program "$tmp/home/.local/share/okurimo" "$tmp/fcitx.log" \
        HOME="$tmp/home" QT_IM_MODULE=fcitx
fi

# On an X server, when this machine has one: the window's class is the one the menu entry's
# StartupWMClass names, and the launcher's message window is the program's.
#   top_windows: one line per top-level window, `0x… "name": ("instance" "class") …`
top_windows() { DISPLAY="$display" xwininfo -root -children 2>/dev/null | grep '^ *0x' || true; }
wait_for_window() {
    for _ in $(seq 300); do
        top_windows | grep -qF "$1" && return 0
        kill -0 "$program" 2>/dev/null ||
            { cat "$tmp"/*.log >&2; fail "the program ended before its window showed"; }
        sleep 0.1
    done
    fail "no window $1"
}
if command -v Xvfb >/dev/null && command -v xwininfo >/dev/null; then
    # Only the abstract socket, which goes with its server: another test run's server shutting
    # down cannot remove it. No reset when the last client leaves: each xwininfo below is a
    # client, and a program connecting while the server resets is refused.
    Xvfb -displayfd 3 -nolisten tcp -nolisten unix -noreset -screen 0 1024x768x24 \
        3>"$tmp/display" 2>/dev/null &
    xserver=$!
    # Xvfb writes its display number once it accepts clients; a loaded machine may take a while.
    for _ in $(seq 600); do [ -s "$tmp/display" ] && break; sleep 0.1; done
    [ -s "$tmp/display" ] || fail "Xvfb did not start"
    display=":$(cat "$tmp/display")"
    env -u QT_QPA_PLATFORM -u XDG_DATA_HOME HOME="$tmp/home" DISPLAY="$display" \
        "$prefix/bin/okurimo" 2>"$tmp/x11.log" &
    program=$!
    wait_for_window '"Okurimo　Ｖｅｒ　7.01"'
    top_windows | grep -F '"Okurimo　Ｖｅｒ　7.01"' | grep -qF '("okurimo" "okurimo")' ||
        { top_windows; fail "the window's class is not okurimo"; }
    kill "$program"
    wait "$program" 2>/dev/null || true

    mkdir -p "$tmp/blocked"
    : >"$tmp/blocked/okurimo"
    env -u QT_QPA_PLATFORM HOME="$tmp/home" XDG_DATA_HOME="$tmp/blocked" DISPLAY="$display" \
        "$prefix/bin/okurimo" 2>"$tmp/blocked.log" &
    program=$!
    wait_for_window '"Okurimo": ("okurimo" "okurimo")'
    # The launcher waits for the message window; closing it ends the launcher with status 1.
    kill "$(ps -o pid= --ppid "$program")"
    status=0
    wait "$program" || status=$?
    program=""
    [ "$status" -eq 1 ] || fail "the launcher ended with $status after its message window"
    grep -qF "cannot make the data folder" "$tmp/blocked.log" || fail "no reason on stderr"
fi

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" >"$tmp/cpack.log" ||
    { cat "$tmp/cpack.log"; fail "cpack failed"; }
deb="$(find "$tmp/deb" -maxdepth 1 -name 'okurimo_*_*.deb')"
[ -n "$deb" ] || fail "no okurimo_<version>_<arch>.deb"
dpkg-deb --info "$deb" >"$tmp/info"
depends="$(sed -n 's/^ Depends: //p' "$tmp/info")"
case "$depends" in *noto*) fail "the IPA fonts have an alternative in Depends: $depends" ;; esac
for package in libqt6widgets6 libc6 fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n; do
    grep -qF "$package" <<<"$depends" || { cat "$tmp/info"; fail "Depends lacks $package"; }
done
grep -q '^ Recommends: .*qt6-qpa-plugins' "$tmp/info" || fail "Recommends lacks qt6-qpa-plugins"
dpkg-deb --contents "$deb" >"$tmp/contents"
for path in ./usr/bin/okurimo "./usr/$program_dir/okurimo" "./usr/$program_dir/okurimo-tasks" \
    "./usr/$program_dir/libokurimo_print.so" \
    "./usr/$program_dir/libokurimo_caldav.so" "./usr/share/applications/$id.desktop" \
    "./usr/share/metainfo/$id.metainfo.xml" "./usr/share/icons/hicolor/256x256/apps/$id.png" \
    "./usr/share/okurimo/screenshots/$id.png"; do
    grep -qF " $path" "$tmp/contents" || fail "package lacks $path"
done
# The modules are opened by path: nothing for the loader's cache, so no maintainer scripts.
dpkg-deb --ctrl-tarfile "$deb" | tar -t >"$tmp/control"
if grep -E '(preinst|postinst|prerm|postrm|triggers)$' "$tmp/control"; then
    fail "the package has maintainer scripts or triggers"
fi
for path in copyright changelog.Debian.gz; do
    grep -qF " ./usr/share/doc/okurimo/$path" "$tmp/contents" || fail "package lacks $path"
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/okurimo/copyright >"$tmp/copyright"
grep -qxF "License: Expat" "$tmp/copyright" || fail "copyright names no Expat (MIT) licence"
grep -q '^ Maintainer: The Okurimo developers <.*@.*>$' "$tmp/info" || fail "no maintainer"

# lintian, with the overrides the package carries (each justified in packaging/Debian.cmake).
# The hardening flags are the optimised builds' only: elsewhere their tags are not faults.
lintian --pedantic -I -E "$deb" >"$tmp/lintian.log" 2>&1 || true
grep -E '^[EWIXP]: ' "$tmp/lintian.log" >"$tmp/lintian.tags" || true
if [[ ! $build_type =~ ^(Release|RelWithDebInfo|MinSizeRel)$ ]]; then
    sed -i '/: hardening-no-/d' "$tmp/lintian.tags"
fi
[ ! -s "$tmp/lintian.tags" ] || { cat "$tmp/lintian.log"; fail "lintian"; }
echo "PASS: installed, validated, started in its data folder, packaged as $(basename "$deb")"
