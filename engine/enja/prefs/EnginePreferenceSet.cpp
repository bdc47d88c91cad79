#include "engine/enja/prefs/EnginePreferenceSet.h"

// Local: the object layer marshals it neither between threads nor between processes.
const com::InterfaceDescription IEnginePreferenceSet::Description = {
    u"IEnginePreferenceSet", &IID_IEnginePreferenceSet, &IUnknown::Description, 0, true, false, nullptr, nullptr, 0,
    3, 1, nullptr};
