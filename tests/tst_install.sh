#!/usr/bin/env bash
# Installs this build into a temporary prefix and checks what a desktop finds there: the
# launcher, the menu entry, the icons and the software-centre description, all validated; that
# the launcher starts the program in its data folder (which then holds "listbox.txt", made at
# start-up), with the input-method plugins Qt has here; and that the Debian package builds with
# its dependencies.
#   tst_install.sh BUILD_DIR QT_PLUGIN_DIR
set -euo pipefail
build="$1"
plugins="$2"
id=io.github.okurimo.Okurimo
tmp="$(mktemp -d)"
program=""
trap '[ -z "$program" ] || kill "$program" 2>/dev/null || true; rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

[ -x "$prefix/bin/okurimo" ] || fail "no launcher bin/okurimo"
[ -x "$prefix/lib/okurimo/okurimo" ] || fail "no program lib/okurimo/okurimo"
desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" ||
    { cat "$tmp/appstream.log"; fail "metainfo does not validate"; }
for line in "Name=Okurimo" "Name[ja]=Okurimo（予定カレンダー）" "Exec=okurimo" "Icon=$id" \
    "Categories=Office;Calendar;"; do
    grep -qxF "$line" "$desktop" || fail "desktop entry lacks $line"
done
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not name the desktop entry"
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    file "$icon" | grep -qF "PNG image data, $size x $size" || fail "no ${size}px icon"
done
grep -qF "<svg" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"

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

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" >"$tmp/cpack.log" ||
    { cat "$tmp/cpack.log"; fail "cpack failed"; }
deb="$(find "$tmp/deb" -maxdepth 1 -name 'okurimo_*_*.deb')"
[ -n "$deb" ] || fail "no okurimo_<version>_<arch>.deb"
dpkg-deb --info "$deb" >"$tmp/info"
depends="$(sed -n 's/^ Depends: //p' "$tmp/info")"
for package in libqt6widgets6 libc6 fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n; do
    grep -qF "$package" <<<"$depends" || { cat "$tmp/info"; fail "Depends lacks $package"; }
done
grep -q '^ Recommends: .*qt6-qpa-plugins' "$tmp/info" || fail "Recommends lacks qt6-qpa-plugins"
dpkg-deb --contents "$deb" >"$tmp/contents"
for path in ./usr/bin/okurimo ./usr/lib/okurimo/okurimo "./usr/share/applications/$id.desktop" \
    "./usr/share/metainfo/$id.metainfo.xml" "./usr/share/icons/hicolor/256x256/apps/$id.png"; do
    grep -qF " $path" "$tmp/contents" || fail "package lacks $path"
done
echo "PASS: installed, validated, started in its data folder, packaged as $(basename "$deb")"
