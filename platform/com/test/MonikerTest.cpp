// Monikers: equality of class, file and composite monikers, composition, and the saved
// form that other processes read back.
#include "platform/com/Moniker.h"
#include "platform/com/Wire.h"
#include "platform/com/test/ComTestSupport.h"

#include <filesystem>
#include <functional>

namespace {

constexpr CLSID kEditor = {0x66A494D0, 0xC060, 0x496A, {0xB3, 0x73, 0xD6, 0xEE, 0x97, 0x3A, 0xB7, 0x36}};
// Differs from kEditor in the last byte only, 0x37 against 0x36.
constexpr CLSID kOther = {0x66A494D0, 0xC060, 0x496A, {0xB3, 0x73, 0xD6, 0xEE, 0x97, 0x3A, 0xB7, 0x37}};

using Made = com::ComPtr<IMoniker>;

// The helpers check with EXPECT because the ASSERT macros return without a value and so cannot
// stand in a function that returns one. After a failure the caller still gets the pointer,
// whatever it holds.
Made Class(REFCLSID clsid)
{
    Made moniker;
    EXPECT_EQ(CreateClassMoniker(clsid, moniker.ReleaseAndGetAddressOf()), S_OK);
    return moniker;
}

Made File(const std::u16string& path)
{
    Made moniker;
    EXPECT_EQ(CreateFileMoniker(path.c_str(), moniker.ReleaseAndGetAddressOf()), S_OK);
    return moniker;
}

// FALSE permits a generic composite as the result; with TRUE the same call is refused, as
// CompositionIsAlwaysGeneric shows.
Made Compose(const Made& left, const Made& right)
{
    Made composite;
    EXPECT_EQ(left->ComposeWith(right.Get(), FALSE, composite.ReleaseAndGetAddressOf()), S_OK);
    return composite;
}

// The two sides are functions so that each moniker is made inside the loop, under the trace that
// names its case. Rows expected to be equal therefore compare two separately made monikers and not
// one pointer with itself.
struct EqualityCase {
    const char* what;
    std::function<Made()> first;
    std::function<Made()> second;
    bool equal;
};

TEST(MonikerTest, EqualityFollowsKindClassAndPathTextExactly)
{
    const std::u16string here = std::filesystem::current_path().u16string();
    // Paths count as plain text: neither letter case nor the current directory is taken into
    // account. Composites count as the sequence of their parts, so (class, /a) then /b equals
    // class then (/a, /b), while swapping two parts makes a different moniker.
    const EqualityCase cases[] = {
        {"same class", [] { return Class(kEditor); }, [] { return Class(kEditor); }, true},
        {"another class", [] { return Class(kEditor); }, [] { return Class(kOther); }, false},
        {"same path", [] { return File(u"/dicts/user.dic"); }, [] { return File(u"/dicts/user.dic"); }, true},
        {"letter case differs", [] { return File(u"/dicts/User.dic"); }, [] { return File(u"/dicts/user.dic"); },
         false},
        {"relative path is not resolved", [] { return File(u"user.dic"); },
         [&] { return File(here + u"/user.dic"); }, false},
        {"dictionary URL", [] { return File(u"file:///home/u/辞書.dic"); },
         [] { return File(u"file:///home/u/辞書.dic"); }, true},
        {"empty path", [] { return File(u""); }, [] { return File(u""); }, true},
        {"class then file", [] { return Compose(Class(kEditor), File(u"/d/a.dic")); },
         [] { return Compose(Class(kEditor), File(u"/d/a.dic")); }, true},
        {"another file", [] { return Compose(Class(kEditor), File(u"/d/a.dic")); },
         [] { return Compose(Class(kEditor), File(u"/d/b.dic")); }, false},
        {"another class with the file", [] { return Compose(Class(kEditor), File(u"/d/a.dic")); },
         [] { return Compose(Class(kOther), File(u"/d/a.dic")); }, false},
        {"order matters", [] { return Compose(Class(kEditor), File(u"/d/a.dic")); },
         [] { return Compose(File(u"/d/a.dic"), Class(kEditor)); }, false},
        {"a composite is not its left part", [] { return Compose(Class(kEditor), File(u"/d/a.dic")); },
         [] { return Class(kEditor); }, false},
        {"a file named like a class is not the class",
         [] { return File(u"{66A494D0-C060-496A-B373-D6EE973AB736}"); }, [] { return Class(kEditor); }, false},
        {"composition is associative",
         [] { return Compose(Compose(Class(kEditor), File(u"/a")), File(u"/b")); },
         [] { return Compose(Class(kEditor), Compose(File(u"/a"), File(u"/b"))); }, true},
    };
    for (const EqualityCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Made first = c.first();
        const Made second = c.second();
        // S_FALSE is a success code too, so the exact value has to be compared; SUCCEEDED would
        // accept both answers.
        const HRESULT expected = c.equal ? S_OK : S_FALSE;
        EXPECT_EQ(first->IsEqual(second.Get()), expected);
        // Asked the other way round as well, since either side may be the composite or the one of
        // another kind.
        EXPECT_EQ(second->IsEqual(first.Get()), expected);
    }
}

TEST(MonikerTest, CompositionIsAlwaysGeneric)
{
    const Made named = Class(kEditor);
    const Made file = File(u"/d/a.dic");
    // A junk value that is not null, so the check after the refused call proves that the output
    // was cleared.
    IMoniker* composite = reinterpret_cast<IMoniker*>(1);
    // TRUE asks for a composite only if it need not be generic, which a class and a file cannot
    // give.
    EXPECT_EQ(named->ComposeWith(file.Get(), TRUE, &composite), MK_E_NEEDGENERIC);
    EXPECT_EQ(composite, nullptr);
    // A null right side is an error for ComposeWith, whereas CreateGenericComposite below takes a
    // null side as nothing to add.
    EXPECT_EQ(named->ComposeWith(nullptr, FALSE, &composite), E_INVALIDARG);
    EXPECT_EQ(CreateGenericComposite(nullptr, file.Get(), &composite), S_OK);
    EXPECT_EQ(composite, file.Get()) << "a null side gives the other moniker";
    // The pointer is the same as file's, but the call gave it a reference of its own, which a raw
    // pointer must give back by hand.
    composite->Release();
    EXPECT_EQ(CreateFileMoniker(nullptr, &composite), E_INVALIDARG);
}

TEST(MonikerTest, SavedFormMakesAnEqualMonikerAgain)
{
    // Covers text outside ASCII, an empty path, and a composite built in two steps.
    for (const Made& original : {Class(kEditor), File(u"file:///home/u/辞書.dic"), File(u""),
                                 Compose(Compose(Class(kEditor), File(u"/a")), File(u"C:\\B.dic"))}) {
        std::vector<std::uint8_t> bytes;
        ASSERT_EQ(com::detail::MonikerBytes(original.Get(), bytes), S_OK);
        Made again;
        ASSERT_EQ(com::detail::MonikerFromBytes(bytes, again.ReleaseAndGetAddressOf()), S_OK);
        EXPECT_EQ(again->IsEqual(original.Get()), S_OK);
        // A different object, so the equality above comes from the restored content and not from
        // identity.
        EXPECT_NE(again.Get(), original.Get());
    }
}

// Bytes of a composite whose members are given as bytes.
std::vector<std::uint8_t> CompositeOf(const std::vector<std::vector<std::uint8_t>>& members)
{
    // The body is built first because its size is written ahead of it: class id, size of the body,
    // then the body, which opens with the number of members.
    com::FrameWriter body;
    body.U32(static_cast<std::uint32_t>(members.size()));
    for (const auto& member : members)
        body.Bytes(member.data(), member.size());
    com::FrameWriter writer;
    writer.Guid(CLSID_CompositeMoniker);
    writer.U32(static_cast<std::uint32_t>(body.Size()));
    writer.Bytes(body.Data().data(), body.Size());
    return writer.Data();
}

TEST(MonikerTest, DamagedSavedFormsAreRefused)
{
    std::vector<std::uint8_t> named, file, composite;
    ASSERT_EQ(com::detail::MonikerBytes(Class(kEditor).Get(), named), S_OK);
    ASSERT_EQ(com::detail::MonikerBytes(File(u"/d/a.dic").Get(), file), S_OK);
    ASSERT_EQ(com::detail::MonikerBytes(Compose(Class(kEditor), File(u"/d/a.dic")).Get(), composite), S_OK);
    std::vector<std::vector<std::uint8_t>> damaged;
    // Every cut of a good composite, from no bytes at all to one byte short, so that the data ends
    // once inside each field.
    for (std::size_t size = 0; size < composite.size(); ++size)
        damaged.emplace_back(composite.begin(), composite.begin() + static_cast<std::ptrdiff_t>(size));
    auto trailing = file;
    trailing.push_back(0);
    damaged.push_back(trailing);
    auto unknownClass = named;
    // Spoils the first byte of the class id, leaving a form that names no known kind of moniker.
    unknownClass[0] ^= 0xFF;
    damaged.push_back(unknownClass);
    auto hugeLength = file;
    // Bytes 16 to 19 follow the 16 bytes of the class id and hold the length. All ones claim
    // 4294967295 bytes, far more than are there, and read the same in either byte order.
    hugeLength[16] = hugeLength[17] = hugeLength[18] = hugeLength[19] = 0xFF;
    damaged.push_back(hugeLength);
    // The members are sound in this and the next entry; only the way they are put together is
    // refused. A composite needs at least two members, and none of them may itself be a composite.
    damaged.push_back(CompositeOf({named}));            // a composite of one
    damaged.push_back(CompositeOf({named, composite})); // a composite inside one
    for (const auto& bytes : damaged) {
        Made moniker;
        EXPECT_EQ(com::detail::MonikerFromBytes(bytes, moniker.ReleaseAndGetAddressOf()), MK_E_SYNTAX)
            << bytes.size() << " bytes";
        // A refused form must leave no half-built moniker in the output.
        EXPECT_FALSE(moniker);
    }
}

} // namespace
