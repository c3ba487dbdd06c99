"""The options that "yorvex-wordlist --help" lists are those its manual pages
describe, in English and in Japanese, with the same kind of argument.

Run with the built program and the manual pages:
    manpage_options_test.py PROGRAM PAGE..."""

import os
import re
import subprocess
import sys
import unittest

PROGRAM, PAGES = sys.argv[1], sys.argv[2:]
del sys.argv[1:]

HELP_HEADINGS = ("Options:", "オプション:")
PAGE_HEADINGS = ("OPTIONS", "オプション")


def signature(header):
    """"-o, --output FILE" -> ({"-o", "--output"}, "argument"): the names of
    one option and whether it takes an argument ("argument", "optional", "")."""
    names, kind = set(), ""
    for part in header.split(", "):
        match = re.fullmatch(r"(--?[A-Za-z][A-Za-z-]*)(\[=\S+\]|\s+\S+)?", part.strip())
        if not match:
            raise ValueError(f"not an option: {part!r} in {header!r}")
        names.add(match.group(1))
        if match.group(2):
            kind = "optional" if match.group(2).startswith("[=") else "argument"
    return frozenset(names), kind


def help_options(text):
    """One table per heading: the lines under it that start with two spaces and
    a dash, up to the first empty line; the option ends at two spaces."""
    tables, current = [], None
    for line in text.split("\n"):
        if line.strip() in HELP_HEADINGS:
            current = {}
            tables.append(current)
        elif current is not None and not line.strip():
            current = None
        elif current is not None and re.match(r"  -", line):
            names, kind = signature(re.split(r"\s{2,}", line.strip())[0])
            current[names] = kind
    return tables


def page_options(path):
    """The option headers of the page's OPTIONS section as man shows it."""
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="200")
    env.pop("MANPAGER", None)
    env.pop("PAGER", None)
    shown = subprocess.run(["man", "-l", path], env=env, capture_output=True, text=True, check=True).stdout
    options, inside = {}, False
    for line in shown.split("\n"):
        if line and not line[0].isspace():
            inside = line.strip() in PAGE_HEADINGS
        elif inside and re.match(r" {7}-", line):
            names, kind = signature(line.strip())
            options[names] = kind
    return options


class HelpAndPages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        result = subprocess.run([PROGRAM, "--help"], capture_output=True, text=True)
        cls.help = result.stdout + result.stderr
        cls.tables = help_options(cls.help)

    def test_help_lists_options(self):
        self.assertTrue(self.tables and all(self.tables), f"no options found in the help:\n{self.help}")
        for table in self.tables[1:]:
            self.assertEqual(table, self.tables[0], "the help's tables differ between its languages")

    def test_every_page_describes_the_help_options(self):
        self.assertTrue(PAGES)
        for page in PAGES:
            with self.subTest(page=page):
                options = page_options(page)
                self.assertTrue(options, f"{page} has no OPTIONS section")
                self.assertEqual(options, self.tables[0],
                                 f"{page} and --help disagree on the options")


if __name__ == "__main__":
    unittest.main(verbosity=2)
