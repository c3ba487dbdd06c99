"""The command line: python3 -m dictgen (from tools/, or with tools/ on
PYTHONPATH); tools/make-dictionary.sh installs the packages first."""

import argparse
import os
import sys
from collections import Counter

from . import build as b
from . import candidates, english, limits, rules, sources, tables

ROOT = tables.ROOT
TABLES = tables.TABLES


def parse_args(argv):
    parser = argparse.ArgumentParser(prog="dictgen", description=__doc__.split("\n")[0])
    parser.add_argument("--scowl", default="/usr/share/dict/scowl")
    parser.add_argument("--frequency", default="/usr/share/pocketsphinx/model/en-us/en-us.lm.bin")
    parser.add_argument("--poslex", default="/usr/share/festival/dicts/wsj.wp39.poslexR")
    parser.add_argument("--kanjidic", default="/usr/share/edict/kanjidic",
                        help="rewrites the table of common-use kanji from it; empty: use the table as it is")
    parser.add_argument("--freedict-index", default="/usr/share/dictd/freedict-eng-jpn.index")
    parser.add_argument("--freedict-dict", default="/usr/share/dictd/freedict-eng-jpn.dict.dz")
    parser.add_argument("--jpn-eng-index", default="/usr/share/dictd/freedict-jpn-eng.index")
    parser.add_argument("--jpn-eng-dict", default="/usr/share/dictd/freedict-jpn-eng.dict.dz")
    parser.add_argument("--own", default=tables.OWN_MEANINGS)
    parser.add_argument("--tables", default=TABLES)
    parser.add_argument("--headers", default=limits.HEADERS, help="the C++ headers that give the format's limits")
    parser.add_argument("--max-size", type=int, default=b.DEFAULT_MAX_SIZE)
    parser.add_argument("--output", default=os.path.join(ROOT, "data", "aaa.dat"))
    parser.add_argument("--smallest-list", default=os.path.join(ROOT, "tests", "data", "smallest-list.txt"))
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 unless the files on disk are what a rebuild gives, "
                             "77 when the packages are not installed")
    parser.add_argument("--stats", action="store_true",
                        help="print counts per initial and per list, and the shape rules' counts")
    parser.add_argument("--still-to-edit", metavar="FILE",
                        help="write the words of the lists up to --max-size that have no edited entry, "
                             "with the packaged dictionaries' candidate kind and meaning")
    return parser.parse_args(argv)


def read_sources(args, problems):
    """The parsed sources of one build; the problems of our tables go to
    problems."""
    levels = sources.read_scowl(args.scowl, b.FILL_MAX_SIZE)
    t = args.tables
    joyo_path = os.path.join(t, "joyo-kanji.txt")
    joyo = (sources.read_kanjidic(args.kanjidic) if args.kanjidic
            else tables.read_joyo(joyo_path, problems))
    return b.Sources(
        levels, tables.read_own_meanings(args.own, problems), english.irregular_forms(t, problems),
        blocked_words=tables.read_list(os.path.join(t, "blocked-words.txt"), problems),
        blocked_terms=tables.read_list(os.path.join(t, "blocked-terms.txt"), problems),
        left_out=tables.read_list(os.path.join(t, "left-out-words.txt"), problems),
        decisions=tables.read_decisions(os.path.join(t, "shape-decisions.tsv"), problems),
        joyo=joyo,
        frequency=sources.read_frequency(args.frequency) if args.frequency else None,
        poslex=sources.read_poslex(args.poslex) if args.poslex else None,
        first_replies=[r[0] for r in tables.read_table(os.path.join(t, "first-replies.txt"), 1, problems)])


def joyo_table(kanji):
    head = ("# The common-use (jōyō) kanji, grades 1 to 8 of kanjidic, one a line: a\n"
            "# meaning's first item uses no other. Written by python3 -m dictgen from the\n"
            "# kanjidic package; the shipped list's tests read it here.\n")
    return (head + "".join(k + "\n" for k in sorted(kanji))).encode("utf-8")


