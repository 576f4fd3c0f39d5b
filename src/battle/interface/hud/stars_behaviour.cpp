/*
 * Handles two separate star displays. StarsBehaviour passes an explosion on to one star by index,
 * while StarsControllerBehaviour runs a routine that gives the stars of a result row their sprites
 * and lights the won ones with a pause between them.
 */
#include "battle/interface/hud/stars_behaviour.h"

#include "client/audio/sound_source.h"
#include "engine/animation/animator.h"
#include "engine/scene/object.h"
#include "engine/ui/graphic.h"

namespace Tarvex::Client {

void StarsBehaviour::Explosion(uint8_t v) {
    if (v < Stars.size() && Stars[v]) Stars[v]->Explosion();
}

void StarEmptyBehaviour::Describe(Engine::Schema<StarEmptyBehaviour>& s) {
    s.Field("image", &StarEmptyBehaviour::image);
    s.Field("animator", &StarEmptyBehaviour::animator);
    s.Field("audioSource", &StarEmptyBehaviour::audioSource);
    s.Field("canFly", &StarEmptyBehaviour::canFly);
}

void StarsControllerBehaviour::Describe(Engine::Schema<StarsControllerBehaviour>& s) {
    s.Field("validStar", &StarsControllerBehaviour::validStar, Engine::NameKind::Sprite);
    s.Field("notValidStar", &StarsControllerBehaviour::notValidStar, Engine::NameKind::Sprite);
    // The operation named "SetStars" is bound to ShowStars, which starts the routine; SetStars
    // itself only returns one.
    s.Operation("SetStars", &StarsControllerBehaviour::ShowStars);
}

void StarsControllerBehaviour::ShowStars(int countOfValidStars) {
    if (isActiveAndEnabled()) StartRoutine(SetStars(countOfValidStars));
}

// With count 2 and three stars, the first lights at once, the second after 0.35 s, and the third
// gets the notValidStar sprite after 0.7 s. A count of 0 or less goes through the whole row
// without a pause.
Engine::Routine StarsControllerBehaviour::SetStars(int count) {
    int i = 0;
    for (const Engine::Ref<StarEmptyBehaviour>& star :
         object().GetAllInChildren<StarEmptyBehaviour>(Engine::Inactive::Include)) {
        if (!star) continue;
        if (i < count && count > 0) {
            if (star->image) star->image->sprite = validStar;
            if (star->animator) {
                star->animator->SetEnabled(true);
                if (star->CanFly()) star->animator->Play("MyToCenter");
            }
            if (star->audioSource) star->audioSource->Play();
            ++i;
            co_await Engine::Seconds(kStarDelay);
        } else {
            if (star->image) star->image->sprite = notValidStar;
            ++i;
        }
    }
}

}  // namespace Tarvex::Client
