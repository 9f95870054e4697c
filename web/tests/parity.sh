#!/usr/bin/env bash
# The headless game built to WebAssembly, run under node, must write the very bytes the
# native one writes: same seeds, same scripts, same stored files afterwards.
# usage: web/tests/parity.sh NATIVE_HEADLESS WASM_HEADLESS_JS
set -euo pipefail
native=$1
wasm=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passed=0 failed=0
for script in "$here"/parity/*.jsonl; do
  for seed in 1 4 85; do
    name="$(basename "$script" .jsonl) seed $seed"
    mkdir -p "$work/n" "$work/w"
    rm -rf "$work/n/"* "$work/w/"*
    "$native" --seed "$seed" --script "$script" --data-dir "$work/n/data" --out "$work/n/out.jsonl"
    node "$wasm" --seed "$seed" --script "$script" --data-dir "$work/w/data" --out "$work/w/out.jsonl"
    if [ ! -s "$work/n/out.jsonl" ]; then
      echo "parity: $name: the native host wrote nothing"; failed=$((failed + 1)); continue
    fi
    if cmp -s "$work/n/out.jsonl" "$work/w/out.jsonl" && diff -r -q "$work/n/data" "$work/w/data" > /dev/null; then
      passed=$((passed + 1))
    else
      echo "parity: $name: the wasm build differs"
      diff <(tr ',' '\n' < "$work/n/out.jsonl") <(tr ',' '\n' < "$work/w/out.jsonl") | head -20 || true
      diff -r "$work/n/data" "$work/w/data" | head -5 || true
      failed=$((failed + 1))
    fi
  done
done
# a malformed line stops both the same way
printf '{"at":1,"dump":"x"}\n{"at":"soon","dump":"y"}\n' > "$work/bad.jsonl"
n_err=$("$native" --script "$work/bad.jsonl" 2>&1 >/dev/null; echo "exit $?") || true
w_err=$(node "$wasm" --script "$work/bad.jsonl" 2>&1 >/dev/null; echo "exit $?") || true
if [ "$n_err" = "$w_err" ]; then passed=$((passed + 1)); else
  echo "parity: a malformed script: native said '$n_err', wasm said '$w_err'"; failed=$((failed + 1)); fi

echo "parity: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
