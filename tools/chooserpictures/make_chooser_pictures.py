#!/usr/bin/env python3
"""Draws the pictures of the language-pair and style choosers as 16-colour PNG files.

Each pair picture (28 x 16) shows the source language's two-letter code on a band of its
colour, an arrow and the target language's code on a band of its own; the unknown pair shows
question marks on grey. Beside them: the pop-up arrow (16 x 16) and the check mark (12 x 12,
on white, the colour the menus draw as transparent). File names are the resource names in
lower case, so that a look-up ignores letter case.

  make_chooser_pictures.py --list          prints the file names, one a line
  make_chooser_pictures.py --out FOLDER    writes the files into FOLDER
"""

import argparse
import os
import struct
import sys
import zlib

# Language name, two-letter code, band colour.
LANGUAGES = [
    ("Chinese", "ZH", (192, 32, 32)),
    ("English", "EN", (32, 64, 160)),
    ("French", "FR", (0, 128, 128)),
    ("German", "DE", (96, 96, 0)),
    ("Italian", "IT", (0, 144, 64)),
    ("Japanese", "JA", (176, 0, 96)),
    ("Korean", "KO", (112, 48, 160)),
    ("Portuguese", "PT", (0, 96, 32)),
    ("Russian", "RU", (160, 80, 0)),
    ("Spanish", "ES", (208, 128, 0)),
]

BLACK, WHITE, GREY, LIGHT_GREY = 0, 1, 2, 3
FIRST_LANGUAGE_COLOUR = 4
PALETTE = [(0, 0, 0), (255, 255, 255), (128, 128, 128), (212, 208, 200)] + [c for _, _, c in LANGUAGES]
PALETTE += [(0, 0, 0)] * (16 - len(PALETTE))

# 3 x 5 glyphs, drawn twice as tall.
GLYPHS = {
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"],
    "F": ["###", "#..", "##.", "#..", "#.."],
    "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"],
    "J": ["..#", "..#", "..#", "#.#", ".#."],
    "K": ["#.#", "#.#", "##.", "#.#", "#.#"],
    "N": ["##.", "#.#", "#.#", "#.#", "#.#"],
    "O": [".#.", "#.#", "#.#", "#.#", ".#."],
    "P": ["##.", "#.#", "##.", "#..", "#.."],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "S": [".##", "#..", ".#.", "..#", "##."],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "U": ["#.#", "#.#", "#.#", "#.#", "###"],
    "Z": ["###", "..#", ".#.", "#..", "###"],
    "?": ["##.", "..#", ".#.", "...", ".#."],
}
ARROW = ["..#..", "...#.", "#####", "...#.", "..#.."]
CHECK = [
    "..........#.",
    ".........##.",
    "........###.",
    ".#.....###..",
    ".##...###...",
    ".###.###....",
    "..#####.....",
    "...###......",
    "....#.......",
]


class Picture:
    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.pixels = [[colour] * width for _ in range(height)]

    def fill(self, left, top, right, bottom, colour):
        for y in range(top, bottom):
            for x in range(left, right):
                self.pixels[y][x] = colour

    def stamp(self, rows, left, top, colour, tall=1):
        for row_index, row in enumerate(rows):
            for dy in range(tall):
                for column, mark in enumerate(row):
                    if mark == "#":
                        self.pixels[top + row_index * tall + dy][left + column] = colour

    def frame(self, colour):
        self.fill(0, 0, self.width, 1, colour)
        self.fill(0, self.height - 1, self.width, self.height, colour)
        self.fill(0, 0, 1, self.height, colour)
        self.fill(self.width - 1, 0, self.width, self.height, colour)

    def png(self):
        raw = bytearray()
        for row in self.pixels:
            raw.append(0)
            padded = row + [0] * (len(row) % 2)
            for x in range(0, len(padded), 2):
                raw.append(padded[x] << 4 | padded[x + 1])
        return (b"\x89PNG\r\n\x1a\n"
                + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 4, 3, 0, 0, 0))
                + chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
                + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
                + chunk(b"IEND", b""))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def pair_picture(source_code, target_code, source_colour, target_colour):
    picture = Picture(28, 16, source_colour)
    picture.fill(14, 0, 28, 16, target_colour)
    picture.frame(BLACK)
    picture.stamp(GLYPHS[source_code[0]], 2, 3, WHITE, tall=2)
    picture.stamp(GLYPHS[source_code[1]], 6, 3, WHITE, tall=2)
    picture.stamp(ARROW, 11, 3, WHITE, tall=2)
    picture.stamp(GLYPHS[target_code[0]], 19, 3, WHITE, tall=2)
    picture.stamp(GLYPHS[target_code[1]], 23, 3, WHITE, tall=2)
    return picture


def pictures():
    for source_index, (source, source_code, _) in enumerate(LANGUAGES):
        for target_index, (target, target_code, _) in enumerate(LANGUAGES):
            if source != target:
                yield ("languagepickerbm_" + (source + target).lower(),
                       pair_picture(source_code, target_code, FIRST_LANGUAGE_COLOUR + source_index,
                                    FIRST_LANGUAGE_COLOUR + target_index))
    yield "languagepickerbm_unknown", pair_picture("??", "??", GREY, GREY)
    popup = Picture(16, 16, LIGHT_GREY)
    popup.stamp(["#######", ".#####.", "..###..", "...#..."], 4, 6, BLACK)
    yield "languagepickerbm_popup", popup
    check = Picture(12, 12, WHITE)
    check.stamp(CHECK, 0, 1, BLACK)
    yield "1500", check


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    group = parser.add_mutually_exclusive_group(required=True)
    group.add_argument("--list", action="store_true")
    group.add_argument("--out")
    arguments = parser.parse_args()
    for name, picture in pictures():
        if arguments.list:
            print(name + ".png")
        else:
            with open(os.path.join(arguments.out, name + ".png"), "wb") as output:
                output.write(picture.png())
    return 0


if __name__ == "__main__":
    sys.exit(main())
