# Questions: the particle ka before the question mark (読むか？, 読みますか？). A plain
# copula is left out before it (学生か？).

pattern q.particle ( label QMARK => ins-before jtext ka )
pattern q.copula.da when style=21 ( label BE jtext BE => relabel GONE ) ..( label QMARK )
