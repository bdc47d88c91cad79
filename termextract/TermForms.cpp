/*
 * Matches text against inflected forms, where the form's own spelling decides whether case counts,
 * and builds the joined key of a form list.
 */
#include "termextract/TermForms.h"

#include <algorithm>

namespace termextract {

namespace {

char16_t LowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool HasCapital(std::u16string_view form)
{
    return std::any_of(form.begin(), form.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; });
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return LowerAscii(x) == LowerAscii(y); });
}

} // namespace

bool MatchesForm(std::u16string_view text, std::u16string_view form)
{
    if (form.size() != text.size())
        return false;
    // The capital is looked for in the form alone: "Polish" matches only "Polish", while "running"
    // also matches "Running".
    return HasCapital(form) ? form == text : EqualsIgnoringCase(form, text);
}

bool MatchesAnyForm(std::u16string_view text, const std::vector<std::u16string>& forms)
{
    return std::any_of(forms.begin(), forms.end(), [text](const std::u16string& form) { return MatchesForm(text, form); });
}

std::u16string JoinWithCommas(const std::vector<std::u16string>& forms)
{
    std::u16string joined;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        // The comma goes before each form but the first, so go and goes give "go, goes" and an
        // empty list gives an empty key.
        if (i > 0)
            joined += u", ";
        joined += forms[i];
    }
    return joined;
}

} // namespace termextract
