#include "client/framework/AppBase.h"

#include "client/framework/Alerts.h"
#include "client/framework/AppTemplateCommandLine.h"
#include "client/framework/ApplicationInfo.h"
#include "client/framework/ComServer.h"
#include "client/framework/ExceptionReport.h"
#include "client/framework/UILanguageChoice.h"
#include "common/prefs/CodePages.h"
#include "common/prefs/UILanguage.h"

#include "common/services/SystemEntryPoints.h"
#include "platform/base/SpecialFolders.h"
#include "platform/com/Activation.h"
#include "platform/registry/Registry.h"
#include "platform/text/Conversion.h"
#include "platform/ui/CommandLineInfo.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Resources.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <exception>

namespace client {

namespace {

AppBase* theAppBase = nullptr;

AppBase::UrlOpener& Opener()
{
    static AppBase::UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

constexpr const char* kHelpSuffixes[] = {"_E", "_J", "_S"};

constexpr int kRecentFiles = 10;

// The question asked before another program's extension is taken.
constexpr std::u16string_view kTakeExtensionQuestion[] = {
    u"'%s' files are already registered to another application. Would you like to launch '%s' when these files are "
    u"opened?",
    u"'%s' ファイルはすでに別アプリケーションに登録されています。これらのファイルを開くとき、同時に '%s' "
    u"も起動しますか？",
    u"'%s' archivos ya están registrados en otra aplicación. ¿Le gustaría iniciar '%s' cuando estos archivos sean "
    u"abiertos?",
};

// The warning that the object layer is too old for the program, shown as alert 303.
constexpr int kOldObjectLayerAlert = 303;
constexpr std::u16string_view kOldObjectLayerWarning[] = {
    u"Your system has an old version of COM installed. You need either WinNT4.0 or later, or Win95 SP2 or later. See "
    u"the release notes.",
    u"このシステムには、旧バージョンの COM がインストールされています。WinNT4.0 あるいは、Win95 SP2 "
    u"以降をインストールする必要があります。詳細は、リリースノートを参照してください。",
    u"Su sistema tiene una versión antigua de COM instalada. Necesita WinNT4.0 o una versión posterior, o Win95 SP2 o "
    u"una versión posterior. Vea las notas informativas.",
};

std::u16string Wide(std::string_view narrow)
{
    return text::ToUtf16(narrow, CP_SHIFT_JIS);
}

// The default value of a key below the classes root (RegSetValue's shape), as UTF-16.
void SetClassesDefault(const std::u16string& keyName, const std::u16string& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, keyName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(char16_t)));
    RegCloseKey(key);
}

std::u16string ClassesDefault(const std::u16string& keyName)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, keyName.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return {};
    char16_t buffer[260] = {};
    DWORD size = sizeof buffer - sizeof(char16_t);
    DWORD type = REG_NONE;
    const LSTATUS status = RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS && type == REG_SZ ? std::u16string(buffer) : std::u16string();
}

// The text with its "%s" placeholders filled in order; an inserted text is not searched.
std::u16string FillPlaceholders(std::u16string_view text, std::initializer_list<std::u16string_view> values)
{
    std::u16string result;
    std::size_t start = 0;
    for (std::u16string_view value : values) {
        const std::size_t found = text.find(u"%s", start);
        if (found == std::u16string_view::npos)
            break;
        result.append(text.substr(start, found - start)).append(value);
        start = found + 2;
    }
    return result.append(text.substr(start));
}

} // namespace

AppBase::AppBase()
{
    theAppBase = this;
    ui::SetExceptionGuard(ReportCaughtException);
    connect(&wakeUpTimer_, &QTimer::timeout, this, [this] { KickIdle(); });
}

AppBase::~AppBase()
{
    EnableWakeUpTimer(false, 0);
    RemoveAllIdlers();
    ui::SetExceptionGuard({});
    if (theAppBase == this)
        theAppBase = nullptr;
}

AppBase* AppBase::Instance()
{
    return theAppBase;
}

std::filesystem::path AppBase::GetProgramFolder()
{
    return base::ProgramFolder();
}

std::filesystem::path AppBase::GetHelpFilePath(const std::filesystem::path& folder)
{
    ApplicationInfo* info = ApplicationInfo::Global();
    std::string name = info != nullptr ? info->GetInternalName() : "";
    if (UILanguageIndex >= 0 && UILanguageIndex < 3)
        name += kHelpSuffixes[UILanguageIndex];
    return folder / std::filesystem::path(text::ToUtf16(name, CP_SHIFT_JIS));
}

bool AppBase::ProcessCommandLine(ComModule& module, AppTemplateCommandLine& commandLine)
{
    if (!StartObjectLayer(module, commandLine))
        return false;
    RegisterServerObjects(module);
    return true;
}

