/*
 * Compiles Event<> once, as the counterpart of the header's extern declaration.
 */
#include "engine/core/event.h"

namespace Tarvex::Engine {

template class Event<>;

}  // namespace Tarvex::Engine
