# "what" heading a relative clause of its own (what I said, what he wants) is the thing the
# clause names, not a question: koto after the clause (私が言ったこと, 彼が欲しがること), where a
# question keeps nani.
pattern free_relative.what ( label Tns up RC1 ) ..( label WHQ head what up "NP NP" => jtext こと )
