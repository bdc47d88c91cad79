/*
 * Checks the tables behind the data kinds and the choices built from them. A kind is one of eight
 * bits, 1 to 128, with a label, a picture number and a rule on whether its files may change; sums
 * of kinds are masks. KindsInMask splits a mask into its bits, and MakeKindChoices turns those
 * into labelled items, adding an item for the whole mask when there are several.
 */
#include "styles/UserDataKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace styles {
namespace {

TEST(UserDataKinds, EachKindHasItsLabelsAndThePictureOfItsBit)
{
    struct Case {
        DWORD kind;
        std::u16string english;
        std::u16string japanese;
        int image;
        bool changeable;
    };
    // The picture number is the position of the bit: 64 is 1 shifted left by 6, so its picture is
    // 6. Only kinds 1 and 64 refuse changes and new files.
    const Case cases[] = {
        {1, u"System Dictionaries", u"システム辞書", 0, false},
        {2, u"User Dictionaries", u"ユーザ辞書", 1, true},
        {4, u"TMA Files", u"事例文ファイル", 2, true},
        {8, u"Sentence End Finder Files", u"文末判定条件ファイル", 3, true},
        {16, u"Pre-Edit Files", u"原文置換条件ファイル", 4, true},
        {32, u"Post-Edit Files", u"訳文置換条件ファイル", 5, true},
        {64, u"Technical Dictionaries", u"専門辞書", 6, false},
        {128, u"Learning Files", u"学習データ", 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(KindDisplayName(c.kind, 0), c.english);
        EXPECT_EQ(KindDisplayName(c.kind, 1), c.japanese);
        // Language 0 gives English; both 1 and 2 give Japanese.
        EXPECT_EQ(KindDisplayName(c.kind, 2), c.japanese);
        EXPECT_EQ(KindImageIndex(c.kind), c.image);
        EXPECT_EQ(CanChangeFilesOf(c.kind), c.changeable);
        EXPECT_EQ(CanCreateFilesOf(c.kind), c.changeable);
    }
}

TEST(UserDataKinds, ValuesThatAreNoSingleKindHaveNoLabelNorPictureAndMakeNoFiles)
{
    // Zero, sums such as 3 = 1+2, and bits beyond the eight kinds all count as no kind. 190 and
    // 182 matter most, since those are the masks an "all files" choice carries.
    for (DWORD value : {0u, 3u, 6u, 190u, 182u, 255u, 256u, 0x80000000u}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(KindDisplayName(value, 0), u"");
        EXPECT_EQ(KindImageIndex(value), -1);
        EXPECT_FALSE(CanCreateFilesOf(value));
    }
}

TEST(UserDataKinds, EachPairOffersItsKinds)
{
    EXPECT_EQ(UserDataKindsOfPair("English to Japanese"), 190u);
    EXPECT_EQ(UserDataKindsOfPair("Japanese to English"), 182u);
    EXPECT_EQ(KindsInMask(190), (std::vector<DWORD>{2, 4, 8, 16, 32, 128}));
    EXPECT_EQ(KindsInMask(182), (std::vector<DWORD>{2, 4, 16, 32, 128}));
    // 0x1FF also sets bit 256, which is dropped because no kind has it.
    EXPECT_EQ(KindsInMask(0x1FF), (std::vector<DWORD>{1, 2, 4, 8, 16, 32, 64, 128}));
    EXPECT_TRUE(KindsInMask(0).empty());
}

std::vector<std::u16string> Labels(const KindChoices& choices)
{
    std::vector<std::u16string> labels;
    for (const KindChoice& item : choices.items)
        labels.push_back(item.label);
    return labels;
}

std::vector<DWORD> Data(const KindChoices& choices)
{
    std::vector<DWORD> data;
    for (const KindChoice& item : choices.items)
        data.push_back(item.kinds);
    return data;
}

TEST(KindChoices, SeveralKindsEndWithAllFilesSelected)
{
    const KindChoices english = MakeKindChoices(190, 0);
    EXPECT_EQ(Labels(english), (std::vector<std::u16string>{u"User Dictionaries", u"TMA Files",
                                                           u"Sentence End Finder Files", u"Pre-Edit Files",
                                                           u"Post-Edit Files", u"Learning Files", u"All Files"}));
    EXPECT_EQ(Data(english), (std::vector<DWORD>{2, 4, 8, 16, 32, 128, 190}));
    // An index into the items, not a mask: six kinds take 0 to 5, so the closing item is 6.
    EXPECT_EQ(english.selected, 6);
    // With all files selected the value is 190, which is no single kind, so no new file can be
    // made until one kind is chosen.
    EXPECT_FALSE(CanCreateFilesOf(english.items[english.selected].kinds));

    const KindChoices japanese = MakeKindChoices(182, 1);
    EXPECT_EQ(Labels(japanese), (std::vector<std::u16string>{u"ユーザ辞書", u"事例文ファイル", u"原文置換条件ファイル",
                                                            u"訳文置換条件ファイル", u"学習データ", u"すべて"}));
    EXPECT_EQ(Data(japanese), (std::vector<DWORD>{2, 4, 16, 32, 128, 182}));
    EXPECT_EQ(japanese.selected, 5);
}

TEST(KindChoices, OneKindIsOfferedAloneAndSelected)
{
    const KindChoices one = MakeKindChoices(kUserDictionaries, 0);
    EXPECT_EQ(Labels(one), (std::vector<std::u16string>{u"User Dictionaries"}));
    EXPECT_EQ(Data(one), (std::vector<DWORD>{2}));
    // A mask of one bit gets no closing item, as it would only repeat the first.
    EXPECT_EQ(one.selected, 0);
    EXPECT_TRUE(CanCreateFilesOf(one.items[one.selected].kinds));

    const KindChoices system = MakeKindChoices(kSystemDictionaries, 1);
    EXPECT_EQ(Labels(system), (std::vector<std::u16string>{u"システム辞書"}));
    EXPECT_FALSE(CanCreateFilesOf(system.items[system.selected].kinds));

    // A zero mask gives no items at all, so the selected index must not be used without looking at
    // the items first.
    EXPECT_TRUE(MakeKindChoices(0, 0).items.empty());
}

} // namespace
} // namespace styles
