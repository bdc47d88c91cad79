#!/usr/bin/env python3
"""Writes the compound-file fixture of the storage tests with a writer of its own,
independent of libgsf: version 3, 512-byte sectors, streams under 4096 bytes in the mini
stream, siblings in balanced trees, the directory first and the allocation table last.

Contents (the tests compute the same bytes): stream bytes are pattern(seed, size), where
byte i is (i * 7 + seed) % 251.
  /Small (seed 1, 100)   /Empty (0 bytes)   /Edge4095 (seed 2)   /Edge4096 (seed 3)
  /Large (seed 4, 20000) /日本語テキスト (seed 5, 300)
  /Folder/Inner (seed 6, 70)   /Folder/Deeper/Leaf (seed 7, 5000)
Class of the root: 11223344-5566-7788-99AA-BBCCDDEEFF00; of Folder: 01020304-0506-0708-090A-0B0C0D0E0F10.
"""
import struct
import sys

SECTOR = 512
MINI = 64
CUTOFF = 4096
FREE, END, FATSECT, NOSTREAM = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF


def pattern(seed, size):
    return bytes((i * 7 + seed) % 251 for i in range(size))


def guid(text):
    d1, d2, d3, d4, d5 = text.split("-")
    return struct.pack("<IHH", int(d1, 16), int(d2, 16), int(d3, 16)) + bytes.fromhex(d4 + d5)


class Node:
    def __init__(self, name, data=None, children=None, clsid=bytes(16)):
        self.name, self.data, self.children, self.clsid = name, data, children or [], clsid
        self.index = self.left = self.right = self.child = NOSTREAM
        self.start, self.size = END, 0


def fixture():
    deeper = Node("Deeper", children=[Node("Leaf", pattern(7, 5000))])
    folder = Node("Folder", children=[Node("Inner", pattern(6, 70)), deeper],
                  clsid=guid("01020304-0506-0708-090A-0B0C0D0E0F10"))
    return Node("Root Entry", children=[
        Node("Small", pattern(1, 100)), Node("Empty", b""), Node("Edge4095", pattern(2, 4095)),
        Node("Edge4096", pattern(3, 4096)), Node("Large", pattern(4, 20000)),
        Node("日本語テキスト", pattern(5, 300)), folder,
    ], clsid=guid("11223344-5566-7788-99AA-BBCCDDEEFF00"))


def order_key(node):
    units = node.name.encode("utf-16-le")
    return (len(units), node.name.upper().encode("utf-16-le"))


def number(node, entries):
    """Gives every node its directory index, depth first, the root first."""
    node.index = len(entries)
    entries.append(node)
    for child in node.children:
        number(child, entries)


def link(node):
    """Links each storage's children as a balanced binary tree in name order."""
    def build(items):
        if not items:
            return NOSTREAM
        middle = len(items) // 2
        items[middle].left = build(items[:middle])
        items[middle].right = build(items[middle + 1:])
        return items[middle].index

    node.child = build(sorted(node.children, key=order_key))
    for child in node.children:
        link(child)


def chain_entries(first, count):
    return [first + i + 1 for i in range(count - 1)] + [END] if count else []


def write(path):
    root = fixture()
    entries = []
    number(root, entries)
    link(root)
    streams = [n for n in entries[1:] if n.data is not None]

    mini_stream, mini_fat = bytearray(), []
    for node in streams:
        node.size = len(node.data)
        if 0 < node.size < CUTOFF:
            count = -(-node.size // MINI)
            node.start = len(mini_stream) // MINI
            mini_fat += chain_entries(node.start, count)
            mini_stream += node.data + bytes(count * MINI - node.size)

    sectors = []   # payload of each sector, in file order
    fat = []

    def place(payload):
        count = -(-len(payload) // SECTOR)
        first = len(sectors)
        for i in range(count):
            sectors.append(payload[i * SECTOR:(i + 1) * SECTOR].ljust(SECTOR, b"\0"))
        fat.extend(chain_entries(first, count))
        return first if count else END

    directory_sectors = -(-len(entries) // (SECTOR // 128))
    first_directory = len(sectors)
    sectors.extend([b""] * directory_sectors)
    fat.extend(chain_entries(first_directory, directory_sectors))
    mini_fat_bytes = b"".join(struct.pack("<I", v) for v in mini_fat)
    mini_fat_bytes += struct.pack("<I", FREE) * ((-len(mini_fat)) % (SECTOR // 4))
    first_mini_fat = place(mini_fat_bytes)
    root.start, root.size = place(bytes(mini_stream)), len(mini_stream)
    for node in streams:
        if node.size >= CUTOFF:
            node.start = place(node.data)

    fat_sectors = 1
    while (len(sectors) + fat_sectors) > fat_sectors * (SECTOR // 4):
        fat_sectors += 1
    first_fat = len(sectors)
    fat += [FATSECT] * fat_sectors
    fat += [FREE] * (fat_sectors * (SECTOR // 4) - len(fat))
    fat_bytes = b"".join(struct.pack("<I", v) for v in fat)
    for i in range(fat_sectors):
        sectors.append(fat_bytes[i * SECTOR:(i + 1) * SECTOR])

    directory = bytearray()
    for node in entries:
        name = node.name.encode("utf-16-le") + b"\0\0"
        kind = 5 if node is root else (2 if node.data is not None else 1)
        directory += name.ljust(64, b"\0") + struct.pack("<HBBIII", len(name), kind, 1, node.left, node.right, node.child)
        directory += node.clsid + struct.pack("<IQQIQ", 0, 0, 0, node.start if node.start != END or kind != 1 else 0, node.size)
    while len(directory) % SECTOR:
        directory += bytes(64) + struct.pack("<HBBIII", 0, 0, 0, NOSTREAM, NOSTREAM, NOSTREAM) + bytes(16 + 4 + 16 + 4 + 8)
    for i in range(directory_sectors):
        sectors[first_directory + i] = bytes(directory[i * SECTOR:(i + 1) * SECTOR])

    header = bytes.fromhex("d0cf11e0a1b11ae1") + bytes(16)
    header += struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + bytes(6)
    header += struct.pack("<IIIII", 0, fat_sectors, first_directory, 0, CUTOFF)
    header += struct.pack("<IIII", first_mini_fat, -(-len(mini_fat) // (SECTOR // 4)), END, 0)
    difat = [first_fat + i for i in range(fat_sectors)] + [FREE] * (109 - fat_sectors)
    header += b"".join(struct.pack("<I", v) for v in difat)
    assert len(header) == SECTOR

    with open(path, "wb") as out:
        out.write(header)
        out.writelines(sectors)


if __name__ == "__main__":
    write(sys.argv[1])
