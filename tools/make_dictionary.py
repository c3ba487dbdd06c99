#!/usr/bin/env python3
"""Builds the game's word list "aaa.dat" from two Debian packages.

- scowl: English word lists graded by how common a word is (sizes 10, 20,
  35, ...); the size of the smallest list that holds a word is its rarity.
- dict-freedict-eng-jpn: the English-Japanese FreeDict dictionary (from
  Wiktionary, CC BY-SA 3.0) in dictd format.

Every record is "word kind meaning" in code page 932; an inflected form is
"form =kind meaning base". The computer plays, for each initial, the unused
word that stands last in the file, so records run from the rarest word to
the commonest, with all inflected forms before every base form.

The output depends only on the two packages' files, so a rerun gives the
same bytes. Use tools/make-dictionary.sh, which installs the packages first.
"""

import argparse
import gzip
import os
import re
import sys
from collections import Counter, defaultdict

# The sizes of the SCOWL lists, from the commonest words to the rarest.
SCOWL_SIZES = (10, 20, 35, 40, 50, 55, 60, 70, 80, 95)
# The lists of American English words: the common part and the US spellings.
SCOWL_SPELLINGS = ("english", "american")
# Size 50 is the largest list of words that a dictionary for general readers
# would hold; 55 and above add rare and technical words that make poor
# replies for a learner.
DEFAULT_MAX_SIZE = 50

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
# The order in which one is chosen for a word that has several. A word that
# has a closed-class entry is used chiefly that way ("if" is もし before it
# is 仮定, "behind" 後ろ before 尻).
POS_ORDER = ["preposition", "determiner", "conjunction", "pronoun", "article",
             "n", "v", "adj", "adv", "numeral", "interjection", "particle", "postposition"]

# Common words that a learner meets first as verbs, although the dictionary
# also lists them as nouns ("go" as the board game, "take" as a film take).
VERBS_FIRST = """
    act allow answer are ask become begin believe bite break bring build buy
    call can carry catch change close come cook cover cry dance decide die do
    drink drive eat enjoy fall feed feel fight find finish fly follow forget
    get give go grow guess happen hate help hide hit hope hunt hurry include
    join jump keep kill knock learn leave let lie like look lose make meet
    move need open pay pick play press pull push put read receive remember
    return ride ring rise roll run say see seem sell send shoot show sing sit
    sleep smile speak spend stand start steal stop study swim take talk teach
    tell think throw touch try turn understand use visit wait walk want wash
    wear win worry write
""".split()
# Other common words whose first part of speech by the order above is not
# the one a learner means ("you" as そこの, "one" as 自分, "great" as 偉人).
PREFERRED_POS = dict.fromkeys(VERBS_FIRST, "v") | {
    "you": "pronoun", "one": "numeral", "great": "adj", "little": "adj", "right": "adj",
    "oh": "interjection", "well": "adv", "out": "adv", "yet": "adv", "so": "adv", "not": "adv",
    "same": "adj",
}

MIN_WORD = 2
MAX_WORD = 255
MAX_KIND = 63
MAX_MEANING = 511
SENSES_PER_MEANING = 2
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
# "ing", "comparative", "superlative".
IRREGULAR_VERBS = """
arise arose arisen
awake awoke awoken
be was been
be were -
bear bore born
bear - borne
beat - beaten
become became become
begin began begun
bend bent bent
bet bet bet
bind bound bound
bite bit bitten
bleed bled bled
blow blew blown
break broke broken
breed bred bred
bring brought brought
build built built
burn burnt burnt
burst burst burst
buy bought bought
cast cast cast
catch caught caught
choose chose chosen
cling clung clung
come came come
cost cost cost
creep crept crept
cut cut cut
deal dealt dealt
dig dug dug
do did done
draw drew drawn
dream dreamt dreamt
drink drank drunk
drive drove driven
eat ate eaten
fall fell fallen
feed fed fed
feel felt felt
fight fought fought
find found found
flee fled fled
fling flung flung
fly flew flown
forbid forbade forbidden
forget forgot forgotten
forgive forgave forgiven
freeze froze frozen
get got got
get - gotten
give gave given
go went gone
grind ground ground
grow grew grown
hang hung hung
have had had
hear heard heard
hide hid hidden
hit hit hit
hold held held
hurt hurt hurt
keep kept kept
kneel knelt knelt
know knew known
lay laid laid
lead led led
lean leant leant
leap leapt leapt
learn learnt learnt
leave left left
lend lent lent
let let let
lie lay lain
light lit lit
lose lost lost
make made made
mean meant meant
meet met met
mistake mistook mistaken
overcome overcame overcome
pay paid paid
put put put
quit quit quit
read read read
ride rode ridden
ring rang rung
rise rose risen
run ran run
say said said
see saw seen
seek sought sought
sell sold sold
send sent sent
set set set
sew - sewn
shake shook shaken
shed shed shed
shine shone shone
shoot shot shot
show - shown
shrink shrank shrunk
shut shut shut
sing sang sung
sink sank sunk
sit sat sat
sleep slept slept
slide slid slid
sling slung slung
speak spoke spoken
speed sped sped
spend spent spent
spin spun spun
spit spat spat
split split split
spread spread spread
spring sprang sprung
stand stood stood
steal stole stolen
stick stuck stuck
sting stung stung
stink stank stunk
strike struck struck
strive strove striven
swear swore sworn
sweep swept swept
swell - swollen
swim swam swum
swing swung swung
take took taken
teach taught taught
tear tore torn
tell told told
think thought thought
throw threw thrown
tread trod trodden
understand understood understood
undertake undertook undertaken
upset upset upset
wake woke woken
wear wore worn
weave wove woven
weep wept wept
win won won
wind wound wound
withdraw withdrew withdrawn
wring wrung wrung
write wrote written
"""

