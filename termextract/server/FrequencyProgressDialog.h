// The progress window of a run (template 1002): a bar for the analysis of the source and one
// for the extraction of terms, which UpdateProgress moves as the run's phase, step and total
// change, and 中止, which only sets the cancel request that the run's monitor acts on.
#pragma once

#include "platform/ui/Dialog.h"

#include <atomic>

namespace termextract {

class CFrequencyProgressDialog final : public ui::Dialog {
public:
    // Made hidden; `cancelRequest` is set by 中止.
    explicit CFrequencyProgressDialog(std::atomic<bool>& cancelRequest);

    void ResetProgress();
    void UpdateProgress(int phase, int step, int total);

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    void SetBar(int id, int maximum, int position);
    void SetBarPosition(int id, int position);

    std::atomic<bool>& cancelRequest_;
    int phase_ = 0;
    int step_ = 0;
    int total_ = 0;
};

} // namespace termextract
