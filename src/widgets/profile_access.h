#pragma once

namespace Tarvex::Client {

class ProfileInstance;

/// The client world's profile mirror, or null before the menu root has made it (or without a client world).
ProfileInstance* ProfileOrNull();

}  // namespace Tarvex::Client
