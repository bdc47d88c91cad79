# Numbers. A year is written with 年 after its digits (１９９０年). People are counted with
# 人: a cardinal before "people" or "persons" gives the counter alone (３人), before another
# noun of people the counter and no (三人の学生).

pattern year.nen ( label YEAR => jsub "*" "\\1年" )
pattern count.people ( label CARD ) ( label N head people => jtext 人 )
pattern count.persons ( label CARD ) ( label N head persons => jtext 人 )
pattern count.human ( label CARD ) ( label N sem "N human" => jsub "*" "人の\\1" )
