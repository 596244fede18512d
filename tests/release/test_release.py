"""The release zip: what it holds, the guides' HTML pages (every picture
and link inside them found, the Markdown's headings kept, readable offline),
and the version and icon resources of the exe inside, read with a small
reader of the PE format of our own."""

import html.parser
import os
import posixpath
import re
import struct
import unittest
import urllib.parse
import zipfile
from pathlib import Path

TOP = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("LINGXI_BUILD", TOP / "build" / "windows"))

RT_ICON_GROUP = 14
RT_VERSION = 16

# Each guide's page in the zip, and the Markdown it is made from.
GUIDES = {"使用说明.html": TOP / "docs" / "使用说明.md",
          "guide.en.html": TOP / "docs" / "guide.en.md"}


class Page(html.parser.HTMLParser):
    """What a page holds: the ids it defines, every reference it makes
    (tag, attribute, value), its headings (level, text), the ids of its
    second-level headings, the places linked from the first of them (the
    contents), and its text."""

    def __init__(self, text):
        super().__init__()
        self.ids, self.references, self.headings, self.text = set(), [], [], []
        self.sections, self.contents = [], set()
        self.charset = None
        self._heading = None
        self.feed(text)
        self.close()
        self.text = "".join(self.text)

    def handle_starttag(self, tag, attributes):
        for name, value in attributes:
            if name == "id":
                self.ids.add(value)
            elif name in ("href", "src", "srcset", "data", "poster", "action"):
                self.references.append((tag, name, value))
                if len(self.sections) == 1 and value.startswith("#"):
                    self.contents.add(urllib.parse.unquote(value[1:]))
            elif tag == "meta" and name == "charset":
                self.charset = value.lower()
        if re.fullmatch(r"h[1-6]", tag):
            self._heading = (int(tag[1]), [])
            if tag == "h2":
                self.sections.append(dict(attributes).get("id"))

    def handle_endtag(self, tag):
        if self._heading and tag == f"h{self._heading[0]}":
            self.headings.append((self._heading[0], " ".join("".join(self._heading[1]).split())))
            self._heading = None

    def handle_data(self, data):
        self.text.append(data)
        if self._heading:
            self._heading[1].append(data)


def markdown_headings(path):
    """(level, text) of each heading of a Markdown file, code blocks left out,
    with the inline marks that do not show."""
    headings, fenced = [], False
    for line in path.read_text(encoding="utf-8").splitlines():
        if line.startswith("```"):
            fenced = not fenced
        elif not fenced and (match := re.match(r"(#{1,6}) +(.*?) *$", line)):
            headings.append((len(match[1]), re.sub(r"[`*]", "", match[2])))
    return headings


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
            self.assertLessEqual({"lingxi.exe", *GUIDES, "examples/灵犀快守.ini"}, names)
            guides = "".join(archive.read(page).decode("utf-8") for page in GUIDES)
            for picture in [n for n in names if n.startswith("images/")]:
                self.assertIn(f'src="{picture}"', guides)
            examples = archive.read("examples/灵犀快守.ini")
            self.assertTrue(examples.decode("gbk").startswith("[脚本内容]="))

    def test_every_picture_and_link_of_the_guides_is_in_the_zip(self):
        with zipfile.ZipFile(self.zip) as archive:
            names = set(archive.namelist())
            pages = {page: Page(archive.read(page).decode("utf-8")) for page in GUIDES}
        for name, page in pages.items():
            with self.subTest(page=name):
                self.assertEqual(page.charset, "utf-8")
                self.assertTrue(any(tag == "img" for tag, _, _ in page.references))
                for tag, attribute, value in page.references:
                    reference = urllib.parse.urlsplit(value)
                    self.assertFalse(reference.scheme or reference.netloc,
                                     f"{tag} {attribute}={value}: not readable offline")
                    path = urllib.parse.unquote(reference.path)
                    target = posixpath.normpath(posixpath.join(posixpath.dirname(name), path))
                    if path:
                        self.assertIn(target, names, f"{tag} {attribute}={value}")
                    if reference.fragment:
                        place = urllib.parse.unquote(reference.fragment)
                        self.assertIn(place, pages[target if path else name].ids,
                                      f"{tag} {attribute}={value}")

    def test_the_guides_keep_their_headings_with_a_table_of_contents(self):
        with zipfile.ZipFile(self.zip) as archive:
            pages = {page: Page(archive.read(page).decode("utf-8")) for page in GUIDES}
        for name, page in pages.items():
            with self.subTest(page=name):
                self.assertEqual(page.headings, markdown_headings(GUIDES[name]))
                # The first section is the contents: it links every other.
                self.assertGreater(len(page.sections), 5)
                self.assertEqual(set(page.sections[1:]), page.contents)
                # Nothing of the Markdown is left unconverted.
                for leftover in ("```", "|---", "](", "**"):
                    self.assertNotIn(leftover, page.text)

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
