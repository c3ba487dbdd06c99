"""The shape rules and block lists, on examples and on the shipped list
itself (data/aaa.dat, read as the game reads it; no package needed)."""

import os
import unittest

from dictgen import build, english, rules, tables

ROOT = tables.ROOT
SHIPPED = os.path.join(ROOT, "data", "aaa.dat")


def table_path(name):
    return os.path.join(tables.TABLES, name)


def read_tables():
    problems = []
    found = {
        "joyo": tables.read_joyo(table_path("joyo-kanji.txt"), problems),
        "words": tables.read_list(table_path("blocked-words.txt"), problems),
        "terms": tables.read_list(table_path("blocked-terms.txt"), problems),
        "decisions": tables.read_decisions(table_path("shape-decisions.tsv"), problems),
        "own": tables.read_own_meanings(tables.OWN_MEANINGS, problems),
        "irregular": english.irregular_forms(tables.TABLES, problems),
    }
    return found, problems


def shipped_records():
    """(word, kind, items, base or None), in the file's order."""
    with open(SHIPPED, "rb") as f:
        lines = f.read().decode("cp932").split("\r\n")
    out = []
    for line in lines:
        if line:
            fields = line.split(" ")
            out.append((fields[0], fields[1], fields[2].split("、"), fields[3] if len(fields) > 3 else None))
    return out


