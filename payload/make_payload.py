#!/usr/bin/env python3
"""Makes the default application archive that setup.exe carries.

The real application is not part of this repository, so the build makes an
archive of its shape: lanyou.exe and Uninstall.exe at the top level (both the
stand-in program, payload/stand_in_app.cpp), a few more program files, and the
data folder lanyou\\ with config.ini and Restore.ini (GBK, section "抽奖名单"
already holding "照片目录") and the photo folder imagas\\, among other folders
of pictures, sounds and texts. Folder entries come ahead of their contents.
171 entries, about 25 MB: pictures and sounds are incompressible and stored,
texts and the program files are deflated.

Everything is deterministic: fixed times, fixed attributes, pseudo-random
bytes from fixed seeds, so the same inputs give the same archive bytes.

    make_payload.py --application lanyou.exe --uninstaller Uninstall.exe --output app.zip
"""
import argparse
import random
import zipfile

ENTRY_TIME = (2023, 6, 1, 12, 0, 0)
DOS_FOLDER = 0x10
DOS_FILE = 0x20

WORDS = ("抽奖 名单 照片 年会 晚会 活动 婚礼 庆典 生日 奖品 一等奖 二等奖 三等奖 "
         "lanyou draw prize winner round photo list name sound skin music").split()


def noise(size, seed):
    """Bytes that do not compress."""
    return random.Random(seed).randbytes(size)


def text(size, seed):
    """GBK text lines that compress well."""
    rng = random.Random(seed)
    lines = []
    length = 0
    while length < size:
        line = " ".join(rng.choice(WORDS) for _ in range(rng.randint(4, 12))).encode("gbk") + b"\r\n"
        lines.append(line)
        length += len(line)
    return b"".join(lines)[:size]


def program(size, seed):
    """Like a program file: code that does not compress between runs of text that does."""
    parts = []
    for block in range(0, size, 65536):
        part = min(65536, size - block)
        parts.append(noise(part, seed + block) if (block // 65536) % 3 else text(part, seed + block))
    return b"".join(parts)


def ini(old_photo_folder, extra_lines):
    lines = ["[抽奖名单]", "照片目录=" + old_photo_folder] + extra_lines
    return ("\r\n".join(lines) + "\r\n").encode("gbk")


CONFIG_INI = ini("C:\\Program Files\\lanyou\\lanyou\\imagas",
                 ["名单文件=名单.txt", "每轮人数=1", "", "[界面]", "标题=岚柚抽奖", "背景音乐=1"])
RESTORE_INI = ini("C:\\Program Files\\lanyou\\lanyou\\imagas",
                  ["名单文件=名单.txt", "每轮人数=1", "", "[恢复]", "已抽中="])


def plan(application, uninstaller):
    """(name, bytes or None for a folder, deflated) in archive order."""
    entries = [
        ("lanyou.exe", application, True),
        ("Uninstall.exe", uninstaller, True),
        ("glyphs32.dll", program(3_400_000, 11), True),
        ("tally.exe", program(610_000, 12), True),
        ("rollcall.exe", program(540_000, 13), True),
        ("badge.bmp", text(300_000, 14), True),
        ("lanyou/", None, False),
        ("lanyou/config.ini", CONFIG_INI, True),
        ("lanyou/Restore.ini", RESTORE_INI, True),
        ("lanyou/imagas/", None, False),
    ]
    entries += [(f"lanyou/imagas/photo{i:03}.jpg", noise(150_000 + 2_000 * (i % 41), 100 + i), False)
                for i in range(1, 81)]
    entries.append(("lanyou/sounds/", None, False))
    entries += [(f"lanyou/sounds/sound{i:02}.wav", noise(112_000 + 5_000 * (i % 23), 200 + i), False)
                for i in range(1, 31)]
    entries.append(("lanyou/skins/", None, False))
    entries += [(f"lanyou/skins/skin{i:02}.png", noise(21_000 + 1_300 * (i % 17), 300 + i), False)
                for i in range(1, 31)]
    entries.append(("lanyou/lang/", None, False))
    entries += [(f"lanyou/lang/text{i:02}.txt", text(9_000 + 2_600 * (i % 13), 400 + i), True)
                for i in range(1, 19)]
    return entries


def write_archive(path, entries):
    with zipfile.ZipFile(path, "w") as archive:
        for name, data, deflated in entries:
            info = zipfile.ZipInfo(name, date_time=ENTRY_TIME)
            info.create_system = 0  # DOS attributes, whatever system makes the archive
            info.external_attr = DOS_FOLDER if data is None else DOS_FILE
            info.compress_type = zipfile.ZIP_DEFLATED if deflated else zipfile.ZIP_STORED
            archive.writestr(info, b"" if data is None else data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--application", required=True, help="the program to carry as lanyou.exe")
    parser.add_argument("--uninstaller", required=True, help="the program to carry as Uninstall.exe")
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    with open(args.application, "rb") as f:
        application = f.read()
    with open(args.uninstaller, "rb") as f:
        uninstaller = f.read()
    entries = plan(application, uninstaller)
    if len(entries) != 171:
        raise SystemExit(f"make_payload: {len(entries)} entries planned, 171 expected")
    write_archive(args.output, entries)


if __name__ == "__main__":
    main()
