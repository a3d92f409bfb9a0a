#!/usr/bin/env bash
# Runs every fuzzer, or the one named, for some seconds. New inputs and findings stay under build/fuzz/.
set -euo pipefail
seconds=$1
for source in tests/fuzz/${2:-*}_fuzzer.cpp; do
  name=$(basename "$source" _fuzzer.cpp)
  grown=build/fuzz/corpus/$name
  mkdir -p "$grown"
  seeds=()
  for folder in {tests/fuzz/corpus,build/fuzz/generated/corpus}/"$name"; do
    [[ ! -d $folder ]] || seeds+=("$folder")
  done
  echo "== $name"
  "build/fuzz/tests/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 -verbosity=0 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/$name-" "$grown" "${seeds[@]}"
done