class ShapeRules(unittest.TestCase):
    def test_examples_of_each_rule(self):
        joyo = tables.read_joyo(table_path("joyo-kanji.txt"), [])
        cases = [
            # rule, kind, items, form type, breaks it
            ("verb", "動詞", ["消化する"], None, False),
            ("verb", "動詞", ["見捨てる", "捨てる"], None, False),
            ("verb", "動詞", ["～に頼る"], None, False),
            ("verb", "動詞", ["消化"], None, True),                 # digest: a bare noun
            ("verb", "動詞", ["圧倒"], None, True),                 # overwhelm
            ("adjective", "形容詞", ["無能な"], None, False),
            ("adjective", "形容詞", ["大きい"], None, False),
            ("adjective", "形容詞", ["木製の"], None, False),
            ("adjective", "形容詞", ["疲れた"], None, False),
            ("adjective", "形容詞", ["恐れて"], None, False),     # afraid: said only of someone
            ("adjective", "形容詞", ["無能"], None, True),         # incompetent
            ("adjective", "形容詞", ["惨め"], None, True),         # miserable
            ("past", "=動詞", ["売った"], "past", False),
            ("past", "=動詞", ["体系化した"], "past", False),
            ("past", "=動詞", ["売る"], "past", True),            # sold
            ("past", "=動詞", ["上回る"], "past", True),          # outweighed
            ("past", "=動詞", ["体系化"], "participle", True),    # systematized
            ("adjective", "=形容詞", ["詳しい"], "participle", False),  # detailed, as an adjective
            ("comparative", "=形容詞", ["より大きい"], "comparative", False),
            ("comparative", "=形容詞", ["もっと大きい"], "comparative", False),
            ("comparative", "=形容詞", ["大きい"], "comparative", True),
            ("superlative", "=形容詞", ["最も大きい"], "superlative", False),
            ("superlative", "=形容詞", ["一番大きい"], "superlative", False),
            ("superlative", "=形容詞", ["厳粛な"], "superlative", True),   # gravest
            ("verb", "=動詞", ["走る"], "present", False),        # runs keeps the base's
            ("joyo", "名詞", ["ぶどう"], None, False),
            ("joyo", "名詞", ["葡萄"], None, True),
            ("joyo", "名詞", ["もみの木"], None, False),
            ("joyo", "名詞", ["樅"], None, True),
            ("joyo", "名詞", ["花", "雌蕊"], None, False),        # only the first item
            ("joyo", "名詞", ["雌蕊"], None, True),
            ("latin", "名詞", ["Tシャツ"], None, True),
            ("latin", "名詞", ["いきかええｒ7"], None, True),
            ("latin", "名詞", ["シャツ"], None, False),
            ("full-stop", "名詞", ["猫。"], None, True),
            ("full-stop", "名詞", ["猫", "ネコ"], None, False),
            ("fragment", "名詞", ["ったく"], None, True),
            ("fragment", "名詞", ["（卵を）産む"], None, False),
            ("fragment", "名詞", ["（卵を産む"], None, True),
            ("fragment", "名詞", ["～"], None, True),
            ("fragment", "数詞", ["100"], None, False),
        ]
        for rule, kind, items, form, breaks in cases:
            with self.subTest(rule=rule, items=items):
                self.assertEqual(rule in rules.broken_rules(kind, items, form, joyo), breaks)

    def test_examples_of_the_rules_of_made_forms(self):
        cases = [
            # kind, items, form type, base kind, base items, the rules it breaks
            ("=動詞", ["跳んだ"], "past", "動詞", ["跳ぶ"], []),
            ("=動詞", ["体系化した"], "participle", "動詞", ["体系化する", "体系"], []),
            ("=動詞", ["望む"], "ing", "動詞", ["望む", "希望"], []),
            ("=形容詞", ["より大きい"], "comparative", "形容詞", ["大きい"], []),
            ("=名詞", ["猫"], "plural", "名詞", ["猫"], []),
            ("=名詞", ["百"], "plural", "数詞", ["百"], []),
            ("=動詞", ["ひしゃいた"], "past", "名詞", ["おたま", "ひしゃく"], ["other-kind"]),   # ladled
            ("=動詞", ["速く", "速い"], "present", "形容詞", ["速い", "速く"], ["other-kind"]),  # fasts
            ("=動詞", ["確保する"], "present", "形容詞", ["安全な", "確保する"], ["other-kind"]),  # secures
            ("=名詞", ["注目に値する"], "plural", "形容詞", ["注目に値する"], ["other-kind"]),   # notables
            ("=動詞", ["～だろった"], "past", "助動詞", ["～だろう"], ["other-kind"]),          # willed
            ("=動詞", ["跳んだ"], "past", "動詞", ["跳ねる"], ["conjugation"]),
            ("=動詞", ["希望した"], "past", "動詞", ["望む", "希望"], ["conjugation"]),
            ("=形容詞", ["最も口のきけない"], "superlative", "形容詞", ["口のきけない"], ["conjugation"]),
            ("=形容詞", ["より重い"], "comparative", "形容詞", ["木製の", "重い"], ["conjugation"]),
        ]
        for kind, items, form, base_kind, base_items, broken in cases:
            with self.subTest(items=items, base=base_items):
                self.assertEqual(rules.broken_form_rules(kind, items, form, base_kind, base_items), broken)

    def test_block_list_examples(self):
        found, problems = read_tables()
        self.assertEqual(problems, [])
        terms = found["terms"]
        cases = [
            ("どもり", True), ("狂人", True), ("めくら", True), ("つんぼ", True), ("びっこ", True),
            ("気違い", True), ("土人", True), ("乞食", True), ("小人", True), ("苦力", True), ("侏儒", True),
            ("ルンペン", True), ("聾する", True), ("厨房", True), ("ふとっちょ", True), ("（お）金玉", True),
            # the neutral words stay, and a term inside a longer word blocks nothing
            ("小びと", False), ("マニア", False), ("言葉につかえる", False), ("物ごいをする人", False),
            ("唖然", False), ("ゲロゲロ鳴く", False),
        ]
        for item, blocked in cases:
            with self.subTest(item=item):
                self.assertEqual(rules.blocked_item(item, terms), blocked)
        for word in ("bestiality", "fornication", "threesome", "striptease", "brothel"):
            with self.subTest(word=word):
                self.assertIn(word, found["words"])


