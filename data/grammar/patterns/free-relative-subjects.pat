# What heading a clause that lacks its subject is the thing the clause names: koto after
# the clause (起こったこと), as after a clause that lacks its object.
pattern free_relative_subject.what ( label Tns up "S0/ RC1" ) ..( label WHQ head what up "NP NP" => jtext こと )
