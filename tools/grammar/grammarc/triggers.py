"""Trigger ids of the patterns and the character tries that find them in a sentence.

A pattern names up to ten triggers that the sentence must contain, taken from its first
positive text conditions on feature codes, feature names, headwords, translations,
Japanese categories and Japanese texts, the six kinds of text a sentence's trigger set is
built from. Each kind has a pair of tries over the text's bytes: the prefix trie, walked
forwards, and the suffix trie, walked backwards from the last byte. An exact text gives the
end value of its node in the prefix trie, "x*" the pass value of the node of x, and "*x" the
pass value of the node of x in the suffix trie; "*" alone gives no trigger. Equal triggers
share one id, 1 to 16383, in order of first use.

Nodes are 10 bytes: the byte, a spare byte, the end and pass values, the child count and
the index of the first child, a node's children consecutive and in descending byte order.
All tries share one node array (node 0 empty) and one bit-set row, 0."""

TRIGGER_KINDS = ("sem", "label", "head", "trans", "jcat", "jtext")
MAX_TRIGGERS = 10
MAX_TRIGGER_ID = 16383
MAX_NODE = 0xFFFF
PREFIX, SUFFIX = 0, 1
END, PASS = 0, 1


def trigger_key(kind, pattern):
    """The trie, bytes and value a text pattern of a kind triggers on; None for a pattern
    that any text may match."""
    data = pattern.encode("cp932")
    if pattern.startswith("*"):
        return (kind, SUFFIX, data[1:][::-1], PASS) if len(data) > 1 else None
    if "*" in pattern:
        prefix = data[:data.index(b"*")]
        return (kind, PREFIX, prefix, PASS) if prefix else None
    return (kind, PREFIX, data, END) if data else None


class _Node:
    def __init__(self, byte):
        self.byte = byte
        self.values = [0, 0]  # end, pass
        self.children = {}


class TriggerTries:
    """The trigger ids handed out and the tries that mark them."""

    def __init__(self):
        self.ids = {}  # key -> id
        self.places = {}  # id -> where it was first used

    def trigger(self, key, place):
        if key not in self.ids:
            if len(self.ids) == MAX_TRIGGER_ID:
                raise place.error(f"the patterns need more than {MAX_TRIGGER_ID} triggers")
            self.ids[key] = len(self.ids) + 1
            self.places[self.ids[key]] = place
        return self.ids[key]

    def _roots(self):
        roots = [[_Node(0), _Node(0)] for _ in TRIGGER_KINDS]
        for (kind, trie, data, value), number in self.ids.items():
            node = roots[TRIGGER_KINDS.index(kind)][trie]
            for byte in data:
                node = node.children.setdefault(byte, _Node(byte))
            node.values[value] = number
        return roots

    def layout(self, place):
        """The node array, (byte, end, pass, child count, first child) per node, and the root of
        each trie, prefix and suffix per kind in order."""
        nodes = [(0, 0, 0, 0, 0)]
        roots = []
        for pair in self._roots():
            for root in pair:
                roots.append(len(nodes))
                nodes.append(None)
                queue = [(root, len(nodes) - 1)]
                while queue:
                    node, index = queue.pop(0)
                    children = [node.children[b] for b in sorted(node.children, reverse=True)]
                    first = len(nodes) if children else 0
                    nodes[index] = (node.byte, node.values[END], node.values[PASS], len(children), first)
                    for child in children:
                        nodes.append(None)
                        queue.append((child, len(nodes) - 1))
        if len(nodes) > MAX_NODE:
            raise place.error(f"the trigger tries need {len(nodes)} nodes; their indexes hold {MAX_NODE}")
        return nodes, roots
