#include "engine/jaen/server/TranslationEngine.h"

#include "engine/jaen/EngineListFiles.h"
#include "engine/jaen/RequestFailureReport.h"

namespace jaen {

namespace {

// How this engine describes itself; the same texts as its registry entry.
const server::EngineDescriptionTexts kDescription{
    .fullName = u"K MAX V4 J to E Translation Engine 6.5",
    .versionIndependentFullName = u"K MAX V4 J to E Translation Engine",
    .familyName = u"K MAX V4",
    .majorVersionName = u"6.5",
    .fileVersion = u"4.0.3.301",
    .languagePair = u"Japanese to English",
    .sourceLanguage = u"Japanese",
    .targetLanguage = u"English",
    .engineProgID = u"EngineJaEn.TranslationEngine.1",
    .preferencesEditorProgID = u"Z5JEOptionsEditor.OptionsEditor.1",
    .dictionaryBrowserProgID = u"LexiconBrowser.Application",
    .userDictionaryEditorProgID = u"LexiconBrowser.Application",
    .tmaEditorProgID = u"Z5JETMAEditor.Application",
    .fuzzyMatchEditorProgID = u"Z5JEFuzzyEditor.Application",
};

// The system dictionary that default preferences name after the default list.
constexpr std::u16string_view kMainSystemDictionary = u"builtin://Quillmark J to E Dictionary.sdje";

// The fixed preferences of a default set, in the order they are written.
constexpr server::NamedPreference kNamedDefaults[] = {
    {u"HTML", u"0"},
    {u"SGML", u"0"},
    {u"HandleInputEMailPrefixes", u"1"},
    {u"UseLearning", u"0"},
    {u"DontLearnChoice", u"0"},
    {u"LearningFile_0", u""},
    {u"UseFuzzy", u"0"},
    {u"FuzzyStrength", u"90"},
    {u"MULTIDIC_SRCH_MODE", u"Merge_All"},
    {u"META_HEADER_FIX", u"Null"},
    {u"PARS_SAHEN", u"present"},
    {u"BCON_DELIM", u"Null"},
    {u"SOKUON_MODE", u"ON3"},
    {u"GENE_LIST", u"imperative"},
    {u"TRAN_NO_SUBJ", u"passive"},
    {u"GENE_IMP", u"do"},
    {u"IMP_SUBJ", u"should"},
    {u"TRAN_CST", u"make"},
    {u"GENE_ARTCL", u"Default"},
    {u"ENGM_COMPN", u"hyphen"},
    {u"TRAN_ABBR", u"yes"},
    {u"TRAN_SAHEN", u"verb"},
    {u"TRAN_RENGO", u"noun"},
    {u"TRAN_TEIRU_PF", u"perfective"},
    {u"TRAN_TEIRU_PG", u"progressive"},
    {u"TRAN_SARETA", u"past"},
    {u"GENE_NADONO", u"such_as"},
    {u"ENGM_TITLE_CAP", u"head"},
    {u"TRAN_NIHA", u"how"},
    {u"TRAN_SAHEN_TITLE", u"noun"},
    {u"KATA_ROMAN", u"OFF"},
    {u"DOCU_KIND", u"Null"},
};

const server::EngineObjectTexts kTexts{kDescription, kMainSystemDictionary, kNamedDefaults};

} // namespace

TranslationEngine::TranslationEngine() : TranslationEngineObject(kTexts, EngineListFiles::OfProgram().Defaults()) {}

void TranslationEngine::CheckRequest(IDispatch* errorInterface)
{
    CheckCodePage(errorInterface);
}

} // namespace jaen
