// Reads the string values of a preference key that are numbered from 0 upwards under one
// base name ("Dictionary_0", "Dictionary_1", ...); the first missing number ends the list.
#pragma once

#include <string>
#include <vector>

namespace client {

class RegistryInterface;

// Appends the values to the list (which is not cleared first), an empty value too; a value
// that is missing or not a string ends the reading.
void ReadNumberedStrings(RegistryInterface& registry, const char* baseName, std::vector<std::string>& strings);

} // namespace client
