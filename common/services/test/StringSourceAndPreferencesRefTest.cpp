/*
 * Tests a string-backed translation source and the wrapper around a preferences object. The source
 * hands out its text in pieces of limited length from a movable read position, and an empty piece
 * marks the end. The wrapper turns failed calls and a missing interface into thrown HRESULTs,
 * except in its narrow read, which returns an empty string.
 */
#include "common/services/SrcHelper_String.h"
#include "common/services/TranslationPreferencesRef.h"

#include "TestPreferences.h"
#include "TestStreams.h"

#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

namespace client {
namespace {

using testing::Thrown;

// Attach takes over the returned BSTR, so it is freed once its text has been copied. A null BSTR
// reads as empty text, the same as the end of the source.
std::u16string Read(ITranslationSource& source)
{
    BSTR data = nullptr;
    EXPECT_EQ(source.ReadCharacters(&data), S_OK);
    com::Bstr held;
    held.Attach(data);
    return data ? std::u16string(data) : std::u16string();
}

TEST(SrcHelperStringTest, HandsOutTheTextInPiecesAndThenNothing)
{
    // A piece holds at most 64000 characters, so 130000 come as 64000, 64000 and 2000, then an
    // empty one.
    const struct {
        std::size_t length;
        std::vector<std::size_t> pieces;
    } cases[] = {{0, {0}}, {5, {5, 0}}, {64000, {64000, 0}}, {64001, {64000, 1, 0}}, {130000, {64000, 64000, 2000, 0}}};
    for (const auto& c : cases) {
        // The 'a' at every seventh place makes the pieces differ, as 64000 is no multiple of 7; a
        // repeated or shifted piece would fail the comparison.
        std::u16string text(c.length, u'字');
        for (std::size_t i = 0; i < text.size(); i += 7)
            text[i] = u'a';
        auto source = SrcHelper_String::Create(text);
        std::u16string read;
        for (std::size_t expected : c.pieces) {
            const std::u16string piece = Read(*source);
            EXPECT_EQ(piece.size(), expected) << c.length;
            read += piece;
        }
        EXPECT_EQ(read, text);
        EXPECT_EQ(Read(*source), u"") << "the end stays the end";
    }
    EXPECT_EQ(SrcHelper_String::Create(u"x")->ReadCharacters(nullptr), E_POINTER);
}

TEST(SrcHelperStringTest, ShorterPiecesFromAMovedReadPosition)
{
    // The second argument limits a piece to 4 characters. Reading goes on from wherever
    // SetPosition leaves it, so after 2 come "cdef" and "ghij".
    auto source = SrcHelper_String::Create(u"abcdefghij", 4);
    EXPECT_EQ(Read(*source), u"abcd");
    source->SetPosition(2);
    EXPECT_EQ(source->Position(), 2U);
    EXPECT_EQ(Read(*source), u"cdef");
    EXPECT_EQ(Read(*source), u"ghij");
    EXPECT_EQ(Read(*source), u"");
    source->SetPosition(8);
    EXPECT_EQ(Read(*source), u"ij");
    // A position past the end is clamped to the length, here 10.
    source->SetPosition(50);
    EXPECT_EQ(source->Position(), 10U);
    EXPECT_EQ(Read(*source), u"");
}

TEST(TranslationPreferencesRefTest, CloneCopiesTheSetIntoANewObject)
{
    auto preferences = testing::TestPreferences::Create();
    preferences->values = {{u"HTML", u"1"}, {u"Dictionary_0", u"A.WQUJE"}};
    const TranslationPreferencesRef ref(static_cast<ITranslationPreferences2*>(preferences.Get()));
    const com::ComPtr<IDispatch> copy = ref.Clone();
    ASSERT_TRUE(copy);
    const TranslationPreferencesRef copied(copy.Get());
    EXPECT_EQ(copied.GetPreference(std::u16string_view(u"HTML")), u"1");
    // Writes through the copy; the original's map must keep its "1".
    copied.SetPreference(std::u16string_view(u"HTML"), std::u16string_view(u"0"));
    EXPECT_EQ(preferences->values[u"HTML"], u"1") << "the copy is an object of its own";
}

TEST(TranslationPreferencesRefTest, FailuresAndAMissingInterfaceAreThrown)
{
    auto preferences = testing::TestPreferences::Create();
    preferences->cloneResult = E_OUTOFMEMORY;
    const TranslationPreferencesRef failing(static_cast<ITranslationPreferences2*>(preferences.Get()));
    EXPECT_EQ(Thrown([&] { failing.Clone(); }), E_OUTOFMEMORY);
    // A wrapper around null can be built; the error comes only when it is used.
    const TranslationPreferencesRef none(nullptr);
    EXPECT_EQ(Thrown([&] { none.Clone(); }), E_NOINTERFACE);
    EXPECT_EQ(Thrown([&] { none.SetPreference(std::u16string_view(u"a"), std::u16string_view(u"b")); }), E_NOINTERFACE);
    EXPECT_EQ(Thrown([&] { none.GetPreference(std::u16string_view(u"a")); }), E_NOINTERFACE);
    EXPECT_EQ(none.GetPreference(std::string_view("a")), "") << "the narrow read never throws";
}

} // namespace
} // namespace client
