"""Which base word an English inflected form belongs to."""

import unittest

from dictgen import build, english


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


class RegularForms(unittest.TestCase):
    def test_the_spelling_rules(self):
        cases = [
            # base, form type, the forms the rules make
            ("hop", "past", {"hopped"}), ("hop", "ing", {"hopping"}),      # one syllable: doubled
            ("hope", "past", {"hoped"}), ("hope", "ing", {"hoping"}),      # e dropped
            ("ride", "ing", {"riding"}), ("rid", "ing", {"ridding"}),
            ("rob", "past", {"robbed"}), ("tap", "past", {"tapped"}), ("pin", "ing", {"pinning"}),
            ("sit", "past", {"sitted"}), ("quit", "ing", {"quitting"}),    # qu is one consonant
            ("visit", "past", {"visited", "visitted"}),                    # the stress decides
            ("travel", "past", {"traveled", "travelled"}),
            ("play", "past", {"played"}), ("fix", "past", {"fixed"}), ("snow", "ing", {"snowing"}),
            ("try", "past", {"tried"}), ("try", "ing", {"trying"}), ("lie", "ing", {"lying"}),
            ("see", "ing", {"seeing"}), ("free", "past", {"freed"}), ("singe", "past", {"singed"}),
            ("big", "comparative", {"bigger"}), ("happy", "superlative", {"happiest"}),
            ("nice", "comparative", {"nicer"}), ("box", "plural", {"boxes"}), ("city", "plural", {"cities"}),
            ("day", "plural", {"days"}), ("hero", "plural", {"heros", "heroes"}),
        ]
        for base, kind, forms in cases:
            with self.subTest(base=base, kind=kind):
                self.assertEqual(english.regular_forms(base, kind), forms)


class Readings(unittest.TestCase):
    def test_a_form_is_read_as_the_base_that_forms_it(self):
        irregular = {"sang": [("sing", "v", "past")], "rang": [("ring", "v", "past")],
                     "burnt": [("burn", "v", "past")], "lay": [("lie", "v", "past")],
                     "sat": [("sit", "v", "past")]}
        sources = build.Sources({}, {}, irregular)
        cases = [
            # form, base readings it has, base readings it must not have
            ("hoped", {"hope"}, {"hop"}), ("hoping", {"hope"}, {"hop"}),
            ("hopped", {"hop"}, {"hope"}), ("riding", {"ride"}, {"rid"}),
            ("robed", {"robe"}, {"rob"}), ("wined", {"wine"}, {"win"}), ("taped", {"tape"}, {"tap"}),
            ("planed", {"plane"}, {"plan"}), ("caned", {"cane"}, {"can"}), ("pining", {"pine"}, {"pin"}),
            ("sited", {"site"}, {"sit"}), ("waged", {"wage"}, {"wag"}),
            ("singed", {"singe"}, {"sing"}),   # sing's past is sang
            ("ringed", set(), {"ring"}),       # ring's past is rang: ringed is another verb's
            ("lied", set(), {"lie"}),          # lie's past is lay: lied is the other lie's, in our table
            ("burned", {"burn"}, set()),       # burnt is only another spelling
            ("singing", {"sing"}, set()), ("sings", {"sing"}, set()),
        ]
        for form, wanted, unwanted in cases:
            with self.subTest(form=form):
                bases = {b for b, _, _ in sources.readings(form)}
                self.assertLessEqual(wanted, bases)
                self.assertFalse(bases & unwanted)


if __name__ == "__main__":
    unittest.main()