bool AppBase::CheckComVersion(ComModule& module, ui::CommandLineInfo& commandLine)
{
    return CheckComVersion(module, commandLine, ProcessArguments());
}

bool AppBase::CheckComVersion(ComModule& module, ui::CommandLineInfo& commandLine,
                              const std::vector<std::string>& arguments)
{
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    commandLine.Parse(static_cast<int>(argv.size()), argv.data());
    return StartObjectLayer(module, AppTemplateCommandLine(arguments));
}

std::u16string AppBase::OldObjectLayerWarning()
{
    const int language = UILanguageIndex >= 0 && UILanguageIndex < 3 ? UILanguageIndex : eUILanguageEnglish;
    return std::u16string(kOldObjectLayerWarning[language]);
}

bool AppBase::StartObjectLayer(ComModule& module, const AppTemplateCommandLine& commandLine)
{
    if (!ObjectLayerHasFreeThreadedStart())
        ShowAlert(kOldObjectLayerAlert, OldObjectLayerWarning(), u"");
    if (!InitComServer(module, commandLine)) {
        // An installer tells a failed registration by the exit status and its reason.
        if (FAILED(module.RegistrationResult())) {
            std::fprintf(stderr, "registration failed: HRESULT 0x%08X\n",
                         static_cast<unsigned>(module.RegistrationResult()));
            Quit(1);
        }
        return false;
    }
    return true;
}

std::optional<RunningInstance> AppBase::FindRunningInstanceWindow()
{
    return std::nullopt;
}

std::int32_t AppBase::GetMainWindowTag()
{
    ApplicationInfo* info = ApplicationInfo::Global();
    return HashString(info != nullptr ? info->GetInternalName() : "", 2147483647);
}

bool AppBase::ActivateRunningInstance(const RunningInstance& instance)
{
    if (instance.window != nullptr) {
        if (instance.window->isMinimized())
            instance.window->showNormal();
        instance.window->raise();
        instance.window->activateWindow();
    } else {
        ui::SingleInstance::AskFirst(instance.tag, ui::ActivationRequest::Restore);
        ui::SingleInstance::AskFirst(instance.tag, ui::ActivationRequest::BringForward);
    }
    return false;
}

QWidget* AppBase::MainWindow() const
{
    if (mainWindow_)
        return mainWindow_;
    return ui::Application::MainWindow();
}

void AppBase::SetMainWindow(QWidget* window)
{
    mainWindow_ = window;
    ui::Application::SetMainWindow(qobject_cast<ui::FrameWindow*>(window));
}

std::optional<RunningInstance> AppBase::FindTaggedInstance()
{
    if (QWidget* window = MainWindow())
        return RunningInstance{window, {}};
    if (firstInstance_)
        return std::nullopt;
    if (!singleInstance_)
        singleInstance_ = std::make_unique<ui::SingleInstance>(InstanceTag());
    firstInstance_ = singleInstance_->TryBecomeFirst(*this);
    if (firstInstance_)
        return std::nullopt;
    return RunningInstance{nullptr, InstanceTag()};
}

std::string AppBase::InstanceTag()
{
    return std::to_string(GetMainWindowTag());
}

ui::WindowState AppBase::State()
{
    ui::WindowState state;
    if (QWidget* window = MainWindow()) {
        const QRect frame = window->frameGeometry();
        state = {window->isVisible(), window->isMinimized(), frame.x(), frame.y(), frame.width(), frame.height()};
    }
    return state;
}

void AppBase::Activate(ui::ActivationRequest request)
{
    QWidget* window = MainWindow();
    if (window == nullptr)
        return;
    switch (request) {
    case ui::ActivationRequest::Show:
        window->show();
        break;
    case ui::ActivationRequest::Restore:
        if (window->isMinimized() || !window->isVisible())
            window->showNormal();
        break;
    case ui::ActivationRequest::BringForward:
        window->raise();
        window->activateWindow();
        break;
    case ui::ActivationRequest::QueryState:
        break;
    }
}

bool AppBase::InitInstance()
{
    try {
        if (const std::optional<RunningInstance> running = FindRunningInstanceWindow()) {
            if (!ActivateRunningInstance(*running))
                return false;
        }
        ui::SetResourceLanguage(SelectUILanguage());
        if (FAILED(CoInitializeExIfAvailable(nullptr, COINIT_APARTMENTTHREADED)))
            return false;
        InstallMessageFilter();
        UseSuiteProfile();
        if (!StartApplication())
            return false;
        LoadStdProfileSettings(kRecentFiles);
        LeaveSystemDirectory();
        FindRunningInstanceWindow();
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "start-up failed: %s\n", error.what());
    } catch (HRESULT hr) {
        std::fprintf(stderr, "start-up failed: HRESULT 0x%08X\n", static_cast<unsigned>(hr));
    } catch (...) {
        std::fprintf(stderr, "start-up failed\n");
    }
    Quit(1);
    return false;
}

