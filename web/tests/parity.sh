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
# bad scripts stop both the same way: a malformed line, and a call whose argument is refused
# (which the game reports by throwing: exceptions work in the WebAssembly build)
printf '{"at":1,"dump":"x"}\n{"at":"soon","dump":"y"}\n' > "$work/bad-line.jsonl"
printf '{"at":0.1,"call":"MissionManager.SetMission"}\n{"at":0.2,"call":"MissionManager.SetProgress","args":["three"]}\n' \
  > "$work/bad-call.jsonl"
for bad in "$work"/bad-*.jsonl; do
  n_err=$("$native" --script "$bad" 2>&1 >/dev/null; echo "exit $?") || true
  w_err=$(node "$wasm" --script "$bad" 2>&1 >/dev/null; echo "exit $?") || true
  if [ "$n_err" = "$w_err" ] && [[ "$n_err" == *"exit 2" ]]; then passed=$((passed + 1)); else
    echo "parity: $(basename "$bad"): native said '$n_err', wasm said '$w_err'"; failed=$((failed + 1)); fi
done

echo "parity: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
