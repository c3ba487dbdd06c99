"""The records of the list, from what the sources hold: a pure step, which
reads no file and collects every problem instead of stopping at the first."""

from collections import Counter

from . import english, japanese, rules
from .candidates import tag_weight
from .japanese import SEPARATOR, join_meaning, to_cp932
from .sources import SCOWL_SIZES

# Size 50 is the largest list of words that a dictionary for general readers
# would hold; 55 and above add rare words, taken only for initials that
# would run short.
DEFAULT_MAX_SIZE = 50
FILL_MAX_SIZE = 80
CHAIN_TARGET = 150
MAX_ITEMS = 3

# The part of speech whose inflections a kind of our table takes: a form of
# a kind is made only from a base of that kind ("ladled" is no form of the
# noun ladle, "fasts" none of the adjective fast). Adverbs take none:
# "faster" is the adjective's, and "more quickly" is no word; the forms of
# can and will are words of their own.
KIND_POS = {"名詞": "n", "数詞": "n", "動詞": "v", "形容詞": "adj"}
POS_KIND = {"n": "名詞", "v": "動詞", "adj": "形容詞"}
CONTENT_KINDS = {"名詞", "動詞", "形容詞", "副詞"}


class Record:
    __slots__ = ("word", "kind", "items", "base", "level", "own", "form")

    def __init__(self, word, kind, items, base, level, own=False, form=None):
        self.word, self.kind, self.items, self.base, self.level = word, kind, list(items), base, level
        self.own, self.form = own, form

    def meaning(self, limits):
        return join_meaning(self.items[:MAX_ITEMS], limits.meaning)

    def line(self, limits):
        fields = [self.word.encode("ascii"), to_cp932(self.kind), self.meaning(limits)]
        if self.base is not None:
            fields.append(self.base.encode("ascii"))
        return b" ".join(fields) + b"\r\n"


class Sources:
    """Everything one build reads, already parsed."""

    def __init__(self, levels, own, irregular, blocked_words=(), blocked_terms=(), left_out=(),
                 decisions=None, joyo=(), frequency=None, poslex=None, first_replies=()):
        self.levels, self.own, self.irregular = levels, own, irregular
        self.blocked_words, self.blocked_terms = set(blocked_words), set(blocked_terms)
        self.left_out, self.decisions, self.joyo = set(left_out), decisions or {}, set(joyo)
        self.frequency, self.poslex = frequency or {}, poslex or {}
        self.first_replies = list(first_replies)
        self.irregular_past = {}  # verb -> its past forms of the irregular tables
        for form, readings in self.irregular.items():
            for base, pos, kind in readings:
                if pos == "v" and kind == "past":  # "show - shown": showed is regular
                    self.irregular_past.setdefault(base, set()).add(form)

    def bases_of(self, form):
        """(base, pos, form type) readings of a word as an inflected form."""
        return [c for c in self.irregular.get(form, []) + english.regular_bases(form) if c[0] != form]

    def readings(self, form):
        """The readings of bases_of that English spelling makes so: "hoped"
        is hope + d, since hop doubles its p (hopped); "singed" is singe's,
        since sing's past is sang; "burned" is burn's beside burnt. An
        irregular verb's regular past is one only where the tables list it
        ("hanged" beside hung)."""
        irregular = self.irregular.get(form, [])
        out = []
        for reading in irregular + english.regular_bases(form):
            base, pos, kind = reading
            if base == form or reading in out:
                continue
            if reading not in irregular:
                if form not in english.regular_forms(base, kind):
                    continue
                if kind in ("past", "participle") and not self.regular_past_too(base):
                    continue
            out.append(reading)
        return out

    def regular_past_too(self, base):
        """Whether a verb has a regular past: it has no irregular one, or
        that one is only the -t spelling of it (burnt, dreamt, spelt)."""
        pasts = self.irregular_past.get(base)
        if not pasts:
            return True
        return any(p == base + "t" or (base[-1] == base[-2] and p == base[:-1] + "t") for p in pasts)

    def is_blocked(self, word):
        """A blocked word, or an inflected form of one ("spiced" is a form
        of "spice" as well, so it stays)."""
        if word in self.blocked_words:
            return True
        bases = {b for b, _, _ in self.bases_of(word) if b in self.levels or b in self.blocked_words}
        return bool(bases) and bases <= self.blocked_words

    def form_type(self, form, base):
        """The form type of an inflected form of a known base, or None."""
        return next((k for b, _, k in self.bases_of(form) if b == base), None)


