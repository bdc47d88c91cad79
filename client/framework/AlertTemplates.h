// The dialog templates of alerts, found by their localized names ("304+1*10000" is template
// 304 in Japanese): an icon, a caption with one "%s" for the title, a text and buttons. They
// are dialog resources: a program's own sets come first, then the framework's shared
// templates 300 to 310 in English, Japanese and Spanish.
//   <dialog id="310" icon="question" caption="%s">
//     <static id="-1" text="^0"/> <button id="2" text="No"/> <button id="1" text="Yes" default="1"/>
//   </dialog>
#pragma once

#include <optional>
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
    // A check box (<checkbox id="1001" text="..."/>) that a suppressible alert shows.
    std::optional<AlertButton> checkBox;
};

// The name of template `id` in the current interface language: "%d+%d*%d" of the id, the
// language index and 10000.
std::string LocalizedDialogTemplateName(int id);

// The template of that name, or nothing.
std::optional<AlertTemplate> FindAlertTemplate(std::string_view name);

} // namespace client
