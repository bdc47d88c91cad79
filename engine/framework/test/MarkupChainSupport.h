// The markup stages of a translation chain around a test translator, from a page's text
// to the text of the translated page, and a check that a page came back as it went in
// (up to the normalisations the chain makes: references written as the characters they
// stand for and characters written as the scheme's named references). The tests, the
// markup fuzz target and the markup benchmark share them.
#pragma once

#include "engine/framework/CompoundTokenDatabase.h"
#include "engine/framework/HTMLAnnotator.h"
#include "engine/framework/HTMLRefSubstituter.h"
#include "engine/framework/HTMLSentenceEnder.h"
#include "engine/framework/HTMLStartOfBodyFilter.h"
#include "engine/framework/HTMLTagTranslator.h"
#include "engine/framework/MarkupSchemeReader.h"
#include "engine/framework/MarkupState.h"
#include "engine/framework/NoTranslateFilter.h"
#include "engine/framework/SGMLMarkupTags.h"
#include "engine/framework/SGMLTokenizer.h"
#include "engine/framework/StringProducer.h"

#include "ChainTestSupport.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace framework::testing {

class TestAlignments : public SentenceAlignments {
public:
    bool Find(std::uint32_t endSerial, std::vector<AlignmentGroup>& groups) const override
    {
        const auto found = sentences.find(endSerial);
        if (found == sentences.end())
            return false;
        groups = found->second;
        return true;
    }
    std::map<std::uint32_t, std::vector<AlignmentGroup>> sentences;
};

// Translates a sentence word by word: each run of letters becomes one upper-case word
// aligned with the letters; other text is aligned with itself; markup passes along. With
// `identity` every token is its own translation. With `reverse` the words come out in
// reverse order. A sentence that `untranslated` picks is passed on as it came, without an
// alignment. With `dropsMarkup` markup is not passed on at all, as the translation core
// leaves it to the annotator.
class WordTranslator : public Filter {
public:
    WordTranslator(Producer* upstream, const MarkupTags& tags, TestAlignments& alignments)
        : tags_(tags), alignments_(alignments)
    {
        SetProducer(upstream);
    }
    TokenCode NextToken() override
    {
        while (queue_.empty())
            TranslateSentence();
        const TokenCode token = queue_.front();
        queue_.pop_front();
        return token;
    }

    bool identity = false;
    bool reverse = false;
    bool dropsMarkup = false;
    std::function<bool(std::u16string_view sentence, std::uint32_t endType)> untranslated =
        [](std::u16string_view, std::uint32_t) { return false; };

private:
    bool IsLetterWord(TokenCode token) const
    {
        const auto text = TextOf(token);
        return !identity && TypeOf(token) == kTokenWord && text && !text->empty() && u_isalpha(text->front());
    }
    void TranslateSentence()
    {
        std::vector<TokenCode> sentence;
        TokenCode end;
        std::u16string text;
        for (end = Pull(); TypeOf(end) != kTokenEndOfSentence && TypeOf(end) != kTokenEOF; end = Pull()) {
            if (dropsMarkup && tags_.IsMarkupType(TypeOf(end)))
                continue;
            sentence.push_back(end);
            text += TextOf(end).value_or(u"");
        }
        if (untranslated(text, TypeOf(end))) {
            queue_.insert(queue_.end(), sentence.begin(), sentence.end());
            queue_.push_back(end);
            return;
        }
        std::vector<AlignmentGroup> groups;
        std::vector<TokenCode> out;
        std::vector<TokenCode> letters;
        const auto flush = [&] {
            if (letters.empty())
                return;
            std::u16string word;
            for (TokenCode letter : letters)
                word += *TextOf(letter);
            for (char16_t& c : word)
                c = static_cast<char16_t>(u_toupper(c));
            out.push_back(MakeToken(kTokenWord, word));
            groups.push_back({letters, {out.back()}});
            letters.clear();
        };
        for (TokenCode token : sentence) {
            const auto tokenText = TextOf(token);
            if (tags_.IsMarkupType(TypeOf(token)) && tokenText && tags_.ParseMarkup(*tokenText)) {
                flush();
                out.push_back(token);
            } else if (IsLetterWord(token)) {
                letters.push_back(token);
            } else {
                flush();
                out.push_back(token);
                groups.push_back({{token}, {token}});
            }
        }
        flush();
        if (reverse)
            std::reverse(out.begin(), out.end());
        if (!groups.empty() || identity)
            alignments_.sentences[SerialOf(end)] = groups;
        queue_.insert(queue_.end(), out.begin(), out.end());
        queue_.push_back(end);
    }

