// Any bytes read as a tagged record file, walked the way a reader of unknown content would
// walk it: the first bytes of the input choose, item by item, whether to enter, open as a
// list, seek a tag, read or skip; the rest is the file. Every step either reads inside the
// file or throws a FileException, and the reader never goes deeper than its limit.
#include "common/services/TaggedFile.h"

#include "FuzzInputFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

namespace {

void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

void Walk(client::TaggedFile* reader, FuzzedDataProvider& choices)
{
    static const std::uint32_t expected[] = {0x00000002, 0x80000003, 0x80000004, 0x00000005, 0};
    std::size_t depth = 0;
    std::vector<bool> lists;
    for (int steps = 0; steps < 10000; ++steps) {
        const bool inList = !lists.empty() && lists.back();
        const bool itemAtHand = inList ? client::TaggedFileItemsLeft(reader) > 0 : client::TaggedFileCurrentTag(reader) != 0;
        if (!itemAtHand) {
            if (depth == 0)
                return;
            client::TaggedFileLeaveContainer(reader);
            lists.pop_back();
            --depth;
            continue;
        }
        const std::uint32_t tag = client::TaggedFileCurrentTag(reader);
        switch (choices.ConsumeIntegralInRange(0, 5)) {
        case 0:
            if (inList || (tag & client::kTaggedLengthBit) != 0) {
                client::TaggedFileEnterContainer(reader, expected);
                lists.push_back(false);
                ++depth;
                Check(depth <= client::kTaggedMaxDepth);
                break;
            }
            [[fallthrough]];
        case 1:
            if (inList || (tag & client::kTaggedLengthBit) != 0) {
                client::TaggedFileOpenList(reader);
                lists.push_back(true);
                ++depth;
                Check(depth <= client::kTaggedMaxDepth);
                break;
            }
            [[fallthrough]];
        case 2:
            client::TaggedFileFindTag(reader, expected[choices.ConsumeIntegralInRange(0, 3)]);
            break;
        case 3:
            if (!inList && (tag & client::kTaggedLengthBit) == 0) {
                client::TaggedFileReadValue(reader);
                break;
            }
            [[fallthrough]];
        case 4:
            if (!inList && (tag & client::kTaggedLengthBit) != 0) {
                std::vector<char> buffer(client::TaggedFileReadLength(reader));
                if (!buffer.empty())
                    client::TaggedFileReadBytes(reader, choices.ConsumeBool() ? buffer.data() : nullptr);
                break;
            }
            [[fallthrough]];
        default:
            client::TaggedFileSkipItem(reader);
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::size_t scriptLength = input.ConsumeIntegralInRange<std::size_t>(0, 256);
    const std::vector<std::uint8_t> script = input.ConsumeBytes<std::uint8_t>(scriptLength);
    const std::vector<std::uint8_t> file = input.ConsumeRemainingBytes<std::uint8_t>();
    FuzzedDataProvider choices(script.data(), script.size());
    try {
        client::FileStream stream(WriteFuzzInput(file.data(), file.size()), "rb");
        client::TaggedFilePtr reader = client::TaggedFileOpenReader(stream, "fuzz");
        Walk(reader.get(), choices);
    } catch (const client::FileException&) {
    }
    return 0;
}
