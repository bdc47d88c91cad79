# Degrees and quantities of comparisons: much and far before a comparative are zutto
# (ずっと大きい), and more before a noun with its comparison is ooku no (私より多くの本).
pattern degree.much ( label ADV head much up ADJthan => jtext ずっと )
pattern degree.far ( label ADV head far up ADJthan => jtext ずっと )
pattern more.than ( label CL_than* up NP ) ( label more up NP => jtext 多くの )
