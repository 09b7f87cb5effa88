#!/usr/bin/env python3
"""Prints what the C++ run-time libraries put into a program, from its GNU ld
link map: the bytes each member of libstdc++, libgcc and libgcc_eh brings
(code, data and unwind tables), largest first, and their total.

    link-map-members.py <link map> [how many members]   (default 12)

scripts/size-report.sh --library makes the map and runs this on it.
"""
import argparse
import re
import sys

# An input section's line in the map: its name (on the line before when it is
# long), address, size and the object it comes from, "lib…a(member.o)".
INPUT_SECTION = re.compile(r"^ (\.\S+)\s*\n?\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+)$", re.M)
RUNTIME_MEMBER = re.compile(r"lib(?:stdc\+\+|gcc|gcc_eh)\.a\(([^)]+\.o)\)$")


# What was linked follows this heading; ahead of it stand the sections the
# linker discarded, in the same form.
MEMORY_MAP = "Linker script and memory map"


def member_sizes(map_text):
    sizes = {}
    linked = map_text[map_text.find(MEMORY_MAP):] if MEMORY_MAP in map_text else ""
    for match in INPUT_SECTION.finditer(linked):
        member = RUNTIME_MEMBER.search(match.group(4))
        if member:
            sizes[member.group(1)] = sizes.get(member.group(1), 0) + int(match.group(3), 16)
    return sizes


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("map")
    parser.add_argument("count", nargs="?", type=int, default=12)
    args = parser.parse_args()
    try:
        with open(args.map, encoding="utf-8", errors="replace") as map_file:
            sizes = member_sizes(map_file.read())
    except OSError as error:
        print(f"link-map-members: cannot read {args.map}: {error.strerror or error}", file=sys.stderr)
        return 2
    if not sizes:
        print(f"link-map-members: {args.map} names no member of libstdc++ or libgcc", file=sys.stderr)
        return 1
    print(f"{'libstdc++ and libgcc in all':<34} {sum(sizes.values()):>12,} bytes")
    for member, size in sorted(sizes.items(), key=lambda item: -item[1])[:args.count]:
        print(f"  {member:<32} {size:>12,} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
