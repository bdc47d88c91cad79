/*
 * These tests pin down who owns what among the dictionary handles, and when shared state is split
 * or freed. DESharedHandle and CountedPtr are driven with small types that tally destructions or
 * live objects, so a lost or doubled reference shows up as a wrong number. The dictionary tests
 * then use the same counting through real handles: an entry adds nothing to its dictionary's
 * count, while a compiled FinePOS or paraphrase adds one each. Later tests cover iterators and
 * acceptors, whose copies must not disturb each other, and the 255-byte limit on looked-up texts.
 * Most tests build a temporary dictionary in memory; those on compiled entries open a fixture
 * file.
 */
#include "engine/enja/dict/Handles.h"

#include "engine/enja/dict/DictionaryFiles.h"
#include "engine/enja/dict/LearningInterface.h"
#include "engine/enja/dict/Representations.h"
#include "engine/enja/dict/RuleSets.h"
#include "engine/enja/dict/TemporaryDictionary.h"
#include "engine/enja/dict/TemporaryEntry.h"

#include "engine/enja/dict/test/CompiledFixtures.h"
#include "engine/enja/dict/test/DictTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace enja;

// The tally lives outside the object because it has to be read after the object is gone. Deriving
// from DESharedRep supplies the count that DESharedHandle works on.
struct Tracked : DESharedRep {
    explicit Tracked(int* destroyed) : destroyed(destroyed) {}
    ~Tracked() override { ++*destroyed; }
    int* destroyed;
};

TEST(SharedHandle, CountsHoldersAndDeletesWithTheLast)
{
    int destroyed = 0;
    auto* rep = new Tracked(&destroyed);
    // A new representation starts at zero, not one; the first handle brings it to one. A raw
    // pointer from new therefore belongs to nobody until a handle takes it.
    EXPECT_EQ(rep->ReferenceCount(), 0);
    {
        DESharedHandle<Tracked> first(rep);
        EXPECT_EQ(rep->ReferenceCount(), 1);
        {
            const DESharedHandle<Tracked> second = first;
            EXPECT_EQ(rep->ReferenceCount(), 2);
        }
        // The inner handle has gone: the count falls from 2 to 1, and the object must survive
        // because first still holds it.
        EXPECT_EQ(rep->ReferenceCount(), 1);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(SharedHandle, AssigningTheSameRepresentationChangesNoCount)
{
    int destroyed = 0;
    DESharedHandle<Tracked> a(new Tracked(&destroyed));
    DESharedHandle<Tracked> b = a;
    const auto* rep = a.GetRep();
    // Both handles already hold the same object. An assignment that released the old object before
    // taking the new one would still end at 2 here, but the self-assignment below must not pass
    // through a state that frees it either.
    a = b;
    a = a;
    EXPECT_EQ(rep->ReferenceCount(), 2);
    EXPECT_EQ(destroyed, 0);

    int otherDestroyed = 0;
    DESharedHandle<Tracked> other(new Tracked(&otherDestroyed));
    // Assignment gives up the target's old object, whose sole holder was other, so it is destroyed
    // at once. The object of a then has three holders: a, b and other.
    other = a;
    EXPECT_EQ(otherDestroyed, 1);
    EXPECT_EQ(rep->ReferenceCount(), 3);
}

TEST(SharedHandle, RefusesANullRepresentation)
{
    // Refusing null on construction means that a handle built from a pointer holds an object.
    EXPECT_THROW(DESharedHandle<Tracked>(nullptr), std::invalid_argument);
}

TEST(SharedHandle, CopiesOnManyThreadsKeepTheCount)
{
    int destroyed = 0;
    const DESharedHandle<Tracked> handle(new Tracked(&destroyed));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Each round makes two copies and drops both, so the four threads together perform 160000
        // increments and as many decrements on one count. An update that was not atomic could lose
        // some and leave a final count other than 1, or reach zero early and delete the object.
        threads.emplace_back([&handle] {
            for (int i = 0; i < 20000; ++i) {
                DESharedHandle<Tracked> copy = handle;
                DESharedHandle<Tracked> another = copy;
            }
        });
    }
    // The threads hold a reference to handle, and the count is settled when all of them have
    // ended, so joining must come before the checks.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(handle.GetRep()->ReferenceCount(), 1);
    EXPECT_EQ(destroyed, 0);
}

TEST(Handles, EntryGetDictionaryCountsTheDictionary)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Entry_EX entry = dictionary.AddEntry("apple");
    const auto* rep = dictionary.GetRep();
    // The entry is alive here and the count is still 1: an Entry_EX does not keep its dictionary
    // alive. Whoever holds an entry must also hold a handle to the dictionary.
    EXPECT_EQ(rep->ReferenceCount(), 1);
    {
        // The handle returned is a counted one, so it raises the count to 2 until the block ends.
        const Dictionary_EX again = entry.GetDictionary();
        EXPECT_EQ(again.GetRep(), rep);
        EXPECT_EQ(rep->ReferenceCount(), 2);
    }
    EXPECT_EQ(rep->ReferenceCount(), 1);
    EXPECT_STREQ(entry.GetHeadwordText(), "apple");
}

