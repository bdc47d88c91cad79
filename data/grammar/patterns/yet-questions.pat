# Yet in a question asks whether something has come about by now: mou (もう終えたか, もう
# 来ましたか), where a statement's yet, under a negative, is mada (まだ来ていない). Its
# verb phrase stands right under the question's clause, or under one more verb phrase.
pattern yet.question ( label ADV head yet up "VP Q0" => jtext もう )
pattern yet.question.deeper ( label ADV head yet up "VP VP Q0" => jtext もう )
