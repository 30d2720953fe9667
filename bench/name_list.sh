#!/usr/bin/env bash
# Writes a long list of names for timing `zentok translate` as a filter:
# bench/names.txt over and over, each pass with other endings, so that the
# list is not one short text repeated. Usage: name_list.sh [COUNT] > FILE
set -euo pipefail
count=${1:-184000}
names=$(dirname "$0")/names.txt
LC_ALL=C awk -v count="$count" '
    BEGIN {
        nl = split("|us|a|ius|o|is|ianus|illa|ina|on|es|ion|ax|ippus|anus|ella", latin, "|")
        ng = split("|ος|ας|ης|ων|ίων|ιος|ίδης|εύς|ώ|ίας|ίνη|ος|ᾶς|ῆς|ός|ίς", greek, "|")
    }
    { base[n++] = $0 }
    END {
        for (i = 0; i < count; i++) {
            name = base[i % n]
            pass = int(i / n)
            greekName = name ~ /[\316\317]|\341[\274-\277]/  # Greek letters in UTF-8
            if (pass > 0)
                name = name (greekName ? greek[1 + pass % ng] : latin[1 + pass % nl])
            print name
        }
    }' "$names"
