// The language-pair chooser's logic, shared by the pair button and the pair menus: the pairs
// the locator offers (less those the owner hides), which of them the owner disables, the
// current pair, the choice handed to the owner, and a pair's picture name and short text.
// Free of any window library, so that an owner can implement its interface below the widgets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace client {

// Pair and style menus number their entries from 1234; 101 entries fit before 1335, where the
// buttons' own commands begin.
inline constexpr unsigned kFirstChooserEntry = 1234;
inline constexpr unsigned kLastChooserEntry = 1334;
inline constexpr std::size_t kMaxChooserEntries = kLastChooserEntry - kFirstChooserEntry + 1;

class EngineChooser_ {
public:
    // What a pair chooser asks of its owner (a window's engine suite owner, or a dialog).
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual std::string GetCurrentLanguagePair() = 0;
        virtual void SetCurrentLanguagePair(const std::string& pair) = 0;
        // 0: the pair is not offered; 1: offered but disabled; 2: offered and enabled.
        virtual int GetLanguagePairState(std::string sourceLanguage, std::string targetLanguage);
    };

    EngineChooser_() = default;
    virtual ~EngineChooser_() = default;
    EngineChooser_(const EngineChooser_&) = delete;
    EngineChooser_& operator=(const EngineChooser_&) = delete;

    // Holds the owner and refreshes when it differs from the held one or `force` is set.
    void SetOwner(Owner* owner, bool force);
    Owner* GetOwner() const { return owner_; }

    virtual void Refresh();
    // Asks a new locator for all pairs (wild cards allowed); a failure leaves the list empty.
    virtual void RebuildPairList();
    virtual void UpdateDisplay() {}

    void SyncCurrentPair();
    // The owner's answer, or 2 without an owner.
    int GetPairState(const std::string& sourceLanguage, const std::string& targetLanguage);
    // The text before the first blank / after the last blank; an empty pair stands for current.
    std::string GetSourceLanguageOfPair(const std::string& pair) const;
    std::string GetTargetLanguageOfPair(const std::string& pair) const;
    // "LanguagePickerBM_" + source + target, "LanguagePickerBM_Unknown" for the empty pair.
    std::string GetPairBitmapName(const std::string& pair) const;
    // "E->J" for "English to Japanese"; "?->?" without a current pair.
    std::string GetPairDisplayText() const;
    // Makes entry `index` of the pair list current and tells the owner; an index outside the
    // list does nothing.
    void ChooseIndex(int index);

    const std::string& Current() const { return current_; }
    const std::vector<std::string>& Pairs() const { return pairs_; }
    const std::vector<std::uint8_t>& PairEnabled() const { return pairEnabled_; }

protected:
    Owner* owner_ = nullptr;
    std::string current_;
    std::vector<std::string> pairs_;
    std::vector<std::string> bitmapPairs_;
    std::vector<std::string> bitmapNames_;
    std::vector<std::uint8_t> pairEnabled_;
    bool fallbackToFirstEnabled_ = true;
};

} // namespace client
