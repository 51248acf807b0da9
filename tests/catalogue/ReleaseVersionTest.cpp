// Versions and price-list dates read from the maker's notice of a release:
// what reads as one, what does not, and how versions are ordered.

#include "catalogue/ReleaseVersion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kwaro {
namespace {

TEST(ReleaseVersion, ReadsDottedNumbers)
{
    // One to four parts are read, each of up to nine digits, and a lone "0" counts as a version.
    // Text() must give back the very characters that were read.
    for (const char *text : {"2023.7", "2023.7.1", "2024.12", "0", "1.2.3.4", "999999999.0"}) {
        const std::optional<ReleaseVersion> version = ReleaseVersion::Read(text);
        ASSERT_TRUE(version) << text;
        EXPECT_EQ(version->Text(), text);
    }
}

TEST(ReleaseVersion, RefusesWhatIsNoVersion)
{
    // Several entries lie just past a limit: five parts, ten digits in a part, a leading zero in
    // "07". Blanks, a line end and digits other than ASCII ones are refused, not skipped.
    for (const char *text : {"", ".", "2023.", ".7", "2023..7", "2023.07", "v2023.7", "2023.7 ", " 2023.7", "2023,7",
                             "2023.7-1", "1.2.3.4.5", "1000000000.1", "+2023.7", "-1", "2023.7\n", "٢٠٢٣.٧"}) {
        EXPECT_FALSE(ReleaseVersion::Read(text)) << '"' << text << '"';
    }
}

TEST(ReleaseVersion, PartsCompareAsNumbers)
{
    // Keep this list strictly ascending, since each entry is compared with its neighbour in both
    // directions. "2023.8" before "2023.10" is the pair that a comparison as text would turn
    // round.
    const char *ascending[] = {"2023.7", "2023.7.1", "2023.7.2", "2023.8", "2023.10", "2024.1", "2024.10", "2099.1"};
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        const ReleaseVersion older = *ReleaseVersion::Read(ascending[i]);
        const ReleaseVersion newer = *ReleaseVersion::Read(ascending[i + 1]);
        EXPECT_LT(older, newer) << ascending[i] << " < " << ascending[i + 1];
        EXPECT_GT(newer, older) << ascending[i + 1] << " > " << ascending[i];
    }
    // A missing part counts as 0: the same release, whichever way it is written.
    EXPECT_EQ(*ReleaseVersion::Read("2023.7"), *ReleaseVersion::Read("2023.7.0"));
    EXPECT_LT(*ReleaseVersion::Read("2023.7.0"), *ReleaseVersion::Read("2023.7.0.1"));
}

TEST(PriceListDate, ReadsMonthAndYearAsTheTitleShowsThem)
{
    const std::optional<PriceListDate> date = PriceListDate::Read("01.2027");
    ASSERT_TRUE(date);
    EXPECT_EQ(date->month, 1);
    EXPECT_EQ(date->year, 2027);
    EXPECT_EQ(date->Text(), "01.2027");
    // The month needs two digits from 01 to 12 and the year four; "01.0999" shows that four digits
    // alone are not enough.
    for (const char *text : {"", "1.2027", "01.27", "00.2027", "13.2027", "01-2027", "01.2027 ", "2027.01",
                             "01.02027", "ab.2027", "01.0999"}) {
        EXPECT_FALSE(PriceListDate::Read(text)) << '"' << text << '"';
    }
}

TEST(PriceListDate, NamesItsOwnReleasesOnly)
{
    // The list of 07.2023 goes with versions that begin 2023.7, with or without a third part. A
    // fourth part, a missing month or the order month.year rules a version out.
    const PriceListDate list = *PriceListDate::Read("07.2023");
    for (const char *version : {"2023.7", "2023.7.1", "2023.7.12"})
        EXPECT_TRUE(list.Names(*ReleaseVersion::Read(version))) << version;
    for (const char *version : {"2023", "2023.8", "2024.7", "7.2023", "2023.7.1.1"})
        EXPECT_FALSE(list.Names(*ReleaseVersion::Read(version))) << version;
}

}  // namespace
}  // namespace kwaro
