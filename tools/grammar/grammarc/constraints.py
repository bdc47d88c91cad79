"""Feature constraints and the records of the constraint pool.

A constraint tests one slot of a feature vector. On a bit-field type it is written as value
sets, one per field, and compiles to a require mask (the bits that every value of a set has)
and a forbid mask (the bits that none of them has); a set those masks do not describe
exactly is refused:

    {num=S|_ person=3}

A record's first word holds the slot type, 0x100 when a require mask follows and 0x200 when
a forbid mask follows; each mask has one word per word of the type. Some records sit at
pinned indexes of the pool that the engine names, declared as

    constraint INDEX TYPE {field=v|v ...}
"""

REQUIRE = 0x100
FORBID = 0x200


def value_set_words(words, place):
    """Joins the words of a braced value set, "{a=x|y", "b=z}", into its field texts."""
    text = " ".join(words)
    if not (text.startswith("{") and text.endswith("}")):
        raise place.error(f'expected a value set in braces, not "{text}"')
    return text[1:-1].split()


def _field_masks(field, letters, place):
    """The require and forbid bits of one field's value set, within the field."""
    codes = set()
    for letter in letters:
        code = field.code_of(letter)
        if code is None:
            raise place.error(f'"{letter}" is no letter of the field "{field.name}"')
        codes.add(code)
    full = (1 << field.width) - 1
    require, forbid = full, full
    for code in codes:
        require &= code
        forbid &= ~code & full
    described = {c for c in range(full + 1) if c & require == require and c & forbid == 0}
    if described != codes:
        raise place.error(f'the values {"|".join(letters)} of "{field.name}" cannot be told by required'
                          f" and forbidden bits")
    return require, forbid


def _place_bits(masks, field, value):
    """ORs a field's code into a slot's words; bit 0 of the slot is the top bit of word 0."""
    for i in range(field.width):
        if value >> (field.width - 1 - i) & 1:
            bit = field.position + i
            masks[bit // 16] |= 0x8000 >> (bit % 16)


def compile_value_sets(feature_type, texts, place):
    """The pool record of value sets on a bit-field type."""
    require = [0] * feature_type.words
    forbid = [0] * feature_type.words
    seen = set()
    for text in texts:
        name, equals, values = text.partition("=")
        field = next((f for f in feature_type.fields if f.name == name), None)
        if not equals or not values:
            raise place.error(f'expected FIELD=VALUE|VALUE..., not "{text}"')
        if field is None:
            raise place.error(f'{feature_type.name} has no field "{name}"')
        if name in seen:
            raise place.error(f'the field "{name}" is constrained twice')
        seen.add(name)
        field_require, field_forbid = _field_masks(field, values.split("|"), place)
        _place_bits(require, field, field_require)
        _place_bits(forbid, field, field_forbid)
    head = feature_type.number | (REQUIRE if any(require) else 0) | (FORBID if any(forbid) else 0)
    return (head,) + tuple(require if any(require) else ()) + tuple(forbid if any(forbid) else ())


def read_pinned_constraints(statements, types, pool):
    """The constraint statements: records at the indexes the engine names."""
    for statement in statements:
        words = statement.words
        if len(words) < 4 or not words[1].isdigit():
            raise statement.error("constraint INDEX TYPE {field=value|value ...}")
        feature_type = types.by_name.get(words[2])
        if feature_type is None:
            raise statement.error(f'unknown feature type "{words[2]}"')
        record = compile_value_sets(feature_type, value_set_words(words[3:], statement.place), statement.place)
        pool.pin(int(words[1]), record, statement.place)
