"""The release zip: what it holds, and the version and icon resources of
the exe inside, read with a small reader of the PE format of our own."""

import io
import os
import struct
import unittest
import zipfile
from pathlib import Path

TOP = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("LINGXI_BUILD", TOP / "build" / "windows"))

RT_ICON_GROUP = 14
RT_VERSION = 16


def resources(exe):
    """{type id: first data of that type} of a PE32+ file's resources."""
    pe = struct.unpack_from("<I", exe, 0x3C)[0]
    assert exe[pe:pe + 4] == b"PE\0\0"
    sections, optional_size = struct.unpack_from("<H", exe, pe + 6)[0], struct.unpack_from(
        "<H", exe, pe + 20)[0]
    optional = pe + 24
    assert struct.unpack_from("<H", exe, optional)[0] == 0x20B  # PE32+
    resource_rva = struct.unpack_from("<I", exe, optional + 112 + 2 * 8)[0]
    table = optional + optional_size

    def offset_of(rva):
        for i in range(sections):
            virtual, raw_size, raw = struct.unpack_from("<III", exe, table + 40 * i + 12)
            virtual_size = struct.unpack_from("<I", exe, table + 40 * i + 8)[0]
            if virtual <= rva < virtual + max(virtual_size, raw_size):
                return raw + rva - virtual
        raise AssertionError(f"rva {rva:#x} in no section")

    base = offset_of(resource_rva)

    def entries(directory):
        named, ids = struct.unpack_from("<HH", exe, base + directory + 12)
        for i in range(named + ids):
            name, target = struct.unpack_from("<II", exe, base + directory + 16 + 8 * i)
            yield name, target

    def first_data(target):
        while target & 0x80000000:
            target = next(entries(target & 0x7FFFFFFF))[1]
        rva, size = struct.unpack_from("<II", exe, base + target)
        return exe[offset_of(rva):offset_of(rva) + size]

    return {name: first_data(target) for name, target in entries(0)}


def version_strings(data):
    """The key/value texts of a VS_VERSIONINFO block."""
    found = {}

    def node(at):
        length, value_length, kind = struct.unpack_from("<HHH", data, at)
        end = data.index(b"\0\0", at + 6)
        while (end - at) % 2:
            end = data.index(b"\0\0", end + 1)
        key = data[at + 6:end].decode("utf-16-le")
        value_at = (end + 2 + 3) & ~3
        if kind == 1 and value_length:
            found[key] = data[value_at:value_at + 2 * value_length].decode(
                "utf-16-le").rstrip("\0")
            child = value_at + 2 * value_length
        else:
            child = value_at + value_length
        child = (child + 3) & ~3
        while child < at + length:
            child = (node(child) + 3) & ~3
        return at + length

    node(0)
    return found


class ReleaseTest(unittest.TestCase):
    def setUp(self):
        version = (BUILD / "version.txt").read_text().strip()
        self.zip = TOP / "build" / "release" / f"lingxi-{version}.zip"
        self.version = version

    def test_the_zip_holds_the_program_the_guides_and_the_examples(self):
        with zipfile.ZipFile(self.zip) as archive:
            names = set(archive.namelist())
            self.assertLessEqual(
                {"lingxi.exe", "使用说明.md", "guide.en.md", "examples/灵犀快守.ini"}, names)
            guide = archive.read("使用说明.md").decode("utf-8")
            for picture in [n for n in names if n.startswith("images/")]:
                self.assertIn(picture, guide + archive.read("guide.en.md").decode("utf-8"))
            examples = archive.read("examples/灵犀快守.ini")
            self.assertTrue(examples.decode("gbk").startswith("[脚本内容]="))

    def test_the_exe_carries_its_version_and_icon(self):
        with zipfile.ZipFile(self.zip) as archive:
            found = resources(archive.read("lingxi.exe"))
        strings = version_strings(found[RT_VERSION])
        self.assertEqual(strings["ProductName"], "lingxi")
        self.assertEqual(strings["FileVersion"], self.version)
        self.assertIn("FileDescription", strings)
        count = struct.unpack_from("<H", found[RT_ICON_GROUP], 4)[0]
        sides = sorted(found[RT_ICON_GROUP][6 + 14 * i] or 256 for i in range(count))
        self.assertEqual(sides, [16, 32, 48, 256])


if __name__ == "__main__":
    unittest.main()
