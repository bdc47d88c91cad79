/*
 * Stands in for what the choosers talk to: an owner that answers from public fields and logs calls
 * as text, a locator and a style manager served in this process, and styles written to the
 * registry. ChooserSurroundings has to exist before a chooser looks for engines, and its registry
 * before styles are stored. The names given to engines and the keys used for styles must agree,
 * since a style is found by its engine's full name. The menu helpers read a menu's texts or pick
 * an item by its command id.
 */
#include "ChooserTestSupport.h"

#include "common/prefs/SharedPrefFiles.h"

#include "platform/com/Activation.h"
#include "platform/com/ComObject.h"
#include "platform/registry/Registry.h"
#include "platform/ui/CommandActions.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <stdexcept>

namespace client::testing {

namespace {

constexpr CLSID kStyleManagerClass = {0x5C1E7A20, 0x3B4D, 0x4E2F, {0x81, 0x90, 0x2A, 0x6B, 0x7C, 0x11, 0x52, 0x0D}};

// Throws a bare HRESULT, not a std::exception, so only a handler for that type or a catch-all
// receives it. The cast fixes the thrown type, on which the choice of handler depends.
void Fail()
{
    throw static_cast<HRESULT>(E_FAIL);
}

// Writes into the TestStyleManager it refers to, so the recorded commands outlast this object.
// That TestStyleManager must outlive every reference a client holds.
class StyleManager final : public com::ComObject<StyleManager, INemboAppletInterface> {
public:
    explicit StyleManager(TestStyleManager& state) : state_(state) {}

    HRESULT Command(LONG code, BSTR style, BSTR pair) override
    {
        // A null string is recorded as an empty one, because a u16string cannot be built from
        // null. The command is recorded even when commandAnswer is a failure.
        state_.commands.push_back({code, style ? style : u"", pair ? pair : u""});
        return state_.commandAnswer;
    }
    HRESULT GetHwnd(LONG* window) override
    {
        *window = state_.window;
        return S_OK;
    }
    HRESULT Quit(LONG* answer) override
    {
        *answer = 0;
        return S_OK;
    }

private:
    TestStyleManager& state_;
};

} // namespace

std::string FakeOwner::GetCurrentLanguagePair()
{
    if (failPair) {
        Fail();
    }
    return pair;
}

void FakeOwner::SetCurrentLanguagePair(const std::string& newPair)
{
    calls.push_back("SetCurrentLanguagePair(" + newPair + ")");
    pair = newPair;
}

int FakeOwner::GetLanguagePairState(std::string sourceLanguage, std::string targetLanguage)
{
    const auto found = pairStates.find(sourceLanguage + " " + targetLanguage);
    // A pair that is not listed counts as 2, the enabled state, so tests name only the exceptions.
    return found == pairStates.end() ? 2 : found->second;
}

com::ComPtr<IDispatch> FakeOwner::GetOptionPreferences(const std::string& name, const TranslationEngineSpecificationRef& spec)
{
    // This query is logged although it changes nothing. The answer is the same whatever the style
    // or engine.
    calls.push_back("GetOptionPreferences(" + name + "," + spec.GetFullName(kNarrow) + ")");
    return MakeTestSpecification({u"Preferences", u"1", u"English to Japanese"});
}

void FakeOwner::StoreOptionPreferences(const std::string& name, const TranslationEngineSpecificationRef& spec,
                                       IDispatch* preferences)
{
    calls.push_back("StoreOptionPreferences(" + name + "," + spec.GetFullName(kNarrow) + "," +
                    (preferences != nullptr ? "object" : "null") + ")");
}

bool FakeOwner::EditOptionPreferences(const std::string& name, const TranslationEngineSpecificationRef& spec,
                                      IDispatch* preferences, QWidget* parent)
{
    // Pointers are logged as words, so a test can compare the whole line with a fixed string.
    calls.push_back("EditOptionPreferences(" + name + "," + spec.GetFullName(kNarrow) + "," +
                    (preferences != nullptr ? "object" : "null") + "," + (parent != nullptr ? "window" : "none") + ")");
    return acceptEdit;
}

std::string FakeOwner::GetCurrentOptionName(const std::string& forPair)
{
    if (failOptionName) {
        Fail();
    }
    const auto found = optionNames.find(forPair);
    return found == optionNames.end() ? std::string() : found->second;
}

void FakeOwner::SetCurrentOptionName(const std::string& forPair, const std::string& name)
{
    calls.push_back("SetCurrentOptionName(" + forPair + "," + name + ")");
    // Kept as well as logged, so the next GetCurrentOptionName for this pair returns the new
    // style.
    optionNames[forPair] = name;
}

ChooserSurroundings::ChooserSurroundings(std::vector<TestEngine> engines)
{
    // FAILED lets S_FALSE through, the answer when the thread is already initialised; that too
    // must be balanced by CoUninitialize. The engines are set before the server starts, so it
    // never serves an empty list.
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        throw std::runtime_error("the object layer cannot start");
    }
    locator.engines = std::move(engines);
    server_ = std::make_unique<TestLocatorServer>(locator);
}

