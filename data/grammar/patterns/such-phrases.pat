# Such with a and an adjective is very (such a big house: とても大きい家).
pattern such.adj ( label SUCH => jtext とても ) ( label * ) ( label ADJ )
