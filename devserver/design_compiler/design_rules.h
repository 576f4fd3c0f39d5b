#pragma once

#include "data/database/design_data.h"
#include "devserver/design_compiler/references.h"

namespace Tarvex::Server {

/// Rules across tables that the client's screens rely on, checked once every table is read and every
/// reference resolved: each hero's unit carries two skills that can be shown and aimed; the arena queue
/// numbers its battlefields from 1 without gaps (the arena screens take a battlefield's index less one);
/// the first arena's first reward is no box; the tutorial field and the first arena list the starting cards.
/// A broken rule throws a ContentError at the record that breaks it.
void CheckDesignRules(const Database::DesignData& data, const References& references);

}  // namespace Tarvex::Server
