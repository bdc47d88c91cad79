# A clause-final "too" (rule S0.too): the clause's subject takes "mo", and "too" itself is dropped.
pattern too.subject ( label Nom => jtext mo ) ..( label Too => relabel GONE )
