#!/usr/bin/env bash
# PIN derivation of the program against Python's hashlib deriving the same key
# with the same iterations, in one run. Fails when the program is more than 1.2×
# slower.
set -euo pipefail
build=${1:?build folder}
program="$build/bench/bench_security"

pin=1234
salt=000102030405060708090a0b0c0d0e0f
ours_key=$("$program" --print-key "$pin" "$salt")
reference_key=$(python3 -c "
import base64, hashlib, sys
print(base64.urlsafe_b64encode(hashlib.pbkdf2_hmac('sha256', b'$pin', bytes.fromhex('$salt'), 210000, 32)).decode())")
if [ "$ours_key" != "$reference_key" ]; then
  echo "derived keys differ: $ours_key (program) vs $reference_key (hashlib)" >&2
  exit 1
fi

ours_ms=$("$program" --benchmark_format=json 2>/dev/null | python3 -c "
import json, sys
runs = [b for b in json.load(sys.stdin)['benchmarks'] if b['name'].startswith('derivePin')]
print(runs[0]['real_time'])")
reference_ms=$(python3 -c "
import hashlib, time
salt = bytes.fromhex('$salt')
hashlib.pbkdf2_hmac('sha256', b'$pin', salt, 210000, 32)
rounds, start = 0, time.perf_counter()
while time.perf_counter() - start < 2.0:
    hashlib.pbkdf2_hmac('sha256', b'$pin', salt, 210000, 32)
    rounds += 1
print((time.perf_counter() - start) / rounds * 1000)")

python3 - "$ours_ms" "$reference_ms" <<'PY'
import sys
ours, reference = float(sys.argv[1]), float(sys.argv[2])
ratio = ours / reference
print(f"derive (210,000 iterations): program {ours:.1f} ms, hashlib {reference:.1f} ms, ratio {ratio:.2f} (limit 1.20)")
sys.exit(0 if ratio <= 1.2 else 1)
PY
