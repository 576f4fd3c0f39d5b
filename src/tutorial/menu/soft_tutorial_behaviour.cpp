/*
 * Gives the tutorial's steps their shared way to the profile, the manager and the manager's hand.
 * Pointing runs from PointAtButton through PointAt and Pointer to the hand, while reports go
 * through Manager. Each of these paths does nothing when the manager or the hand is absent, so a
 * step can call them without checking first.
 */
#include "tutorial/menu/soft_tutorial_behaviour.h"

#include "client/profile/profile_instance.h"
#include "client/ui/tarvex_button.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "tutorial/menu/menu_tutorial_pointer.h"
#include "tutorial/menu/soft_tutorial_manager.h"
#include "widgets/profile_access.h"

namespace Tarvex::Client {

void SoftTutorialBehaviour::Awake() { profile_ = ProfileOrNull(); }

ProfileInstance* SoftTutorialBehaviour::Profile() {
    // A lookup that failed in Awake is tried again on each call until one succeeds; from then on
    // the stored pointer is returned.
    if (!profile_) profile_ = ProfileOrNull();
    return profile_;
}

std::string SoftTutorialBehaviour::Name() const {
    const Engine::BehaviourType* type = runtime().registry().TypeOf(*this);
    return type ? type->name() : "SoftTutorialBehaviour";
}

void SoftTutorialBehaviour::StopTutorial() {
    if (MenuTutorialPointerBehaviour* pointer = Pointer()) pointer->ReleasePointer();
}

SoftTutorialManager* SoftTutorialBehaviour::Manager() { return SoftTutorialManager::Instance().Get(); }

MenuTutorialPointerBehaviour* SoftTutorialBehaviour::Pointer() {
    // Looked up anew on each call and not stored, so a manager that has gone reads as null.
    SoftTutorialManager* manager = Manager();
    return manager ? manager->MenuTutorialPointer.Get() : nullptr;
}

void SoftTutorialBehaviour::PointAt(Engine::Transform& target, TarvexButton* button) {
    if (MenuTutorialPointerBehaviour* pointer = Pointer()) pointer->PointerToRect(target, button);
}

void SoftTutorialBehaviour::PointAtButton(Engine::Transform& target) {
    PointAt(target, target.object().Get<TarvexButton>().Get());
}

void SoftTutorialBehaviour::ReportComplete(bool runTutorCheck) {
    if (SoftTutorialManager* manager = Manager()) manager->OnTutotorComplite(*this, runTutorCheck);
}

// Unlike ReportComplete, this sets no profile bit and asks for no new check.
void SoftTutorialBehaviour::ReportSelfStopped() {
    if (SoftTutorialManager* manager = Manager()) manager->TutorialSelfStoped(*this);
}

bool SoftTutorialBehaviour::Has(Database::SoftTutorialState state) {
    ProfileInstance* mirror = Profile();
    return mirror && mirror->HasSoftTutorialState(state);
}

}  // namespace Tarvex::Client
