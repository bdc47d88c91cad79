/*
 * Fills a 94 by 94 grid on first use by decoding every three-byte JIS X 0212 sequence through ICU,
 * then shares that one instance.
 */
#include "platform/text/JisX0212Table.h"

#include "platform/text/IcuConverter.h"

#include <string_view>

namespace text::codecs {

const JisX0212Table& JisX0212Table::Get()
{
    static const JisX0212Table table;
    return table;
}

JisX0212Table::JisX0212Table() : characters_(94 * 94)
{
    const IcuConverter icu("EUC-JP");
    for (unsigned row = 0x21; row <= 0x7E; ++row) {
        for (unsigned cell = 0x21; cell <= 0x7E; ++cell) {
            // Row 0x22, cell 0x21 is 0x8F 0xA2 0xA1 and lands in slot 94.
            const char bytes[] = {'\x8F', static_cast<char>(row | 0x80),
                                  static_cast<char>(cell | 0x80)};
            characters_[(row - 0x21) * 94 + (cell - 0x21)] =
                icu.DecodeOne(std::string_view(bytes, 3));
        }
    }
}

} // namespace text::codecs
