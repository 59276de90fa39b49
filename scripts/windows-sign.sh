#!/usr/bin/env bash
# Signs Windows programs and installer packages with an Authenticode
# signature (osslsigncode), so that Windows and virus scanners on office
# computers see who made them and that nobody changed them since.
#
#   scripts/windows-sign.sh FILE...    signs each file in place, then verifies it
#   scripts/windows-sign.sh --verify FILE...  verifies the signature of each file
#   scripts/windows-sign.sh --announce says once whether this build signs
#
# The certificate comes from the environment, never from the work tree:
#   SALDIVO_SIGN_PKCS12    the code-signing certificate with its private key (.p12/.pfx)
#   SALDIVO_SIGN_PASSWORD  the password of that file
#   SALDIVO_SIGN_CA        optional: the CA certificate(s) (PEM) the signature
#                          must lead to; default: the system's CA bundle
#   SALDIVO_SIGN_TIMESTAMP optional: the URL of a time-stamping service, so that
#                          signatures stay valid after the certificate expires
# Without SALDIVO_SIGN_PKCS12 nothing is signed or verified and FILE... stay
# as they are.
# The password reaches osslsigncode through a pipe, so that it shows in no
# process list and no log.
set -euo pipefail

signing() { [ -n "${SALDIVO_SIGN_PKCS12:-}" ]; }

announce() {
  if signing; then
    echo "== Signing saldivo.exe, every DLL and plugin shipped, the setup, its uninstaller and the MSI with $SALDIVO_SIGN_PKCS12"
  else
    echo "== No code-signing certificate (SALDIVO_SIGN_PKCS12): the programs and packages stay unsigned"
  fi
}

verify() {
  local file="$1" ca=() report
  [ -n "${SALDIVO_SIGN_CA:-}" ] && ca=(-CAfile "$SALDIVO_SIGN_CA")
  report="$(osslsigncode verify "${ca[@]}" -in "$file" 2>&1)" ||
    { printf '%s\n' "$report" >&2; echo "the signature of $file does not verify" >&2; return 1; }
}

sign() {
  local file="$1" signed="$1.signed" timestamp=()
  [ -n "${SALDIVO_SIGN_TIMESTAMP:-}" ] && timestamp=(-ts "$SALDIVO_SIGN_TIMESTAMP")
  rm -f "$signed"
  osslsigncode sign -pkcs12 "$SALDIVO_SIGN_PKCS12" -readpass <(printf '%s' "${SALDIVO_SIGN_PASSWORD:-}") \
    -h sha256 -n Saldivo "${timestamp[@]}" -in "$file" -out "$signed" >/dev/null ||
    { rm -f "$signed"; echo "could not sign $file" >&2; return 1; }
  mv -f "$signed" "$file"
  verify "$file"
  echo "   signed $(basename "$file")"
}

case "${1:-}" in
  --announce) announce ;;
  --verify) shift; if signing; then for f in "$@"; do verify "$f"; done; fi ;;
  "") echo "usage: $0 FILE... | --verify FILE... | --announce" >&2; exit 2 ;;
  *) if signing; then for f in "$@"; do sign "$f"; done; fi ;;
esac
