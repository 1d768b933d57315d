#!/bin/sh
# encode-text.sh ENCODING IN OUT: a UTF-8 text as Windows programs read their
# INI files: CRLF line ends, and the byte-order mark of the encoding.
#   ascii     no mark (fails on any character outside ASCII)
#   utf-8     UTF-8 with its mark
#   utf-16le  UTF-16 little-endian with its mark
set -eu
encoding=$1 in=$2 out=$3
tmp="$out.tmp"
sed 's/\r*$/\r/' "$in" >"$tmp.crlf"
case "$encoding" in
  ascii) iconv -f UTF-8 -t ASCII "$tmp.crlf" >"$tmp" ;;
  utf-8) { printf '\357\273\277'; cat "$tmp.crlf"; } >"$tmp" ;;
  utf-16le) { printf '\377\376'; iconv -f UTF-8 -t UTF-16LE "$tmp.crlf"; } >"$tmp" ;;
  *) echo "encode-text.sh: unknown encoding $encoding" >&2; rm -f "$tmp.crlf"; exit 2 ;;
esac
rm -f "$tmp.crlf"
mv "$tmp" "$out"
