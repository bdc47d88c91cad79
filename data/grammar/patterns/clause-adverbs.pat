# A clause-final "too": the clause's subject takes "mo", and "too" itself is dropped.
pattern too.subject ( label Nom => jtext mo ) ..( label Too => relabel GONE )
