/*
 * Lets the user pick a language pair and a style for it on working copies, and manage the stored
 * styles. The two choosers call back into the page as their owner, so a choice changes
 * workingPair_ and workingStyles_ first and reaches owner_ only in SaveToPreferences. The style
 * commands go to owner_ at once, then set the working style and rebuild the chooser, in that
 * order. Controls and the owner may be absent, so the code tests for null before using them.
 */
#include "quick/ConfigureEnginesPage.h"

#include "client/engine/EngineConfigList.h"
#include "client/engine/StyleTemplateFile.h"
#include "client/engine/framework/TranslationEngineSuiteOwner.h"
#include "client/engine/widgets/EngineChooserButton.h"
#include "client/engine/widgets/OptionChooserButton.h"
#include "client/framework/Alerts.h"
#include "client/framework/ExceptionReport.h"
#include "common/prefs/UILanguage.h"
#include "common/services/NarrowStrings.h"
#include "common/services/StringConversion.h"
#include "platform/com/Bstr.h"
#include "platform/ui/MessageBox.h"
#include "quick/OptionStyleDialogs.h"
#include "quick/OptionsPageControls.h"

#include <array>
#include <functional>

namespace quick {

namespace {

constexpr int IDC_PAIR = 1101;
constexpr int IDC_STYLE = 1102;
constexpr int IDC_DESCRIPTION = 1103;
constexpr int IDC_EDIT = 1106;
constexpr int IDC_NEW = 1107;
constexpr int IDC_RENAME = 1108;
constexpr int IDC_DELETE = 1109;
constexpr unsigned IDS_MAX_OVER = 6210;
constexpr unsigned IDS_STYLE_EXISTS = 6211;
constexpr unsigned IDS_DELETE_ENGLISH_TO_JAPANESE = 6212;
constexpr unsigned IDS_DELETE_OTHER_PAIR = 6213;
constexpr unsigned IDS_NO_DETAILS = 6214;
constexpr unsigned IDS_UNREADABLE_TEMPLATE = 6215;
constexpr int kInformationAlert = 302;
constexpr int kErrorAlert = 304;
constexpr int kYesNoAlert = 310;
constexpr int kYes = 1;
constexpr std::string_view kTemplateURL = "file:///";

// The names no new or renamed style may take: the default style, the two names kept for the
// chooser and the document, and the display names of the default and document styles.
constexpr std::array<std::string_view, 3> kReservedNames = {"", client::kNoOptionChosen, client::kDocumentOptionName};
constexpr std::array<std::u16string_view, 4> kReservedDisplayNames = {u"Default", u"標準設定", u"in Document",
                                                                      u"文書固有"};

std::u16string Text(unsigned id)
{
    return OptionsString(id).toStdU16String();
}

// A command's failure (an engine that cannot be found, no options editor) is told to the user.
void Reported(const std::function<void()>& command)
{
    try {
        command();
    } catch (...) {
        // Called inside the handler because std::current_exception returns the exception only
        // while it is being handled.
        client::ReportCaughtException(std::current_exception());
    }
}

} // namespace

ConfigureEnginesPage::ConfigureEnginesPage(client::TranslationEngineSuiteOwner* owner, int templateId)
    : PropertyPageBase(templateId == -1 ? 214 : static_cast<unsigned>(templateId)), owner_(owner)
{
    // The working pair starts as the owner's; without an owner it stays empty until a chooser
    // supplies one.
    if (owner_ != nullptr)
        workingPair_ = owner_->GetCurrentLanguagePair();
    // Each command runs inside Reported, so an exception thrown by the engine or the owner becomes
    // a message instead of leaving the command handler.
    OnCommand(IDC_NEW, [this] { Reported([this] { OnNewStyle(); }); });
    OnCommand(IDC_RENAME, [this] { Reported([this] { OnRenameStyle(); }); });
    OnCommand(IDC_DELETE, [this] { Reported([this] { OnDeleteStyle(); }); });
    OnCommand(IDC_EDIT, [this] { Reported([this] { OnEditStyle(); }); });
}

ConfigureEnginesPage::~ConfigureEnginesPage() = default;

bool ConfigureEnginesPage::OnInitDialog()
{
    auto* pairs = new client::EngineChooserButton;
    // The member is set only when the control was really replaced. Otherwise it stays null, which
    // the rest of the page reads as "this template has no such chooser".
    if (ReplaceControl(IDC_PAIR, pairs))
        pairChooser_ = pairs;
    auto* styles = new client::OptionChooserButton;
    if (ReplaceControl(IDC_STYLE, styles))
        styleChooser_ = styles;
    if (pairChooser_ != nullptr)
        pairChooser_->SetOwner(this, true);
    if (styleChooser_ != nullptr)
        styleChooser_->SetOwner(this, true);
    return PropertyPageBase::OnInitDialog();
}

void ConfigureEnginesPage::LoadFromPreferences()
{
    // A pair shown by the chooser takes precedence over the one read from the owner in the
    // constructor. This comes first because the description and the style entry below both depend
    // on workingPair_.
    if (pairChooser_ != nullptr && !pairChooser_->Current().empty())
        workingPair_ = pairChooser_->Current();
    RefreshDescription();
    if (styleChooser_ != nullptr)
        workingStyles_[workingPair_] = styleChooser_->GetCurrentOption();
}

void ConfigureEnginesPage::SaveToPreferences()
{
    if (owner_ == nullptr)
        return;
    // Only differences are written, and the pair goes before its style. Styles picked for other
    // pairs along the way are not handed over: after choosing a style for pair A and then
    // switching to pair B, only B and B's style reach the owner.
    if (owner_->GetCurrentLanguagePair() != workingPair_)
        owner_->SetCurrentLanguagePair(workingPair_);
    const std::string style = WorkingStyle();
    if (style != owner_->GetCurrentOptionName(workingPair_))
        owner_->SetCurrentOptionName(workingPair_, style);
}

void ConfigureEnginesPage::UpdateControls()
{
    // The empty name stands for the default style, which can be neither renamed nor deleted.
    const bool named = !WorkingStyle().empty();
    EnableControl(*this, IDC_RENAME, named);
    EnableControl(*this, IDC_DELETE, named);
}

std::u16string ConfigureEnginesPage::Description() const
{
    try {
        const client::TranslationEngineSpecificationRef spec = WorkingSpecification();
        com::Bstr details;
        // The tests run from left to right, so the call is made only on an existing specification.
        // An empty reference, a null pointer, a failed call and an exception all end at the same
        // "no details" text.
        if (!spec.IsEmpty() && spec.Specification() != nullptr &&
            SUCCEEDED(spec.Specification()->get_DetailedVersionInfo(details.ReleaseAndGetAddressOf())))
            return details.String();
    } catch (...) {
        // A pair whose engine cannot be found has no details to show.
    }
    return Text(IDS_NO_DETAILS);
}

void ConfigureEnginesPage::RefreshDescription()
{
    if (GetDlgItem(IDC_DESCRIPTION) != nullptr)
        SetDlgItemText(IDC_DESCRIPTION, QString::fromStdU16String(Description()));
}

client::TranslationEngineSpecificationRef ConfigureEnginesPage::WorkingSpecification() const
{
    return client::GetEngineSpecificationForLanguagePair(workingPair_);
}

void ConfigureEnginesPage::RebuildStyles()
{
    if (styleChooser_ == nullptr)
        return;
    // The list is read again before the current style is matched, so that a style just added or
    // renamed can be found in it.
    styleChooser_->RebuildOptionList();
    styleChooser_->SyncCurrentOption();
}

void ConfigureEnginesPage::SetCurrentLanguagePair(const std::string& pair)
{
    // Set before the two refreshes, because the description looks up its engine through
    // workingPair_.
    workingPair_ = pair;
    RefreshDescription();
    RebuildStyles();
    // Records the style the chooser settled on after the rebuild, and through SetCurrentOptionName
    // also updates the Rename and Delete buttons for the new pair.
    if (styleChooser_ != nullptr)
        SetCurrentOptionName(pair, styleChooser_->GetCurrentOption());
}

int ConfigureEnginesPage::GetLanguagePairState(std::string sourceLanguage, std::string targetLanguage)
{
    return owner_ != nullptr ? owner_->GetLanguagePairState(std::move(sourceLanguage), std::move(targetLanguage)) : 2;
}

com::ComPtr<IDispatch> ConfigureEnginesPage::GetOptionPreferences(const std::string& name,
                                                                 const client::TranslationEngineSpecificationRef& spec)
{
    return owner_ != nullptr ? owner_->GetOptionPreferences(name, spec) : com::ComPtr<IDispatch>();
}

bool ConfigureEnginesPage::EditOptionPreferences(const std::string& name,
                                                 const client::TranslationEngineSpecificationRef& spec,
                                                 IDispatch* preferences, QWidget* parent)
{
    if (owner_ == nullptr)
        return false;
    // The dialog shows the display name, but the preferences are stored under the internal name;
    // mixing them up would store the edit under another style.
    const std::string shown = styleChooser_ != nullptr ? styleChooser_->GetDisplayName(name) : name;
    if (!owner_->EditOptionPreferences(shown, spec, preferences, parent))
        return false;
    // Reached only when the edit was accepted. The object given to the dialog is the one stored,
    // so it has to carry the changes.
    owner_->StoreOptionPreferences(name, spec, preferences);
    return true;
}

std::string ConfigureEnginesPage::GetCurrentOptionName(const std::string& pair)
{
    // A choice already made on this page wins over the owner's. The owner is asked only the first
    // time a pair comes up, and its answer is then kept in the map, so going back to a pair finds
    // its unsaved style again.
    if (const auto found = workingStyles_.find(pair); found != workingStyles_.end())
        return found->second;
    const std::string name = owner_ != nullptr ? owner_->GetCurrentOptionName(pair) : std::string();
    workingStyles_[pair] = name;
    return name;
}

void ConfigureEnginesPage::SetCurrentOptionName(const std::string& pair, const std::string& name)
{
    workingStyles_[pair] = name;
    // UpdateControls reads the working style from the map, so the new name has to be stored first.
    UpdateControls();
}

std::optional<std::u16string> ConfigureEnginesPage::ValidateNewStyleName(const std::string& name)
{
    // Both reserved lists are compared without regard to letter case, so "default" is refused like
    // "Default". The first list contains the empty string, which refuses an empty name as well.
    // The owner is asked about stored styles only when the name is not reserved.
    bool reserved = false;
    for (std::string_view candidate : kReservedNames)
        reserved = reserved || client::StringsEqualNoCase(name, candidate);
    for (std::u16string_view display : kReservedDisplayNames)
        reserved = reserved || client::StringsEqualNoCase(name, client::WideToNarrow(display));
    if (reserved || (owner_ != nullptr && owner_->OptionExists(WorkingSpecification(), name)))
        return Text(IDS_STYLE_EXISTS);
    return std::nullopt;
}

bool ConfigureEnginesPage::ValidateStyleName(std::u16string_view typed, std::string& name, std::u16string& message)
{
    // The narrow form is handed back even when the name is refused; the message is changed only on
    // refusal.
    name = client::WideToNarrow(typed);
    const std::optional<std::u16string> refusal = ValidateNewStyleName(name);
    if (refusal)
        message = *refusal;
    return !refusal;
}

void ConfigureEnginesPage::WriteStyle(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                                      IDispatch* preferences)
{
    // Without an owner, writing, renaming and deleting do nothing.
    if (owner_ != nullptr)
        owner_->WriteOptionPreferences(name, spec, preferences);
}

void ConfigureEnginesPage::RenameStyle(const std::string& oldName, const std::string& newName,
                                       const client::TranslationEngineSpecificationRef& spec, IDispatch* preferences)
{
    if (owner_ != nullptr)
        owner_->RenameOption(oldName, newName, spec, preferences);
}

void ConfigureEnginesPage::DeleteStyle(const std::string& name, const client::TranslationEngineSpecificationRef& spec)
{
    if (owner_ != nullptr)
        owner_->DeleteOption(name, spec);
}

com::ComPtr<IDispatch> ConfigureEnginesPage::LoadStyleTemplate(const std::filesystem::path& path,
                                                               IDispatch* preferences)
{
    return client::LoadStylePreferencesFromFile(path, preferences, true);
}

void ConfigureEnginesPage::OnNewStyle()
{
    // Checked before the dialog opens, so the user does not fill it in for nothing: with 19 names
    // a new style is allowed, with 20 it is not.
    if (styleChooser_ != nullptr && styleChooser_->Names().size() >= kMaxStylesPerPair) {
        client::ShowAlertEx(kInformationAlert, this, Text(IDS_MAX_OVER), {});
        return;
    }
    client::NewOptionStyleDlg dialog(*this, workingPair_, WorkingStyle(), this);
    if (dialog.DoModal() != ui::IDOK)
        return;
    const client::TranslationEngineSpecificationRef spec = WorkingSpecification();
    const std::string& original = dialog.OriginalStyle();
    const bool fromTemplate = original.starts_with(kTemplateURL);
    // A template starts from the engine's defaults, the default style's preferences.
    com::ComPtr<IDispatch> preferences = GetOptionPreferences(fromTemplate ? std::string() : original, spec);
    if (fromTemplate) {
        const std::filesystem::path path = client::TemplatePathOfAddress(original);
        preferences = LoadStyleTemplate(path, preferences.Get());
        // Returning here leaves the stored styles and the working style as they were, because
        // nothing is written before the template has loaded.
        if (!preferences) {
            client::ShowAlertEx(kErrorAlert, this, Text(IDS_UNREADABLE_TEMPLATE), path.u16string());
            return;
        }
    }
    // The style is written first, then made current, then the chooser is rebuilt. Rebuilding
    // earlier would read a list without the new style.
    WriteStyle(dialog.NewName(), spec, preferences.Get());
    SetCurrentOptionName(workingPair_, dialog.NewName());
    RebuildStyles();
}

void ConfigureEnginesPage::OnRenameStyle()
{
    // Held as a copy, because the working style changes further down while the old name is still
    // needed to find and rename the stored style.
    const std::string oldName = WorkingStyle();
    RenOptionStyleDlg dialog(*this, workingPair_, oldName, this);
    if (dialog.DoModal() != ui::IDOK)
        return;
    const client::TranslationEngineSpecificationRef spec = WorkingSpecification();
    const com::ComPtr<IDispatch> preferences = GetOptionPreferences(oldName, spec);
    RenameStyle(oldName, dialog.NewName(), spec, preferences.Get());
    // The map still holds the old name, which no longer belongs to a stored style, so it is
    // replaced before the chooser matches its current entry.
    SetCurrentOptionName(workingPair_, dialog.NewName());
    RebuildStyles();
}

void ConfigureEnginesPage::OnDeleteStyle()
{
    const std::string name = WorkingStyle();
    // The question depends on language and pair. With interface language index 1 and a pair such
    // as "English to Spanish", IDS_DELETE_OTHER_PAIR is used; index 1 with "English to Japanese",
    // or another index with whatever pair, uses IDS_DELETE_ENGLISH_TO_JAPANESE.
    const bool japaneseOther = client::UILanguageIndex == 1 && workingPair_ != "English to Japanese";
    const std::u16string question = Text(japaneseOther ? IDS_DELETE_OTHER_PAIR : IDS_DELETE_ENGLISH_TO_JAPANESE);
    // Only an explicit Yes goes on; every other answer leaves the style in place.
    if (client::ShowAlertEx(kYesNoAlert, this, question, client::NarrowToWideString(name)) != kYes)
        return;
    DeleteStyle(name, WorkingSpecification());
    // The pair falls back to the default style, the empty name, before the rebuild, so the chooser
    // does not look for the deleted one.
    SetCurrentOptionName(workingPair_, std::string());
    RebuildStyles();
}

void ConfigureEnginesPage::OnEditStyle()
{
    const client::TranslationEngineSpecificationRef spec = WorkingSpecification();
    const std::string name = WorkingStyle();
    const com::ComPtr<IDispatch> preferences = GetOptionPreferences(name, spec);
    // Storing happens inside EditOptionPreferences, so the result needs no handling here: a
    // cancelled dialog has stored nothing, and neither the style's name nor the chooser's list
    // changes.
    EditOptionPreferences(name, spec, preferences.Get(), window());
}

} // namespace quick
