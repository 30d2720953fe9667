#!/usr/bin/env bash
# Debian's PCRE2 source, unpacked into third_party/; prints its folder.
exec "$(dirname "$0")/debian-source.sh" pcre2 10.42-1 src/pcre2_compile.c
