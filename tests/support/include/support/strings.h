// strings.h - runtime strings from plain texts, for the tests.
#pragma once

#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace plv_test {

// An array of strings with these texts, as the dialogs take them.
inline RtArray<RtString> TextArray(const std::vector<std::string>& texts) {
    RtArray<RtString> a;
    SizeArray(a, static_cast<double>(texts.size()));
    for (size_t k = 0; k < texts.size(); ++k) ElementAt(a, static_cast<double>(k)) = RtString(texts[k]);
    return a;
}

}  // namespace plv_test
