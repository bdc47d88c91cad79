// The error object the quick translator hands an engine: each problem the engine reports
// through ITranslationError::LogError becomes the engine's error text in the interface
// language, shown at once in the error alert or collected (by severity 1 to 4) and the most
// severe collection shown once when the object goes. SimpleErrorLoggingAlerter reports
// severities above 1 and parents its alert on its owner window; ErrorLoggingAlerter, the
// quick translator's, reports every severity but 1 and 2 over the program's main window and
// hands the engine's notice of sentences too long to translate to whoever asked for it.
#pragma once

#include "common/interfaces/TranslationInterfaces.h"
#include "platform/com/ComObject.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace quick {

// The engines' notice of sentences passed through untranslated for being over the engine's
// limits; its first argument is their count.
inline constexpr LONG kSentencesTooLongNotice = 37;

// The behaviour of both alerters; `Derived` is the object's own class.
template <class Derived>
class ErrorLoggingAlerterBase : public com::ComObject<Derived, ITranslationError> {
public:
    ITranslationError_METHODS

    // Shows the most severe collected text of severities 4, 3 and 2 and empties it; its
    // severity, or 0 when nothing was collected.
    int ShowMostSevere();

protected:
    ErrorLoggingAlerterBase(QWidget* owner, bool collect) : owner_(owner), collect_(collect) {}

    virtual bool ShouldReport(LONG severityCode, LONG /*errorCode*/) { return severityCode > 1; }
    // True when the report was taken as a notice and is not to be shown.
    virtual bool TakeNotice(LONG /*errorCode*/, const VARIANT& /*arg1*/) { return false; }
    virtual void ShowMessage(const std::u16string& text);
    virtual std::u16string FormatMessage(LONG severityCode, LONG errorCode, const VARIANT& arg1, const VARIANT& arg2,
                                         const VARIANT& arg3, const VARIANT& arg4, BSTR messageSummary);

    QPointer<QWidget> owner_;
    bool collect_;
    std::array<std::u16string, 4> collected_;
};

class SimpleErrorLoggingAlerter final : public ErrorLoggingAlerterBase<SimpleErrorLoggingAlerter> {
public:
    SimpleErrorLoggingAlerter(QWidget* owner, bool collect) : ErrorLoggingAlerterBase(owner, collect) {}
    ~SimpleErrorLoggingAlerter() override;
};

class ErrorLoggingAlerter final : public ErrorLoggingAlerterBase<ErrorLoggingAlerter> {
public:
    ErrorLoggingAlerter(QWidget* owner, bool collect) : ErrorLoggingAlerterBase(owner, collect) {}
    ~ErrorLoggingAlerter() override;

    // Takes the count of each notice of sentences too long to translate, which is then not
    // shown; without it the notice goes the way of its severity.
    std::function<void(std::uint32_t count)> onSentencesTooLong;

protected:
    bool ShouldReport(LONG severityCode, LONG errorCode) override;
    bool TakeNotice(LONG errorCode, const VARIANT& arg1) override;
    void ShowMessage(const std::u16string& text) override;
};

extern template class ErrorLoggingAlerterBase<SimpleErrorLoggingAlerter>;
extern template class ErrorLoggingAlerterBase<ErrorLoggingAlerter>;

} // namespace quick
