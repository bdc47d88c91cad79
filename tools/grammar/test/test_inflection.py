"""The conjugation tables: the compact notation expanded with stem letters, families of
changes and recognition records, and the errors of bad rows."""

from grammarc.compiler import compile_grammar
from test.support import DATA, GrammarFolderTest


def record(table, name, form):
    cls = next(c for c in table.classes if c.name == name)
    return cls.primary[table.form_names.index(form)], cls.recognition[table.form_names.index(form)]


class InflectionExpansionTest(GrammarFolderTest):
    def test_cells_take_the_stem_letters_and_the_families_changes(self):
        verb, predicate = compile_grammar(DATA).inflection
        self.assertEqual(len(verb.classes), 17)
        self.assertEqual(len(predicate.classes), 67)
        past, _ = record(verb, "VCk", "Past")
        self.assertEqual((past.replacement, past.suffix, past.flags), ("i", "ta", 1))
        gerund, _ = record(verb, "VV", "Gerund")
        self.assertEqual(gerund.flags, 0)
        # TAte2: stative forms with a plain past and Past-P from the stem's row.
        past_polite, _ = record(predicate, "ADJTAteck2", "Past-P")
        self.assertEqual((past_polite.replacement, past_polite.suffix), ("k", "imasita"))
        perfect, _ = record(predicate, "ADJTAteck2", "Perfect-P")
        self.assertEqual((perfect.suffix, perfect.flags), ("teimasita", 1))
        # Recognition: masiou for every class, r-row records only after their replacement.
        _, masiou = record(verb, "VCr", "Cohort-P")
        self.assertEqual(masiou.suffix, "imasiou")
        _, negative = record(predicate, "VADJcr", "Neg-IP")
        self.assertEqual((negative.replacement, negative.suffix, negative.flags), ("a", "", 0x8003))
        _, absent = record(predicate, "ADJTAcr", "Neg")
        self.assertIsNone(absent)

    def test_bad_rows_give_their_line(self):
        self.assertEditsRefused([("inflection.txt", old, new, message) for old, new, message in [
            ('"ruta"         "Negha"         "E/Pehaina"', '"ruta"         "Negha"         "E-Pehaina"',
             'has no "/"'),
            ('"ruta"         "Negha"         "E/Pehaina"', '"ruta"         "Negah"         "E/Pehaina"',
             'no form "Negah"'),
            ('"ta"           "*"             "@stative"', '"ta"           "*"             "@ta"',
             'family "ta" includes itself'),
            ('117 "ADJRUTAvv"    "vv"            ("ruta")', '117 "ADJRUTAvv"    "vv"            ("rota")',
             'no family "rota"'),
            ('117 "ADJRUTAvv"    "vv"', '117 "ADJRUTAvv"    "xx"', 'no stem type "xx"'),
        ]])
