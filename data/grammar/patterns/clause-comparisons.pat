# Comparisons with a clause: think and expect in the compared clause are omou and yosou suru
# (思ったより, 予想したより), and its subject I goes without saying (思ったより大きい, not
# 私が考えたより).
pattern than.clause.think ( label V* head think* up "VP S0 SubClause CL_than1" => jtext 思w- setjcat VCw )
pattern than.clause.thought ( label V* head thought up "VP S0 SubClause CL_than1" => jtext 思w- setjcat VCw )
pattern than.clause.expect ( label V* head expect* up "VP S0 SubClause CL_than1" => jtext 予想su- setjcat Vsu )
pattern than.clause.I ( label PRN head I up "NP S0 SubClause CL_than1" => relabel GONE ) ( label Nom => relabel GONE )
