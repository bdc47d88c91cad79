#include "engine/server/QuillmarkFileAnalyzerHelper.h"
#include "engine/server/TranslationContext.h"

#include "engine/framework/test/TestSources.h"
#include "platform/com/Bstr.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

namespace server {
namespace {

using framework::testing::TextSource;

TEST(TranslationContextTest, HandsOutItsStringsInOrderAndKeepsTheServerRunning)
{
    const LONG locksBefore = ServerLockCount();
    auto context = TranslationContext::Create(std::vector<std::u16string>{u"<table>", u"<tr>", u""});
    com::ComPtr<IStringArrayTranslationContext> strings;
    ASSERT_EQ(static_cast<ITranslationContext*>(context.Get())
                  ->QueryInterface(IID_IStringArrayTranslationContext, strings.ReleaseAndGetVoidAddress()),
              S_OK);
    UINT count = 0;
    ASSERT_EQ(strings->GetStringCount(&count), S_OK);
    std::vector<std::u16string> read;
    for (UINT i = 0; i < count; ++i) {
        com::Bstr value;
        EXPECT_EQ(strings->GetString(i, value.ReleaseAndGetAddressOf()), S_OK);
        read.push_back(value.String());
    }
    EXPECT_EQ(read, (std::vector<std::u16string>{u"<table>", u"<tr>", u""}));
    com::Bstr past;
    EXPECT_EQ(strings->GetString(3, past.ReleaseAndGetAddressOf()), E_INVALIDARG);
    EXPECT_EQ(strings->GetStringCount(nullptr), E_POINTER);

    const auto empty = TranslationContext::Create(std::vector<std::u16string>{});
    EXPECT_EQ(empty->GetStringCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(ServerLockCount(), locksBefore + 2);
    strings.Reset();
    context.Reset();
    EXPECT_EQ(ServerLockCount(), locksBefore + 1);
}

TEST(QuillmarkFileAnalyzerTest, OnlySGMLFileNamesGiveADocument)
{
    const struct {
        const char16_t* name;
        bool document;
    } cases[] = {
        {u"book.sgml", true},     {u"BOOK.SGML", true},  {u"dir/book.Sgm", true}, {u"C:\\docs\\book.SGM", true},
        {u"book.sgml.txt", false}, {u"book.html", false}, {u"book", false},       {u"sgml", false},
        {u"my.sgml/book", false}, {u"", false},
    };
    for (const auto& c : cases) {
        auto source = TextSource::Create(std::vector<std::u16string>{u"<!DOCTYPE doc PUBLIC \"-//Q//DTD Doc//EN\">"});
        IDispatch* document = nullptr;
        EXPECT_EQ(QuillmarkFileAnalyzerHelper::AnalyzeFile(com::Bstr(c.name).Get(),
                                                           static_cast<ITranslationSource*>(source.Get()), &document),
                  S_OK);
        EXPECT_EQ(document != nullptr, c.document) << text::ToUtf8(c.name);
        if (document != nullptr)
            document->Release();
    }
    IDispatch* none = nullptr;
    EXPECT_EQ(QuillmarkFileAnalyzerHelper::AnalyzeFile(nullptr, nullptr, &none), S_OK);
    EXPECT_EQ(none, nullptr);
}

TEST(QuillmarkFileAnalyzerTest, TheDocumentReadsItsTypeOnce)
{
    auto source = TextSource::Create(std::vector<std::u16string>{u"<!DOCTYPE doc PUBLIC \"-//Q//DTD Doc//EN\">\n<doc>"});
    com::ComPtr<IDispatch> document;
    ASSERT_EQ(QuillmarkFileAnalyzerHelper::AnalyzeFile(com::Bstr(u"a.sgml").Get(),
                                                       static_cast<ITranslationSource*>(source.Get()),
                                                       document.ReleaseAndGetAddressOf()),
              S_OK);
    com::ComPtr<IQuillmarkSGMLDocument> sgml;
    ASSERT_EQ(document.As(&sgml), S_OK);
    for (int call = 0; call < 2; ++call) {
        com::Bstr type;
        EXPECT_EQ(sgml->GetDocType(type.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(type.View(), u"-//Q//DTD Doc//EN") << call;
    }

    auto plain = TextSource::Create(std::vector<std::u16string>{u"<doc>no declaration"});
    ASSERT_EQ(QuillmarkFileAnalyzerHelper::AnalyzeFile(com::Bstr(u"b.sgm").Get(),
                                                       static_cast<ITranslationSource*>(plain.Get()),
                                                       document.ReleaseAndGetAddressOf()),
              S_OK);
    ASSERT_EQ(document.As(&sgml), S_OK);
    com::Bstr type;
    EXPECT_EQ(sgml->GetDocType(type.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(type.View(), u"");
}

} // namespace
} // namespace server
