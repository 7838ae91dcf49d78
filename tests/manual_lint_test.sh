#!/bin/sh
# The manual page must format without a single warning, and mandoc's
# checks, down to its style hints, find nothing in it.
set -eu
warnings=$(groff -ww -z -man "$1" 2>&1)
if [ -n "$warnings" ]; then
  echo "$warnings"
  exit 1
fi
MANWIDTH=80 man -l "$1" >/dev/null
lint=$(mandoc -T lint -W style "$1" 2>&1) || true
if [ -n "$lint" ]; then
  echo "$lint"
  exit 1
fi
