"""Builds the game's word list "aaa.dat" from Debian packages and our own tables.

- scowl: English word lists graded by how common a word is (sizes 10, 20,
  35, ...); the size of the smallest list that holds a word is its rarity.
- pocketsphinx-en-us: the unigram probabilities of its language model order
  the words of one list from the commonest.
- festlex-poslex: how often a word is used as each part of speech, which
  picks a word's main part of speech and tells "saw" (見た) from "saw"
  (のこぎり).
- dict-freedict-eng-jpn: the English-Japanese FreeDict dictionary (from
  Wiktionary, CC BY-SA 3.0): the candidate translations.
- dict-freedict-jpn-eng: the Japanese-English FreeDict dictionary (JMdict,
  CC BY-SA 3.0) ranks them: a Japanese word whose own entry gives the English
  word first, with a priority tag, is the likelier main sense; words it marks
  vulgar, derogatory, slang, archaic or obscure are dropped.
- data/own-meanings.tsv: our own meanings for the commonest words, which
  win over everything else.
- tools/dictionary/: irregular forms, part-of-speech preferences, and the
  English words and Japanese terms that must never ship.

Every record is "word kind meaning" in code page 932; an inflected form is
"form =kind meaning base". The computer plays, for each initial, the unused
word that stands last in the file, so records run from the rarest word to
the commonest, with all inflected forms before every base form.

The output depends only on the packages' files and the tables, so a rerun
gives the same bytes. Use tools/make-dictionary.sh, which installs the
packages first.
"""

import argparse
import gzip
import math
import os
import re
import struct
import sys
from collections import Counter, defaultdict

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
TABLES = os.path.join(HERE, "dictionary")
OWN_MEANINGS = os.path.join(ROOT, "data", "own-meanings.tsv")

# The sizes of the SCOWL lists, from the commonest words to the rarest.
SCOWL_SIZES = (10, 20, 35, 40, 50, 55, 60, 70, 80, 95)
# The lists of American English words: the common part and the US spellings.
SCOWL_SPELLINGS = ("english", "american")
# Size 50 is the largest list of words that a dictionary for general readers
# would hold; 55 and above add rare and technical words that make poor
# replies for a learner, taken only for initials that would run short.
DEFAULT_MAX_SIZE = 50
FILL_MAX_SIZE = 70
CHAIN_TARGET = 150

# Parts of speech of the dictionary, as the kind the game stores.
KINDS = {
    "n": "名詞",
    "v": "動詞",
    "adj": "形容詞",
    "adv": "副詞",
    "pronoun": "代名詞",
    "preposition": "前置詞",
    "conjunction": "接続詞",
    "determiner": "限定詞",
    "article": "冠詞",
    "numeral": "数詞",
    "interjection": "間投詞",
    "particle": "小辞",
    "postposition": "後置詞",
}
# Kinds our own table may give besides those.
OWN_KINDS = set(KINDS.values()) | {"助動詞"}
# The order in which one is chosen for a word that has several, where the
# corpus counts say nothing.
POS_ORDER = ["preposition", "determiner", "conjunction", "pronoun", "article",
             "n", "v", "adj", "adv", "numeral", "interjection", "particle", "postposition"]
# Corpus tags by the part of speech they count for, with how often each tag
# occurs in running text (the counts are of a word given its tag).
TAG_POS = {
    "nn": "n", "nns": "n", "vb": "v", "vbd": "v", "vbg": "v", "vbn": "v", "vbp": "v", "vbz": "v",
    "md": "v", "jj": "adj", "jjr": "adj", "jjs": "adj", "rb": "adv", "rbr": "adv", "rbs": "adv",
    "in": "preposition", "cc": "conjunction", "prp": "pronoun", "prp$": "pronoun", "wp": "pronoun",
    "dt": "determiner", "cd": "numeral", "uh": "interjection",
}
TAG_SHARE = {
    "nn": 0.13, "nns": 0.06, "nnp": 0.09, "vb": 0.027, "vbd": 0.03, "vbg": 0.015, "vbn": 0.02,
    "vbp": 0.013, "vbz": 0.02, "md": 0.01, "jj": 0.06, "jjr": 0.004, "jjs": 0.002, "rb": 0.03,
    "rbr": 0.002, "rbs": 0.001, "in": 0.10, "cc": 0.024, "prp": 0.018, "prp$": 0.008, "wp": 0.002,
    "dt": 0.08, "cd": 0.036, "uh": 0.0001,
}
# The tags of each inflected form type.
FORM_TAGS = {
    "past": ("vbd", "vbn"), "participle": ("vbn",), "present": ("vbz",), "ing": ("vbg",),
    "plural": ("nns",), "comparative": ("jjr", "rbr"), "superlative": ("jjs", "rbs"),
}

