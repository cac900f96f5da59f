# Sourced by the scripts: the Debian packages the project needs, in two lists, and
# install_missing PACKAGE..., which installs those not installed yet (nothing when
# all are).

# What building and running the editor needs; scripts/run installs these alone, so
# that it starts the editor whenever they are there. pkg-config, libgl-dev: what
# Qt's CMake files look for; qt6-qpa-plugins: Qt's platform plugins, which some
# Debian releases ship apart from the libraries; xdg-utils: xdg-open, which About
# starts on the read-me; libssl-dev: libcrypto's MD5 and SHA family for the checksums
# of split and join and the Checksums window; zlib1g-dev: zlib's CRC-32 for that
# window; grep: install_missing itself.
VANTROPE_RUN_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev
  fonts-dejavu-core xdg-utils libssl-dev zlib1g-dev grep)

# What the tests need besides: clang, the second compiler they build with, and with
# libclang-rt-dev the sanitizer run and the fuzz targets (libFuzzer); GoogleTest;
# desktop-file-utils, appstream: the validators of the desktop entry and the
# metainfo; acl: setfacl and getfacl, for the tests of kept access rights; xvfb
# (with xauth for xvfb-run), openbox, xdotool: a virtual display with a window
# manager, for the tests of focus and activation.
VANTROPE_TEST_PACKAGES=(clang libclang-rt-dev libgtest-dev libgmock-dev desktop-file-utils
  appstream acl xvfb xauth openbox xdotool)

# What makes builds faster and is never needed: ccache, the compiler cache.
VANTROPE_SPEEDUP_PACKAGES=(ccache)

install_missing() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  # Another package manager at work is waited for a while (VANTROPE_APT_WAIT seconds)
  # rather than failed on.
  local wait=(-o "DPkg::Lock::Timeout=${VANTROPE_APT_WAIT:-300}")
  "${sudo_cmd[@]}" apt-get "${wait[@]}" update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get "${wait[@]}" install -y \
    --no-install-recommends "${missing[@]}"
}
