#!/usr/bin/env bash
# Builds Lexoria in Release and writes the Debian package
# lexoria_<version>_<arch>.deb into the build folder given (default:
# build-package), then prints the package's path.
# Further arguments go to CMake's configure step.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
dir=${1:-build-package}
shift || true
case $dir in /*) ;; *) dir="$root/$dir" ;; esac

# A user's build (warnings are reported, not made errors) with Debian's
# hardening flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
# The flags map the checkout's path to "." (-ffile-prefix-map), so the objects
# are the same from any checkout: the compiler cache need not tell them apart.
export CCACHE_IGNOREOPTIONS="-ffile-prefix-map=*"
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DLEXORIA_BUILD_TESTS=OFF -DLEXORIA_BUILD_BENCH=OFF -DLEXORIA_WERROR=OFF \
  -DLEXORIA_REQUIRE_MAN_PAGES=ON "$@"
cmake --build "$dir"
rm -f "$dir"/lexoria_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$dir"/lexoria_*.deb
