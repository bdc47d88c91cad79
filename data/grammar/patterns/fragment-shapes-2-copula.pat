# The plain copula of a clause before wake dewa nai is na, as before a noun (学生なわけでは
# ない, 好きなわけではない); its past stays datta. It runs after the tenses have written it.
pattern not_clause.copula ( jtext da => jtext na ) ( label ClauseLink up S jtext わけ* )
