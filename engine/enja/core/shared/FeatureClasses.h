// Feature classes of the installed grammar tables: whether a category code belongs to a
// class (by the class's sorted list, else by the name rules of the verb, adjective,
// auxiliary and conjunction classes), and the gross part of speech of a code.
#pragma once

#include "platform/base/Types.h"

namespace enja {

// Classes that the translation core names.
inline constexpr int kTransitiveVerbClass = 14;
inline constexpr int kAdjectiveNameClass = 15;
inline constexpr int kVerbClass = 19;
inline constexpr int kAuxiliaryClass = 37;
inline constexpr int kConjunctionClass = 38;

// Gross parts of speech are the class numbers 27 (nouns) to 35 (interjections).
inline constexpr SHORT kGrossNoun = 27;
inline constexpr SHORT kGrossVerb = 28;
inline constexpr SHORT kGrossAdjective = 29;

// Whether a code belongs to a feature class. With checkFlag, only an entry whose flag
// equals wantedFlag counts. Codes of 15000 and above belong to no class.
bool FeatureInClass(int classNumber, int code, bool checkFlag = false, BYTE wantedFlag = 0);

// The gross part of speech of a code: one of the classes 27 to 35, or -1 for none.
SHORT GrossPOSFromFeatureCode(int code);

} // namespace enja
