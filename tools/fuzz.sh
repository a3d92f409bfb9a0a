#!/usr/bin/env bash
# Runs the fuzzers named, or every one, for some seconds each and a few at a time, at a low priority, then prints
# a table of their runs, coverage and findings. New inputs stay under build/fuzz/corpus, each run's logs in a
# folder of its own under build/fuzz/logs, and each finding under build/fuzz/findings.
#   tools/fuzz.sh seconds jobs [name...]
set -eu
seconds=$1 jobs=$2
shift 2
names=("$@")
if ((${#names[@]} == 0)); then
  for source in tests/fuzz/*_fuzzer.cpp; do names+=("$(basename "$source" _fuzzer.cpp)"); done
fi
logs=build/fuzz/logs/$(date +%Y%m%d-%H%M%S)-$$
run_folder=build/fuzz/run/$$
mkdir -p "$logs" "$run_folder" build/fuzz/findings

# A target's own runner options, one to a line, where the defaults cost it more than they find.
options_of() {
  local file=tests/fuzz/$1.options
  [[ ! -f $file ]] || sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$file"
}

run() {
  local name=$1 grown=build/fuzz/corpus/$1 seeds=() options=() folder
  mapfile -t options < <(options_of "$name")
  mkdir -p "$grown" "build/fuzz/findings/$name"
  # The host build holds the seeds that make test made, such as the form sets of a running firmware.
  for folder in {tests/fuzz/corpus,build/{fuzz,host}/generated/corpus}/"$name"; do
    [[ ! -d $folder ]] || seeds+=("$folder")
  done
  touch "$logs/$name.start"
  # A copy, so that a build meanwhile leaves the running program alone.
  cp "build/fuzz/tests/${name}_fuzzer" "$run_folder/${name}_fuzzer"
  nice -n 10 "$run_folder/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    "${options[@]}" -artifact_prefix="build/fuzz/findings/$name/" "$grown" "${seeds[@]}" >"$logs/$name.log" 2>&1 || true
  echo "done $name"
}

# One row: the last status line gives the coverage, the final statistics the runs and the peak memory. The memory
# at half of the runs, when the sanitizer's quarantine is long full, against the peak shows what a target keeps.
row() {
  local name=$1 log=$logs/$1.log
  local runs time half_rss peak_rss cov features corpus findings
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  time=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  peak_rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)
  half_rss=$(awk -v half=$((${runs:-0} / 2)) '/^#[0-9]+.* rss: / && substr($1, 2) + 0 >= half {
    sub(/.* rss: /, ""); print $0 + 0; exit }' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | tr -dc 0-9)
  features=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | tr -dc 0-9)
  corpus=$(grep -o 'corp: [0-9]*/[0-9]*[a-zA-Z]*' "$log" | tail -1 | cut -c7-)
  findings=$(find "build/fuzz/findings/$name" -type f -newer "$logs/$name.start" | wc -l)
  # A target that never got to its statistics stopped before its time was up, and says so.
  [[ -n $runs || $findings != 0 ]] || findings="no end"
  printf '| %-18s | %7s | %11s | %7s | %6s | %8s | %-12s | %6s MB | %6s MB | %8s |\n' "$name" "${time:--}" \
    "${runs:--}" "$(( ${runs:-0} / (${time:-0} > 0 ? ${time:-1} : 1) ))" "${cov:--}" "${features:--}" \
    "${corpus:--}" "${half_rss:--}" "${peak_rss:--}" "$findings"
}

for name in "${names[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
  run "$name" &
done
wait

header=$(printf '| %-18s | %7s | %11s | %7s | %6s | %8s | %-12s | %9s | %9s | %8s |' target seconds runs 'runs/s' \
  cov features corpus 'half RSS' 'peak RSS' findings)
echo "$header"
printf '|%s|\n' "$(printf -- '-%.0s' $(seq 3 ${#header}))"
status=0
for name in "${names[@]}"; do
  row "$name"
  [[ -z $(find "build/fuzz/findings/$name" -type f -newer "$logs/$name.start") ]] || status=1
  grep -q '^stat::number_of_executed_units:' "$logs/$name.log" || status=1
done
exit $status
