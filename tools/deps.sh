#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are present; installs them when it can.
set -u
need=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
# groff-base and man-db check the manual pages; dpkg-dev gives the package its dependencies;
# python3-pyte is the terminal emulator of the output benchmark; clang-format (14 on Debian 12)
# checks the sources' layout, lintian the package; cairo and pango draw the customer's PDF copy,
# poppler-utils reads it back in the tests; vim reads the syntax file's highlight groups.
for p in cmake g++ libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux clang libclang-rt-14-dev \
  groff-base man-db dpkg-dev python3-pyte clang-format lintian libcairo2-dev libpango1.0-dev poppler-utils \
  fonts-dejavu-core vim; do
  have_pkg "$p" || need+=("$p")
done
command -v ninja >/dev/null 2>&1 || have_pkg ninja-build || need+=(ninja-build)
[ ${#need[@]} -eq 0 ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
  echo "Installing: ${need[*]}"
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${need[@]}" && exit 0
fi
echo "Missing packages: ${need[*]}" >&2
echo "Install them with:  sudo apt-get install ${need[*]}" >&2
exit 1
