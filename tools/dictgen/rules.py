"""What a record may not be: the block lists, and the shape rules a meaning
follows (a verb reads as a verb, a past form as past, kana where a kanji is
not in common use). A record that breaks one stops the build; where a rule
cannot tell, our decisions table says so, with its reason."""

import re

from .japanese import COMPARATIVE, SUPERLATIVE, is_gradable, is_kanji, is_verb, past_of_verb

# Rule name -> what it asks, as the report prints it.
RULES = {
    "verb": "a verb's first item reads as a verb (a u-row kana or する at its end)",
    "adjective": "an adjective's first item reads as an adjective (い, な, の, た ... at its end)",
    "past": "a past form's first item reads as past (た or だ at its end)",
    "comparative": "a comparative's first item reads as one (より～, もっと～)",
    "superlative": "a superlative's first item reads as one (最も～, 一番～)",
    "joyo": "no kanji outside the common-use list in the first item",
    "latin": "no Latin letters in the meaning",
    "full-stop": "no full stop in the meaning",
    "fragment": "no fragment as an item (an empty item, one that starts mid-word, unbalanced brackets)",
    "other-kind": "a form made from a base word of its own kind (a verb form from a verb, a plural from a noun)",
    "conjugation": "a made form's items are its base's items in the form's grammar (跳ぶ -> 跳んだ, 大きい -> より大きい)",
}

# The base kinds each made form's kind is made from.
FORM_BASE_KINDS = {"=動詞": ("動詞",), "=名詞": ("名詞", "数詞"), "=形容詞": ("形容詞",)}

# A verb's dictionary form, or its negative (意見が合わない).
VERB_ENDINGS = tuple("うくぐすずつぬふぶぷむゆる") + ("ない",)
# An adjective: 大きい, 静かな, 木製の, 疲れた; a clause that describes
# (役に立つ, 驚くべき); one said only of someone, in the て form (afraid:
# 恐れて, ready: 準備ができて).
ADJECTIVE_ENDINGS = ("い", "な", "の", "た", "だ", "べき", "て", "で") + tuple("うくぐすずつぬふぶぷむゆる")
COMPARATIVE_STARTS = (COMPARATIVE, "もっと")
SUPERLATIVE_STARTS = (SUPERLATIVE, "一番")
# The form types whose record reads in the form's own grammar, with the
# kind such a record has; a participle given as an adjective (detailed:
# 詳しい) follows the adjective rule instead.
FORM_RULES = {"past": ("past", "動詞"), "participle": ("past", "動詞"),
              "comparative": ("comparative", "形容詞"), "superlative": ("superlative", "形容詞")}
KIND_RULES = {"動詞": "verb", "形容詞": "adjective"}

LATIN_RE = re.compile(r"[A-Za-zＡ-Ｚａ-ｚ]")
FULL_STOP_RE = re.compile(r"[.。．｡]")
# A word never starts with these (a piece cut from a longer word).
NO_START = set("ぁぃぅぇぉっゃゅょゎんァィゥェォッャュョヮンー、ー")
SYMBOLS_ONLY_RE = re.compile(r"^[～〜・\-‐―　0-9０-９]*$")


def blocked_item(item, blocked_terms):
    """A meaning item is blocked when it is a blocked term as a whole, also
    with its bracketed parts ("（お）") left out."""
    bare = re.sub(r"（[^（）]*）", "", item)
    return item in blocked_terms or bare in blocked_terms


def is_fragment(item):
    if not item or item[0] in NO_START or SYMBOLS_ONLY_RE.match(item) and not item.isdigit():
        return True
    depth = 0
    for ch in item:
        depth += {"（": 1, "）": -1}.get(ch, 0)
        if depth < 0:
            return True
    return depth != 0


def broken_rules(kind, items, form, joyo):
    """The names of the shape rules that a record of this kind, meaning
    items and form type (None for a base word) breaks."""
    broken = []
    first = items[0] if items else ""
    rule = None
    if form in FORM_RULES and FORM_RULES[form][1] == kind.lstrip("="):
        rule = FORM_RULES[form][0]
    elif form not in ("plural", "present", "ing"):
        rule = KIND_RULES.get(kind.lstrip("="))
    bare = first.lstrip("～")
    if rule == "verb" and not (bare.endswith(VERB_ENDINGS)):
        broken.append("verb")
    elif rule == "adjective" and not bare.endswith(ADJECTIVE_ENDINGS):
        broken.append("adjective")
    elif rule == "past" and not bare.endswith(("た", "だ")):
        broken.append("past")
    elif rule == "comparative" and not bare.startswith(COMPARATIVE_STARTS):
        broken.append("comparative")
    elif rule == "superlative" and not bare.startswith(SUPERLATIVE_STARTS):
        broken.append("superlative")
    if any(is_kanji(ch) and ch not in joyo for ch in first):
        broken.append("joyo")
    meaning = "".join(items)
    if LATIN_RE.search(meaning):
        broken.append("latin")
    if FULL_STOP_RE.search(meaning):
        broken.append("full-stop")
    if any(is_fragment(i) for i in items):
        broken.append("fragment")
    return broken


def broken_form_rules(kind, items, form, base_kind, base_items):
    """The rules that a form made from its base's entry (not one of our
    table) breaks: its base is of its own kind, and each item is one of the
    base's items in the form's grammar, never a noun conjugated as a verb
    (ひしゃく -> ひしゃいた) or a state graded (最も口のきけない)."""
    if base_kind not in FORM_BASE_KINDS.get(kind, ()):
        return ["other-kind"]
    if form in ("past", "participle"):
        made = {past_of_verb(i) for i in base_items if is_verb(i)}
    elif form in ("comparative", "superlative"):
        prefix = COMPARATIVE if form == "comparative" else SUPERLATIVE
        made = {prefix + i for i in base_items if is_gradable(i)} if is_gradable(base_items[0]) else set()
    else:
        made = set(base_items)
    return [] if items and all(i in made for i in items) else ["conjugation"]
