#!/bin/sh
# Installs the build into a fresh prefix and makes the Debian package, unpacks it into a
# clean folder, and runs the installed program from both; checks the package's
# run-time dependencies, that Debian's lintian finds no error or warning in it, and that
# its program is hardened (hardening-check; control-flow protection is left out, since
# Debian's own C start files are not built with it).
# Usage: install_and_package.sh BUILD_DIR SOURCE_DIR VERSION LINTIAN HARDENING_CHECK
set -eu
build=$1
source=$2
version=$3
lintian=$4
hardening_check=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

check_installed_tree() {
  root=$1
  for file in bin/kordax share/man/man1/kordax.1.gz share/kordax/start.up \
    share/doc/kordax/copyright share/doc/kordax/changelog.gz; do
    [ -f "$root/$file" ] || fail "$root/$file is not installed"
  done
  cmp -s "$root/share/kordax/start.up" "$source/examples/start.up" ||
    fail "$root/share/kordax/start.up is not the sample load"
  folder=$(mktemp -d "$scratch/empty.XXXXXX")
  shown=$(cd "$folder" && TERM=dumb "$root/bin/kordax" --version </dev/null) ||
    fail "$root/bin/kordax --version did not exit with 0"
  [ "$shown" = "kordax $version" ] || fail "--version printed '$shown'"
  [ -z "$(ls -A "$folder")" ] || fail "--version left files behind: $(ls -A "$folder")"
  cp "$root/share/kordax/start.up" "$folder/"
  table=$(cd "$folder" && "$root/bin/kordax" --table </dev/null) ||
    fail "$root/bin/kordax --table did not exit with 0"
  [ "${table%%
*}" = "<<<<BALLISTIC TABLE>>>>" ] || fail "--table printed '$table'"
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
for library in libc6 libncursesw6 libtinfo6 zlib1g; do
  echo "$depended_names" | grep -Fqx "$library" || fail "Depends lacks $library: $depends"
done
# The C++ runtime is linked into the program, which starts faster without loading it.
for library in libstdc++6 libgcc-s1; do
  if echo "$depended_names" | grep -Fqx "$library"; then fail "Depends names $library: $depends"; fi
done
[ "$(dpkg-deb -f "$package" Version)" = "$version" ] ||
  fail "package version $(dpkg-deb -f "$package" Version)"

# Debian's checker: no error or warning (informational tags are not faults).
"$lintian" --fail-on error,warning "$package" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log"; fail "lintian"; }
"$hardening_check" --nocfprotection "$scratch/unpacked/usr/bin/kordax" >"$scratch/hardening.log" ||
  { cat "$scratch/hardening.log"; fail "hardening-check"; }

[ "$failures" -eq 0 ]
