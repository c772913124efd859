#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages Quor needs to build, run and test,
# and any further packages named as arguments, skipping those already present.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libsdl2-dev libpulse-dev
  fonts-dejavu-core
  pulseaudio pulseaudio-utils
  pipewire pipewire-pulse wireplumber dbus  # PipeWire's pulse server for bench/measure_dropouts.sh
  desktop-file-utils appstream shared-mime-info libglib2.0-bin  # gio reads file types as desktops do
  zsh  # the zsh completion is tested in zsh itself
  libsndfile1-dev libsoxr-dev
  libsamplerate0-dev  # only for bench/resampler_choice, which compares the two
  lv2-dev liblilv-dev lilv-utils sordi
  dpf-source patch  # the VST3 and CLAP plugins: DPF is copied and patched at configure time
  man-db
  bash-completion  # the package check loads the completion as a login shell does
  libxcb1-dev  # the plugin's window takes the keyboard focus inside a host's window
  xvfb openbox xdotool x11-utils libx11-dev  # the plugin's window tested in a host's X11 window on a virtual desktop
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "These Debian packages are missing: ${missing[*]}" >&2
    echo "Install them as root, then run this again:" >&2
    echo "  su -c 'apt-get update && apt-get install -y ${missing[*]}'" >&2
    exit 1
  fi
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