ChooserSurroundings::~ChooserSurroundings()
{
    // Released by hand because members are destroyed only after this body, which would be after
    // CoUninitialize.
    server_.reset();
    CoUninitialize();
}

void WriteStoredStyles(const std::string& engineFullName, const std::vector<std::string>& names)
{
    XQPrefsFile_TranslationEnginePrefs prefs;
    HKEY engineKey = nullptr;
    // Opens the key when it already exists, so a second call adds to the styles stored before.
    if (RegCreateKeyExA(prefs.OpenKey(), engineFullName.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &engineKey,
                        nullptr) != ERROR_SUCCESS) {
        throw std::runtime_error("the engine's style key cannot be made");
    }
    const BYTE image[] = {1, 2, 3};
    for (const std::string& name : names) {
        // A null value name writes the key's default value, which is how the empty style name is
        // stored.
        RegSetValueExA(engineKey, name.empty() ? nullptr : name.c_str(), 0, REG_BINARY, image, sizeof image);
    }
    RegCloseKey(engineKey);
}

std::vector<TestEngine> ChooserSurroundings::EnginesForPairs(const std::vector<std::string>& pairs)
{
    std::vector<TestEngine> engines;
    for (const std::string& pair : pairs) {
        // Widens byte by byte, which is right only for ASCII names. "English to Japanese" becomes
        // the engine "Engine English to Japanese" of version "1", hence the full name "Engine
        // English to Japanese 1".
        const std::u16string wide(pair.begin(), pair.end());
        engines.push_back({u"Engine " + wide, u"1", wide});
    }
    return engines;
}

TestStyleManager::TestStyleManager(LONG windowId)
    : window(windowId),
      served_(u"StyleProfileManager.Application", kStyleManagerClass,
              [this]() -> com::ComPtr<IUnknown> { return StyleManager::Create(*this); }),
      previousDesktop_(desktop::SetWindowActivationBackend(&desktop))
{
}

TestStyleManager::~TestStyleManager()
{
    // The earlier backend is put back before the desktop member, which the global setting points
    // to, is destroyed.
    desktop::SetWindowActivationBackend(previousDesktop_);
}

void PickWhenOpen(unsigned id)
{
    // Call this before opening the menu: the zero timer fires once events are processed, which is
    // inside the menu's own loop when it is run modally.
    QTimer::singleShot(0, [id] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr) {
            return;
        }
        for (QAction* action : popup->actions()) {
            // Only top-level items are searched. An action without a command compares unequal to
            // any id.
            if (ui::CommandOf(*action) == id) {
                popup->setActiveAction(action);
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(popup, &press);
                return;
            }
        }
        // Without this a modal menu lacking the command would wait for ever and hang the test.
        popup->close();
    });
}

QStringList MenuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

} // namespace client::testing
