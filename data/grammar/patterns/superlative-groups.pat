# Superlatives taken in a counted group: the cardinal counts people with nin when the clause's
# subject is a person, other things with tsu (三人の中で, 三つの中で); the cardinal is then
# marked counted, so that no other counter follows.
pattern sup.group.people ( sem "N human" ) ..( label NUMBER* up "CARD NP SupPlace" => jsub "*" "\\1人" @up1 relabel CARDcounted ) ( label PREP up SupPlace )
pattern sup.group.things ( label NUMBER* up "CARD NP SupPlace" => jsub "*" "\\1つ" @up1 relabel CARDcounted ) ( label PREP up SupPlace )
