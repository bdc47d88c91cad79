/*
 * Encodes activation requests and window states, checks that decoding gives equal values back,
 * then hands damaged bytes to both decoders, which must return no value. Apart from the empty
 * string, each damaged entry starts from a valid encoding with one change, so a refusal can be
 * traced to that change. The offsets in the table are part of the byte layout, so moving a field
 * means changing them too.
 */
#include "platform/ui/ActivationMessage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using ui::ActivationRequest;
using ui::WindowState;

TEST(ActivationMessage, RequestsAndStatesRoundTrip)
{
    for (auto request : {ActivationRequest::QueryState, ActivationRequest::Show, ActivationRequest::Restore,
                         ActivationRequest::BringForward}) {
        const std::string bytes = ui::EncodeRequest(request);
        EXPECT_EQ(bytes.size(), ui::kActivationRequestSize);
        EXPECT_EQ(ui::DecodeRequest(bytes), request);
    }
    // The negative coordinate checks that a sign survives the encoding.
    const WindowState state{true, true, -1920, 40, 800, 600};
    const std::string bytes = ui::EncodeState(state);
    EXPECT_EQ(bytes.size(), ui::kWindowStateSize);
    EXPECT_EQ(ui::DecodeState(bytes), state);
}

struct Damage {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Damage;
// failures then print the name instead of raw bytes.
void PrintTo(const Damage& d, std::ostream* out)
{
    *out << d.name;
}

std::string ValidState()
{
    return ui::EncodeState({true, false, 10, 20, 300, 200});
}

// Works on its own copy. `at` must lie inside the string, because operator[] does not check it.
std::string Changed(std::string bytes, std::size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

class DamagedMessageTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedMessageTest, IsRefused)
{
    // Both decoders see each entry, so a damaged request must not pass as a state either.
    EXPECT_FALSE(ui::DecodeRequest(GetParam().bytes).has_value());
    EXPECT_FALSE(ui::DecodeState(GetParam().bytes).has_value());
}

// The names become test name suffixes, so each must be unique and use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Messages, DamagedMessageTest,
    ::testing::Values(Damage{"Empty", ""}, Damage{"ShortRequest", ui::EncodeRequest(ActivationRequest::Show).substr(0, 5)},
                      Damage{"LongRequest", ui::EncodeRequest(ActivationRequest::Show) + "x"},
                      Damage{"UnknownRequest", Changed(ui::EncodeRequest(ActivationRequest::Show), 5, 9)},
                      Damage{"ZeroRequest", Changed(ui::EncodeRequest(ActivationRequest::Show), 5, 0)},
                      Damage{"WrongVersion", Changed(ui::EncodeRequest(ActivationRequest::Show), 4, 2)},
                      Damage{"WrongMagic", Changed(ui::EncodeRequest(ActivationRequest::Show), 0, 'X')},
                      Damage{"StateCut", ValidState().substr(0, 21)},
                      Damage{"StateUnknownFlags", Changed(ValidState(), 5, 4)},
                      Damage{"StateNegativeWidth", Changed(ValidState(), 17, '\x80')},
                      Damage{"StateWrongVersion", Changed(ValidState(), 4, 0)}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

} // namespace
