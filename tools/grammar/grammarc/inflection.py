"""The Japanese conjugation tables: the compact notation of inflection.txt expanded into
one primary and one recognition record per class and form.

A cell "replacement/suffix" is expanded with a stem's letters: a replacement "C" is the
stem consonant, "E" its euphonic replacement, and a suffix beginning with "P" begins with
the past letters. A class starts from its stem type's row; its families of changes rewrite
cells and flags in order, and its recognition families add records that only the analysis
accepts. Every class's recognition records accept "masiou" where its Cohort-P writes
"masyou"."""

from grammarc.errors import GrammarError, Place

INCLUDE = "@"
FROM_STEM = "="
COHORT_POLITE = "Cohort-P"


class Record:
    def __init__(self, replacement, suffix, flags):
        self.replacement = replacement
        self.suffix = suffix
        self.flags = flags


class InflectionClass:
    def __init__(self, code, name, primary, recognition, base_ending):
        self.code = code
        self.name = name
        self.primary = primary          # a Record per form
        self.recognition = recognition  # a Record, or None for an absent record, per form
        # The ending of a dictionary text of the class before its stem boundary: the first
        # form's replacement in the stem type's own row, which the families do not change
        # (a "teiru" family writes the attributive 開いている, the dictionary has 開k-).
        self.base_ending = base_ending


class InflectionTable:
    def __init__(self, form_names, classes):
        self.form_names = form_names
        self.classes = classes


class _TableBuilder:
    """Expands the tables of one prefix ("Verb" or "Predicate")."""

    def __init__(self, given, prefix):
        self.given = given
        self.prefix = prefix
        forms = self.table("Forms")
        self.forms = [row.values[0] for row in forms.rows]
        self.form_flags = [row.values[1] for row in forms.rows]
        self.rows = self._named("Rows")
        self.stems = self._named("Stems")
        self.changes = self._families("Changes")
        self.recognition = self._families("Recognition")
        for name, row in self.rows.items():
            self._check("Rows", row, len(row.values[1]) == len(self.forms),
                        f'row "{name}" has {len(row.values[1])} cells for {len(self.forms)} forms')
        for name, row in self.stems.items():
            self._check("Stems", row, row.values[1] in self.rows, f'no row "{row.values[1]}"')

    def table(self, kind):
        return self.given[f"k{self.prefix}{kind}"]

    def _check(self, kind, row, condition, message):
        if not condition:
            raise GrammarError(self.table(kind).path, row.line, message)

    def _named(self, kind):
        named = {}
        for row in self.table(kind).rows:
            self._check(kind, row, row.values[0] not in named, f'"{row.values[0]}" is given twice')
            named[row.values[0]] = row
        return named

    def _families(self, kind):
        families = {}
        for row in self.table(kind).rows:
            families.setdefault(row.values[0], []).append(row)
        return families

    def _expand(self, kind, row, cell, letters, flags):
        replacement, slash, suffix = cell.partition("/")
        self._check(kind, row, slash == "/", f'the cell "{cell}" has no "/"')
        consonant, euphonic, past = letters
        replacement = {"C": consonant, "E": euphonic}.get(replacement, replacement)
        if suffix.startswith("P"):
            suffix = past + suffix[1:]
        return Record(replacement, suffix, flags)

    def _apply(self, kind, family, place, target, base, letters, default_flags, including=()):
        families = self.changes if kind == "Changes" else self.recognition
        if family not in families:
            raise place.error(f'no family "{family}"')
        for row in families[family]:
            _, form_name, cell, flags = row.values
            if cell is not None and cell.startswith(INCLUDE):
                self._check(kind, row, cell[1:] not in including + (family,), f'family "{family}" includes itself')
                self._apply(kind, cell[1:], Place(self.table(kind).path, row.line), target, base, letters,
                            default_flags, including + (family,))
                continue
            self._check(kind, row, form_name in self.forms, f'no form "{form_name}"')
            form = self.forms.index(form_name)
            if cell is None:
                self._check(kind, row, target[form] is not None, f'no record at "{form_name}" to keep')
                record = Record(target[form].replacement, target[form].suffix, target[form].flags)
            elif cell == FROM_STEM:
                record = Record(base[form].replacement, base[form].suffix, default_flags(form))
            else:
                record = self._expand(kind, row, cell, letters, default_flags(form))
            if flags is not None:
                record.flags = flags
            target[form] = record

    def build(self):
        classes = []
        for row in self.table("Classes").rows:
            code, name, stem, families, recognition_families = row.values
            self._check("Classes", row, stem in self.stems, f'no stem type "{stem}"')
            _, row_name, letters = self.stems[stem].values
            base = [self._expand("Rows", self.rows[row_name], cell, letters, flags)
                    for cell, flags in zip(self.rows[row_name].values[1], self.form_flags)]
            place = Place(self.table("Classes").path, row.line)
            primary = [Record(r.replacement, r.suffix, r.flags) for r in base]
            for family in families:
                self._apply("Changes", family, place, primary, base, letters, lambda form: primary[form].flags)
            recognition = [None] * len(self.forms)
            if COHORT_POLITE in self.forms:
                form = self.forms.index(COHORT_POLITE)
                recognition[form] = self._masiou(primary[form], row)
            for family in recognition_families:
                self._apply("Recognition", family, place, recognition, base, letters,
                            lambda form: primary[form].flags)
            classes.append(InflectionClass(code, name, primary, recognition, base[0].replacement))
        return InflectionTable(self.forms, classes)

    def _masiou(self, record, row):
        at = record.suffix.rfind("masyou")
        self._check("Classes", row, at >= 0, f'its Cohort-P "{record.suffix}" has no "masyou"')
        return Record(record.replacement, record.suffix[:at] + "masiou" + record.suffix[at + 6:], record.flags)


def build_inflection_tables(given):
    """The verb table and the predicate table."""
    return _TableBuilder(given, "Verb").build(), _TableBuilder(given, "Predicate").build()
