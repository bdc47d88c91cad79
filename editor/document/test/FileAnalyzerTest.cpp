/*
 * Runs FileAnalyzer against engines made in this file and checks both directions of the exchange.
 * The analyzer hands the engine a file name and a source object; the scripted engine pulls the
 * text from that source until an empty piece arrives, then answers with a document-type object or
 * a chosen failure code. The pieces and the name stay on the engine object, so the tests read them
 * after the call. A failure code comes back as a thrown HRESULT, while an engine without the
 * analysis interface, or no engine, leaves the result empty without an error.
 */
#include "editor/document/FileAnalyzer.h"

#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editor {
namespace {

// A document-type object as an engine answers for an SGML file.
class SgmlDocumentType final : public com::ComObject<SgmlDocumentType, IQuillmarkSGMLDocument> {
public:
    // Detach gives the string up to the caller, who must free it; the test does so by receiving it
    // in a com::Bstr.
    HRESULT GetDocType(BSTR* id) override
    {
        *id = com::Bstr(u"-//Test//DTD Example//EN").Detach();
        return S_OK;
    }
};

// An engine's file analysis that reads the whole source, keeping every piece, and answers
// with a document-type object or a failure.
class ScriptedAnalyzer final : public com::ComObject<ScriptedAnalyzer, IQuillmarkFileAnalyzer> {
public:
    HRESULT AnalyzeFile(BSTR name, IDispatch* source, IDispatch** documentType) override
    {
        fileName = com::Bstr(name).String();
        com::ComPtr<ITranslationSource> text;
        // The source arrives as a plain IDispatch and has to be asked for its reading interface
        // first. Without one nothing is read and E_NOINTERFACE is returned.
        if (FAILED(source->QueryInterface(IID_ITranslationSource, text.ReleaseAndGetVoidAddress())))
            return E_NOINTERFACE;
        // The empty piece is the end mark and is stored like the others before the loop stops. A
        // text of 450 characters therefore leaves four entries, of 200, 200, 50 and 0 characters.
        for (;;) {
            com::Bstr piece;
            EXPECT_EQ(text->ReadCharacters(piece.ReleaseAndGetAddressOf()), S_OK);
            pieces.push_back(piece.String());
            if (pieces.back().empty())
                break;
        }
        // A null out pointer has to be refused even after the text has run out, so the end of the
        // text must not be answered before the pointer is checked.
        EXPECT_EQ(text->ReadCharacters(nullptr), STG_E_INVALIDPOINTER);
        // The scripted failure is returned after the whole text has been read and before the
        // result is written, so a failing analysis leaves the caller's pointer untouched.
        if (FAILED(answer))
            return answer;
        *documentType = SgmlDocumentType::Create().Detach();
        return S_OK;
    }

    HRESULT answer = S_OK;
    std::u16string fileName;
    std::vector<std::u16string> pieces;
};

// An engine without file analysis.
class PlainEngine final : public com::ComObject<PlainEngine, ITranslationSource> {
public:
    // The comma expression first sets the out pointer to null, which stands for an empty string in
    // a BSTR, then returns S_OK. The class matters for the interface it lacks: it cannot be
    // queried for file analysis.
    HRESULT ReadCharacters(BSTR* data) override { return *data = nullptr, S_OK; }
};

TEST(FileAnalyzer, TheEngineReadsTheTextInPiecesOfTwoHundredAndAnswers)
{
    const com::ComPtr<ScriptedAnalyzer> engine = ScriptedAnalyzer::Create();
    // Each of these characters is one UTF-16 unit but three bytes in UTF-8, so pieces of 200 show
    // that the limit counts UTF-16 units and not bytes.
    const std::u16string text(450, u'あ');
    com::ComPtr<IDispatch> documentType;
    // The analyzer is a temporary that is gone after this statement. What is checked below has to
    // be held by the engine object or by documentType.
    FileAnalyzer(static_cast<IQuillmarkFileAnalyzer*>(engine.Get()), "/docs/manual page.sgml", text).Analyze(documentType);
    EXPECT_EQ(engine->fileName, u"/docs/manual page.sgml");
    ASSERT_EQ(engine->pieces.size(), 4u);
    EXPECT_EQ(engine->pieces[0], text.substr(0, 200));
    EXPECT_EQ(engine->pieces[1], text.substr(200, 200));
    EXPECT_EQ(engine->pieces[2], text.substr(400));
    EXPECT_EQ(engine->pieces[3], u"");
    com::ComPtr<IQuillmarkSGMLDocument> sgml;
    ASSERT_TRUE(documentType && SUCCEEDED(documentType.As(&sgml)));
    com::Bstr id;
    ASSERT_EQ(sgml->GetDocType(id.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(id.String(), u"-//Test//DTD Example//EN");
}

TEST(FileAnalyzer, AnEmptyTextEndsAtTheFirstRead)
{
    const com::ComPtr<ScriptedAnalyzer> engine = ScriptedAnalyzer::Create();
    com::ComPtr<IDispatch> documentType;
    FileAnalyzer(static_cast<IQuillmarkFileAnalyzer*>(engine.Get()), "empty.html", u"").Analyze(documentType);
    // One empty entry, not an empty list: the engine did read once, and that first read was
    // already the end mark.
    EXPECT_EQ(engine->pieces, std::vector<std::u16string>{u""});
    EXPECT_TRUE(documentType);
}

TEST(FileAnalyzer, AFailingAnalysisIsThrown)
{
    const com::ComPtr<ScriptedAnalyzer> engine = ScriptedAnalyzer::Create();
    // This code differs from the E_NOINTERFACE the scripted engine returns when it cannot read the
    // source, so catching it proves that the engine got as far as its answer.
    engine->answer = E_UNEXPECTED;
    com::ComPtr<IDispatch> documentType;
    try {
        FileAnalyzer(static_cast<IQuillmarkFileAnalyzer*>(engine.Get()), "page.html", u"<p>x</p>").Analyze(documentType);
        // Without this line an analysis that swallowed the failure would pass, because the handler
        // with the check would never run.
        ADD_FAILURE() << "nothing was thrown";
    } catch (HRESULT hr) {
        EXPECT_EQ(hr, E_UNEXPECTED);
    }
    EXPECT_FALSE(documentType);
}

TEST(FileAnalyzer, AnEngineWithoutFileAnalysisGivesNoObjectAndNoError)
{
    const com::ComPtr<PlainEngine> engine = PlainEngine::Create();
    com::ComPtr<IDispatch> documentType;
    FileAnalyzer(static_cast<ITranslationSource*>(engine.Get()), "page.html", u"<p>x</p>").Analyze(documentType);
    EXPECT_FALSE(documentType);
    // The second way of having no analysis: a null engine must be accepted and behave like one
    // that lacks the interface.
    FileAnalyzer(nullptr, "page.html", u"<p>x</p>").Analyze(documentType);
    EXPECT_FALSE(documentType);
}

} // namespace
} // namespace editor
