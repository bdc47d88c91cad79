# Numbers. Digits keep no thousands separator (２５００円), as the scale words' rewriting
# writes none. A year is written with 年 after its digits (１９９０年). People are counted
# with 人: before a noun of people the counter and no (三人の学生); before "people" or
# "persons" the counter alone (３人), which replaces the noun's whole text.

pattern digits.comma1 ( label DECINUMBER => jsub "*,*" "\\1\\2" )
pattern digits.comma2 ( label DECINUMBER => jsub "*,*" "\\1\\2" )
pattern digits.comma3 ( label DECINUMBER => jsub "*,*" "\\1\\2" )
pattern year.nen ( label YEAR => jsub "*" "\\1年" )
pattern count.people ( label CARD => relabel CARDcounted ) ( label N head people => jtext 人 )
pattern count.persons ( label CARD => relabel CARDcounted ) ( label N head persons => jtext 人 )
pattern count.human ( label CARD => relabel CARDcounted ) ( label N sem "N human" => jsub "*" "人の\\1" )
