#pragma once

#include "client/ui/window_manager.h"

namespace Tarvex::Client {

class ClientWorld;

/// What the menu's remote content check reads: the mirror's current rating and the asset system's download size.
/// Installed for the window managers while it lives.
class WorldRemoteContent final : public RemoteContentSource {
public:
    /// `world` must outlive this.
    explicit WorldRemoteContent(ClientWorld& world);
    ~WorldRemoteContent() override;
    WorldRemoteContent(const WorldRemoteContent&) = delete;
    WorldRemoteContent& operator=(const WorldRemoteContent&) = delete;

    int32_t CurrentRating() const override;
    /// Without an asset system nothing is answered.
    void AskDownloadSize(const Engine::Tracked& owner, std::string label, std::function<void(int64_t)> answer) override;

private:
    ClientWorld& world_;
};

}  // namespace Tarvex::Client
