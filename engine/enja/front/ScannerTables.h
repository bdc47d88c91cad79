// The English token scanner's tables and the string token scanner's, compiled from
// data/grammar/scanner by tools/grammar/scanner_tables.py.
#pragma once

#include "engine/framework/ScannerTables.h"

namespace enja {

extern const framework::ScannerTables kEnglishScannerTables;
extern const framework::ScannerTables kStringScannerTables;

} // namespace enja
