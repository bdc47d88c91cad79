// Thrown through every stage of a chain when the user cancels a translation request.
#pragma once

#include <exception>

namespace framework {

class UserCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "the translation was cancelled"; }
};

} // namespace framework
