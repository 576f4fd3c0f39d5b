#pragma once

#include "data/database/tutorial_tables.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/schema.h"

namespace Tarvex::Engine {
class Animator;
class Object;
class Runtime;
}  // namespace Tarvex::Engine

namespace Tarvex::Client {

class StaticColliders;

/// Sends the tutorial tap (game message 17): one message a call, whatever the tutorial state.
void MakeTutorialTapEvent();

/// What the battlefield offers a tutorial message: its StaticColliders and its unit pool object "Minions".
struct TutorialContainers {
    Engine::Ref<StaticColliders> staticColliders;
    Engine::Ref<Engine::Object> minionsContainer;
};
/// Unless both are known, walks the roots of the loaded scenes in order: the first StaticColliders below a root
/// (inactive ones included) and every unit pool named "Minions" fill them in; the walk stops after the first root
/// at whose end both are known.
void ResetCommonContainers(Engine::Runtime& runtime, TutorialContainers& containers);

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
    StaticColliders* staticColliders() const { return containers_.staticColliders.Get(); }
    Engine::Object* minionsContainer() const { return containers_.minionsContainer.Get(); }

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
    TutorialContainers containers_;
};

}  // namespace Tarvex::Client
