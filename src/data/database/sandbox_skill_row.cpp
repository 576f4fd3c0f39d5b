/*
 * Builds a flat list of skill ids by looking up each hero entity's component record by the
 * entity's index.
 */
#include "data/database/sandbox_skill_row.h"

#include <algorithm>

#include "data/database/design_data.h"

namespace Tarvex::Database {

std::vector<uint16_t> SandboxSkillRow(const DesignData& design) {
    std::vector<uint16_t> row;
    const auto& skills = design.components.Store<MinionSkills>();
    for (const auto& [index, entity] : design.entities.Records()) {
        if ((static_cast<uint8_t>(entity.type) & static_cast<uint8_t>(MinionLayerType::Hero)) == 0) continue;
        const std::optional<MinionSkills> own = skills.Find(index);
        if (!own) continue;
        for (const uint16_t id : {own->skill1, own->skill2, own->skill3}) {
            // First sight fixes the position: skills 5, 0, 7 on one hero and 7, 9, 0 on the next
            // give 5, 7, 9.
            if (id != 0 && std::ranges::find(row, id) == row.end()) row.push_back(id);
        }
    }
    return row;
}

}  // namespace Tarvex::Database
