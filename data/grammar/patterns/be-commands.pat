# A command of be with an adjective: the adjective takes its adverbial form, ku or ni, and
# be is suru, which the command patterns then give the command's form (静かにしなさい,
# 優しくしてください, 遅くするな).
pattern be.command.na ( jcat NAna up S => jsub "*" "\\1ni" setjcat Attr ) ( label BE up S => jtext su- setjcat Vsu )
pattern be.command.adj ( jcat ADJ jtext *- up S => jsub "*-" "\\1ku" setjcat Attr ) ( label BE up S => jtext su- setjcat Vsu )
