"""Reading the Debian packages the list is made of. A file that is not what
its package should hold raises SourceError, which the command line reports
with the other problems."""

import gzip
import os
import re
import struct
from collections import defaultdict

from .japanese import is_kana
from .tables import WORD_RE

# The sizes of the SCOWL lists, from the commonest words to the rarest.
SCOWL_SIZES = (10, 20, 35, 40, 50, 55, 60, 70, 80, 95)
# The lists of American English words: the common part and the US spellings.
SCOWL_SPELLINGS = ("english", "american")
MIN_WORD = 2
IDEOGRAPHIC_SPACE = "\u3000"
# Parts of speech of the English-Japanese dictionary, as the kind the game stores.
KINDS = {
    "n": "名詞", "v": "動詞", "adj": "形容詞", "adv": "副詞", "pronoun": "代名詞", "preposition": "前置詞",
    "conjunction": "接続詞", "determiner": "限定詞", "article": "冠詞", "numeral": "数詞",
    "interjection": "間投詞", "particle": "小辞", "postposition": "後置詞",
}


class SourceError(Exception):
    pass


# Characters that have no code page 932 form but a look-alike that has.
LOOK_ALIKES = str.maketrans({
    "\u301c": "\uff5e",  # wave dash
    "\u2212": "\uff0d",  # minus sign
    "\u2016": "\u2225",  # double vertical line
    "\u00a2": "\uffe0",  # cent sign
    "\u00a3": "\uffe1",  # pound sign
    "\u00ac": "\uffe2",  # not sign
    "\u2014": "\u2015",  # em dash
    "\u00a0": " ",       # no-break space
})

HEAD_RE = re.compile(r"^(?P<word>.*?)(?: /.*)? <(?P<pos>[^>]*)>\s*$")
SENSE_RE = re.compile(r"^\s*\d+\.\s*(?P<text>.*)$")
TRAILING_SENSE_RE = re.compile(r"\s+\d+\.\s*$")
ASCII_SPACE_RE = re.compile(r"[ \t\r\n\v\f]+")
# Other control bytes (0x1A would even end the file early): never kept.
CONTROL_RE = re.compile(r"[\x00-\x08\x0e-\x1f\x7f]")

B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

def decode_b64(text):
    n = 0
    for ch in text:
        n = n * 64 + B64.index(ch)
    return n


def read_scowl(folder, max_size, max_word=255):
    """word -> the smallest list size that holds it."""
    levels = {}
    for size in SCOWL_SIZES:
        if size > max_size:
            break
        for spelling in SCOWL_SPELLINGS:
            path = os.path.join(folder, f"{spelling}-words.{size}")
            if not os.path.exists(path):
                continue
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    word = line.strip()
                    # A single letter ("a") would be a poor word to chain.
                    if WORD_RE.match(word) and MIN_WORD <= len(word) <= max_word:
                        levels.setdefault(word, size)
    return levels


# An English word standing alone ("adj.1 + れば"), not one that is part of a
# Japanese word ("Eメール", "ROMる", "ABC順").
STANDALONE_ENGLISH_RE = re.compile(r"(?<![^\x00-\x40\x5b-\x60\x7b-\x7f])[A-Za-z]{2,}(?![^\x00-\x40\x5b-\x60\x7b-\x7f])")
JAPANESE_SPACE_RE = re.compile(r"(?<=[^\x00-\x7f])[ \t\r\n\v\f\u3000]+(?=[^\x00-\x7f])")


def clean_translation(text):
    """One translation as the game shows it, or None when nothing is left."""
    text = CONTROL_RE.sub("", text.translate(LOOK_ALIKES)).strip(" \t\r\n\v\f\u3000")
    if not text or all(ord(ch) < 0x80 for ch in text) or STANDALONE_ENGLISH_RE.search(text):
        return None  # empty, or an English note left in the translation
    # Japanese takes no spaces between words ("おたふく 風邪"); any other
    # space may not be ASCII, since the file's tokens end at one.
    text = JAPANESE_SPACE_RE.sub("", text)
    text = ASCII_SPACE_RE.sub(IDEOGRAPHIC_SPACE, text)
    try:
        text.encode("cp932")
    except UnicodeEncodeError:
        return None  # dropped rather than garbled
    return text


INNERMOST_GROUP_RE = re.compile(r"[(（]([^()（）]*)[)）]")
ASCII_ALNUM_RE = re.compile(r"[A-Za-z0-9]")
SPACE_AROUND_GROUP_RE = re.compile(r"[ \u3000]*(\x01)|(\x02)[ \u3000]*")


def split_translations(text):
    """One sense's translations. Readings in romaji and sense numbers in
    brackets ("曲げる (まげる, mageru)", "長 (1,2)") are dropped; other brackets
    ("(お)義兄さん") stay, as full-width ones, and their commas split nothing."""
    text = text.replace("[[", "").replace("]]", "")

    def group(m):
        if ASCII_ALNUM_RE.search(m.group(1)):
            return ""
        return "\x01" + m.group(1) + "\x02"

    while True:
        text, n = INNERMOST_GROUP_RE.subn(group, text)
        if n == 0:
            break
    text = SPACE_AROUND_GROUP_RE.sub(lambda m: m.group(1) or m.group(2), text)
    parts, depth, start = [], 0, 0
    for i, ch in enumerate(text):
        if ch == "\x01":
            depth += 1
        elif ch == "\x02":
            depth -= 1
        elif ch == "," and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    parts.append(text[start:])
    return [p.replace("\x01", "（").replace("\x02", "）") for p in parts]