MIN_WORD = 2
MAX_WORD = 255
MAX_KIND = 63
MAX_MEANING = 511
SENSES_PER_MEANING = 2
MAX_ITEMS = 3
SEPARATOR = "、"
IDEOGRAPHIC_SPACE = "\u3000"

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

WORD_RE = re.compile(r"^[a-z]+$")
HEAD_RE = re.compile(r"^(?P<word>.*?)(?: /.*)? <(?P<pos>[^>]*)>\s*$")
SENSE_RE = re.compile(r"^\s*\d+\.\s*(?P<text>.*)$")
TRAILING_SENSE_RE = re.compile(r"\s+\d+\.\s*$")
ASCII_SPACE_RE = re.compile(r"[ \t\r\n\v\f]+")
# Other control bytes (0x1A would even end the file early): never kept.
CONTROL_RE = re.compile(r"[\x00-\x08\x0e-\x1f\x7f]")

B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

# ---------------------------------------------------------------------------
# Irregular inflections: form -> (base, part of speech, form type). Form
# types: "past" (simple past, or past and past participle alike),
# "participle" (past participle only), "plural", "present" (third person),
# "ing", "comparative", "superlative". The tables are in tools/dictionary/.

def irregular_forms(tables=TABLES):
    """Every irregular form as form -> list of (base, pos, form type)."""
    forms = defaultdict(list)
    for base, past, participle in read_table(os.path.join(tables, "irregular-verbs.tsv"), 3):
        if past == participle:
            forms[past].append((base, "v", "past"))
        else:
            if past != "-":
                forms[past].append((base, "v", "past"))
            if participle != "-" and participle != base:
                forms[participle].append((base, "v", "participle"))
    for base, form, kind in read_table(os.path.join(tables, "irregular-verb-forms.tsv"), 3):
        forms[form].append((base, "v", kind))
    for base, form in read_table(os.path.join(tables, "irregular-plurals.tsv"), 2):
        forms[form].append((base, "n", "plural"))
    for base, comparative, superlative in read_table(os.path.join(tables, "irregular-adjectives.tsv"), 3):
        forms[comparative].append((base, "adj", "comparative"))
        forms[superlative].append((base, "adj", "superlative"))
    return forms


VOWELS = set("aeiou")


def doubled_stem(stem):
    """"stopp" -> "stop": a stem that ends in a doubled consonant."""
    if len(stem) >= 3 and stem[-1] == stem[-2] and stem[-1] not in VOWELS and stem[-1] not in "sw":
        return stem[:-1]
    return None


def regular_bases(form):
    """Candidate (base, pos, form type) of a regularly inflected form,
    most likely first."""
    out = []

    def add(base, pos, kind):
        if base and len(base) >= 2:
            out.append((base, pos, kind))

    def s_forms(pos, kind):
        if form.endswith("ies") and len(form) > 4 and form[-4] not in VOWELS:
            add(form[:-3] + "y", pos, kind)
        if form.endswith("es") and (form[:-2].endswith(("s", "x", "z", "ch", "sh", "o"))):
            add(form[:-2], pos, kind)
        if form.endswith("s") and not form.endswith("ss"):
            add(form[:-1], pos, kind)

    s_forms("n", "plural")
    s_forms("v", "present")
    for suffix, kind in (("ed", "past"), ("ing", "ing")):
        if not form.endswith(suffix):
            continue
        stem = form[: -len(suffix)]
        if suffix == "ed" and stem.endswith("i") and len(stem) > 2 and stem[-2] not in VOWELS:
            add(stem[:-1] + "y", "v", kind)
        single = doubled_stem(stem)
        if single:
            add(single, "v", kind)
        add(stem, "v", kind)
        add(stem + "e", "v", kind)
        if suffix == "ed":
            add(form[:-1], "v", kind)  # "liked" -> "like"
    for suffix, kind in (("er", "comparative"), ("est", "superlative")):
        if not form.endswith(suffix):
            continue
        stem = form[: -len(suffix)]
        if stem.endswith("i") and len(stem) > 2:
            add(stem[:-1] + "y", "adj", kind)
        single = doubled_stem(stem)
        if single:
            add(single, "adj", kind)
        add(stem, "adj", kind)
        add(stem + "e", "adj", kind)
    return out


