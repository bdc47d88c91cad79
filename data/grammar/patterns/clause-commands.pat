# A subordinate clause before a command: its comma goes after the conjunction.
pattern sub.command.comma ( label CMA up "SubClause S" => relabel GONE ) ( label CLAUSECONJ => ins-after jtext 、 )
