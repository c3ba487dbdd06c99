"""The limits of the file format, read from the C++ headers that the game's
loader is built with, so that the two can never disagree."""

import glob
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
HEADERS = os.path.join(ROOT, "dictionary", "include", "dictionary")

CONSTANT_RE = re.compile(r"\bconstexpr\s+(?:int|std::size_t|size_t|unsigned)\s+(k[A-Za-z]+)\s*=\s*(\d+)\s*;")
# The buffers a record's fields are read into, each with its terminating zero.
NAMES = ("kWordSize", "kKindSize", "kMeaningSize", "kExtraSize")


class LimitsError(Exception):
    pass


def read_sizes(folder=HEADERS):
    """The buffer sizes the C++ headers declare, name -> bytes."""
    found = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.h"))):
        with open(path, encoding="utf-8") as f:
            for name, value in CONSTANT_RE.findall(f.read()):
                if name in NAMES:
                    found[name] = int(value)
    missing = [n for n in NAMES if n not in found]
    if missing:
        raise LimitsError(f"{folder}: no constant {', '.join(missing)} in the dictionary headers")
    return found


class Limits:
    """The longest word, kind, meaning and base word a record may hold, in
    code page 932 bytes."""

    def __init__(self, sizes):
        self.word = sizes["kWordSize"] - 1
        self.kind = sizes["kKindSize"] - 1
        self.meaning = sizes["kMeaningSize"] - 1
        self.base = sizes["kExtraSize"] - 1


def load(folder=HEADERS):
    return Limits(read_sizes(folder))
