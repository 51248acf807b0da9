#include "link/EditorReplay.h"

namespace kwaro {

std::string DeliveryDateAsTyped(std::string_view dateText)
{
    std::string typed;
    std::size_t partStart = 0;
    for (const std::size_t partEnd : {std::size_t{2}, std::size_t{5}, std::size_t{10}}) {
        const std::string_view part = dateText.substr(std::min(partStart, dateText.size()), partEnd - partStart);
        std::size_t digits = 0;
        for (const char c : part)
            if (c >= '0' && c <= '9') {
                typed += c;
                ++digits;
            }
        if (partEnd < 10 && digits < part.size())
            typed += '.';
        partStart = partEnd + 1;
    }
    return typed;
}

}  // namespace kwaro
