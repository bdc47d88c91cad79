# A clause-final "too" (rule S0.too): the clause's subject takes "mo", and "too" itself is
# dropped, with the comma before it where it has one (彼も忙しい).
pattern too.comma ( label CMA => relabel GONE ) ( label Too )
pattern too.subject ( label Nom => jtext mo ) ..( label Too => relabel GONE )
