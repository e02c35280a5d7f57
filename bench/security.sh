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

# The machine may be shared: both sides derive one key at a time, in
# alternating rounds, and the fastest single derivation of each counts.
ours_round() {
  "$program" --benchmark_filter=derivePin --benchmark_format=json --benchmark_repetitions=6 2>/dev/null | python3 -c "
import json, sys
print(min(b['real_time'] for b in json.load(sys.stdin)['benchmarks'] if b.get('run_type') == 'iteration'))"
}
reference_round() {
  python3 -c "
import hashlib, time
salt = bytes.fromhex('$salt')
best = float('inf')
for _ in range(6):
    t = time.perf_counter()
    hashlib.pbkdf2_hmac('sha256', b'$pin', salt, 210000, 32)
    best = min(best, time.perf_counter() - t)
print(best * 1000)"
}
ours_ms=1e9
reference_ms=1e9
for _ in 1 2 3 4; do
  ours_ms=$(python3 -c "print(min($ours_ms, $(ours_round)))")
  reference_ms=$(python3 -c "print(min($reference_ms, $(reference_round)))")
done

python3 - "$ours_ms" "$reference_ms" <<'PY'
import sys
ours, reference = float(sys.argv[1]), float(sys.argv[2])
ratio = ours / reference
print(f"derive (210,000 iterations): program {ours:.1f} ms, hashlib {reference:.1f} ms, ratio {ratio:.2f} (limit 1.20)")
sys.exit(0 if ratio <= 1.2 else 1)
PY

# Opening a key file's slot at the standard cost (Argon2id, 3 passes over
# 256 MiB): the fastest of six, for the note; the goal is 0.5 to 1 s on a
# typical notebook, and less on a fast desktop.
"$program" --benchmark_filter=unlockKeyFile --benchmark_format=json --benchmark_repetitions=6 2>/dev/null | python3 -c "
import json, sys
best = min(b['real_time'] for b in json.load(sys.stdin)['benchmarks'] if b.get('run_type') == 'iteration')
print(f'key file slot (Argon2id, 3 x 256 MiB): {best:.0f} ms')"
