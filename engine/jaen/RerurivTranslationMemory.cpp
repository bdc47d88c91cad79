// The wrapper's translation memories: pairs added and removed, similar sentences found, a
// translation built from a similar pair, memories imported from and exported to files, and
// the library's texts of its error codes.
#include "engine/jaen/RerurivEngineWrapper.h"

#include "common/interfaces/TranslationInterfaces.h"
#include "engine/jaen/DictionaryBaseName.h"
#include "engine/jaen/TranslationResultReader.h"
#include "platform/com/ComPtr.h"
#include "platform/text/Conversion.h"

namespace jaen {
namespace {

std::string Sjis(std::u16string_view text) { return text::FromUtf16(text, 932); }
std::u16string Wide(const char* sjis) { return sjis ? text::ToUtf16(sjis, 932) : std::u16string(); }

// A path as the file system takes it.
std::string FilePath(std::u16string_view path) { return text::ToUtf8(path); }

void Notify(HRESULT hr)
{
    if (FAILED(hr))
        throw hr;
}

} // namespace

std::u16string RerurivEngineWrapper::GetLibraryErrorMessage(std::int32_t code)
{
    base::CriticalSectionLock own(lock_);
    const char* message = nullptr;
    L().mt_get_err_msg(code, &message);
    return Wide(message);
}

std::vector<std::u16string> RerurivEngineWrapper::GetTranslationMemoryList() { return GetOfferedDictionaries("DICT_TM"); }

void RerurivEngineWrapper::ImportTranslationMemory(std::u16string_view name, std::u16string_view importFile,
                                                   std::u16string_view errorLogFile, IUnknown* progress)
{
    const std::string base = LibraryBaseName(name), file = FilePath(importFile), log = FilePath(errorLogFile);
    com::ComPtr<ISimpleTranslationProgress> listener;
    if (progress != nullptr)
        Notify(progress->QueryInterface(IID_ISimpleTranslationProgress, listener.ReleaseAndGetVoidAddress()));
    base::CriticalSectionLock own(lock_);
    Check(L().mt_tm_file_init(1, 0, file.c_str(), base.c_str(), log.c_str()));
    try {
        for (int done = 0; !done;) {
            Check(L().mt_tm_file_process_data(1, 1, &done));
            if (listener)
                Notify(listener->NoteBytesProcessed(1));
        }
        Check(L().mt_tm_file_close(1));
    } catch (const RerurivError&) {
        if (listener)
            listener->Done(0);
        throw;
    }
    if (listener)
        Notify(listener->Done(1));
}

std::int32_t RerurivEngineWrapper::ExportTranslationMemory(std::u16string_view name, std::u16string_view exportFile,
                                                           std::int32_t dumpFormat)
{
    const std::string base = LibraryBaseName(name), file = FilePath(exportFile);
    base::CriticalSectionLock own(lock_);
    int count = 0;
    Check(L().mt_tm_dump(1, base.c_str(), file.c_str(), dumpFormat, &count));
    return count;
}

void RerurivEngineWrapper::AddTranslationMemoryEntry(std::u16string_view source, std::u16string_view target)
{
    base::CriticalSectionLock own(lock_);
    Check(L().mt_tm_add(1, Sjis(source).c_str(), Sjis(target).c_str()));
}

void RerurivEngineWrapper::DeleteTranslationMemoryEntry(std::u16string_view source, std::u16string_view target)
{
    base::CriticalSectionLock own(lock_);
    Check(L().mt_tm_del(1, Sjis(source).c_str(), Sjis(target).c_str()));
}

RerurivEngineWrapper::SimilarSentences RerurivEngineWrapper::FindSimilarSentences(std::u16string_view source,
                                                                                  std::int32_t minimum,
                                                                                  std::int32_t maximum)
{
    base::CriticalSectionLock own(lock_);
    const std::string sjis = Sjis(source);
    const TranslationResultReader reader(L(), dictionaries_);
    SimilarSentences found;
    for (std::int32_t i = 0; i < maximum; ++i) {
        MtTmHit hit{};
        Check(L().mt_tm_find_str_ex(1, i != 0, minimum, sjis.c_str(), &hit));
        if (hit.similarity == 0)
            break;
        found.memoryIndexes.push_back(
            static_cast<std::int32_t>(reader.FindDictionaryIndex(hit.memoryName ? hit.memoryName : "", u".WQMJE")));
        found.similarities.push_back(hit.similarity);
        found.sources.push_back(Wide(hit.source));
        found.targets.push_back(Wide(hit.target));
    }
    return found;
}

std::u16string RerurivEngineWrapper::MakeTargetBySimilar(std::u16string_view source, std::u16string_view similarSource,
                                                         std::u16string_view similarTarget)
{
    base::CriticalSectionLock own(lock_);
    const char* made = nullptr;
    Check(L().mt_tm_make_tgt(1, Sjis(source).c_str(), &made, Sjis(similarSource).c_str(),
                             Sjis(similarTarget).c_str()));
    return made != nullptr && *made != '\0' ? Wide(made) : std::u16string(similarTarget);
}

} // namespace jaen
