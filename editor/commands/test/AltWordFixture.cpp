/*
 * Builds the document, frames and scripted view that the alternative-word tests start from, and
 * loads sentences into them. The document gets its engine, languages and dictionary names before a
 * view shows it, and the child frame is activated last. Teardown goes the other way: the windows,
 * whose view refers to the document, are destroyed before it.
 */
#include "AltWordFixture.h"

namespace editor::testing {

void AltWordTest::SetUp()
{
    ComTest::SetUp();
    client::UILanguageIndex = client::eUILanguageEnglish;
    document = std::make_unique<AltWordDocument>();
    // The engine object has several COM interfaces, so the cast picks the one to hand over.
    document->featuresCache = std::make_unique<client::IFeaturesSupportedHelperCache>(
        static_cast<IAlternateWord3*>(document->engine.Get()));
    document->sourceLanguageName = u"English";
    document->targetLanguageName = u"Japanese";
    document->preferences->values = {{u"Dictionary_0", u"main.sys"},
                                     {u"Dictionary_1", u"mine.user"},
                                     {u"Dictionary_2", u"field.tech"},
                                     {u"Dictionary_3", u"other.tma"}};
    document->preferences->offersNameInfo = true;
    document->dictionaryTable.Add("mine.user", 7);
    windows.emplace();
    ui::MdiChildFrame& child = windows->AddChild();
    view = &windows->AddView<ScriptedView>(child, *document);
    windows->Activate(child);
}

void AltWordTest::TearDown()
{
    windows.reset();
    document.reset();
    client::UILanguageIndex = previousLanguage;
    ComTest::TearDown();
}

void AltWordTest::Sentences(const std::vector<SentenceRecord>& records)
{
    document->ClearSentences();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i == 0) {
            Sentence(0).SetSrcText(records[0].source);
            Sentence(0).SetTrgText(records[0].translation, records[0].dictSources);
        } else {
            document->database.AppendSentence(records[i]);
        }
        // Both ways of adding a sentence end with cleared flags.
        Sentence(i).flags = 0;
    }
}

} // namespace editor::testing
