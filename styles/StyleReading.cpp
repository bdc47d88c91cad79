/*
 * Reads through a temporary StyleReader, so every value is loaded afresh.
 */
#include "styles/StyleReading.h"

#include "styles/StyleReader.h"

namespace styles {

StyleMap ReadStyles(IDispatch* engine, const std::string& engineFullName)
{
    return StyleReader().Read(engine, engineFullName);
}

} // namespace styles
