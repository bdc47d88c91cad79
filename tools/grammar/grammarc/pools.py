"""A pool of 16-bit words addressed in steps of 8 bytes: the record at index i starts at
word 4i and index 0 is none. The constraint pool and the program pool are such pools."""

WORDS_PER_INDEX = 4
MAX_INDEX = 0xFFFF


class RecordPool:
    """Records, each stored once; pinned records keep their indexes and the others
    fill the pool around them in the order they are added."""

    def __init__(self, what):
        self.what = what
        self.records = {}  # index -> record
        self.index_of = {}  # record -> index
        self.used = set()  # every index that a record covers
        self.places = {}  # index -> where the record was first written
        self.next_index = 1

    @staticmethod
    def span(record):
        return -(-len(record) // WORDS_PER_INDEX)

    def _free(self, index, span):
        return not any(index + k in self.used for k in range(span))

    def _store(self, index, record, place):
        self.records[index] = record
        self.places[index] = place
        self.index_of.setdefault(record, index)
        self.used.update(range(index, index + self.span(record)))

    def pin(self, index, record, place):
        if index < 1 or index + self.span(record) - 1 > MAX_INDEX:
            raise place.error(f"{self.what} {index} is outside the pool's 16-bit indexes")
        if not self._free(index, self.span(record)):
            raise place.error(f"{self.what} {index} overlaps another pinned record")
        self._store(index, record, place)

    def add(self, record, place):
        """The index of a record, stored at the first free place when it is new."""
        if record in self.index_of:
            return self.index_of[record]
        span = self.span(record)
        index = self.next_index
        while not self._free(index, span):
            index += 1
        if index + span - 1 > MAX_INDEX:
            raise place.error(f"the {self.what} pool is full")
        self._store(index, record, place)
        self.next_index = index + span
        return index

    def rewrite(self, word_of):
        """Replaces each word of the stored records by word_of(word); a record keeps its index
        and its length."""
        self.records = {i: tuple(word_of(w) for w in r) for i, r in self.records.items()}
        self.index_of = {r: i for i, r in sorted(self.records.items(), reverse=True)}

    def words(self):
        """The pool as words, record 0 empty and unused places zero."""
        end = max((i + self.span(r) for i, r in self.records.items()), default=1)
        pool = [0] * (WORDS_PER_INDEX * end)
        for index, record in self.records.items():
            pool[WORDS_PER_INDEX * index:WORDS_PER_INDEX * index + len(record)] = record
        return pool
