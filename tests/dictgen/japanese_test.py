"""Japanese forms made from an edited meaning, and the bytes a record holds."""

import unittest

from dictgen import japanese


class PastOfVerb(unittest.TestCase):
    def test_dictionary_forms(self):
        cases = [
            ("行く", "行った"), ("いく", "いった"), ("予約する", "予約した"), ("体系化する", "体系化した"),
            ("来る", "来た"), ("くる", "きた"), ("買う", "買った"), ("待つ", "待った"),
            ("読む", "読んだ"), ("遊ぶ", "遊んだ"), ("死ぬ", "死んだ"), ("書く", "書いた"),
            ("泳ぐ", "泳いだ"), ("話す", "話した"), ("ある", "あった"), ("食べる", "食べた"), ("起きる", "起きた"),
            ("大好きである", "大好きであった"), ("与える", "与えた"), ("知っている", "知っていた"),
            ("～に頼る", "～に頼った"), ("意見が合わない", "意見が合わなかった"),
            # a kanji alone before る mostly takes った; a few take た
            ("走る", "走った"), ("切る", "切った"), ("帰る", "帰った"), ("売る", "売った"),
            ("見る", "見た"), ("着る", "着た"), ("出る", "出た"), ("寝る", "寝た"),
            # kana verbs in -iru/-eru of the other class
            ("しゃべる", "しゃべった"), ("はいる", "はいった"), ("混じる", "混じった"), ("ける", "けった"),
        ]
        for base, past in cases:
            with self.subTest(base=base):
                self.assertEqual(japanese.past_of_verb(base), past)

    def test_forms_it_cannot_tell_are_left_alone(self):
        # かえる is 帰る or 変える, いる 居る or 要る; nouns and adjectives have no past.
        for text in ("かえる", "いる", "きる", "質問", "ラン", "赤い", "る"):
            with self.subTest(text=text):
                self.assertIsNone(japanese.past_of_verb(text))

    def test_a_meaning_keeps_the_items_that_have_a_past(self):
        self.assertEqual(japanese.past_meaning(["行く", "動く"]), ["行った", "動いた"])
        self.assertEqual(japanese.past_meaning(["言う", "前記"]), ["言った"])
        # only verbs are conjugated: a noun or adjective item has no past of its own
        self.assertEqual(japanese.past_meaning(["満足した", "満たす"]), ["満たした"])
        self.assertIsNone(japanese.past_meaning(["質問", "ラン"]))
        self.assertIsNone(japanese.past_meaning(["速い"]))       # fast: never 速いた
        self.assertEqual(japanese.past_meaning(["意見が合わない"]), ["意見が合わなかった"])


class GradedMeaning(unittest.TestCase):
    def test_comparative_and_superlative(self):
        cases = [
            (["大きい", "広い"], "comparative", ["より大きい", "より広い"]),
            (["大きい"], "superlative", ["最も大きい"]),
            (["静かな", "穏やかな"], "comparative", ["より静かな", "より穏やかな"]),
            (["疲れた"], "superlative", ["最も疲れた"]),
            # a later item that does not grade is left out; a main sense that
            # does not grade leaves the word without degrees
            (["重い", "木製の"], "comparative", ["より重い"]),
            (["木製の", "重い"], "comparative", None),
            (["最後の"], "superlative", None),
            (["～に近い"], "comparative", None),
            (["口のきけない"], "superlative", None),             # dumb: never 最も口のきけない
            (["口をきかない", "だまった"], "comparative", None),
            (["なめらかな", "口のうまい"], "comparative", ["よりなめらかな", "より口のうまい"]),
            (["つまらない"], "comparative", ["よりつまらない"]),
        ]
        for items, degree, expected in cases:
            with self.subTest(items=items, degree=degree):
                self.assertEqual(japanese.graded_meaning(items, degree), expected)


class Gradable(unittest.TestCase):
    def test_which_items_have_degrees(self):
        cases = [
            ("大きい", True), ("静かな", True), ("疲れた", True), ("少ない", True), ("危ない", True),
            ("情けない", True), ("つまらない", True),
            ("木製の", False), ("～に近い", False), ("口のきけない", False), ("口をきかない", False),
            ("意見が合わない", False), ("走る", False), ("ひしゃく", False),
        ]
        for item, gradable in cases:
            with self.subTest(item=item):
                self.assertEqual(japanese.is_gradable(item), gradable)


class Bytes(unittest.TestCase):
    def test_meaning_is_cut_to_whole_items_within_the_buffer(self):
        long_item = "あ" * 200  # 400 bytes
        self.assertEqual(japanese.join_meaning([long_item, long_item], 511), long_item.encode("cp932"))
        single = japanese.join_meaning(["い" * 300], 511)  # 600 bytes alone: cut at a character
        self.assertEqual(single, ("い" * 255).encode("cp932"))
        self.assertEqual(japanese.join_meaning(["本", "書籍"], 511), "本、書籍".encode("cp932"))

    def test_cut_never_splits_a_character(self):
        data = "aあ".encode("cp932")  # 1 + 2 bytes
        self.assertEqual(japanese.cut_cp932(data, 2), b"a")
        self.assertEqual(japanese.cut_cp932(data, 3), data)


if __name__ == "__main__":
    unittest.main()