# Verb forms that the regular rules would not find.
IRREGULAR_VERB_FORMS = """
be is present
be am present
be are present
be being ing
have has present
do does present
go goes present
die dying ing
lie lying ing
tie tying ing
"""

IRREGULAR_PLURALS = """
man men
woman women
child children
foot feet
tooth teeth
goose geese
mouse mice
ox oxen
person people
die dice
leaf leaves
knife knives
wife wives
life lives
half halves
wolf wolves
shelf shelves
thief thieves
loaf loaves
calf calves
self selves
sheaf sheaves
elf elves
scarf scarves
hoof hooves
wharf wharves
crisis crises
thesis theses
analysis analyses
basis bases
axis axes
phenomenon phenomena
criterion criteria
cactus cacti
fungus fungi
nucleus nuclei
radius radii
stimulus stimuli
alumnus alumni
medium media
datum data
bacterium bacteria
curriculum curricula
appendix appendices
index indices
matrix matrices
vertex vertices
"""

IRREGULAR_ADJECTIVES = """
good better best
bad worse worst
far farther farthest
far further furthest
little less least
many more most
"""


def irregular_forms():
    """Every irregular form as form -> list of (base, pos, form type)."""
    forms = defaultdict(list)
    for line in IRREGULAR_VERBS.split("\n"):
        if not line.strip():
            continue
        base, past, participle = line.split()
        if past == participle:
            forms[past].append((base, "v", "past"))
        else:
            if past != "-":
                forms[past].append((base, "v", "past"))
            if participle != "-" and participle != base:
                forms[participle].append((base, "v", "participle"))
    for line in IRREGULAR_VERB_FORMS.split("\n"):
        if line.strip():
            base, form, kind = line.split()
            forms[form].append((base, "v", kind))
    for line in IRREGULAR_PLURALS.split("\n"):
        if line.strip():
            base, form = line.split()
            forms[form].append((base, "n", "plural"))
    for line in IRREGULAR_ADJECTIVES.split("\n"):
        if line.strip():
            base, comparative, superlative = line.split()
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
    """All translations in the past form, or None unless every one has one."""
    out = []
    for t in translations:
        past = past_of_verb(t)
        if past is None:
            return None
        out.append(past)
    return out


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
    with gzip.open(dict_path, "rb") as f:
        data = f.read()
    entries = defaultdict(dict)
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
            text = data[start:start + size].decode("utf-8", errors="replace")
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


def first_translations(senses):
    items = []
    for sense in senses[:SENSES_PER_MEANING]:
        for t in sense:
            if t not in items:
                items.append(t)
    return items


def primary_pos(word, parts):
    preferred = PREFERRED_POS.get(word)
    if preferred in parts:
        return preferred
    return next(pos for pos in POS_ORDER if pos in parts)


class Record:
    __slots__ = ("word", "kind", "meaning", "base", "level")

    def __init__(self, word, kind, meaning, base, level):
        self.word, self.kind, self.meaning, self.base, self.level = word, kind, meaning, base, level

    def line(self):
        fields = [self.word.encode("ascii"), to_cp932(self.kind), self.meaning]
        if self.base is not None:
            fields.append(self.base.encode("ascii"))
        return b" ".join(fields) + b"\r\n"


