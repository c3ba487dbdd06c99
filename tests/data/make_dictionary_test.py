"""Rules of the word-list generator on small, hand-made inputs."""

import gzip
import importlib.util
import os
import tempfile
import unittest

GENERATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "make-dictionary.py")
_found = importlib.util.spec_from_file_location("make_dictionary", GENERATOR)
md = importlib.util.module_from_spec(_found)
_found.loader.exec_module(md)


class PastOfVerb(unittest.TestCase):
    def test_dictionary_forms(self):
        cases = [
            ("行く", "行った"), ("いく", "いった"), ("予約する", "予約した"), ("来る", "来た"),
            ("くる", "きた"), ("買う", "買った"), ("待つ", "待った"),
            ("読む", "読んだ"), ("遊ぶ", "遊んだ"), ("死ぬ", "死んだ"), ("書く", "書いた"),
            ("泳ぐ", "泳いだ"), ("話す", "話した"), ("ある", "あった"), ("食べる", "食べた"), ("起きる", "起きた"),
            ("大好きである", "大好きであった"), ("与える", "与えた"),
        ]
        for base, past in cases:
            with self.subTest(base=base):
                self.assertEqual(md.past_of_verb(base), past)

    def test_forms_it_cannot_tell_are_left_alone(self):
        # 切る/着る and 帰る/変える share their kana ending; nouns have no past.
        for text in ("切る", "走る", "かえる", "しゃべる", "いる", "質問", "ラン", "赤い", "る"):
            with self.subTest(text=text):
                self.assertIsNone(md.past_of_verb(text))

    def test_a_meaning_keeps_the_translations_that_have_a_past(self):
        self.assertEqual(md.past_meaning(["行く", "動く"]), ["行った", "動いた"])
        self.assertEqual(md.past_meaning(["言う", "前記"]), ["言った"])
        self.assertIsNone(md.past_meaning(["質問", "ラン"]))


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
                self.assertEqual(md.primary_pos(word, dict.fromkeys(parts, [["x"]]), preferred, tags), expected)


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
        entry = md.parse_je_entry(text)
        for term in entry.terms:
            je.setdefault(term, []).append(entry)
    return je


class Ranking(unittest.TestCase):
    def test_entry_fields(self):
        entry = md.parse_je_entry(JE_ENTRIES[2])
        self.assertEqual(entry.terms, ["良い", "よい"])
        self.assertEqual(entry.kana, ["よい"])
        self.assertEqual(entry.priority, 2)
        self.assertEqual(entry.senses[0].glosses, ["good", "excellent", "fine"])
        self.assertIn(md.KANA_ALONE, entry.senses[0].notes)
        dog = md.parse_je_entry(JE_ENTRIES[4])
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
                self.assertEqual(md.ranked_translations(word, senses, je, set()), expected)

    def test_blocked_terms_match_whole_items_only(self):
        blocked = {"唖", "金玉"}
        self.assertTrue(md.blocked_item("唖", blocked))
        self.assertTrue(md.blocked_item("（お）金玉", blocked))
        self.assertFalse(md.blocked_item("唖然", blocked))
        self.assertEqual(md.ranked_translations("x", [["唖", "唖然"]], {}, blocked), ["唖然"])


