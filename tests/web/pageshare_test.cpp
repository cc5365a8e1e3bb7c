#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "web/pageshare.h"

// What the page takes from the module for a shared setup: the fields' texts
// of a link in the page's separator, the message once, and the link of the
// fields' setup.
namespace vlnoska {
namespace {

nlohmann::json FieldsOf(const std::string& fragment, const char* separator, bool atStartup = true)
{
    return nlohmann::json::parse(PageSetupJson(fragment, separator, atStartup));
}

TEST(PageShare, TheFieldsALinkGivesInThePagesSeparator)
{
    const nlohmann::json czech = FieldsOf("#v=1&m=0.5&k=8&x=-12.25&pomalu=1", ",");
    EXPECT_EQ(czech, nlohmann::json::parse(R"({"carries": true, "mass": "0,5", "stiffness": "8",
        "displacement": "-12,25", "slow": true, "message": ""})"));
    EXPECT_EQ(FieldsOf("#v=1&m=0.5&k=8&x=-12.25&pomalu=1", ".")["mass"], "0.5");
    // What a link leaves out stays as it is.
    EXPECT_EQ(FieldsOf("#v=1&k=2", ","), nlohmann::json::parse(R"({"carries": true, "mass": null, "stiffness": "2",
        "displacement": null, "slow": null, "message": ""})"));
    EXPECT_EQ(FieldsOf("", ",")["carries"], false);
    EXPECT_EQ(FieldsOf("", ",")["message"], "");
}

TEST(PageShare, ABadLinkGivesNothingButItsMessage)
{
    const nlohmann::json bad = FieldsOf("#v=1&m=0.5&k=abc", ",");
    EXPECT_EQ(bad, nlohmann::json::parse(R"({"carries": true, "mass": null, "stiffness": null,
        "displacement": null, "slow": null,
        "message": "This setup could not be used, so Vlnoska opens with its own values. The stiffness “abc” is not a number."})"));
    EXPECT_EQ(FieldsOf("#v=1&m=abc", ",", false)["message"],
              "This setup could not be used, so the fields keep what they hold. The mass “abc” is not a number.");
    // Whatever bytes the fragment brought, the page gets valid JSON of plain text.
    const std::string hostile = PageSetupJson("#v=1&m=%FF%00%22%5C%3C/script%3E", ",", true);
    const nlohmann::json parsed = nlohmann::json::parse(hostile);
    EXPECT_EQ(parsed["message"],
              "This setup could not be used, so Vlnoska opens with its own values. The mass "
              "“??\"\\</script>” is not a number.");
}

TEST(PageShare, TheLinkOfTheFieldsSetup)
{
    const auto link = [](const char* location, const char* school, const char* mass, const char* separator) {
        return nlohmann::json::parse(PageLinkJson(location, school, mass, "8", "10", true, separator));
    };
    EXPECT_EQ(link("https://a.example/v/#v=1&m=3", "", "0,5", ",")["link"],
              "https://a.example/v/#v=1&m=0.5&k=8&x=10&pomalu=1");
    EXPECT_EQ(link("file:///tmp/index.html", "https://school.example/v/", "0.5", ".")["link"],
              "https://school.example/v/#v=1&m=0.5&k=8&x=10&pomalu=1");
    EXPECT_EQ(link("https://a.example/v/", "", "0.5", ","),
              nlohmann::json::parse(R"({"error": "'0.5' is not a valid floating point value."})"));
    EXPECT_EQ(link("https://a.example/v/", "", "1e400", ".")["error"], "Floating point overflow.");
}

} // namespace
} // namespace vlnoska