AppBase::MyOleMessageFilter::MyOleMessageFilter()
{
    SetNotRespondingNotice(ui::ShowNotRespondingDialog,
                           com::NotRespondingGate(kNotRespondingDelayMs, kNotRespondingDelayMs));
}

// The old hook goes first, so that it hands the thread back before the new one takes it.
void AppBase::InstallMessageFilter()
{
    messageFilter_.reset();
    messageFilter_ = std::make_unique<MyOleMessageFilter>();
}

// The class library's own settings (recent files, window placement) live under
// HKEY_CURRENT_USER\Software\Quillmark_Corp\KMaxV4\<key name>.
void AppBase::UseSuiteProfile()
{
    ApplicationInfo* info = ApplicationInfo::Global();
    const std::string keyName = info != nullptr ? info->GetAppKeyName() : std::string();
    GetProfile().SetProfileName(QString::fromStdU16String(Wide(keyName)));
    SetRegistryKey(QStringLiteral("Quillmark_Corp\\KMaxV4"));
}

// The wait hook goes with the loop it served, before the program's main ends the object layer.
int AppBase::ExitInstance()
{
    CoSuspendClassObjectsIfAvailable();
    const int own = ExitApplicationInstance();
    const int library = ui::Application::ExitInstance();
    messageFilter_.reset();
    return own != 0 || library != 0 ? 1 : 0;
}

bool AppBase::OnIdle(long count)
{
    bool wantsMore = true;
    ui::RunGuarded([&] { wantsMore = ui::Application::OnIdle(count) || RunIdlers(); });
    return wantsMore;
}

void AppBase::EnableWakeUpTimer(bool on, int periodMs)
{
    if (on == wakeUpTimer_.isActive())
        return;
    if (on)
        wakeUpTimer_.start(periodMs);
    else
        wakeUpTimer_.stop();
}

std::int32_t AppBase::HashString(std::string_view text, std::int32_t divisor)
{
    std::uint32_t sum = 0;
    for (std::size_t position = 0; position < text.size(); ++position) {
        const auto byte = static_cast<std::int32_t>(static_cast<std::int8_t>(text[position]));
        sum += static_cast<std::uint32_t>(byte) << (position % 32);
    }
    const auto signedSum = static_cast<std::int64_t>(static_cast<std::int32_t>(sum));
    return divisor == 0 ? static_cast<std::int32_t>(signedSum) : static_cast<std::int32_t>(signedSum % divisor);
}

void AppBase::WinHelp()
{
    ShowHtmlHelp(GetHelpFilePath(GetProgramFolder()));
}

void ShowHtmlHelp(const std::filesystem::path& path)
{
    const std::filesystem::path page = path / "index.htm";
    std::error_code error;
    if (std::filesystem::is_regular_file(page, error))
        Opener()(QUrl::fromLocalFile(QString::fromStdString(page.string())));
}

void AppBase::SetUrlOpener(UrlOpener opener)
{
    Opener() = opener ? std::move(opener) : [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

void AppBase::RegisterShellFileType(const std::string& progId, const std::u16string& description,
                                    const std::string& extension, int iconId, int mode)
{
    if (mode == eModeFromCommandLine)
        mode = AppTemplateCommandLine().HasFlag("RegServer") ? eAlwaysTakeExtension : eAskForExtension;
    const std::u16string program = base::ProgramPath().u16string();
    const std::u16string wideProgId = Wide(progId);
    const std::string icon = std::to_string(iconId);
    SetClassesDefault(wideProgId, description);
    SetClassesDefault(wideProgId + u"\\DefaultIcon", u"\"" + program + u"\",-" + std::u16string(icon.begin(), icon.end()));
    SetClassesDefault(wideProgId + u"\\shell\\open\\command", u"\"" + program + u"\" \"%1\"");

    const std::u16string wideExtension = Wide(extension);
    const std::u16string owner = ClassesDefault(wideExtension);
    bool take = owner.empty() || owner == wideProgId || mode == eAlwaysTakeExtension;
    if (!take && mode == eAskForExtension) {
        ApplicationInfo* info = ApplicationInfo::Global();
        std::u16string shortName;
        if (info != nullptr)
            shortName = info->GetShortDisplayName().value_or(ApplicationInfo::InternalNameText(*info));
        const int language = UILanguageIndex >= 0 && UILanguageIndex < 3 ? UILanguageIndex : 0;
        const std::u16string question = FillPlaceholders(kTakeExtensionQuestion[language], {description, shortName});
        take = ShowAlert(310, question) == 1;
    }
    if (take)
        SetClassesDefault(wideExtension, wideProgId);
}

} // namespace client