// The FinePOSes and paraphrases a compiled entry's iterators give hold the entry's
// dictionary, counted, so that they keep working once every other handle to it is gone.
TEST(Handles, CompiledFinePOSesAndParaphrasesCountTheEntrysDictionary)
{
    std::optional<FinePOS_EX> finePOS;
    std::optional<Paraphrase_EX> paraphrase;
    // This is a plain pointer so that watching the count does not change it. It stays valid past
    // the block because the two optionals declared above still hold the dictionary.
    const DictionaryRep_EX* rep = nullptr;
    {
        const Dictionary_EX dictionary = OpenCompiledDictionaryFile(test::SystemFixture());
        rep = dictionary.GetRep();
        const Entry_EX entry = dictionary.LookupByText("book").Current();
        finePOS.emplace(entry.GetFinePOSes().Current());
        paraphrase.emplace(finePOS->GetParaphrases().Current());
        // The handles that these three checks create are temporaries that die at the end of each
        // statement, so they do not show in the count taken afterwards.
        EXPECT_EQ(finePOS->GetDictionary().GetRep(), rep);
        EXPECT_EQ(paraphrase->GetDictionary().GetRep(), rep);
        EXPECT_EQ(finePOS->GetEntry().GetDictionary().GetRep(), rep);
        // The handle here, the entry's own none, and one each for the FinePOS and the
        // paraphrase.
        EXPECT_EQ(rep->ReferenceCount(), 3);
    }
    // The local dictionary handle is gone; the FinePOS and the paraphrase account for one each.
    EXPECT_EQ(rep->ReferenceCount(), 2);
    EXPECT_EQ(finePOS->GetDictionary().GetId(), 42);
    EXPECT_FALSE(paraphrase->GetTranslation().empty());
    paraphrase.reset();
    EXPECT_EQ(rep->ReferenceCount(), 1);
    // This drops the last reference, so rep must not be read after this point.
    finePOS.reset();
}

TEST(Handles, ParaphrasesAreKnownDistinctOnlyInRisingOrderOfOneEntry)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    const Entry_EX first = dictionary.AddEntry("first");
    const Entry_EX second = dictionary.AddEntry("second");
    struct Case {
        std::vector<std::pair<const Entry_EX*, Locator>> list;
        // False means "not known to be distinct", not "has duplicates". Locators 8, 40, 9 of one
        // entry all differ, yet the answer is false because 9 comes after 40. Lists that mix
        // entries are also answered false, even when their locators rise.
        bool distinct;
    };
    const std::vector<Case> cases = {
        {{}, true},
        {{{&first, 8}}, true},
        {{{&first, 8}, {&first, 9}, {&first, 40}}, true},
        {{{&first, 8}, {&first, 8}}, false},
        {{{&first, 8}, {&first, 40}, {&first, 9}}, false},
        {{{&first, 8}, {&second, 9}}, false},
        {{{&first, 8}, {&first, 9}, {&second, 9}}, false},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        std::vector<Paraphrase_EX> paraphrases;
        for (const auto& [entry, locator] : cases[c].list)
            paraphrases.emplace_back(*entry, locator);
        const bool distinct = DistinctInRisingOrder(paraphrases);
        EXPECT_EQ(distinct, cases[c].distinct) << "case " << c;
        // What it tells holds: no two of a list it calls distinct are the same.
        for (std::size_t i = 0; distinct && i < paraphrases.size(); ++i)
            for (std::size_t j = i + 1; j < paraphrases.size(); ++j)
                EXPECT_FALSE(paraphrases[i].IsSame(paraphrases[j])) << "case " << c << ", " << i << " and " << j;
    }
}

