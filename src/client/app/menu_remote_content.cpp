/*
 * Connects the window managers' remote content check to the client world. Construction installs
 * the object as the one global source and destruction takes it out again, while its two queries
 * read the profile's rating and the asset system on demand.
 */
#include "client/app/menu_remote_content.h"

#include <algorithm>
#include <limits>

#include "client/app/client_world.h"
#include "client/profile/profile_instance.h"
#include "engine/scene/assets.h"

namespace Tarvex::Client {

WorldRemoteContent::WorldRemoteContent(ClientWorld& world) : world_(world) {
    WindowManager::SetRemoteContentSource(this);
}

WorldRemoteContent::~WorldRemoteContent() {
    // Clears the source only if it is still this object, so that destroying an old instance after
    // a new one was installed doesn't remove the new one.
    if (WindowManager::remoteContentSource() == this) WindowManager::SetRemoteContentSource(nullptr);
}

int32_t WorldRemoteContent::CurrentRating() const {
    const uint32_t rating = world_.Profile().Rating().current();
    // The rating is unsigned and the interface signed, so it is capped before the cast: 3000000000
    // becomes 2147483647 instead of a negative number.
    return static_cast<int32_t>(std::min<uint32_t>(rating, std::numeric_limits<int32_t>::max()));
}

void WorldRemoteContent::AskDownloadSize(const Engine::Tracked& owner, std::string label,
                                         std::function<void(int64_t)> answer) {
    Engine::Assets* assets = world_.environment().assets;
    if (!assets) return;
    const Engine::AssetRequest size = assets->DownloadSize(std::move(label));
    size->Completed.Add(owner, [answer = std::move(answer)](const Engine::AssetOperation& operation) {
        // A failed request gives no answer at all, so the caller must not wait for one.
        if (!operation.failed()) answer(operation.bytes());
    });
}

}  // namespace Tarvex::Client
