# A question inside a clause that asks for the predicate of be leaves out the present be,
# as a question does before its ka (彼が誰か知らない); a past be stays (彼が誰だったか).
pattern embedded.predicate.present ( label BE jtext BE up "S0/P QSwh" => relabel GONE ) ~( label Present => relabel GONE )
