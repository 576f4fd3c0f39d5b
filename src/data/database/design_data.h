#pragma once

#include "data/database/arena_tables.h"
#include "data/database/binary_grid.h"
#include "data/database/components.h"
#include "data/database/levels.h"
#include "data/database/loot_tables.h"
#include "data/database/shop_tables.h"
#include "data/database/tutorial_tables.h"
#include "data/database/unit_tables.h"

namespace Tarvex::Database {

/// Every design table of one design database. The client's is `Instance()`, which each table's own `Instance()`
/// reaches; a tool that builds or serves the files keeps a DesignData of its own.
struct DesignData {
    DesignData() = default;
    DesignData(const DesignData&) = delete;
    DesignData& operator=(const DesignData&) = delete;

    static DesignData& Instance();

    /// Empties every table, in the order of the loader.
    void Dispose();

    Cards cards;
    Entities entities;
    Effects effects;
    Skills skills;
    Heroes heroes;
    Missions missions;
    Tutorial tutorial;
    MenuTutorial menuTutorial;
    Campaigns campaigns;
    Battlefields battlefields;
    Loots loots;
    Rewards rewards;
    Bots bots;
    Components components;
    Daylics daylics;
    Shop shop;
    Levels levels{this};
    BinaryGrid grid;
};

}  // namespace Tarvex::Database
