#!/usr/bin/env bash
# Prints what the shipped setup.exe weighs: the whole file, the files it
# embeds (the application archive; the skin images, icons and badge; the
# licence and read-me texts), the code (what remains besides the embedded
# files) and the sections that hold it. Reads an existing build/win32; build
# it first with ./scripts/build.sh win32. docs/size.md gives these figures.
# With --library it also links the program once more, into a scratch folder
# with a link map, and prints what libstdc++ and libgcc put into it.
# Usage: scripts/size-report.sh [--library] [setup.exe build folder]   (default build/win32)
set -euo pipefail

root_dir=$(cd "$(dirname "$0")/.." && pwd)
library=0
if [ "${1:-}" = --library ]; then
    library=1
    shift
fi
dir=${1:-$root_dir/build/win32}
exe=$dir/setup.exe
[ -f "$exe" ] || { echo "size-report: $exe does not exist: build it with ./scripts/build.sh win32" >&2; exit 2; }

# The embedded files as the build lists them, one "<kind> <name> <path>" a line.
manifests=("$dir/payload/setup_application_archive_embedded.manifest" "$dir/resources/setup_resources_embedded.manifest")
for manifest in "${manifests[@]}"; do
    [ -f "$manifest" ] || { echo "size-report: $manifest is missing: build again with ./scripts/build.sh win32" >&2; exit 2; }
done

total_of() {  # total bytes of the files of the manifest lines read on stdin
    local sum=0 kind name path
    while read -r kind name path; do
        sum=$((sum + $(stat -c %s "$path")))
    done
    echo "$sum"
}

exe_bytes=$(stat -c %s "$exe")
archive_bytes=$(total_of < "${manifests[0]}")
images_bytes=$(grep '^BINARY ' "${manifests[1]}" | total_of)
texts_bytes=$(grep '^TEXT ' "${manifests[1]}" | total_of)
code_bytes=$((exe_bytes - archive_bytes - images_bytes - texts_bytes))

grouped() { echo "$1" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta'; }
line() { printf "%-34s %12s bytes\n" "$1" "$(grouped "$2")"; }

line "setup.exe" "$exe_bytes"
line "  the application archive" "$archive_bytes"
line "  skin images, icons and badge" "$images_bytes"
line "  licence and read-me texts" "$texts_bytes"
line "  code (the rest)" "$code_bytes"
echo "its sections besides .rdata, which holds the embedded files and the constant data:"
objdump=$(command -v i686-w64-mingw32-objdump || command -v objdump)
"$objdump" -h "$exe" | while read -r index name size rest; do
    case "$name" in .rdata|.bss|"") continue ;; .*) line "  $name" "$((16#$size))" ;; esac
done

[ "$library" = 1 ] || exit 0
# The link command as the build runs it, with the program and its import
# library sent to the scratch folder and a map beside them.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
link=$(ninja -C "$dir" -t commands setup.exe | tail -n 1)
link=${link#": && "}
link=${link%% && *}
link=${link/-o setup.exe/-o $scratch/setup.exe}
link=${link/--out-implib,app\/libsetup.dll.a/--out-implib,$scratch/libsetup.dll.a}
(cd "$dir" && eval "$link -Wl,-Map=$scratch/setup.map")
echo "the C++ run-time libraries in it, from the link map:"
"$root_dir/scripts/link-map-members.py" "$scratch/setup.map" | sed 's/^/  /'
