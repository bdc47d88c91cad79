# So after think or hope stands for the clause it answers (I think so, I don't think so): it
# is sou, not totemo, and think is omou, the verb of an opinion (そう思う, そう思わない).
pattern think.so ( label ADV head so => jtext そう ) ( jcat V* head think* => jtext 思w- setjcat VCw )
pattern thought.so ( label ADV head so => jtext そう ) ( jcat V* head thought => jtext 思w- setjcat VCw )
pattern hope.so ( label ADV head so => jtext そう ) ( jcat V* head hope* )
