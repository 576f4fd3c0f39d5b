/*
 * Hands out the client's design tables and settings, two separate objects held by ClientLifetime,
 * and empties both through DesignData::Dispose.
 */
#include "data/database/design_data.h"

#include "data/database/settings.h"
#include "data/lifetimes.h"

namespace Tarvex::Database {

DesignData& DesignData::Instance() { return ClientLifetime().Of<DesignData>(); }

void DesignData::Dispose() {
    cards.Dispose();
    heroes.Dispose();
    entities.Dispose();
    components.Dispose();
    // Settings is no member of this struct: the call reaches the client's one object, whichever
    // DesignData is being emptied.
    Settings::Instance().Dispose();
    effects.Dispose();
    skills.Dispose();
    battlefields.Dispose();
    missions.Dispose();
    campaigns.Dispose();
    loots.Dispose();
    rewards.Dispose();
    bots.Dispose();
    grid.Dispose();
    tutorial.Dispose();
    menuTutorial.Dispose();
    daylics.Dispose();
    shop.Dispose();
    levels.Dispose();
}

Settings& Settings::Instance() { return ClientLifetime().Of<Settings>(); }

}  // namespace Tarvex::Database
