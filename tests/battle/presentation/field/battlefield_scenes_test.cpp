/*
 * Loads the real content and adds up the triangles of each arena's objects, so that an arena that
 * grows too heavy or too bare fails here. Triangles walks the object tree and resolves templates
 * on the way; the test sums its results per arena and holds them between 3000 and 6000, both
 * included.
 */
#include <gmock/gmock.h>

#include "engine/core/build_info.h"
#include "engine/core/content_node.h"
#include "engine/render/model.h"
#include "engine/scene/catalogue.h"

namespace Tarvex::Testing {
namespace {

/// The triangles that an object description draws, its templates and children included, as the arena shows it.
size_t Triangles(const Engine::ContentNode& node, const Engine::Catalogue& content, Engine::ModelLibrary& models) {
    // The merge works on a copy and comes before the other lookups, so an active flag, a model or
    // children that stand in the template alone count as well.
    Engine::ContentNode object = node;
    if (const Engine::ContentNode* use = node.Find("use")) object = content.Read(use->AsString()).MergedWith(node);
    // What starts switched off is not the arena: the pools' templates, which are copied when an effect needs one.
    if (const Engine::ContentNode* active = object.Find("active"); active && !active->AsBool()) return 0;
    size_t count = 0;
    if (const Engine::ContentNode* with = object.Find("with")) {
        if (const Engine::ContentNode* renderer = with->Find("MeshRenderer")) {
            if (const Engine::ContentNode* model = renderer->Find("model")) {
                count += models.Data(model->AsString()).mesh.TriangleCount();
            }
        }
    }
    if (const Engine::ContentNode* children = object.Find("children")) {
        // Each child goes through the same steps with its own template and active flag, while a
        // parent that is switched off has already returned 0 for its whole branch.
        for (const Engine::ContentNode& child : children->Items()) count += Triangles(child, content, models);
    }
    return count;
}

TEST(BattlefieldScenesTest, EveryArenaKeepsTheLooksTriangleBudget) {
    const Engine::Catalogue content = Engine::Catalogue::Load(Engine::ProjectFolder() / "content");
    // The palette is in place before the library is made and any model is read.
    Engine::SetPalette(content.Read("palette"));
    Engine::ModelLibrary models(content);
    for (const char* arena : {"Glade", "Brook", "Mire", "Hollow", "Ridge", "Frostwood"}) {
        const std::string address = std::string("Battlefields/") + arena;
        ASSERT_NE(content.Find(address), nullptr) << address;
        size_t triangles = 0;
        for (const Engine::ContentNode& object : content.Read(address)["objects"].Items()) {
            triangles += Triangles(object, content, models);
        }
        EXPECT_LE(triangles, 6000u) << address;
        EXPECT_GE(triangles, 3000u) << address << ": a field worth looking at";
    }
}

}  // namespace
}  // namespace Tarvex::Testing
