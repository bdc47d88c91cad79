// Progress of an archive's long operations (repair, conversion) as the program that uses
// the archive library wants to show it; the engine's own indicator shows nothing.
#pragma once

namespace enja {

class TBE_BusyIndicator {
public:
    virtual ~TBE_BusyIndicator() = default;
    // Begins a long operation; the cookie goes back to End.
    virtual int Begin() { return 0; }
    virtual void End(int /*cookie*/) {}
    virtual void Tick() {}
};

class MortarTBE_BusyIndicator : public TBE_BusyIndicator {};

// The process-wide indicator of the engine.
MortarTBE_BusyIndicator& TheMortarTBE_BusyIndicator();

} // namespace enja
