"""debian/copyright: a machine-readable file whose patterns name files of the
source, whose licences are the ones the parts we ship are under, and whose
licence texts are those of the source's own licence files.

Run with the source folder as the first argument."""

import fnmatch
import os
import re
import sys
import unittest

SOURCE_DIR = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"

# What the package ships, from where in the source, under which licence.
SHIPPED = [
    ("wordlist/main.cpp", "Expat"),
    ("app/main.cpp", "Expat"),
    ("docs/man/yorvex.6", "Expat"),
    ("docs/man/ja/yorvex-wordlist.6", "Expat"),
    ("docs/wordlist-example.csv", "Expat"),
    ("packaging/yorvex.desktop.in", "Expat"),
    ("res/icons/yorvex-48.png", "Expat"),
    ("res/title.bmp", "Expat"),
    ("res/yorvex.ico", "Expat"),
    ("docs/screenshot.png", "Expat"),
    ("data/aaa.dat", "CC-BY-SA-3.0 and SCOWL"),
    ("data/own-meanings.tsv", "CC-BY-SA-3.0"),
    ("tests/data/smallest-list.txt", "SCOWL"),
]

# The standalone licence paragraphs and the source file that holds each text.
LICENCE_TEXTS = {
    "Expat": ("LICENSE", "Permission is hereby granted"),
    "CC-BY-SA-3.0": ("data/CC-BY-SA-3.0.txt", None),
    "SCOWL": ("data/SCOWL-COPYRIGHT.txt", None),
}


def parse_deb822(text):
    """Paragraphs of "Field: value" lines; a line that starts with a space
    continues the field before it, and " ." stands for an empty line."""
    paragraphs, fields, name = [], {}, None
    for number, line in enumerate(text.split("\n"), 1):
        if not line.strip():
            if fields:
                paragraphs.append(fields)
            fields, name = {}, None
        elif line[0] in " \t":
            if name is None:
                raise ValueError(f"line {number}: a continuation line without a field")
            fields[name].append("" if line.strip() == "." else line[1:])
        else:
            match = re.match(r"([!-9;-~][!-9;-~]*):(.*)$", line)
            if not match:
                raise ValueError(f"line {number}: not a field: {line!r}")
            name = match.group(1)
            if name in fields:
                raise ValueError(f"line {number}: {name} twice in one paragraph")
            fields[name] = [match.group(2).strip()]
    if fields:
        paragraphs.append(fields)
    return paragraphs


def normalised(lines):
    lines = [line.rstrip() for line in lines]
    while lines and not lines[-1]:
        lines.pop()
    while lines and not lines[0]:
        lines.pop(0)
    return lines


def source_files():
    found = []
    for folder, dirs, files in os.walk(SOURCE_DIR):
        relative = os.path.relpath(folder, SOURCE_DIR)
        if relative == ".":
            # Build folders and what a package build leaves are not the source.
            dirs[:] = [d for d in dirs if d not in (".git", "build") and not d.startswith("obj-")]
        elif relative == "debian":
            dirs[:] = [d for d in dirs if d in ("source", "tests", "patches")]
        found.extend(os.path.normpath(os.path.join(relative, f)) for f in files)
    return found


with open(os.path.join(SOURCE_DIR, "debian", "copyright"), encoding="utf-8") as stream:
    PARAGRAPHS = parse_deb822(stream.read())
HEADER, BODY = PARAGRAPHS[0], PARAGRAPHS[1:]
FILES = [p for p in BODY if "Files" in p]
STANDALONE = {p["License"][0]: p["License"][1:] for p in BODY if "Files" not in p and "License" in p}


def patterns(paragraph):
    return " ".join(paragraph["Files"]).split()


def licence_of(path):
    # The last paragraph that matches decides.
    chosen = None
    for paragraph in FILES:
        if any(fnmatch.fnmatchcase(path, pattern) for pattern in patterns(paragraph)):
            chosen = paragraph
    return chosen["License"][0] if chosen else None


class Format(unittest.TestCase):
    def test_header_names_the_format_and_the_upstream(self):
        self.assertEqual(HEADER.get("Format"), [FORMAT])
        self.assertEqual(HEADER.get("Upstream-Name"), ["yorvex"])
        self.assertNotIn("localhost", " ".join(HEADER.get("Upstream-Contact", [])))

    def test_every_files_paragraph_has_copyright_and_licence(self):
        self.assertEqual(patterns(FILES[0]), ["*"], "the first paragraph is the catch-all one")
        for paragraph in FILES:
            with self.subTest(files=patterns(paragraph)):
                self.assertTrue(" ".join(paragraph.get("Copyright", [])).strip())
                self.assertTrue(paragraph.get("License", [""])[0])

    def test_every_licence_named_has_its_text(self):
        for paragraph in FILES:
            for name in re.split(r"\s+(?:and|or)\s+", paragraph["License"][0]):
                with self.subTest(files=patterns(paragraph), licence=name):
                    text = paragraph["License"][1:] or STANDALONE.get(name)
                    self.assertTrue(text and any(text), f"no text for the licence {name}")


class Patterns(unittest.TestCase):
    def test_every_pattern_names_files_of_the_source(self):
        files = source_files()
        for paragraph in FILES:
            for pattern in patterns(paragraph):
                with self.subTest(pattern=pattern):
                    self.assertTrue(any(fnmatch.fnmatchcase(f, pattern) for f in files),
                                    f"{pattern} matches no file of the source")

    def test_shipped_parts_are_under_their_licences(self):
        for path, licence in SHIPPED:
            with self.subTest(path=path):
                self.assertTrue(os.path.isfile(os.path.join(SOURCE_DIR, path)), f"{path} is not in the source")
                self.assertEqual(licence_of(path), licence)


class LicenceTexts(unittest.TestCase):
    def test_texts_are_the_source_files(self):
        for name, (path, first_line) in LICENCE_TEXTS.items():
            with self.subTest(licence=name):
                with open(os.path.join(SOURCE_DIR, path), encoding="utf-8") as stream:
                    lines = stream.read().split("\n")
                if first_line:
                    lines = lines[next(i for i, line in enumerate(lines) if line.startswith(first_line)):]
                self.assertIn(name, STANDALONE)
                self.assertEqual(normalised(STANDALONE[name]), normalised(lines),
                                 f"the {name} text differs from {path}")


if __name__ == "__main__":
    unittest.main(verbosity=2)
