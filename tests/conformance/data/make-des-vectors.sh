#!/usr/bin/env bash
# Writes des-cbc-vectors.txt: DES-CBC with an all-zero vector and PKCS#5 padding,
# computed by the openssl command line, independent of the code under test.
# One vector a line: key, plaintext, ciphertext, all in hex ("-" for no bytes).
set -euo pipefail
cd "$(dirname "$0")"

cipher() {  # cipher KEYHEX PLAINHEX
  local flags=()
  # OpenSSL 3 keeps single DES in its legacy provider.
  if openssl list -providers -provider legacy >/dev/null 2>&1; then flags=(-provider legacy -provider default); fi
  printf '%s' "$2" | xxd -r -p | openssl enc -des-cbc "${flags[@]}" -K "$1" -iv 0000000000000000 | xxd -p | tr -d '\n'
}

keys=(0123456789ABCDEF 133457799BBCDFF1 5465737450617373 FEDCBA9876543210)
# Plaintexts of 0 to 16 bytes: every padding length from 1 to 8 shows up, and the
# longer ones chain over two and three blocks.
texts=(
  ""
  "41"
  "4142"
  "414243"
  "41424344"
  "4142434445"
  "414243444546"
  "41424344454647"
  "4142434445464748"
  "414243444546474849"
  "555342565649445F31323334265049445F35363738"
  "00000000000000000000000000000000"
)

{
  echo "# key plaintext ciphertext (hex; - is empty), made by make-des-vectors.sh"
  for key in "${keys[@]}"; do
    for text in "${texts[@]}"; do
      printf '%s %s %s\n' "$key" "${text:--}" "$(cipher "$key" "$text")"
    done
  done
} > des-cbc-vectors.txt
