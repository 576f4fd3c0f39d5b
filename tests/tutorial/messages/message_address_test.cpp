#include <gmock/gmock.h>

#include "engine/core/build_info.h"
#include "engine/scene/catalogue.h"
#include "tutorial/messages/tutorial_message_spawner.h"

namespace Tarvex::Testing {
namespace {

using Client::TutorialMessageAddress;

TEST(TutorialMessageAddress, OnlyAPlainNameThatTheCatalogueListsAsATemplateResolves) {
    const Engine::Catalogue catalogue = Engine::Catalogue::Load(Engine::ProjectFolder() / "content");
    EXPECT_EQ(TutorialMessageAddress(catalogue, "IntroAlly"), "tutorial/IntroAlly");
    // Not listed, not plain, or listed as no template: a message of the downloaded design names no other asset.
    for (const char* refused :
         {"", "Missing", "../ui/error_window", "Intro Ally", "speech_panel/../IntroAlly", "IntroAlly/", "TapOnFight"}) {
        EXPECT_EQ(TutorialMessageAddress(catalogue, refused), std::nullopt) << refused;
    }
}

}  // namespace
}  // namespace Tarvex::Testing
