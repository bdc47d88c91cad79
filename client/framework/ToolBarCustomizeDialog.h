// The toolbar customisation dialog: the buttons a bar may have beside the buttons it has,
// with Add, Remove, Move Up, Move Down, Reset, Help and Close; every change goes to the bar
// at once. Its texts are in the interface language.
#pragma once

#include <QDialog>

#include <vector>

class QListWidget;

namespace client {

class CMizuToolBarEx;
struct ToolBarButton;

class ToolBarCustomizeDialog : public QDialog {
public:
    explicit ToolBarCustomizeDialog(CMizuToolBarEx& toolBar, QWidget* parent = nullptr);

    // Puts the chosen available button before the chosen button of the bar (or last).
    void Add();
    // Takes the chosen button off the bar.
    void Remove();
    void MoveUp();
    void MoveDown();
    // Brings back the buttons saved when the bar was loaded.
    void Reset();
    // The bar's help on customising it.
    void Help();

    QListWidget& AvailableList() const { return *available_; }
    QListWidget& CurrentList() const { return *current_; }

private:
    void Fill();
    void Apply(const std::vector<ToolBarButton>& buttons, int chosen);

    CMizuToolBarEx& toolBar_;
    QListWidget* available_;
    QListWidget* current_;
};

} // namespace client
