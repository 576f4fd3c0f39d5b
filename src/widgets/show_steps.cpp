/*
 * Takes animators from the head of a queue, triggers them and puts them back at the tail.
 */
#include "widgets/show_steps.h"

namespace Tarvex::Client {

using Engine::Animator;
using Engine::Ref;

void AnimatorSequence::Set(std::vector<Ref<Animator>> animators) { queue.assign(animators.begin(), animators.end()); }

Ref<Animator> AnimatorSequence::StartNext(bool isEnd, bool restart) {
    if (queue.empty()) return {};
    const Ref<Animator> head = queue.front();
    queue.pop_front();
    if (head) {
        if (restart) head->SetEnabled(false);
        head->SetEnabled(true);
        // An earlier SetAnimationToEnd may have left this animator at speed 100.
        head->speed = 1;
        head->SetTrigger(isEnd ? endTriggerName : startTriggerName);
    }
    current = head;
    // An empty reference is put back too, so it uses up a turn each round.
    queue.push_back(head);
    return head;
}

void AnimatorSequence::SetAnimationToEnd() {
    if (current) current->speed = 100;
}

void AnimatorSequence::DisableQueued() {
    for (const Ref<Animator>& animator : queue) {
        if (animator && animator->enabled()) animator->SetEnabled(false);
    }
}

}  // namespace Tarvex::Client
