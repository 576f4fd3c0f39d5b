#pragma once

namespace Tarvex::Client {

class ClientWorld;
class ProfileInstance;
class StateMachineSystem;

// What the battle screens reach of the client: each is null while it does not exist (a screen shown without the
// client, or before the flow has made the profile mirror).
ClientWorld* World();
ProfileInstance* Mirror();
StateMachineSystem* Flow();

}  // namespace Tarvex::Client
