"""Checks the code strings that the entry templates and the affix templates write: each
character must be a letter of its field, in a slot type that its category has."""

from grammarc.errors import GrammarError, Place
from grammarc.features import ATOM_TYPE
from grammarc.requirements import rule_templates

# Characters that stand for no letter: "?" takes the field's default, "*" (conditions)
# matches anything and "$" (outputs) keeps the stem's character.
WILDCARDS = {"entry": "?", "condition": "*", "output": "$"}


def _is_free_feature(text):
    return "a" <= text[:1] <= "z"


def check_code_string(types, category, which, text, kind, place):
    """Raises the error of the first character of a code string that its field refuses."""
    if not text or text == "#" or (kind == "output" and text == "NO"):
        return
    slot = category.slots[which]
    if slot == ATOM_TYPE and _is_free_feature(text):
        return
    where = f'text {which + 1} "{text}" of {category.name}'
    if slot == 0 or slot == ATOM_TYPE:
        raise place.error(f"{where}: the category has no code set for it")
    feature_type = types.by_number[slot]
    if len(text) > len(feature_type.fields):
        raise place.error(f"{where}: longer than the {len(feature_type.fields)} fields of {feature_type.name}")
    for index, letter in enumerate(text):
        if letter == WILDCARDS[kind]:
            continue
        field = feature_type.fields[index]
        if field.code_of(letter) is None:
            raise place.error(f'{where}: "{letter}" at {index} is no letter of {feature_type.name} field'
                              f' {index} ({field.name})')


def check_code_strings(grammar):
    categories = grammar.categories
    templates = grammar.given["kEntryFeatureTable"]
    for row in templates.rows:
        category = categories.by_code[row.values[1]]
        for which, text in enumerate(row.values[3]):
            check_code_string(grammar.types, category, which, text, "entry", Place(templates.path, row.line))
    for template in rule_templates(grammar.affixes):
        for field, kind, key in (("stem", "condition", "conditions"), ("derived", "output", "outputs")):
            name = template.values[field]
            for which, text in enumerate(template.values[key]):
                if not text:
                    continue
                place = Place(*template.places[(kind, which)])
                if not name:
                    raise GrammarError(place.path, place.line, f"an affix {kind} without a {field} category")
                check_code_string(grammar.types, categories.by_name[name], which, text, kind, place)
