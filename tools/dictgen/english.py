"""English inflections: which base word an inflected form may belong to.

Form types: "past" (simple past, or past and past participle alike),
"participle" (past participle only), "plural", "present" (third person),
"ing", "comparative", "superlative". The irregular ones are in
tools/dictionary/.
"""

import os
from collections import defaultdict

from .tables import read_table

# The corpus tags of each form type.
FORM_TAGS = {
    "past": ("vbd", "vbn"), "participle": ("vbn",), "present": ("vbz",), "ing": ("vbg",),
    "plural": ("nns",), "comparative": ("jjr", "rbr"), "superlative": ("jjs", "rbs"),
}


def irregular_forms(tables, problems):
    """Every irregular form as form -> list of (base, pos, form type)."""
    forms = defaultdict(list)
    for base, past, participle in read_table(os.path.join(tables, "irregular-verbs.tsv"), 3, problems):
        if past == participle:
            forms[past].append((base, "v", "past"))
        else:
            if past != "-":
                forms[past].append((base, "v", "past"))
            if participle != "-" and participle != base:
                forms[participle].append((base, "v", "participle"))
    for base, form, kind in read_table(os.path.join(tables, "irregular-verb-forms.tsv"), 3, problems):
        forms[form].append((base, "v", kind))
    for base, form in read_table(os.path.join(tables, "irregular-plurals.tsv"), 2, problems):
        forms[form].append((base, "n", "plural"))
    for base, comparative, superlative in read_table(os.path.join(tables, "irregular-adjectives.tsv"), 3, problems):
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


def _syllables(word):
    """Vowel groups: "hop" 1, "visit" 2; a "y" after a vowel or at the
    start is a consonant, "qu" is one consonant."""
    w = word.replace("qu", "qw")
    groups, before = 0, False
    for n, ch in enumerate(w):
        vowel = ch in VOWELS or (ch == "y" and n > 0 and not before)
        if vowel and not before:
            groups += 1
        before = vowel
    return groups


def _ends_cvc(word):
    """Consonant, vowel, consonant at the end, the last not w, x or y: the
    shape whose final consonant doubles before -ed, -ing, -er, -est."""
    w = word.replace("qu", "qw")
    return (len(w) >= 3 and w[-1] not in VOWELS and w[-1] not in "wxy" and w[-2] in VOWELS
            and w[-3] not in VOWELS)


def _suffixed(base, suffix):
    """base + a suffix that starts with a vowel (-ed, -ing, -er, -est), by
    the spelling rules: hope -> hoped, hoping; try -> tried, trying; hop ->
    hopped only (one syllable); visit -> visited, admit -> admitted (the
    stress, which decides it in a longer word, is not in the lists)."""
    e = suffix[1:] if suffix[0] == "e" else None  # "d" of -ed, "r" of -er
    if base.endswith("ie") and suffix == "ing":
        return {base[:-2] + "ying"}
    if base.endswith("e"):
        out = {base + e} if e is not None else {base[:-1] + suffix}
        if suffix == "ing" and base.endswith(("ee", "oe", "ye")):
            out = {base + suffix}
        return out
    if base.endswith("y") and len(base) > 2 and base[-2] not in VOWELS and suffix != "ing":
        return {base[:-1] + "i" + suffix}
    if base.endswith("c") and suffix in ("ed", "ing"):
        return {base + "k" + suffix, base + suffix}  # picnicked; arced
    if _ends_cvc(base):
        doubled = base + base[-1] + suffix
        return {doubled} if _syllables(base) == 1 else {doubled, base + suffix}
    return {base + suffix}


def regular_forms(base, kind):
    """The forms of a base of the given form type that the regular spelling
    rules make."""
    if kind in ("plural", "present"):
        if base.endswith("y") and len(base) > 2 and base[-2] not in VOWELS:
            return {base[:-1] + "ies"}
        if base.endswith(("s", "x", "z", "ch", "sh")):
            return {base + "es"}
        if base.endswith("o"):
            return {base + "s", base + "es"}
        return {base + "s"}
    suffix = {"past": "ed", "participle": "ed", "ing": "ing", "comparative": "er", "superlative": "est"}.get(kind)
    return _suffixed(base, suffix) if suffix else set()
