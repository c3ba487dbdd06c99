"""Our own tables: UTF-8, tab-separated, "#" starts a comment line. A row
that breaks its table's form is a problem of the build, reported with the
others, never a reason to stop half-way."""

import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TABLES = os.path.join(ROOT, "tools", "dictionary")
OWN_MEANINGS = os.path.join(ROOT, "data", "own-meanings.tsv")

SEPARATOR = "、"
WORD_RE = re.compile(r"^[a-z]+$")
# The kinds an entry may have: the part of speech of its main sense.
OWN_KINDS = ("名詞", "動詞", "形容詞", "副詞", "代名詞", "前置詞", "接続詞", "助動詞", "冠詞", "数詞",
             "間投詞")


def read_table(path, columns, problems, most=None):
    """The rows of one table; a row with the wrong number of fields is a
    problem and left out."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if not columns <= len(fields) <= (most or columns):
                problems.append(f"{path}:{n}: expected {columns} fields, found {len(fields)}")
                continue
            rows.append(fields)
    return rows


def read_list(path, problems):
    """One item a line."""
    return {row[0].strip() for row in read_table(path, 1, problems)}


class OwnEntry:
    """One edited entry: a base word (base None) or an inflected form whose
    meaning we wrote ourselves."""
    __slots__ = ("kind", "items", "base")

    def __init__(self, kind, items, base):
        self.kind, self.items, self.base = kind, items, base


def read_own_meanings(path, problems):
    """word -> OwnEntry."""
    own = {}
    for row in read_table(path, 3, problems, most=4):
        word, kind, meaning = (f.strip() for f in row[:3])
        base = row[3].strip() if len(row) > 3 and row[3].strip() else None
        items = meaning.split(SEPARATOR)
        problem = None
        if not WORD_RE.match(word):
            problem = "not a word of small letters"
        elif word in own:
            problem = "listed twice"
        elif kind not in OWN_KINDS:
            problem = f"unknown kind {kind}"
        elif not 1 <= len(items) <= 3 or not all(items):
            problem = "needs one to 3 items"
        elif any(ch in meaning for ch in " \t\u3000"):
            problem = "a space in the meaning"
        elif base is not None and not WORD_RE.match(base):
            problem = f"base {base} is not a word of small letters"
        else:
            try:
                meaning.encode("cp932")
            except UnicodeEncodeError:
                problem = "no code page 932 form"
        if problem:
            problems.append(f"{path}: {word}: {problem}")
            continue
        own[word] = OwnEntry(kind, items, base)
    return own


def read_decisions(path, problems):
    """(word, rule) -> reason: where a shape rule cannot tell, our table
    decides, and says why."""
    decisions = {}
    for word, rule, reason in read_table(path, 3, problems):
        if not reason.strip():
            problems.append(f"{path}: {word}: a decision without a reason")
            continue
        decisions[(word.strip(), rule.strip())] = reason.strip()
    return decisions


def read_joyo(path, problems):
    """The common-use kanji, one a line."""
    kanji = read_list(path, problems)
    bad = sorted(k for k in kanji if len(k) != 1)
    if bad:
        problems.append(f"{path}: not single characters: {' '.join(bad[:10])}")
    return {k for k in kanji if len(k) == 1}
