#pragma once

#include "data/database/tutorial_tables.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Animator;
class Object;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

class StaticColliders;

/// Sends the tutorial tap (game message 17): one message a call, whatever the tutorial state.
void MakeTutorialTapEvent();

/// One shown battle-tutorial message, on the root of its template. It plays its next act when its own event fires
/// again, closes when another event fires, and in tap-to-next mode answers the end of a touch with one tap.
class TutorialMessageBehaviour : public Engine::Behaviour {
public:
    static void Describe(Engine::Schema<TutorialMessageBehaviour>& s);

    /// The event this message shows, set once the template has loaded; its parameters feed the scripted steps.
    Database::BinaryTutorialEvent binaryTutorialEvent;
    bool nextStepOnTap = false;
    Engine::Ref<Engine::Animator> animator;

    bool messageViewDone() const { return messageViewDone_; }
    bool tapToNext() const { return tapToNext_; }
    StaticColliders* staticColliders() const { return staticColliders_.Get(); }
    Engine::Object* minionsContainer() const { return minionsContainer_.Get(); }

    /// Tap-to-next mode: the end of the next touch sends a tap.
    void NextAct();
    /// Sends a tap at once; bound to the template's controls or clips.
    void ForceNextAct();
    void MessageAnimationDone();
    void DoHide();
    /// Finds the battlefield's StaticColliders and its unit pool object "Minions" among the scenes' roots.
    void ResetCommonContainers();
    /// The step event's listener on a shown message.
    void OnNextMessage(const Database::BinaryTutorialEvent& event);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void DoRipple();

    bool messageViewDone_ = false;
    bool tapToNext_ = false;
    bool touchStarted_ = false;
    bool closed_ = false;
    Engine::Ref<StaticColliders> staticColliders_;
    Engine::Ref<Engine::Object> minionsContainer_;
};

}  // namespace Tarvex::Client
