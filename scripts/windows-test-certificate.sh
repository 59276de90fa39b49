#!/usr/bin/env bash
# Makes a throwaway code-signing certificate for trying the signing of the
# Windows build: a CA of its own and a certificate it issues for code
# signing, both valid for two days.
#
#   SALDIVO_SIGN_PASSWORD=... scripts/windows-test-certificate.sh DIR
#
# writes DIR/sign.p12 (certificate, key and CA, encrypted with the password
# from the environment) and DIR/ca.pem (the CA to verify against), for
#   SALDIVO_SIGN_PKCS12=DIR/sign.p12 SALDIVO_SIGN_CA=DIR/ca.pem make windows
# The private keys stay in DIR: remove it when done. Windows trusts nothing
# signed this way; an office or vendor signs with its own certificate.
set -euo pipefail
dir="${1:?usage: SALDIVO_SIGN_PASSWORD=... $0 DIR}"
[ -n "${SALDIVO_SIGN_PASSWORD:-}" ] || { echo "SALDIVO_SIGN_PASSWORD is not set" >&2; exit 2; }
umask 077
mkdir -p "$dir"
openssl req -x509 -newkey rsa:3072 -nodes -days 2 -subj "/CN=Saldivo test CA" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
  -keyout "$dir/ca.key" -out "$dir/ca.pem" 2>/dev/null
openssl req -newkey rsa:3072 -nodes -subj "/CN=Saldivo test signing/O=Saldivo" \
  -keyout "$dir/sign.key" -out "$dir/sign.csr" 2>/dev/null
printf '%s\n' "basicConstraints=critical,CA:FALSE" "keyUsage=critical,digitalSignature" \
  "extendedKeyUsage=codeSigning" > "$dir/sign.ext"
openssl x509 -req -days 2 -in "$dir/sign.csr" -CA "$dir/ca.pem" -CAkey "$dir/ca.key" -CAcreateserial \
  -extfile "$dir/sign.ext" -out "$dir/sign.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$dir/sign.key" -in "$dir/sign.pem" -certfile "$dir/ca.pem" \
  -passout env:SALDIVO_SIGN_PASSWORD -out "$dir/sign.p12"
# Only the PKCS#12 file keeps the signing key, as a vendor's would.
rm -f "$dir/ca.key" "$dir/sign.key" "$dir/sign.csr" "$dir/sign.ext" "$dir/sign.pem" "$dir/ca.srl"
