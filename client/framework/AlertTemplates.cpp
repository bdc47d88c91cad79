/*
 * Finds an alert's dialog resource by name and converts its XML node into an AlertTemplate.
 * LocalizedDialogTemplateName makes the name from the identifier and the interface language;
 * FindAlertTemplate searches the program's sets and then the shared one, and passes the node found
 * to TemplateOfDialog.
 */
#include "client/framework/AlertTemplates.h"

#include "common/prefs/UILanguage.h"

#include "platform/ui/Resources.h"

#include <QString>

namespace client {

namespace {

// The framework's own templates, searched after every set of the program.
const ui::ResourceSet& SharedTemplates()
{
    // Built at the first call and kept for the rest of the run.
    static const ui::ResourceSet set(QStringLiteral(":/resources/framework"), ui::LanguageFallback{});
    return set;
}

AlertIcon IconNamed(std::u16string_view name)
{
    constexpr std::pair<std::u16string_view, AlertIcon> kIcons[] = {
        {u"warning", AlertIcon::Warning}, {u"information", AlertIcon::Information}, {u"question", AlertIcon::Question}};
    for (const auto& [iconName, icon] : kIcons) {
        if (name == iconName)
            return icon;
    }
    // A missing or unknown icon name counts as an error.
    return AlertIcon::Error;
}

// Missing attributes become empty strings, and an identifier that is missing or no number becomes
// 0, so an incomplete dialog still yields a template.
AlertTemplate TemplateOfDialog(const xml::Node& dialog)
{
    AlertTemplate alert{IconNamed(dialog.Attribute(u"icon").value_or(u"")), dialog.Attribute(u"caption").value_or(u""),
                        {}, {}, std::nullopt};
    // The first static gives the alert's text; further ones are ignored.
    if (const std::vector<xml::Node> texts = dialog.ElementsByTagName(u"static"); !texts.empty())
        alert.text = texts.front().Attribute(u"text").value_or(u"");
    for (const xml::Node& button : dialog.ElementsByTagName(u"button")) {
        const QString id = QString::fromStdU16String(button.Attribute(u"id").value_or(u""));
        alert.buttons.push_back({id.toInt(), button.Attribute(u"text").value_or(u""), button.Attribute(u"default") == u"1"});
    }
    if (const std::vector<xml::Node> boxes = dialog.ElementsByTagName(u"checkbox"); !boxes.empty()) {
        const QString id = QString::fromStdU16String(boxes.front().Attribute(u"id").value_or(u""));
        alert.checkBox = AlertButton{id.toInt(), boxes.front().Attribute(u"text").value_or(u"")};
    }
    return alert;
}

} // namespace

std::string LocalizedDialogTemplateName(int id)
{
    // The product is not worked out: identifier 302 in language 0 gives the text "302+0*10000".
    return std::to_string(id) + "+" + std::to_string(UILanguageIndex) + "*10000";
}

std::optional<AlertTemplate> FindAlertTemplate(std::string_view name)
{
    const QString resourceName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    xml::Node dialog = ui::FindResourceByName(ui::ResourceSet::Dialog, resourceName);
    // Tried second, so a program's own template replaces a shared one of the same name.
    if (!dialog)
        dialog = SharedTemplates().Find(ui::ResourceSet::Dialog, resourceName);
    if (!dialog)
        return std::nullopt;
    return TemplateOfDialog(dialog);
}

} // namespace client
