"""The whole generator on small, hand-made inputs: which records ship, in
which order, with which meanings, and what stops the list from shipping."""

import contextlib
import io
import os
import shutil
import tempfile
import unittest

from dictgen import cli, limits, tables

LEVELS = {
    10: ["go", "went", "goes", "run", "ran", "runs", "sell", "sold", "cat", "cats", "big", "bigger",
         "biggest", "Paris", "ice-cream", "a", "as", "glass"],
    20: ["cattle", "gone", "fast", "faster"],
    35: ["guitar", "zebra"],
}
OWN = """\
go\t動詞\t行く、進む
went\t動詞\t行った、去った\tgo
run\t動詞\t走る、経営する
sell\t動詞\t売る
cat\t名詞\t猫
big\t形容詞\t大きい、重要な
as\t接続詞\t～のように
glass\t名詞\tガラス、コップ
fast\t副詞\t速く
guitar\t名詞\tギター
zebra\t名詞\tシマウマ
"""


class WholeFile(unittest.TestCase):
    def run_generator(self, own=OWN, levels=None, poslex=None, **table_lines):
        """(exit status, printed text, records of aaa.dat); table_lines adds
        lines to the tables of tools/dictionary by file name."""
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        scowl = os.path.join(tmp.name, "scowl")
        os.makedirs(scowl)
        for size, words in (levels or LEVELS).items():
            with open(os.path.join(scowl, f"english-words.{size}"), "w", encoding="utf-8") as f:
                f.write("".join(w + "\n" for w in words))
        own_path = os.path.join(tmp.name, "own.tsv")
        with open(own_path, "w", encoding="utf-8") as f:
            f.write("# word kind meaning base\n" + own)
        folder = os.path.join(tmp.name, "tables")
        shutil.copytree(tables.TABLES, folder)
        for name in ("first-replies.txt", "left-out-words.txt", "shape-decisions.tsv"):
            open(os.path.join(folder, name), "w").close()  # the shipped list's own choices
        for name, lines in table_lines.items():
            path = next(os.path.join(folder, n) for n in os.listdir(folder) if n.startswith(name.replace("_", "-")))
            with open(path, "a", encoding="utf-8") as f:
                f.write("".join(line + "\n" for line in lines))
        poslex_path = ""
        if poslex:
            poslex_path = os.path.join(tmp.name, "poslex")
            with open(poslex_path, "w", encoding="latin-1") as f:
                for word, tags in poslex.items():
                    f.write(f'("{word}" (' + " ".join(f"({t} {v})" for t, v in tags.items()) + ") () )\n")
        out = os.path.join(tmp.name, "aaa.dat")
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed), contextlib.redirect_stderr(printed):
            status = cli.main(["--scowl", scowl, "--frequency", "", "--poslex", poslex_path, "--kanjidic", "",
                               "--own", own_path, "--tables", folder, "--output", out,
                               "--smallest-list", os.path.join(tmp.name, "small.txt")])
        records = []
        if os.path.exists(out):
            with open(out, "rb") as f:
                records = f.read().decode("cp932").splitlines()
        return status, printed.getvalue(), records

    def test_records_and_their_order(self):
        status, printed, records = self.run_generator()
        self.assertEqual(status, 0, printed)
        self.assertEqual(records, [
            # inflected forms first, then base words, rarest first; in one
            # list function words first, then longer words first. No "a",
            # no "cattle" (no edited entry), no "faster" (an adverb's).
            "gone =動詞 行った、進んだ go",
            "biggest =形容詞 最も大きい、最も重要な big",
            "bigger =形容詞 より大きい、より重要な big",
            "cats =名詞 猫 cat",
            "goes =動詞 行く、進む go",
            "runs =動詞 走る、経営する run",
            "sold =動詞 売った sell",
            "went =動詞 行った、去った go",
            "ran =動詞 走った、経営した run",
            "guitar 名詞 ギター",
            "zebra 名詞 シマウマ",
            "fast 副詞 速く",
            "as 接続詞 ～のように",
            "glass 名詞 ガラス、コップ",
            "sell 動詞 売る",
            "big 形容詞 大きい、重要な",
            "cat 名詞 猫",
            "run 動詞 走る、経営する",
            "go 動詞 行く、進む",
        ])

    def test_a_word_left_out_ships_only_as_a_form(self):
        status, printed, records = self.run_generator(
            levels={10: ["cat", "cats", "dog"], 20: ["odd"]},
            own="cat\t名詞\t猫\ndog\t名詞\t犬\n", left_out_words=["cats", "odd"])
        self.assertEqual(status, 0, printed)
        self.assertEqual(records, ["cats =名詞 猫 cat", "cat 名詞 猫", "dog 名詞 犬"])

    def test_an_own_word_is_the_base_only_of_forms_of_its_kind(self):
        # "wed" looks like a past of "we"; "linked" is a verb form of the
        # noun "link", which ships only as our table's row; "links" is its
        # plural, without the verb.
        status, printed, records = self.run_generator(
            levels={10: ["we", "link", "linked", "links", "linking"], 20: ["wed"]},
            own="we\t代名詞\t私たちは\nlink\t名詞\tつながり、結びつける、結びつけること\n"
                "linked\t動詞\t結びつけた\tlink\n")
        self.assertEqual(status, 0, printed)
        self.assertFalse([r for r in records if r.startswith(("wed ", "linking "))])
        self.assertIn("linked =動詞 結びつけた link", records)
        self.assertIn("links =名詞 つながり、結びつけること link", records)

    def test_forms_belong_to_the_base_that_makes_them(self):
        # A form is its base's only where English spelling makes it so, from
        # a base of its own kind, in real Japanese; else our table decides
        # or it does not ship.
        own = """\
hop\t動詞\tぴょんと跳ぶ、片足で跳ぶ
hope\t動詞\t望む、希望
rid\t動詞\t取り除く
ride\t動詞\t乗る
rob\t動詞\t奪う
win\t動詞\t勝つ
wine\t名詞\tワイン
sing\t動詞\t歌う
singe\t動詞\t焦がす
ring\t名詞\t指輪、輪、鳴る
lie\t動詞\t横たわる、うそをつく、うそ
lied\t動詞\tうそをついた\tlie
present\t名詞\t贈り物、現在、出席している
ladle\t名詞\tおたま、ひしゃく
lump\t名詞\tかたまり、こぶ
fast\t形容詞\t速い、速く
secure\t形容詞\t安全な、確保する
dumb\t形容詞\t口をきかない、だまった
big\t形容詞\t大きい
will\t助動詞\t～だろう、～するつもりだ、意志
"""
        words = ["hop", "hope", "rid", "ride", "rob", "win", "wine", "sing", "singe", "ring", "lie", "present",
                 "ladle", "lump", "fast", "secure", "dumb", "big", "will",
                 "hoped", "hoping", "hopped", "hopping", "hopes", "riding", "ridding", "robed", "robbed", "wined",
                 "singed", "sings", "ringed", "rings", "lied", "lies", "lying", "presented", "presents",
                 "ladled", "lumped", "fasted", "fasts", "faster", "secures", "dumber", "dumbest", "bigger",
                 "willed"]
        status, printed, records = self.run_generator(levels={10: words}, own=own,
                                                      irregular_verbs=["sing\tsang\tsung"])
        self.assertEqual(status, 0, printed)
        shipped = {r.split(" ")[0]: r for r in records}
        cases = [
            # form, its record, or None where it must not ship
            ("hoped", "hoped =動詞 望んだ hope"), ("hoping", "hoping =動詞 望む hope"),
            ("hopped", "hopped =動詞 ぴょんと跳んだ、片足で跳んだ hop"), ("hopes", "hopes =動詞 望む hope"),
            ("riding", "riding =動詞 乗る ride"), ("ridding", "ridding =動詞 取り除く rid"),
            ("robed", None), ("robbed", "robbed =動詞 奪った rob"), ("wined", None),
            ("singed", "singed =動詞 焦がした singe"), ("sings", "sings =動詞 歌う sing"),
            ("ringed", None), ("rings", "rings =名詞 指輪、輪 ring"),
            ("lied", "lied =動詞 うそをついた lie"), ("lies", "lies =動詞 横たわる、うそをつく lie"),
            ("presented", None), ("presents", "presents =名詞 贈り物、現在 present"),
            ("ladled", None), ("lumped", None), ("fasted", None), ("fasts", None), ("secures", None),
            ("faster", "faster =形容詞 より速い fast"),
            ("dumber", None), ("dumbest", None), ("bigger", "bigger =形容詞 より大きい big"),
            ("willed", None),
        ]
        for form, record in cases:
            with self.subTest(form=form):
                self.assertEqual(shipped.get(form), record)

    def test_rare_comparatives_do_not_ship(self):
        # "verier": the corpus counts never use it as a comparative.
        status, printed, records = self.run_generator(
            levels={10: ["very", "verier", "big", "bigger"]}, own="very\t形容詞\t本当の\nbig\t形容詞\t大きい\n",
            poslex={"bigger": {"jjr": -6.0}, "verier": {"nn": -12.0}})
        self.assertEqual(status, 0, printed)
        self.assertEqual([r.split()[0] for r in records], ["bigger", "very", "big"])

    def test_blocked_words_and_their_forms_never_ship(self):
        status, printed, records = self.run_generator(blocked_words=["cat"])
        self.assertEqual(status, 0, printed)
        self.assertFalse([r for r in records if r.split()[0] in ("cat", "cats")])

    def test_first_replies_stand_last(self):
        status, printed, records = self.run_generator(first_replies=["guitar", "glass"])
        self.assertEqual(status, 0, printed)
        self.assertEqual(records[-2:], ["glass 名詞 ガラス、コップ", "guitar 名詞 ギター"])

    def test_problems_stop_the_build_and_are_all_listed(self):
        cases = [
            ("a blocked term", OWN + "cattle\t名詞\t金玉\n", {}, ["cattle: the blocked term 金玉"]),
            ("a verb as a bare noun", OWN.replace("売る", "販売"), {},
             ["sell: a verb's first item reads as a verb"]),
            ("an adjective as a bare noun, and kanji out of common use",
             OWN.replace("シマウマ", "縞馬") + "cattle\t形容詞\t無能\n", {},
             ["cattle: an adjective's first item", "zebra: no kanji outside the common-use list"]),
            ("Latin letters and a full stop", OWN.replace("ギター", "ギターA") + "cattle\t名詞\tウシ。\n", {},
             ["cattle: no full stop", "guitar: no Latin letters"]),
            ("a fragment", OWN + "cattle\t名詞\tっし\n", {}, ["cattle: no fragment"]),
            ("a form of a word that is no base word", OWN + "gone\t動詞\t行った\tgoo\n", {},
             ["gone: its base goo is no base word of the lists"]),
            ("a row of the wrong shape", OWN + "cattle\t名詞\n", {}, ["own.tsv:13: expected 3 fields, found 2"]),
            ("a first reply that does not ship", OWN, {"first_replies": ["cattle"], "left_out_words": ["cattle"]},
             ["cattle: a first reply that is no base word of the list"]),
        ]
        for name, own, tables_lines, expected in cases:
            with self.subTest(name):
                status, printed, records = self.run_generator(own=own, **tables_lines)
                self.assertEqual(status, 1, printed)
                for text in expected:
                    self.assertIn(text, printed)
                self.assertIn("the word list would not ship", printed)
                self.assertEqual(records, [])

    def test_our_table_decides_where_a_rule_cannot_tell(self):
        own = OWN.replace("売る", "販売")
        status, printed, _ = self.run_generator(own=own, shape_decisions=["sell\tverb\ta test reason"])
        self.assertEqual(status, 0, printed)
        status, printed, _ = self.run_generator(own=own, shape_decisions=["sell\tadjective\ta test reason"])
        self.assertEqual(status, 1, printed)

    def test_a_common_word_waits_for_its_entry_or_stops_the_build(self):
        # "cattle" of the smallest list has no entry yet: it waits, and the
        # list of words that must have a meaning leaves it out. Once our
        # table leaves out "go", "went" (a row whose base is left out) is
        # a problem; "goes" has no entry of its own and waits.
        status, printed, _ = self.run_generator(levels={10: ["cat", "cattle"]}, own="cat\t名詞\t猫\n")
        self.assertEqual(status, 0, printed)
        status, printed, _ = self.run_generator(own=OWN.replace("go\t動詞\t行く、進む\n", ""),
                                                left_out_words=["go"])
        self.assertEqual(status, 1, printed)
        self.assertIn("went: a word of the smallest list without a meaning", printed)
        self.assertNotIn("goes:", printed)
        self.assertIn("went: its base go is no base word of the lists", printed)


class Limits(unittest.TestCase):
    def test_read_from_the_headers(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "a.h"), "w", encoding="utf-8") as f:
                f.write("inline constexpr int kWordSize = 16;\ninline constexpr int kKindSize = 8;\n"
                        "inline constexpr int kMeaningSize = 32; // bytes\n")
            with self.assertRaises(limits.LimitsError) as error:
                limits.load(folder)
            self.assertIn("kExtraSize", str(error.exception))
            with open(os.path.join(folder, "b.h"), "w", encoding="utf-8") as f:
                f.write("inline constexpr int kExtraSize = 24;\n")
            found = limits.load(folder)
            self.assertEqual((found.word, found.kind, found.meaning, found.base), (15, 7, 31, 23))

    def test_the_game_headers_hold_every_limit(self):
        found = limits.load()
        self.assertGreater(found.meaning, found.word)


if __name__ == "__main__":
    unittest.main()
