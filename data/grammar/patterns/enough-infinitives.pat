# An infinitive after an adjective and enough says what the degree is enough for: the
# verb's dictionary form takes noni before juubun and the adjective (運ぶのに十分軽い).
pattern enough.inf.su ( jcat Vsu jtext *su- up "VP VPTO" => jsub "*su-" "\\1surunoni" setjcat TensedV ) ( label ADV head enough )
pattern enough.inf.c ( jcat VC* jtext *- up "VP VPTO" => jsub "*-" "\\1unoni" setjcat TensedV ) ( label ADV head enough )
pattern enough.inf.v ( jcat V* jtext *- up "VP VPTO" => jsub "*-" "\\1runoni" setjcat TensedV ) ( label ADV head enough )
