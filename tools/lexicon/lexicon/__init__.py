"""The builder of the English-to-Japanese system dictionary: readers of EDICT, FreeDict and
WordNet, the hand-written rows, the entry model and the writer of the dictc source."""
