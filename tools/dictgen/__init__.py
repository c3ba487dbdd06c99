"""Builds the game's word list "aaa.dat" from Debian packages and our own tables.

- scowl: English word lists graded by how common a word is (sizes 10, 20,
  35, ...); the size of the smallest list that holds a word is its rarity.
- pocketsphinx-en-us: the unigram probabilities of its language model order
  the words of one list from the commonest, and tell which inflected forms
  are in use at all.
- festlex-poslex: how often a word is used as each part of speech, which
  tells "saw" (見た) from "saw" (のこぎり).
- dict-freedict-eng-jpn and dict-freedict-jpn-eng: candidate translations,
  ranked; they are evidence for the words still to edit, never shipped as
  they are.
- kanjidic: the common-use (jōyō) kanji, which a meaning's first item may
  use; the list is kept in tools/dictionary/joyo-kanji.txt for the tests.
- data/own-meanings.tsv: our edited entries. Every base word that ships has
  one; a word without one does not ship.
- tools/dictionary/: irregular forms, the words left out, the block lists and
  the decisions our table takes where a shape rule cannot tell.

The modules: sources (reading the packages), tables (our tables), english
(inflections), japanese (Japanese forms and scripts), candidates (ranking
the packaged translations), rules (shape rules and block lists), build (the
records, a pure step), cli (the command line: python3 -m dictgen).
"""
