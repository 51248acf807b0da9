#pragma once
// What a screen reader reads in the delivery date field. Qt reads a masked
// field by its text without the mask's blanks, so a field with nothing typed
// reads "..", the two separators; here it reads as empty until a digit is
// typed. Its name "Termin dostawy" and description "dzień.miesiąc.rok"
// stay, and a typed date reads as Qt reads it ("15.09.2023").

namespace kwaro::ui {

// Makes every DeliveryDateEdit answer a screen reader so, from the next one
// made on; once is enough, more calls change nothing.
void InstallDeliveryDateAccessible();

}  // namespace kwaro::ui
