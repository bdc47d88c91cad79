// The markers that hold a sentence's annotations in the text stores, so that they move with
// every edit: part-of-speech settings and undefined words drop out when their text is
// deleted whole; a dictionary-source record goes as soon as any of its words is touched.
#pragma once

#include "editor/document/SentenceInfo.h"

#include <string>

namespace editor {

class SentenceInfo::POSSettingInfoMarker : public textkit::Marker {
public:
    POSSettingInfoMarker(SentenceInfo& sentence, std::u16string pos) : sentence_(sentence), pos_(std::move(pos)) {}
    const std::u16string& GetPOS() const { return pos_; }
    void DidUpdateText(const textkit::UpdateInfo& update) override;

private:
    SentenceInfo& sentence_;
    std::u16string pos_;
};

class SentenceInfo::UndefWordInfoMarker : public textkit::Marker {
public:
    explicit UndefWordInfoMarker(SentenceInfo& sentence) : sentence_(sentence) {}
    void DidUpdateText(const textkit::UpdateInfo& update) override;

private:
    SentenceInfo& sentence_;
};

class SentenceInfo::DictSourceInfoMarker : public textkit::Marker {
public:
    explicit DictSourceInfoMarker(SentenceInfo& sentence) : sentence_(sentence) {}
    void DidUpdateText(const textkit::UpdateInfo& update) override;

private:
    SentenceInfo& sentence_;
};

} // namespace editor
