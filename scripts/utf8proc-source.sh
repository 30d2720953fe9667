#!/usr/bin/env bash
# Debian's utf8proc source, unpacked into third_party/; prints its folder.
exec "$(dirname "$0")/debian-source.sh" utf8proc 2.8.0-1 utf8proc.c
