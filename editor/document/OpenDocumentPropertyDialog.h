// The document property dialog: before a text, HTML, Word, rich-text or PDF file is read,
// the user picks its language pair and translation style (on the dialog's own copy, through
// the pair and style choosers), its file type and its code page. The caller gives the file's
// path, pair, style and the two choices (-1 hides a choice) and reads them back after OK.
#pragma once

#include "client/engine/OptionChooser_.h"
#include "platform/ui/Dialog.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class QComboBox;

namespace client {
class EngineChooserButton;
class OptionChooserButton;
} // namespace client

namespace editor {

inline constexpr unsigned kDocumentPropertyTemplate = 8600;
inline constexpr int kPathLabel = 8601;
inline constexpr int kPairChooser = 8602;
inline constexpr int kStyleChooser = 8603;
inline constexpr int kFileTypeLabel = 8604;
inline constexpr int kFileTypeList = 8605;
inline constexpr int kCodePageLabel = 8606;
inline constexpr int kCodePageList = 8607;

// The file type choice: -1 not offered, else the index in the list.
inline constexpr int kFileTypeNotOffered = -1;
inline constexpr int kFileTypeText = 0;
inline constexpr int kFileTypeHTML = 1;
// The code-page choice: -1 not offered, 0 "Auto", n > 0 the n-th installed code page.
inline constexpr int kCodePageNotOffered = -1;
inline constexpr int kCodePageAuto = 0;

class OpenDocumentPropertyDialog : public ui::Dialog, public client::OptionChooser_::Owner {
public:
    // The dialog of template 8600 in the interface language.
    OpenDocumentPropertyDialog(std::filesystem::path path, std::string pair, std::string style, int fileType,
                               int codePageChoice, QWidget* parent = nullptr);

    bool OnInitDialog() override;

    // What the user chose (the caller reads them after OK).
    const std::string& GetLanguagePair() const { return pair_; }
    const std::string& GetStyle() const { return style_; }
    int GetFileType() const { return fileType_; }
    int GetCodePageChoice() const { return codePageChoice_; }
    // 0 for "Auto" or a choice not offered, else the chosen code page's number.
    int GetCodePage() const;
    // The installed code pages as the list offers them, by number.
    const std::vector<std::string>& CodePages() const { return codePages_; }

    client::EngineChooserButton* PairChooser() const { return pairChooser_; }
    client::OptionChooserButton* StyleChooser() const { return styleChooser_; }

    // The choosers work on the dialog's own pair and style; the dialog offers no style
    // preferences and no options editor.
    std::string GetCurrentLanguagePair() override;
    void SetCurrentLanguagePair(const std::string& pair) override;
    com::ComPtr<IDispatch> GetOptionPreferences(const std::string& name,
                                                const client::TranslationEngineSpecificationRef& spec) override;
    void StoreOptionPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                                IDispatch* preferences) override;
    bool EditOptionPreferences(const std::string& name, const client::TranslationEngineSpecificationRef& spec,
                               IDispatch* preferences, QWidget* parent) override;
    std::string GetCurrentOptionName(const std::string& pair) override;
    void SetCurrentOptionName(const std::string& pair, const std::string& name) override;

protected:
    // The code pages this machine converts, as decimal texts, in any order.
    virtual std::vector<std::string> InstalledCodePages() const;
    void showEvent(QShowEvent* event) override;

private:
    void ShowPath();
    void SetUpChoosers();
    void SetUpFileTypes();
    void SetUpCodePages();
    // Re-reads the styles of the dialog's pair; without a locator the list stays empty.
    void RefreshStyles();

    std::filesystem::path path_;
    std::string pair_;
    std::string style_;
    int fileType_;
    int codePageChoice_;
    std::vector<std::string> codePages_;
    client::EngineChooserButton* pairChooser_ = nullptr;
    client::OptionChooserButton* styleChooser_ = nullptr;
    QComboBox* fileTypes_ = nullptr;
    QComboBox* codePageList_ = nullptr;
};

// The code pages ordered by their numbers, ascending.
std::vector<std::string> SortCodePagesByNumber(std::vector<std::string> codePages);

// Runs the dialog modal over the application's main window: pair, style and file type in
// and out, the code-page choice in and the chosen code page (0 for "Auto") out; false when
// the user cancels or the dialog cannot be built. The document opens files through it.
bool RunOpenDocumentPropertyDialog(const std::filesystem::path& path, std::string& pair, std::string& style,
                                   int& fileType, int codePageChoice, std::uint32_t& codePage);

} // namespace editor
