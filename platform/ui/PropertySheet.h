// Property sheets: pages from dialog templates behind tabs, each page made when it is
// first shown (its OnInitDialog runs then). Leaving a page asks its OnKillActive, which
// may refuse; a page shown runs OnSetActive. OK and Apply make every page made so far
// apply; Cancel resets them. The Apply button may be hidden, and the sheet may carry an
// icon; F1 runs the sheet's help hook.
#pragma once

#include "platform/ui/Dialog.h"

#include <functional>
#include <vector>

class QPushButton;
class QStackedWidget;
class QTabBar;

namespace ui {

class PropertySheet;

class PropertyPage : public Dialog {
    Q_OBJECT

public:
    explicit PropertyPage(unsigned templateId) : Dialog(templateId) {}
    explicit PropertyPage(const xml::Node& pageTemplate) : Dialog(pageTemplate) {}

    virtual bool OnSetActive() { return true; }
    // False keeps the page shown.
    virtual bool OnKillActive() { return true; }
    // Takes the page's settings; false keeps the sheet open.
    virtual bool OnApply() { return true; }
    virtual void OnReset() {}
    // Marks the page changed, which enables Apply.
    void SetModified(bool changed = true);

    bool IsMade() const { return made_; }

private:
    friend class PropertySheet;
    bool Make();

    PropertySheet* sheet_ = nullptr;
    bool made_ = false;
};

class PropertySheet : public QDialog {
    Q_OBJECT

public:
    explicit PropertySheet(const QString& caption, QWidget* parent = nullptr, int startPage = 0);

    // The sheet takes the page.
    void AddPage(PropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    PropertyPage* GetPage(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    int GetActiveIndex() const { return active_; }
    // False when the page shown now refused to be left.
    bool SetActivePage(int index);
    void HideApplyButton();
    void SetIcon(const QIcon& icon) { setWindowIcon(icon); }
    void SetHelpHook(std::function<void(int page)> help) { help_ = std::move(help); }

    // 1 (OK) or 2 (Cancel).
    int DoModal();
    // Applies every page made so far; false when one refused.
    bool Apply();
    void PageChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;
    // The OK button: every page applies, and the sheet ends with OK when none refused.
    virtual void OnOK();
    // Ends the modal run; DoModal answers `code`.
    void EndSheet(int code);

private:
    QTabBar* tabs_;
    QStackedWidget* stack_;
    QPushButton* apply_;
    std::vector<PropertyPage*> pages_;
    int active_ = -1;
    int startPage_;
    int endCode_ = 2;
    std::function<void(int)> help_;
};

} // namespace ui
