// What the application's guard does with an exception that a handler, a command or an idler
// let escape: it shows it to the user by its type (through the program's ApplicationInfo or
// as alert 304 with a message in the interface language) and lets the program go on. A
// report raised while another is shown is dropped.
#pragma once

#include <exception>
#include <string>

namespace client {

// The guard's messages, each in English, Japanese and Spanish.
enum class GuardMessage { A1, A2, B1, B2, B3, B4, C1, D1, D2, D3, D4, D5, D6, E1, E2 };

// The message in the current interface language with its placeholder ("%d", "%s" or "%x")
// replaced by `argument`.
std::u16string GuardMessageText(GuardMessage message, std::u16string_view argument = {});

// Reports the exception by its type; never throws. Does nothing without an ApplicationInfo.
void ReportCaughtException(std::exception_ptr error);

} // namespace client
