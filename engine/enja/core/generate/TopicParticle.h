// The choice between the particles "ha" (topic) and "ga" (subject) for a noun phrase: a
// definite determiner, a pronoun-like head or a numbered name makes the phrase a topic.
#pragma once

#include <string>

namespace enja {

class ParseNode;

// "ha" or "ga" for the noun phrase.
std::string ChooseTopicParticle(const ParseNode& np);

} // namespace enja
