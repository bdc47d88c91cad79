// The address operations behind the rewriting of frame sources on translated pages: an
// address cut into scheme, host, port and path, the name after the last "|" of a host, an
// address put together again, and the host part of a page address that "/"-relative frame
// addresses are placed after.
#pragma once

#include "engine/framework/HTMLStartOfBodyFilter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace enja {

struct AddressParts {
    std::u16string scheme; // without the colon
    std::int32_t port = 80;
    bool explicitPort = false;
    std::u16string host;
    std::u16string path; // from the first "/" after the host, query included
};

// Cuts an address into its parts after turning "%7C" and "%7c" into "|". Nothing when the
// address names a port that is not a decimal number or does not fit 32 bits.
std::optional<AddressParts> SplitAddress(std::u16string_view address);
// The text after its last "|", or the whole text when it has none.
std::u16string AfterLastBar(std::u16string_view text);
// The decimal digits of n, with a minus sign when it is negative.
std::u16string DecimalText(std::int32_t n);
std::u16string RebuildAddress(const AddressParts& parts);
// The address with its host cut to the name after the host's last "|"; an address with a
// port that is not a number comes back unchanged.
std::u16string NormaliseFrameAddress(std::u16string_view address);

// The scheme with "://", the host cut as NormaliseFrameAddress cuts it and the explicit
// port of a page address; empty when the port is not a number.
class FrameAddressSplitter : public framework::PageAddressSplitter {
public:
    std::u16string HostPart(std::u16string_view address) const override;
};

} // namespace enja
