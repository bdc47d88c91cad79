// The rules the English analysis front end lends the dictionaries: the rewrite rule sets
// of every look-up and the regular inflection of English words. Installed once at
// start-up, before any dictionary is wrapped for rewriting.
#pragma once

namespace enja {

void InstallFrontEndRules();

} // namespace enja
