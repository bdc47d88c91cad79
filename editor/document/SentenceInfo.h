// One sentence of a sentence database: its range in the source and in the translation text
// (markers that follow every edit), its state flags and its annotations (part-of-speech
// settings, undefined words and dictionary sources, each held as markers over word ranges).
// Records are created and deleted only by their database.
#pragma once

#include "editor/document/SentenceAnnotations.h"

#include "platform/textkit/core/Marker.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace textkit {
class TextStore;
}

namespace editor {

class SentenceDatabase;

class SentenceInfo {
public:
    // Bits of flags.
    static constexpr std::uint8_t kEndsUnchecked = 0x01;
    static constexpr std::uint8_t kMachineTranslated = 0x02;
    static constexpr std::uint8_t kLocked = 0x04;
    static constexpr std::uint8_t kUseSourceAsTranslation = 0x08;
    static constexpr std::uint8_t kPostEdited = 0x10;
    static constexpr std::uint8_t kBookMarked = 0x20;
    static constexpr std::uint8_t kNeedsTranslation = 0x40;
    static constexpr std::uint8_t kSourceChangedAfterTranslation = 0x80;
    // Bits of flags2.
    static constexpr std::uint8_t kUserSentenceEnd = 0x01;
    static constexpr std::uint8_t kUndefinedWordScanQueued = 0x02;

    // The sentence's range in one text; its hooks let the database refuse, question and
    // follow every edit of the sentence.
    class SentenceMarker : public textkit::Marker {
    public:
        explicit SentenceMarker(SentenceInfo& sentence) : sentence_(sentence) {}
        SentenceInfo& GetSentence() const { return sentence_; }
        void AboutToUpdateText(const textkit::UpdateInfo& update) override;
        void DidUpdateText(const textkit::UpdateInfo& update) override;

    private:
        SentenceInfo& sentence_;
    };
    class POSSettingInfoMarker;
    class UndefWordInfoMarker;
    class DictSourceInfoMarker;

    explicit SentenceInfo(SentenceDatabase& owner);
    // Retires every annotation; the sentence markers leave their stores.
    ~SentenceInfo();
    SentenceInfo(const SentenceInfo&) = delete;
    SentenceInfo& operator=(const SentenceInfo&) = delete;

    std::uint8_t flags = kEndsUnchecked;
    std::uint8_t flags2 = 0;

    void SetEndsUnchecked(bool on) { SetBit(flags, kEndsUnchecked, on); }
    void SetMachineTranslated(bool on) { SetBit(flags, kMachineTranslated, on); }
    void SetLocked(bool on) { SetBit(flags, kLocked, on); }
    void SetUseSourceAsTranslation(bool on) { SetBit(flags, kUseSourceAsTranslation, on); }
    void SetPostEdited(bool on) { SetBit(flags, kPostEdited, on); }
    void SetBookMarked(bool on) { SetBit(flags, kBookMarked, on); }
    void SetNeedsTranslation(bool on) { SetBit(flags, kNeedsTranslation, on); }
    void SetSourceChangedAfterTranslation(bool on) { SetBit(flags, kSourceChangedAfterTranslation, on); }
    void SetUserSentenceEnd(bool on) { SetBit(flags2, kUserSentenceEnd, on); }
    void SetUndefinedWordScanQueued(bool on) { SetBit(flags2, kUndefinedWordScanQueued, on); }
    void CopyFlags(const SentenceInfo& other);

    SentenceDatabase& GetOwner() const { return owner_; }
    SentenceMarker& SrcMarker() { return srcMarker_; }
    SentenceMarker& TrgMarker() { return trgMarker_; }
    const SentenceMarker& SrcMarker() const { return srcMarker_; }
    const SentenceMarker& TrgMarker() const { return trgMarker_; }

    // Range starts, and content ends: the range end lowered to the text length and by one
    // more behind a terminator.
    std::size_t GetSrcStart() const { return srcMarker_.GetStart(); }
    std::size_t GetTrgStart() const { return trgMarker_.GetStart(); }
    std::size_t GetSrcEnd() const;
    std::size_t GetTrgEnd() const;

    // A text up to its first U+0000; a part given as offset and count from the start.
    std::u16string GetSrcText() const;
    std::u16string GetTrgText() const;
    std::u16string GetSrcTextRange(std::size_t offset, std::size_t count) const;
    std::u16string GetTrgTextRange(std::size_t offset, std::size_t count) const;
    std::u16string GetSrcTextTrimmed() const;
    std::u16string GetTrgTextTrimmed() const;
    std::size_t CountSrcLeadingWhiteSpace() const;
    std::size_t CountTrgLeadingWhiteSpace() const;
    bool IsSrcEmpty() const { return GetSrcText().empty(); }
    bool IsTrgEmpty() const { return GetTrgText().empty(); }
    bool IsEmpty() const { return IsSrcEmpty() && IsTrgEmpty(); }
    bool IsBlank() const;

    // Replace one text through its store, so that every hook runs; an unchanged text
    // changes nothing. SetTrgText then stores the dictionary sources.
    void SetSrcText(std::u16string_view text);
    void SetTrgText(std::u16string_view text, const std::vector<client::DictSourceEntry>& dictSources);

    // Annotations, offsets counted from the sentence's start. The setters replace all
    // records of their kind; a record reaching past the sentence's text is dropped.
    std::vector<POSSettingInfo> GetPOSSettings() const;
    void SetPOSSettings(const std::vector<POSSettingInfo>& settings);
    std::vector<UndefWordInfo> GetUndefWordInfo() const;
    // Also clears the undefined-word scan flag.
    void SetUndefWordInfo(const std::vector<UndefWordInfo>& words);
    std::vector<client::DictSourceEntry> GetDictSourceInfo() const;
    void SetDictSourceInfo(const std::vector<client::DictSourceEntry>& entries);

    // Called by the annotation markers' hooks.
    void AnnotationCollapsed(textkit::Marker* marker);
    void DictSourceTouched(DictSourceInfoMarker* marker);

private:
    struct DictSourceRecord {
        std::vector<DictSourceInfoMarker*> sources;
        std::vector<DictSourceInfoMarker*> targets;
        client::DictSourceEntry attributes; // holds only the shared attribute block
    };

    static void SetBit(std::uint8_t& bits, std::uint8_t bit, bool on)
    {
        bits = on ? static_cast<std::uint8_t>(bits | bit) : static_cast<std::uint8_t>(bits & ~bit);
    }
    static std::size_t ContentEnd(const textkit::Marker& marker);
    static std::u16string TextOf(const textkit::Marker& marker, std::size_t offset, std::size_t count);
    void ReplaceText(textkit::TextStore& store, const SentenceMarker& marker, std::u16string_view text);
    bool FitsSource(std::uint32_t start, std::uint32_t length) const;
    bool FitsTarget(std::uint32_t start, std::uint32_t length) const;
    void RetirePOSSettings();
    void RetireUndefWords();
    void RetireDictSources();
    void RetireDictSourceRecord(DictSourceRecord& record);

    SentenceDatabase& owner_;
    SentenceMarker srcMarker_;
    SentenceMarker trgMarker_;
    std::vector<POSSettingInfoMarker*> posSettings_;
    std::vector<DictSourceRecord> dictSources_;
    std::vector<UndefWordInfoMarker*> undefWords_;
};

} // namespace editor
