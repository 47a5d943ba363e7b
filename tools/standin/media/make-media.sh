#!/usr/bin/env bash
# Makes the stand-in's media into the folder given: six looping live radio channels and two
# looping live television channels (H.264 and AAC) cut into HLS segments, mp3 recordings of
# seconds and of minutes, a short H.264 clip, and H.264/AAC videos of known lengths. Run by the
# build; the results are never committed.
set -euo pipefail
out=${1:?usage: make-media.sh <folder>}
gst=$(command -v gst-launch-1.0) || { echo "gst-launch-1.0 is missing: run tools/install-deps.sh" >&2; exit 1; }
work="$out.tmp"
rm -rf "$work"
mkdir -p "$work/live" "$work/media"

# gst-launch now and then stalls at the end of a stream on a busy machine: each run gets a
# time limit and two more tries.
gst_run() {
  local try
  for try in 1 2 3; do
    timeout 120 "$gst" -q "$@" && return 0
    echo "gst-launch-1.0 failed or stalled (try $try of 3)" >&2
  done
  return 1
}

rate=44100
frames() { echo $(( $1 * rate / 1024 + 1 )); }

# Live channels: 12 s of a tone each, cut into 2 s MPEG-TS segments. The sink handles its
# state changes asynchronously: otherwise gst-launch now and then hangs at the end of the
# stream after writing everything (GStreamer 1.22).
freqs=(330 392 440 494 523 587)
for n in 1 2 3 4 5 6; do
  dir="$work/live/live$n"
  mkdir -p "$dir"
  gst_run audiotestsrc num-buffers="$(frames 12)" samplesperbuffer=1024 freq="${freqs[$((n - 1))]}" \
    ! "audio/x-raw,rate=$rate,channels=1" ! audioconvert \
    ! lamemp3enc target=bitrate bitrate=48 cbr=true ! mpegaudioparse \
    ! hlssink2 name=hls async-handling=true target-duration=2 playlist-length=0 max-files=0 \
        location="$dir/segment%05d.ts" playlist-location="$dir/loop.m3u8"
done

# Recordings: two of a few seconds, one of minutes.
mp3() {
  gst_run audiotestsrc num-buffers="$(frames "$2")" samplesperbuffer=1024 freq="$3" \
    ! "audio/x-raw,rate=$rate,channels=1" ! audioconvert \
    ! lamemp3enc target=bitrate bitrate=32 cbr=true ! filesink location="$work/media/$1"
}
mp3 short-1.mp3 3 660
mp3 short-2.mp3 3 880
mp3 long.mp3 180 262

# A short H.264 clip with sound.
gst_run videotestsrc num-buffers=75 ! "video/x-raw,width=160,height=120,framerate=25/1" \
    ! x264enc speed-preset=ultrafast key-int-max=25 ! h264parse ! queue ! mux. \
  audiotestsrc num-buffers="$(frames 3)" samplesperbuffer=1024 ! "audio/x-raw,rate=$rate,channels=1" \
    ! audioconvert ! lamemp3enc ! mpegaudioparse ! queue ! mux. \
  mp4mux name=mux faststart=true ! filesink location="$work/media/clip.mp4"

# Live television: 12 s of a test picture with a tone each, cut into 2 s MPEG-TS segments (a
# key frame every 2 s).
aac_tone() { # seconds frequency
  echo "audiotestsrc num-buffers=$(frames "$1") samplesperbuffer=1024 freq=$2 ! audio/x-raw,rate=$rate,channels=1 \
    ! audioconvert ! avenc_aac ! aacparse ! queue"
}
h264_picture() { # seconds pattern
  echo "videotestsrc num-buffers=$(( $1 * 25 )) pattern=$2 ! video/x-raw,width=320,height=180,framerate=25/1 \
    ! x264enc speed-preset=ultrafast key-int-max=50 bitrate=300 ! h264parse ! queue"
}
tv_patterns=(smpte ball)
for n in 1 2; do
  dir="$work/live/tv$n"
  mkdir -p "$dir"
  # shellcheck disable=SC2046
  gst_run $(h264_picture 12 "${tv_patterns[$((n - 1))]}") ! hls.video \
    $(aac_tone 12 "${freqs[$((n - 1))]}") ! hls.audio \
    hlssink2 name=hls async-handling=true target-duration=2 playlist-length=0 max-files=0 \
      location="$dir/segment%05d.ts" playlist-location="$dir/loop.m3u8"
done

# Videos on demand of known lengths (seconds): two short videos and a programme.
mp4() { # file seconds pattern frequency
  # shellcheck disable=SC2046
  gst_run $(h264_picture "$2" "$3") ! mux. $(aac_tone "$2" "$4") ! mux. \
    mp4mux name=mux faststart=true ! filesink location="$work/media/$1"
}
mp4 short-video-1.mp4 6 ball 660
mp4 short-video-2.mp4 4 snow 880
mp4 programme.mp4 30 smpte 262

rm -rf "$out"
mv "$work" "$out"