    const MarkupTags& tags_;
    TestAlignments& alignments_;
    std::deque<TokenCode> queue_;
};

class MarkupChain {
public:
    explicit MarkupChain(std::u16string page, std::u16string_view schemeUrl = u"builtin://HTMLMarkup")
        : source_(std::move(page)),
          tokenizer_(&source_, &tags_, &generator_, &table_),
          substituter_(&tokenizer_, &tags_, &generator_, &table_, &references_, true),
          bracketing_(&substituter_, &tags_, &generator_, &table_),
          folding_(&bracketing_, &generator_, &noTranslate_),
          ender_(&folding_, &tags_, &generator_),
          recorder_(&ender_, &tags_, &generator_, &table_, &state_),
          translator(&recorder_, tags_, alignments_),
          charSet_(&translator, &tags_, &generator_, &table_),
          annotator_(&charSet_, &tags_, &generator_, &table_, &alignments_, &state_),
          tagTranslator_(&annotator_, &tags_, &generator_, &table_),
          startOfBody(&tagTranslator_, &tags_, &generator_, &table_),
          expander_(&startOfBody, &generator_, &noTranslate_, &tags_)
    {
        MarkupSchemeReader::Load(tags_, schemeUrl, &table_, nullptr);
        source_.SetTokenIdGenerator(&generator_);
        source_.SetTokenTextTable(&table_);
        translator.SetTokenIdGenerator(&generator_);
        translator.SetTokenTextTable(&table_);
        startOfBody.SetAddressSplitter(&splitter_);
    }

    MarkupState& State() { return state_; }
    HTMLAnnotator& Annotator() { return annotator_; }

    std::u16string Run()
    {
        std::u16string page;
        for (TokenCode token : PullAll(expander_))
            page += table_.TextOf(token).value_or(u"");
        return page;
    }

private:
    class HostSplitter : public PageAddressSplitter {
    public:
        std::u16string HostPart(std::u16string_view address) const override
        {
            return std::u16string(address.substr(0, address.find(u'/', address.find(u"://") + 3)));
        }
    };

    TokenIdGenerator generator_;
    TokenTextTable table_;
    SGMLMarkupTags tags_;
    MarkupState state_{&tags_, &table_, &generator_};
    CompoundTokenDatabase references_;
    CompoundTokenDatabase noTranslate_;
    TestAlignments alignments_;
    HostSplitter splitter_;
    StringProducer source_;
    SGMLTokenizer tokenizer_;
    HTMLRefSubstituter substituter_;
    HTMLNoTranslateFilter bracketing_;
    NoTranslateFilter folding_;
    HTMLSentenceEnder ender_;
    HTMLStateRecorder recorder_;

public:
    WordTranslator translator;

private:
    HTMLCharSetFilter charSet_;
    HTMLAnnotator annotator_;
    HTMLTagTranslator tagTranslator_;

public:
    HTMLStartOfBodyFilter startOfBody;

private:
    NoTranslateExpander expander_;
};

// A page read the way the chain reads it: its tags (start and end tags, comments and
// declarations, in order) and its text with every reference the scheme knows replaced
// by its character.
struct ReadPage {
    std::vector<std::u16string> tags;
    std::u16string text;
    friend bool operator==(const ReadPage&, const ReadPage&) = default;
};

inline ReadPage ReadMarkedUp(const std::u16string& page)
{
    TokenContext context;
    SGMLMarkupTags tags;
    MarkupSchemeReader::Load(tags, u"builtin://HTMLMarkup", &context.table, nullptr);
    StringProducer source(page);
    context.Lend(source);
    SGMLTokenizer tokenizer(&source, &tags, &context.generator, &context.table);
    HTMLRefSubstituter substituter(&tokenizer, &tags, &context.generator, &context.table, nullptr, true);
    ReadPage read;
    for (TokenCode token : PullAll(substituter)) {
        const std::u16string text(context.table.TextOf(token).value_or(u""));
        const auto parsed = tags.IsMarkupType(TypeOf(token)) ? tags.ParseMarkup(text) : std::nullopt;
        if (parsed && parsed->kind != MarkupKind::Reference)
            read.tags.push_back(text);
        read.text += text;
    }
    return read;
}

