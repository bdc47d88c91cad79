#include "platform/ui/CompoundFileDocument.h"

#include "platform/base/test/TempFolder.h"
#include "platform/storage/CompoundFile.h"
#include "platform/ui/Application.h"
#include "platform/ui/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A document of one text kept in the stream "Text" of its compound file.
class NoteDocument : public ui::CompoundFileDocument {
public:
    std::string text;
    bool failSaving = false;

protected:
    void LoadFromStorage(IStorage& storage) override
    {
        com::ComPtr<IStream> stream;
        if (FAILED(storage.OpenStream(u"Text", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.ReleaseAndGetAddressOf()))) {
            throw ui::ArchiveException(ui::ArchiveException::badSchema);
        }
        char buffer[256];
        ULONG read = 0;
        stream->Read(buffer, sizeof buffer, &read);
        text.assign(buffer, read);
    }
    void SaveToStorage(IStorage& storage) override
    {
        com::ComPtr<IStream> stream;
        ASSERT_EQ(storage.CreateStream(u"Text", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                       stream.ReleaseAndGetAddressOf()),
                  S_OK);
        ULONG written = 0;
        stream->Write(text.data(), static_cast<ULONG>(text.size()), &written);
        if (failSaving) {
            throw std::runtime_error("the disk went away");
        }
    }
};

class CompoundFileDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::SetMessageBoxHook([this](const ui::MessageBoxRequest& request) {
            reported.push_back(request.text);
            return ui::IDOK;
        });
    }
    void TearDown() override { ui::SetMessageBoxHook({}); }

    ui::Application app;
    TempFolder folder;
    std::vector<QString> reported;
};

TEST_F(CompoundFileDocumentTest, ADocumentSavedIsReadBackWhole)
{
    NoteDocument saved;
    saved.text = "約束 ñ";
    ASSERT_TRUE(saved.OnSaveDocument(folder / "note.cfd"));
    EXPECT_FALSE(saved.IsModified());
    NoteDocument opened;
    ASSERT_TRUE(opened.OnOpenDocument(folder / "note.cfd"));
    EXPECT_EQ(opened.text, "約束 ñ");
    EXPECT_TRUE(reported.empty());
}

TEST_F(CompoundFileDocumentTest, AFailedSaveLeavesTheEarlierFileAsItWas)
{
    NoteDocument document;
    document.text = "first";
    ASSERT_TRUE(document.OnSaveDocument(folder / "note.cfd"));
    const std::string before = ReadWholeFile(folder / "note.cfd");
    document.text = "second";
    document.failSaving = true;
    document.SetModifiedFlag();
    EXPECT_FALSE(document.OnSaveDocument(folder / "note.cfd"));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(ReadWholeFile(folder / "note.cfd"), before);
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("The document could not be saved.")});
}

TEST_F(CompoundFileDocumentTest, AFileThatCannotBeReadIsReportedByItsCause)
{
    WriteWholeFile(folder / "plain.txt", "not a compound file");
    NoteDocument document;
    EXPECT_FALSE(document.OnOpenDocument(folder / "plain.txt"));
    EXPECT_FALSE(document.OnOpenDocument(folder / "absent.cfd"));
    {
        // A compound file without the document's stream: its format is not the expected one.
        com::ComPtr<IStorage> bare = storage::CreateCompoundFile(folder / "bare.cfd", STGM_CREATE | STGM_READWRITE |
                                                                                          STGM_SHARE_EXCLUSIVE);
    }
    EXPECT_FALSE(document.OnOpenDocument(folder / "bare.cfd"));
    EXPECT_EQ(reported, (std::vector<QString>{QStringLiteral("The document could not be opened."),
                                              QStringLiteral("absent.cfd was not found, or its path is not valid."),
                                              QStringLiteral("Unexpected file format.")}));
}

} // namespace
