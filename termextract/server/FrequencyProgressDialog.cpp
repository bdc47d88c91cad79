/*
 * Shows a run's progress in two bars, one for each phase, and remembers the phase and total last
 * taken over, so that a bar's range is set when its phase begins and later calls only move its
 * position. A reset clears both bars and this memory.
 */
#include "termextract/server/FrequencyProgressDialog.h"

#include "termextract/server/TermExtractorResources.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>

namespace termextract {

namespace {

constexpr int kAnalysisBar = 1000;
constexpr int kExtractionBar = 1001;

} // namespace

CFrequencyProgressDialog::CFrequencyProgressDialog(std::atomic<bool>& cancelRequest)
    : ui::Dialog(TermExtractorDialogTemplate(1002)), cancelRequest_(cancelRequest)
{
    Build();
}

bool CFrequencyProgressDialog::OnInitDialog()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    SetBar(kAnalysisBar, 100, 0);
    SetBar(kExtractionBar, 100, 0);
    return true;
}

void CFrequencyProgressDialog::OnCancel() { cancelRequest_ = true; }

void CFrequencyProgressDialog::ResetProgress()
{
    phase_ = step_ = total_ = 0;
    SetBar(kAnalysisBar, 100, 0);
    SetBar(kExtractionBar, 100, 0);
}

void CFrequencyProgressDialog::UpdateProgress(int phase, int step, int total)
{
    if (phase != phase_) {
        if (phase == 1 && total != 0) {
            phase_ = 1;
            total_ = total;
            SetBar(kAnalysisBar, total, step);
        } else if (phase == 2) {
            // Extraction can be reported without a total, as with (2, 0, 0): after an analysis
            // total of 40 the first bar then goes to 40, and phase_ stays 1, so that a later call
            // with a total still sets the second bar's range. total_ has to be used here before
            // the extraction's total replaces it.
            SetBarPosition(kAnalysisBar, total_);
            if (total != 0) {
                phase_ = 2;
                total_ = total;
                SetBar(kExtractionBar, total, step);
            }
        }
    }
    if (phase == 1) {
        step_ = step;
        SetBarPosition(kAnalysisBar, step);
    } else if (phase == 2) {
        step_ = step;
        SetBarPosition(kExtractionBar, step);
    }
}

void CFrequencyProgressDialog::SetBar(int id, int maximum, int position)
{
    if (auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(id))) {
        // The range goes first, because QProgressBar ignores a value outside its current range.
        bar->setRange(0, maximum);
        bar->setValue(position);
    }
}

void CFrequencyProgressDialog::SetBarPosition(int id, int position)
{
    if (auto* bar = qobject_cast<QProgressBar*>(GetDlgItem(id)))
        bar->setValue(position);
}

} // namespace termextract
