#pragma once

#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/templates.h"

namespace Tarvex::Testing {

/// Content descriptions held in memory by name, each read (and its mistakes reported, as `NAME.yaml`) when asked for.
class MemoryContent final : public Engine::ContentSource {
public:
    using Files = std::map<std::string, std::string, std::less<>>;

    MemoryContent() = default;
    explicit MemoryContent(Files files) : files_(std::move(files)) {}

    void Add(std::string name, std::string_view yaml) { files_.insert_or_assign(std::move(name), std::string(yaml)); }

    Engine::ContentNode Read(std::string_view name) const override {
        const auto found = files_.find(name);
        if (found == files_.end()) throw Engine::ContentError(fmt::format("no content {}", name));
        return Engine::ContentNode::Parse(found->second, std::string(name) + ".yaml");
    }

private:
    Files files_;
};

}  // namespace Tarvex::Testing
