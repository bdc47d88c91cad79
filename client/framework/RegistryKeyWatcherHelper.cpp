#include "client/framework/RegistryKeyWatcherHelper.h"

#include "common/prefs/SharedPrefFiles.h"

#include "platform/ui/Application.h"

#include <string>

namespace client {

void RegistryKeyWatcherHelper::SetWatching(bool on)
{
    if (watching_ == on)
        return;
    try {
        if (on) {
            const RegistryKeyWatcher watch = GetKeyToWatch();
            watcher_ = watch;
        } else {
            watcher_ = RegistryKeyWatcher();
        }
        watching_ = on;
    } catch (...) {
        // The helper stays as it was.
    }
}

void RegistryKeyWatcherHelper::NoteKeyChanged()
{
    if (window_.load() == nullptr)
        return;
    changed_.store(true);
    if (ui::Application* application = ui::Application::Instance())
        application->KickIdle();
}

RegistryKeyWatcher RegistryKeyWatcherHelper::WatchUserKey(const char* path)
{
    return RegistryKeyWatcher(this, HKEY_CURRENT_USER, path, true, REG_NOTIFY_CHANGE_NAME | REG_NOTIFY_CHANGE_LAST_SET);
}

RegistryKeyWatcher SharedFontSettingsRegistryKeyWatcher::GetKeyToWatch()
{
    static const std::string path = std::string(kSuiteKeyPath) + "\\" + kFontPrefsSection;
    XQPrefsFile_FontPrefs makesTheKey;
    return WatchUserKey(path.c_str());
}

RegistryKeyWatcher SharedEngineOptionsRegistryKeyWatcher::GetKeyToWatch()
{
    static const std::string path = std::string(kSuiteKeyPath) + "\\" + kTranslationEnginePrefsSection;
    XQPrefsFile_TranslationEnginePrefs makesTheKey;
    return WatchUserKey(path.c_str());
}

} // namespace client