class RegularBases(unittest.TestCase):
    def test_each_form_finds_its_base(self):
        cases = [
            ("legs", ("leg", "n", "plural")), ("boxes", ("box", "n", "plural")),
            ("cities", ("city", "n", "plural")), ("watches", ("watch", "v", "present")),
            ("asked", ("ask", "v", "past")), ("liked", ("like", "v", "past")),
            ("stopped", ("stop", "v", "past")), ("tried", ("try", "v", "past")),
            ("making", ("make", "v", "ing")), ("running", ("run", "v", "ing")),
            ("bigger", ("big", "adj", "comparative")), ("happiest", ("happy", "adj", "superlative")),
            ("nicer", ("nice", "adj", "comparative")),
        ]
        for form, expected in cases:
            with self.subTest(form=form):
                self.assertIn(expected, md.regular_bases(form))

    def test_words_that_only_look_inflected(self):
        for form, wrong in (("glass", "glas"), ("red", "r"), ("sing", "s"), ("bed", "b")):
            with self.subTest(form=form):
                self.assertNotIn(wrong, [b for b, _, _ in md.regular_bases(form)])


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
                self.assertEqual(md.clean_translation(text), expected)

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
                self.assertEqual([md.clean_translation(t) for t in md.split_translations(text)], expected)

    def test_senses_of_an_entry(self):
        cases = [
            (["1. 林檎, 苹果, りんご", "fruit", "2. 林檎", "wood"], [["林檎", "苹果", "りんご"], ["林檎"]]),
            (["水, みず 2.", "clear liquid", " 3.", "one of the elements"], [["水", "みず"], [], []]),
            (["猫"], [["猫"]]),
            (["1. , , ", "used to form agent nouns"], [[]]),
        ]
        for lines, expected in cases:
            with self.subTest(lines=lines):
                self.assertEqual(md.parse_senses(lines), expected)

    def test_meaning_is_cut_to_whole_translations_within_the_buffer(self):
        long_item = "あ" * 200  # 400 bytes
        meaning = md.join_meaning([long_item, long_item])
        self.assertEqual(meaning, long_item.encode("cp932"))
        single = md.join_meaning(["い" * 300])  # 600 bytes alone: cut at a character
        self.assertEqual(single, ("い" * 255).encode("cp932"))
        self.assertEqual(md.join_meaning(["本", "書籍"]), "本、書籍".encode("cp932"))

    def test_cut_never_splits_a_character(self):
        data = "aあ".encode("cp932")  # 1 + 2 bytes
        self.assertEqual(md.cut_cp932(data, 2), b"a")
        self.assertEqual(md.cut_cp932(data, 3), data)


def write_fixture(folder, levels, entries):
    """A tiny SCOWL folder and dictd pair. levels: size -> words; entries:
    list of entry texts."""
    scowl = os.path.join(folder, "scowl")
    os.makedirs(scowl)
    for size, words in levels.items():
        with open(os.path.join(scowl, f"english-words.{size}"), "w", encoding="utf-8") as f:
            f.write("".join(w + "\n" for w in words))
    body, index, offset = b"", [], 0
    for text in entries:
        data = text.encode("utf-8")
        head = text.split(" ", 1)[0]
        index.append(f"{head}\t{b64(offset)}\t{b64(len(data))}\n")
        body += data
        offset += len(data)
    with gzip.open(os.path.join(folder, "d.dict.dz"), "wb") as f:
        f.write(body)
    with open(os.path.join(folder, "d.index"), "w", encoding="utf-8") as f:
        f.write("".join(index))
    return scowl, os.path.join(folder, "d.index"), os.path.join(folder, "d.dict.dz")


def b64(n):
    out = ""
    while True:
        out = md.B64[n % 64] + out
        n //= 64
        if n == 0:
            return out


