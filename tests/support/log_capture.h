#pragma once

#include <string>

#include "engine/core/log.h"

namespace Tarvex::Testing {

/// Collects what is logged while it lives.
class LogCapture {
public:
    const std::string& text() const { return text_; }
    bool Contains(std::string_view part) const { return text_.find(part) != std::string::npos; }

private:
    std::string text_;
    Log::Tap tap_{[this](Log::Level, std::string_view line) { text_.append(line).push_back('\n'); }};
};

}  // namespace Tarvex::Testing