// True when the output is the page up to the chain's normalisations: the same tags in
// the same order (so no text became markup and no markup was lost or made up) and the
// same text once references are read as characters.
inline bool SamePage(const std::u16string& page, const std::u16string& output)
{
    return ReadMarkedUp(page) == ReadMarkedUp(output);
}

// One section of the generated page: every element of the built-in scheme, the void
// elements of HTML, nested tables and lists closed implicitly, empty anchors, images in
// links, escaped markup in CODE and PRE, references without ";", deeply nested inline
// elements, inline SVG and MathML, and stray and mismatched end tags.
inline void AppendGeneratedBody(std::u16string& page)
{
    for (const char16_t* inline_ : {u"a", u"abbr", u"acronym", u"b", u"bdo", u"big", u"cite", u"code", u"dfn",
                                    u"em", u"font", u"i", u"kbd", u"label", u"q", u"s", u"samp", u"small",
                                    u"span", u"strike", u"strong", u"sub", u"sup", u"tt", u"u", u"var", u"del",
                                    u"ins", u"button", u"textarea", u"address", u"center", u"blockquote"}) {
        page += u"<p>Some <" + std::u16string(inline_) + u" class=\"k\">marked words</" + inline_ + u"> and more.</p>\n";
    }
    for (int level = 1; level <= 6; ++level)
        page += u"<h" + std::u16string(1, static_cast<char16_t>(u'0' + level)) + u">Heading</h" +
                std::u16string(1, static_cast<char16_t>(u'0' + level)) + u">\n";
    page += u"<p>Break<br>here<wbr>and<hr>rule <img src=\"i.png\" alt=\"pic\"> <input type=text>"
            u"<embed src=\"e.swf\"><basefont size=3></p>\n"
            u"<video><source src=\"v.mp4\"><track src=\"v.vtt\"></video>\n"
            u"<ul><li>one<li>two <ul><li>inner<li>inner two</ul><li>three</ul>\n"
            u"<ol><li>first</li><li>second</li></ol>\n"
            u"<dl><dt>term<dd>meaning<dt>term two<dd>meaning two</dl>\n"
            u"<table><caption>Cap</caption><colgroup><col><col></colgroup><thead><tr><th>H<th>I<tbody>"
            u"<tr><td>a<td><table><tr><td>nested<td>cells</table><tr><td><a href=\"p.html\"><img src=\"p.png\"></a>"
            u"<td><a name=\"n1\"></a>after</table>\n"
            u"<form action=\"f\"><fieldset><legend>Form</legend><select><optgroup label=g><option>x<option>y"
            u"</optgroup></select></fieldset></form>\n"
            u"<p><code>&lt;sysconfdir&gt;/app.conf &amp;&amp; run</code> and <code>&lt;b&gt;</code></p>\n"
            u"<pre>if (a &lt; b) { print(\"&lt;tag&gt;\"); }\n  next line</pre>\n"
            u"<div><map name=m><area href=a alt=Area></map><object><param name=p value=v></object>"
            u"<applet code=c></applet><iframe src=\"f.html\"></iframe><noscript>No</noscript></div>\n"
            u"<p>a&nbsp;b &copy; 2024 &eacute;t&eacute; &#8220;q&#8221; fish &amp chips &copy 2024</p>\n"
            u"<p><span><span><span><b><i><u>deep</u></i></b></span></span></span> text</p>\n"
            u"<p><svg viewBox=\"0 0 4 4\"><g><path d=\"M0 0\"/></g></svg> drawn <math><mi>x</mi></math></p>\n"
            u"<div>stray</em> end <b>open <i>cross</b> over</i></div><h5>mismatch</h3>\n";
}

// A whole page of that many sections.
inline std::u16string GeneratedPage(int copies)
{
    std::u16string page = u"<!DOCTYPE html>\n<html><head><title>All</title><meta charset=utf-8>"
                          u"<link rel=stylesheet href=s.css><style>p > b { x: 1 }</style>"
                          u"<script>if (a < b && c) go();</script></head><body>\n";
    for (int copy = 0; copy < copies; ++copy)
        AppendGeneratedBody(page);
    return page + u"<!-- a comment --></body></html>\n";
}

} // namespace framework::testing
