#include "quick/OptionsPageControls.h"

#include "common/prefs/UILanguage.h"
#include "platform/ui/Resources.h"

#include <QAbstractButton>

#include <memory>

namespace quick {

namespace {

const std::shared_ptr<const ui::ResourceSet>& OptionsResourceSet()
{
    static std::shared_ptr<const ui::ResourceSet> set = std::make_shared<const ui::ResourceSet>(
        QStringLiteral(":/resources/quick-options"),
        ui::LanguageFallback{{ui::kEnglish, ui::kJapanese, ui::kSpanish}, ui::kEnglish});
    return set;
}

} // namespace

void UseOptionsResources()
{
    static const bool added = [] {
        ui::AddResourceSet(OptionsResourceSet());
        return true;
    }();
    (void)added;
}

QString OptionsString(unsigned id)
{
    return OptionsResourceSet()->FindString(id, client::UILanguageIndex).value_or(QString());
}

void UpdateOnClick(client::PropertyPageBase& page, int checkBoxId)
{
    if (auto* box = qobject_cast<QAbstractButton*>(page.GetDlgItem(checkBoxId)))
        QObject::connect(box, &QAbstractButton::clicked, &page, [&page] { page.UpdateControls(); });
}

xml::Node OptionsDialogTemplate(unsigned id)
{
    const ui::ResourceSet& set = *OptionsResourceSet();
    const int language = set.LanguageOf(ui::ResourceSet::Dialog, id, client::UILanguageIndex).value_or(ui::kEnglish);
    return set.Find(ui::ResourceSet::Dialog, ui::ResourceName(id, language));
}

void EnableControl(const client::PropertyPageBase& page, int id, bool enabled)
{
    if (QWidget* control = page.GetDlgItem(id))
        control->setEnabled(enabled);
}

} // namespace quick
