"""The packaged dictionaries read and ranked: the candidates for an entry still
to edit."""

import unittest

from dictgen import candidates, rules, sources


class PartOfSpeech(unittest.TestCase):
    def test_choice_among_several(self):
        preferred = {"go": "v", "take": "v", "you": "pronoun"}
        cases = [
            # word, parts the dictionary has, corpus counts, expected
            ("if", {"n", "conjunction"}, {}, "conjunction"),
            ("behind", {"n", "preposition"}, {}, "preposition"),
            ("water", {"n", "v"}, {"nn": -7.0, "vb": -11.0}, "n"),
            ("run", {"n", "v"}, {"nn": -8.5, "vb": -5.8, "vbn": -6.2}, "v"),   # counts: a verb
            ("very", {"adj", "adv"}, {"jj": -10.0, "rb": -3.0}, "adv"),
            ("go", {"n", "v"}, {"nn": -3.0}, "v"),                           # our preference wins
            ("you", {"determiner", "pronoun"}, {}, "pronoun"),
            ("take", {"n"}, {}, "n"),               # a preference that has no entry is ignored
        ]
        for word, parts, tags, expected in cases:
            with self.subTest(word=word):
                self.assertEqual(candidates.primary_pos(word, dict.fromkeys(parts, [["x"]]), preferred, tags), expected)


JE_ENTRIES = [
    " [ichi1]  [news1]  [nf10]  走る /x/,  [ichi1] はしる /x/\n1. (Godan verb)\nto run\n2. to travel, to drive\n",
    "作動 /x/, さどう /x/\n(noun)\noperation (of machinery), running\n2. to run (of an engine)\n",
    " [ichi1]  良い /x/, よい /x/\n1. (adjective)\n\n         Note: word usually written using kana alone (also いい)\ngood, excellent, fine\n",
    "善 /x/, ぜん /x/\n(noun)\ngood, goodness, virtue\n",
    " [ichi1]  犬 /x/, いぬ /x/\n1. (noun)\ndog\n2.\n         Note: derogatoryloser\n",
    "ぶす /x/\n(noun)\n\n         Note: derogatoryugly woman, dog\n",
    "ウォン /x/\n(noun)\nwon (monetary unit of Korea)\n",
    "古語 /x/, こご /x/\n(noun)\n\n         Note: archaismold word, run\n",
]


def je_fixture():
    je = {}
    for text in JE_ENTRIES:
        entry = candidates.parse_je_entry(text)
        for term in entry.terms:
            je.setdefault(term, []).append(entry)
    return je


class Ranking(unittest.TestCase):
    def test_entry_fields(self):
        entry = candidates.parse_je_entry(JE_ENTRIES[2])
        self.assertEqual(entry.terms, ["良い", "よい"])
        self.assertEqual(entry.kana, ["よい"])
        self.assertEqual(entry.priority, 2)
        self.assertEqual(entry.senses[0].glosses, ["good", "excellent", "fine"])
        self.assertIn(candidates.KANA_ALONE, entry.senses[0].notes)
        dog = candidates.parse_je_entry(JE_ENTRIES[4])
        self.assertEqual(dog.senses[1].glosses, ["loser"])
        self.assertIn("derogatory", dog.senses[1].notes)

    def test_main_sense_first_and_unfit_ones_dropped(self):
        je = je_fixture()
        cases = [
            # the first gloss of a tagged entry wins over the dictionary's order
            ("run", [["作動", "ラン"], ["走る"]], ["走る", "作動", "ラン"]),
            # usually written in kana: the kana form
            ("good", [["善"], ["良い"]], ["よい", "善"]),
            # marked derogatory or archaic for that sense: dropped
            ("dog", [["ぶす", "犬"]], ["犬"]),
            ("run", [["古語", "走る"]], ["走る"]),
            # a currency is no meaning of "won"
            ("won", [["ウォン", "勝った"]], ["勝った"]),
            # a native word before katakana when neither is ranked
            ("lamp", [["ランプ", "灯火"]], ["灯火", "ランプ"]),
        ]
        for word, senses, expected in cases:
            with self.subTest(word=word):
                self.assertEqual(candidates.ranked_translations(word, senses, je, set()), expected)

    def test_blocked_terms_match_whole_items_only(self):
        blocked = {"唖", "金玉"}
        self.assertTrue(rules.blocked_item("唖", blocked))
        self.assertTrue(rules.blocked_item("（お）金玉", blocked))
        self.assertFalse(rules.blocked_item("唖然", blocked))
        self.assertEqual(candidates.ranked_translations("x", [["唖", "唖然"]], {}, blocked), ["唖然"])


class Translations(unittest.TestCase):
    def test_cleaning(self):
        cases = [
            ("  猫 ", "猫"),
            ("おたふく 風邪", "おたふく風邪"),            # Japanese takes no spaces
            ("Tシャツ L", "Tシャツ\u3000L"),             # no ASCII space may stay
            ("ainiku no", None),                         # romaji only
            ("adj.1 + れば + adj.1 程 + adj.2", None),    # a grammar note
            ("Eメール", "Eメール"),
            ("ROMる", "ROMる"),
            ("〜の上", "～の上"),                        # a look-alike that code page 932 has
            ("adult", None),                             # English left in the translation
            ("", None),
            ("\U0001F600", None),                        # no code page 932 form: dropped
            ("猫\x1a", "猫"),                              # 0x1A would end the file for the loader
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(sources.clean_translation(text), expected)

    def test_readings_and_brackets(self):
        cases = [
            ("曲げる (まげる, mageru)", ["曲げる"]),
            ("長 (ちょう, chō) (1,2), 長官 (ちょうかん, chōkan) (1,2)", ["長", "長官"]),
            ("(お)義兄さん, 小舅", ["（お）義兄さん", "小舅"]),
            ("[[（食糧を）あさる]]（（しょくりょうを）あさる, (syokuryou wo) asaru）", ["（食糧を）あさる"]),
            ("（コンピュータゲーム，ロールプレイングゲーム）デバフ", ["（コンピュータゲーム，ロールプレイングゲーム）デバフ"]),
            ("暑さ\u3000(あつさ), 熱さ", ["暑さ（あつさ）", "熱さ"]),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual([sources.clean_translation(t) for t in sources.split_translations(text)], expected)

    def test_senses_of_an_entry(self):
        cases = [
            (["1. 林檎, 苹果, りんご", "fruit", "2. 林檎", "wood"], [["林檎", "苹果", "りんご"], ["林檎"]]),
            (["水, みず 2.", "clear liquid", " 3.", "one of the elements"], [["水", "みず"], [], []]),
            (["猫"], [["猫"]]),
            (["1. , , ", "used to form agent nouns"], [[]]),
        ]
        for lines, expected in cases:
            with self.subTest(lines=lines):
                self.assertEqual(sources.parse_senses(lines), expected)


if __name__ == "__main__":
    unittest.main()
