/*
 * Exercises entry objects through their COM interface: each test makes one from a Noun record with
 * MakeEntryGroup, calls its members and checks both the HRESULT and the state left behind. The
 * validation tests follow a problem to the client's error interface, played by
 * FakeTranslationError, which turns each call into a report the test can read. Results are
 * compared with S_OK exactly, because S_FALSE is also a success code and carries the answer
 * "different" or "has problems".
 */
#include "engine/enja/dictservice/COM_UDEntryGroup_EJ.h"
#include "engine/enja/dictservice/UDValidationErrorDetails.h"
#include "engine/enja/dictservice/test/DictServiceFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace enja {
namespace {

using test::Noun;

TEST(EntryGroup, IntegerSettersRefuseValuesOutOfRange)
{
    com::ComPtr<IUDEntryGroup> group = MakeEntryGroup(Noun(u"book"));
    // A setter with its getter, one value it must refuse and one it must take. Where the two are
    // neighbours, the row pins an end of the range: GrossPOS refuses 0 and 8 but takes 1 and 7.
    struct Case {
        HRESULT (IUDEntryGroup::*setter)(LONG);
        HRESULT (IUDEntryGroup::*getter)(LONG*);
        LONG bad;
        LONG good;
    };
    const Case cases[] = {
        {&IUDEntryGroup::put_GrossPOS, &IUDEntryGroup::get_GrossPOS, 8, 7},
        {&IUDEntryGroup::put_GrossPOS, &IUDEntryGroup::get_GrossPOS, 0, 1},
        {&IUDEntryGroup::put_VerbSubtype, &IUDEntryGroup::get_VerbSubtype, 10, 9},
        {&IUDEntryGroup::put_PrepositionSubtype, &IUDEntryGroup::get_PrepositionSubtype, 3, 2},
        {&IUDEntryGroup::put_AdjectiveSubtype, &IUDEntryGroup::get_AdjectiveSubtype, -1, 2},
        {&IUDEntryGroup::put_PreferredPOS, &IUDEntryGroup::get_PreferredPOS, 3, 1},
    };
    for (const Case& c : cases) {
        // The rows share one object, so the value is read afresh here: the second GrossPOS row
        // starts from the 7 that the first one put.
        LONG before = 0;
        ASSERT_EQ((group.Get()->*c.getter)(&before), S_OK);
        EXPECT_EQ((group.Get()->*c.setter)(c.bad), E_FAIL);
        // No row expects -5, so a getter that fails to write its result shows up in the
        // comparison.
        LONG after = -5;
        (group.Get()->*c.getter)(&after);
        EXPECT_EQ(after, before);
        EXPECT_EQ((group.Get()->*c.setter)(c.good), S_OK);
        (group.Get()->*c.getter)(&after);
        EXPECT_EQ(after, c.good);
    }
}

TEST(EntryGroup, IndexesOutOfRangeFailAndNullResultsArePointerErrors)
{
    com::ComPtr<IUDEntryGroup> group = MakeEntryGroup(Noun(u"book", u"books"));
    com::Bstr text;
    EXPECT_EQ(group->get_Inflection(5, text.ReleaseAndGetAddressOf()), E_FAIL);
    EXPECT_EQ(group->get_Postposition(2, text.ReleaseAndGetAddressOf()), E_FAIL);
    EXPECT_EQ(group->put_SemanticText(3, nullptr), E_FAIL);
    EXPECT_EQ(group->get_Translation(nullptr), E_POINTER);
    LONG count = 0;
    EXPECT_EQ(group->get_NumberOfInflections(&count), S_OK);
    EXPECT_EQ(count, 2);
    // The count for a given part of speech does not depend on the entry's own: code 4 has 5
    // inflections, while this noun has 2.
    EXPECT_EQ(group->NumberOfInflectionsForPOS(4, &count), S_OK);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(group->get_Inflection(1, text.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(text.String(), u"books");
}

// With an empty first form and "scissors" second, the headword and its index must both come from
// slot 1, so a caller can't assume that slot 0 is filled.
TEST(EntryGroup, HeadwordIsTheFirstNonEmptyInflection)
{
    com::ComPtr<IUDEntryGroup> group = MakeEntryGroup(Noun(u"", u"scissors"));
    EXPECT_EQ(test::Headword(group.Get()), u"scissors");
    LONG index = -1;
    group->get_HeadwordIndex(&index);
    EXPECT_EQ(index, 1);
}

TEST(EntryGroup, MembersWithoutAFieldGiveTheirFixedTextAndKeepNothing)
{
    com::ComPtr<IUDEntryGroup> group = MakeEntryGroup(Noun(u"book"));
    com::ComPtr<IUDEntryGroup> before;
    // The clone is taken before any put and serves as the picture of the record that the last
    // check compares with.
    ASSERT_EQ(group->Clone(before.ReleaseAndGetAddressOf()), S_OK);
    IUDEntryGroup* g = group.Get();
    // This text differs from every fixed text in the table, so a member that stored it would be
    // caught by its getter.
    const com::Bstr given(u"given");
    const struct {
        const char* member;
        std::function<HRESULT(BSTR*)> get;
        std::function<HRESULT(BSTR)> put;
        std::u16string text;
    } cases[] = {
        {"UnusedText1", [&](BSTR* t) { return g->get_UnusedText1(t); }, [&](BSTR t) { return g->put_UnusedText1(t); }, u""},
        {"UnusedText2", [&](BSTR* t) { return g->get_UnusedText2(t); }, [&](BSTR t) { return g->put_UnusedText2(t); }, u""},
        {"UnusedIndexedText", [&](BSTR* t) { return g->get_UnusedIndexedText(7, t); },
         [&](BSTR t) { return g->put_UnusedIndexedText(t); }, u""},
        {"UnknownText1", [&](BSTR* t) { return g->get_UnknownText1(t); }, [&](BSTR t) { return g->put_UnknownText1(t); },
         u"Unknown"},
        {"UnknownText2", [&](BSTR* t) { return g->get_UnknownText2(t); }, [&](BSTR t) { return g->put_UnknownText2(t); },
         u"Unknown"},
    };
    for (const auto& c : cases) {
        // The put must succeed even though its text is dropped; the getter then still gives the
        // fixed text.
        EXPECT_EQ(c.put(given.Get()), S_OK) << c.member;
        com::Bstr text;
        EXPECT_EQ(c.get(text.ReleaseAndGetAddressOf()), S_OK) << c.member;
        EXPECT_EQ(text.String(), c.text) << c.member;
        EXPECT_EQ(c.get(nullptr), E_POINTER) << c.member;
    }
    EXPECT_EQ(group->IsSameEntry(before.Get()), S_OK) << "the record is unchanged";
}

TEST(EntryGroup, CloneIsTheSameEntryUntilALearningCountChanges)
{
    com::ComPtr<IUDEntryGroup> group = MakeEntryGroup(Noun(u"book"));
    com::ComPtr<IUDEntryGroup> clone;
    ASSERT_EQ(group->Clone(clone.ReleaseAndGetAddressOf()), S_OK);
    EXPECT_EQ(group->IsSameEntry(clone.Get()), S_OK);
    // The change goes to the clone alone. If both objects shared one record they would still
    // compare equal, so the S_FALSE below also shows that Clone copies.
    EXPECT_EQ(clone->put_LearningCount(0, 3), S_OK);
    EXPECT_EQ(group->IsSameEntry(clone.Get()), S_FALSE);
    EXPECT_EQ(group->IsSameEntry(nullptr), E_POINTER);
}

TEST(EntryGroup, ValidationReportsEachProblemToTheClient)
{
    UDEntryInOSS_EX entry = Noun(u"book");
    // The record gets two separate problems, an empty translation and an unknown semantic label,
    // to show that validation goes on after the first.
    entry.translation.clear();
    entry.semanticSlot[0] = u"nonsense";
    com::ComPtr<IUDEntryGroup> group = MakeEntryGroup(entry);
    com::ComPtr<test::FakeTranslationError> client = test::FakeTranslationError::Create();
    // The reports must carry this entry, which the caller passes to Validate, and not the group
    // being validated.
    com::ComPtr<IDispatch> named = test::Group(Noun(u"named"));
    EXPECT_EQ(group->Validate(client.Get(), named.Get()), S_FALSE);
    // Further reports are allowed, but the first two must exist before they are indexed; their
    // order is part of what is checked.
    ASSERT_GE(client->reports.size(), 2u);
    const auto& emptyTranslation = client->reports[0];
    EXPECT_EQ(emptyTranslation.errorCode, 109);
    EXPECT_EQ(emptyTranslation.fieldCode, 8);
    EXPECT_EQ(emptyTranslation.severity, 3);
    EXPECT_EQ(emptyTranslation.entry, named);
    const auto& label = client->reports[1];
    EXPECT_EQ(label.errorCode, 121);
    EXPECT_EQ(label.fieldCode, 0);
    EXPECT_EQ(label.misc, u"nonsense");

    EXPECT_EQ(MakeEntryGroup(Noun(u"book"))->Validate(client.Get(), nullptr), S_OK);
    // Without a client there is nobody to report to, but the result still tells that the entry has
    // problems.
    EXPECT_EQ(group->Validate(nullptr, nullptr), S_FALSE);
}

// The codes follow no single formula, so each type is listed: 3 gives 103, 4 gives 105, 20 gives
// 121 and 21 goes back to 104. In these rows the field is either the type itself or 0, and the
// severity is 3 except for types 24 and 25. The types 0 and 99 stand for unmapped ones and give
// 9999.
TEST(EntryGroup, ErrorTypesMapToEngineCodes)
{
    struct Case {
        int type;
        LONG code, field, severity;
    };
    const Case cases[] = {{1, 101, 1, 3},  {3, 103, 3, 3},   {4, 105, 4, 3},  {12, 113, 12, 3}, {13, 114, 0, 3},
                          {20, 121, 0, 3}, {21, 104, 0, 3},  {22, 122, 0, 3}, {23, 123, 0, 3},  {24, 151, 0, 2},
                          {25, 152, 0, 2}, {26, 154, 0, 3},  {27, 153, 0, 3}, {0, 9999, 0, 3},  {99, 9999, 0, 3}};
    for (const Case& c : cases) {
        auto mapping = ErrorCallback::MapErrorType(c.type);
        EXPECT_EQ(mapping.errorCode, c.code) << c.type;
        EXPECT_EQ(mapping.fieldCode, c.field) << c.type;
        EXPECT_EQ(mapping.severity, c.severity) << c.type;
    }
}

TEST(EntryGroup, ValidationErrorDetailsHoldTheirEntry)
{
    com::ComPtr<test::FakeTranslationError> client = test::FakeTranslationError::Create();
    server::IUDTranslationErrorHelper helper(client.Get());
    com::ComPtr<IDispatch> entry = test::Group(Noun(u"book"));
    helper.LogUDValidationError(3, 110, 9, u"", u"misc", entry.Get(), u"");
    ASSERT_EQ(client->reports.size(), 1u);
    // From here on the test has no reference of its own. The entry lives through the one that the
    // client got from the details object during the call, so a details object that kept a bare
    // pointer would fail here.
    entry.Reset();
    com::ComPtr<IUDEntryGroup> kept;
    ASSERT_TRUE(client->reports[0].entry);
    ASSERT_EQ(client->reports[0].entry->QueryInterface(IID_IUDEntryGroup, kept.ReleaseAndGetVoidAddress()), S_OK);
    EXPECT_EQ(test::Headword(kept.Get()), u"book");
    EXPECT_EQ(client->reports[0].misc, u"misc");
    // A helper without a client must accept a report and drop it, so callers need no null check of
    // their own.
    server::IUDTranslationErrorHelper none(nullptr);
    EXPECT_NO_THROW(none.LogUDValidationError(3, 110, 9, u"", u"", nullptr, u""));
}

} // namespace
} // namespace enja
