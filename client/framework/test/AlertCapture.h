// What the framework's tests share: an alert presenter that records every alert instead of
// showing it and answers with a chosen button, an ApplicationInfo of a test program, a
// program's own alert templates, and the interface language set for one test.
#pragma once

#include "client/framework/Alerts.h"
#include "client/framework/ApplicationInfo.h"
#include "common/prefs/UILanguage.h"

#include "platform/base/test/TempFolder.h"
#include "platform/ui/Resources.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace client::testing {

class AlertCapture : public AlertPresenter {
public:
    AlertCapture() : previous_(SetAlertPresenter(this)) {}
    ~AlertCapture() override { SetAlertPresenter(previous_); }

    int Present(const AlertContent& content, QWidget*) override
    {
        shown.push_back(content);
        return answer ? answer(content) : 1;
    }
    int PresentWithCheckBox(const AlertContent& content, QWidget* parent, bool& checked) override
    {
        if (check)
            checked = check(content);
        return Present(content, parent);
    }

    std::vector<AlertContent> shown;
    // The button that ends each alert; without it, 1.
    std::function<int(const AlertContent&)> answer;
    // The state in which each alert with a check box leaves it; without it, as it was shown.
    std::function<bool(const AlertContent&)> check;

private:
    AlertPresenter* previous_;
};

class TestApplicationInfo : public ApplicationInfo {
public:
    const char* GetInternalName() override { return internalName; }
    std::optional<std::u16string> GetProductDisplayName() override { return productName; }
    std::optional<std::u16string> GetShortDisplayName() override { return shortName; }

    const char* internalName = "Quillmark Framework Test";
    std::optional<std::u16string> productName = u"Quillmark Framework Test";
    std::optional<std::u16string> shortName;
};

// A program's own alert templates: dialogs of its English resources, searched while the
// object lives.
class ProgramTemplates {
public:
    explicit ProgramTemplates(std::string_view dialogs)
    {
        WriteWholeFile(folder_ / "en.xml", "<resources>" + std::string(dialogs) + "</resources>");
        set_ = std::make_shared<const ui::ResourceSet>(QString::fromStdString(folder_.Path().string()),
                                                       ui::LanguageFallback{{ui::kEnglish}, ui::kEnglish});
        ui::AddResourceSet(set_);
    }
    ~ProgramTemplates() { ui::RemoveResourceSet(set_); }
    ProgramTemplates(const ProgramTemplates&) = delete;
    ProgramTemplates& operator=(const ProgramTemplates&) = delete;

private:
    TempFolder folder_;
    std::shared_ptr<const ui::ResourceSet> set_;
};

class LanguageScope {
public:
    explicit LanguageScope(int index) : saved_(UILanguageIndex) { UILanguageIndex = index; }
    ~LanguageScope() { UILanguageIndex = saved_; }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    int saved_;
};

} // namespace client::testing