class WholeFile(unittest.TestCase):
    def build(self, own="", entries=(), levels=None, poslex=None, blocked=()):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        scowl, index, dictionary = write_fixture(tmp.name, levels or {
            10: ["go", "went", "goes", "cat", "cats", "Paris", "ice-cream", "a", "as"],
            20: ["cattle", "glass", "gone"],
            35: ["guitar", "zebra", "emoji"],
        }, list(entries) or [
            "go /ɡoʊ/ <n>\n1. 番\nturn\n2. 囲碁, 碁\nboard game\n",
            "go /ɡoʊ/ <v>\n1. 動く, 行く\nto move\n",
            "cat /kat/ <n>\n猫 2.\ndomestic species\n",
            "cattle /ˈkæt.əl/ <n>\n牛\n",
            "guitar /ɡɪˈtɑɹ/ <n>\nギター\n",
            "zebra /ˈziːbɹə/ <n>\n縞馬, シマウマ\n",
            "emoji /ɪˈməʊdʒi/ <n>\n\U0001F600\n",
            "Paris /ˈpæɹɪs/ <pn>\nパリ\n",
            "a /eɪ/ <n>\nエー\n",
            "as /æz/ <conjunction>\nように\n",
        ])
        own_path = os.path.join(tmp.name, "own.tsv")
        with open(own_path, "w", encoding="utf-8") as f:
            f.write("# word kind meaning base\n" + own)
        tables = os.path.join(tmp.name, "tables")
        os.makedirs(tables)
        for name in os.listdir(md.TABLES):
            with open(os.path.join(md.TABLES, name), encoding="utf-8") as src, \
                    open(os.path.join(tables, name), "w", encoding="utf-8") as dst:
                dst.write(src.read())
        with open(os.path.join(tables, "blocked-words.txt"), "a", encoding="utf-8") as f:
            f.write("".join(w + "\n" for w in blocked))
        poslex_path = ""
        if poslex:
            poslex_path = os.path.join(tmp.name, "poslex")
            with open(poslex_path, "w", encoding="latin-1") as f:
                for word, tags in poslex.items():
                    f.write(f'("{word}" (' + " ".join(f"({t} {v})" for t, v in tags.items()) + ") () )\n")
        out = os.path.join(tmp.name, "aaa.dat")
        small = os.path.join(tmp.name, "small.txt")
        md.main(["--scowl", scowl, "--freedict-index", index, "--freedict-dict", dictionary,
                 "--jpn-eng-index", "", "--jpn-eng-dict", "", "--frequency", "", "--poslex", poslex_path,
                 "--own", own_path, "--tables", tables, "--output", out, "--smallest-list", small])
        with open(out, "rb") as f:
            return f.read().decode("cp932").splitlines()

    def test_records_and_their_order(self):
        self.assertEqual(self.build(), [
            # inflected forms first, then base words, rarest first; in one
            # list function words first, then longer words first; no "a"
            "gone =動詞 動く、行く go",
            "cats =名詞 猫 cat",
            "goes =動詞 動く、行く go",
            "went =動詞 動いた、行った go",
            "guitar 名詞 ギター",
            "zebra 名詞 縞馬、シマウマ",
            "cattle 名詞 牛",
            "as 接続詞 ように",
            "cat 名詞 猫",
            "go 動詞 動く、行く",
        ])

    def test_our_own_meanings_win_and_pass_to_inflected_forms(self):
        lines = self.build(own="go\t動詞\t行く\nwent\t動詞\t行った、去った\tgo\nglass\t名詞\tガラス、コップ\n")
        self.assertIn("go 動詞 行く", lines)
        self.assertIn("goes =動詞 行く go", lines)
        self.assertIn("went =動詞 行った、去った go", lines)
        self.assertIn("glass 名詞 ガラス、コップ", lines)

    def test_an_own_word_is_the_base_only_of_forms_of_its_part_of_speech(self):
        # "wed" looks like a past of "we"; "linked" is a past of "link",
        # whose own meaning holds a verb.
        lines = self.build(levels={10: ["we", "link", "linked"], 20: ["wed"]}, entries=["cat /x/ <n>\n猫\n"],
                           own="we\t代名詞\t私たちは\nlink\t名詞\tつながり、結びつける\n")
        self.assertEqual([l for l in lines if l.startswith("wed ")], [])
        self.assertIn("linked =動詞 結びつけた link", lines)

    def test_a_word_that_is_also_a_form_gets_the_likelier_meaning_first(self):
        entries = ["see /x/ <v>\nみる\n", "saw /x/ <n>\nのこぎり\n", "rose /x/ <n>\nバラ\n",
                   "rise /x/ <v>\n上がる\n"]
        lines = self.build(levels={10: ["see", "saw", "rose", "rise"]}, entries=entries,
                           poslex={"saw": {"vbd": -6.1, "nn": -10.6}, "rose": {"vbd": -9.0, "nn": -5.0}})
        self.assertIn("saw =動詞 みた、のこぎり see", lines)
        self.assertIn("rose 名詞 バラ、上がった", lines)

    def test_blocked_words_and_their_forms_never_ship(self):
        lines = self.build(blocked=["cat"])
        self.assertFalse([l for l in lines if l.split()[0] in ("cat", "cats")])

    def test_a_blocked_term_or_a_missing_common_word_stops_the_build(self):
        with self.assertRaises(SystemExit) as stop:
            self.build(own="cattle\t名詞\t金玉\n")
        self.assertIn("金玉", str(stop.exception))
        with self.assertRaises(SystemExit) as stop:
            self.build(levels={10: ["go", "xylo"]})
        self.assertIn("xylo", str(stop.exception))


if __name__ == "__main__":
    unittest.main()
