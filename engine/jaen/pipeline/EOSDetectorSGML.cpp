#include "engine/jaen/pipeline/EOSDetectorSGML.h"

namespace jaen {

EOSDetectorSGML::EOSDetectorSGML(framework::Producer& source, std::u16string schemeUrl)
    : SGMLEOSDetectorChain(source, std::move(schemeUrl)), ender_(&MarkupSentenceEnder(), &generator_, &textTable_)
{
    InsertSentenceEnder(ender_);
}

} // namespace jaen