TEST(Handles, ACompiledFinePOSListsItsParaphrasesInRisingOrder)
{
    const Dictionary_EX dictionary = OpenCompiledDictionaryFile(test::SystemFixture());
    int lists = 0;
    for (const char* text : {"app", "apple", "run", "the", "a"})
        for (auto entries = dictionary.LookupByText(text); !entries.AtEnd(); entries.Advance())
            for (auto finePOSes = entries.Current().GetFinePOSes(); !finePOSes.AtEnd(); finePOSes.Advance()) {
                std::vector<Paraphrase_EX> paraphrases;
                for (auto it = finePOSes.Current().GetParaphrases(); !it.AtEnd(); it.Advance())
                    paraphrases.push_back(it.Current());
                EXPECT_TRUE(DistinctInRisingOrder(paraphrases)) << text;
                // Counts the lists with two or more paraphrases, as shorter ones are in rising
                // order whatever the iterator does.
                lists += paraphrases.size() > 1 ? 1 : 0;
            }
    // Lists of one paraphrase would tell nothing.
    EXPECT_GT(lists, 0);
}

// A FinePOS and its paraphrase, taken from a dictionary whose own handle is gone by the time
// they are used.
struct TakenSense {
    FinePOS_EX finePOS;
    Paraphrase_EX paraphrase;
};

// The returned pair is copied before the locals are destroyed, so the count passes to the copies
// and never reaches zero in between. When the caller gets the pair, the local dictionary handle no
// longer exists.
TakenSense TakeFromTemporaryDictionary()
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    dictionary.SetId(77);
    const FinePOS_EX finePOS = dictionary.AddEntry("gone").AddFinePOS();
    // The compiled "app" is expected to give 22 as well, which lets one check serve both kinds.
    finePOS.SetSourcePOS(22);
    const Paraphrase_EX paraphrase = finePOS.AddParaphrase();
    paraphrase.SetTranslation("x");
    // 0.5 is exact in binary floating point, so a later test can compare the stored value with
    // EXPECT_EQ.
    dictionary.GetLearningInterface(true)->SetLearnedValue(finePOS, paraphrase, 0.5f);
    return {finePOS, paraphrase};
}

TakenSense TakeFromCompiledDictionary()
{
    const Dictionary_EX dictionary = OpenCompiledDictionaryFile(test::SystemFixture());
    const FinePOS_EX finePOS = dictionary.LookupByText("app").Current().GetFinePOSes().Current();
    return {finePOS, finePOS.GetParaphrases().Current()};
}

