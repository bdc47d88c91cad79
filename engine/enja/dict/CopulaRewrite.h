// Rewriting between copula endings (desu, dehanai, zyanakaQta ...) and their stem forms
// (dear-imasu, dear-anai, dear-anakaQta ...), which inflect like a verb of conjugation
// class 37. The pair a forward rewrite used is handed back to the caller, which passes it
// to the backward rewrite; nothing is remembered between calls.
#pragma once

#include <span>
#include <string>

namespace enja {

// The conjugation class the copula rewrites serve.
inline constexpr int kCopulaFormCode = 37;
// No copula pair.
inline constexpr int kNoCopulaPair = -1;

struct CopulaPairView {
    std::string_view form;
    std::string_view stem;
};

// The 50 pairs, in order.
std::span<const CopulaPairView> CopulaPairs();

// For form code 37: replaces the text's ending by the stem form of the first pair whose
// form ends it, and answers that pair's index; kNoCopulaPair (text unchanged) otherwise.
int ForwardCopulaRewrite(std::string& text, int formCode);

// For form code 37: replaces the text's last bytes, as many as a pair's stem form has, by
// the pair's form. The pair is the one given, when the text holds "dear" or "deaQ" and is
// that long; otherwise the first pair whose stem form ends the text. Answers whether the
// text changed.
bool BackwardCopulaRewrite(std::string& text, int formCode, int pair = kNoCopulaPair);

// The translation core's names for the two rewrites.
inline int CopulaStemFromForm(std::string& text, int posId) { return ForwardCopulaRewrite(text, posId); }
inline bool CopulaFormFromStem(std::string& text, int posId, int pair = kNoCopulaPair)
{
    return BackwardCopulaRewrite(text, posId, pair);
}

} // namespace enja
