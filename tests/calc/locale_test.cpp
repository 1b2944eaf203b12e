// Qt sets the C library's locale from the environment, so the core must not depend on it: under
// a German locale a locale-aware conversion would write "7,164" and read "1.0" as 1.
#include "astable.h"
#include "format_fixed.h"
#include "parse_value.h"
#include "units.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

namespace {

class German_locale : public ::testing::Test {
protected:
    void SetUp() override {
        previous_c_ = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "the de_DE.UTF-8 locale is not installed; generate it with locale-gen";
        previous_ = std::locale::global(std::locale("de_DE.UTF-8"));
    }
    void TearDown() override {
        std::locale::global(previous_);
        std::setlocale(LC_ALL, previous_c_.c_str());
    }

private:
    std::string previous_c_;
    std::locale previous_;
};

TEST_F(German_locale, NumbersAreReadAndWrittenWithAPoint) {
    ASSERT_EQ(std::localeconv()->decimal_point, std::string(","));
    const auto parsed = calc::Parse_value("1.0");
    EXPECT_EQ(parsed.code, 0);
    EXPECT_EQ(parsed.value, 1.0);
    EXPECT_EQ(calc::Parse_value("1,0").code, 2);
    EXPECT_EQ(calc::Format_fixed(7.164179, 6, 3), " 7.164");

    calc::Timer_values values;
    const auto shown =
        calc::Calculate_astable({"1.0", "100", "1.0", calc::Microfarads, calc::Hertz}, values);
    EXPECT_EQ(shown.frequency, " 7.164");
    EXPECT_EQ(shown.duty, "50.25");
}

} // namespace
