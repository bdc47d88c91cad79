/*
 * Exercises a single dictionary entry apart from the dictionary file: its validation,
 * normalization, phrase check, key text, equality and stored record. Validation problems arrive
 * through a callback as field, error, index and text, and the tests compare those tuples with
 * literal numbers. Fields are public and are changed directly, so a test that validates an entry,
 * changes it and validates again has to call Touch in between. The last test sends a record
 * through a real stream container.
 */
#include "engine/enja/userdict/UDEntryInOSS_EX.h"

#include "engine/enja/userdict/MultiStreamFile.h"
#include "engine/enja/userdict/UserDictionaryErrors.h"
#include "engine/enja/userdict/test/UserDictFixtures.h"
#include "platform/base/test/TempFolder.h"

#include <gtest/gtest.h>

#include <tuple>

namespace enja {
namespace {

using test::MakeEntry;
using Report = std::tuple<int, int, int, std::string>;

// Gathers reports in the order they arrive and keeps adding to them until a test clears the
// vector.
class Collector : public UDEntryInOSS_EX::ErrorCallback {
public:
    void ReportError(int field, int error, int index, const char* text) override
    {
        // A null text is stored as "", so the expected tuples can be plain strings.
        reports.emplace_back(field, error, index, text ? text : "");
    }
    std::vector<Report> reports;
};

// Works on a const entry, yet Validate remembers a valid result; an entry changed after such a
// result would give an empty list here.
std::vector<Report> ReportsOf(const UDEntryInOSS_EX& entry)
{
    Collector collector;
    entry.Validate(&collector);
    return collector.reports;
}

// A valid phrasal verb with all five forms and both postpositions filled, which the tests copy and
// then damage in one place.
UDEntryInOSS_EX LookAfter()
{
    UDEntryInOSS_EX entry = MakeEntry(
        kUDVerb, 2, {u"look after", u"looked after", u"looked after", u"looks after", u"looking after"}, "世話する");
    entry.postposition = {test::Japanese("を"), test::Japanese("に")};
    return entry;
}

TEST(UDEntry, EntriesOfEveryClassAreValid)
{
    std::vector<UDEntryInOSS_EX> entries = test::EntriesOfEveryClass();
    entries.push_back(LookAfter());
    for (const UDEntryInOSS_EX& entry : entries)
        EXPECT_EQ(ReportsOf(entry), std::vector<Report>{}) << entry.partOfSpeech;
}

// Each case changes one thing in a sound entry and names the report it must cause. The index tells
// which element of a repeated field is wrong: 3 for form[3], 2 for semanticSlot[2]. Only the
// unknown label passes its text along.
TEST(UDEntry, ValidationReportsEachProblem)
{
    struct Case {
        const char* what;
        UDEntryInOSS_EX entry;
        Report expected;
    };
    // Takes the entry by value, so the shared noun stays as it is for the next case.
    auto with = [](UDEntryInOSS_EX entry, auto change) {
        change(entry);
        return entry;
    };
    const UDEntryInOSS_EX noun = test::Noun(u"book", u"books");
    const Case cases[] = {
        {"noun with a verb subtype", with(noun, [](auto& e) { e.verbSubtype = 3; }), {2, 15, 0, ""}},
        {"noun with an adjective subtype", with(noun, [](auto& e) { e.adjectiveSubtype = 1; }), {4, 17, 0, ""}},
        {"preference above 2", with(noun, [](auto& e) { e.preference = 3; }), {5, 11, 0, ""}},
        {"no form", with(noun, [](auto& e) { e.form[0] = e.form[1] = u""; }), {8, 7, 0, ""}},
        {"double-byte form", with(noun, [](auto& e) { e.form[0] = u"b\u3042"; }), {8, 4, 0, ""}},
        {"empty translation", with(noun, [](auto& e) { e.translation.clear(); }), {10, 8, 0, ""}},
        {"form beyond the count", with(noun, [](auto& e) { e.form[3] = u"x"; }), {8, 18, 3, ""}},
        {"slot beyond the count", with(noun, [](auto& e) { e.semanticSlot[2] = u"human"; }), {9, 19, 2, ""}},
        {"unknown label", with(noun, [](auto& e) { e.semanticSlot[0] = u"nonsense"; }), {9, 20, 0, "nonsense"}},
        {"inflection on a noun", with(noun, [](auto& e) { e.translationInflection = u"x"; }), {11, 22, 0, ""}},
        {"postposition beyond the count", with(noun, [](auto& e) { e.postposition[1] = u"x"; }), {12, 14, 1, ""}},
        {"missing postposition", MakeEntry(kUDVerb, 1, {u"take"}, "取る"), {12, 12, 0, ""}},
        {"inflection not offered", with(LookAfter(), [](auto& e) { e.translationInflection = u"x"; }),
         {11, 23, 0, ""}},
    };
    for (const Case& c : cases) {
        std::vector<Report> reports = ReportsOf(c.entry);
        // Searches for the report instead of comparing the whole list, as one change may upset
        // more than one check.
        EXPECT_NE(std::find(reports.begin(), reports.end(), c.expected), reports.end()) << c.what;
        // An invalid result is not remembered, so this second call checks again, now with no
        // callback to report to.
        EXPECT_FALSE(c.entry.Validate(nullptr)) << c.what;
    }
}

// A noun has no verb subtype, third form or inflection, so Normalize must empty them, and the
// weight of the dropped form with it. The cleaned entry then passes validation.
TEST(UDEntry, NormalizeClearsWhatThePartOfSpeechDoesNotHave)
{
    UDEntryInOSS_EX entry = test::Noun(u"  book  ", u"books");
    entry.verbSubtype = 3;
    entry.form[2] = u"extra";
    entry.weight[2] = 7;
    entry.translationInflection = u"x";
    // U+3000 is the ideographic space; trimming has to remove it as well as the ASCII one.
    entry.translation = u"\u3000" + entry.translation + u" ";
    entry.Normalize();
    EXPECT_EQ(entry.form[0], u"book");
    EXPECT_EQ(entry.verbSubtype, 0u);
    EXPECT_EQ(entry.form[2], u"");
    EXPECT_EQ(entry.weight[2], 0);
    EXPECT_EQ(entry.translationInflection, u"");
    EXPECT_EQ(entry.translation, test::Japanese("本"));
    EXPECT_TRUE(entry.Validate(nullptr));

    UDEntryInOSS_EX spaced = LookAfter();
    // Runs of spaces inside a form shrink to one, besides the trimming at both ends.
    spaced.form[0] = u"  look   after ";
    spaced.Normalize();
    EXPECT_EQ(spaced.form[0], u"look after");
}

// The words after the first must match in all forms. The form that stands out gets the blame: form
// 2 without "after" gives error 2 at index 2, while a first form that lacks it gives error 3 at
// index 0.
TEST(UDEntry, PhraseWordsMustAgreeAcrossForms)
{
    EXPECT_TRUE(LookAfter().CheckPhraseWords(nullptr));
    UDEntryInOSS_EX third = LookAfter();
    third.form[2] = u"looked";
    Collector collector;
    EXPECT_FALSE(third.CheckPhraseWords(&collector));
    EXPECT_EQ(collector.reports, (std::vector<Report>{{8, 2, 2, ""}}));

    UDEntryInOSS_EX first = LookAfter();
    first.form[0] = u"look";
    // The collector still holds the report of the first half, which would break the comparison
    // below.
    collector.reports.clear();
    EXPECT_FALSE(first.CheckPhraseWords(&collector));
    EXPECT_EQ(collector.reports, (std::vector<Report>{{8, 3, 0, ""}}));
}

TEST(UDEntry, ValidationRunsAgainOnlyForInvalidOrChangedEntries)
{
    UDEntryInOSS_EX entry = test::Noun(u"book");
    Collector collector;
    EXPECT_TRUE(entry.Validate(&collector));
    entry.preference = 9;
    EXPECT_TRUE(entry.Validate(&collector)) << "a valid result is kept until the entry is touched";
    // Assigning a field does not drop the remembered result; Touch does. The two failing calls
    // that follow each run the checks and report once, hence the count of 2.
    entry.Touch();
    EXPECT_FALSE(entry.Validate(&collector));
    EXPECT_FALSE(entry.Validate(&collector));
    EXPECT_EQ(collector.reports.size(), 2u);
}

// For this verb kind the key of "put up with" is just "put", but a form of two words stays whole.
// With kind 7, "give up" is its own key. The key follows the form as it stands, with no Touch
// needed.
TEST(UDEntry, KeyTextLeavesOutTrailingWords)
{
    UDEntryInOSS_EX verb = MakeEntry(kUDVerb, 4, {u"put up with"}, "我慢する");
    EXPECT_EQ(verb.KeyTextOfForm(0), u"put");
    verb.form[0] = u"put up";
    EXPECT_EQ(verb.KeyTextOfForm(0), u"put up");
    UDEntryInOSS_EX particle = MakeEntry(kUDVerb, 7, {u"give up"}, "諦める");
    EXPECT_EQ(particle.KeyTextOfForm(0), u"give up");
}

// Weights, flags and preference may differ between equal entries; a different translation makes
// them unequal.
TEST(UDEntry, EqualityIgnoresLearningDataAndPreference)
{
    UDEntryInOSS_EX a = test::Noun(u"book", u"books");
    UDEntryInOSS_EX b = a;
    b.weight[0] = 5;
    b.flags[1] = 0xB;
    b.preference = 1;
    EXPECT_TRUE(a.Equals(b));
    b.translation = test::Japanese("書物");
    EXPECT_TRUE(a.NotEquals(b));
}

TEST(UDEntry, RecordsRoundTripThroughTheStreamFile)
{
    TempFolder folder;
    MultiStreamFile file(7, folder / "records.bin", MultiStreamFile::OpenMode::CreateNew);
    UDEntryInOSS_EX entry = LookAfter();
    entry.weight = {1, -2, 3, -4, 5};
    entry.flags = {0xB, 0, 1, 2, 8};
    entry.preference = 2;
    // A surrogate pair and a lone high surrogate, which both have to come back unit for unit.
    entry.semanticSlot[1] = u"\U0001F600 and " + std::u16string(1, char16_t(0xDABC));
    entry.postposition[0] = test::Japanese("を");
    DWORD stream = file.NewStream();
    // Write puts its bytes into the stream that is open, so it belongs between NewStream and
    // CloseStream; Read needs the stream selected first.
    entry.Write(file);
    file.CloseStream();
    file.SelectStream(stream);
    UDEntryInOSS_EX read;
    read.Read(file);
    EXPECT_TRUE(read.Equals(entry));
    // Equals ignores weights, flags and preference, so each is compared separately.
    EXPECT_EQ(read.weight, entry.weight);
    EXPECT_EQ(read.flags, entry.flags);
    EXPECT_EQ(read.preference, 2u);
    EXPECT_EQ(read.semanticSlot[1], entry.semanticSlot[1]);
}

} // namespace
} // namespace enja
