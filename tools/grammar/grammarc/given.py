"""The tables the grammar takes as given, read from their @list/@rows files with the same
reader that compiles them into C++, each checked against the count it must have."""

import os
import sys

from grammarc.errors import GrammarError

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from grammar_tables import DataError, read_tables  # noqa: E402

# File, table and the number of elements the table must have.
GIVEN_TABLES = (
    ("semantic-categories.txt", "kSemanticCategoryNames", 657),
    ("japanese-categories.txt", "kJapaneseCategoryNames", 270),
    ("conjugation-classes.txt", "kConjugationClasses", 85),
    ("feature-codes.txt", "kFeatureCodes", 610),
    ("entry-features.txt", "kEntryFeatureTable", 150),
    ("free-features.txt", "kBuiltInFreeFeatures", 221),
    ("domains.txt", "kDomainNames", 80),
    ("code-sets.txt", "kCodeSets", 16),
    ("telling-descriptors.txt", "kTellingDescriptors", 10),
    ("gross-pos.txt", "kGrossPOS", 10),
    ("function-categories.txt", "kFunctionCategoryNames", 112),
    ("forest-categories.txt", "kCommaListPairs", 6),
    ("forest-categories.txt", "kBreakCategoryNames", 10),
    ("fragment-costs.txt", "kFragmentCosts", 14),
    ("scale-labels.txt", "kScaleLabels", 8),
    ("conversion-codes.txt", "kConversionCodes", 105),
    ("mode-scores.txt", "kModeRuleScores", 54),
    ("split-patterns.txt", "kGeneralSplitPatterns", 639),
    ("split-patterns.txt", "kCloseSplitPatterns", 4),
    ("split-patterns.txt", "kIngSplitPatterns", 4),
    ("split-patterns.txt", "kAndSplitPatterns", 1),
    ("split-patterns.txt", "kToSplitPatterns", 1),
    ("split-patterns.txt", "kToNounSplitPatterns", 1),
    ("human-categories.txt", "kHumanCategoryNames", 43),
    ("named-semantic-codes.txt", "kNamedSemanticCodes", 10),
    ("inflection.txt", "kVerbForms", 13),
    ("inflection.txt", "kVerbRows", 7),
    ("inflection.txt", "kVerbStems", 17),
    ("inflection.txt", "kVerbChanges", 0),
    ("inflection.txt", "kVerbRecognition", 0),
    ("inflection.txt", "kVerbClasses", 17),
    ("inflection.txt", "kPredicateForms", 42),
    ("inflection.txt", "kPredicateRows", 7),
    ("inflection.txt", "kPredicateStems", 16),
    ("inflection.txt", "kPredicateChanges", 56),
    ("inflection.txt", "kPredicateRecognition", 41),
    ("inflection.txt", "kPredicateClasses", 67),
)


class GivenTables:
    """The given tables by name; each is a grammar_tables.Table."""

    def __init__(self, folder):
        self.tables = {}
        self._files = {}
        for file_name, table_name, count in GIVEN_TABLES:
            path = os.path.join(folder, file_name)
            table = self._find(path, table_name)
            if len(table.rows) != count:
                raise GrammarError(path, table.line, f"{table_name} has {len(table.rows)} elements, not {count}")
            self.tables[table_name] = table

    def _find(self, path, table_name):
        if path not in self._files:
            if not os.path.isfile(path):
                raise GrammarError(path, 0, "no such file")
            try:
                self._files[path] = read_tables(path)
            except DataError as error:
                raise GrammarError(path, error.line, error.message)
        for table in self._files[path]:
            if table.name == table_name:
                return table
        raise GrammarError(path, 0, f"the file has no table {table_name}")

    def __getitem__(self, table_name):
        return self.tables[table_name]
