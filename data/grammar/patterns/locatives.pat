# The place where something is, named by a preposition whose postposition ends in the de of
# an action's place (under: no下de, among: no中de, in front of: no前de), takes ni before be
# as "in" and "at" do (テーブルの下にいる, 箱の中にある), and after there is (テーブルの下に猫が
# いる).

pattern loc.place ( label PREP jtext no*de => jsub "no*de" "no\\1ni" ) ( label BE )
pattern loc.place.neg ( label PREP jtext no*de => jsub "no*de" "no\\1ni" ) ( label NEG-ADV ) ( label BE )
pattern loc.there ( label PREP jtext no*de => jsub "no*de" "no\\1ni" ) ( label NP ) ( label VPI )
