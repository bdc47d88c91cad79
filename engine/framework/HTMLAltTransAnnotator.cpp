/*
 * Each finished sentence rewinds the base annotator's open tags and its record of placed markup,
 * so alternatives start alike.
 */
#include "engine/framework/HTMLAltTransAnnotator.h"

namespace framework {

void HTMLAltTransAnnotator::SetOpenTags(const std::vector<TokenCode>& tags)
{
    initial_ = tags;
    HTMLAnnotator::SetOpenTags(tags);
}

void HTMLAltTransAnnotator::SentenceDone()
{
    HTMLAnnotator::SetOpenTags(initial_);
    ForgetPlacedMarkup();
}

} // namespace framework