def verb_items(entry):
    """The items of a noun entry that are verbs ("ring": 指輪、輪、鳴る):
    one with する, or a later item in a verb's form, never the first one,
    which is of the entry's kind (いす, くつ)."""
    return [i for n, i in enumerate(entry.items) if i.endswith("する") or (n > 0 and i[-1] in japanese.VERB_ENDINGS)]


def takes(entry, pos):
    """Whether an entry can be the base of a form of the given part of
    speech: only by its own kind."""
    return KIND_POS.get(entry.kind) == pos


def form_items(entry, pos, form):
    """The meaning of an inflected form, made from its base's edited one in
    Japanese grammar; None when it cannot be made."""
    if pos == "v":
        verbs = [i for i in entry.items if japanese.is_verb(i)]
        if form in ("past", "participle"):
            return japanese.past_meaning(verbs)
        # "hopes" 望む, not the noun 希望; "wants" 欲しい, as our table decided for want
        return verbs or list(entry.items)
    if form == "plural":
        # "rings" 指輪、輪, not the verb 鳴る
        return [i for i in entry.items if i not in verb_items(entry)] or list(entry.items)
    if form in ("comparative", "superlative"):
        return japanese.graded_meaning(entry.items, form)
    return list(entry.items)


def in_use(form, kind, sources):
    """A learner meets the form: the frequency data has it ("payed",
    "numbest" it has not), and for a comparative or superlative that the
    corpus counts know, they use it as one ("outer" is an adjective of its
    own)."""
    if sources.frequency and form not in sources.frequency:
        return False
    if kind in ("comparative", "superlative") and form in sources.poslex:
        return tag_weight(sources.poslex[form], english.FORM_TAGS[kind]) > 0
    return True


class Outcome:
    """What one build made, and what stops it from shipping."""

    def __init__(self):
        self.bases, self.inflected, self.problems = {}, {}, []
        self.unmade_forms = Counter()  # form type -> forms whose meaning could not be made
        self.decided = []  # (word, rule, reason) our table decided
        self.awaiting_base = set()  # forms of our table whose base has no edited entry yet
        self.other_kind = set()  # forms whose only base words are of another kind
        self.ambiguous = set()  # forms of two words that our table does not decide


def build(sources, limits, max_size=DEFAULT_MAX_SIZE):
    """The base records and the inflected records, each unordered, with the
    problems that stop the list from shipping."""
    out = Outcome()
    levels, own = sources.levels, sources.own
    bases = out.bases
    for word, level in levels.items():
        if sources.is_blocked(word):
            continue
        entry = own.get(word)
        if entry is None or entry.base is not None:
            continue  # no edited entry: not shipped as a base word
        if word in sources.left_out:
            out.problems.append(f"{word}: both edited and left out")
        bases[word] = Record(word, entry.kind, entry.items, None, level, own=True)

    # Short chains take words from the larger lists, commonest first.
    count = Counter(w[0] for w, r in bases.items() if r.level <= max_size)
    for word in sorted((w for w in bases if levels[w] > max_size),
                       key=lambda w: (levels[w], -sources.frequency.get(w, -1e30), w)):
        if count[word[0]] < CHAIN_TARGET:
            count[word[0]] += 1
        else:
            del bases[word]

    inflected = out.inflected
    for form, level in levels.items():
        if sources.is_blocked(form):
            continue
        entry = own.get(form)
        if entry is not None:
            if entry.base is not None:
                if entry.base not in levels or entry.base in sources.left_out:
                    out.problems.append(f"{form}: its base {entry.base} is no base word of the lists")
                    continue
                if entry.base not in bases:
                    out.awaiting_base.add(form)  # its base has no edited entry yet
                    continue
                inflected[form] = Record(form, "=" + entry.kind, entry.items, entry.base, level, own=True,
                                         form=sources.form_type(form, entry.base))
            continue
        if level > max_size:
            continue
        readings = sources.readings(form)
        candidates = [(b, p, k) for b, p, k in readings
                      if b in bases and levels[b] <= max_size and takes(own[b], p)]
        if not candidates:
            if any(b in bases and levels[b] <= max_size and in_use(form, k, sources)
                   and k not in ("comparative", "superlative") for b, _, k in readings):
                out.other_kind.add(form)  # "ladled": ladle is a noun
            continue
        # A form the irregular tables give ("leaves" of leaf, "does" of do)
        # is that word's; else the commonest base word's ("putting" is put's,
        # not putt's).
        irregular = sources.irregular.get(form, [])
        base, pos, kind = min(candidates, key=lambda c: (c not in irregular, levels[c[0]], candidates.index(c)))
        if not in_use(form, kind, sources):
            continue
        items = form_items(own[base], pos, kind)
        if not items:
            out.unmade_forms[kind] += 1
            continue
        if (base, pos, kind) not in irregular and ambiguous(form, base, items, candidates, sources):
            out.ambiguous.add(form)
            continue
        inflected[form] = Record(form, "=" + POS_KIND[pos], items[:MAX_ITEMS], base, level, form=kind)

    order_first_replies(sources, out)
    for record in list(bases.values()) + list(inflected.values()):
        out.problems += check(record, sources, limits, out.decided)
    return out


