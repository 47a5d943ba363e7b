#!/bin/bash
# Builds the RTSP decoder fuzz targets with clang (libFuzzer + AddressSanitizer)
# and runs each for a bounded time. Not part of the main build.
#   fuzz/rtsp/run-fuzz.sh [seconds per target, default 60]
#   FUZZ_TARGETS="rtp h264" fuzz/rtsp/run-fuzz.sh 30   (a subset)
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=${FUZZ_OUT:-$here/out}
cxx=${CXX_FUZZ:-clang++}
command -v "$cxx" >/dev/null || { echo "clang++ not found (apt-get install clang)"; exit 1; }
mkdir -p "$out/obj" "$out/artifacts"
flags=(-std=c++20 -g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
       -I "$root/rtsp/src")

objs=()
for src in "$root"/rtsp/src/*.cpp; do
  obj="$out/obj/$(basename "${src%.cpp}").o"
  if [[ ! -f $obj || $src -nt $obj ]]; then "$cxx" "${flags[@]}" -c "$src" -o "$obj"; fi
  objs+=("$obj")
done

status=0
for target in ${FUZZ_TARGETS:-message headers uri sdp stun rtp h264}; do
  bin="$out/fuzz_$target"
  "$cxx" "${flags[@]}" -fsanitize=fuzzer "$here/fuzz_$target.cpp" "${objs[@]}" -ljpeg -lcrypto \
    -lavcodec -lavutil -lswscale -lpthread -o "$bin"
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  seeds=()
  [[ -d $here/seeds/$target ]] && seeds+=("$here/seeds/$target")
  maxlen=4096
  [[ $target == h264 ]] && maxlen=65536  # packet sequences
  echo "== fuzz_$target for ${seconds}s"
  if ! "$bin" -max_total_time="$seconds" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$out/artifacts/$target-" "$corpus" "${seeds[@]}" >"$out/$target.log" 2>&1; then
    echo "fuzz_$target FOUND A CRASH; see $out/$target.log and $out/artifacts/"
    status=1
  fi
  tail -n 2 "$out/$target.log"
done
exit $status
