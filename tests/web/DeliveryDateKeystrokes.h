#pragma once
// Keys pressed in the delivery date box and what the box then shows, held
// against the window's real field (tests/ui/DeliveryDateKeysTest), the
// page's model (tests/web/OrderEditorTest) and the page itself in the
// browsers (tests/web/browser/page.test.mjs, through write_web_expectations).
//
// Each case starts from a blank box with the caret at its start. Keys: a
// character is typed; {Home}, {End}, {Left}, {Right}, {Backspace} and
// {Delete} are those keys; {SelectAll} is Ctrl+A; {Paste:TEXT} pastes TEXT.
// The box then shows `shows` (a blank place as "_") with the caret at
// `caret`, and the document prints `shows` with a blank for each "_".

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kwaro::testsupport {

struct DateKeystrokeCase {
    const char *name;
    const char *keys;
    const char *shows;
    int caret;
};

inline constexpr std::array<DateKeystrokeCase, 18> DateKeystrokeCases{{
    {"digits alone", "15092023", "15.09.2023", 10},
    {"digits with their dots", "15.09.2023", "15.09.2023", 10},
    {"a dot ends a part early", "1.9.2023", "1_.9_.2023", 10},
    {"day and month only", "1509", "15.09.____", 6},
    {"typed over after Home", "21{Home}25{Home}3500", "35.00.____", 6},
    {"a whole date typed over after Home", "8675{Home}04341925", "04.34.1925", 10},
    {"typed over after select-all", "15092023{SelectAll}1", "1_.__.____", 1},
    {"a whole date after select-all", "15092023{SelectAll}24122024", "24.12.2024", 10},
    {"Backspace past a dot", "1509{Backspace}7", "15.07.____", 6},
    {"Backspace in the middle", "15092023{Left}{Left}{Left}{Left}{Left}{Backspace}", "15._9.2023", 3},
    {"Delete keeps the caret", "15092023{Home}{Delete}{Delete}", "_5.09.2023", 0},
    {"the arrows pass over a dot", "15092023{Home}{Right}{Right}{Right}{Delete}8", "15.08.2023", 6},
    {"pasted with dots", "{Paste:15.09.2023}", "15.09.2023", 10},
    {"pasted as digits", "{Paste:15092023}", "15.09.2023", 10},
    {"pasted over a selection", "01012000{SelectAll}{Paste:15/09/2023}", "15.09.2023", 10},
    {"more than eight digits typed", "1509202312", "15.09.2023", 10},
    {"more than eight digits pasted", "{Paste:150920231}", "15.09.2023", 10},
    {"letters take no place", "ab15cd09", "15.09.____", 6},
}};

// One key of a case: a character (`text` of one character, `name` empty),
// a named key, or a paste (`name` "Paste", `text` what is pasted).
struct DateKey {
    std::string name;
    std::string text;
};

inline std::vector<DateKey> DateKeys(std::string_view keys)
{
    std::vector<DateKey> parsed;
    while (!keys.empty()) {
        if (keys.front() == '{') {
            const std::size_t close = keys.find('}');
            const std::string_view inside = keys.substr(1, close - 1);
            const std::size_t colon = inside.find(':');
            parsed.push_back({std::string(inside.substr(0, colon)),
                              colon == std::string_view::npos ? std::string() : std::string(inside.substr(colon + 1))});
            keys.remove_prefix(close + 1);
        } else {
            parsed.push_back({std::string(), std::string(1, keys.front())});
            keys.remove_prefix(1);
        }
    }
    return parsed;
}

}  // namespace kwaro::testsupport
