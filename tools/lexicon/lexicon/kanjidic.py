"""Reads KANJIDIC (EUC-JP, one kanji a line: the kanji, its JIS code, then fields such as
G8 for the school grade and F1509 for the rank among the 2,500 kanji most used in
newspapers) into the newspaper rank of each kanji, and tells the rarest kanji of a word."""

UNRANKED = 3000    # a kanji KANJIDIC lists outside the newspaper ranks
UNLISTED = 4000    # a kanji KANJIDIC does not list
# A katakana word ranks as a kanji past the first two thousand would: a loanword is no
# more everyday than a native word of common kanji (鍵 before キー).
KATAKANA_RANK = 2000


def read_ranks(stream):
    """{kanji: newspaper rank} from the lines of the installed file (bytes); kanji without a
    rank are UNRANKED. Returns the ranks and the number of lines skipped (unreadable, or
    with no kanji first)."""
    ranks, skipped = {}, 0
    for raw in stream:
        try:
            line = raw.decode("euc_jp")
        except UnicodeDecodeError:
            skipped += 1
            continue
        if line.startswith("#"):
            continue
        fields = line.split()
        if not fields or len(fields[0]) != 1 or not _is_kanji(fields[0]):
            skipped += 1
            continue
        rank = next((int(f[1:]) for f in fields[1:] if f[:1] == "F" and f[1:].isdigit()), UNRANKED)
        ranks[fields[0]] = rank
    return ranks, skipped


def _is_kanji(character):
    return "\u3400" <= character <= "\u9fff" or "\uf900" <= character <= "\ufaff"


def rarest_rank(text, ranks):
    """The newspaper rank of the rarest kanji of the text; KATAKANA_RANK for a katakana
    word, 0 for other kana."""
    if text and all("\u30a0" <= c <= "\u30ff" for c in text):
        return KATAKANA_RANK
    return max((ranks.get(c, UNLISTED) for c in text if _is_kanji(c)), default=0)
