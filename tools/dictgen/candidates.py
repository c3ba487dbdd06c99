"""The packaged dictionaries' translations, ranked: the candidates and
evidence for an entry still to edit, and the corpus counts that tell a
word's likelier reading. Nothing here ships as it is."""

import math
import re
from collections import defaultdict

from .japanese import is_kana, is_katakana_word
from .rules import blocked_item
from .sources import dict_entries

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


def tag_weight(tags, wanted):
    """How often the word is used with one of the wanted tags, relatively."""
    return sum(math.exp(v) * TAG_SHARE.get(t, 0.001) for t, v in tags.items() if t in wanted)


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
