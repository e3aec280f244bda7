#!/usr/bin/env bash
# tools/run-tests.sh runs the tests again after a change to what they run or read, and not
# after what packaging or the tests themselves write into the build folder:
#   run_tests_test.sh tools/run-tests.sh
# Runs a copy of the script in a scratch source tree, with a ctest that only notes its call.
set -euo pipefail
script=${1:?usage: run_tests_test.sh RUN_TESTS_SCRIPT}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
build=$root/build
mkdir -p "$root/tools" "$root/tests" "$build/shell/qt" "$build/tests" "$scratch/bin"
cp "$script" "$root/tools/run-tests.sh"
echo data >"$root/tests/data.txt"
printf '#!/bin/sh\n' >"$build/shell/qt/qub"
chmod +x "$build/shell/qt/qub"
cat >"$scratch/bin/ctest" <<SH
#!/bin/sh
echo ran >>"$scratch/ctest-calls"
SH
chmod +x "$scratch/bin/ctest"
export PATH=$scratch/bin:$PATH

# Whether a run of the script called ctest. After each run every file is moved two minutes
# back and the stamp one, so that a file written next is newer than the stamp and nothing else
# is, whatever the file system's time resolution.
ran_tests() {
  rm -f "$scratch/ctest-calls"
  "$root/tools/run-tests.sh" "$1" 1 >"$scratch/output"
  find "$root" -exec touch -d '2 minutes ago' {} +
  if [ -e "$build/tests-passed.stamp" ]; then touch -d '1 minute ago' "$build/tests-passed.stamp"; fi
  [ -e "$scratch/ctest-calls" ]
}
write() {  # FILE [executable]: creates or rewrites a file under the scratch root
  mkdir -p "$(dirname "$root/$1")"
  echo changed >"$root/$1"
  if [ "${2:-}" = executable ]; then chmod +x "$root/$1"; fi
}

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

ran_tests "$build" || fail "a build folder without a stamp did not run the tests"
! ran_tests "$build" || fail "the tests ran again with nothing changed"

# FILE, whether it is executable, and whether writing it must run the tests again.
while read -r file kind expected; do
  write "$file" "$kind"
  if ran_tests "$build"; then got=runs; else got=skips; fi
  [ "$got" = "$expected" ] || fail "after writing $file the script $got the tests"
done <<'CASES'
build/_CPack_Packages/Linux/DEB/qub-1.0.0-Linux/usr/games/qub executable skips
build/_CPack_Packages/Linux/DEB/qub-1.0.0-Linux/control plain skips
build/qub_1.0.0_amd64.deb plain skips
build/install_manifest.txt plain skips
build/packaging/installed/org.example.Qub.desktop plain skips
build/Testing/Temporary/LastTest.log plain skips
build/shell/qt/qub executable runs
build/tests/CTestTestfile.cmake plain runs
build/layering.txt plain runs
tests/data.txt plain runs
CASES

# The build folder named with a trailing slash, as a shell completes it.
write build/_CPack_Packages/Linux/DEB/qub-1.0.0-Linux/usr/games/qub executable
! ran_tests "$build/" || fail "packaging ran the tests again when the folder ends in a slash"

[ "$failures" -eq 0 ] || exit 1
echo "run-tests: change detection as expected"
