/*
 * Answers each question by forwarding it to a handle's accessor or a table function, keeping no
 * state of its own.
 */
#include "engine/enja/dict/BrowsingFacts.h"

#include "engine/enja/dict/JapaneseAnalysis.h"
#include "engine/enja/tables/NameTables.h"

namespace enja {

std::string FineCodeOf(const FinePOS_EX& finePOS)
{
    const char* name = CategoryName(finePOS.GetCategory());
    // The null test must come first, since a std::string cannot be built from a null pointer.
    return name == nullptr ? std::string() : std::string(name);
}

FinePOS_EX BaseFinePOS(const FinePOS_EX& form)
{
    return form.GetCFLeader();
}

bool IsExcludedForm(const FinePOS_EX& form)
{
    return form.GetSkipBit();
}

int PreferenceClass(const FinePOS_EX& finePOS)
{
    // Keeps the low three bits: a stored 13 gives 5.
    return finePOS.GetFinePOSClass() & 7;
}

bool IsDispreferred(const FinePOS_EX& finePOS)
{
    return finePOS.GetMarkBit();
}

bool IsDispreferred(const Paraphrase_EX& paraphrase)
{
    return paraphrase.GetMarkBit();
}

int ConjugationClass(const Paraphrase_EX& paraphrase)
{
    return paraphrase.GetTranslationInflectionPattern();
}

int JapaneseWordClass(int fineCodeIndex)
{
    return TranslationClassOfSymbol(fineCodeIndex);
}

} // namespace enja
