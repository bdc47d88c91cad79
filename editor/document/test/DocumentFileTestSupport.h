// What the document file's tests share: the test locator with an English-to-Japanese and a
// Japanese-to-English engine in a registry of the test's own, a folder for the files, a
// document with three sentences of every kind of content, the bytes of a stream built
// field by field, a host view that records its layout, and the comparison of two
// documents' content.
#pragma once

#include "editor/document/TranslatorAssistantDoc.h"
#include "editor/document/TranslatorAssistantViewBase.h"
#include "editor/document/test/ScriptedView.h"

#include "client/engine/test/TestEngineObjects.h"
#include "client/engine/test/TestLocator.h"
#include "client/framework/test/AlertCapture.h"
#include "platform/base/test/TempFolder.h"
#include "platform/registry/test/TestRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace editor::testing {

inline constexpr const char* kEnJa = "English to Japanese";
inline constexpr const char16_t* kEnJaEngine = u"Quillmark E to J Translation Engine";
inline constexpr const char16_t* kJaEnEngine = u"Quillmark J to E Translation Engine";

// Bytes of a stream, field by field: 32-bit little-endian numbers, UTF-16LE strings with
// their zero unit, raw bytes.
class Bytes {
public:
    Bytes& U32(std::uint32_t value);
    Bytes& Z(std::u16string_view text);
    Bytes& Raw(std::string_view bytes);
    Bytes& Zeros(std::size_t count) { return Raw(std::string(count, '\0')); }
    const std::string& Get() const { return bytes_; }

private:
    std::string bytes_;
};

// A host view that keeps the layout it is given.
class LayoutView : public testing::ScriptedView {
public:
    explicit LayoutView(std::string initial = "none") : layout(std::move(initial)) {}
    std::string GetLayoutName() const override { return layout; }
    void SetLayoutByName(const std::string& name) override { layout = name; }
    std::string layout;
};

// One sentence's whole content as a value.
struct SentenceContent {
    std::u16string source, translation;
    std::size_t srcEnd, trgEnd;
    std::uint8_t flags, flags2;
    std::vector<POSSettingInfo> pos;
    // Per entry: source ranges, target ranges, attributes or none.
    std::string dictSources;
    bool operator==(const SentenceContent&) const = default;
};
void PrintTo(const SentenceContent& content, std::ostream* out);
std::vector<SentenceContent> ContentOf(const TranslatorAssistantDoc& document);

class DocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Gives the new document the three sentences, their marks and annotations, a
    // dictionary table, a source font and the style "Formal".
    void FillThreeSentences(TranslatorAssistantDoc& document);
    // A compound file at `path` holding exactly the streams given.
    void WriteStreams(const std::filesystem::path& path, const std::map<std::u16string, std::string>& streams);
    // Every stream of the file, as 7-Zip extracts them.
    std::map<std::string, std::string> ExtractedStreams(const std::filesystem::path& path);
    // The names of the file's streams, as 7-Zip lists them, sorted.
    std::vector<std::string> ListedStreams(const std::filesystem::path& path);
    // The error log's lines so far.
    std::vector<std::u16string> LogLines() const;
    void StoreStyle(const std::string& name, std::map<std::u16string, std::u16string> values);

    TestRegistry registry;
    client::testing::AlertCapture alerts;
    client::testing::TestLocatorState state;
    std::optional<client::testing::TestLocatorServer> server;
    com::ComPtr<client::testing::TestTranslationEngine> enJa;
    com::ComPtr<client::testing::TestTranslationEngine> jaEn;
    TempFolder folder;
};

} // namespace editor::testing
