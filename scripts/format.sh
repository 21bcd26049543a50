#!/usr/bin/env bash
# Formats the C++ of src/, tests/, artwork/, bench/ and scripts/ with clang-format, as
# .clang-format says: `bash scripts/format.sh` rewrites the files, `--check` changes nothing
# and fails listing the files that differ. The style is clang-format 14's: another major
# version would format differently, so it says which one it needs and exits with status 2.
set -euo pipefail
cd "$(dirname "$0")/.."
wanted_major=14
formatter=${CLANG_FORMAT:-clang-format}
case "${1:-}" in
  "") mode=write ;;
  --check) mode=check ;;
  *) echo "usage: bash scripts/format.sh [--check]" >&2; exit 2 ;;
esac
if ! version=$("$formatter" --version 2>/dev/null); then
  echo "scripts/format.sh: $formatter not found; clang-format $wanted_major is needed" >&2
  exit 2
fi
major=$(printf '%s\n' "$version" | sed -n 's/.*version \([0-9][0-9]*\)\..*/\1/p' | head -n 1)
if [ "$major" != "$wanted_major" ]; then
  echo "scripts/format.sh: clang-format $wanted_major is needed, this is $version" >&2
  exit 2
fi
mapfile -t files < <(find src tests artwork bench scripts -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if [ ${#files[@]} -eq 0 ]; then
  echo "scripts/format.sh: no C++ file found" >&2
  exit 1
fi
if [ "$mode" = write ]; then
  "$formatter" -i --style=file -- "${files[@]}"
  exit 0
fi
unformatted=()
for file in "${files[@]}"; do
  "$formatter" --style=file --dry-run -Werror -- "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not formatted: %s\n' "${unformatted[@]}" >&2
  echo "bash scripts/format.sh formats them" >&2
  exit 1
fi
echo "every file is formatted"
