#!/bin/sh
# Installs the build into a fresh prefix and makes the Debian package, unpacks it into a
# clean folder, and runs the installed program from both; checks the package's
# run-time dependencies.
# Usage: install_and_package.sh BUILD_DIR SOURCE_DIR VERSION
set -eu
build=$1
source=$2
version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

check_installed_tree() {
  root=$1
  for file in bin/kordax share/man/man1/kordax.1 share/kordax/start.up; do
    [ -f "$root/$file" ] || fail "$root/$file is not installed"
  done
  cmp -s "$root/share/kordax/start.up" "$source/examples/start.up" ||
    fail "$root/share/kordax/start.up is not the sample load"
  folder=$(mktemp -d "$scratch/empty.XXXXXX")
  shown=$(cd "$folder" && TERM=dumb "$root/bin/kordax" --version </dev/null) ||
    fail "$root/bin/kordax --version did not exit with 0"
  [ "$shown" = "kordax $version" ] || fail "--version printed '$shown'"
  [ -z "$(ls -A "$folder")" ] || fail "--version left files behind: $(ls -A "$folder")"
}

cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
check_installed_tree "$scratch/prefix"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; fail "cpack -G DEB"; exit 1; }
package=$(ls "$scratch"/package/kordax_*.deb)
dpkg-deb -x "$package" "$scratch/unpacked"
check_installed_tree "$scratch/unpacked/usr"

depends=$(dpkg-deb -f "$package" Depends)
depended_names=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for library in libc6 libncursesw6 libstdc++6 libtinfo6; do
  echo "$depended_names" | grep -Fqx "$library" || fail "Depends lacks $library: $depends"
done
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] ||
  fail "package version $(dpkg-deb -f "$package" Version)"

[ "$failures" -eq 0 ]
