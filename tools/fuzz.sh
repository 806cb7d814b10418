#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang with AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs each for a while on its own
# virtual display. Exits non-zero on a crash, a sanitizer report or a broken
# invariant; the input that did it is kept in build/fuzz/findings.
#   tools/fuzz.sh [seconds per target, default 20]
# Corpora grow in build/fuzz/corpus/<target> and are reused by later runs.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
# A build folder configured with another compiler (clang-14 before the preset
# named the release's clang, or an older clang after an upgrade) cannot be
# reconfigured in place: its CMake state goes, the corpora and findings stay.
cache=build/fuzz/CMakeCache.txt
if [ -f "$cache" ]; then
  cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")
  cached_version=$(sed -n 's/^set(CMAKE_CXX_COMPILER_VERSION "\(.*\)")$/\1/p' build/fuzz/CMakeFiles/*/CMakeCXXCompiler.cmake 2>/dev/null | head -n 1)
  current=$(command -v clang++ || true)
  if [ "$cached" != "$current" ] || [ "$cached_version" != "$(clang++ -dumpversion 2>/dev/null)" ]; then
    echo "fuzz: build/fuzz was configured with ${cached:-another compiler} ${cached_version}; configuring it afresh"
    find build/fuzz -mindepth 1 -maxdepth 1 ! -name corpus ! -name findings -exec rm -rf {} +
  fi
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_window_messages fuzz_score_text >/dev/null
mkdir -p build/fuzz/findings
# The sanitizers' run-time options: the one set CMakePresets.json keeps for
# the sanitize and fuzz presets (hidden preset "sanitizers").
while IFS='=' read -r name value; do
  export "$name=$value"
done < <(python3 -c '
import json, os
presets = json.load(open("CMakePresets.json"))["configurePresets"]
for name, value in next(p for p in presets if p["name"] == "sanitizers")["environment"].items():
    print(name + "=" + value.replace("${sourceDir}", os.getcwd()))')
for target in fuzz_window_messages fuzz_score_text; do
  corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus"
  log="build/fuzz/$target.log"
  status=0
  tools/with-xvfb.sh "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
    -artifact_prefix=build/fuzz/findings/ -print_final_stats=1 "$corpus" >"$log" 2>&1 || status=$?
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
  echo "$target: ${runs:-?} inputs in ${seconds}s, exit status $status"
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    exit 1
  fi
done
