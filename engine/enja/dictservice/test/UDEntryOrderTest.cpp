/*
 * Checks that the record ordering notices a change in a single field: one base record is copied,
 * altered in one place, and compared with the base in both directions.
 */
#include "engine/enja/dictservice/UDEntryOrder.h"

#include "engine/enja/userdict/test/UserDictFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace enja {
namespace {

TEST(UDEntryOrder, AnyFieldTellsTwoEntriesApart)
{
    const UDEntryInOSS_EX base = test::Noun(u"cat", u"cats", "猫");
    EXPECT_FALSE(UDEntryLess(base, base));
    const std::vector<std::function<void(UDEntryInOSS_EX&)>> changes{
        [](UDEntryInOSS_EX& e) { e.partOfSpeech = 4; },
        [](UDEntryInOSS_EX& e) { e.preference = 1; },
        [](UDEntryInOSS_EX& e) { e.weight[1] = 5; },
        [](UDEntryInOSS_EX& e) { e.flags[0] = 1; },
        [](UDEntryInOSS_EX& e) { e.form[1] = u"catz"; },
        [](UDEntryInOSS_EX& e) { e.semanticSlot[0] = u"animate"; },
        [](UDEntryInOSS_EX& e) { e.translation = u"ねこ"; },
        [](UDEntryInOSS_EX& e) { e.translationInflection = u"x"; },
        [](UDEntryInOSS_EX& e) { e.postposition[1] = u"が"; },
    };
    // Exactly one direction must hold. If the ordering skipped a field, both calls would give
    // false, and a sorted container would take the two records for one.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        UDEntryInOSS_EX changed = base;
        changes[i](changed);
        EXPECT_NE(UDEntryLess(base, changed), UDEntryLess(changed, base)) << i;
    }
}

} // namespace
} // namespace enja
