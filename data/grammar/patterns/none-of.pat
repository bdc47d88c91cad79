# None of a group: of gives no before none (本のどれも).
pattern none.of ( label PREP head of up NP => jtext no ) ( label NEG-PRN )
