/*
 * Builds the surroundings in which a sentence database is tested and turns its state into values
 * that can be compared and printed. The fixture enters the user-interface apartment, serves a
 * scripted engine from another one, and gives the database a proxy to it along with a recorder of
 * notices. Tests then fill the database, type through its undo handlers and compare States or the
 * recorded notices. Set-up and tear-down depend on order, both in the member list and in the
 * destructors.
 */
#include "DatabaseFixture.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/Activation.h"
#include "platform/com/Marshal.h"

#include <sstream>

namespace editor::testing {

namespace {

// For failure messages only: U+0000 shows as \0, other ASCII as itself, and each remaining UTF-16
// unit as a question mark, so distinct texts can print alike.
std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c == 0 ? std::string("\\0") : c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string("?");
    return out;
}

} // namespace

void PrintTo(const Notice& notice, std::ostream* out)
{
    // Indexed by Notice::Kind, so the names must stay in the order of its enumerators.
    static const char* const kNames[] = {"AboutToRemove", "DidRemove", "AboutToInsert",
                                         "DidInsert",     "AboutToChange", "DidChange"};
    *out << kNames[notice.kind] << "(" << notice.index << ")";
}

void PrintTo(const SentenceState& state, std::ostream* out)
{
    *out << "{src [" << state.srcStart << "," << state.srcEnd << ") \"" << Narrow(state.source) << "\", trg ["
         << state.trgStart << "," << state.trgEnd << ") \"" << Narrow(state.translation) << "\", flags 0x" << std::hex
         << int(state.flags) << ", flags2 0x" << int(state.flags2) << std::dec << "}";
}

// Copies the values out, so a result taken before an edit can be compared with one taken after it.
std::vector<SentenceState> States(const SentenceDatabase& database)
{
    std::vector<SentenceState> states;
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
        const SentenceInfo& s = database.GetSentence(i);
        states.push_back({s.SrcMarker().GetStart(), s.SrcMarker().GetEnd(), s.TrgMarker().GetStart(),
                          s.TrgMarker().GetEnd(), s.GetSrcText(), s.GetTrgText(), s.flags, s.flags2});
    }
    return states;
}

GuiThreadScope::GuiThreadScope()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    com::RegisterInterfaceDescriptions(com::declared::TranslationInterfaces);
    apartment_ = std::make_unique<ui::GuiApartment>();
}

GuiThreadScope::~GuiThreadScope()
{
    // Reset by hand because the member would otherwise be destroyed after this body, when COM has
    // already been uninitialized on the thread.
    apartment_.reset();
    CoUninitialize();
}

namespace {

com::ComPtr<client::testing::TestTranslationEngine> EngineWith(com::ComPtr<client::testing::TestSentenceEndFinder> finder)
{
    auto engine = client::testing::TestTranslationEngine::Create();
    engine->sentenceEndFinder = std::move(finder);
    return engine;
}

} // namespace

// Members are built in the order of their declaration: the GUI apartment comes first and goes
// last, and the engine must exist before the finder is taken from it and before it is served.
DatabaseTest::DatabaseTest()
    : engine(EngineWith(client::testing::TestSentenceEndFinder::Create())), finder(engine->sentenceEndFinder),
      engineApartment(IID_IDispatch, com::ComPtr<IUnknown>(static_cast<ITranslationEngine3*>(engine.Get())))
{
    database.AddWatcher(&recorder);
    database.SetEngine(static_cast<IDispatch*>(engineApartment.Proxy()));
}

DatabaseTest::~DatabaseTest()
{
    // The recorder is declared after the database and so dies first; it has to be unregistered
    // while both still exist.
    database.RemoveWatcher(&recorder);
}

void DatabaseTest::Fill(const std::vector<std::pair<std::u16string, std::u16string>>& sentences, std::uint8_t flags)
{
    for (const auto& [source, translation] : sentences)
        database.AppendSentence({source, translation, {}, {}});
    // Sets the flags of every sentence in the database, including any that were there before this
    // call.
    for (std::size_t i = 0; i < database.GetSentenceCount(); ++i) {
        database.GetSentence(i).flags = flags;
        database.GetSentence(i).flags2 = 0;
    }
    database.RepairTouchedSentences();
    // With the history and the notices emptied, a test sees only what its own edits cause.
    database.ClearUndoHistory();
    recorder.notices.clear();
}

void DatabaseTest::TypeSrc(std::size_t position, std::u16string_view text)
{
    database.GetSrcUndoHandler().DoTyping(position, position, text);
}

void DatabaseTest::TypeTrg(std::size_t position, std::u16string_view text)
{
    database.GetTrgUndoHandler().DoTyping(position, position, text);
}

void DatabaseTest::DeleteSrc(std::size_t from, std::size_t to)
{
    // A deletion is typing nothing over the range from `from` up to, but not including, `to`.
    database.GetSrcUndoHandler().DoTyping(from, to, u"");
}

std::vector<int> DatabaseTest::AlertIds() const
{
    std::vector<int> ids;
    for (const client::AlertContent& alert : alerts.shown)
        ids.push_back(alert.templateId);
    return ids;
}

void DatabaseTest::FinderEndsAt(std::u16string completeText)
{
    // The text is captured by value because the script outlives this call. With "A." as the
    // complete text, "A. B" ends at 2, while "A" ends at its own length, 1.
    finder->findNextEnd = [completeText](const std::u16string& text, unsigned, unsigned& end) {
        end = static_cast<unsigned>(text.rfind(completeText, 0) == 0 ? completeText.size() : text.size());
        return S_OK;
    };
}

} // namespace editor::testing
