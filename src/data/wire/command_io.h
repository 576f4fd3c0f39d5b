#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "data/wire/message_types.h"
#include "data/wire/wire_io.h"

// A message that the client sends is a command record, described once and used by both ends. It names where it goes
// as constants and walks its operands as every wire record does:
//
//     struct SwapCard {
//         static constexpr ObserverPlayerMessage kType = ObserverPlayerMessage::UserCommand;
//         static constexpr UserCommandType kGroup = UserCommandType::DeckUpdate;     // profile command 62 only
//         static constexpr DeckOperation kOperation = DeckOperation::SwapCard;       // not for groups 8 and 9
//         uint16_t out = 0;
//         uint16_t in = 0;
//         template <class Io> static void Fields(Io& io, SwapCard& c) { io(c.out); io(c.in); }
//     };
//
// The client writes one with Compose(record): the type byte, for command 62 the group and operation bytes, then the
// fields. A server reads one with CommandSet<...>::Dispatch, which reads the same head, finds the record it names,
// reads the record and hands it to the handler.
namespace Tarvex::Database {

/// Groups 8 (app version) and 9 (rate-us window) of command 62 carry no operation byte.
constexpr bool HasOperation(UserCommandType group) {
    return group != UserCommandType::UpdateAppVersion && group != UserCommandType::RateUsWindow;
}

/// The head of a command: its type byte and, for command 62, its group and operation bytes (-1 where none).
struct CommandKey {
    uint8_t type = 0;
    int16_t group = -1;
    int16_t operation = -1;

    bool operator==(const CommandKey&) const = default;
};

template <class T>
concept Command = WireRecord<T> && std::is_enum_v<std::remove_cvref_t<decltype(T::kType)>>;

template <Command T>
constexpr CommandKey KeyOf() {
    CommandKey key{static_cast<uint8_t>(T::kType)};
    constexpr bool profileCommand = requires { T::kGroup; };
    static_assert(
        profileCommand == (static_cast<uint8_t>(T::kType) == static_cast<uint8_t>(ObserverPlayerMessage::UserCommand)),
        "a command names a group exactly when it is a profile command");
    if constexpr (profileCommand) {
        key.group = static_cast<uint8_t>(T::kGroup);
        constexpr bool operation = requires { T::kOperation; };
        static_assert(operation == HasOperation(T::kGroup), "groups 8 and 9 have no operation, the others have one");
        if constexpr (operation) key.operation = static_cast<uint8_t>(T::kOperation);
    }
    return key;
}

/// A command with no operands: the head is the whole message.
template <auto Type>
    requires std::is_enum_v<decltype(Type)>
struct BareCommand {
    static constexpr auto kType = Type;

    template <class Io>
    static void Fields(Io&, BareCommand&) {}
};

/// The message that carries `command`. Check `failed` before sending: a text too long for its field breaks it.
template <Command T>
NetworkMessageRaw Compose(const T& command) {
    constexpr CommandKey key = KeyOf<T>();
    NetworkMessageRaw message;
    message.Write(key.type);
    if constexpr (key.group >= 0) message.Write(static_cast<uint8_t>(key.group));
    if constexpr (key.operation >= 0) message.Write(static_cast<uint8_t>(key.operation));
    Serialize(message, command);
    return message;
}

/// Reads the head of a received message whose type byte is `type` and whose cursor follows it.
inline CommandKey ReadKey(uint8_t type, NetworkMessageRaw& message) {
    CommandKey key{type};
    if (type != static_cast<uint8_t>(ObserverPlayerMessage::UserCommand)) return key;
    const uint8_t group = message.ReadByte();
    key.group = group;
    if (HasOperation(static_cast<UserCommandType>(group))) key.operation = message.ReadByte();
    return key;
}

enum class CommandRead {
    Handled,  ///< read whole and handed to the handler
    Unknown,  ///< no command of the set has this head; nothing after the head is read
    Broken,   ///< the message ends or overruns inside the command; the handler is not called
};

/// The commands one server takes. Dispatch reads the head, reads the command that it names and calls
/// `handler(const Command&)`; a handler may take the commands it leaves alone with one `const auto&` overload.
template <Command... Commands>
struct CommandSet {
    template <class Handler>
    static CommandRead Dispatch(uint8_t type, NetworkMessageRaw& message, Handler&& handler) {
        const CommandKey key = ReadKey(type, message);
        if (message.failed) return CommandRead::Broken;
        CommandRead read = CommandRead::Unknown;
        ((read == CommandRead::Unknown && key == KeyOf<Commands>() ? read = Take<Commands>(message, handler) : read),
         ...);
        return read;
    }

    static constexpr bool Contains(CommandKey key) { return ((key == KeyOf<Commands>()) || ...); }

private:
    static constexpr bool KeysDiffer() {
        constexpr CommandKey keys[] = {KeyOf<Commands>()...};
        for (size_t i = 0; i < sizeof...(Commands); ++i) {
            for (size_t j = i + 1; j < sizeof...(Commands); ++j) {
                if (keys[i] == keys[j]) return false;
            }
        }
        return true;
    }
    static_assert(KeysDiffer(), "two commands of a set have the same head");

    template <class T, class Handler>
    static CommandRead Take(NetworkMessageRaw& message, Handler& handler) {
        T command{};
        if (!Deserialize(message, command)) return CommandRead::Broken;
        handler(static_cast<const T&>(command));
        return CommandRead::Handled;
    }
};

/// One handler of several overloads, for Dispatch: `Handlers{[](const A&) {...}, [](const auto&) {}}`.
template <class... Overloads>
struct Handlers : Overloads... {
    using Overloads::operator()...;
};

}  // namespace Tarvex::Database