def build(levels, entries):
    """The base records and the inflected records, each unordered."""
    bases = {}
    for word, level in levels.items():
        parts = entries.get(word)
        if not parts:
            continue
        pos = primary_pos(word, parts)
        meaning = join_meaning(first_translations(parts[pos]))
        if meaning:
            bases[word] = Record(word, KINDS[pos], meaning, None, level)

    irregular = irregular_forms()
    inflected = {}
    for form, level in levels.items():
        if form in bases:
            continue  # a word with a meaning of its own stands as a base
        candidates = irregular.get(form, []) + regular_bases(form)
        usable = [(b, p, k) for b, p, k in candidates if b in bases and p in entries[b]]
        if not usable:
            continue
        # Prefer the reading that matches the base's own part of speech.
        usable.sort(key=lambda c: 0 if KINDS[c[1]] == bases[c[0]].kind else 1)
        base, pos, kind = usable[0]
        translations = first_translations(entries[base][pos])
        if kind == "past":
            translations = past_meaning(translations) or translations
        meaning = join_meaning(translations)
        if meaning:
            inflected[form] = Record(form, "=" + KINDS[pos], meaning, base, level)
    return bases, inflected


CONTENT_KINDS = {KINDS[p] for p in ("n", "v", "adj", "adv")}


def file_order(records):
    """From the rarest to the commonest. In one list, function words ("as",
    "by") come before content words, and longer words before shorter ones, so
    that the computer plays short common nouns, verbs and adjectives first."""
    return sorted(records, key=lambda r: (-r.level, r.kind.lstrip("=") in CONTENT_KINDS, -len(r.word), r.word))


def check(record):
    assert len(record.word) <= MAX_WORD
    assert len(to_cp932(record.kind)) <= MAX_KIND
    assert 0 < len(record.meaning) <= MAX_MEANING
    assert not any(b in b" \t\r\n\v\f\x1a" for b in record.meaning)
    assert record.kind.startswith("=") == (record.base is not None)


def smallest_list(scowl_folder):
    """The words of the smallest SCOWL list, one a line, for the tests that
    check which words the computer offers first."""
    words = sorted(w for w, size in read_scowl(scowl_folder, SCOWL_SIZES[0]).items())
    return "".join(w + "\n" for w in words).encode("ascii")


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--scowl", default="/usr/share/dict/scowl")
    parser.add_argument("--freedict-index", default="/usr/share/dictd/freedict-eng-jpn.index")
    parser.add_argument("--freedict-dict", default="/usr/share/dictd/freedict-eng-jpn.dict.dz")
    parser.add_argument("--max-size", type=int, default=DEFAULT_MAX_SIZE)
    parser.add_argument("--output", default=os.path.join(root, "data", "aaa.dat"))
    parser.add_argument("--smallest-list", default=os.path.join(root, "tests", "data", "smallest-list.txt"))
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 unless the files on disk are what a rebuild gives, "
                             "77 when the packages are not installed")
    parser.add_argument("--stats", action="store_true", help="print counts per initial and per list")
    args = parser.parse_args(argv)

    if args.check and not all(os.path.exists(p) for p in (args.scowl, args.freedict_index, args.freedict_dict)):
        print("scowl or dict-freedict-eng-jpn is not installed; nothing to compare")
        return 77

    levels = read_scowl(args.scowl, args.max_size)
    entries = read_freedict(args.freedict_index, args.freedict_dict)
    bases, inflected = build(levels, entries)
    records = file_order(inflected.values()) + file_order(bases.values())
    for r in records:
        check(r)
    outputs = {
        args.output: b"".join(r.line() for r in records),
        args.smallest_list: smallest_list(args.scowl),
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

    print(f"{len(bases)} base words, {len(inflected)} inflected forms -> {args.output}")
    if args.stats:
        per_initial = Counter(w[0] for w in bases)
        per_initial_inflected = Counter(w[0] for w in inflected)
        print("initial  base  inflected")
        for ch in "abcdefghijklmnopqrstuvwxyz":
            print(f"{ch:>7} {per_initial[ch]:>5} {per_initial_inflected[ch]:>10}")
        print("list  words  base  inflected  covered")
        for size in SCOWL_SIZES:
            if size > args.max_size:
                break
            words = [w for w, lv in levels.items() if lv == size]
            b = sum(1 for w in words if w in bases)
            i = sum(1 for w in words if w in inflected)
            print(f"{size:>4} {len(words):>6} {b:>5} {i:>10} {100.0 * (b + i) / max(1, len(words)):>7.1f}%")
    return 0


if __name__ == "__main__":
    sys.exit(main())
