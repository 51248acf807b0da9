#pragma once
// Click scripts over one option group: each click flips the tick of an
// enabled item and runs the group's rule, as an order line does. Held by the
// core's tests and the web edition's, from this one table.

#include "catalogue/Catalogue.h"
#include "catalogue/ProductIndex.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kwaro {

struct Step {
    int click;                 // position of the clicked item
    std::string_view ticked;   // after the click, "1" per ticked item
    std::string_view enabled;  // after the click, "1" per enabled item
};

struct Script {
    std::string name;
    int index;
    OptionGroupId group;
    std::string_view startTicked;  // the set-up state
    std::string_view startEnabled;
    std::vector<Step> steps;
};

// Names the row in test listings instead of dumping its bytes.
inline void PrintTo(const Script &row, std::ostream *out) { *out << row.name; }

// The Pt100 sensors with two lengths share the "2m"/"3m" rule.
inline Script TwoLengths(int index)
{
    using enum OptionGroupId;
    return {"Pt100_TwoLengths_" + std::to_string(index),
            index,
            Second,
            "10",
            "10",
            {{0, "00", "11"}, {1, "01", "01"}, {1, "00", "11"}, {0, "10", "10"}}};
}

inline std::vector<Script> Scripts()
{
    using enum OptionGroupId;
    using namespace ProductIndex;
    std::vector<Script> scripts = {
        {"Pkz6_OutputsExcludeEachOther",
         Pkz6,
         First,
         "00",
         "11",
         {{0, "10", "10"}, {0, "00", "11"}, {1, "01", "01"}, {1, "00", "11"}}},
        {"Pkz6_Dmv6aHasNoRule", Pkz6, Second, "0", "1", {{0, "1", "1"}, {0, "0", "1"}}},
        {"Pkz12W_OneOutputType",
         Pkz12W,
         First,
         "000",
         "111",
         {{1, "010", "010"}, {1, "000", "111"}, {0, "100", "100"}, {0, "000", "111"}, {2, "001", "001"}}},
        {"Pkz12WD_SingleOptionHasNoRule", Pkz12WD, First, "0", "1", {{0, "1", "1"}, {0, "0", "1"}}},
        // Set-up ticks the first power supply; no supply at all is allowed.
        {"Pkz18_OnePowerSupply",
         Pkz18,
         First,
         "100",
         "100",
         {{0, "000", "111"}, {2, "001", "001"}, {2, "000", "111"}, {1, "010", "010"}}},
        {"Pkz18_Dmv6bHasNoRule", Pkz18, Second, "0", "1", {{0, "1", "1"}}},
        {"Pkz24_EthernetStandsAlone", Pkz24, First, "0000", "1111", {{0, "1000", "1000"}, {0, "0000", "1111"}}},
        // RS-232 then 4-20mA; unticking RS-232 leaves RS-485 disabled from
        // before, as the 4-20mA branch only disables Ethernet.
        {"Pkz24_StaleDisableAfterSerialInterface",
         Pkz24,
         First,
         "0000",
         "1111",
         {{1, "0100", "0101"}, {3, "0101", "0101"}, {1, "0001", "0101"}, {3, "0000", "1111"}}},
        // 4-20mA first; then either serial interface, which disables the other.
        {"Pkz24_4to20mAFirstThenRs485",
         Pkz24,
         First,
         "0000",
         "1111",
         {{3, "0001", "0111"}, {2, "0011", "0011"}, {2, "0001", "0011"}, {3, "0000", "1111"}}},
        {"Pkz24_4to20mAFirstThenRs232", Pkz24, First, "0000", "1111", {{3, "0001", "0111"}, {1, "0101", "0101"}}},
        {"Pkz24_Dmv24HasNoRule", Pkz24, Second, "0", "1", {{0, "1", "1"}, {0, "0", "1"}}},
        {"Ptc_OneCableLength",
         CzujnikPtc,
         Second,
         "100",
         "100",
         {{0, "000", "111"}, {1, "010", "010"}, {1, "000", "111"}, {2, "001", "001"}}},
        {"Pt100_3p_OneCableLength",
         Pt100_3p,
         Second,
         "1000",
         "1000",
         {{0, "0000", "1111"},
          {3, "0001", "0001"},
          {3, "0000", "1111"},
          {2, "0010", "0010"},
          {2, "0000", "1111"},
          {1, "0100", "0100"}}},
    };
    for (int index : {Pt100_2p, Pt100_4p, Pt100_6kV_2p, Pt100_6kV_3p, Pt100_30kV_2p, Pt100_30kV_3p})
        scripts.push_back(TwoLengths(index));
    return scripts;
}

}  // namespace kwaro
