#include "web/EditorReplay.h"

#include "web/DeliveryDateField.h"

namespace kwaro {

std::string DeliveryDateAsTyped(std::string_view dateText)
{
    // Typed from the start of the box, each key takes the next digit place
    // past the dots, and the box's blank key blanks its place: the eight keys
    // leave exactly the places the field had.
    std::string typed;
    for (std::size_t place = 0; place < dateText.size(); ++place) {
        if (place == 2 || place == 5)
            continue;
        const char c = dateText[place];
        typed += c >= '0' && c <= '9' ? c : web::DeliveryDateField::Blank;
    }
    return typed;
}

}  // namespace kwaro
