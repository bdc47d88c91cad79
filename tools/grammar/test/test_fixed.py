"""The given record tables: conversion codes, mode scores and split patterns, refused at
their line when a record would not fit or would name a term it lacks."""

from test.support import GrammarFolderTest


class FixedTablesTest(GrammarFolderTest):
    def test_bad_records_give_their_file_and_line(self):
        self.assertEditsRefused([
            ("conversion-codes.txt", '1    2  0 0 0 0 ""        (2 1)', '1    2  0 0 0 0 ""        (3 1)',
             "a template outside the 2 data terms"),
            ("conversion-codes.txt", '1    2  0 0 0 0 ""        (2 1)', '1    2  0 0 0 0 ""        (2 2)',
             "a data term is taken twice"),
            ("conversion-codes.txt", '66   1  1 1 1 0 "Hodo"', '66   1  1 1 1 0 "HodoHodoHodoHodoHodoHodoHodo"',
             "a text of at most 25 bytes"),
            ("conversion-codes.txt", '2    3', '1    3', "conversion code 1: given twice"),
            ("mode-scores.txt", '24020  -4713 "dialog"', '24020  -4713 "dialog_and_many_more_letters"',
             "a mode of at most 19 bytes"),
            ("split-patterns.txt", '0 ":" 1', '0 ", and , and , and , and , and , and" 1', "at most 31 bytes"),
            ("split-patterns.txt", '0 ", to" 0', '2 ", to" 0', "a context record before any pattern"),
        ])
