# Nobody, nothing and no one keep mo alone: the particle of a subject or an object after
# them gives no Japanese (誰も来なかった, 何も知らない, not 誰もは, 何もを).
pattern neg_prn.subject ( label NEG-PRN ) ( label Nom => relabel GONE )
pattern neg_prn.object ( label NEG-PRN ) ( label Acc => relabel GONE )
