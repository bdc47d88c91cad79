/*
 * Gives each test a running library: three start calls that must each return 0, in this order, and
 * two stop calls afterwards. The number 1 passed at start is the one the helpers pass on to the
 * library. Text goes in as code page 932 and comes back as UTF-8, so tests can compare plain UTF-8
 * literals.
 */
#include "LibraryFixture.h"

#include "platform/jaen-lib/SjisText.h"

#include <filesystem>

void LibraryFixture::SetUp()
{
    userFolder_ = (folder_.Path() / "USER").string();
    tempFolder_ = (folder_.Path() / "TEMP").string();
    // Folders that exist already are accepted, so a test can call TearDown and SetUp again and
    // keep its files.
    std::filesystem::create_directories(userFolder_);
    std::filesystem::create_directories(folder_.Path() / "USER" / "tm2_usr");
    std::filesystem::create_directories(tempFolder_);
    MtInitBlock block{"Software", "KMaxV4", 1, 0, 0, JAEN_TEST_SYS_FOLDER, nullptr, userFolder_.c_str(),
                      tempFolder_.c_str(), userFolder_.c_str()};
    ASSERT_EQ(mtdll_initialize(&block), 0);
    ASSERT_EQ(mt_create_new_custom(1, "KMaxV4"), 0);
    ASSERT_EQ(mt_initialize(1, "KMaxV4"), 0);
}

void LibraryFixture::TearDown()
{
    EXPECT_EQ(mt_terminate(1), 0);
    EXPECT_EQ(mtdll_terminate(), 0);
}

std::string LibraryFixture::Sjis(std::string_view utf8) { return jaenlib::Utf8ToSjis(utf8); }

std::string LibraryFixture::Utf8(const char* sjis) { return sjis ? jaenlib::SjisToUtf8(sjis) : std::string(); }

void LibraryFixture::SetOption(const char* name, std::string_view utf8Value)
{
    // The option points into this string, which must outlive the call.
    std::string value = Sjis(utf8Value);
    MtEnvOption option{name, value.c_str(), {}};
    ASSERT_EQ(mt_set_new_env(1, &option), 0) << name;
}

std::string LibraryFixture::Option(const char* name)
{
    MtEnvValue value{};
    EXPECT_EQ(mt_get_env_value(1, name, &value), 0);
    return Utf8(value.value);
}

std::string LibraryFixture::TranslateText(std::string_view utf8)
{
    std::string text = Sjis(utf8);
    EXPECT_EQ(mt_set_src(1, text.c_str()), 0);
    std::string english;
    // The bound ends the loop after 1000 sentences even if no empty source is ever reported.
    for (int guard = 0; guard < 1000; ++guard) {
        MtSentenceResult result{};
        EXPECT_EQ(mt_exc_trans(1, 0, &result), 0);
        if (!result.source || !*result.source)
            break;
        english += Utf8(result.translation);
    }
    return english;
}
