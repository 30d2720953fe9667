#!/usr/bin/env bash
# The release files as a user gets them: the .deb installed with apt on this
# machine (it must pull in what it needs), run, and removed again; the zip's
# contents. Needs root or sudo, and changes the machine's installed packages
# for the length of the test.
#   tests/packaging/release_files_test.sh dist/zentok_<version>_amd64.deb dist/zentok-<version>-windows-x64.zip
set -u
deb=$(realpath "$1")
zip=$(realpath "$2")
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
failures=0
check() {  # name, expected, actual
    if [ "$2" == "$3" ]; then
        echo "ok   $1"
    else
        failures=$((failures + 1))
        printf 'FAIL %s\n--- expected\n%s\n--- actual\n%s\n' "$1" "$2" "$3"
    fi
}

if dpkg-query -W -f='${Status}' zentok 2>/dev/null | grep -q 'install ok installed'; then
    echo "release_files_test: a zentok package is installed already; not touching it" >&2
    exit 2
fi

# The package's metadata and files.
check "deb: package name" "zentok" "$(dpkg-deb -f "$deb" Package)"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libpcre2-8-0 libcurl4 libstdc++6 xdg-utils; do
    case "$depends" in *"$needed"*) check "deb: depends on $needed" yes yes ;;
                       *) check "deb: depends on $needed" yes "no ($depends)" ;; esac
done
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/zentok ./usr/share/applications/zentok.desktop \
            ./usr/share/icons/hicolor/48x48/apps/zentok.png ./usr/share/icons/hicolor/256x256/apps/zentok.png \
            ./usr/share/icons/hicolor/scalable/apps/zentok.svg; do
    grep -qx "$path" <<<"$contents"; check "deb: holds $path" 0 $?
done

# Installed as a user installs it, run, removed.
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$deb" >/dev/null
check "deb: installs" 0 $?
check "installed: zentok on PATH" /usr/bin/zentok "$(command -v zentok)"
check "installed: translate" $'阿尔奇美得斯\n热阿\n凯撒尔' "$(/usr/bin/zentok translate Archimedes Ῥέα Caesar 2>/dev/null)"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate /usr/share/applications/zentok.desktop; check "installed: desktop entry valid" 0 $?
fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -q zentok >/dev/null
check "deb: removes" 0 $?
check "removed: no /usr/bin/zentok" no "$([ -e /usr/bin/zentok ] && echo yes || echo no)"

# The zip: both programs and the how-to, in one folder.
listing=$(python3 -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")
version=$(basename "$zip" | sed 's/^zentok-\(.*\)-windows-x64\.zip$/\1/')
check "zip: contents" "zentok-$version/
zentok-$version/README.txt
zentok-$version/zentok-cli.exe
zentok-$version/zentok.exe" "$listing"

[ $failures -eq 0 ] && echo "release files: all checks passed"
exit $((failures > 0))