TEST(Handles, AFinePOSAndItsParaphraseOutliveTheDictionaryHandle)
{
    struct Case {
        const char* kind;
        // A function rather than a ready pair, so that the dictionary is created and its own
        // handle dropped within each round of the loop.
        TakenSense (*take)();
        WORD id;
        std::string translation;
    };
    const Case cases[] = {
        {"temporary", TakeFromTemporaryDictionary, 77, "x"},
        {"compiled", TakeFromCompiledDictionary, 42, test::Sjis(u8"アプリ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const TakenSense sense = c.take();
        // This goes from the FinePOS through its entry back to the dictionary, which would read
        // freed memory if the FinePOS did not hold the dictionary.
        EXPECT_EQ(sense.finePOS.GetEntry().GetDictionary().GetId(), c.id);
        EXPECT_EQ(sense.finePOS.GetSourcePOS(), 22);
        EXPECT_EQ(sense.paraphrase.GetTranslation(), c.translation);
        EXPECT_EQ(sense.paraphrase.GetFinePOS().GetEntry().GetDictionary().GetId(), c.id);
    }
}

TEST(Handles, ATemporaryFinePOSStillLearnsAndForgetsAfterTheDictionaryHandle)
{
    const TakenSense sense = TakeFromTemporaryDictionary();
    // The interface is a bare pointer into the dictionary and adds no reference. The dictionary
    // handle used to get it is a temporary, so sense is what keeps the pointer valid for the rest
    // of the test.
    DictionaryLearningInterface_* learning = sense.finePOS.GetEntry().GetDictionary().GetLearningInterface(true);
    ASSERT_NE(learning, nullptr);
    float value = 0;
    EXPECT_TRUE(learning->GetLearnedValue(sense.finePOS, sense.paraphrase, &value));
    EXPECT_EQ(value, 0.5f);
    // Removing a paraphrase must also forget what was learned for it. The handle in sense can
    // still be passed on afterwards, here as the key of the question whether a value remains.
    sense.finePOS.RemoveParaphrase(sense.paraphrase);
    EXPECT_FALSE(learning->HasLearnedValue(sense.finePOS, sense.paraphrase));
    sense.finePOS.GetEntry().RemoveFinePOS(sense.finePOS);
    EXPECT_TRUE(sense.finePOS.GetEntry().GetFinePOSes().AtEnd());
}

// An object with a clone count and whether its clone is itself.
struct Cloneable {
    int value = 0;
    bool clonesToItself = false;
    // Returning the same address is how a clone function says that the object cannot be cloned;
    // otherwise the caller receives a new object to own.
    static Cloneable* Clone(const Cloneable& c) { return c.clonesToItself ? const_cast<Cloneable*>(&c) : new Cloneable(c); }
};

TEST(CountedPtr, CopiesShareUntilMadeUnique)
{
    CountedPtr<Cloneable> first(new Cloneable{1}, &Cloneable::Clone);
    CountedPtr<Cloneable> second = first;
    EXPECT_EQ(first.UseCount(), 2);
    EXPECT_EQ(first.Get(), second.Get());
    // With two holders, second leaves the shared object and takes a clone, which splits the count
    // of 2 into 1 and 1. The clone keeps the value 1.
    second.MakeUnique();
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(first.UseCount(), 1);
    EXPECT_EQ(second.UseCount(), 1);
    EXPECT_EQ(second->value, 1);
    const auto* held = second.Get();
    // A sole holder has nothing to split from, so no clone is made and the address stays the same.
    second.MakeUnique();
    EXPECT_EQ(second.Get(), held);
}

TEST(CountedPtr, ResetDropsOneReference)
{
    CountedPtr<Cloneable> first(new Cloneable{1}, &Cloneable::Clone);
    CountedPtr<Cloneable> second = first;
    auto* old = first.Get();
    // Resetting to the pointer already held must change nothing. Dropping the reference and
    // starting a fresh count would give one object two counts, and with them two deletions.
    first.Reset(old);
    EXPECT_EQ(first.UseCount(), 2);
    // Only first moves to the new object; the old one stays alive with second, whose count falls
    // from 2 to 1.
    first.Reset(new Cloneable{2});
    EXPECT_EQ(first->value, 2);
    EXPECT_EQ(first.UseCount(), 1);
    EXPECT_EQ(second.Get(), old);
    EXPECT_EQ(second.UseCount(), 1);
    second.Reset(new Cloneable{3});
    EXPECT_EQ(second->value, 3);
}

TEST(CountedPtr, AnObjectThatCannotBeClonedStaysShared)
{
    CountedPtr<Cloneable> first(new Cloneable{1, true}, &Cloneable::Clone);
    CountedPtr<Cloneable> second = first;
    // The clone function hands back the very object it was given, so there is no second object to
    // split off. Both pointers keep sharing, and the count stays at 2 instead of falling.
    second.Detach();
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(first.UseCount(), 2);
}

// An object that counts how many of its kind are alive.
struct Counted {
    // Inside the body alive is the int parameter, which hides the pointer member, so this raises
    // the tally. In the copy constructor below the same name is the member and has to be
    // dereferenced.
    explicit Counted(int& alive) : alive(&alive) { ++alive; }
    Counted(const Counted& other) : alive(other.alive) { ++*alive; }
    // Without assignment, construction and destruction are the only things that move the tally.
    Counted& operator=(const Counted&) = delete;
    ~Counted() { --*alive; }
    static Counted* Clone(const Counted& c) { return new Counted(c); }

    int* alive;
};

TEST(CountedPtr, TheLastHolderLetsTheObjectGoOnce)
{
    int alive = 0;
    {
        CountedPtr<Counted> first(new Counted(alive), &Counted::Clone);
        CountedPtr<Counted>& same = first;
        // Self-assignment through a reference: releasing before taking would delete the sole
        // object here.
        first = same;
        EXPECT_EQ(first.UseCount(), 1);
        {
            CountedPtr<Counted> second = first;
            CountedPtr<Counted> third(new Counted(alive), &Counted::Clone);
            EXPECT_EQ(alive, 2);
            // The object third came with has no other holder and is deleted, so alive falls from 2
            // to 1. The remaining one now has first, second and third as holders.
            third = second;
            EXPECT_EQ(alive, 1);
            EXPECT_EQ(first.UseCount(), 3);
            // A move hands over the share of third, so the count stays at 3 rather than rising to
            // 4.
            CountedPtr<Counted> moved = std::move(third);
            EXPECT_EQ(first.UseCount(), 3);
            // The clone makes two live objects: one held by first and second, the other by moved
            // alone.
            moved.MakeUnique();
            EXPECT_EQ(alive, 2);
            EXPECT_EQ(first.UseCount(), 2);
            EXPECT_EQ(moved.UseCount(), 1);
            // Copying a pointer that was just made unique shares again; no clone is made until a
            // holder asks for one.
            const CountedPtr<Counted> copyOfSole = moved;
            EXPECT_EQ(moved.UseCount(), 2);
            EXPECT_EQ(copyOfSole.Get(), moved.Get());
        }
        EXPECT_EQ(alive, 1);
        EXPECT_EQ(first.UseCount(), 1);
    }
    EXPECT_EQ(alive, 0);
}

TEST(ForwardIterator, AdvancingACopyLeavesTheOriginal)
{
    ForwardIterator<int> original(new VectorByValueForwardIteratorRep_<int>({10, 20, 30}));
    ForwardIterator<int> copy = original;
    // Copies may share their state until one of them moves, so advancing must first give the copy
    // a position of its own. The copy goes to 20 and the original stays at 10.
    copy.Advance();
    EXPECT_EQ(copy.Current(), 20);
    EXPECT_EQ(original.Current(), 10);
    original.Advance();
    EXPECT_TRUE(original.Equals(copy));
    // From 20 the first call reaches 30 and the second the end, while the copy still stands at 20.
    original.Advance();
    original.Advance();
    EXPECT_TRUE(original.AtEnd());
    EXPECT_FALSE(copy.AtEnd());
    EXPECT_THROW(original.Current(), std::logic_error);
}

TEST(ForwardIterator, SingleElementIteratorsCompareByProgressOnly)
{
    ForwardIterator<int> a(new SingleEltForwardIteratorRep_<int>(1));
    ForwardIterator<int> b(new SingleEltForwardIteratorRep_<int>(2));
    // The elements are 1 and 2, yet the iterators are equal since neither has advanced. Equality
    // here says nothing about the values.
    EXPECT_TRUE(a.Equals(b));
    a.Advance();
    EXPECT_TRUE(a.AtEnd());
    EXPECT_FALSE(a.Equals(b));
    b.Advance();
    EXPECT_TRUE(a.Equals(b));
}

TEST(ForwardIterator, EmptyIteratorsEqualOnlyEachOther)
{
    const auto empty = MakeEmptyIterator<int>();
    const auto other = MakeEmptyIterator<int>();
    ForwardIterator<int> single(new SingleEltForwardIteratorRep_<int>(1));
    single.Advance();
    EXPECT_TRUE(empty.AtEnd());
    EXPECT_TRUE(empty.Equals(other));
    // Both are at the end, but they are of different kinds, so the comparison is false in either
    // direction. Use AtEnd, not Equals with an empty iterator, to test for the end.
    EXPECT_FALSE(empty.Equals(single));
    EXPECT_FALSE(single.Equals(empty));
    EXPECT_THROW(empty.Current(), std::logic_error);
}

TEST(BidirectionalIterator, MovingACopyLeavesTheOriginal)
{
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    // Added as b, then a, but iterated as a, b: the order is that of the headwords, not of
    // insertion.
    dictionary.AddEntry("b");
    dictionary.AddEntry("a");
    const auto begin = dictionary.Begin();
    auto copy = begin;
    copy.Next();
    EXPECT_STREQ(begin.Current().GetHeadwordText(), "a");
    EXPECT_STREQ(copy.Current().GetHeadwordText(), "b");
    EXPECT_TRUE(begin.AtBegin());
    // From the last entry this reaches the end position, from which Previous can still step back.
    copy.Next();
    EXPECT_TRUE(copy.Equals(dictionary.End()));
    copy.Previous();
    EXPECT_STREQ(copy.Current().GetHeadwordText(), "b");
}

// A temporary dictionary that records the texts it is asked to look up.
class RecordingDictionary : public DictionaryRep_EX_Temporary {
public:
    ForwardIterator<Entry_EX> LookupByText(const char* text, std::size_t length,
                                           MaybeAnyLongerCallback* callback) override
    {
        asked.push_back(length);
        return DictionaryRep_EX_Temporary::LookupByText(text, length, callback);
    }
    // The byte lengths of the lookups that got as far as the representation, in call order.
    std::vector<std::size_t> asked;
};

TEST(Dictionary_EX, LooksUpTextsOfAtMost255Bytes)
{
    // The handle owns the representation; this pointer is kept to read asked and stays valid as
    // long as dictionary lives.
    auto* rep = new RecordingDictionary;
    const Dictionary_EX dictionary(rep);
    const std::string longest(255, 'a');
    dictionary.AddEntry(longest);
    EXPECT_FALSE(dictionary.LookupByText(longest).AtEnd());
    EXPECT_FALSE(dictionary.LookupByText(longest.c_str()).AtEnd());
    const std::string tooLong(256, 'a');
    dictionary.AddEntry(tooLong);
    EXPECT_TRUE(dictionary.LookupByText(tooLong).AtEnd());
    EXPECT_TRUE(dictionary.LookupByText(tooLong.c_str()).AtEnd());
    // Both calls with 255 bytes arrived and neither call with 256 did: the handle answers
    // over-long texts itself, without asking the representation.
    EXPECT_EQ(rep->asked, (std::vector<std::size_t>{255, 255}));
}

// An entry whose kind does not know flag G.
class EntryWithoutFlagG : public EntryRep_EX_Temporary {
public:
    using EntryRep_EX_Temporary::EntryRep_EX_Temporary;
    // The call names EntryRep_EX and so skips the temporary kind's version. The setter below does
    // the same, which leaves the entry with the base class's behaviour for this flag.
    bool GetFinePOSFlagG(Locator f) const override { return EntryRep_EX::GetFinePOSFlagG(f); }
    void SetFinePOSFlagG(Locator f, bool value) override { EntryRep_EX::SetFinePOSFlagG(f, value); }
};

TEST(EntryRep_EX, FlagGDefaultsToFalseAndRefusesItsSetter)
{
    auto* dictionaryRep = new DictionaryRep_EX_Temporary;
    const Dictionary_EX dictionary(dictionaryRep);
    // The entry is built directly on the representation, as it has to be of the overriding kind.
    const Entry_EX entry(new EntryWithoutFlagG(dictionaryRep, "word"));
    const FinePOS_EX finePOS = entry.AddFinePOS();
    // The dictionary is writable, so the refusal below comes from the entry's kind, whatever the
    // name of the exception suggests.
    EXPECT_TRUE(dictionary.IsWritable());
    EXPECT_FALSE(finePOS.GetFinePOSFlagG());
    // A try block rather than EXPECT_THROW, because the exception itself is examined: it carries
    // the dictionary that refused.
    try {
        finePOS.SetFinePOSFlagG(true);
        FAIL() << "the setter was accepted";
    } catch (const NotSupportedOnReadOnlyDictionary& refusal) {
        EXPECT_EQ(refusal.GetDictionary().GetRep(), dictionaryRep);
    }
    EXPECT_EQ(finePOS.GetReadingGrade(), 0);
}

// An entry of a kind that answers its dictionary's learning through a dictionary handle.
class EntryAskingItsHandle : public EntryRep_EX_Temporary {
public:
    using EntryRep_EX_Temporary::EntryRep_EX_Temporary;
    DictionaryLearningInterface_* GetDictionaryLearning() const override { return EntryRep_EX::GetDictionaryLearning(); }
};

// An entry's learning interface is its dictionary's, active or not as asked, whether the
// kind holds its dictionary or asks a handle for it.
TEST(Entry_EX, AnswersItsDictionarysLearningInterface)
{
    auto* handleKindRep = new DictionaryRep_EX_Temporary;
    // The three handles must last for the whole test, since the entries in the cases do not keep
    // their dictionaries alive.
    const Dictionary_EX handleKind(handleKindRep);
    const Dictionary_EX temporary = Dictionary_EX::NewTemporaryDictionary();
    const Dictionary_EX compiled = OpenCompiledDictionaryFile(test::SystemFixture());
    struct Case {
        const char* kind;
        Entry_EX entry;
        bool active;
    };
    const Case cases[] = {
        {"temporary", temporary.AddEntry("w"), true},
        {"compiled", compiled.LookupByText("app").Current(), false},
        {"asking a handle", Entry_EX(new EntryAskingItsHandle(handleKindRep, "w")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const Dictionary_EX dictionary = c.entry.GetDictionary();
        DictionaryLearningInterface_* learning = c.entry.GetLearningInterface(false);
        ASSERT_NE(learning, nullptr);
        EXPECT_EQ(learning, dictionary.GetLearningInterface(false));
        EXPECT_EQ(learning, dictionary.GetInterface("DictionaryLearningInterface"));
        EXPECT_EQ(learning->IsLearningActive(), c.active);
        // Asking with true yields the interface only while learning is active, so the compiled
        // dictionary answers null here although it gave its interface for false. Callers that pass
        // true have to test for null.
        EXPECT_EQ(c.entry.GetLearningInterface(true), c.active ? learning : nullptr);
    }
}

// An acceptor that counts its calls and clones.
struct CountingAcceptor : EntryAcceptorRep_ {
    // The pointer is copied with the object, so clones of clones add to the same tally.
    int* clones;
    int accepted = 0;
    explicit CountingAcceptor(int* clones) : clones(clones) {}
    // True on the first call to this object and false on each later one, which makes it visible
    // whether two copies share their state.
    bool Accept(Entry_EX&, const Dictionary_EX&) override { return ++accepted == 1; }
    EntryAcceptorRep_* Clone() const override
    {
        ++*clones;
        // The copy takes accepted along: a clone made after one acceptance starts at 1 and refuses
        // its next entry.
        return new CountingAcceptor(*this);
    }
};

TEST(EntryAcceptor, CopiesCloneBeforeTheyAccept)
{
    int clones = 0;
    EntryAcceptor first(new CountingAcceptor(&clones));
    EntryAcceptor second = first;
    const Dictionary_EX dictionary = Dictionary_EX::NewTemporaryDictionary();
    Entry_EX entry = dictionary.AddEntry("x");
    // The acceptor is shared by two handles at this point, so one clone is made before the call
    // changes anything.
    EXPECT_TRUE(first.Accept(entry, dictionary));
    EXPECT_EQ(clones, 1);
    // By now second has an acceptor to itself that has seen no call, so it accepts once, refuses
    // the next time and needs no further clone. With shared state this first call would already be
    // refused.
    EXPECT_TRUE(second.Accept(entry, dictionary));
    EXPECT_FALSE(second.Accept(entry, dictionary));
    EXPECT_EQ(clones, 1);
}

TEST(RuleApplicationResult, RefusesTextsLongerThanALookUp)
{
    int clones = 0;
    const EntryAcceptor acceptor(new CountingAcceptor(&clones));
    // The limit matches that of Dictionary_EX lookups: 255 bytes give a result and 256 give an
    // empty optional.
    const auto fits = RuleApplicationResult::Make(std::string(255, 'a'), acceptor);
    ASSERT_TRUE(fits.has_value());
    EXPECT_EQ(fits->Text().size(), 255u);
    EXPECT_FALSE(RuleApplicationResult::Make(std::string(256, 'a'), acceptor).has_value());
}

} // namespace
