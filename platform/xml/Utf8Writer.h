// Collects what pugixml prints into one UTF-8 string.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace xml {

class Utf8Writer : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text_.append(static_cast<const char*>(data), size); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

} // namespace xml
