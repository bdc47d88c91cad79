/*
 * Rebuilds the list of pairs from a newly created locator, filtered by the owner's answers, and
 * then settles the current pair. Refresh runs these steps in that order, because the fallback for
 * an empty current pair searches the list just built. pairs_ and pairEnabled_ are parallel: one
 * index serves both, so they must change together. A change of the current pair ends in
 * UpdateDisplay, the hook for derived classes. A choice by index runs the other way, from the list
 * to the owner and then to current_.
 */
#include "client/engine/EngineChooser_.h"

#include "client/engine/EngineLocatorClient.h"

namespace client {

namespace {

// The first character of a narrow (Shift-JIS) text: one byte, or two after a lead byte.
std::string FirstCharacter(const std::string& text)
{
    if (text.empty()) {
        return text;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    // Half-width katakana, 0xA1 to 0xDF, lie between the two lead-byte ranges and so count as one
    // byte.
    const bool doubleByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    return text.substr(0, doubleByte ? 2 : 1);
}

} // namespace

int EngineChooser_::Owner::GetLanguagePairState(std::string, std::string)
{
    return 2;
}

void EngineChooser_::SetOwner(Owner* owner, bool force)
{
    if (owner != owner_ || force) {
        owner_ = owner;
        Refresh();
    }
}

void EngineChooser_::Refresh()
{
    RebuildPairList();
    SyncCurrentPair();
}

void EngineChooser_::RebuildPairList()
{
    pairs_.clear();
    pairEnabled_.clear();
    std::vector<std::string> offered;
    try {
        offered = EngineLocatorClient().GetAllLanguagePairs(true, kNarrow);
    } catch (...) {
        return;
    }
    for (const std::string& pair : offered) {
        const int state = GetPairState(GetSourceLanguageOfPair(pair), GetTargetLanguageOfPair(pair));
        if (state == 1 || state == 2) {
            pairs_.push_back(pair);
            pairEnabled_.push_back(state == 2 ? 1 : 0);
        }
    }
}

void EngineChooser_::SyncCurrentPair()
{
    std::string pair;
    if (owner_ != nullptr) {
        try {
            pair = owner_->GetCurrentLanguagePair();
        } catch (...) {
            pair.clear();
        }
    }
    // The fallback changes only current_; the owner is not told of it. An owner that throws is
    // treated like one that answers the empty pair.
    if (fallbackToFirstEnabled_ && pair.empty()) {
        for (std::size_t index = 0; index < pairs_.size(); ++index) {
            if (pairEnabled_[index] == 1) {
                pair = pairs_[index];
                break;
            }
        }
    }
    if (pair != current_) {
        current_ = pair;
        UpdateDisplay();
    }
}

int EngineChooser_::GetPairState(const std::string& sourceLanguage, const std::string& targetLanguage)
{
    return owner_ != nullptr ? owner_->GetLanguagePairState(sourceLanguage, targetLanguage) : 2;
}

std::string EngineChooser_::GetSourceLanguageOfPair(const std::string& pair) const
{
    const std::string& text = pair.empty() ? current_ : pair;
    return text.substr(0, text.find(' '));
}

std::string EngineChooser_::GetTargetLanguageOfPair(const std::string& pair) const
{
    // For "English to Japanese" the last blank is at 10, so the text from 11 on is the target.
    // Without a blank, source and target are both the whole text.
    const std::string& text = pair.empty() ? current_ : pair;
    const std::size_t blank = text.rfind(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

std::string EngineChooser_::GetPairBitmapName(const std::string& pair) const
{
    if (pair.empty()) {
        return "LanguagePickerBM_Unknown";
    }
    for (std::size_t index = 0; index < bitmapPairs_.size() && index < bitmapNames_.size(); ++index) {
        if (bitmapPairs_[index] == pair) {
            return bitmapNames_[index];
        }
    }
    return "LanguagePickerBM_" + GetSourceLanguageOfPair(pair) + GetTargetLanguageOfPair(pair);
}

std::string EngineChooser_::GetPairDisplayText() const
{
    if (current_.empty()) {
        return "?->?";
    }
    return FirstCharacter(GetSourceLanguageOfPair(current_)) + "->" + FirstCharacter(GetTargetLanguageOfPair(current_));
}

void EngineChooser_::ChooseIndex(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= pairs_.size()) {
        return;
    }
    // A copy, because the owner may call Refresh from its setter, which clears pairs_ and would
    // leave a reference dangling.
    const std::string pair = pairs_[static_cast<std::size_t>(index)];
    if (pair == current_) {
        return;
    }
    if (owner_ != nullptr) {
        owner_->SetCurrentLanguagePair(pair);
    }
    current_ = pair;
    UpdateDisplay();
}

} // namespace client
