// Code pages where the system lends no converter at all, as in a web
// browser: Windows-1250, the one page the program writes besides UTF-8, from
// its own table. The system's text is UTF-8 there.

#include "order/SystemCodePages.h"

#include "order/DocumentEncoding.h"
#include "order/Windows1250.h"

namespace kwaro::SystemCodePages {

std::optional<UpperHalf> ReadUpperHalf(const std::string &name)
{
    if (name == DocumentEncoding::Windows1250Name)
        return Windows1250UpperHalf;
    return std::nullopt;
}

std::optional<std::string> AnsiCodePage() { return std::nullopt; }

}  // namespace kwaro::SystemCodePages