def parse_senses(body_lines):
    """The translations of every sense of one entry, in order."""
    senses = []

    def add(text):
        empty_next = False
        if TRAILING_SENSE_RE.search(text):
            # "軽い 2." holds sense 1's translation and opens an empty sense 2
            text = TRAILING_SENSE_RE.sub("", text)
            empty_next = True
        items = []
        for part in split_translations(text):
            item = clean_translation(part)
            if item is not None and item not in items:
                items.append(item)
        senses.append(items)
        if empty_next:
            senses.append([])

    # The first line always holds translations ("1. 猫" or just "猫 2.");
    # later ones only when numbered, the rest are English glosses.
    for i, line in enumerate(body_lines):
        m = SENSE_RE.match(line)
        if m:
            add(m.group("text"))
        elif i == 0:
            add(line)
    return senses


def read_freedict(index_path, dict_path):
    """word -> {pos: list of senses}, each sense a list of translations,
    for the headwords that are single words of small letters."""
    entries = defaultdict(dict)
    for text in dict_entries(index_path, dict_path):
        lines = text.split("\n")
        m = HEAD_RE.match(lines[0])
        if not m:
            continue
        word, pos = m.group("word").strip(), m.group("pos")
        if not WORD_RE.match(word) or pos not in KINDS:
            continue
        senses = [s for s in parse_senses(lines[1:]) if s]
        if senses:
            entries[word].setdefault(pos, []).extend(senses)
    return entries


def dict_entries(index_path, dict_path):
    """The text of every entry of a dictd dictionary, each once, in index
    order (several headwords of the index may name the same entry)."""
    with gzip.open(dict_path, "rb") as f:
        data = f.read()
    seen = set()
    with open(index_path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) != 3 or parts[0].startswith("00database"):
                continue
            start, size = decode_b64(parts[1]), decode_b64(parts[2])
            if (start, size) in seen:
                continue
            seen.add((start, size))
            yield data[start:start + size].decode("utf-8", errors="replace")


def read_frequency(path):
    """word -> log probability of the word in running English, from the
    unigrams of a PocketSphinx binary language model: a header, the n-gram
    counts, the quantisation tables, the unigrams (probability, back-off,
    next index as 32-bit values) and at the end the word strings."""
    with open(path, "rb") as f:
        data = f.read()
    magic = b"Trie Language Model"
    if not data.startswith(magic):
        raise SourceError(f"{path}: not a PocketSphinx trie language model")
    offset = len(magic)
    order = data[offset]
    counts = struct.unpack_from(f"<{order}I", data, offset + 1)
    offset += 1 + 4 * order
    quant, = struct.unpack_from("<i", data, offset)
    offset += 4
    if quant != 1:
        raise SourceError(f"{path}: unexpected quantisation {quant}")
    # 16-bit quantisation: a probability table for every order above one
    # and a back-off table for every order but the last, 65,536 floats each.
    offset += 4 * 65536 * ((order - 1) + (order - 2))
    unigrams = offset
    words = None
    for start in range(len(data) - 4, unigrams, -1):
        (size,) = struct.unpack_from("<I", data, start)
        if size == len(data) - start - 4 and data[-1:] == b"\0":
            words = data[start + 4:-1].split(b"\0")
            if len(words) == counts[0]:
                break
            words = None
    if words is None:
        raise SourceError(f"{path}: no word strings found")
    return {w.decode("utf-8", "replace"): struct.unpack_from("<f", data, unigrams + 12 * i)[0]
            for i, w in enumerate(words)}


POSLEX_RE = re.compile(r'^\("(?P<word>[^"]*)" \((?P<tags>.*)\) \(\) \)$')
POSLEX_TAG_RE = re.compile(r"\((\S+) (-?[0-9.]+)\)")


def read_poslex(path):
    """word -> {tag: log probability of the word given the tag}."""
    out = {}
    with open(path, encoding="latin-1") as f:
        for line in f:
            m = POSLEX_RE.match(line.strip())
            if m and WORD_RE.match(m.group("word")):
                out[m.group("word")] = {t: float(v) for t, v in POSLEX_TAG_RE.findall(m.group("tags"))}
    return out


def read_kanjidic(path):
    """The common-use (jōyō) kanji: the entries of kanjidic (EUC-JP) with a
    school grade of 1 to 8."""
    out = set()
    with open(path, encoding="euc_jp", errors="replace") as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.split()
            if len(fields) > 2 and any(g in fields for g in ("G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8")):
                out.add(fields[0])
    if not out:
        raise SourceError(f"{path}: no kanji with a school grade")
    return out
