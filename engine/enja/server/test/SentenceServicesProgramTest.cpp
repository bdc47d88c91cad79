// The engine program's undefined-word scan, misspelling guesses and part-of-speech
// settings, across processes with the staged system dictionary.
#include "engine/enja/server/test/EngineTestObjects.h"
#include "engine/server/MemoryTranslationObjects.h"
#include "engine/server/test/EngineProgramTesting.h"
#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace enja {
namespace {

// Gives each test its own activated engine; the tests reach the other interfaces from it through
// As, which queries the same object.
class SentenceServicesTest : public server::testing::EngineProgramTest {
protected:
    void SetUp() override
    {
        EngineProgramTest::SetUp();
        engine = Activate();
        // A fatal failure here makes gtest skip the test body, so the tests can use the engine
        // without checking it again. TearDown still runs, and resetting an empty pointer does
        // nothing.
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override
    {
        // Released before the base class tears down. As a member it would otherwise keep its
        // reference until the fixture is destroyed, which is after TearDown.
        engine.Reset();
        EngineProgramTest::TearDown();
    }

    com::ComPtr<ITranslationEngine3> engine;
};

// Offset and length of the first word no dictionary knows; 0 and 0 when there is none.
TEST_F(SentenceServicesTest, TheFirstUndefinedWord)
{
    com::ComPtr<IScanForUndefinedWords> scan;
    ASSERT_EQ(engine.As(&scan), S_OK);
    struct Case {
        std::u16string text;
        UINT offset, length;
    };
    // Offsets count characters from zero: "The boy reads a " is 16 long, so "zqxvw" starts at 16
    // with length 5. With two unknown words the earlier one wins, here at 4.
    const Case cases[] = {
        {u"The boy reads a book.", 0, 0},
        {u"The boy reads a zqxvw book.", 16, 5},
        {u"The qzxvj reads a zqxvw book.", 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToUtf8(c.text));
        // Starting from 99 shows that the 0 and 0 of a fully known sentence were really written by
        // the call.
        UINT offset = 99, length = 99;
        ASSERT_EQ(scan->GetNextUndefinedWord(server::MemoryTranslationSource::Create(c.text).Get(), &offset, &length,
                                             nullptr),
                  S_OK);
        EXPECT_EQ(offset, c.offset);
        EXPECT_EQ(length, c.length);
    }
    UINT offset = 0, length = 0;
    EXPECT_EQ(scan->GetNextUndefinedWord(nullptr, &offset, &length, nullptr), E_INVALIDARG);
    // An object that is there but is no translation source gets a different answer from a null
    // pointer: E_FAIL rather than E_INVALIDARG.
    const auto notASource = testing::StringContext::Create(std::vector<std::u16string>{});
    EXPECT_EQ(scan->GetNextUndefinedWord(notASource.Get(), &offset, &length, nullptr), E_FAIL);

    com::Variant suggestions;
    ASSERT_EQ(scan->GuessPossibleMisspellings(com::Bstr(u"bokk").Get(), suggestions.ReleaseAndGetAddressOf()), S_OK);
    // No guesses still means a string array, one with no elements, so a client can read the result
    // the same way in both cases.
    EXPECT_EQ(suggestions.Get()->vt, VT_ARRAY | VT_BSTR);
    // Seeded with one entry, so that an empty vector afterwards proves the read replaced the
    // contents.
    std::vector<std::u16string> guesses{u"x"};
    ASSERT_EQ(com::ReadVariantArray(*suggestions.Get(), &guesses), S_OK);
    EXPECT_TRUE(guesses.empty());
}

// Parallel vectors: index i of each describes one range, its start, its length and its
// part-of-speech name.
struct Settings {
    std::vector<LONG> starts;
    std::vector<LONG> lengths;
    std::vector<std::u16string> names;
    friend bool operator==(const Settings&, const Settings&) = default;
    // Found by gtest when a comparison fails; a noun at 16 of length 4 prints as "16+4 Noun; ".
    friend void PrintTo(const Settings& settings, std::ostream* out)
    {
        for (std::size_t i = 0; i < settings.names.size(); ++i)
            *out << settings.starts.at(i) << "+" << settings.lengths.at(i) << " " << text::ToUtf8(settings.names[i])
                 << "; ";
    }
};

// The three arrays as a client passes them.
struct SettingArrays {
    // Uses EXPECT because gtest's ASSERT macros return from the function, which a constructor does
    // not allow; Read returns a value and has the same limit.
    explicit SettingArrays(const Settings& settings)
    {
        EXPECT_EQ(com::MakeVariantArray(settings.starts, start.Get()), S_OK);
        EXPECT_EQ(com::MakeVariantArray(settings.lengths, length.Get()), S_OK);
        EXPECT_EQ(com::MakeVariantArray(settings.names, VT_BSTR, pos.Get()), S_OK);
    }
    Settings Read()
    {
        Settings read;
        EXPECT_EQ(com::ReadVariantArray(*start.Get(), &read.starts), S_OK);
        EXPECT_EQ(com::ReadVariantArray(*length.Get(), &read.lengths), S_OK);
        EXPECT_EQ(com::ReadVariantArray(*pos.Get(), &read.names), S_OK);
        return read;
    }
    // The variants own the arrays. AdjustPOSes gets pointers to them and changes them in place, so
    // Read after the call gives the adjusted settings.
    com::Variant start, length, pos;
};

TEST_F(SentenceServicesTest, SettablePartsOfSpeechAndTheirAdjustment)
{
    com::ComPtr<IPOSSettingRegistry> registry;
    ASSERT_EQ(engine.As(&registry), S_OK);
    com::Variant names;
    ASSERT_EQ(registry->GetSettablePOSNames(names.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::u16string> read;
    ASSERT_EQ(com::ReadVariantArray(*names.Get(), &read), S_OK);
    // Guards the two indexed reads below, the last of which needs 13 names.
    ASSERT_EQ(read.size(), 13u);
    EXPECT_EQ(read[11], u"Prepositional Phrase");
    EXPECT_EQ(read[12], u"Untranslated");

    const std::u16string sentence = u"The boy reads a book.";
    struct Case {
        const char* label;
        Settings in;
        Settings out;
    };
    // In this sentence of 21 characters "reads" is at 8 with length 5 and "book" at 16 with length
    // 4. Settings that do not fit are dropped while the call still succeeds: a name in the wrong
    // case, or an end at 16 + 40 = 56. A start of -1 is 4294967295 as an unsigned number, and
    // adding 2 wraps round to 1, which would look like an end inside the sentence.
    const Case cases[] = {
        {"a noun", {{16}, {4}, {u"Noun"}}, {{16}, {4}, {u"Noun"}}},
        {"a verb", {{8}, {5}, {u"Verb"}}, {{8}, {5}, {u"Verb"}}},
        // The range list keeps an untranslated range as a group: both names come back.
        {"untranslated", {{8}, {5}, {u"Untranslated"}}, {{8, 8}, {5, 5}, {u"Untranslated", u"Group"}}},
        {"a name in other letters", {{16}, {4}, {u"noun"}}, {}},
        {"empty arrays", {}, {}},
        {"past the sentence", {{16}, {40}, {u"Noun"}}, {}},
        {"a sum that overflows", {{-1}, {2}, {u"Noun"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SettingArrays arrays(c.in);
        ASSERT_EQ(registry->AdjustPOSes(com::Bstr(sentence).Get(), arrays.start.Get(), arrays.length.Get(),
                                        arrays.pos.Get()),
                  S_OK);
        // The starts go in as LONG values and come back as an unsigned array, even when no setting
        // is left.
        EXPECT_EQ(arrays.start.Get()->vt, VT_ARRAY | VT_UI4);
        EXPECT_EQ(arrays.Read(), c.out);
    }

    // Two starts against three names, and a value that is no array, are refused and left.
    const Settings uneven{{1, 2}, {1, 1}, {u"Noun", u"Verb", u"Noun"}};
    SettingArrays arrays(uneven);
    EXPECT_EQ(registry->AdjustPOSes(com::Bstr(sentence).Get(), arrays.start.Get(), arrays.length.Get(),
                                    arrays.pos.Get()),
              E_INVALIDARG);
    EXPECT_EQ(arrays.Read(), uneven);
    com::Variant number(LONG{3});
    EXPECT_EQ(registry->AdjustPOSes(com::Bstr(sentence).Get(), number.Get(), arrays.length.Get(), arrays.pos.Get()),
              E_INVALIDARG);
}

} // namespace
} // namespace enja
