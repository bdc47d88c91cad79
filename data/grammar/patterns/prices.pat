# Asking a price: how much as the predicate of be is ikura, much giving no Japanese, in
# the clause's style (これはいくらか？, それはいくらですか？).
pattern price.how.much ( label WHQADV head how up "ADJP ADJP Q0/A" => jtext いくら ) ( label ADJ head much up ADJP => relabel GONE ) ( label BE )
