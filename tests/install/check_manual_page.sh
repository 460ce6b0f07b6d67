#!/bin/sh
# Formats the manual page with every groff warning on; any warning fails the test.
# Usage: check_manual_page.sh GROFF PAGE
set -eu
groff=$1
page=$2
warnings=$(LC_ALL=C.UTF-8 "$groff" -man -z -wall -Tutf8 "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "$warnings"
  exit 1
fi