# ---------------------------------------------------------------------------
# Japanese past forms of verbs in their dictionary form.

I_ROW = set("いきぎしじちぢにひびぴみりゐ")
E_ROW = set("えけげせぜてでねへべぺめれゑ")
A_U_O_ROW = set("あかがさざただなはばぱまやらわうくぐすずつづぬふぶぷむゆるおこごそぞとどのほぼぽもよろを")
# Verbs in -iru or -eru written in kana that are, or may be, of the other
# class (帰る, 入る, 蹴る, 知る, 減る; いる, きる and ねる are both).
GODAN_IRU_ERU_ENDINGS = ("しゃべる", "すべる", "はいる", "かえる", "まいる")
GODAN_IRU_ERU_WORDS = ("ける", "しる", "へる", "いる", "きる", "ねる", "はしる", "かぎる", "にぎる")
GODAN_ENDINGS = {"う": "った", "つ": "った", "る": "った", "む": "んだ", "ぶ": "んだ", "ぬ": "んだ",
                 "く": "いた", "ぐ": "いだ", "す": "した"}


def is_kana(ch):
    return "\u3041" <= ch <= "\u309f"


def past_of_verb(text):
    """The Japanese past form of a translation that is a verb in its
    dictionary form, or None when it cannot be made with confidence."""
    for suru, shita in (("する", "した"), ("来る", "来た"), ("くる", "きた")):
        if text.endswith(suru):
            return text[: -len(suru)] + shita
    if text.endswith(("行く", "いく")):
        return text[:-1] + "った"
    if len(text) < 2:
        return None
    last, before = text[-1], text[-2]
    if last == "る":
        if not is_kana(before):
            return None  # 切る or 着る: the kanji does not tell the class
        if before in I_ROW or before in E_ROW:
            if text.endswith(GODAN_IRU_ERU_ENDINGS) or text in GODAN_IRU_ERU_WORDS:
                return None
            return text[:-1] + "た"
        if before in A_U_O_ROW:
            return text[:-1] + "った"
        return None
    if last in GODAN_ENDINGS:
        return text[:-1] + GODAN_ENDINGS[last]
    return None


def past_meaning(translations):
    """The translations that have a past form, in it; None when none has."""
    out = [past for past in map(past_of_verb, translations) if past is not None]
    return out or None


# ---------------------------------------------------------------------------
# Reading the packages.

def decode_b64(text):
    n = 0
    for ch in text:
        n = n * 64 + B64.index(ch)
    return n


def read_scowl(folder, max_size):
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
                    if WORD_RE.match(word) and MIN_WORD <= len(word) <= MAX_WORD:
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


