// A streaming converter of Japanese text to Shift_JIS: it detects from the bytes written
// whether they are 7-bit JIS, EUC-JP or Shift_JIS, converts the first two, and holds back
// bytes whose encoding is still open until more input decides it or the input ends.
#pragma once

#include "common/services/CodeTypeScanner.h"
#include "common/services/ShiftJISConvertors.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace client {

// The number of leading bytes below 0x80 that are not ESC: bytes that read the same in
// every Japanese encoding.
std::size_t AsciiPrefixLength(std::string_view bytes);

class CharsetMapper2SJIS {
public:
    CharsetMapper2SJIS();
    virtual ~CharsetMapper2SJIS();

    virtual void Write(std::string_view bytes);
    // Replaces the held bytes with these, known to be in the code page: EUC-JP (51932) and
    // 7-bit JIS (50220) are converted at once; any other code page is held as it is.
    virtual void WriteInCodePage(std::string_view bytes, int codePage);
    virtual void EndInput();
    virtual bool IsDrained() const;
    // The bytes that Read can give now.
    virtual std::size_t AvailableCount() const;
    // Copies up to n available bytes into the buffer, removes them and returns their number.
    virtual std::size_t Read(char* buffer, std::size_t n);

private:
    void SetConvertor(int codeType);
    void ConvertHeldBytes();

    std::string held_;
    bool endOfInput_ = false;
    CodeTypeScanner scanner_;
    int convertorType_ = kCodeTypeUndecided;
    std::unique_ptr<RealCodeTypeConvertor> convertor_;
};

} // namespace client
