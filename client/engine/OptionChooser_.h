// The translation-style chooser's logic, shared by the style buttons and the style menus: the
// styles stored for the current pair's engine, the current style read from the owner, the
// choice handed to the owner, and the name a style is shown by. Free of any window library,
// so that an owner can implement its interface below the widgets.
#pragma once

#include "client/engine/StyleNameConverter.h"
#include "common/services/TranslationEngineSpecificationRef.h"
#include "client/engine/EngineChooser_.h"

#include "platform/com/ComPtr.h"

#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace client {

// The style an editor document keeps inside itself.
inline constexpr std::string_view kDocumentOptionName = "!!!!!!!!";
// What a style chooser holds before it has read a current style; never stored.
inline constexpr std::string_view kNoOptionChosen = "________";

class OptionChooser_ : public StyleNameConverter {
public:
    // What a style chooser asks of its owner, beside the pair.
    class Owner : public EngineChooser_::Owner {
    public:
        // A new preferences object holding the stored style.
        virtual com::ComPtr<IDispatch> GetOptionPreferences(const std::string& name,
                                                            const TranslationEngineSpecificationRef& spec) = 0;
        virtual void StoreOptionPreferences(const std::string& name, const TranslationEngineSpecificationRef& spec,
                                            IDispatch* preferences) = 0;
        // Shows the engine's style dialog on `preferences`; true when the user accepted.
        virtual bool EditOptionPreferences(const std::string& name, const TranslationEngineSpecificationRef& spec,
                                           IDispatch* preferences, QWidget* parent) = 0;
        virtual std::string GetCurrentOptionName(const std::string& pair) = 0;
        virtual void SetCurrentOptionName(const std::string& pair, const std::string& name) = 0;
    };

    OptionChooser_() = default;
    ~OptionChooser_() override = default;
    OptionChooser_(const OptionChooser_&) = delete;
    OptionChooser_& operator=(const OptionChooser_&) = delete;

    // Holds the owner and refreshes when it differs from the held one or `force` is set.
    void SetOwner(Owner* owner, bool force);
    Owner* GetOwner() const { return owner_; }

    virtual void Refresh();
    virtual void UpdateDisplay() {}

    // Reads the style names stored for the engine of the owner's pair (the default style's
    // empty name first); a registry or engine-choice failure is thrown.
    void RebuildOptionList();
    // Takes the owner's current style; owner failures count as the default style.
    void SyncCurrentOption();
    // Makes style `index` current and tells the owner, unless it is current already (letter
    // case aside); an index outside the list does nothing.
    void ChooseOption(int index);
    // The narrow (Shift-JIS) text a style is shown by.
    std::string GetDisplayName(const std::string& name) const;
    std::string GetCurrentOption() const { return current_; }

    const std::vector<std::string>& Names() const { return names_; }
    const std::string& ShownText() const { return shownText_; }

protected:
    Owner* owner_ = nullptr;
    std::string current_{kNoOptionChosen};
    std::string shownText_;
    std::vector<std::string> names_;
};

// The text with every "&" doubled, so that a menu shows it instead of taking it for a key.
std::string EscapeMenuAmpersands(std::string_view text);

} // namespace client
