#pragma once
// The worked example, composed as a user composes it: "PKZ 2" twice, "PKZ 6"
// with "RS-232" and "DMV 6a", "Czujnik PTC" three times with 1 m of cable
// and a threshold of 130 °C, delivery on 15.09.2023.

#include "catalogue/ProductIndex.h"
#include "web/OrderEditor.h"

namespace kwaro::web {

inline OrderEditor ComposeWorkedExample()
{
    OrderEditor order;
    order.chooseProduct(1, ProductIndex::Pkz2);
    order.typeQuantity(1, "2");
    order.addLine();
    order.chooseProduct(2, ProductIndex::Pkz6);
    order.clickOption(2, OptionGroupId::First, 0);
    order.clickOption(2, OptionGroupId::Second, 0);
    order.addLine();
    order.chooseProduct(3, ProductIndex::CzujnikPtc);
    order.clickOption(3, OptionGroupId::Second, 0);  // "bez przewodu" off,
    order.clickOption(3, OptionGroupId::Second, 1);  // then "1mb" on
    order.typeThreshold(3, 1, "130");
    order.typeQuantity(3, "3");
    order.typeDeliveryDate("15.09.2023");
    return order;
}

}  // namespace kwaro::web