def ambiguous(form, base, items, candidates, sources):
    """A regular form that another base word, as common, makes as regularly
    with another meaning: neither reading can be told to be the one meant.
    "axes" of ax and of axe ships, both giving it the same meaning."""
    level = sources.levels[base]
    for other, pos, kind in candidates:
        if other != base and sources.levels[other] <= level and form_items(sources.own[other], pos, kind) != items:
            return True
    return False


def order_first_replies(sources, out):
    """The words the computer offers first for their initial, in our table's
    order: each must be a base word that ships, or one still to edit."""
    for word in sources.first_replies:
        if word not in out.bases and (word in sources.own or word in sources.left_out or word not in sources.levels):
            out.problems.append(f"{word}: a first reply that is no base word of the list")


def file_order(records, frequency, first_replies=()):
    """From the rarest to the commonest: by list, then in one list by how
    common the word is in running text. In one list, function words ("as",
    "by") come before content words, so that the computer plays common
    nouns, verbs and adjectives first; the first replies of our table stand
    last of all, the first of them last."""
    first = {w: i for i, w in enumerate(first_replies)}
    return sorted(records, key=lambda r: (r.word in first, -first.get(r.word, 0), -r.level,
                                          r.kind.lstrip("=") in CONTENT_KINDS,
                                          frequency.get(r.word, -1e30), -len(r.word), r.word))


def check(record, sources, limits, decided):
    """The limits of the file format, the block lists and the shape rules:
    anything that would ship broken is a problem, not something to skip
    quietly."""
    problems = []
    meaning = record.meaning(limits)
    if len(record.word) > limits.word:
        problems.append("a word longer than the loader reads")
    if len(to_cp932(record.kind)) > limits.kind:
        problems.append("a kind longer than the loader reads")
    if not meaning:
        problems.append("an empty meaning")
    if record.base is not None and len(record.base) > limits.base:
        problems.append("a base word longer than the loader reads")
    if any(b in b" \t\r\n\v\f\x1a" for b in meaning):
        problems.append("a space or control byte in the meaning")
    if sources.is_blocked(record.word):
        problems.append("a blocked word")
    items = meaning.decode("cp932").split(SEPARATOR)
    problems += [f"the blocked term {item}" for item in items if rules.blocked_item(item, sources.blocked_terms)]
    broken = rules.broken_rules(record.kind, items, record.form, sources.joyo)
    if record.base is not None and not record.own:
        base = sources.own[record.base]
        broken += rules.broken_form_rules(record.kind, items, record.form, base.kind, base.items)
    for rule in broken:
        reason = sources.decisions.get((record.word, rule))
        if reason is not None:
            decided.append((record.word, rule, reason))
        else:
            problems.append(f"{rules.RULES[rule]}: {'、'.join(items)}")
    return [f"{record.word}: {p}" for p in problems]


def smallest_list(words):
    """The words of the smallest SCOWL list that must have a meaning, one a
    line; the computer offers one of them first."""
    return "".join(w + "\n" for w in sorted(words)).encode("ascii")


def awaiting_edit(word, sources):
    """A word that has no edited entry and that nobody left out, or whose
    base reading has none: the editing of the list has not reached it."""
    def open_word(w):
        return w not in sources.own and w not in sources.left_out
    own = sources.own.get(word)
    if own is not None and own.base is not None:
        return open_word(own.base)
    return open_word(word) or any(open_word(b) for b, _, _ in sources.bases_of(word) if b in sources.levels)


def common_words(levels, out, sources):
    """The words of the smallest list that must have a meaning, and the
    problems of those that have none: each needs an edited entry (or a form
    row of our table), unless our table leaves it out or the editing has not
    reached it yet (then it is counted, not shipped)."""
    shipped = set(out.bases) | set(out.inflected)
    must, problems, waiting = [], [], []
    for w, size in sorted(levels.items()):
        if size != SCOWL_SIZES[0] or sources.is_blocked(w) or (w in sources.left_out and w not in shipped):
            continue
        if w in shipped:
            must.append(w)
        elif awaiting_edit(w, sources):
            waiting.append(w)
        else:
            must.append(w)
            problems.append(f"{w}: a word of the smallest list without a meaning")
    return must, problems, waiting