class ShippedList(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tables, cls.problems = read_tables()
        cls.records = shipped_records()
        cls.by_word = {r[0]: r for r in cls.records}

    def test_the_tables_read_cleanly(self):
        self.assertEqual(self.problems, [])

    def test_no_record_breaks_a_shape_rule_or_a_block_list(self):
        t = self.tables
        sources = build.Sources({}, t["own"], t["irregular"])
        broken = []
        for word, kind, items, base in self.records:
            form = sources.form_type(word, base) if base else None
            for rule in rules.broken_rules(kind, items, form, t["joyo"]):
                if (word, rule) not in t["decisions"]:
                    broken.append(f"{word} {rule}: {'、'.join(items)}")
            if word in t["words"] or (base and base in t["words"]):
                broken.append(f"{word}: a blocked word")
            broken += [f"{word}: the blocked term {i}" for i in items if rules.blocked_item(i, t["terms"])]
        self.assertEqual(broken, [])

    def test_every_made_form_is_its_base_in_the_form_grammar(self):
        # A form without a row of our table is made from its base's entry:
        # from a base of its kind, each item a conjugation of the base's.
        t = self.tables
        own = t["own"]
        sources = build.Sources({}, own, t["irregular"])
        broken = []
        for word, kind, items, base in self.records:
            if base is None or word in own:
                continue
            form = sources.form_type(word, base)
            entry = own.get(base)
            if entry is None:
                broken.append(f"{word}: its base {base} has no entry")
                continue
            broken += [f"{word} {rule}: {'、'.join(items)} ({base} {entry.kind} {'、'.join(entry.items)})"
                       for rule in rules.broken_form_rules(kind, items, form, entry.kind, entry.items)]
        self.assertEqual(broken, [])

    def test_the_faults_a_check_found_stay_fixed(self):
        cases = [
            # word, its record as (kind, base, items), or None where it must not ship
            ("hoped", ("=動詞", "hope", ["望んだ"])), ("hoping", ("=動詞", "hope", ["望む"])),
            ("riding", ("=動詞", "ride", ["乗る"])), ("singed", ("=動詞", "singe", ["焦がした"])),
            ("lied", ("=動詞", "lie", ["うそをついた"])), ("presented", ("=動詞", "present", ["贈った", "示した"])),
            ("robed", None), ("wined", None), ("taped", None), ("planed", None), ("caned", None),
            ("pining", None), ("sited", None), ("waged", None), ("ringed", None),
            ("ladled", None), ("enameled", None), ("sandbagged", None), ("beaded", None), ("fasted", None),
            ("saluted", None), ("foiled", None), ("lumped", None), ("skated", None), ("ditched", None),
            ("tempered", None), ("tricked", None), ("hailed", None), ("willed", None),
            ("therapeutics", None), ("fasts", None), ("notables", None), ("priors", None), ("vocals", None),
            ("sores", None), ("perennials", None), ("compatibles", None), ("secures", None),
            ("separates", None), ("dumber", None), ("dumbest", None),
            ("john", None), ("wanna", None), ("japan", None),
            ("dumb", ("形容詞", None, ["口をきかない", "だまった"])),
        ]
        for word, expected in cases:
            with self.subTest(word=word):
                record = self.by_word.get(word)
                self.assertEqual(record and (record[1], record[3], record[2]), expected)

    def test_every_base_word_is_our_edited_entry(self):
        own = self.tables["own"]
        differing = [word for word, kind, items, base in self.records if base is None
                     and (word not in own or own[word].base is not None
                          or (own[word].kind, own[word].items[:3]) != (kind, items))]
        self.assertEqual(differing, [])

    def test_every_decision_is_still_needed(self):
        # A decision for a record that no longer breaks its rule would
        # except the next, different entry silently.
        t = self.tables
        sources = build.Sources({}, t["own"], t["irregular"])
        stale = []
        for (word, rule) in t["decisions"]:
            record = self.by_word.get(word)
            form = sources.form_type(word, record[3]) if record and record[3] else None
            if record is None or rule not in rules.broken_rules(record[1], record[2], form, t["joyo"]):
                stale.append(f"{word} {rule}")
        self.assertEqual(stale, [])

    def test_forms_are_made_from_the_base_meaning(self):
        cases = [
            # form, kind, base, first item
            ("went", "=動詞", "go", "行った"),
            ("sold", "=動詞", "sell", "売った"),
            ("bigger", "=形容詞", "big", "より大きい"),
            ("biggest", "=形容詞", "big", "最も大きい"),
            ("cats", "=名詞", "cat", "猫"),
            ("runs", "=動詞", "run", "走る"),
        ]
        for form, kind, base, first in cases:
            with self.subTest(form=form):
                word, k, items, b = self.by_word[form]
                self.assertEqual((k, b, items[0]), (kind, base, first))

    def test_rare_forms_do_not_ship(self):
        # comparatives nobody uses, and an adverb's
        for word in ("verier", "perfecter", "stillest", "soonest"):
            with self.subTest(word=word):
                self.assertNotIn(word, self.by_word)

    def test_x_offers_a_word_a_learner_knows_first(self):
        # The computer plays the unused word that stands last for its initial.
        x_words = [r[0] for r in self.records if r[0].startswith("x")]
        self.assertEqual(x_words[-1], "xylophone")
        self.assertLess(x_words.index("xenophobia"), x_words.index("xylophone"))


if __name__ == "__main__":
    unittest.main()
