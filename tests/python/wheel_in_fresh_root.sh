#!/usr/bin/env bash
# Installs the wheel in a fresh Debian 12 system that has no compiler, as a
# user without build tools gets it, and imports and runs the module there:
#
#   tests/python/wheel_in_fresh_root.sh dist/zentok-*.whl [ROOT]
#
# The system is made with debootstrap (minbase, plus Python, pip and venv)
# into ROOT, a new temporary folder unless one is named, and entered with
# chroot; it needs root and Debian's mirror. A ROOT that holds a system from
# an earlier run is used again.
set -euo pipefail
wheel=$(realpath "$1")
root=${2:-$(mktemp -d)}
mirror=${ZENTOK_DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ ! -x "$root/usr/bin/python3" ]; then
  command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap
  debootstrap --variant=minbase --include=python3,python3-pip,python3-venv bookworm "$root" "$mirror" >"$root.debootstrap.log"
fi
for compiler in cc gcc g++ c++ clang x86_64-linux-gnu-gcc; do
  if chroot "$root" sh -c "command -v $compiler" >/dev/null; then
    echo "wheel_in_fresh_root: $compiler is in $root; the check needs a system without a compiler" >&2
    exit 1
  fi
done

cp "$wheel" "$root/tmp/"
mount --bind /proc "$root/proc"
trap 'umount "$root/proc"' EXIT
# Debian's pip installs into a virtual environment (the system's own
# packages are apt's); the wheel is all it is given, and no index is asked.
# Nothing of this machine's environment goes in.
env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 chroot "$root" sh -euc "
  rm -rf /opt/venv
  python3 -m venv /opt/venv
  /opt/venv/bin/pip install --no-index /tmp/$(basename "$wheel")
  cd /
  /opt/venv/bin/python3 -c \"import zentok; print(zentok.translate('Caesar'))\"
  /opt/venv/bin/python3 -c \"import zentok; r = zentok.translate_many(['Caesar', 'Ὅμηρος', 'abc3']); print([x['Translated'] or x['Err'] for x in r])\"
  /opt/venv/bin/python3 -c \"import zentok; print(zentok.check_index('Roma,罗马\\nCicero,奇刻若\\n'.encode())['Summary'])\"
"
echo "wheel_in_fresh_root: the wheel installs and runs in $root (Debian $(cat "$root/etc/debian_version"), no compiler)"
