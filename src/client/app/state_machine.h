#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "data/game_debug.h"
#include "engine/core/enum_names.h"
#include "engine/core/event.h"

namespace Tarvex::Client {

/// A state object whose six operations become a state's functions.
class IState {
public:
    virtual ~IState() = default;
    virtual void OnEnter() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnLeave() = 0;
    virtual void MonoThreadEnter() = 0;
    virtual void MonoThreadUpdate() = 0;
    virtual void MonoThreadLeave() = 0;
};

/// States keyed by an id, one of them current. Switching leaves the current state and enters the new one, also
/// when they are the same; during the new state's Enter the old one is still current.
template <class T>
class StateMachine {
public:
    using StateFunc = std::function<void()>;

    struct State {
        T Id;
        StateFunc Enter, Update, Leave, ThreadEnter, ThreadUpdate, ThreadLeave;
    };

    /// Registering an id twice throws std::invalid_argument.
    void Add(T id, StateFunc enter, StateFunc update, StateFunc leave) {
        Add(id, std::move(enter), std::move(update), std::move(leave), {}, {}, {});
    }
    void Add(T id, StateFunc enter, StateFunc update, StateFunc leave, StateFunc threadEnter, StateFunc threadUpdate,
             StateFunc threadLeave) {
        const bool added =
            states_
                .try_emplace(id, State{id, std::move(enter), std::move(update), std::move(leave),
                                       std::move(threadEnter), std::move(threadUpdate), std::move(threadLeave)})
                .second;
        if (!added) throw std::invalid_argument("a state is registered twice: " + NameOf(id));
    }
    /// The object must outlive the machine.
    void Add(T id, IState& state) {
        Add(
            id, [&state] { state.OnEnter(); }, [&state] { state.OnUpdate(); }, [&state] { state.OnLeave(); },
            [&state] { state.MonoThreadEnter(); }, [&state] { state.MonoThreadUpdate(); },
            [&state] { state.MonoThreadLeave(); });
    }

    /// An unknown id raises the assertion failure and changes nothing.
    void SwitchTo(T state) {
        const auto next = states_.find(state);
        Database::GameDebug::Assert(next != states_.end(), "Trying to switch to unknown state " + NameOf(state));
        if (current_ && *current_ == state) Database::GameDebug::Log("Catchin same state");
        Database::GameDebug::Log("Switching state: " + (current_ ? NameOf(*current_) : std::string("null")) + " -> " +
                                 NameOf(state));
        if (current_) {
            leaveEvent_.Invoke();
            if (const StateFunc& leave = states_.at(*current_).Leave) leave();
        }
        if (const StateFunc& enter = next->second.Enter) enter();
        current_ = state;
        switchEvent_.Invoke();
    }

    void Update() { Run(&State::Update); }
    void ThreadEnter() { Run(&State::ThreadEnter); }
    void ThreadUpdate() { Run(&State::ThreadUpdate); }
    void ThreadLeave() { Run(&State::ThreadLeave); }

    /// Leaves the current state and keeps none.
    void Shutdown() {
        leaveEvent_.Invoke();
        if (current_) {
            if (const StateFunc& leave = states_.at(*current_).Leave) leave();
        }
        current_.reset();
    }

    /// Throws std::logic_error without a current state.
    T CurrentState() const {
        if (!current_) throw std::logic_error("the state machine has no current state");
        return *current_;
    }
    bool StateInited() const { return current_.has_value(); }

    Engine::Event<>& SwitchEvent() { return switchEvent_; }
    Engine::Event<>& LeaveEvent() { return leaveEvent_; }

    /// The client rejoined a battle that was already running.
    bool ConnectedToExistedBattle = false;

private:
    static std::string NameOf(T id) {
        if constexpr (std::is_enum_v<T>) {
            const std::string_view name = Engine::EnumName(id);
            return name.empty() ? std::to_string(static_cast<int64_t>(id)) : std::string(name);
        } else {
            return std::to_string(id);
        }
    }
    void Run(StateFunc State::* function) {
        if (!current_) throw std::logic_error("the state machine has no current state");
        if (const StateFunc& run = states_.at(*current_).*function) run();
    }

    std::map<T, State> states_;
    std::optional<T> current_;
    Engine::Event<> switchEvent_;
    Engine::Event<> leaveEvent_;
};

}  // namespace Tarvex::Client
