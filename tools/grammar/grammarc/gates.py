"""The settings gate of a pattern: "when" terms compiled into the gate flags and the masks A
to K of its record.

    when style=23 opt1=0 g5=2 flag30.1

style is setting 0 (21, 22 or 23) and opt1 setting 1 (0 or 1), both in the gate flags;
gK=V asks that generation option K, setting K + 2, has the value V, through the mask bit
that the table below gives it; flagS.B asks that byte B (0 to 3) of the flags of setting S
(30 to 34) is not 0, bit 4 x (S - 30) + B of mask K. A mask bit demands its value, so a
setting is named once."""

import re

MASKS = "ABCDEFGHIJ"
STYLE_BITS = {22: 1, 21: 2, 23: 4}
OPTION_BITS = {0: 8, 1: 16}
FIRST_FLAG_SETTING = 30
LAST_FLAG_SETTING = 34
FLAG_BYTES = 4


def _run(mask, values, bits):
    return {value: (mask, bit) for value, bit in zip(values, bits)}


def _powers(first, count):
    return [first << n for n in range(count)]


# Setting -> value -> (mask, bit value).
SETTING_BITS = {
    2: _run("A", (1, 2, 3), (1, 2, 4)),
    3: _run("A", (1, 2, 3), (8, 16, 32)),
    4: _run("A", (1, 2), (64, 128)),
    5: _run("A", (1, 2, 3), (256, 512, 1024)),
    6: _run("B", range(1, 7), _powers(1, 6)),
    7: _run("B", range(1, 8), _powers(64, 7)),
    8: _run("C", range(1, 5), _powers(1, 4)),
    9: _run("C", range(1, 7), _powers(16, 6)),
    10: {1: ("D", 16384), **_run("D", (2, 3, 4), (1, 2, 4)), **_run("E", (5, 6), (64, 128))},
    11: {1: ("D", 8), 2: ("C", 16384), 3: ("D", 16), **_run("E", (4, 5), (4, 8))},
    12: {1: ("D", 32768), **_run("D", (2, 3, 4, 5), (64, 128, 256, 512)), **_run("E", (6, 7), (16, 32))},
    13: {1: ("D", 1024), 2: ("C", 32768), **_run("D", (3, 4, 5), (2048, 4096, 8192)),
         **_run("E", (6, 7), (1, 2))},
    14: {**_run("F", range(1, 5), _powers(1, 4)), **_run("G", (5, 6), (64, 128))},
    15: {**_run("F", range(1, 5), _powers(16, 4)), **_run("G", (5, 6), (4, 8))},
    16: {**_run("F", range(1, 5), _powers(256, 4)), **_run("G", (5, 6), (16, 32))},
    17: {**_run("F", range(1, 5), _powers(4096, 4)), **_run("G", (5, 6), (1, 2))},
    18: _run("H", (1, 2, 3, 4), (1, 2, 4, 8192)),
    19: _run("H", (1, 2, 3, 4), (8, 16, 32, 16384)),
    20: _run("H", (1, 2, 3), (64, 128, 4096)),
    21: _run("H", range(1, 5), _powers(256, 4)),
    22: _run("I", (1, 2, 3), (1, 2, 4096)),
    23: _run("I", (1, 2), (4, 8)),
    24: _run("I", (1, 2, 3), (16, 32, 64)),
    25: _run("I", range(1, 6), _powers(128, 5)),
    26: _run("J", (1, 2, 3), (1, 2, 8192)),
    27: _run("J", (1, 2, 3), (4, 8, 4096)),
    28: _run("J", (1, 2, 3, 4), (16, 32, 64, 2048)),
    29: _run("J", range(1, 5), _powers(128, 4)),
}

_TERM = re.compile(r"^(?:(?P<name>style|opt1|g(?P<option>\d+))=(?P<value>\d+)|flag(?P<setting>\d+)\.(?P<byte>\d+))$")


class Gate:
    def __init__(self):
        self.flags = 0
        self.masks = dict.fromkeys(MASKS, 0)
        self.mask_k = 0

    def words(self):
        return [self.masks[m] for m in MASKS]


def read_gate(terms, place):
    """The gate of a pattern's "when" terms."""
    gate = Gate()
    named = set()
    for term in terms:
        match = _TERM.match(term)
        if not match:
            raise place.error(f'"{term}" is not a gate term (style=V, opt1=V, gK=V or flagS.B)')
        setting = (0 if match["name"] == "style" else 1 if match["name"] == "opt1" else
                   int(match["option"]) + 2 if match["option"] else int(match["setting"]))
        key = (setting, match["byte"])
        if key in named:
            raise place.error(f'"{term}" names a setting that the gate already names')
        named.add(key)
        if match["setting"]:
            byte = int(match["byte"])
            if not FIRST_FLAG_SETTING <= setting <= LAST_FLAG_SETTING or byte >= FLAG_BYTES:
                raise place.error(f'"{term}": flags are settings {FIRST_FLAG_SETTING} to {LAST_FLAG_SETTING},'
                                  f' bytes 0 to {FLAG_BYTES - 1}')
            gate.mask_k |= 1 << (FLAG_BYTES * (setting - FIRST_FLAG_SETTING) + byte)
            continue
        value = int(match["value"])
        bits = STYLE_BITS if setting == 0 else OPTION_BITS if setting == 1 else None
        if bits is not None:
            if value not in bits:
                raise place.error(f'"{term}": the gate tests the values {", ".join(map(str, sorted(bits)))}')
            gate.flags |= bits[value]
            continue
        values = SETTING_BITS.get(setting)
        if values is None or value not in values:
            raise place.error(f'"{term}": the gate has no bit for that setting and value')
        mask, bit = values[value]
        gate.masks[mask] |= bit
    return gate
