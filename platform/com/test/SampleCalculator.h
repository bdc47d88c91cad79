// The sample object of the tests: a calculator serving every parameter kind of the
// sample interfaces, counted on the module that serves it.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Module.h"
#include "platform/com/test/SampleInterfaces.h"

#include <map>
#include <string>

// The module of whichever program or library serves the sample classes.
com::Module& SampleModule();

class SampleCalculator final
    : public com::ComObject<SampleCalculator, ISampleCalculator, ISampleCounter, ISupportErrorInfo> {
public:
    SampleCalculator() : lock_(SampleModule()) {}

    ISampleBase_METHODS
    ISampleCalculator_METHODS
    ISampleCounter_METHODS
    ISupportErrorInfo_METHODS

private:
    com::ModuleLock lock_;
    std::u16string name_ = u"calculator";
    std::map<LONG, std::u16string> items_;
    com::ComPtr<ISampleBase> peer_;
    SampleColour colour_ = eSampleColour_Red;
    VARIANT_BOOL flag_ = VARIANT_FALSE;
    LONG calls_ = 0;
};
