// The style manager's window-free parts over the staged engines, in a registry and a home
// folder of the test's own: the styles read through the engine of either pair, a user
// dictionary made, renamed and deleted through it with the styles that name it rewritten in
// the registry, and a style exported with its dictionary and imported again.
#include "client/engine/EngineConfigList.h"
#include "client/engine/EngineDefaultPreferences.h"
#include "client/engine/StyleTemplateFile.h"
#include "client/engine/TranslationStyleStore.h"
#include "client/engine/XQDictionaryInformationHelper.h"
#include "common/interfaces/TranslationEngineLocatorLib.h"
#include "common/interfaces/TranslationInterfaces.h"
#include "common/services/TranslationPreferencesHelper.h"
#include "platform/base/test/ScopedVariable.h"
#include "platform/base/test/TempFolder.h"
#include "platform/base/test/UnderValgrind.h"
#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"
#include "platform/com/PersistInterfaces.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantArray.h"
#include "platform/text/Conversion.h"
#include "platform/storage/CompoundFile.h"
#include "styles/StyleExporter.h"
#include "styles/StyleFileCollection.h"
#include "styles/StyleFileNames.h"
#include "styles/StyleFileUsers.h"
#include "styles/ImportedStyle.h"
#include "styles/StyleImporter.h"
#include "styles/StyleReading.h"
#include "styles/UserDataFiles.h"
#include "styles/UserDataKinds.h"
#include "styles/XQUserDataDialog.h"
#include "client/engine/widgets/XQInputFileNameDialog.h"
#include "client/framework/test/AlertCapture.h"
#include "client/engine/test/StagedSuite.h"
#include "platform/base/test/EmbeddingServers.h"
#include "platform/base/test/ProcessEnd.h"

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace styles {
namespace {

// The fixture's default pair, and the text TwoInstallations compares its parameter with to tell
// the direction.
constexpr const char* kPair = "English to Japanese";
// A preference that is set in the Contracts style and left at the engine's default in Manuals, so
// that a test can tell whose values it has read.
constexpr std::u16string_view kMarkName = u"HTMLBaseURL";
constexpr std::u16string_view kContractsMark = u"http://contracts.example/";

// Reads four bytes as a little-endian number, whatever the alignment of the offset: 02 00 00 00
// gives 2. An offset too near the end makes at() throw instead of reading past the text.
std::uint32_t Word(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // Goes from the highest byte down, shifting what it has by eight bits each time. The cast to
    // unsigned char keeps a byte of 0x80 or more from being sign-extended over the higher bits.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

// The command's standard output.
std::string OutputOf(const std::string& command)
{
    // A command that cannot be started gives an empty text, and the exit status is not looked at,
    // so the caller has to judge by the text.
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[4096];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            output.append(chunk, got);
        ::pclose(pipe);
    }
    return output;
}

// Starts the pair's engine as a server process over a copy of the staged registry and stores two
// styles, Contracts with the mark and Manuals without it. Tests work through engine_ and check the
// stored result through Stored().
class StagedEngine : public ::testing::Test {
protected:
    explicit StagedEngine(const char* pair = kPair) : pair_(pair) {}

    void SetUp() override
    {
        // A skip or a failed assertion leaves SetUp early, but TearDown still runs; initialized_
        // tells it whether CoInitializeEx was reached.
        if (RunningUnderValgrind())
            GTEST_SKIP() << kQtProcessStartUnderValgrind;
        ASSERT_TRUE(std::filesystem::exists(stage_ / "bin" / "EngineEnJa") &&
                    std::filesystem::is_directory(stage_ / "registry"))
            << "the suite is not staged in " << stage_ << ": run ./x stage";
        // The tests write styles, so they get a copy and the staged registry stays as it was for
        // the other tests.
        std::filesystem::copy(stage_ / "registry", registryFolder_.Path(), std::filesystem::copy_options::recursive);
        // Set before the first look into the registry, and before the engine is started, since a
        // child process takes its environment from this one.
        registry_.emplace("SUITE_REGISTRY_DIR", registryFolder_.Path().c_str());
        // Calls to the locator and the engine go to other processes; the descriptions have to be
        // known before the first such call can be marshalled.
        com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
        com::RegisterInterfaceDescriptions(com::declared::TranslationInterfaces);
        com::RegisterInterfaceDescriptions(com::declared::PersistInterfaces);
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        initialized_ = true;
        const client::TranslationEngineSpecificationRef spec = client::GetEngineSpecificationForLanguagePair(pair_);
        ASSERT_FALSE(spec.IsEmpty()) << "the staged locator offers no engine for " << pair_;
        // The engine's full name is the key under which its styles are written and read.
        engineName_ = spec.GetFullName(client::kNarrow);
        engine_ = spec.GetRemoteTranslationEngine();
        ASSERT_TRUE(engine_);
        for (const char* name : {"Contracts", "Manuals"}) {
            // Fetched anew for each style: with one shared object the mark set for Contracts would
            // be stored in Manuals too.
            const com::ComPtr<IDispatch> preferences = client::GetEngineDefaultPreferences(engine_.Get());
            if (std::string_view(name) == "Contracts")
                client::ITranslationPreferences2Helper(preferences.Get()).SetPreference(kMarkName, kContractsMark);
            client::WriteTranslationStyle(engineName_, name, preferences.Get());
        }
    }
    // The engine is released while COM is still initialized, and its server is ended after that,
    // found by the registry folder it runs with. The folders themselves go later, with the
    // members.
    void TearDown() override
    {
        engine_.Reset();
        if (initialized_)
            CoUninitialize();
        client::testing::EndServersOf(registryFolder_.Path());
    }

    // The style as the registry holds it, loaded over the engine's defaults.
    com::ComPtr<IDispatch> Stored(const std::string& name) const
    {
        // Reading starts from the defaults, so a preference that the stored style does not hold
        // keeps the engine's own value.
        const com::ComPtr<IDispatch> preferences = client::GetEngineDefaultPreferences(engine_.Get());
        client::ReadTranslationStyle(engineName_, name, preferences.Get());
        return preferences;
    }

    const char* pair_;
    std::filesystem::path stage_ = STAGE_FOLDER;
    TempFolder registryFolder_;
    TempFolder home_;
    // Optional because the variable must not point at the copied registry before SetUp has filled
    // it.
    std::optional<ScopedVariable> registry_;
    // These three are set as the fixture is constructed, before SetUp starts an engine, so that
    // the engine puts its user files below home_. They read home_ in their initializers and must
    // stay declared after it.
    ScopedVariable homeVariable_{"HOME", home_.Path().c_str()};
    ScopedVariable dataVariable_{"XDG_DATA_HOME", (home_.Path() / ".local/share").c_str()};
    ScopedVariable documentsVariable_{"XDG_DOCUMENTS_DIR", (home_.Path() / "Documents").c_str()};
    bool initialized_ = false;
    std::string engineName_;
    com::ComPtr<IDispatch> engine_;
};

// The same for the engine of either pair.
class StagedPair : public StagedEngine, public ::testing::WithParamInterface<const char*> {
protected:
    // GetParam() is static, so it can be called here although the base that provides it is
    // constructed after StagedEngine.
    StagedPair() : StagedEngine(GetParam()) {}
};

// The names are given by index because the pairs contain spaces, which a test name must not.
INSTANTIATE_TEST_SUITE_P(BothPairs, StagedPair, ::testing::Values("English to Japanese", "Japanese to English"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("EnglishToJapanese") : std::string("JapaneseToEnglish");
                         });

TEST_P(StagedPair, TheStylesAreReadThroughTheEngineDefaultFirstThenInByteOrder)
{
    const StyleMap styles = ReadStyles(engine_.Get(), engineName_);
    std::vector<std::string> names;
    for (const auto& [name, entry] : styles)
        names.push_back(name);
    // The empty name is the engine's default style; it comes first because the map sorts it before
    // the others.
    EXPECT_EQ(names, (std::vector<std::string>{"", "Contracts", "Manuals"}));
    const auto mark = [&](const std::string& name) {
        return client::ITranslationPreferences2Helper(styles.at(name).preferences.Get()).GetPreference(kMarkName);
    };
    EXPECT_EQ(mark("Contracts"), kContractsMark);
    // Guards the check above: the mark comes from the stored Contracts style and is not a value
    // that each style has.
    EXPECT_NE(mark("Manuals"), kContractsMark);
}

// Upper-case names, since the Japanese-to-English engine refuses any other name for a user
// dictionary.
TEST_P(StagedPair, AUserDictionaryMadeRenamedAndDeletedThroughTheEngineRewritesTheStylesInTheRegistry)
{
    StyleMap styles = ReadStyles(engine_.Get(), engineName_);
    // The last argument carries changed styles on into the registry, which the checks through
    // Stored() below rely on.
    StyleFileUsers users(styles, pair_, 0, StoreInSharedOptions(engineName_));
    UserDataFiles files(users, engine_.Get(), kUserDictionaries, 0);
    const std::optional<UserDataRefusal> refusal = files.Create(kUserDictionaries, u"LEGAL");
    ASSERT_FALSE(refusal) << "the engine made no dictionary: " << std::string(refusal->message.begin(), refusal->message.end());
    // Create marks the entry it has made as preselected, which is how the new file is found among
    // the entries.
    const auto made = std::find_if(files.Entries().begin(), files.Entries().end(),
                                   [](const UserDataEntry& entry) { return entry.preselected; });
    ASSERT_NE(made, files.Entries().end());
    // A copy, since the entry takes another file name when it is renamed.
    const std::u16string legal = made->fileName;
    // The style has to name the dictionary both in the map, which the users object works on, and
    // in the registry, which Stored() reads; hence the write that follows.
    client::ITranslationPreferences2Helper(styles.at("Contracts").preferences.Get()).SetDictionaries({legal});
    client::WriteTranslationStyle(engineName_, "Contracts", styles.at("Contracts").preferences.Get());

    // Rename and Delete take an index, and the entry is looked up again by it after the rename.
    const std::size_t entry = static_cast<std::size_t>(made - files.Entries().begin());
    // An empty result means that the engine did it; a value is the refusal to show.
    ASSERT_FALSE(files.Rename(entry, u"LEGAL2")) << "the engine did not rename the dictionary";
    const std::u16string renamed = files.Entries().at(entry).fileName;
    EXPECT_NE(renamed, legal);
    // Read back from the registry, not from the map: the rename must have replaced the old name in
    // the stored style.
    EXPECT_EQ(client::ITranslationPreferences2Helper(Stored("Contracts").Get()).GetDictionaries(),
              std::vector<std::u16string>{renamed});
    EXPECT_EQ(users.GetStylesUsingFile(kUserDictionaries, renamed), std::vector<std::u16string>{u"Contracts"});

    ASSERT_FALSE(files.Delete(entry)) << "the engine did not delete the dictionary";
    EXPECT_TRUE(client::ITranslationPreferences2Helper(Stored("Contracts").Get()).GetDictionaries().empty());
    // The rewriting touched the list of dictionaries alone; the style's other preference is still
    // there.
    EXPECT_EQ(client::ITranslationPreferences2Helper(Stored("Contracts").Get()).GetPreference(kMarkName),
              kContractsMark);
}

// Answers the export's folder chooser with one folder and records the rest.
QStringList ListedFiles(XQUserDataDialog& dialog)
{
    // Control 1144 is the dialog's file list; the texts are those of its first column, from top to
    // bottom.
    auto& list = *qobject_cast<QTreeWidget*>(dialog.GetDlgItem(1144));
    QStringList texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        texts << list.topLevelItem(row)->text(0);
    return texts;
}

// Types the name into the name dialog that the next action opens.
void AnswerNameDialog(const QString& name)
{
    // The action that follows blocks in the name dialog's own event loop, so the answer is queued
    // first and runs from inside that loop. The name is captured by value because this function
    // has returned by then.
    QTimer::singleShot(0, [name] {
        // Had the action opened no name dialog, the answer would fail here; the assertion leaves
        // the lambda only, and the test goes on.
        auto* dialog = dynamic_cast<client::XQInputFileNameDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->SetDlgItemText(1150, name);
        dialog->OnOK();
    });
}

TEST_F(StagedEngine, AnEngineThatDiesWhileTheUserDataDialogIsOpenFailsEveryRequestWithItsAlert)
{
    client::testing::AlertCapture alerts;
    // Each alert is answered with 1, which confirms the question before a deletion and so lets the
    // request go on to the engine.
    alerts.answer = [](const client::AlertContent&) { return 1; };
    const client::XQDictionaryInformationHelper information(engine_.Get());
    // Made before the dialog is created, so that its list has a row to delete and to rename; 0 is
    // the code for success.
    ASSERT_EQ(information.CreateDictionary(kUserDictionaries, u"Legal"), 0);
    const std::vector<std::u16string> made = information.GetAvailableDictionaries(kUserDictionaries);
    ASSERT_EQ(made.size(), 1u);
    XQUserDataDialog::Owner owner;
    XQUserDataDialog dialog(nullptr, owner, engine_.Get(), u"", kUserDictionaries, true, -1);
    ASSERT_TRUE(dialog.Create());
    const QStringList listed = ListedFiles(dialog);
    ASSERT_EQ(listed, QStringList{QStringLiteral("Legal")});

    // Looks for the engine that runs with this test's registry folder, so that an engine of
    // another test running at the same time is left alone.
    const std::vector<pid_t> servers = EmbeddingServersFor("EngineEnJa", registryFolder_.Path().string());
    ASSERT_EQ(servers.size(), 1u);
    ASSERT_EQ(::kill(servers[0], SIGKILL), 0);
    // Without this wait a request could still reach the dying process. A definite false, still
    // running after 30 seconds, fails the test; an empty answer is accepted.
    ASSERT_NE(WaitForProcessEnd(servers[0], 30000), std::optional<bool>(false)) << "the engine did not end";

    auto& list = *qobject_cast<QTreeWidget*>(dialog.GetDlgItem(1144));
    list.topLevelItem(0)->setSelected(true);
    dialog.OnDelete();
    // The counts below add up over the whole test: two alerts for the deletion, then one each for
    // the new file and the rename.
    ASSERT_EQ(alerts.shown.size(), 2u) << "the question, then the failure";
    EXPECT_EQ(alerts.shown[0].templateId, 310);
    EXPECT_EQ(alerts.shown[1].templateId, 304);
    EXPECT_EQ(alerts.shown[1].text, u"Cannot delete file");
    // The file was not deleted, so its row has to stay.
    EXPECT_EQ(ListedFiles(dialog), listed);

    // Queued before OnNew, which does not return until the name dialog is closed.
    AnswerNameDialog(QStringLiteral("Law"));
    dialog.OnNew();
    ASSERT_EQ(alerts.shown.size(), 3u);
    EXPECT_EQ(alerts.shown[2].templateId, 302);
    // The name itself is fine; a creation that the dead engine cannot carry out is reported as an
    // invalid name.
    EXPECT_EQ(alerts.shown[2].text, u"Dictionary name is invalid.");

    // Selects the row once more, so that the rename does not depend on what the failed requests
    // did to the selection.
    list.topLevelItem(0)->setSelected(true);
    AnswerNameDialog(QStringLiteral("Other"));
    dialog.OnRename();
    ASSERT_EQ(alerts.shown.size(), 4u);
    EXPECT_EQ(alerts.shown[3].templateId, 302);
    EXPECT_EQ(alerts.shown[3].text, u"Dictionary name is invalid.");
    EXPECT_EQ(ListedFiles(dialog), listed);
}

// An export owner that needs no user: it gives its folder once, declines to overwrite, and keeps
// the error texts and the copy's outcome for the test's messages.
class OneFolder : public StyleExporter::Owner {
public:
    explicit OneFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // Hands the folder out the first time and an empty path, as from a cancelled chooser, after
    // that, so an exporter that asks again does not get the same folder for ever.
    std::filesystem::path BrowseForFolder(const std::u16string&) override { return std::exchange(folder_, {}); }
    bool AskOverwrite(const std::u16string&) override { return false; }
    void ShowSaveError(const std::u16string& text) override { errors.push_back(text); }
    CopyOutcome CopyFiles(const std::vector<FileCopy>& copies) override
    {
        // The qualified name calls the real copying function; an unqualified one would find this
        // method.
        CopyOutcome outcome = styles::CopyFiles(copies, {});
        // Set after each copy, a successful one too, so it serves as text for a failure message
        // and not as a sign of failure.
        failure = outcome.failedFile.string() + ": " + outcome.reason;
        return outcome;
    }
    com::ComPtr<IDispatch> EngineOfPair(const std::string&) override { return {}; }
    std::vector<std::u16string> errors;
    std::string failure; // the copy's failed file and reason

private:
    std::filesystem::path folder_;
};

TEST_F(StagedEngine, AnExportedStyleHoldsItsPreferencesInNameOrderAndACopyOfItsDictionary)
{
    StyleMap styles = ReadStyles(engine_.Get(), engineName_);
    StyleFileUsers users(styles, kPair, 0, StoreInSharedOptions(engineName_));
    UserDataFiles files(users, engine_.Get(), kUserDictionaries, 0);
    ASSERT_FALSE(files.Create(kUserDictionaries, u"Legal"));
    // The name under which styles list the dictionary, which can differ from the name typed by the
    // user.
    const std::u16string legal = files.Entries().back().fileName;
    const com::ComPtr<IDispatch> exported = client::GetEngineDefaultPreferences(engine_.Get());
    const client::ITranslationPreferences2Helper values(exported.Get());
    values.SetDictionaries({legal});
    // These two entries go into the record beside the engine's own preferences and must appear
    // among them in name order.
    values.SetPreference(u"Style UI Name", u"Contracts");
    values.SetPreference(u"Style Save Time", u"1112324096");

    TempFolder folder;
    OneFolder owner(folder.Path());
    ASSERT_TRUE(StyleExporter(owner, engine_.Get(), kPair, "Contracts", exported.Get(), 0).Export())
        << owner.errors.size() << " " << owner.failure;
    EXPECT_TRUE(owner.errors.empty());
    const std::filesystem::path dictionary =
        client::XQDictionaryInformationHelper(engine_.Get()).GetDictionaryFilePath(kUserDictionaries, legal);
    ASSERT_TRUE(std::filesystem::is_regular_file(folder.Path() / dictionary.filename()));
    // The exporter copies the dictionary's file unchanged and under its own file name.
    EXPECT_EQ(ReadWholeFile(folder.Path() / dictionary.filename()), ReadWholeFile(dictionary));

    // Opens the style file directly, without the importer, so that an error shared by writing and
    // reading would still be seen.
    const com::ComPtr<IStorage> storage =
        storage::OpenCompoundFile(folder.Path() / StyleFileName(kPair), STGM_READ | STGM_SHARE_EXCLUSIVE);
    com::ComPtr<IStream> stream;
    ASSERT_EQ(storage->OpenStream(u"CONTENTS", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                  stream.ReleaseAndGetAddressOf()),
              S_OK);
    std::string bytes;
    char chunk[4096];
    ULONG got = 0;
    // A read at the end of the stream also succeeds, so it is the count of 0 that ends the loop.
    while (SUCCEEDED(stream->Read(chunk, sizeof chunk, &got)) && got > 0)
        bytes.append(chunk, got);
    // The version and the count take eight bytes, and both are read right after this.
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(Word(bytes, 0), 2u) << "version";
    const std::uint32_t count = Word(bytes, 4);
    // Behind the two words come the pairs of name and value. Each text is a word with its length
    // in UTF-16 units, then the units without a terminator, so Contracts with 9 units takes 4 + 18
    // = 22 bytes.
    std::size_t at = 8;
    std::vector<std::u16string> names;
    std::map<std::u16string, std::u16string> read;
    const auto text = [&] {
        // Each call reads the text at the current offset and moves the offset behind it, so calls
        // must follow the order of the record.
        const std::uint32_t length = Word(bytes, at);
        std::u16string value(length, u'\0');
        std::memcpy(value.data(), bytes.data() + at + 4, 2 * std::size_t{length});
        at += 4 + 2 * std::size_t{length};
        return value;
    };
    // Stops at the end of the bytes as well, so a count that is too high shows up in the two
    // checks below.
    for (std::uint32_t i = 0; i < count && at < bytes.size(); ++i) {
        // The name is read in a statement of its own, before the value that follows it in the
        // record; it is moved into the list only after it has served as the key.
        std::u16string name = text();
        read[name] = text();
        names.push_back(std::move(name));
    }
    // Together with the count this shows that the pairs fill the stream exactly, with nothing left
    // over.
    EXPECT_EQ(at, bytes.size()) << "the record ends with its last value";
    EXPECT_EQ(names.size(), count);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(read[u"Style UI Name"], u"Contracts");
    EXPECT_EQ(read[u"Style Save Time"], u"1112324096");
    // SetDictionaries stores the list as numbered entries starting at 0, so the single dictionary
    // is here.
    EXPECT_EQ(read[u"Dictionary_0"], legal);
    // Another reader of compound files finds the one stream whole.
    const std::string listing = OutputOf("7zz l -slt '" + (folder.Path() / StyleFileName(kPair)).string() + "'");
    // The size in the listing is compared with the bytes read above, so both readers agree on the
    // stream's length.
    EXPECT_NE(listing.find("Path = CONTENTS\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("Size = " + std::to_string(bytes.size()) + "\n"), std::string::npos) << listing;
}

// Answers the import's folder chooser with one folder and each question with a new name.
class NewNames : public StyleImporter::Owner {
public:
    explicit NewNames(std::filesystem::path folder) : folder_(std::move(folder)) {}
    std::filesystem::path BrowseForFolder(const std::u16string&) override { return std::exchange(folder_, {}); }
    void ShowInformation(const std::u16string& text) override { told.push_back(text); }
    // Tries the name that is already taken first, which should be refused, and records the
    // message. It then answers with Legal2 and without overwriting, so the import goes on.
    std::optional<OverwriteChoice> AskOverwriteOrNew(StyleImporter& importer, DWORD kind,
                                                     const std::u16string&) override
    {
        std::u16string message;
        if (!importer.ValidateNewName(kind, u"Legal", message))
            refusals.push_back(message);
        return OverwriteChoice{false, u"Legal2"};
    }
    CopyOutcome CopyFiles(const std::vector<FileCopy>& copies) override { return styles::CopyFiles(copies, {}); }
    std::vector<std::u16string> told;
    std::vector<std::u16string> refusals;

private:
    std::filesystem::path folder_;
};

TEST_F(StagedEngine, AnExportedStyleImportsWithItsDictionaryUnderANewNameBesideTheOldOne)
{
    StyleMap styles = ReadStyles(engine_.Get(), engineName_);
    StyleFileUsers users(styles, kPair, 0, StoreInSharedOptions(engineName_));
    UserDataFiles files(users, engine_.Get(), kUserDictionaries, 0);
    // The exporting and the importing engine are the same here, so the dictionary is still in
    // place when it comes back: that is the clash the owner has to answer.
    ASSERT_FALSE(files.Create(kUserDictionaries, u"Legal"));
    const std::u16string legal = files.Entries().back().fileName;
    const client::XQDictionaryInformationHelper information(engine_.Get());
    const std::filesystem::path dictionary = information.GetDictionaryFilePath(kUserDictionaries, legal);
    const com::ComPtr<IDispatch> exported = client::GetEngineDefaultPreferences(engine_.Get());
    client::ITranslationPreferences2Helper(exported.Get()).SetDictionaries({legal});
    TempFolder folder;
    OneFolder exportOwner(folder.Path());
    ASSERT_TRUE(StyleExporter(exportOwner, engine_.Get(), kPair, "Contracts", exported.Get(), 0).Export());

    NewNames importOwner(folder.Path());
    StyleImporter importer(importOwner, engine_.Get(), kPair, 0);
    std::filesystem::path styleFile;
    std::filesystem::path chosen;
    FolderFiles listed;
    // Takes the folder from the owner and fills in the style file found there, the folder and the
    // list of its files, which CopyStyleFiles needs.
    ASSERT_TRUE(importer.SelectImportFolder(styleFile, chosen, listed));
    // Loads the style's preferences with the engine's default style, the one under the empty name,
    // as the base.
    const com::ComPtr<IDispatch> loaded =
        client::LoadStylePreferencesFromFile(styleFile, styles.at("").preferences.Get(), false);
    ASSERT_TRUE(loaded);
    // Copies the files and also changes the loaded preferences, which from here on name the
    // dictionary by its new name.
    ASSERT_TRUE(importer.CopyStyleFiles(loaded.Get(), chosen, listed));
    // Exactly one entry: one question was asked, and the name Legal was refused because its file
    // exists.
    EXPECT_EQ(importOwner.refusals, std::vector<std::u16string>{u"File already exists"});
    EXPECT_TRUE(importOwner.told.empty());
    const std::vector<std::u16string> names = client::ITranslationPreferences2Helper(loaded.Get()).GetDictionaries();
    ASSERT_EQ(names.size(), 1u);
    // Styles hold the engine's mangled form of a name, so the name typed in the answer is
    // converted before the comparison.
    EXPECT_EQ(names[0], information.GetDictionaryMangledName(kUserDictionaries, u"Legal2"));
    const std::filesystem::path copy = information.GetDictionaryFilePath(kUserDictionaries, names[0]);
    EXPECT_EQ(copy.parent_path(), dictionary.parent_path());
    ASSERT_TRUE(std::filesystem::is_regular_file(copy));
    // The new file has the content of the old one, which has therefore not been replaced by
    // anything else either.
    EXPECT_EQ(ReadWholeFile(copy), ReadWholeFile(dictionary));
}

TEST_F(StagedEngine, AStyleFileWhoseRecordIsCutAnywhereMakesNoStyle)
{
    const com::ComPtr<IDispatch> exported = client::GetEngineDefaultPreferences(engine_.Get());
    client::ITranslationPreferences2Helper(exported.Get()).SetPreference(u"Style UI Name", u"Contracts");
    TempFolder folder;
    OneFolder owner(folder.Path());
    ASSERT_TRUE(StyleExporter(owner, engine_.Get(), kPair, "Contracts", exported.Get(), 0).Export());
    std::string record;
    {
        // The scope closes the exclusively opened storage before the same file is loaded below.
        const com::ComPtr<IStorage> storage =
            storage::OpenCompoundFile(folder.Path() / StyleFileName(kPair), STGM_READ | STGM_SHARE_EXCLUSIVE);
        com::ComPtr<IStream> stream;
        ASSERT_EQ(storage->OpenStream(u"CONTENTS", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                      stream.ReleaseAndGetAddressOf()),
                  S_OK);
        char chunk[4096];
        ULONG got = 0;
        while (SUCCEEDED(stream->Read(chunk, sizeof chunk, &got)) && got > 0)
            record.append(chunk, got);
    }
    const StyleMap styles = ReadStyles(engine_.Get(), engineName_);
    const std::filesystem::path whole = folder.Path() / StyleFileName(kPair);
    // The counterpart to the cut records: the uncut one must give preferences, or the refusals
    // below would say nothing.
    ASSERT_TRUE(LoadImportedStyle(styles, whole, 0).preferences) << "the whole record loads";
    // Every length up to the first two fields, then every seventh and the last.
    std::vector<std::size_t> lengths;
    // Gives 0, 1, 2 and so on up to 12, then 19, 26 and further in steps of 7. The first steps cut
    // inside the version, the count and the first length word; the later ones fall at varying
    // places in the texts.
    for (std::size_t length = 0; length < record.size(); length += length < 12 ? 1 : 7)
        lengths.push_back(length);
    // One byte short of the whole, which the steps of 7 could miss. It may repeat a length already
    // in the list, which does no harm.
    lengths.push_back(record.size() - 1);
    for (std::size_t length : lengths) {
        const std::filesystem::path cut = folder.Path() / "cut.WQPEJ";
        // The same file is used for each length; STGM_CREATE replaces what the pass before has
        // left.
        const com::ComPtr<IStorage> storage =
            storage::CreateCompoundFile(cut, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE);
        com::ComPtr<IStream> stream;
        ASSERT_EQ(storage->CreateStream(u"CONTENTS", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                        stream.ReleaseAndGetAddressOf()),
                  S_OK);
        ULONG written = 0;
        // For length 0 the stream exists but stays empty.
        ASSERT_EQ(stream->Write(record.data(), static_cast<ULONG>(length), &written), S_OK);
        // The stream is released before the storage is committed, so nothing more can be written
        // to it.
        stream.Reset();
        ASSERT_EQ(storage->Commit(0), S_OK);
        EXPECT_FALSE(LoadImportedStyle(styles, cut, 0).preferences) << "a record cut at byte " << length;
    }
}

// Two installations of the staged suite, each with a registry and a home folder of its own,
// so that each runs an engine of its own, which keeps its user files in its own home.
class TwoInstallations : public ::testing::TestWithParam<const char*> {
protected:
    // The folders live as long as the test, so an installation keeps its files while the other one
    // is in use.
    struct Installation {
        TempFolder registry;
        TempFolder home;
    };

    // Prepares both registries but starts no engine: a test has to call Enter() before it uses
    // engine_ or any helper that works through it.
    void SetUp() override
    {
        if (RunningUnderValgrind())
            GTEST_SKIP() << kQtProcessStartUnderValgrind;
        ASSERT_TRUE(std::filesystem::is_directory(stage_ / "registry")) << "the suite is not staged: run ./x stage";
        for (Installation* each : {&first_, &second_})
            std::filesystem::copy(stage_ / "registry", each->registry.Path(), std::filesystem::copy_options::recursive);
        com::RegisterInterfaceDescriptions(TranslationEngineLocatorLib::Library);
        com::RegisterInterfaceDescriptions(com::declared::TranslationInterfaces);
        com::RegisterInterfaceDescriptions(com::declared::PersistInterfaces);
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        initialized_ = true;
    }
    // Releases the engine and restores the environment before COM ends. Servers are looked for in
    // both registry folders, because the first installation's engine may still be running after
    // the second was entered.
    void TearDown() override
    {
        engine_.Reset();
        variables_.clear();
        if (initialized_)
            CoUninitialize();
        for (Installation* each : {&first_, &second_})
            client::testing::EndServersOf(each->registry.Path());
    }

    // Works in the installation from now on: its registry and home, its engine of the pair.
    ::testing::AssertionResult Enter(Installation& installation)
    {
        // The engine held so far is released and its variables are undone before the new ones are
        // set, so nothing of the former installation remains in the environment.
        engine_.Reset();
        variables_.clear();
        const std::filesystem::path home = installation.home.Path();
        variables_.emplace_back("SUITE_REGISTRY_DIR", installation.registry.Path().c_str());
        variables_.emplace_back("HOME", home.c_str());
        variables_.emplace_back("XDG_DATA_HOME", (home / ".local/share").c_str());
        variables_.emplace_back("XDG_DOCUMENTS_DIR", (home / "Documents").c_str());
        // Has to come after the variables: the locator is looked up in the registry they name, and
        // the engine started from it takes its home from them.
        const client::TranslationEngineSpecificationRef spec = client::GetEngineSpecificationForLanguagePair(pair_);
        if (spec.IsEmpty())
            return ::testing::AssertionFailure() << "the staged locator offers no engine for " << pair_;
        engineName_ = spec.GetFullName(client::kNarrow);
        engine_ = spec.GetRemoteTranslationEngine();
        if (!engine_)
            return ::testing::AssertionFailure() << "no engine";
        return ::testing::AssertionSuccess();
    }

    // Makes a file of the kind through the engine; its name in the styles.
    std::u16string Create(DWORD kind, const std::u16string& name)
    {
        // The styles and the file list are built anew in each call, so they belong to the
        // installation entered last.
        StyleMap styles = ReadStyles(engine_.Get(), engineName_);
        StyleFileUsers users(styles, pair_, 0, StoreInSharedOptions(engineName_));
        // Lists the files of all the pair's kinds at once, so that one helper serves dictionaries,
        // memories, pre-edit and learning files.
        UserDataFiles files(users, engine_.Get(), UserDataKindsOfPair(pair_), 0);
        // The new file's name is the engine's choice and not simply the one asked for, so it is
        // found as the entry that was not there before.
        std::set<std::u16string> before;
        for (const UserDataEntry& entry : files.Entries())
            before.insert(entry.fileName);
        const std::optional<UserDataRefusal> refused = files.Create(kind, name);
        // The text after the expectation is evaluated only when it fails, which is when refused
        // holds a value to read.
        EXPECT_FALSE(refused) << "kind " << kind << ": alert " << refused->alert << ", "
                              << std::string(refused->message.begin(), refused->message.end());
        for (const UserDataEntry& entry : files.Entries()) {
            if (!before.contains(entry.fileName))
                return entry.fileName;
        }
        // Reached if the list shows nothing new; the empty name returned lets the caller stop with
        // an assertion of its own.
        ADD_FAILURE() << "no new entry of kind " << kind;
        return {};
    }

    // Answered by the engine of the installation entered last, so one and the same name leads to a
    // path in the first home or in the second.
    std::filesystem::path PathOf(DWORD kind, const std::u16string& name) const
    {
        return client::XQDictionaryInformationHelper(engine_.Get()).GetDictionaryFilePath(kind, name);
    }

    const std::string pair_ = GetParam();
    // Compares texts, since pair_ is a std::string, and must stay declared after pair_, which is
    // initialized first.
    const bool englishToJapanese_ = pair_ == kPair;
    std::filesystem::path stage_ = STAGE_FOLDER;
    Installation first_;
    Installation second_;
    // A deque takes new elements at its end without moving those it has, so the variables need not
    // be movable.
    std::deque<ScopedVariable> variables_;
    bool initialized_ = false;
    std::string engineName_;
    com::ComPtr<IDispatch> engine_;
};

// Answers the import's folder chooser with one folder and asks no question: nothing clashes.
class NoClashes : public StyleImporter::Owner {
public:
    explicit NoClashes(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // The folder is given once; a further question gets an empty path.
    std::filesystem::path BrowseForFolder(const std::u16string&) override { return std::exchange(folder_, {}); }
    void ShowInformation(const std::u16string& text) override { told.push_back(text); }
    std::optional<OverwriteChoice> AskOverwriteOrNew(StyleImporter&, DWORD kind, const std::u16string&) override
    {
        // A question is not answered but its kind is kept, so a test can check which clashes were
        // found.
        asked.push_back(kind);
        return std::nullopt;
    }
    CopyOutcome CopyFiles(const std::vector<FileCopy>& copies) override { return styles::CopyFiles(copies, {}); }
    std::vector<std::u16string> told;
    std::vector<DWORD> asked;

private:
    std::filesystem::path folder_;
};

// Answers the import's folder chooser with one folder and each clash with a new name for
// its kind.
class NewNameForClashes : public NoClashes {
public:
    // Takes the new names by kind; a kind that is not in the map has no answer.
    NewNameForClashes(std::filesystem::path folder, std::map<DWORD, std::u16string> newNames)
        : NoClashes(std::move(folder)), newNames_(std::move(newNames))
    {
    }
    std::optional<OverwriteChoice> AskOverwriteOrNew(StyleImporter& importer, DWORD kind,
                                                     const std::u16string& displayName) override
    {
        // Calls the base for its recording alone and ignores its empty result, so the kind is
        // noted even if no name is found for it.
        NoClashes::AskOverwriteOrNew(importer, kind, displayName);
        const auto found = newNames_.find(kind);
        if (found == newNames_.end())
            return std::nullopt;
        // False asks for a new file under the given name and leaves the existing one as it is.
        return OverwriteChoice{false, found->second};
    }

private:
    std::map<DWORD, std::u16string> newNames_;
};

// Every preference of the object by name.
std::map<std::u16string, std::u16string> AllPreferences(IDispatch* preferences)
{
    // The list of preference names is fetched from the interface directly; the values are then
    // read through the helper.
    com::ComPtr<ITranslationPreferences2> held;
    EXPECT_EQ(preferences->QueryInterface(IID_ITranslationPreferences2, held.ReleaseAndGetVoidAddress()), S_OK);
    std::map<std::u16string, std::u16string> values;
    // The expectation above does not end the function, so a missing interface has to be caught
    // before it is used.
    if (!held)
        return values;
    com::Variant tags;
    EXPECT_EQ(held->get_PreferenceTags(tags.ReleaseAndGetAddressOf()), S_OK);
    std::vector<std::u16string> names;
    // The tags come as an array inside a variant and are unpacked into plain names, which become
    // the keys of the result.
    EXPECT_EQ(com::ReadVariantArray(*tags.Get(), &names), S_OK);
    const client::ITranslationPreferences2Helper helper(preferences);
    for (const std::u16string& name : names)
        values[name] = helper.GetPreference(name);
    return values;
}

INSTANTIATE_TEST_SUITE_P(BothPairs, TwoInstallations, ::testing::Values("English to Japanese", "Japanese to English"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("EnglishToJapanese") : std::string("JapaneseToEnglish");
                         });

// Upper-case names, which the Japanese-to-English engine asks for.
TEST_P(TwoInstallations, AStyleExportedFromOneIsStoredInTheOtherWithItsClashRenamedAndEveryFileByteEqual)
{
    ASSERT_TRUE(Enter(first_));
    // Each call returns the name by which a style refers to the file, and these names go into the
    // exported preferences below.
    const std::u16string dictionary = Create(kUserDictionaries, u"LEGAL");
    const std::u16string memory = Create(kTranslationMemories, u"CONTRACTS");
    const std::u16string preEdit = Create(kPreEditFiles, u"CLAUSES");
    ASSERT_FALSE(dictionary.empty() || memory.empty() || preEdit.empty());
    // What learning would have written: from English to Japanese the system dictionaries'
    // weights in the learning folder the style names, from Japanese to English a learning
    // file of its own kind.
    const std::u16string learning = englishToJapanese_ ? u"Mine" : Create(kLearningFiles, u"MINE");
    ASSERT_FALSE(learning.empty());
    if (englishToJapanese_) {
        // In this direction the path of the learning name is a folder, which is created here with
        // the two weight files in it.
        const std::filesystem::path learned = PathOf(kLearningFiles, learning);
        std::filesystem::create_directories(learned);
        // The two files get different contents, so that the byte comparison at the end would
        // notice if they were exchanged.
        WriteWholeFile(learned / std::filesystem::path(kDictionaryWeights), "<weights system=\"1\"/>");
        WriteWholeFile(learned / std::filesystem::path(kProperNounWeights), "<weights proper=\"1\"/>");
    }
    const com::ComPtr<IDispatch> exported = client::GetEngineDefaultPreferences(engine_.Get());
    const client::ITranslationPreferences2Helper values(exported.Get());
    // The system dictionaries the style names already, whose learning weights go with it.
    std::vector<std::u16string> dictionaries = values.GetDictionaries();
    // The new files are appended, so the system dictionaries keep their places; the translation
    // memory is named in the same list as the dictionaries.
    dictionaries.push_back(dictionary);
    dictionaries.push_back(memory);
    values.SetDictionaries(dictionaries);
    // Pre-edit files have a numbered list of their own, apart from the dictionaries.
    values.WriteNumberedList("PreEditFile_", {preEdit});
    if (englishToJapanese_) {
        // Here the style refers to the learning files by their folder; in the other direction it
        // lists the learning file itself.
        values.SetPreference(u"UseLearning", u"1");
        values.SetPreference(u"LearningDirectory", learning);
    } else {
        values.WriteNumberedList("LearningFile_", {learning});
    }
    values.SetPreference(kMarkName, kContractsMark);
    // The two entries the style manager adds for the export.
    values.SetPreference(u"Style UI Name", u"Contracts");
    values.SetPreference(u"Style Save Time", u"1112324096");
    // Kept for the end of the test, where the same call with the same options in the second
    // installation must give a list that matches this one entry by entry.
    const std::vector<StyleFile> sent = CollectStyleFiles(pair_, engine_.Get(), exported.Get(), {true, false});
    // From English to Japanese these are the three files made through the engine and the two
    // weight files, 3 + 2 = 5.
    ASSERT_GE(sent.size(), 5u) << "the dictionary, the memory, the pre-edit file and the learning files";
    TempFolder carried;
    OneFolder exportOwner(carried.Path());
    ASSERT_TRUE(StyleExporter(exportOwner, engine_.Get(), pair_, "Contracts", exported.Get(), 0).Export())
        << exportOwner.failure;
    EXPECT_TRUE(exportOwner.errors.empty());

    // The exported dictionary is told apart from the second installation's own of that name.
    const std::filesystem::path carriedDictionary = carried.Path() / PathOf(kUserDictionaries, dictionary).filename();
    ASSERT_TRUE(std::filesystem::is_regular_file(carriedDictionary));
    {
        // The text is added to the carried copy only, so the files in the first home no longer
        // serve for comparing this one. The scope closes the stream, so the bytes are on disk
        // before the import reads them.
        std::ofstream marked(carriedDictionary, std::ios::binary | std::ios::app);
        marked << "exported";
    }
    // Taken as plain texts before Enter() lets go of the first installation's engine.
    const std::map<std::u16string, std::u16string> sentValues = AllPreferences(exported.Get());

    ASSERT_TRUE(Enter(second_));
    // The second installation has a user dictionary of the same name: it clashes.
    ASSERT_EQ(Create(kUserDictionaries, u"LEGAL"), dictionary);
    const std::filesystem::path ownDictionary = PathOf(kUserDictionaries, dictionary);
    // Remembered before the import, to show later that the import has left this file alone.
    const std::string ownBytes = ReadWholeFile(ownDictionary);
    // The form in which the stored style must name the dictionary once it has been renamed.
    const std::u16string renamed =
        client::XQDictionaryInformationHelper(engine_.Get()).GetDictionaryMangledName(kUserDictionaries, u"LEGAL2");
    ASSERT_FALSE(renamed.empty());
    const StyleMap styles = ReadStyles(engine_.Get(), engineName_);
    // Only the user dictionary has a new name ready. A question about another kind would get no
    // answer and would show up in the list of kinds asked about.
    NewNameForClashes importOwner(carried.Path(), {{kUserDictionaries, u"LEGAL2"}});
    StyleImporter importer(importOwner, engine_.Get(), pair_, 0);
    std::filesystem::path styleFile;
    std::filesystem::path chosen;
    FolderFiles listed;
    ASSERT_TRUE(importer.SelectImportFolder(styleFile, chosen, listed));
    const ImportedStyle imported = LoadImportedStyle(styles, styleFile, 0);
    ASSERT_TRUE(imported.preferences) << imported.refusal.size() << " units of refusal";
    EXPECT_EQ(imported.shownName, "Contracts");
    // The save time, written as text before the export, comes back as a number.
    EXPECT_EQ(imported.exportTime, 1112324096);
    // Also replaces the clashing dictionary's name in the imported preferences, so the style must
    // not be stored before this.
    ASSERT_TRUE(importer.CopyStyleFiles(imported.preferences.Get(), chosen, listed));
    EXPECT_EQ(importOwner.asked, std::vector<DWORD>{kUserDictionaries}) << "one question for the clashing dictionary";
    EXPECT_TRUE(importOwner.told.empty());
    client::WriteTranslationStyle(engineName_, "Contracts", imported.preferences.Get());

    // The stored style is the exported one less the export's two entries, its dictionary
    // under the new name.
    std::map<std::u16string, std::u16string> expected = sentValues;
    expected.erase(u"Style UI Name");
    expected.erase(u"Style Save Time");
    // The new name takes the place of the old one in the list, so the numbers of the other
    // dictionaries stay as they were.
    std::vector<std::u16string> expectedDictionaries = dictionaries;
    std::replace(expectedDictionaries.begin(), expectedDictionaries.end(), dictionary, renamed);
    for (std::size_t i = 0; i < expectedDictionaries.size(); ++i)
        expected[u"Dictionary_" + text::ToUtf16(std::to_string(i))] = expectedDictionaries[i];
    const com::ComPtr<IDispatch> stored = client::GetEngineDefaultPreferences(engine_.Get());
    client::ReadTranslationStyle(engineName_, "Contracts", stored.Get());
    std::map<std::u16string, std::u16string> storedValues = AllPreferences(stored.Get());
    // A list written anew ends with an empty entry.
    const std::u16string end = u"Dictionary_" + text::ToUtf16(std::to_string(expectedDictionaries.size()));
    if (const auto found = storedValues.find(end); found != storedValues.end() && found->second.empty() &&
                                                   !expected.contains(end))
        storedValues.erase(found);
    EXPECT_EQ(storedValues, expected);
    // Checks the order of the list too, as the helper reads it from the numbered entries.
    EXPECT_EQ(client::ITranslationPreferences2Helper(stored.Get()).GetDictionaries(), expectedDictionaries);

    EXPECT_EQ(ReadWholeFile(ownDictionary), ownBytes) << "the second installation's own dictionary stays";
    // Collected from the style as stored, so each file is found the way the second installation
    // itself would find it.
    const std::vector<StyleFile> received = CollectStyleFiles(pair_, engine_.Get(), stored.Get(), {true, false});
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(received.size(), sent.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(sent[i].path.string());
        EXPECT_EQ(received[i].kind, sent[i].kind);
        // The renamed dictionary is the one entry allowed to differ; the others keep the name they
        // were sent with.
        EXPECT_EQ(received[i].entry, sent[i].entry == dictionary ? renamed : sent[i].entry);
        if (sent[i].entry != dictionary) {
            EXPECT_EQ(received[i].path.filename(), sent[i].path.filename());
        }
        // Compares the paths part by part, so a folder whose name merely begins like the home
        // folder does not pass. If the home's parts are used up without a difference, the file
        // lies below it.
        const auto [inHome, homeEnd] = std::mismatch(second_.home.Path().begin(), second_.home.Path().end(),
                                                     received[i].path.begin(), received[i].path.end());
        EXPECT_EQ(inHome, second_.home.Path().end()) << received[i].path << " lies outside the second installation";
        // Compared with the carried files and not with the originals, because the carried
        // dictionary was marked after the export.
        EXPECT_EQ(ReadWholeFile(received[i].path), ReadWholeFile(carried.Path() / sent[i].path.filename()));
    }
}

} // namespace
} // namespace styles
