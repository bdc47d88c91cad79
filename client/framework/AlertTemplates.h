// The dialog templates of alerts, found by their localized names ("304+1*10000" is template
// 304 in Japanese): an icon, a caption with one "%s" for the title, a text and buttons. The
// framework carries the shared templates 300 to 310 in English, Japanese and Spanish;
// programs add their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace client {

enum class AlertIcon { Error, Warning, Information, Question };

struct AlertButton {
    int id;
    std::u16string label;
    bool isDefault = false;

    bool operator==(const AlertButton&) const = default;
};

struct AlertTemplate {
    AlertIcon icon;
    std::u16string caption;
    std::u16string text;
    std::vector<AlertButton> buttons;
};

// The name of template `id` in the current interface language: "%d+%d*%d" of the id, the
// language index and 10000.
std::string LocalizedDialogTemplateName(int id);

// The template of that name, or null.
const AlertTemplate* FindAlertTemplate(std::string_view name);

// Adds (or replaces) a program's template under its localized name.
void AddAlertTemplate(std::string name, AlertTemplate alertTemplate);

} // namespace client
