"""The grammar compiler: reads the grammar sources under data/grammar and writes the
constant tables of the English-to-Japanese engine, a symbol map and a listing."""
