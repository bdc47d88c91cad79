"""The category names that the engine's given tables and the affix sources use, each of
which the grammar must define."""

import os
import sys

from grammarc.errors import GrammarError, Place

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from affix_tables import AffixError, Sources  # noqa: E402

AFFIX_FOLDER = "affixes"
AFFIX_SOURCES = ("templates.txt", "prefixes.txt", "suffixes.txt", "first-word.txt")


def read_affix_sources(folder):
    """The affix templates and rule tables."""
    sources = Sources()
    for path in (os.path.join(folder, AFFIX_FOLDER, name) for name in AFFIX_SOURCES):
        try:
            sources.read(path)
        except AffixError as error:
            line = sources.place[1] if sources.place and sources.place[0] == path else 0
            raise GrammarError(path, line, str(error).split(": ", 1)[-1])
        except OSError:
            raise GrammarError(path, 0, "no such file")
    return sources


def rule_templates(sources):
    """The templates as the rule rows use them, with the rows' overrides."""
    return [row[3] for _, _, rows in sources.tables for row in rows]


def affix_templates(sources):
    """Every template the affix sources define or a rule row makes by overriding one."""
    return list(sources.templates.values()) + rule_templates(sources)


def check_required_categories(grammar):
    categories = grammar.categories
    for row in grammar.given["kFeatureCodes"].rows:
        name = row.values[1]
        if name not in categories.by_name:
            raise GrammarError(grammar.given["kFeatureCodes"].path, row.line,
                               f'the dictionaries\' feature name "{name}" is no category')
    templates = grammar.given["kEntryFeatureTable"]
    for row in templates.rows:
        if row.values[1] not in categories.by_code:
            raise GrammarError(templates.path, row.line,
                               f'the source part of speech {row.values[1]} of "{row.values[0]}" has no category')
    for template in affix_templates(grammar.affixes):
        for field in ("stem", "derived"):
            name = template.values[field]
            if name:
                categories.code(name, Place(*template.places[field]))
