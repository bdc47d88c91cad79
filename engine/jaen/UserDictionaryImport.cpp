/*
 * Gathers entry lines into one text and hands it over in batches; batch_ and batched_ grow and
 * empty together, so that a refused line number finds its entry. AddEntry calls come first and End
 * last, since End moves the refused entries out.
 */
#include "engine/jaen/UserDictionaryImport.h"

#include "engine/jaen/EngineSession.h"
#include "engine/jaen/EntryInputForm.h"

namespace jaen {

UserDictionaryImport::UserDictionaryImport(IUnknown* preferences, std::u16string dictionary)
    : preferences_(preferences), dictionary_(std::move(dictionary))
{
    batch_.reserve(kBatchBytes + 1024);
}

void UserDictionaryImport::AddEntry(const DictionaryLookupResult& entry)
{
    const std::optional<std::string> form = EntryInputForm(entry);
    if (!form)
        throw RerurivEngineWrapper::EntryRefused();
    batch_ += *form;
    batch_ += "\r\n";
    batched_.push_back(entry);
    if (batch_.size() > kBatchBytes)
        Flush();
}

// A batch that fails stays for the next hand-over.
void UserDictionaryImport::Flush()
{
    if (batch_.empty())
        return;
    EngineSession session(preferences_.Get(), 0, false);
    for (const std::size_t line : session.Wrapper().ImportBatch(dictionary_, batch_)) {
        if (line >= 1 && line <= batched_.size())
            refused_.push_back(batched_[line - 1]);
    }
    batch_.clear();
    batched_.clear();
}

UserDictionaryImport::Result UserDictionaryImport::End()
{
    Flush();
    EngineSession session(preferences_.Get(), 0, false);
    return {session.Wrapper().RecountEntries(dictionary_), std::move(refused_)};
}

} // namespace jaen
