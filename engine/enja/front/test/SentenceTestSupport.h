// Helpers of the sentence-end tests: the front end of a chain (source, tokenizer, unit
// splitter, sentence-end finder) over a text, the sentences it cuts written as one line
// ("first | second"), and a fixture dictionary whose entries supply the finder's word
// lists through their FinePOS flags and dotted headwords.
#pragma once

#include "engine/enja/dict/RunDictionaryList.h"
#include "engine/enja/dict/TemporaryDictionary.h"
#include "engine/enja/front/EnglishSentenceEndFinder.h"
#include "engine/enja/front/FrontEndRules.h"
#include "engine/enja/front/LexTokenizer.h"
#include "engine/framework/MeasureUnitSplitter.h"
#include "engine/framework/StringProducer.h"
#include "engine/framework/TokenIdGenerator.h"
#include "engine/framework/TokenTextTable.h"
#include "platform/text/Conversion.h"

#include <string>
#include <vector>

namespace enja::test {

// A sentence's text without the blanks around it.
inline std::u16string Trimmed(std::u16string_view text)
{
    const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::u16string(text);
}

class SentenceRig {
public:
    explicit SentenceRig(std::u16string text, const framework::RunSettings& settings = {})
        : source_(std::move(text))
    {
        for (framework::Producer* stage : std::initializer_list<framework::Producer*>{&source_, &tokenizer_, &splitter_, &finder_}) {
            stage->SetTokenIdGenerator(&generator_);
            stage->SetTokenTextTable(&texts_);
        }
        tokenizer_.SetProducer(&source_);
        splitter_.SetProducer(&tokenizer_);
        finder_.SetProducer(&splitter_);
        finder_.SetRunSettings(settings);
        finder_.SetHeadingPeriodSet(&headings_);
    }

    // Every code up to and including the first "EOF".
    std::vector<framework::TokenCode> All()
    {
        std::vector<framework::TokenCode> codes;
        do
            codes.push_back(finder_.NextToken());
        while (framework::TypeOf(codes.back()) != framework::kTokenEOF);
        return codes;
    }

    // The sentences' texts, trimmed, joined with " | "; text after the last sentence end
    // that is not blank follows as "| unended: ...".
    std::string Sentences()
    {
        std::u16string out;
        std::u16string sentence;
        for (const framework::TokenCode code : All()) {
            if (framework::TypeOf(code) == framework::kTokenEndOfSentence) {
                out += (out.empty() ? u"" : u" | ") + Trimmed(sentence);
                sentence.clear();
            } else {
                sentence += Text(code);
            }
        }
        if (!Trimmed(sentence).empty())
            out += u" | unended: " + Trimmed(sentence);
        return text::ToUtf8(out);
    }

    std::u16string Text(framework::TokenCode code) const
    {
        return std::u16string(texts_.TextOf(code).value_or(std::u16string_view()));
    }

    EnglishSentenceEndFinder& Finder() { return finder_; }
    const HeadingPeriodSet& Headings() const { return headings_; }
    const framework::TokenTextTable& Texts() const { return texts_; }

private:
    framework::TokenIdGenerator generator_;
    framework::TokenTextTable texts_;
    framework::StringProducer source_;
    LexTokenizer tokenizer_;
    framework::MeasureUnitSplitter splitter_;
    EnglishSentenceEndFinder finder_;
    HeadingPeriodSet headings_;
};

inline std::string SentencesOf(std::u16string text, const framework::RunSettings& settings = {})
{
    return SentenceRig(std::move(text), settings).Sentences();
}

// A temporary dictionary whose entries supply the word lists: "Mr", "Dr", "Prof" and
// "St" cannot end a sentence (flag F); "However" cannot begin one (flag E); the dotted
// headwords "e.g.", "i.e.", "etc.", "Mr.", "Dr.", "a.m." and "p.m." can use up a
// period, and "e.g", "i.e" and "p.m" are single words with periods; "apples" is written
// in lower case.
inline Dictionary_EX WordListDictionary()
{
    InstallFrontEndRules();
    Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    dictionary.SetId(5);
    const auto add = [&](const char* headword) {
        const FinePOS_EX finePOS = dictionary.AddEntry(headword).AddFinePOS();
        finePOS.SetSourcePOS(22);
        return finePOS;
    };
    for (const char* word : {"Mr", "Dr", "Prof", "St"})
        add(word).SetFinePOSFlagF(true);
    add("However").SetFinePOSFlagE(true);
    for (const char* word : {"e.g.", "i.e.", "etc.", "Mr.", "Dr.", "a.m.", "p.m.", "e.g", "i.e", "p.m", "apples"})
        add(word);
    return dictionary;
}

inline framework::RunSettings WithDictionaries(std::vector<Dictionary_EX> dictionaries)
{
    framework::RunSettings settings;
    settings.dictionaries = MakeRunDictionaries(std::move(dictionaries));
    return settings;
}

} // namespace enja::test
