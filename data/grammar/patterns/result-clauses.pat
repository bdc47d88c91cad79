# A clause of result after a comma and so: so closes the first clause with node and the
# comma, which it takes in its place (疲れていたので、寝た).
pattern result.so ( label CMA up S0 => relabel GONE ) ( label SCONJ head so up S0 => jtext ので、 )
