# Superlatives with their group or place: in gives de (クラスで), of no naka de (三人の中
# で), and most is mottomo (最も美しい).
pattern sup.in ( label PREP head in up SupPlace => jtext で )
pattern sup.of ( label PREP head of up SupPlace => jtext の中で )
pattern sup.most.adj ( label most up ADJ => jtext 最も )
pattern sup.most.noun ( label most up N => jtext 最も )
