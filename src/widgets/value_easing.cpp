/*
 * Writes a whole number as decimal text and, on request, passes that text through the digit
 * grouping helper.
 */
#include "widgets/value_easing.h"

#include "client/ui/tarvex_helpers.h"

namespace Tarvex::Client::ValueEasing {

std::string Format(int64_t value, bool grouped) {
    const std::string text = std::to_string(value);
    return grouped ? TarvexHelpers::FormatByDigits(text) : text;
}

}  // namespace Tarvex::Client::ValueEasing
