#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and ./run need; only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache lld pkg-config python3
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev qt6-positioning-dev
  qt6-webengine-dev qt6-speech-dev libespeak-ng-dev espeak-ng libqt6opengl6-dev libgl-dev libxkbcommon-dev libxcb1-dev
  qt6-qpa-plugins qt6-translations-l10n
  libssl-dev openssl libsqlite3-dev sqlite3 libsecret-1-dev
  libavcodec-dev libavutil-dev libswscale-dev
  libjpeg62-turbo-dev libjpeg-turbo-progs
  libgtest-dev libgmock-dev dbus-daemon gnome-keyring
  fonts-noto-cjk
  python3-gi gir1.2-gstreamer-1.0 gir1.2-gst-plugins-base-1.0 gir1.2-gst-rtsp-server-1.0
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly
  libsoup2.4-1 gstreamer1.0-libav gstreamer1.0-tools libgstreamer1.0-dev ffmpeg
)
if [ "${1:-}" = "--run" ]; then
  packages+=(xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
