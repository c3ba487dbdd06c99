"""Which base word an English inflected form belongs to."""

import unittest

from dictgen import english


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
                self.assertIn(expected, english.regular_bases(form))

    def test_words_that_only_look_inflected(self):
        for form, wrong in (("glass", "glas"), ("red", "r"), ("sing", "s"), ("bed", "b")):
            with self.subTest(form=form):
                self.assertNotIn(wrong, [b for b, _, _ in english.regular_bases(form)])


if __name__ == "__main__":
    unittest.main()
