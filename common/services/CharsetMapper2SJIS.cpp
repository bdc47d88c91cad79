/*
 * Keeps its text in held_: raw bytes while the encoding is open, text ready to be read once it is
 * decided. Write feeds the scanner until that gives a result; a 7-bit JIS or EUC-JP result creates
 * the converter, which converts the held bytes in one go and then takes later writes directly.
 * Read removes bytes from the front of held_, no more than AvailableCount releases.
 */
#include "common/services/CharsetMapper2SJIS.h"

#include "platform/text/CodePage.h"

#include <algorithm>

namespace client {

namespace {

constexpr int kEUCJPCodePage = CP_EUC_JP_MLANG;
constexpr int kISO2022JPCodePage = CP_ISO2022JP;

} // namespace

std::size_t AsciiPrefixLength(std::string_view bytes)
{
    const auto end = std::find_if(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x80 || b == 0x1B;
    });
    return static_cast<std::size_t>(end - bytes.begin());
}

CharsetMapper2SJIS::CharsetMapper2SJIS() = default;
CharsetMapper2SJIS::~CharsetMapper2SJIS() = default;

void CharsetMapper2SJIS::Write(std::string_view bytes)
{
    const int result = scanner_.Result();
    // held_ contains converted text by now, so the new bytes must pass through the converter and
    // not be appended raw.
    if (IsConvertedCodeType(result)) {
        convertor_->Convert(held_, bytes);
        return;
    }
    held_.append(bytes);
    if (result != kCodeTypeUndecided)
        return;
    // Only the new bytes are stepped, as the scanner's state already reflects the earlier ones.
    for (std::size_t i = 0; i < bytes.size() && scanner_.Result() == kCodeTypeUndecided; ++i)
        scanner_.Step(static_cast<unsigned char>(bytes[i]));
    if (IsConvertedCodeType(scanner_.Result())) {
        SetConvertor(scanner_.Result());
        ConvertHeldBytes();
    }
}

void CharsetMapper2SJIS::WriteInCodePage(std::string_view bytes, int codePage)
{
    held_.assign(bytes);
    const int codeType =
        codePage == kEUCJPCodePage ? kCodeTypeEUC : codePage == kISO2022JPCodePage ? kCodeTypeOtherJIS : 0;
    if (codeType == 0)
        return;
    scanner_.SetResult(codeType);
    SetConvertor(codeType);
    ConvertHeldBytes();
}

void CharsetMapper2SJIS::EndInput()
{
    endOfInput_ = true;
    scanner_.SetEndOfInput();
}

bool CharsetMapper2SJIS::IsDrained() const
{
    // An empty buffer before EndInput is not the end, since more may be written.
    return endOfInput_ && AvailableCount() == 0;
}

std::size_t CharsetMapper2SJIS::AvailableCount() const
{
    if (scanner_.Result() != kCodeTypeUndecided || endOfInput_)
        return held_.size();
    // With 41 A4 held and nothing decided, one byte can be read and A4 waits.
    return AsciiPrefixLength(held_);
}

std::size_t CharsetMapper2SJIS::Read(char* buffer, std::size_t n)
{
    const std::size_t count = std::min(n, AvailableCount());
    std::copy_n(held_.begin(), count, buffer);
    held_.erase(0, count);
    return count;
}

// Only the first setting counts; Shift_JIS needs no converter.
void CharsetMapper2SJIS::SetConvertor(int codeType)
{
    if (convertorType_ != kCodeTypeUndecided)
        return;
    convertorType_ = codeType;
    if (codeType == kCodeTypeEUC)
        convertor_ = std::make_unique<EUCToShiftJISConvertor>();
    else if (IsConvertedCodeType(codeType))
        convertor_ = std::make_unique<SevenToShiftJISConvertor>();
}

void CharsetMapper2SJIS::ConvertHeldBytes()
{
    if (!convertor_)
        return;
    std::string converted;
    converted.reserve(held_.size());
    convertor_->Convert(converted, held_);
    held_ = std::move(converted);
}

} // namespace client
