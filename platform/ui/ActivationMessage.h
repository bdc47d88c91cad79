// The messages of the single-instance activation channel: a later instance asks the first
// one for its main window's state or to show, restore or bring that window forward, and
// the first answers each request with the window's state. Fixed sizes; the readers refuse
// anything else, so a damaged message never reaches the running program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

enum class ActivationRequest : std::uint8_t { QueryState = 1, Show = 2, Restore = 3, BringForward = 4 };

struct WindowState {
    bool shown = false;
    bool minimised = false;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    bool operator==(const WindowState&) const = default;
};

inline constexpr std::size_t kActivationRequestSize = 6;
inline constexpr std::size_t kWindowStateSize = 22;

std::string EncodeRequest(ActivationRequest request);
std::optional<ActivationRequest> DecodeRequest(std::string_view bytes);

std::string EncodeState(const WindowState& state);
std::optional<WindowState> DecodeState(std::string_view bytes);

} // namespace ui
