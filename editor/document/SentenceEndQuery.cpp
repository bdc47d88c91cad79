// The database's question to the engine where the first sentence of a text ends.
#include "editor/document/SentenceDatabase.h"

#include "editor/document/ErrorLoggingAlerter.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/server/MemoryTranslationObjects.h"

namespace editor {

// An empty text answers true with end 0 even when no engine is set. With no engine, no finder
// interface, a failed call or an exception the result is false and end stays 0, so test the result
// before using end.
bool SentenceDatabase::FindFirstSentenceEnd(std::u16string_view text, std::size_t& end)
{
    end = 0;
    if (text.empty())
        return true;
    try {
        if (!engine_)
            return false;
        com::ComPtr<ISentenceEndFinder3> finder;
        if (FAILED(engine_.As(&finder)) || !finder)
            return false;
        com::ComPtr<server::MemoryTranslationSource> source = server::MemoryTranslationSource::Create(std::u16string(text));
        com::ComPtr<ErrorLoggingAlerter> alerter = ErrorLoggingAlerter::Create();
        unsigned int found = ~0u;
        // The inner casts choose through which interface each object is passed as IDispatch. Both
        // objects are held by ComPtr for the length of the call.
        if (FAILED(finder->FindNextEnd(static_cast<IDispatch*>(static_cast<ITranslationSource*>(source.Get())), 0,
                                       static_cast<IDispatch*>(static_cast<ITranslationError*>(alerter.Get())), &found)))
            return false;
        end = found;
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace editor
