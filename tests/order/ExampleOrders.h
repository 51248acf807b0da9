#pragma once
// Orders the file tests write.

#include "catalogue/ProductIndex.h"
#include "order/OrderSnapshot.h"

namespace kwaro::test {

// Three lines: "PKZ 2" twice, "PKZ 6" with "RS-232" and "DMV 6a", "Czujnik
// PTC" three times with 1 m of cable and a threshold of 130 °C.
inline OrderSnapshot WorkedExampleOrder()
{
    OrderLineSnapshot pkz2;
    pkz2.product = ProductIndex::Pkz2;
    pkz2.productText = "PKZ 2";
    pkz2.quantity = 2;
    pkz2.lineValueText = "1620,00";

    OrderLineSnapshot pkz6;
    pkz6.product = ProductIndex::Pkz6;
    pkz6.productText = "PKZ 6";
    pkz6.ticks.first[0] = true;
    pkz6.ticks.second[0] = true;
    pkz6.quantity = 1;
    pkz6.lineValueText = "2359,00";

    OrderLineSnapshot ptc;
    ptc.product = ProductIndex::CzujnikPtc;
    ptc.productText = "Czujnik PTC";
    ptc.ticks.second[1] = true;
    ptc.thresholdTexts[0] = "130";
    ptc.quantity = 3;
    ptc.lineValueText = "165,00";

    return {{pkz2, pkz6, ptc}, "15.09.2023", "4144,00"};
}

// One line without a product, as the window starts.
inline OrderSnapshot BlankOrder()
{
    OrderLineSnapshot blank;
    blank.lineValueText = "0,00";
    return {{blank}, "", "0,00"};
}

}  // namespace kwaro::test