def main(argv=None):
    args = parse_args(argv)
    needed = [args.scowl, args.frequency, args.poslex, args.kanjidic]
    if args.still_to_edit:
        needed += [args.freedict_index, args.freedict_dict, args.jpn_eng_index, args.jpn_eng_dict]
    missing = [p for p in needed if p and not os.path.exists(p)]
    if missing:
        print("not installed: " + ", ".join(missing) + (": nothing to compare" if args.check else ""))
        return 77 if args.check else 2

    problems = []
    try:
        lim = limits.load(args.headers)
        src = read_sources(args, problems)
    except (limits.LimitsError, sources.SourceError) as e:
        problems.append(str(e))
        return report(problems)
    out = b.build(src, lim, args.max_size)
    common, missing, waiting = b.common_words(src.levels, out, src)
    problems += out.problems + missing
    records = (b.file_order(out.inflected.values(), src.frequency)
               + b.file_order(out.bases.values(), src.frequency, src.first_replies))
    if args.stats:
        print_stats(src, out, args.max_size)
        print(f"words of the smallest list that wait for an edited entry: {len(waiting)}"
              + (" (" + " ".join(waiting[:30]) + (" ...)" if len(waiting) > 30 else ")") if waiting else ""))
        print(f"forms of our table that wait for their base's entry: {len(out.awaiting_base)}")
    if problems:
        return report(problems)

    outputs = {
        args.output: b"".join(r.line(lim) for r in records),
        args.smallest_list: b.smallest_list(common),
    }
    if args.kanjidic:
        outputs[os.path.join(args.tables, "joyo-kanji.txt")] = joyo_table(src.joyo)
    if args.still_to_edit:
        outputs[args.still_to_edit] = still_to_edit(args, src, out)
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
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    print(f"{len(records)} records: {len(out.bases)} base words, {len(out.inflected)} inflected forms, "
          f"{sum(1 for r in records if r.own)} from our own table -> {args.output}")
    return 0


def report(problems):
    print("the word list would not ship:\n  " + "\n  ".join(problems), file=sys.stderr)
    return 1


def print_stats(src, out, max_size):
    bases, inflected = out.bases, out.inflected
    per_initial = Counter(w[0] for w in bases)
    per_initial_inflected = Counter(w[0] for w in inflected)
    print("initial  base  inflected")
    for ch in "abcdefghijklmnopqrstuvwxyz":
        print(f"{ch:>7} {per_initial[ch]:>5} {per_initial_inflected[ch]:>10}")
    print("list  words  edited  left-out  base  inflected  covered")
    for size in sources.SCOWL_SIZES:
        if size > b.FILL_MAX_SIZE:
            break
        words = [w for w, lv in src.levels.items() if lv == size]
        edited = sum(1 for w in words if w in src.own and src.own[w].base is None)
        left = sum(1 for w in words if w in src.left_out)
        nb = sum(1 for w in words if w in bases)
        ni = sum(1 for w in words if w in inflected)
        print(f"{size:>4} {len(words):>6} {edited:>7} {left:>9} {nb:>5} {ni:>10} "
              f"{100.0 * (nb + ni) / max(1, len(words)):>7.1f}%")
    broken = Counter()
    for p in out.problems:
        for name, text in rules.RULES.items():
            if text in p:
                broken[name] += 1
    decided = Counter(rule for _, rule, _ in out.decided)
    print("shape rule     broken  decided by our table")
    for name in rules.RULES:
        print(f"{name:<13} {broken[name]:>7} {decided[name]:>21}")
    print(f"forms not shipped, their base words all of another kind: {len(out.other_kind)}; "
          f"made alike by two words with other meanings: {len(out.ambiguous)}")
    if out.unmade_forms:
        print("forms not shipped, their meaning not made from the base: "
              + ", ".join(f"{k} {n}" for k, n in sorted(out.unmade_forms.items())))


def still_to_edit(args, src, out):
    """The words of the lists up to max_size that ship as neither a base
    word nor a form and that nobody left out, with the packaged
    dictionaries' candidates: evidence for the editor, never shipped."""
    entries = sources.read_freedict(args.freedict_index, args.freedict_dict)
    je = candidates.read_jpn_eng(args.jpn_eng_index, args.jpn_eng_dict)
    preferred = dict(tables.read_table(os.path.join(args.tables, "part-of-speech.tsv"), 2, []))
    lines = []
    for word, level in sorted(src.levels.items(), key=lambda i: (i[1], i[0])):
        if (level > args.max_size or word in out.bases or word in out.inflected or word in src.left_out
                or word in src.own or src.is_blocked(word) or word not in entries):
            continue
        parts = entries[word]
        pos = candidates.primary_pos(word, parts, preferred, src.poslex.get(word))
        items = candidates.ranked_translations(word, parts[pos], je, src.blocked_terms)
        lines.append(f"{word}\t{level}\t{sources.KINDS[pos]}\t{'、'.join(items[:3])}\n")
    return "".join(lines).encode("utf-8")
