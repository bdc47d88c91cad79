// Starts the translation library through its C interface with a fresh user folder, and
// helps to call it with UTF-8 text.
#pragma once

#include "platform/base/test/TempFolder.h"
#include "platform/jaen-lib/RerurivApi.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

class LibraryFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Code page 932 from UTF-8 and back.
    static std::string Sjis(std::string_view utf8);
    static std::string Utf8(const char* sjis);

    void SetOption(const char* name, std::string_view utf8Value);
    std::string Option(const char* name);
    // Every sentence of the text translated, joined.
    std::string TranslateText(std::string_view utf8);

    TempFolder folder_;
    std::string userFolder_, tempFolder_;
};
