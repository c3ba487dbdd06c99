"""Rules of the word-list generator on small, hand-made inputs."""

import gzip
import os
import tempfile
import unittest

import make_dictionary as md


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

    def test_a_meaning_changes_only_when_every_translation_does(self):
        self.assertEqual(md.past_meaning(["行く", "動く"]), ["行った", "動いた"])
        self.assertIsNone(md.past_meaning(["聞く", "質問"]))


class PartOfSpeech(unittest.TestCase):
    def test_choice_among_several(self):
        cases = [
            ("if", {"n", "conjunction"}, "conjunction"),
            ("behind", {"n", "preposition"}, "preposition"),
            ("water", {"n", "v"}, "n"),
            ("go", {"n", "v"}, "v"),            # a verb first for a learner
            ("you", {"determiner", "pronoun"}, "pronoun"),
            ("quickly", {"adv"}, "adv"),
            ("great", {"n", "adj", "interjection"}, "adj"),
            ("take", {"n"}, "n"),               # a preference that has no entry is ignored
        ]
        for word, parts, expected in cases:
            with self.subTest(word=word):
                self.assertEqual(md.primary_pos(word, dict.fromkeys(parts, [["x"]])), expected)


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
    def build(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        scowl, index, dictionary = write_fixture(tmp.name, {
            10: ["go", "went", "goes", "cat", "cats", "Paris", "ice-cream", "a", "as"],
            20: ["cattle", "glass", "gone"],
            35: ["guitar", "zebra", "emoji"],
        }, [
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
        out = os.path.join(tmp.name, "aaa.dat")
        small = os.path.join(tmp.name, "small.txt")
        md.main(["--scowl", scowl, "--freedict-index", index, "--freedict-dict", dictionary,
                 "--output", out, "--smallest-list", small])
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


if __name__ == "__main__":
    unittest.main()
