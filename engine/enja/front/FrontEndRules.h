// The rules the English analysis front end lends the dictionaries: the rewrite rule sets
// of every look-up, the regular inflection of English words and the word-shape rules of
// the guesser for undefined words. Installed once at start-up, before any dictionary is
// wrapped for rewriting.
#pragma once

namespace enja {

void InstallFrontEndRules();

} // namespace enja