def read_table(path, columns, most=None):
    """The rows of one of our UTF-8 tables: tab-separated fields, "#" starts
    a comment line. A row with the wrong number of fields is an error."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            if not columns <= len(fields) <= (most or columns):
                sys.exit(f"{path}:{n}: expected {columns} fields, found {len(fields)}")
            rows.append(fields)
    return rows


def read_list(path):
    """One item a line, "#" starts a comment line."""
    return {row[0].strip() for row in read_table(path, 1)}


def read_frequency(path):
    """word -> log probability of the word in running English, from the
    unigrams of a PocketSphinx binary language model: a header, the n-gram
    counts, the quantisation tables, the unigrams (probability, back-off,
    next index as 32-bit values) and at the end the word strings."""
    with open(path, "rb") as f:
        data = f.read()
    magic = b"Trie Language Model"
    if not data.startswith(magic):
        sys.exit(f"{path}: not a PocketSphinx trie language model")
    offset = len(magic)
    order = data[offset]
    counts = struct.unpack_from(f"<{order}I", data, offset + 1)
    offset += 1 + 4 * order
    quant, = struct.unpack_from("<i", data, offset)
    offset += 4
    if quant != 1:
        sys.exit(f"{path}: unexpected quantisation {quant}")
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
        sys.exit(f"{path}: no word strings found")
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


def tag_weight(tags, wanted):
    """How often the word is used with one of the wanted tags, relatively."""
    return sum(math.exp(v) * TAG_SHARE.get(t, 0.001) for t, v in tags.items() if t in wanted)


# ---------------------------------------------------------------------------
# The Japanese-English dictionary: every Japanese headword with its senses.

JE_HEADWORD_RE = re.compile(r"(?:^|,)\s*(?:\[[^\]]*\]\s*|\([^)]*\)\s*)*(?P<term>[^\s,/\[\]()]+) /[^/]*/")
JE_PRIORITY_RE = re.compile(r"\[(news1|ichi1|spec1|spec2|gai1|news2|ichi2|gai2)\]")
JE_SENSE_RE = re.compile(r"^(\d+)\.\s*(.*)$")
JE_NOTES = (
    "word usually written using kana alone", "onomatopoeic or mimetic word",
    "honorific or respectful (sonkeigo) language", "polite (teineigo) language",
    "humble (kenjougo) language", "abbreviation", "archaism", "colloquialism", "slang",
    "vulgar expression or word", "derogatory", "obscure term", "idiomatic expression",
    "familiar language", "jocular, humorous term", "female term or language", "sensitive",
    "obsolete term", "children's language", "male term or language", "yojijukugo", "proverb",
    "manga slang", "Internet slang", "rare term", "dated term", "euphemistic", "poetical term",
)
JE_NOTE_RE = re.compile(r"^Note: (?P<note>" + "|".join(re.escape(n) for n in sorted(JE_NOTES, key=len, reverse=True))
                        + r")\s*(?:\([^()]*(?:\([^()]*\)[^()]*)*\))?(?P<rest>.*)$")
# Senses marked so are no meaning for a learner.
JE_UNFIT = frozenset(("archaism", "slang", "vulgar expression or word", "derogatory", "obscure term",
                      "sensitive", "obsolete term", "manga slang", "Internet slang"))
KANA_ALONE = "word usually written using kana alone"
# A sense that names a currency ("won", "real", "mark") is never the main one.
CURRENCY = "currency"
CURRENCY_RE = re.compile(r"\b(?:currency|monetary unit)\b")
GLOSS_BRACKETS_RE = re.compile(r"\([^()]*\)")


class JeSense:
    __slots__ = ("glosses", "notes")

    def __init__(self):
        self.glosses, self.notes = [], set()


class JeEntry:
    __slots__ = ("terms", "kana", "priority", "senses")


def normal_gloss(gloss):
    """"to run (e.g. water)" -> "run"."""
    g = GLOSS_BRACKETS_RE.sub("", gloss).strip().lower()
    for prefix in ("to ", "a ", "an ", "the "):
        if g.startswith(prefix):
            g = g[len(prefix):]
    return g.strip()


def parse_je_entry(text):
    lines = text.split("\n")
    entry = JeEntry()
    head = lines[0]
    entry.terms = [m.group("term") for m in JE_HEADWORD_RE.finditer(head)]
    entry.kana = [t for t in entry.terms if all(is_kana(c) or "\u30a0" <= c <= "\u30ff" for c in t)]
    tiers = JE_PRIORITY_RE.findall(head)
    entry.priority = 2 if any(t.endswith("1") for t in tiers) else (1 if tiers else 0)
    entry.senses = []
    sense = None
    for line in lines[1:]:
        line = line.strip()
        m = JE_SENSE_RE.match(line)
        if m:
            sense = JeSense()
            entry.senses.append(sense)
            line = m.group(2).strip()
        elif sense is None:
            sense = JeSense()
            entry.senses.append(sense)
        while line:
            n = JE_NOTE_RE.match(line)
            if n:
                sense.notes.add(n.group("note"))
                line = n.group("rest").strip()
                continue
            if line.startswith("(") or line.startswith("["):
                break  # a part of speech or priority tags
            line = re.sub(r"^\{[^}]*\}", "", line)
            if CURRENCY_RE.search(line):
                sense.notes.add(CURRENCY)
            sense.glosses.extend(normal_gloss(g) for g in line.split(", ") if g.strip())
            break
    return entry


def read_jpn_eng(index_path, dict_path):
    """Japanese term -> the entries that have it as a headword."""
    by_term = defaultdict(list)
    for text in dict_entries(index_path, dict_path):
        entry = parse_je_entry(text)
        for term in entry.terms:
            by_term[term].append(entry)
    return by_term


def is_katakana_word(text):
    return all("\u30a0" <= c <= "\u30ff" for c in text)


def judge_candidate(word, candidate, je):
    """(score, fit, kana form) of one Japanese translation of an English word:
    the higher the score, the likelier the main sense; not fit when the
    Japanese-English data marks the sense unfit, or when it names a currency."""
    best, unfit, kana = 0, False, None
    entries = je.get(candidate, [])
    for entry in entries:
        for i, sense in enumerate(entry.senses):
            if word not in sense.glosses:
                continue
            if sense.notes & JE_UNFIT or CURRENCY in sense.notes:
                unfit = True
                continue
            if i == 0 and sense.glosses[0] == word:
                score = 3 + entry.priority
            elif i == 0:
                score = 2 + entry.priority
            else:
                score = 1 + (entry.priority > 0)
            if score > best:
                best = score
                usually_kana = KANA_ALONE in sense.notes or KANA_ALONE in entry.senses[0].notes
                kana = entry.kana[0] if usually_kana and entry.kana and candidate not in entry.kana else None
    fit = best > 0 or not unfit
    if best == 0 and entries and all(e.senses and e.senses[0].notes & JE_UNFIT for e in entries):
        fit = False  # every entry of the word is vulgar, archaic, ...
    return best, fit, kana


def ranked_translations(word, senses, je, blocked_terms):
    """The translations of one part of speech, likeliest main sense first."""
    candidates = []
    for sense_index, sense in enumerate(senses):
        for t in sense:
            if t not in [c[3] for c in candidates]:
                score, fit, kana = judge_candidate(word, t, je)
                if fit and not blocked_item(t, blocked_terms):
                    candidates.append((-score, is_katakana_word(t), len(candidates), t, kana or t))
    candidates.sort()
    out = []
    for c in candidates:
        if c[4] not in out and not blocked_item(c[4], blocked_terms):
            out.append(c[4])
    return out


def blocked_item(item, blocked_terms):
    """A meaning item is blocked when it is a blocked term as a whole, also
    with its bracketed parts ("（お）") left out."""
    bare = re.sub(r"（[^（）]*）", "", item)
    return item in blocked_terms or bare in blocked_terms


# ---------------------------------------------------------------------------
# Building the records.

def to_cp932(text):
    return text.encode("cp932")


def join_meaning(translations):
    """The translations joined with "、", as many whole ones as fit."""
    out = b""
    sep = to_cp932(SEPARATOR)
    for t in translations:
        piece = to_cp932(t)
        candidate = piece if not out else out + sep + piece
        if len(candidate) <= MAX_MEANING:
            out = candidate
        elif not out:
            out = cut_cp932(piece, MAX_MEANING)
            break
        else:
            break
    return out


def cut_cp932(data, limit):
    """At most limit bytes, never ending inside a two-byte character."""
    out, i = b"", 0
    while i < len(data):
        width = 2 if (0x81 <= data[i] <= 0x9F or 0xE0 <= data[i] <= 0xFC) else 1
        if i + width > limit:
            break
        out += data[i:i + width]
        i += width
    return out


def primary_pos(word, parts, preferred, tags):
    """The part of speech a learner means first: our own preference, else
    the one the corpus counts use most, else the first by POS_ORDER."""
    if preferred.get(word) in parts:
        return preferred[word]
    if tags:
        weights = {pos: tag_weight(tags, [t for t, p in TAG_POS.items() if p == pos]) for pos in parts}
        best = max(weights.values())
        if best > 0:
            return next(pos for pos in POS_ORDER if pos in parts and weights[pos] == best)
    return next(pos for pos in POS_ORDER if pos in parts)


class Record:
    __slots__ = ("word", "kind", "meaning", "base", "level", "own")

    def __init__(self, word, kind, meaning, base, level, own=False):
        self.word, self.kind, self.meaning, self.base, self.level = word, kind, meaning, base, level
        self.own = own

    def line(self):
        fields = [self.word.encode("ascii"), to_cp932(self.kind), self.meaning]
        if self.base is not None:
            fields.append(self.base.encode("ascii"))
        return b" ".join(fields) + b"\r\n"

    def items(self):
        return self.meaning.decode("cp932").split(SEPARATOR)


def read_own_meanings(path):
    """word -> (kind, items, base or None) from our own table."""
    own = {}
    for row in read_table(path, 3, 4):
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
        elif not 1 <= len(items) <= MAX_ITEMS or not all(items):
            problem = f"needs one to {MAX_ITEMS} items"
        elif any(ch in meaning for ch in " \t\u3000"):
            problem = "a space in the meaning"
        if problem:
            sys.exit(f"{path}: {word}: {problem}")
        try:
            to_cp932(meaning)
        except UnicodeEncodeError:
            sys.exit(f"{path}: {word}: no code page 932 form")
        own[word] = (kind, items, base)
    return own


class Sources:
    """Everything one build reads."""

    def __init__(self, levels, entries, je=None, frequency=None, poslex=None, own=None,
                 tables=TABLES, blocked_words=None, blocked_terms=None):
        self.levels, self.entries = levels, entries
        self.je, self.frequency, self.poslex, self.own = je or {}, frequency or {}, poslex or {}, own or {}
        self.irregular = irregular_forms(tables)
        self.preferred = {w: p for w, p in read_table(os.path.join(tables, "part-of-speech.tsv"), 2)}
        self.blocked_words = (read_list(os.path.join(tables, "blocked-words.txt"))
                              if blocked_words is None else set(blocked_words))
        self.blocked_terms = (read_list(os.path.join(tables, "blocked-terms.txt"))
                              if blocked_terms is None else set(blocked_terms))

    def bases_of(self, form):
        """(base, pos, form type) readings of a word as an inflected form."""
        return [c for c in self.irregular.get(form, []) + regular_bases(form) if c[0] != form]

    def is_blocked(self, word):
        """A blocked word, or an inflected form of one ("spiced" is a form
        of "spice" as well, so it stays)."""
        if word in self.blocked_words:
            return True
        bases = {b for b, _, _ in self.bases_of(word) if b in self.levels or b in self.blocked_words}
        return bool(bases) and bases <= self.blocked_words


def dictionary_meaning(word, pos, sources):
    return ranked_translations(word, sources.entries[word][pos], sources.je, sources.blocked_terms)


# The part of speech whose inflections a kind of our own table takes.
OWN_KIND_POS = {"名詞": "n", "数詞": "n", "動詞": "v", "助動詞": "v", "形容詞": "adj", "副詞": "adj"}


# The last kana of a Japanese verb in its dictionary form.
VERB_ENDINGS = set("うくぐすつぬぶむる")


def own_takes(own, pos):
    """Whether a word of our own table can be the base of a form of the
    given part of speech: by its kind, or for a verb form when one of its
    items is a verb ("design": 設計する), never "we" for "wed"."""
    if own is None:
        return False
    return OWN_KIND_POS.get(own[0]) == pos or (pos == "v" and any(i[-1] in VERB_ENDINGS for i in own[1]))


def inflected_items(base, pos, kind, sources):
    """The meaning of an inflected form: the base's, in the past form for a
    past verb where a rule can make it."""
    own = sources.own.get(base)
    if own and OWN_KIND_POS.get(own[0]) == pos:
        items = own[1]
    elif pos in sources.entries.get(base, {}):
        items = dictionary_meaning(base, pos, sources)
    else:
        items = own[1] if own else []
    if kind == "past" and pos == "v":
        items = past_meaning(items) or items
    return items[:MAX_ITEMS]


def make_meaning(items):
    return join_meaning(items[:MAX_ITEMS])


def build(sources, max_size=DEFAULT_MAX_SIZE):
    """The base records and the inflected records, each unordered."""
    levels = sources.levels
    bases = {}
    for word, level in levels.items():
        if sources.is_blocked(word):
            continue
        own = sources.own.get(word)
        if own is not None:
            if own[2] is None:
                bases[word] = Record(word, own[0], make_meaning(own[1]), None, level, own=True)
            continue
        parts = sources.entries.get(word)
        if not parts:
            continue
        pos = primary_pos(word, parts, sources.preferred, sources.poslex.get(word))
        items = dictionary_meaning(word, pos, sources)
        if items:
            bases[word] = Record(word, KINDS[pos], make_meaning(items), None, level)

    inflected = {}
    for form, level in levels.items():
        if level > max_size or sources.is_blocked(form):
            continue
        own = sources.own.get(form)
        if own is not None:
            if own[2] is not None:
                if own[2] not in bases:
                    sys.exit(f"own meaning of {form}: its base {own[2]} is no word of the list")
                inflected[form] = Record(form, "=" + own[0], make_meaning(own[1]), own[2], level, own=True)
            continue
        candidates = [(b, p, k) for b, p, k in sources.bases_of(form)
                      if b in bases and levels[b] <= max_size
                      and (p in sources.entries.get(b, {}) or own_takes(sources.own.get(b), p))]
        if not candidates:
            continue
        # Prefer the reading that matches the base's own part of speech.
        candidates.sort(key=lambda c: 0 if KINDS[c[1]] == bases[c[0]].kind else 1)
        base, pos, kind = candidates[0]
        items = inflected_items(base, pos, kind, sources)
        if not items:
            continue
        own_record = bases.get(form)
        if own_record is None:
            inflected[form] = Record(form, "=" + KINDS[pos], make_meaning(items), base, level)
            continue
        # A word that is both ("saw", "found"): the likelier reading first,
        # by how often the corpus uses the word in the inflected form's role.
        tags = sources.poslex.get(form, {})
        as_form = tag_weight(tags, FORM_TAGS[kind])
        if as_form == 0:
            continue
        as_base = tag_weight(tags, [t for t in tags if t not in FORM_TAGS[kind] and t != "nnp"])
        own_items = own_record.items()
        if as_form > as_base:
            merged = items[:2] + [i for i in own_items[:1] if i not in items[:2]]
            inflected[form] = Record(form, "=" + KINDS[pos], make_meaning(merged), base, level)
            del bases[form]
        elif not own_record.own:
            merged = own_items[:2] + [i for i in items[:1] if i not in own_items[:2]]
            own_record.meaning = make_meaning(merged)

    # Short chains take words from the larger lists, commonest first.
    count = Counter(w[0] for w, r in bases.items() if r.level <= max_size)
    for word in sorted((w for w in bases if levels[w] > max_size),
                       key=lambda w: (levels[w], -sources.frequency.get(w, -1e30), w)):
        if count[word[0]] < CHAIN_TARGET:
            count[word[0]] += 1
        else:
            del bases[word]
    return bases, inflected


CONTENT_KINDS = {KINDS[p] for p in ("n", "v", "adj", "adv")}


def file_order(records, frequency):
    """From the rarest to the commonest: by list, then in one list by how
    common the word is in running text. In one list, function words ("as",
    "by") come before content words, so that the computer plays common
    nouns, verbs and adjectives first."""
    return sorted(records, key=lambda r: (-r.level, r.kind.lstrip("=") in CONTENT_KINDS,
                                          frequency.get(r.word, -1e30), -len(r.word), r.word))


def check(record, sources):
    """The limits of the file format, and the block lists: a blocked word or
    term that would ship is an error, not something to skip quietly."""
    assert len(record.word) <= MAX_WORD
    assert len(to_cp932(record.kind)) <= MAX_KIND
    assert 0 < len(record.meaning) <= MAX_MEANING
    assert not any(b in b" \t\r\n\v\f\x1a" for b in record.meaning)
    assert record.kind.startswith("=") == (record.base is not None)
    problems = []
    if sources.is_blocked(record.word):
        problems.append("a blocked word")
    problems += [f"the blocked term {item}" for item in record.items() if blocked_item(item, sources.blocked_terms)]
    return [f"{record.word}: {p}" for p in problems]


def smallest_list(levels):
    """The words of the smallest SCOWL list, one a line: every one must have
    a meaning, and the computer offers one of them first."""
    words = sorted(w for w, size in levels.items() if size == SCOWL_SIZES[0])
    return "".join(w + "\n" for w in words).encode("ascii")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--scowl", default="/usr/share/dict/scowl")
    parser.add_argument("--freedict-index", default="/usr/share/dictd/freedict-eng-jpn.index")
    parser.add_argument("--freedict-dict", default="/usr/share/dictd/freedict-eng-jpn.dict.dz")
    parser.add_argument("--jpn-eng-index", default="/usr/share/dictd/freedict-jpn-eng.index")
    parser.add_argument("--jpn-eng-dict", default="/usr/share/dictd/freedict-jpn-eng.dict.dz")
    parser.add_argument("--frequency", default="/usr/share/pocketsphinx/model/en-us/en-us.lm.bin")
    parser.add_argument("--poslex", default="/usr/share/festival/dicts/wsj.wp39.poslexR")
    parser.add_argument("--own", default=OWN_MEANINGS)
    parser.add_argument("--tables", default=TABLES)
    parser.add_argument("--max-size", type=int, default=DEFAULT_MAX_SIZE)
    parser.add_argument("--output", default=os.path.join(ROOT, "data", "aaa.dat"))
    parser.add_argument("--smallest-list", default=os.path.join(ROOT, "tests", "data", "smallest-list.txt"))
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 unless the files on disk are what a rebuild gives, "
                             "77 when the packages are not installed")
    parser.add_argument("--stats", action="store_true", help="print counts per initial and per list")
    args = parser.parse_args(argv)

    optional = {"jpn_eng_index": args.jpn_eng_index, "jpn_eng_dict": args.jpn_eng_dict,
                "frequency": args.frequency, "poslex": args.poslex}
    needed = [args.scowl, args.freedict_index, args.freedict_dict] + list(optional.values())
    missing = [p for p in needed if p and not os.path.exists(p)]
    if missing:
        print("not installed: " + ", ".join(missing) + (": nothing to compare" if args.check else ""))
        return 77 if args.check else 2

    levels = read_scowl(args.scowl, FILL_MAX_SIZE)
    sources = Sources(
        levels, read_freedict(args.freedict_index, args.freedict_dict),
        je=read_jpn_eng(args.jpn_eng_index, args.jpn_eng_dict) if args.jpn_eng_index else None,
        frequency=read_frequency(args.frequency) if args.frequency else None,
        poslex=read_poslex(args.poslex) if args.poslex else None,
        own=read_own_meanings(args.own) if args.own else None, tables=args.tables)
    bases, inflected = build(sources, args.max_size)
    records = file_order(inflected.values(), sources.frequency) + file_order(bases.values(), sources.frequency)
    problems = [p for r in records for p in check(r, sources)]
    shipped = {r.word for r in records}
    problems += [f"{w}: a word of the smallest list without a meaning"
                 for w, size in sorted(levels.items()) if size == SCOWL_SIZES[0] and w not in shipped
                 and not sources.is_blocked(w)]
    if problems:
        sys.exit("the word list would not ship:\n  " + "\n  ".join(problems))
    outputs = {
        args.output: b"".join(r.line() for r in records),
        args.smallest_list: smallest_list(levels),
    }
    if args.check:
        stale = []
        for path, data in outputs.items():
            try:
                with open(path, "rb") as f:
                    if f.read() == data:
                        continue
            except OSError:
                pass
            stale.append(path)
        for path in stale:
            print(f"{path} differs from what tools/make-dictionary.sh builds")
        return 1 if stale else 0
    for path, data in outputs.items():
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    own_count = sum(1 for r in records if r.own)
    print(f"{len(records)} records: {len(bases)} base words, {len(inflected)} inflected forms, "
          f"{own_count} from our own table -> {args.output}")
    if args.stats:
        per_initial = Counter(w[0] for w in bases)
        per_initial_inflected = Counter(w[0] for w in inflected)
        print("initial  base  inflected")
        for ch in "abcdefghijklmnopqrstuvwxyz":
            print(f"{ch:>7} {per_initial[ch]:>5} {per_initial_inflected[ch]:>10}")
        print("list  words  base  inflected  covered")
        for size in SCOWL_SIZES:
            if size > FILL_MAX_SIZE:
                break
            words = [w for w, lv in levels.items() if lv == size]
            b = sum(1 for w in words if w in bases)
            i = sum(1 for w in words if w in inflected)
            print(f"{size:>4} {len(words):>6} {b:>5} {i:>10} {100.0 * (b + i) / max(1, len(words)):>7.1f}%")
    return 0


if __name__ == "__main__":
    sys.exit(main())
